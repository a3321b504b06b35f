// Sets the process up as the player does on its main thread (the managed runtime, the main-thread
// identifier, the allocators, the engine's and the scripting API's classes), then the game's
// features with the trackers and the unlock list.
#include "game/windows/unlocks/UnlockListMgr.h"
#include "tests/game/windows/FeatureWindowTestMain.h"

int main(int argc, char** argv)
{
    return RunFeatureWindowTests(argc, argv, "Tracker Test Domain", &RegisterUnlockListClasses);
}
