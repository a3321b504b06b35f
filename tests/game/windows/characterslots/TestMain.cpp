// The character slot tests' process set-up (bag/FeatureTestMain.h).
#include "tests/game/windows/bag/FeatureTestMain.h"

int main(int argc, char** argv)
{
    return RunFeatureTests(argc, argv, "Character Slot Test Domain");
}
