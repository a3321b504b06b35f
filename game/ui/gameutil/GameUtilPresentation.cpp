// GameUtil's animator state kinds and display colours.
#include "engine/scripting/api/animation/Animator.h"
#include "game/data/records/GameConst.h"
#include "game/framework/ColorTable.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/System/String.h"

#include <limits>

namespace
{
bool IsLiveAnimator(NuvraEngine::Animator* animator)
{
    return NuvraEngine::Object::op_Implicit(animator) && animator->get_isActiveAndEnabled();
}
} // namespace

// The animator parameters by role (GameConst's identifiers): the in-action bool, the action
// number, the speed float (kinds 3 and 4), the move float (kinds 0 to 2), the hit, attack, skill
// and die triggers (kinds 7, 5, 8 and 16, 6), the variant switch and the state of kind 15.
void GameUtil::ApplyAnimatorStateKind(NuvraEngine::Animator* animator, int32_t kind)
{
    if (!IsLiveAnimator(animator))
        return;
    animator->SetBoolID(GameConst::AnimBoolParam(), false);
    switch (kind)
    {
    case 0:
    case 1:
    case 2:
        animator->SetFloatID(GameConst::AnimFloatParamB(), static_cast<float>(kind));
        animator->SetFloatID(GameConst::AnimFloatParamA(), 0.0f);
        break;
    case 3: animator->SetFloatID(GameConst::AnimFloatParamA(), 1.0f); break;
    case 4: animator->SetFloatID(GameConst::AnimFloatParamA(), 7.0f); break;
    case 5: animator->SetTriggerID(GameConst::AnimTriggerB()); break;
    case 6: animator->SetTriggerID(GameConst::AnimTriggerD()); break;
    case 7: animator->SetTriggerID(GameConst::AnimTriggerA()); break;
    case 8: animator->SetTriggerID(GameConst::AnimTriggerC()); break;
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14: animator->SetIntegerID(GameConst::AnimIntParam(), kind - 8); break;
    case 15: animator->Play(GameConst::AnimStateHash(), -1, -std::numeric_limits<float>::infinity()); break;
    case 16:
        animator->SetBoolID(GameConst::AnimBoolParam(), true);
        animator->SetTriggerID(GameConst::AnimTriggerC());
        break;
    default: break;
    }
}

void GameUtil::SetAnimatorSwitch(NuvraEngine::Animator* animator, int32_t value)
{
    if (!IsLiveAnimator(animator) || (value != 0 && value != 1))
        return;
    animator->SetIntegerID(GameConst::AnimVariantParam(), value);
}

NuvraEngine::Color GameUtil::GetGradeColorFromZero(int32_t grade)
{
    return ColorTable::GetGradeColor(static_cast<uint8_t>(grade + 1));
}
