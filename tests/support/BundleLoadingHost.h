// What a test needs to load asset bundles from files and downloads, set up and torn down in one
// place: the memory file system (fetched bundles keep their files there), the asset-bundle class
// (registered once, then the script class tables rebuilt through the caller's hook so the bundle
// class gets its wrapper), and no persistent manager while the fixtures are written (the test
// makes one afterwards, which then loads them). TearDown uninstalls the shipped-bundle loads,
// waits for the loading thread, destroys every object loaded from files (positive instance IDs,
// which the next test's manager hands out again) but those kept, tears the persistent manager
// down and puts the file system back as it was. Main thread; header only, for tests.
#pragma once

#include "engine/core/Files/FileSystem.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/InstanceIDTable.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/assets/AssetBundle.h"
#include "engine/serialize/assets/PreloadManager.h"
#include "engine/serialize/files/MemoryFileSystem.h"
#include "game/framework/update/ShippedBundleAssets.h"

#include <cstdint>
#include <functional>
#include <set>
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
    }

private:
    bool m_HadFileSystem = false;
};
