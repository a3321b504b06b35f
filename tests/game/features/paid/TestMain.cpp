// Sets the process up as the player does on its main thread, then the game's features (which
// must register cleanly), whose requests show the wait window.
#include "tests/game/features/FeatureWindowTestMain.h"

int main(int argc, char** argv)
{
    return RunFeatureWindowTests(argc, argv, "Paid Action Test Domain", nullptr, true);
}
