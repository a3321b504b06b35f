/*
 * Moves the scenery root by a tween and lets a coroutine wait for its end. The routine and the
 * tween's callback meet only in the slide flag, which is kept on the ground and so shared by every
 * routine made for it.
 */
#include "game/features/battle/BattleGroundSlide.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/ui/TweenShortcuts.h"
#include "game/features/battle/BattleTurnMgr.h"
#include "game/features/battle/rules/BattleGroundEffects.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"

System::Collections::IEnumerator* BattleGroundEffects::SlideRoutine()
{
    return Runtime::New<BattleGroundSlideRoutine>(this);
}

bool BattleGroundSlideRoutine::MoveNext()
{
    if (state == 0)
    {
        // Set before the work, so later steps only poll the flag and never start a second move.
        state = 1;
        // Must come before the move starts: a flag left set by an earlier slide would end the wait
        // at once.
        ground->SetSlideDone(false);
        NuvraEngine::GameObject* scenery = ground->GetSceneryRoot();
        if (!NuvraEngine::Object::op_Implicit(scenery))
        {
            Finish();
            return false;
        }
        NuvraEngine::Transform* transform = scenery->get_transform();
        NuvraEngine::Vector3 target = transform->get_localPosition();
        // Relative to the current position, so slides add up: from z 0 to -22.5, then to -45.
        target.z += BattleGroundEffects::kSlideDepth;
        // The factor is read once here; 0.5 gives a one-second move.
        DG::Tweening::Tween* slide =
            TweenShortcuts::DOLocalMove(transform, target, 2.0f * BattleTurnMgr::CurrentTimeFactor());
        slide->SetEase(DG::Tweening::Ease::Linear);
        slide->OnComplete(static_cast<DG::Tweening::TweenCallback*>(System::Delegate::Of<&BattleGroundSlideRoutine::Finish>(
            Runtime::ClassOf<DG::Tweening::TweenCallback>(), this)));
    }
    return !ground->IsSlideDone();
}

void BattleGroundSlideRoutine::Finish()
{
    ground->SetSlideDone(true);
}

void BattleGroundSlideRoutine::RegisterClass(Runtime::ClassBuilder<BattleGroundSlideRoutine>& builder)
{
    builder.Field("ground", &BattleGroundSlideRoutine::ground);
    builder.Field("state", &BattleGroundSlideRoutine::state);
}
