// Sets the process up as the player does on its main thread (the managed runtime, the main-thread
// identifier, the allocators, the engine's and the scripting API's classes with their internal
// calls), then the game's features and window 80's manager.
#include "game/features/multipage/Window80Mgr.h"
#include "tests/game/features/FeatureWindowTestMain.h"

int main(int argc, char** argv)
{
    return RunFeatureWindowTests(argc, argv, "Window 80 Test Domain", &RegisterWindow80Classes);
}
