// The activity tests' process set-up: the UI test programs' shared set-up (window 88's widgets
// are UI components), the UI script tests' classes, then the game's feature classes and the
// network client with their handlers, as the feature tests have them (bag/FeatureTestMain.h).
#include "engine/core/Objects/MessageRegistry.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/net/NetClient.h"
#include "game/world/startup/GameSwitchboard.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/support/UIScriptTestHost.h"

#include <gtest/gtest.h>

// The activity result listener as the game's registration left it, before any test replaced it
// (ActivityRegistrationTest.cpp).
ActivityMgr::ResultListener g_ResultListenerAfterRegistration = nullptr;

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!StartUIScriptTestHost("Activity Test Domain"))
        return 1;
    RegisterUIScriptTestClasses();
    RegisterGameFeatures();
    g_ResultListenerAfterRegistration = ActivityMgr::GetResultListener();
    NetClient::Init();
    BuildMessageMasks();
    return RUN_ALL_TESTS();
}
