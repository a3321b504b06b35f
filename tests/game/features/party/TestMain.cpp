// Sets the process up as the player does on its main thread (the managed runtime, the main-thread
// identifier, the allocators, the engine's and the scripting API's classes with their internal
// calls), with the canvas and text classes the party window's widgets are, then the game's
// features.
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/ui/UIClasses.h"
#include "engine/ui/canvas/CanvasBindings.h"
#include "engine/ui/canvas/CanvasClassRegistration.h"
#include "engine/ui/text/TextRenderingModule.h"
#include "engine/ui/text/TextScriptBindings.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/game/features/FeatureWindowTestMain.h"

namespace
{
void RegisterPartyTestClassCallbacks()
{
    RegisterCanvasClassCallbacks();
    RegisterTextRenderingClasses();
    // The engine's messages get their ids before the classes register their handlers.
    InitializeMessageRegistry();
}

void RegisterPartyTestServices()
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
    return RunFeatureWindowTests(argc, argv, "Party Test Domain", &RegisterPartyTestServices, false,
                                 &RegisterPartyTestClassCallbacks);
}
