/*
 * Stages the start of a fight as a numbered state machine stepped by the routine manager. RunState
 * does the work of one state, returns the following one and may set a wait; MoveNext holds that
 * next state back until WaitOver agrees or the time limit passes, yielding short polls meanwhile.
 * The controller's busy flag links the machine to the versus effect, whose end callback clears it.
 * The path depends on the battle result found in state 0, and the last state hands control back to
 * the turn controller.
 */
#include "game/world/battle/BattleOpeningRoutine.h"

#include "engine/scripting/api/core/Coroutine.h"
#include "engine/scripting/api/core/Debug.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/features/party/PartyMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/framework/CoroutineMgr.h"
#include "game/features/battle/BattleTurnMgr.h"
#include "game/features/battle/views/BattleWindow.h"
#include "game/features/battle/ScriptTweenPlayer.h"
#include "game/features/battle/rules/BattleGroundEffects.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/world/battle/BattleUnitView.h"
#include "game/world/effects/FxHandle.h"
#include "game/world/effects/SceneFx.h"
#include "engine/scripting/api/core/GameObject.h"
#include "platform/runtime/Cast.h"
#include "game/world/model/CharacterModel.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

namespace
{
BattleMgr* Manager()
{
    return BattleMgr::get_Instance();
}

// The side's units that take part in the opening: a view with a model, not dead, maximum HP.
template <class F>
void ForEachEntering(int32_t side, F f)
{
    // Without a battle manager no unit is visited, so moves and animations do nothing and
    // SideSettled answers true.
    if (!BattleMgr::HasInstance())
        return;
    for (int32_t slot = 0; slot < BattleManData::kSlotCount; ++slot)
    {
        BattleUnitView* view = BattleUnitView::At(side, slot);
        if (view != nullptr && view->GetModel() != nullptr && !view->IsDead() && view->GetMaxHp() != 0)
            f(view);
    }
}
} // namespace

void BattleOpeningRoutine::Start(BattleTurnMgr* turns)
{
    // The controller keeps the routine's record: its reset stops a running opening.
    turns->SetOpeningRoutine(CoroutineMgr::StartRoutine(Runtime::New<BattleOpeningRoutine>(turns)));
}

bool BattleOpeningRoutine::IsBusy() const
{
    return turns != nullptr && turns->GetOpeningBusy();
}

void BattleOpeningRoutine::SetBusy(bool value)
{
    if (turns != nullptr)
        turns->SetOpeningBusy(value);
}

// Returns null whenever nothing should be shown, which EndVersus takes as "skip the message". The
// cheap conditions come first; the text is looked up only once both the opponent's name and the
// party role allow it.
System::String* BattleOpeningRoutine::VersusMessage(BattleTurnMgr* turns)
{
    if (turns == nullptr || !turns->GetShowVersusMessage() || !BattleMgr::HasInstance())
        return nullptr;
    BattleMgr* mgr = Manager();
    System::String* opponent = mgr->GetOpponentName();
    if (opponent == nullptr || opponent->GetLength() == 0)
        return nullptr;
    // A solo player or the party's leader passes; other party members get no message.
    if (PartyMgr::HasInstance() && PartyMgr::get_Instance()->IsInParty() && !PartyMgr::get_Instance()->IsLeader())
        return nullptr;
    System::String* player = PlayerDataMgr::HasInstance() ? PlayerDataMgr::get_Instance()->GetName() : nullptr;
    // The text lookup gets an empty name instead of null when the player's data is not there.
    if (player == nullptr)
        player = System::String::GetEmpty();
    auto* names = System::ArrayOf<System::Object*>::New(2);
    names->At(0) = mgr->IsServerPaced() ? player : opponent;
    names->At(1) = mgr->IsServerPaced() ? opponent : player;
    System::String* text = TextUtil::GetText(kVersusText, names);
    if (text->GetLength() == 0)
    {
        if (!s_VersusTextLogged)
            NuvraEngine::Debug::LogWarning(System::String::NewUtf8(
                "Battle opening: text 21741 (the versus message) is not in the data; going on without it"));
        s_VersusTextLogged = true;
        return nullptr;
    }
    return text;
}

void BattleOpeningRoutine::EndVersus()
{
    if (System::String* message = VersusMessage(turns))
        PromptMgr::get_Instance()->ShowMessage(kVersusMessageStyle, message);
    // Cleared after the message is handed over. State 7 is held by the kNotBusy wait, so it
    // follows at the next poll, up to 0.5 s later.
    SetBusy(false);
}

// Only starts the walking and returns at once; a caller that needs the units in place sets the
// kSideSettled wait itself.
void BattleOpeningRoutine::StartSideMoves(int32_t side, int32_t kind)
{
    ForEachEntering(side, [&](BattleUnitView* view) {
        view->MoveTo(kind, Manager()->GetSlotPosition(view->GetSide(), view->GetSlot()));
    });
}

bool BattleOpeningRoutine::SideSettled(int32_t side)
{
    // Starts as true, so a side with no entering units counts as settled. One moving unit is
    // enough to turn the answer to false.
    bool settled = true;
    ForEachEntering(side, [&](BattleUnitView* view) { settled = settled && !view->IsMoving(); });
    return settled;
}

void BattleOpeningRoutine::PlaySideAnimation(int32_t side, int32_t kind)
{
    ForEachEntering(side, [&](BattleUnitView* view) {
        CharacterModel* model = view->GetModel();
        if (kind == 0 || kind == 1)
        {
            model->SetMoveSpeedParam(0.0f);
            view->ResetPose();
        }
        else if (kind == 4)
            model->PlayAnimatorState(4);
        else if (kind == 6)
            model->PlayStateWithCallback(nullptr);
    });
}

// Goes by the formation data, not by ForEachEntering: a slot qualifies when its unit is alive and
// has a view, whether or not that view has a model.
void BattleOpeningRoutine::ResetSidePose(int32_t side)
{
    if (!BattleMgr::HasInstance())
        return;
    for (int32_t slot = 0; slot < BattleManData::kSlotCount; ++slot)
    {
        BattleManData* unit = Manager()->GetFormationSlot(side, slot);
        if (unit != nullptr && unit->IsAlive())
            if (BattleUnitView* view = BattleUnitView::Of(unit))
                view->ResetPose();
    }
}

// Tests the condition set by the last state; waitSide has a meaning only for kSideSettled.
bool BattleOpeningRoutine::WaitOver()
{
    switch (wait)
    {
    case kSideSettled: return SideSettled(waitSide);
    case kNotBusy: return !IsBusy();
    case kSlideDone: return Manager()->GetGroundEffects()->IsSlideDone();
    default: return true;
    }
}

// The return value and the wait field work as a pair: with wait left at kNoWait the returned state
// runs at once, otherwise MoveNext keeps it in next until the wait is over. A return of -1 ends
// the routine.
int32_t BattleOpeningRoutine::RunState(int32_t number)
{
    const float tf = turns->GetTimeFactor();
    BattleMgr* mgr = Manager();
    // The battle result picks the path: 0 runs 0, 1, 2, 7; 2 runs 0, 3, 7; any other value runs 0,
    // 4, 5, 6, 7.
    switch (number)
    {
    case 0:
        mgr->StartTimer();
        turns->SetState(BattleTurnMgr::kOpening);
        // Set before any wait. States 2, 3 and 6 lead to state 7 through kNotBusy, so each path
        // has to clear the flag or state 7 comes only after the time limit.
        SetBusy(true);
        mgr->ApplyAnimatorSpeed();
        if (mgr->GetBattleResult() == 2)
        {
            StartSideMoves(0, 5);
            wait = kSideSettled;
            waitSide = 0;
            return 3;
        }
        if (mgr->GetBattleResult() != 0)
        {
            PlaySideAnimation(0, 4);
            // The slide runs as a routine of its own beside this one; the kSlideDone wait polls
            // the ground effects for its end.
            CoroutineMgr::StartRoutine(mgr->GetGroundEffects()->SlideRoutine());
            wait = kSlideDone;
            return 4;
        }
        // No wait is set, so state 1 follows within the same MoveNext call and both sides walk at
        // the same time.
        StartSideMoves(0, 5);
        return 1;
    case 1:
    case 5:
        StartSideMoves(1, 5);
        wait = kSideSettled;
        waitSide = 1;
        // One body serves two paths: 1 goes on to 2, the versus effect, and 5 goes on to 6, the
        // pose reset.
        return number + 1;
    case 2:
    {
        // With a time factor of 2 the two calls add 1.0 and 2.3, 3.3 in all. This only books play
        // time; the actual pause is the busy wait below.
        mgr->AddElapsed(tf * 0.5f);
        mgr->AddElapsed(tf * 1.15f);
        auto* onEnd = static_cast<BattleOpeningEffectEnd*>(
            System::Delegate::Of<&BattleOpeningRoutine::EndVersus>(Runtime::ClassOf<BattleOpeningEffectEnd>(), this));
        // When there is no player or it answers false, EndVersus is not going to run, so the flag
        // is cleared here; otherwise the wait would last its full 10 s.
        if (s_EffectPlayer == nullptr || !s_EffectPlayer(0, kVersusEffect, kUiLayer, onEnd))
            SetBusy(false);
        wait = kNotBusy;
        return 7;
    }
    case 3:
        mgr->AddElapsed(tf * 0.5f);
        HideOpeningPanel(mgr);
        // With the flag already cleared the wait below passes on its first check, so state 7 runs
        // in the same call.
        SetBusy(false);
        wait = kNotBusy;
        return 7;
    case 4:
        ResetSidePose(0);
        HideOpeningPanel(mgr);
        return 5;
    case 6:
        mgr->AddElapsed(tf * 0.5f);
        ResetSidePose(1);
        SetBusy(false);
        wait = kNotBusy;
        return 7;
    case 7:
        // The finish: the battle's script is tried, then the start action waits for the
        // script's pending presentation sequence, if any.
        if (turns->GetState() != BattleTurnMgr::kBattleOver)
        {
            ShowGroundMarkers(mgr->GetGroundEffects());
            // The command mode's look: the blinking automatic indicator or the manual one.
            if (auto* window = Runtime::As<BattleWindow>(mgr->GetBattleWindow()))
                window->SetAutoLook(turns->GetAutoCommand());
            turns->TryBattleScriptNow();
            ScriptTweenPlayer::get_Instance()->Play(static_cast<DG::Tweening::TweenCallback*>(
                System::Delegate::Of<&BattleTurnMgr::EndOpening>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), turns)));
        }
        return -1;
    default:
        return -1;
    }
}

void BattleOpeningRoutine::HideOpeningPanel(BattleMgr* mgr)
{
    if (auto* window = Runtime::As<BattleWindow>(mgr->GetBattleWindow()))
        window->HideOpeningPanel();
}

void BattleOpeningRoutine::ShowGroundMarkers(BattleGroundEffects* ground)
{
    // The markers are children of this root, so without a live one there is nothing to attach them
    // to.
    NuvraEngine::GameObject* root = ground != nullptr ? ground->GetRoot() : nullptr;
    if (!NuvraEngine::Object::op_Implicit(root))
        return;
    // An entry stays null while its effect is still loading, and SetMarkers is then given null for
    // that side.
    NuvraEngine::GameObject* shown[2] = {nullptr, nullptr};
    for (int32_t i = 0; i < 2; ++i)
    {
        auto* handle = Runtime::As<FxHandle>(ground->GetMarkerHandle(i));
        if (handle == nullptr)
        {
            // Marker 0 is placed at z +5 and marker 1 at z -5, matching the order of
            // kMarkerEffects.
            const NuvraEngine::Vector3 offset{0.0f, 0.0f, i == 0 ? 5.0f : -5.0f};
            handle = SceneFx::PlayEffectPlaced(2, kMarkerEffects[i], true, root->get_transform(), true, offset,
                                               NuvraEngine::Vector3{}, NuvraEngine::Vector3{});
            // Stored even before the effect has loaded, so the next call finds the handle and does
            // not play a second copy. A null result is stored as well and leads to a new try next
            // time.
            ground->SetMarkerHandle(i, handle);
        }
        // The effect's object comes with its load: until then there is nothing to show or hide.
        if (handle != nullptr && NuvraEngine::Object::op_Implicit(handle->Instance))
        {
            handle->Instance->SetActive(true);
            shown[i] = handle->Instance;
        }
    }
    ground->SetMarkers(shown[0], shown[1]);
}

// One call may run several states; it returns true only to yield a poll. An unmet wait keeps state
// unchanged, so the next call comes back to the same check.
bool BattleOpeningRoutine::MoveNext()
{
    current = nullptr;
    if (visited == nullptr)
        visited = Runtime::New<System::Collections::Generic::List<int32_t>>();
    while (state >= 0)
    {
        if (wait != kNoWait)
        {
            // waited counts the polls requested, not measured time: after 20 polls of 0.5 s it
            // reaches 10.0 and the opening goes on even if the condition still fails.
            if (!WaitOver() && waited < kWaitLimit)
            {
                waited += kPollSeconds;
                current = Runtime::New<NuvraEngine::WaitForSeconds>(kPollSeconds);
                return true;
            }
            wait = kNoWait;
            // Reset so that the next wait gets its full limit.
            waited = 0.0f;
            state = next;
            continue;
        }
        if (state < 0)
            break;
        // Recorded before the state runs, and once per state, as polling passes leave the loop
        // above this line.
        visited->Add(state);
        next = RunState(state);
        // With a wait set, state keeps the old number and the loop turns back to the check above,
        // so a condition that already holds costs no poll.
        if (wait == kNoWait)
            state = next;
    }
    return false;
}

void BattleOpeningRoutine::RegisterClass(Runtime::ClassBuilder<BattleOpeningRoutine>& builder)
{
    builder.Field("turns", &BattleOpeningRoutine::turns);
    builder.Field("current", &BattleOpeningRoutine::current);
    builder.Field("visited", &BattleOpeningRoutine::visited);
    builder.Field("state", &BattleOpeningRoutine::state);
}
