// The market tests' process set-up (bag/FeatureTestMain.h).
#include "tests/game/windows/bag/FeatureTestMain.h"

int main(int argc, char** argv)
{
    return RunFeatureTests(argc, argv, "Market Test Domain");
}
