/*
 * Turns the steps of a scripted sequence that concern the battle into calls on the unit views, the
 * battle manager and the battle presentation. BattleStepTarget yields the transform a step's
 * motion moves, and RunBattleStepCommand carries out the step's command. Both find units through
 * the same lookup and body test, so a missing unit is judged alike in the two. No state is kept
 * between steps. StepMotion reaches the pair only after InstallBattleScriptSteps has handed it
 * over.
 */
#include "game/world/battle/BattleScriptSteps.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/framework/TextUtil.h"
#include "game/script/ActionArgs.h"
#include "game/data/ActionAnimation.h"
#include "game/script/StepMotion.h"
#include "game/features/battle/BattleSequence.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/world/battle/BattlePresentation.h"
#include "game/world/battle/BattleUnitView.h"
#include "game/world/model/CharacterModel.h"
#include "game/world/scene/ActorBody.h"

namespace
{
constexpr uint8_t kFieldTarget = 5;
constexpr uint8_t kFirstSideTarget = 6;
constexpr uint8_t kSecondSideTarget = 7;
constexpr uint8_t kSpeechCommand = 1;
constexpr uint8_t kAnimationCommand = 3;
constexpr int32_t kUnitSpeechStyle = 126;
constexpr uint16_t kLastUnitAnimation = 15;
constexpr uint8_t kUnitOperationCommand = 16;
constexpr uint8_t kPresentationModeCommand = 17;
constexpr uint8_t kStagedSpawnCommand = 18;
constexpr int32_t kLastSlot = BattleMgr::kSlotCount - 1;
constexpr int32_t kLastSpawnKind = 2;

// The view of the unit a kind-6/7 step names, or none.
BattleUnitView* StepUnit(uint8_t kind, uint16_t id)
{
    if (kind != kFirstSideTarget && kind != kSecondSideTarget)
        return nullptr;
    // Subtracting the first side's kind turns 6 into side 0 and 7 into side 1.
    return BattleUnitView::At(kind - kFirstSideTarget, id);
}

// Commands 16, 17 and 18 (their target does not matter): the unit operation and the staged spawn
// go to the battle manager (none: nothing), the mode to the battle's presentation. Values outside
// their ranges (a side flag other than 0 or 1, a slot past 8, a spawn kind past 2) do nothing.
void RunBattleOwnCommand(const SequenceStep& step)
{
    using ActionArgs::InRange;
    System::ArrayOf<int32_t>* extra = step.values;
    // Handled before the range tests below, which read extra 0 as a side: mode 2 would fail the 0
    // to 1 test and be dropped.
    if (step.value13 == kPresentationModeCommand)
    {
        BattlePresentation::get_Instance()->SetMode(extra->At(0), step.value3);
        return;
    }
    if (!InRange(extra->At(0), 0, 1) || !InRange(extra->At(1), 0, kLastSlot) || !BattleMgr::HasInstance())
        return;
    BattleMgr* battle = BattleMgr::get_Instance();
    const bool secondSide = extra->At(0) == 1;
    const auto slot = static_cast<uint8_t>(extra->At(1));
    // extra 2 is range-checked only for the spawn, where it is narrowed to a byte; the unit
    // operation passes it on as it came.
    if (step.value13 == kUnitOperationCommand)
        battle->ApplyUnitOperation(secondSide, slot, extra->At(2), extra->At(3));
    else if (InRange(extra->At(2), 0, kLastSpawnKind))
        battle->StageSpawn(secondSide, slot, static_cast<uint8_t>(extra->At(2)), extra->At(3), step.value3);
}

ActorBody* UnitBody(BattleUnitView* view)
{
    ActorBody* body = view != nullptr ? view->GetHolder() : nullptr;
    return NuvraEngine::Object::op_Implicit(body) ? body : nullptr;
}
} // namespace

NuvraEngine::Transform* BattleStepTarget(uint8_t kind, uint16_t id)
{
    if (kind == kFieldTarget)
    {
        // The instance is asked for only when one exists, so a field target outside a battle
        // simply resolves to none.
        BattleSequence* battle = BattleSequence::HasInstance() ? BattleSequence::get_Instance() : nullptr;
        return battle != nullptr && battle->HasFieldObject() ? battle->GetFieldObject()->get_transform() : nullptr;
    }
    ActorBody* body = UnitBody(StepUnit(kind, id));
    return body != nullptr ? body->get_transform() : nullptr;
}

bool RunBattleStepCommand(const SequenceStep& step, SequencePlayer*)
{
    const uint8_t command = step.value13;
    // Answered before the unit lookup, so these commands run even when the step's target names no
    // unit.
    if (command >= kUnitOperationCommand && command <= kStagedSpawnCommand)
    {
        RunBattleOwnCommand(step);
        return true;
    }
    if (command != kSpeechCommand && command != kAnimationCommand)
        return false;
    BattleUnitView* view = StepUnit(step.value10, step.value1);
    ActorBody* body = UnitBody(view);
    if (body == nullptr)
        return true;
    if (command == kSpeechCommand)
    {
        // value3 counts milliseconds: 1500 gives 1.5 seconds, and a negative duration becomes 0.
        const float seconds = static_cast<float>(step.value3 > 0 ? step.value3 : 0) / 1000.0f;
        body->Talk(TextUtil::GetText(static_cast<uint32_t>(step.values->At(0))), kUnitSpeechStyle, seconds);
        return true;
    }
    // A body was found above, so the view cannot be null here; its model can still be absent and
    // is tested separately.
    CharacterModel* model = view->GetModel();
    if (step.value2 <= kLastUnitAnimation && NuvraEngine::Object::op_Implicit(model))
        model->PlayAnimatorState(ActionAnimation::AnimatorStateOfAction(step.value2));
    return true;
}

void InstallBattleScriptSteps()
{
    StepMotion::SetBattleHooks(&BattleStepTarget, &RunBattleStepCommand);
}
