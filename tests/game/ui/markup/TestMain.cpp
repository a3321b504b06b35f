// The UI framework text tests' entry: the managed runtime, the canvas and text classes with
// their internal calls, the API test host's classes, the UI classes and the game's UI text
// classes.
#include "engine/core/Objects/MessageRegistry.h"
#include "game/ui/UIMarkupClasses.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/support/UIScriptTestHost.h"

#include <gtest/gtest.h>

// Fontconfig keeps its configuration and caches for the life of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!StartUIScriptTestHost("UI Markup Test Domain"))
        return 1;
    RegisterUIScriptTestClasses();
    RegisterGameUIMarkupClasses();
    BuildMessageMasks();
    return RUN_ALL_TESTS();
}
