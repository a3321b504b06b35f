// The GUI frame test's entry: the UI script test host (managed runtime, text classes and their
// internal calls, the API test host's classes), the GUI's text classes, script classes and
// internal calls; the GL context comes with the first device the test makes.
#include "engine/ui/imgui/GUIEventBindings.h"
#include "engine/ui/imgui/GUIText.h"
#include "engine/ui/imgui/GUIUtilityBindings.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/ui/imgui/Event.h"
#include "engine/ui/imgui/RectOffset.h"
#include "tests/support/UIScriptTestHost.h"

#include <gtest/gtest.h>

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:swrast_dri.so\nleak:libEGL\nleak:libGLES\n";
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!StartUIScriptTestHost("IMGUI Frame Test Domain", argc, argv))
        return 1;
    TextRenderingPrivate::RegisterGUITextClasses();
    NuvraEngine::RegisterNuvraEngineGUIEventClass();
    NuvraEngine::RegisterNuvraEngineRectOffsetClass();
    RegisterGUIEventInternalCalls();
    RegisterGUIUtilityInternalCalls();
    BuildMessageMasks();
    return RUN_ALL_TESTS();
}
