// The market tests' process set-up (bag/FeatureTestMain.h), with the cameras' calls (Camera.main),
// which the scene manager's camera placements reach when the battle result changes the scene.
#include "engine/ui/canvas/CanvasClassRegistration.h"
#include "tests/game/windows/bag/FeatureTestMain.h"

int main(int argc, char** argv)
{
    return RunFeatureTests(argc, argv, "Market Test Domain", &RegisterCanvasInternalCalls);
}
