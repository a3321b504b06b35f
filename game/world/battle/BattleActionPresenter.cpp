/*
 * Turns a batch of resolved fight results into queues of unit-view steps and hooks itself into the
 * turn controller through static function pointers. Install has to run first; after that, the
 * controller's call to Present leads to one Build per result. Build looks up the views by side and
 * slot, binds their methods as delegates and starts the queue before returning. The presenter
 * holds no state of its own: what outlives a call is in the queue objects and in flags on the turn
 * manager.
 */
#include "game/world/battle/BattleActionPresenter.h"

#include "game/world/actors/BattleCamera.h"

#include "engine/scripting/api/core/GameObject.h"
#include "game/features/battle/BattleTurnMgr.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/battle/rules/FightInfo.h"
#include "game/world/battle/BattleActionQueue.h"
#include "game/world/battle/BattleOpeningRoutine.h"
#include "game/world/battle/BattleUnitView.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

namespace
{
// The step is a template argument, so a method with another signature fails to compile. Steps are
// enqueued in call order, and view is not checked here, so callers test it first.
template <float (BattleUnitView::*Step)(sFightInfo)>
void Bind(BattleActionQueue* queue, BattleUnitView* view)
{
    queue->Enqueue(static_cast<BattleActionStep*>(
        System::Delegate::Of<Step>(Runtime::ClassOf<BattleActionStep>(), view)));
}

// Null has two sources, an absent action or a lookup that finds no view; Build treats both as
// "skip these steps".
BattleUnitView* ActorView(const FightAction& action)
{
    if (!action.IsPresent())
        return nullptr;
    return BattleUnitView::At(action.actorSide, action.actorSlot);
}
} // namespace

void BattleActionPresenter::Install()
{
    BattleTurnMgr::SetPresenter(&BattleActionPresenter::Present);
    BattleTurnMgr::SetOpeningStarter(&BattleOpeningRoutine::Start);
    BattleTurnMgr::SetSideAnimator(&BattleOpeningRoutine::PlaySideAnimation);
    BattleCamera::Install();
}

BattleActionQueue* BattleActionPresenter::Build(FightInfoBox* result, bool last)
{
    const sFightInfo& info = result->info;
    // Unlike the other two, the main action is looked up without an IsPresent test, so only the
    // view itself is checked below.
    BattleUnitView* actor = BattleUnitView::At(info.actions[0].actorSide, info.actions[0].actorSlot);
    BattleUnitView* ally = ActorView(info.actions[1]);
    BattleUnitView* replier = ActorView(info.actions[2]);
    BattleTurnMgr* turns = BattleTurnMgr::get_Instance();

    auto* object = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(kQueueObjectName));
    BattleActionQueue* queue = object->AddComponent<BattleActionQueue>();
    queue->SetFightInfo(info);
    const uint8_t type = BattleUnitView::SkillType(info.actions[0].skill);
    if (type == 3 || type == 4)
        turns->SetSpotlightEffects(true);
    // Written for both outcomes, so a result without a follow-up clears the flag an earlier one
    // set.
    turns->SetComboActive(ally != nullptr);
    if (actor != nullptr)
    {
        if (ally != nullptr)
            Bind<&BattleUnitView::FollowUpBegin>(queue, ally);
        Bind<&BattleUnitView::AttackApproach>(queue, actor);
        if (ally != nullptr)
            Bind<&BattleUnitView::FollowUpCast>(queue, ally);
        Bind<&BattleUnitView::SkillCast>(queue, actor);
        if (ally != nullptr)
            Bind<&BattleUnitView::FollowUpEffects>(queue, ally);
        Bind<&BattleUnitView::PlayEffects>(queue, actor);
        if (ally != nullptr)
            Bind<&BattleUnitView::FollowUpReturn>(queue, ally);
        if (replier != nullptr)
        {
            Bind<&BattleUnitView::TriggeredCast>(queue, replier);
            Bind<&BattleUnitView::TriggeredEffects>(queue, replier);
            Bind<&BattleUnitView::TriggeredEnd>(queue, replier);
        }
        // The list may be null as well as empty; either way the step is left out.
        const auto* endLines = info.actions[0].endOfTurnLines;
        if (endLines != nullptr && endLines->GetCount() > 0)
            Bind<&BattleUnitView::ShowEndOfTurnLines>(queue, actor);
        Bind<&BattleUnitView::CloseAction>(queue, actor);
        if (ally != nullptr)
            Bind<&BattleUnitView::EndCloseUpPose>(queue, ally);
        Bind<&BattleUnitView::CloseTurn>(queue, actor);
        if (last)
            Bind<&BattleUnitView::EndBatch>(queue, actor);
    }
    else if (last)
    {
        // No acting unit in its cell (a damaged record): the batch still ends.
        turns->SetPresenting(false);
    }
    queue->SetCountsTime(last);
    queue->Play();
    return queue;
}

// With three results, only i == 2 is built as last. An empty batch builds nothing that could end
// it, so presenting is cleared here directly. The caller's own list is emptied.
void BattleActionPresenter::Present(System::Collections::Generic::List<FightInfoBox*>* results)
{
    const int32_t count = results->GetCount();
    for (int32_t i = 0; i < count; ++i)
        Build((*results)[i], i == count - 1);
    if (count == 0)
        BattleTurnMgr::get_Instance()->SetPresenting(false);
    results->Clear();
}
