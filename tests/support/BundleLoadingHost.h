// What a test needs to load asset bundles from files and downloads, set up and torn down in one
// place: the memory file system (fetched bundles keep their files there), the asset-bundle class
// (registered once, then the script class tables rebuilt through the caller's hook so the bundle
// class gets its wrapper), and no persistent manager while the fixtures are written (the test
// makes one afterwards, which then loads them). TearDown uninstalls the shipped-bundle loads,
// waits for the loading thread, destroys every object loaded from files (positive instance IDs,
// which the next test's manager hands out again) but those kept, tears the persistent manager
// down, removes the bundle files Ship wrote and puts the file system back as it was. Ship writes a
// bundle to a file of the test's own and installs the shipped-bundle loads over it; PumpLoads is
// one frame's step of the web transport, the web streams and the loading integration. Main
// thread; header only, for tests.
#pragma once

#include "host/web/WWWConnection.h"
#include "host/web/iPhoneWWW.h"
#include "engine/core/Files/FileSystem.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/InstanceIDTable.h"
#include "engine/serialize/PathNamePersistentManager.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/assets/AssetBundle.h"
#include "engine/serialize/assets/PreloadManager.h"
#include "engine/serialize/assets/WebStream.h"
#include "engine/serialize/files/MemoryFileSystem.h"
#include "game/framework/update/ResPath.h"
#include "game/framework/update/ShippedBundleAssets.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

class BundleLoadingHost
{
public:
    explicit BundleLoadingHost(const std::function<void()>& rebuildClassTables)
    {
        m_HadFileSystem = GetFileSystem() != nullptr;
        if (!m_HadFileSystem || GetFileSystem()->MemoryFileSystem() == nullptr)
        {
            DestroyFileSystem();
            InstallMemoryFileSystemFactory();
            CreateFileSystem();
        }
        if (FindClassByID(Nuvra::AssetBundle::kClassID) == nullptr)
        {
            RegisterClassCallback(Nuvra::AssetBundle::kClassID, &Nuvra::AssetBundle::RegisterClassRecord, nullptr,
                                  nullptr, nullptr);
            InitializeClassRegistry();
            rebuildClassTables();
        }
        if (GetPersistentManagerPtr() != nullptr)
            CleanupPersistentManager();
    }

    void TearDown(const std::set<int32_t>& kept = {})
    {
        ShippedBundleAssets::Uninstall();
        GetPreloadManager().WaitForAll();
        std::vector<int32_t> loaded;
        for (const auto& item : Nuvra::Object::GetInstanceIDTable())
            if (item.first > 0 && kept.count(item.first) == 0)
                loaded.push_back(item.first);
        for (int32_t id : loaded)
            DestroyObjectWithInstanceID(id);
        CleanupPersistentManager();
        DestroyFileSystem();
        SetMemoryFileSystemFactory(nullptr);
        if (m_HadFileSystem)
            CreateFileSystem();
        for (const std::string& path : m_Paths)
            std::filesystem::remove(path);
        m_Paths.clear();
    }

    // Makes the persistent manager when there is none (bundles are written before it exists) and
    // installs the shipped-bundle loads over the file, in place of any bundle shipped before.
    void Ship(const std::vector<uint8_t>& bytes, const std::string& stem)
    {
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("nuvra-" + stem + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                   "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".assetbundle"))
                                     .string();
        m_Paths.push_back(path);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (GetPersistentManagerPtr() == nullptr)
            CreatePathNamePersistentManager()->RaiseInstanceIDCounters();
        ShippedBundleAssets::Install(System::String::NewUtf8((std::string(ResPath::kLocalFileScheme) + path).c_str()));
    }

    static void PumpLoads()
    {
        PumpWWWConnections();
        WebStream::UpdateAll();
        GetPreloadManager().UpdatePerFrame();
    }

private:
    bool m_HadFileSystem = false;
    std::vector<std::string> m_Paths;
};
