#include "game/world/scene/SceneScriptActions.h"

#include "game/script/EventActionTable.h"
#include "game/script/EventScriptRun.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "game/world/scene/InteractiveSceneObject.h"

namespace
{
constexpr int32_t kMotionKinds[] = {0, 1, 4, 12, 13, 5, 7, 8, 9, 6, 2, 3, 10, 11, 9, 14, 16};
constexpr uint32_t kScriptMotionLimit = 16;

// 220: the main actor plays the state of motion a2; a2 of 16 or more (or negative) ends.
void MainActorMotion(EventActionTable&, EventScriptRun& run, System::ArrayOf<int32_t>* v)
{
    const int32_t code = v->At(2);
    if (static_cast<uint32_t>(code) >= kScriptMotionLimit)
    {
        run.result = EventScriptRun::kEnd;
        return;
    }
    if (!SceneActorMgr::HasInstance())
        return;
    if (SceneActor* actor = SceneActorMgr::get_Instance()->GetMainActor())
        actor->PlayAnimatorState(MotionStateKind(code));
}
} // namespace

int32_t MotionStateKind(int32_t code)
{
    return code >= 0 && code <= 16 ? kMotionKinds[code] : 0;
}

void RegisterSceneScriptActions()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterWorldSceneClasses();
    EventActionTable::InstallHandler(220, &MainActorMotion);
}
