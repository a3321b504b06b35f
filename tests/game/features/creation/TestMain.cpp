// Sets the process up as the player does on its main thread (the managed runtime, the allocators,
// the engine's and the scripting API's classes with their internal calls, the game's features,
// which must register cleanly) with the engine's web transport, the audio classes (the creation's
// sounds), the canvas, text and UI classes of the windows' widgets and the GUI's event and utility
// calls that the input fields make, then runs the tests.
#include "host/Nuvra/WWWConnection/iPhoneWWW.h"
#include "engine/modules/audio/AudioBindings.h"
#include "engine/modules/audio/AudioModule.h"
#include "engine/ui/imgui/GUIEventBindings.h"
#include "engine/ui/imgui/GUIUtilityBindings.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/ui/UIClasses.h"
#include "engine/ui/canvas/CanvasBindings.h"
#include "engine/ui/canvas/CanvasClassRegistration.h"
#include "engine/ui/text/TextRenderingModule.h"
#include "engine/ui/text/TextScriptBindings.h"
#include "tests/game/features/FeatureWindowTestMain.h"

namespace
{
void RegisterCreationTestClassCallbacks()
{
    RegisterAudioClassCallbacks();
    RegisterCanvasClassCallbacks();
    RegisterTextRenderingClasses();
    // The engine's messages get their ids before the classes register their handlers (a rect
    // transform hears of its local position's moves through one).
    InitializeMessageRegistry();
}

void RegisterCreationTestServices()
{
    InstallWWWTransport();
    RegisterAudioInternalCalls();
    RegisterCanvasInternalCalls();
    RegisterTextInternalCalls();
    RegisterGUIEventInternalCalls();
    RegisterGUIUtilityInternalCalls();
    RegisterNuvraEngineUIClasses();
    BuildMessageMasks();
}
} // namespace

int main(int argc, char** argv)
{
    return RunFeatureWindowTests(argc, argv, "Creation Test Domain", &RegisterCreationTestServices, true, &RegisterCreationTestClassCallbacks);
}
