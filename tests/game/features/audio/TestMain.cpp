// Sets the process up as the player does on its main thread (the managed runtime, the allocators,
// the engine's and the scripting API's classes with their internal calls, the game's features),
// then the PCM classes, which must register cleanly, and the audio classes with their internal
// calls (no audio manager unless a test makes one).
#include "engine/modules/audio/AudioBindings.h"
#include "engine/modules/audio/AudioModule.h"
#include "game/lib/misc/audio/PcmFormat.h"
#include "tests/game/features/FeatureWindowTestMain.h"

namespace
{
void RegisterAudioTestServices()
{
    RegisterPcmFormatClasses();
    RegisterAudioInternalCalls();
}
} // namespace

int main(int argc, char** argv)
{
    return RunFeatureWindowTests(argc, argv, "Game Audio Test Domain", &RegisterAudioTestServices, true,
                                 &RegisterAudioClassCallbacks);
}
