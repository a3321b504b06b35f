// Sets the process up as the player does on its main thread, then the game's features and the
// option menu.
#include "game/features/optionmenu/OptionMenuMgr.h"
#include "tests/game/features/FeatureWindowTestMain.h"

int main(int argc, char** argv)
{
    return RunFeatureWindowTests(argc, argv, "Option Menu Test Domain", &RegisterOptionMenuClasses);
}
