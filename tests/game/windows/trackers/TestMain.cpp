// Sets the process up as the player does on its main thread (the managed runtime, the main-thread
// identifier, the allocators, the engine's and the scripting API's classes), then the game's
// features with the trackers, the unlock list, the catalogue and the step chain.
#include "game/windows/catalogue/CatalogMgr.h"
#include "game/windows/stepchain/StepChainMgr.h"
#include "game/windows/unlocks/UnlockListMgr.h"
#include "tests/game/windows/FeatureWindowTestMain.h"

namespace
{
void RegisterListClasses()
{
    RegisterUnlockListClasses();
    RegisterCatalogClasses();
    RegisterStepChainClasses();
}
} // namespace

int main(int argc, char** argv)
{
    return RunFeatureWindowTests(argc, argv, "Tracker Test Domain", &RegisterListClasses);
}
