// The timed-effect tests' process set-up (bag/FeatureTestMain.h).
#include "tests/game/features/bag/FeatureTestMain.h"

int main(int argc, char** argv)
{
    return RunFeatureTests(argc, argv, "Timed Effect Test Domain");
}
