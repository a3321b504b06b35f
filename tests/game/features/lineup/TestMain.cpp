// The lineup tests' process set-up (bag/FeatureTestMain.h), with the physics module's classes and
// calls for the lineup window's cell colliders.
#include "engine/modules/physics/PhysicsBindings.h"
#include "engine/modules/physics/PhysicsClassRegistration.h"
#include "tests/game/features/bag/FeatureTestMain.h"

int main(int argc, char** argv)
{
    // Before the class registry starts (RunFeatureTests), so the colliders are engine classes.
    RegisterPhysicsClassCallbacks();
    RegisterPhysicsInternalCalls();
    return RunFeatureTests(argc, argv, "Lineup Test Domain");
}
