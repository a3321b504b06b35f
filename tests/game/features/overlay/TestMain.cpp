// Sets the process up as the player does on its main thread (the managed runtime, the main-thread
// identifier, the allocators, the engine's and the scripting API's classes with their internal
// calls), then the game's features and the overlay window and the actor bar spawner.
#include "game/features/overlay/views/ActorBarSpawner.h"
#include "tests/game/features/FeatureWindowTestMain.h"

int main(int argc, char** argv)
{
    return RunFeatureWindowTests(argc, argv, "Overlay Test Domain", &RegisterOverlayClasses);
}
