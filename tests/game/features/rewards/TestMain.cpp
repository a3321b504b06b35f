// Sets the process up as the player does on its main thread, then the game's features and the
// reward list.
#include "game/features/rewards/ItemDialogMgr.h"
#include "tests/game/features/FeatureWindowTestMain.h"

int main(int argc, char** argv)
{
    return RunFeatureWindowTests(argc, argv, "Reward List Test Domain", &RegisterItemDialogClasses);
}
