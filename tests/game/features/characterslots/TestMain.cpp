// The character slot tests' process set-up (bag/FeatureTestMain.h), with the UI's canvas and
// text classes that window 132's labels need.
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/ui/UIClasses.h"
#include "engine/ui/canvas/CanvasBindings.h"
#include "engine/ui/canvas/CanvasClassRegistration.h"
#include "engine/ui/text/TextRenderingModule.h"
#include "engine/ui/text/TextScriptBindings.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/game/features/bag/FeatureTestMain.h"

namespace
{
void RegisterUIClassCallbacks()
{
    RegisterCanvasClassCallbacks();
    RegisterTextRenderingClasses();
    // The engine's messages get their ids before the classes register their handlers.
    InitializeMessageRegistry();
}

void RegisterUIClasses()
{
    RegisterCanvasInternalCalls();
    RegisterTextInternalCalls();
    RegisterNuvraEngineUIClasses();
    RegisterUIScriptTestClasses();
    BuildMessageMasks();
}
} // namespace

int main(int argc, char** argv)
{
    return RunFeatureTests(argc, argv, "Character Slot Test Domain", &RegisterUIClasses, &RegisterUIClassCallbacks);
}
