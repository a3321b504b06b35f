// Sets the process up as the player does on its main thread (the managed runtime, the main-thread
// identifier, the allocators, the engine's and the scripting API's classes with their internal
// calls), then the game's features (which must register cleanly), whose requests show the wait window,
// and the audio classes with their internal calls (no audio manager unless a test makes one: window
// 86's reveal sound).
#include "engine/modules/audio/AudioBindings.h"
#include "engine/modules/audio/AudioModule.h"
#include "tests/game/features/FeatureWindowTestMain.h"

int main(int argc, char** argv)
{
    return RunFeatureWindowTests(argc, argv, "Notice Queue Test Domain", &RegisterAudioInternalCalls, true,
                                 &RegisterAudioClassCallbacks);
}
