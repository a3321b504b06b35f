// The UI script component tests' entry: the managed runtime, the canvas and text classes with
// their internal calls, the API test host's classes, the UI classes and the test components.
#include "engine/core/Objects/MessageRegistry.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "engine/ui/imgui/GUIEventBindings.h"
#include "engine/ui/imgui/GUIUtilityBindings.h"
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
    if (!StartUIScriptTestHost("UI Script Test Domain"))
        return 1;
    // Input fields keep a GUI event of their own.
    RegisterGUIEventInternalCalls();
    RegisterGUIUtilityInternalCalls();
    RegisterUIScriptTestClasses();
    BuildMessageMasks();
    return RUN_ALL_TESTS();
}
