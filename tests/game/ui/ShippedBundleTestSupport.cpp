#include "tests/game/ui/ShippedBundleTestSupport.h"

#include "Classes/Nuvra/WWWConnection/WWWConnection.h"
#include "Classes/Nuvra/WWWConnection/iPhoneWWW.h"
#include "engine/core/Files/FileSystem.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/InstanceIDTable.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/serialize/PathNamePersistentManager.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/assets/AssetBundle.h"
#include "engine/serialize/assets/PreloadManager.h"
#include "engine/serialize/assets/WebStream.h"
#include "engine/serialize/files/MemoryFileSystem.h"
#include "game/framework/update/ResPath.h"
#include "game/framework/update/ShippedBundleAssets.h"
#include "tests/support/BundleLoadingHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

ShippedBundleTest::ShippedBundleTest()
{
    InstallWWWTransport();
    m_Host = std::make_unique<BundleLoadingHost>([] { GetScriptingManager().RebuildClassTables(); });
}

ShippedBundleTest::~ShippedBundleTest()
{
    m_Host->TearDown();
    for (const std::string& path : m_Paths)
        std::filesystem::remove(path);
}

void ShippedBundleTest::ShipBundle(const std::vector<uint8_t>& bytes, const std::string& stem)
{
    const std::string path = (std::filesystem::temp_directory_path() /
              ("nuvra-" + stem + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".assetbundle"))
                 .string();
    m_Paths.push_back(path);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (GetPersistentManagerPtr() == nullptr)
        CreatePathNamePersistentManager()->RaiseInstanceIDCounters();
    ShippedBundleAssets::Install(Text((std::string(ResPath::kLocalFileScheme) + path).c_str()));
}

bool ShippedBundleTest::PumpUntil(const std::function<bool()>& done, int frames)
{
    for (int i = 0; i < frames && !done(); ++i)
    {
        PumpWWWConnections();
        WebStream::UpdateAll();
        GetPreloadManager().UpdatePerFrame();
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}
