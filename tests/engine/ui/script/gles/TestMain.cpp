// The UI frame tests' entry: the managed runtime, the canvas and text classes with their internal
// calls, the API test host's classes and the UI classes; the GL context comes with the first
// device a test makes.
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/ui/imgui/GUIEventBindings.h"
#include "engine/ui/imgui/GUIUtilityBindings.h"
#include "tests/support/UIScriptTestHost.h"

#include <gtest/gtest.h>

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:swrast_dri.so\nleak:libEGL\nleak:libGLES\n";
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!StartUIScriptTestHost("UI Frame Test Domain", argc, argv))
        return 1;
    // Input fields keep a GUI event of their own.
    RegisterGUIEventInternalCalls();
    RegisterGUIUtilityInternalCalls();
    BuildMessageMasks();
    return RUN_ALL_TESTS();
}
