// The bag tests' process set-up (bag/FeatureTestMain.h), with the text generator's internal calls
// the bag window's detail card measures its texts with.
#include "engine/ui/text/TextScriptBindings.h"
#include "tests/game/features/bag/FeatureTestMain.h"

int main(int argc, char** argv)
{
    return RunFeatureTests(argc, argv, "Bag Test Domain", &RegisterTextInternalCalls);
}
