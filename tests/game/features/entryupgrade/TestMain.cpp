// The entry upgrade tests' process set-up (bag/FeatureTestMain.h).
#include "tests/game/features/bag/FeatureTestMain.h"

int main(int argc, char** argv)
{
    return RunFeatureTests(argc, argv, "Entry Upgrade Test Domain");
}
