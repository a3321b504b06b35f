// Sets the process up as the player does on its main thread, then the game's features (which
// must register cleanly).
#include "tests/game/features/FeatureWindowTestMain.h"

int main(int argc, char** argv)
{
    return RunFeatureWindowTests(argc, argv, "Pay Test Domain", nullptr, true);
}
