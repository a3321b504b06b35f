// GameUtil's animator state kinds, display colours and presentation-kind names.
#include "engine/scripting/api/animation/Animator.h"
#include "game/data/records/GameConst.h"
#include "game/framework/ColorTable.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/System/String.h"

#include <limits>

namespace
{
// The fixed names of presentation sub-kinds (asset names of the game's effect bundles).
constexpr const char* kSubKindName1 = "fx_mark_talk";
constexpr const char* kSubKindName2 = "fx_mark_quest";
constexpr const char* kSubKindName3 = "fx_mark_arrow";
// The name M14 of the second kind-name list and N13 of the first.
constexpr const char* kKindName2Last = "fx_aura_gold";
constexpr const char* kKindNameLast = "fx_ring_gold";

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

NuvraEngine::Color GameUtil::GetMarkColor(int32_t mark)
{
    if (mark == 0 || mark == 255)
        return ColorTable::Entry(32);
    return ColorTable::Entry(0);
}

NuvraEngine::Color GameUtil::GetKindColor(int32_t kind)
{
    switch (kind)
    {
    case 1:
    case 3:
    case 17:
    case 18: return ColorTable::Entry(71);
    case 11:
    case 12:
    case 13:
    case 16:
    case 19: return ColorTable::Entry(72);
    case 2:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 14:
    case 15: return ColorTable::Entry(73);
    default: return ColorTable::Entry(1);
    }
}

NuvraEngine::Color GameUtil::GetKindTextColor(int32_t kind)
{
    return kind == 11 || kind == 16 ? ColorTable::Entry(10) : ColorTable::Entry(0);
}

System::String* GameUtil::GetSubKindName(int32_t kind)
{
    switch (kind)
    {
    case 1: return System::String::NewUtf8(kSubKindName1);
    case 2: return System::String::NewUtf8(kKindName2Last);
    case 3: return System::String::NewUtf8(kSubKindName2);
    case 4: return GameConst::FallbackIconName();
    default: return System::String::GetEmpty();
    }
}

System::String* GameUtil::GetSubKindName2(int32_t kind)
{
    switch (kind)
    {
    case 1: return System::String::NewUtf8(kSubKindName3);
    case 2: return System::String::NewUtf8(kKindNameLast);
    case 3:
    case 4: return GameConst::FallbackIconName();
    default: return System::String::GetEmpty();
    }
}

NuvraEngine::Color GameUtil::GetRowFlagColor(uint16_t rowId)
{
    return RowHasSceneFlag(rowId, 10) ? ColorTable::Entry(15) : ColorTable::Entry(9);
}
