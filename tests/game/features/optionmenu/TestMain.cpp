// Sets the process up as the player does on its main thread (with the animation module's classes
// and internal calls, for window 110's model), then the game's features and the option menu.
#include "engine/modules/animation/AnimationBindings.h"
#include "engine/modules/animation/AnimationClassRegistration.h"
#include "game/features/optionmenu/OptionMenuMgr.h"
#include "game/features/optionmenu/views/OptionMenuWindow.h"
#include "tests/game/features/FeatureWindowTestMain.h"

namespace
{
void RegisterOptionMenuTestClasses()
{
    RegisterOptionMenuClasses();
    RegisterOptionMenuWindowClasses();
    RegisterAnimationInternalCalls();
}
} // namespace

int main(int argc, char** argv)
{
    return RunFeatureWindowTests(argc, argv, "Option Menu Test Domain", &RegisterOptionMenuTestClasses, false,
                                 &RegisterAnimationModuleClasses);
}
