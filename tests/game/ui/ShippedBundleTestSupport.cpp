/*
 * Implements the fixture by handing the bundle work to a BundleLoadingHost that it owns for the
 * length of a test. The constructor installs the web transport and then makes the host, ShipBundle
 * passes the bytes on to it, and PumpUntil advances loads and frames until the caller's condition
 * holds.
 */
#include "tests/game/ui/ShippedBundleTestSupport.h"

#include "host/web/WWWConnection.h"
#include "host/web/iPhoneWWW.h"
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
}

void ShippedBundleTest::ShipBundle(const std::vector<uint8_t>& bytes, const std::string& stem)
{
    m_Host->Ship(bytes, stem);
}

bool ShippedBundleTest::PumpUntil(const std::function<bool()>& done, int frames)
{
    // The condition is asked before each frame, so one that already holds runs no frame at all.
    for (int i = 0; i < frames && !done(); ++i)
    {
        BundleLoadingHost::PumpLoads();
        Frame();
        // Gives loading off this thread real time to progress; 3000 frames therefore wait at least
        // three seconds before giving up.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more so that a result reached in the very last frame still counts; done must bear
    // repeated calls.
    return done();
}
