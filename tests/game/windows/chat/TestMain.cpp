// Sets the process up as the player does on its main thread (the managed runtime, the allocators,
// the engine's and the scripting API's classes with their internal calls, the game's features,
// which must register cleanly) with the engine's web transport, the audio classes and their
// internal calls (no audio manager unless a test makes one: no microphone), then runs the tests.
#include "Classes/Nuvra/WWWConnection/iPhoneWWW.h"
#include "Runtime/Audio/AudioBindings.h"
#include "Runtime/Audio/AudioModule.h"
#include "tests/game/windows/FeatureWindowTestMain.h"

namespace
{
void RegisterChatTestServices()
{
    InstallWWWTransport();
    RegisterAudioInternalCalls();
}
} // namespace

int main(int argc, char** argv)
{
    return RunFeatureWindowTests(argc, argv, "Chat Test Domain", &RegisterChatTestServices, true, &RegisterAudioClassCallbacks);
}
