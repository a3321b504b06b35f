// The device rating tests' process set-up (bag/FeatureTestMain.h).
#include "tests/game/windows/bag/FeatureTestMain.h"

int main(int argc, char** argv)
{
    return RunFeatureTests(argc, argv, "Device Rating Test Domain");
}
