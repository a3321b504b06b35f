/*
 * Registers the Bezier curve, the renderer sorting order and the three slot holders in the
 * runtime's class registry, once per process.
 */
#include "game/ui/UIHelperClasses.h"

#include "game/framework/GameFrameworkClasses.h"
#include "game/ui/BezierCurve.h"
#include "game/ui/RendererSortingOrder.h"
#include "game/ui/UISlotHolders.h"
#include "platform/runtime/MetadataRegistry.h"

void RegisterGameUIHelperClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    // Framework registration runs before the classes below, one of which names CachedBehaviour as
    // its base. It does not lead back into this function.
    RegisterGameFrameworkClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<BezierCurve, System::Object>(game, "", "BezierCurve");
    Runtime::RegisterClass<RendererSortingOrder, CachedBehaviour>(game, "", "RendererSortingOrder");
    Runtime::RegisterClass<UISlotHolder3, NuvraEngine::MonoBehaviour>(game, "", "UISlotHolder3");
    Runtime::RegisterClass<UISlotHolder2, NuvraEngine::MonoBehaviour>(game, "", "UISlotHolder2");
    Runtime::RegisterClass<UISlotHolder4, NuvraEngine::MonoBehaviour>(game, "", "UISlotHolder4");
}
