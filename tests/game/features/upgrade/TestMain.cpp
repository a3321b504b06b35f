// The level entry cell tests' entry: the UI test programs' shared set-up, the UI script tests'
// classes, then the game's UI components and feature classes (the level entry cell with them).
#include "engine/core/Objects/MessageRegistry.h"
#include "game/ui/UIComponentClasses.h"
#include "game/world/startup/GameFeatureStartup.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/support/UIScriptTestHost.h"

#include <gtest/gtest.h>

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!StartUIScriptTestHost("Level Entry Test Domain"))
        return 1;
    RegisterUIScriptTestClasses();
    RegisterGameUIComponentClasses();
    RegisterGameFeatures();
    BuildMessageMasks();
    return RUN_ALL_TESTS();
}
