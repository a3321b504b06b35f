// Sets the process up as the player does on its main thread (the managed runtime, the main-thread
// identifier, the allocators, the engine's and the scripting API's classes), then the game's
// features with the trackers, the unlock list, the catalogue, the step chain and the account card capture.
#include "game/features/album/AccountCardCapture.h"
#include "game/features/catalogue/CatalogMgr.h"
#include "game/features/stepchain/StepChainMgr.h"
#include "game/features/stepchain/views/Window78.h"
#include "game/features/unlocks/UnlockListMgr.h"
#include "tests/game/features/FeatureWindowTestMain.h"

namespace
{
void RegisterListClasses()
{
    RegisterUnlockListClasses();
    RegisterCatalogClasses();
    RegisterStepChainClasses();
    RegisterStepChainWindowClasses();
    RegisterAlbumClasses();
}
} // namespace

int main(int argc, char** argv)
{
    return RunFeatureWindowTests(argc, argv, "Tracker Test Domain", &RegisterListClasses);
}
