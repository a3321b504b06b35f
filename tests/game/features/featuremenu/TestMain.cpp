// Sets the process up as the UI test programs and the player's main thread do (the managed
// runtime, the main-thread identifier, the allocators, the canvas, text and UI classes, the
// scripting API's classes with their internal calls), then the game's features, the feature
// menu, the wait window's and the game main's classes and the network tests' platform.
#include "engine/core/Objects/MessageRegistry.h"
#include "game/features/featuremenu/FeatureMenuMgr.h"
#include "game/features/requests/views/RequestWaitWindow.h"
#include "game/world/main/GameMain.h"
#include "game/world/startup/GameSwitchboard.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/support/UIScriptTestHost.h"

#include <gtest/gtest.h>

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!StartUIScriptTestHost("Feature Menu Test Domain"))
        return 1;
    RegisterUIScriptTestClasses();
    RegisterGameFeatures();
    RegisterFeatureMenuClasses();
    RegisterRequestWaitClasses();
    RegisterGameMainClasses();
    NetTest::InstallTestPlatform();
    BuildMessageMasks();
    return RUN_ALL_TESTS();
}
