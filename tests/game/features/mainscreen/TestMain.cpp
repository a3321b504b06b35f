// The main screen tests' entry: the UI test programs' shared set-up (the managed runtime, the
// canvas and text classes and calls, the UI classes), the UI script tests' classes, then the
// game's UI components and feature classes with the fixture windows.
#include "engine/core/Objects/MessageRegistry.h"
#include "game/ui/TweenDriver.h"
#include "game/ui/UIComponentClasses.h"
#include "game/world/startup/GameSwitchboard.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/support/UIScriptTestHost.h"
#include "tools/windows/WindowPrefabWriter.h"

#include <gtest/gtest.h>

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!StartUIScriptTestHost("Main Screen Test Domain"))
        return 1;
    RegisterUIScriptTestClasses();
    RegisterGameUIComponentClasses();
    RegisterGameFeatures();
    RegisterTweenDriverClasses();
    RegisterFixtureWindowClasses();
    BuildMessageMasks();
    return RUN_ALL_TESTS();
}
