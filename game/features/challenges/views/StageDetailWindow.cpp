/*
 * Runs the detail screen of one battle stage: its texts, goals, rewards, bonus totals and model,
 * and the buttons that sweep, claim, challenge or step to another stage. InitWidgets looks up the
 * widgets that the show methods fill; OnShow then picks a stage key, loads its row into stageInfo
 * and draws the parts. stageInfo is the state that the drawing and button methods share, and an id
 * of 0 in it means no stage is loaded. GoToStage swaps the row and redraws, while OnGameEvent
 * redraws from the row already held. OnChallenge hands the preset taken from the show arguments to
 * PlayerDataMgr before it sends the battle request.
 */
#include "game/features/challenges/views/StageDetailWindow.h"
#include "game/features/challenges/views/StageRewardSlots.h"
#include "game/features/challenges/views/StageWindowLookup.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/boards/BoardListMgr.h"
#include "game/framework/ColorTable.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/QuestObjective.h"
#include "game/data/records/RewardRecord.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/PlayerLevelRow.h"
#include "game/data/tables/StageRules.h"
#include "game/features/challenges/BattleStageMgr.h"
#include "game/features/challenges/RepeatRunMgr.h"
#include "game/features/challenges/views/StageMapWindow.h"
#include "game/features/common/views/ItemCellUtil.h"
#include "game/features/items/ItemTipMgr.h"
#include "game/features/rewards/RewardListMgr.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/Throw.h"

#include <cmath>
#include <string>

using NuvraEngine::GameObject;
using NuvraEngine::Object;

namespace
{
// One set of hooks shared by all instances of the window. ModelRoutine tests each pointer before
// calling it, so a hook left null just skips its step.
StageDetailWindow::ModelHooks s_DetailModelHooks;

GameObject* FindDetailPart(GameObject* root, const char* name)
{
    return FindNamedChild(root, System::String::NewUtf8(name));
}

// Palette entries of the conditions and the sweep buttons' shadows.
constexpr int32_t kLightEntry = 1;
constexpr int32_t kDarkEntry = 57;
constexpr int32_t kGreyEntry = 45;
constexpr int32_t kOpenShadowEntry = 6;
constexpr int32_t kClosedShadowEntry = 3;

// Parts are looked up by name, so one that fails the engine's object test is skipped here and
// callers need no check of their own.
void ShowDetailPart(GameObject* part, bool shown)
{
    if (Object::op_Implicit(part))
        part->SetActive(shown);
}
} // namespace

// The names are string literals, so renaming a member in C++ leaves its registered name unchanged.
void StageDetailPreset::RegisterClass(Runtime::ClassBuilder<StageDetailPreset>& builder)
{
    builder.Field("firstWord", &StageDetailPreset::firstWord);
    builder.Field("firstValue", &StageDetailPreset::firstValue);
    builder.Field("thirdValue", &StageDetailPreset::thirdValue);
    builder.Field("fourthValue", &StageDetailPreset::fourthValue);
    builder.Field("kindValue", &StageDetailPreset::kindValue);
    builder.Field("secondValue", &StageDetailPreset::secondValue);
    builder.Field("marker", &StageDetailPreset::marker);
    builder.Field("lastWord", &StageDetailPreset::lastWord);
}

// Replaces the whole struct at once. A routine already under way uses the new hooks from its next
// step, because it reads the shared copy each time.
void StageDetailWindow::SetModelHooks(const ModelHooks& hooks)
{
    s_DetailModelHooks = hooks;
}

// A two-step coroutine: the first call loads the model and returns true with the load's result in
// current, the second plays the state and returns false. Once state is -1, further calls fall to
// the default case and keep returning false.
bool StageDetailWindow::ModelRoutine::MoveNext()
{
    current = nullptr;
    switch (state)
    {
    case 0:
        // Advanced before the load, so the next call goes to the play step even when no load hook
        // is set or the load yields nothing.
        state = 1;
        // The stage is read from the window when this step runs, not when the routine is created,
        // so stageInfo has to be loaded before the routine is started. A result that is not a
        // System::Object leaves current null.
        if (s_DetailModelHooks.load != nullptr)
            current = dynamic_cast<System::Object*>(
                s_DetailModelHooks.load(kModelSlot, window->modelParent, window->stageInfo.value7));
        return true;
    case 1:
        if (s_DetailModelHooks.play != nullptr)
            s_DetailModelHooks.play(kModelSlot, kModelState);
        break;
    default: break;
    }
    state = -1;
    return false;
}

void StageDetailWindow::ModelRoutine::Reset()
{
    Runtime::ThrowNotSupported();
}

// Ends the routine early: with state at -1, a later MoveNext does nothing and returns false, and
// the loaded object is no longer referenced from here.
void StageDetailWindow::ModelRoutine::Dispose()
{
    state = -1;
    current = nullptr;
}

void StageDetailWindow::ModelRoutine::RegisterClass(Runtime::ClassBuilder<ModelRoutine>& builder)
{
    builder.Field("current", &ModelRoutine::current);
    builder.Field("state", &ModelRoutine::state);
    builder.Field("window", &ModelRoutine::window);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Implements<System::IDisposable>();
    builder.Method<&ModelRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&ModelRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&ModelRoutine::Reset>("Reset", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&ModelRoutine::Dispose>("Dispose", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

// Each call makes a new routine in its starting state, bound to this window. OnShow and GoToStage
// both start one after loading a stage.
System::Collections::IEnumerator* StageDetailWindow::NewModelRoutine()
{
    return Runtime::New<ModelRoutine>(this);
}

System::String* StageDetailWindow::GetWindowName()
{
    return System::String::NewUtf8("Wi045StageDetail");
}

// Looks up the widgets by name and keeps them in members. The drawing methods test most of these
// before use, so a missing text or image leaves out that one element.
void StageDetailWindow::InitWidgets()
{
    RepeatRunMgr::get_Instance()->DetailChanges().AddListener(this);
    GameObject* self = get_gameObject();
    nameText = FindChildComponent<NuvraEngine::UI::Text>(self, System::String::NewUtf8(kNameTextName));
    costText = FindChildComponent<NuvraEngine::UI::Text>(self, System::String::NewUtf8(kCostTextName));
    runIcon = FindDetailPart(self, kRunIconName);
    lockedIcon = FindDetailPart(self, kLockedIconName);
    defaultA = FindDetailPart(self, kDefaultAName);
    defaultB = FindDetailPart(self, kDefaultBName);
    kindBadge = FindDetailPart(self, kKindBadgeName);
    kindMark = FindDetailPart(self, kKindMarkName);
    GameObject* parent = FindDetailPart(self, kModelParentName);
    // The model hangs under a transform, so the found object is tested before its transform is
    // taken; without the object the load hook receives null.
    modelParent = Object::op_Implicit(parent) ? parent->get_transform() : nullptr;
    attemptsText = FindChildComponent<NuvraEngine::UI::Text>(self, System::String::NewUtf8(kAttemptsName));
    attemptsTotalText = FindChildComponent<NuvraEngine::UI::Text>(self, System::String::NewUtf8(kAttemptsTotalName));
    captionText = FindChildComponent<NuvraEngine::UI::Text>(self, System::String::NewUtf8(kCaptionName));
    for (int32_t i = 0; i < 3; ++i)
        bonusTexts[i] = FindChildComponent<NuvraEngine::UI::Text>(self, System::String::NewUtf8(kBonusNames[i]));
    rewardSlots = System::ArrayOf<ItemCellView*>::New(kStageRewardSlotCount);
    // Slot order follows kRewardNames, and ShowRewardIcons later pairs slot i with reward item i,
    // so reordering the names moves the rewards on screen.
    for (int32_t i = 0; i < kStageRewardSlotCount; ++i)
        rewardSlots->At(i) = GatherStageRewardSlot(FindDetailPart(self, kRewardNames[i]));
    for (int32_t i = 0; i < kConditionCount; ++i)
    {
        conditionMarks[i] =
            FindChildComponent<NuvraEngine::UI::Graphic>(self, System::String::NewUtf8(kConditionMarkNames[i]));
        conditionTexts[i] =
            FindChildComponent<NuvraEngine::UI::Text>(self, System::String::NewUtf8(kConditionTextNames[i]));
    }
    sweepAllImage = FindChildComponent<NuvraEngine::UI::Image>(self, System::String::NewUtf8(kSweepAllName));
    sweepAllShadow = FindChildComponent<NuvraEngine::UI::Graphic>(self, System::String::NewUtf8(kSweepAllShadowName));
    sweepOnceImage = FindChildComponent<NuvraEngine::UI::Image>(self, System::String::NewUtf8(kSweepOnceName));
    sweepOnceShadow = FindChildComponent<NuvraEngine::UI::Graphic>(self, System::String::NewUtf8(kSweepOnceShadowName));
    claimPanel = FindDetailPart(self, kClaimPanelName);
    claimTitle = FindChildComponent<NuvraEngine::UI::Text>(self, System::String::NewUtf8(kClaimTitleName));
}

// Draws the stage's goals from the player's progress flags: a mark and a text per goal, each with
// its own colour rule.
void StageDetailWindow::ShowConditions()
{
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const bool set[kConditionCount] = {player->IsProgressFlagSet(stageInfo.clearFlag),
                                       player->IsProgressFlagSet(stageInfo.goalFlag2),
                                       player->IsProgressFlagSet(stageInfo.goalFlag3)};
    // The first goal's label is the same for all stages; the other two come from the stage row, in
    // the same order as the flags above.
    const uint32_t labels[kConditionCount] = {kFirstConditionText, stageInfo.goalText2, stageInfo.goalText3};
    for (int32_t i = 0; i < kConditionCount; ++i)
    {
        // On stage type 4 the marks all follow the clear flag, while the texts keep following
        // their own flags. With only the clear flag set, all marks get the light entry, but the
        // second and third texts stay grey. On other types mark i and text i both follow flag i.
        const bool marked = stageInfo.stageType == 4 ? set[0] : set[i];
        if (Object::op_Implicit(conditionMarks[i]))
            conditionMarks[i]->set_color(ColorTable::Entry(marked ? kLightEntry : kDarkEntry));
        if (Object::op_Implicit(conditionTexts[i]))
        {
            conditionTexts[i]->set_text(TextUtil::GetText(labels[i]));
            conditionTexts[i]->set_color(ColorTable::Entry(set[i] ? kLightEntry : kGreyEntry));
        }
    }
}

// Draws both sweep buttons as open or closed. The two use different tests, so one can look open
// while the other looks closed.
void StageDetailWindow::FillUnlockButtons()
{
    // Image and shadow are tested separately, so a button without a shadow still gets its sprite.
    const auto look = [](NuvraEngine::UI::Image* button, NuvraEngine::UI::Graphic* shadow, bool open) {
        if (Object::op_Implicit(button))
            button->set_sprite(UIMgr::GetCachedAsset(System::String::NewUtf8(open ? kOpenButtonSprite : kClosedButtonSprite)));
        if (Object::op_Implicit(shadow))
            shadow->set_color(ColorTable::Entry(open ? kOpenShadowEntry : kClosedShadowEntry));
    };
    look(sweepAllImage, sweepAllShadow, BattleStageMgr::CanSweepAll(stageInfo));
    look(sweepOnceImage, sweepOnceShadow, BattleStageMgr::IsUnlocked(stageInfo));
}

// The claim panel is for stage type 4 once the second goal's flag is set. The texts are filled
// only when it is shown, as a hidden panel returns early.
void StageDetailWindow::ShowClaimPanel()
{
    const bool shown =
        stageInfo.stageType == 4 && PlayerDataMgr::get_Instance()->IsProgressFlagSet(stageInfo.goalFlag2);
    ShowDetailPart(claimPanel, shown);
    if (!shown)
        return;
    if (Object::op_Implicit(claimTitle))
        claimTitle->set_text(TextUtil::GetText(kClaimTitleText));
    for (int32_t i = 0; i < kClaimRowCount; ++i)
    {
        GameObject* row = FindDetailPart(claimPanel, kClaimRowNames[i]);
        if (!Object::op_Implicit(row))
            continue;
        const auto textOf = [row](const char* name) {
            return FindChildComponent<NuvraEngine::UI::Text>(row, System::String::NewUtf8(name));
        };
        // Rows are numbered from 1: row index 0 shows 1 followed by the suffix.
        if (auto* index = textOf(kClaimIndexName))
            index->set_text(System::String::NewUtf8((std::to_string(i + 1) + kClaimIndexSuffix).c_str()));
        if (auto* note = textOf(kClaimNoteName))
        {
            // The first row has no note and takes its own count text; the later rows share one
            // note and one count text. The note's object is switched on again for those rows, so
            // its visibility does not depend on the prefab.
            note->get_gameObject()->SetActive(i != 0);
            if (i != 0)
                note->set_text(TextUtil::GetText(kClaimNoteText));
        }
        if (auto* count = textOf(kClaimCountName))
            count->set_text(TextUtil::GetText(i == 0 ? kFirstClaimCountText : kClaimCountText));
    }
}

// Works only with a loaded stage of type 4, the type for which ShowClaimPanel opens the panel. The
// panel is hidden right after the call, with no result looked at here.
void StageDetailWindow::OnClaim(int32_t count)
{
    if (stageInfo.id == 0 || stageInfo.stageType != 4)
        return;
    BattleStageMgr::Claim(stageInfo, count);
    ShowDetailPart(claimPanel, false);
}

void StageDetailWindow::OnStageQuery()
{
    if (stageInfo.id != 0)
        BoardListMgr::RequestBoardA(stageInfo.id);
}

// Only [0], [1] (with [2] to [6]) and [7] are read; a key without a row stops the show.
void StageDetailWindow::OnGameEvent(StageDetailChange change)
{
    // The lookup takes the change's visibleOnly flag, and the window refreshes only if it is the
    // instance found. Another instance that is still listening ignores the change.
    if (FindStageWindow<StageDetailWindow>(kWindowId, change.visibleOnly) == this)
        Refresh();
}

// Takes the window off the listener list, so the manager does not call a destroyed window. With no
// manager instance there is no list to leave.
void StageDetailWindow::OnDestroy()
{
    if (RepeatRunMgr::HasInstance())
        RepeatRunMgr::get_Instance()->DetailChanges().RemoveListener(this);
}

// Reads the arguments by position, where [0] is the stage key, and treats kAbsent in [1] or [7] as
// not given. For example {key, 5, 2, 7, 1500, 250, 1} gives firstValue 5, kindValue 2, secondValue
// 7, thirdValue 1.5, fourthValue 0.25 and option 1. With no arguments the loop does not run, and
// stageInfo keeps the row it already held.
void StageDetailWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    RepeatRunMgr::get_Instance()->DetailChanges().AddListener(this);
    modeValue = 0;
    ShowDetailPart(defaultA, true);
    ShowDetailPart(defaultB, true);
    const int32_t count = args == nullptr ? 0 : args->GetLength();
    // Positions past the end read as 0, so a caller may pass a short list: with only [0] and [1]
    // given, the rest of the preset and the option become 0.
    const auto at = [&](int32_t i) { return i < count ? args->At(i) : 0; };
    for (int32_t i = 0; i < count; ++i)
    {
        if (i == 0)
        {
            const uint32_t pending = BattleStageMgr::GetPendingStageKey();
            // A pending key in BattleStageMgr wins over the argument; the argument counts only
            // when no key is pending.
            const uint32_t key = pending != 0 ? pending : static_cast<uint32_t>(args->At(0));
            // Comes before the routine and the show calls below, since they all read stageInfo.
            LoadStageInfo(key);
            if (stageInfo.id == 0)
            {
                NuvraEngine::Debug::Log(System::String::NewUtf8(("Stage detail: no stage " + std::to_string(key)).c_str()));
                return;
            }
            CoroutineMgr::StartRoutine(NewModelRoutine());
            ShowTexts();
            ShowKindState();
            ShowClaimPanel();
        }
        else if (i == 1 && args->At(1) != kAbsent)
        {
            // Cleared first, so that the words and the marker, which are not set here, do not
            // carry over from an earlier preset.
            preset.Reset();
            preset.firstValue = static_cast<uint16_t>(args->At(1));
            preset.kindValue = static_cast<uint8_t>(at(2));
            preset.secondValue = static_cast<uint16_t>(at(3));
            // The argument is a whole number of thousandths, so 1500 becomes 1.5.
            preset.thirdValue = static_cast<float>(at(4)) / 1000.0f;
            preset.fourthValue = static_cast<float>(at(5)) / 1000.0f;
            // Only 0, 1 and 2 are accepted; a 3 or a negative number leaves the option at 0.
            option = 0;
            if (at(6) >= 0 && at(6) <= 2)
                option = static_cast<uint8_t>(at(6));
            // The default parts were switched on at the start of the show and give way once a
            // preset is supplied.
            ShowDetailPart(defaultA, false);
            ShowDetailPart(defaultB, false);
        }
        else if (i == 7 && args->At(7) != kAbsent)
        {
            modeValue = args->At(7);
        }
    }
    // Runs after the loop, so the icons reflect the stage loaded there. With no stage the locked
    // icon is shown.
    ShowSweepState();
    if (stageInfo.id != 0)
        FillUnlockButtons();
}

// Leaves an empty row with id 0 when there is no stage table, which the callers and button
// handlers read as no stage.
void StageDetailWindow::LoadStageInfo(uint32_t key)
{
    const DataMgr* data = DataMgr::get_Instance();
    stageInfo = data->GetStageTable() != nullptr ? data->GetStage(key) : StageRow{};
}

// Redraws what can change while the same stage stays open: texts, attempts, rewards and sweep
// state. The model, the kind badge and the claim panel are left as they were.
void StageDetailWindow::Refresh()
{
    if (stageInfo.id == 0)
        return;
    ShowTexts();
    ShowSweepState();
    FillUnlockButtons();
}

// Also stores attemptsLeft, which OnChallenge passes to CanChallenge, so this has to run after a
// stage is loaded and before the challenge button is used.
void StageDetailWindow::ShowAttempts()
{
    const bool limited = stageInfo.attemptLimit != 0;
    attemptsLeft = StageRules::AttemptsLeft(stageInfo);
    if (Object::op_Implicit(attemptsText))
    {
        // The first text is hidden on stages without a limit. The total text below is filled
        // either way.
        attemptsText->get_gameObject()->SetActive(limited);
        if (limited)
            attemptsText->set_text(System::StringFormatter::Format(TextUtil::GetText(kAttemptsText), {Runtime::Box(attemptsLeft)}));
    }
    if (Object::op_Implicit(attemptsTotalText))
        attemptsTotalText->set_text(
            System::StringFormatter::Format(TextUtil::GetText(kAttemptsTotalText), {Runtime::Box(attemptsLeft)}));
    if (Object::op_Implicit(captionText))
        captionText->set_text(TextUtil::GetText(kCaptionText));
}

// Adds one reward to the total its kind belongs to. Kinds 3, 6 and 7 add value as it stands; kinds
// 11, 12 and 17 treat value as a percentage of one of the player's level figures. Other kinds add
// nothing.
void StageDetailWindow::AddBonus(uint8_t kind, uint32_t value, const uint32_t figures[3], int32_t totals[3])
{
    const auto scaled = [&](uint32_t figure) {
        // The product is taken in 64 bits because 100000 times 50000 would not fit in 32. The
        // hundredth is then cut toward zero: a figure of 250 with a value of 15 gives 3750, then
        // 37.5, and adds 37.
        const int64_t product = static_cast<int64_t>(figure) * static_cast<int64_t>(value);
        return static_cast<int32_t>(std::trunc(static_cast<double>(product) * 0.01));
    };
    switch (kind)
    {
    case 3: totals[0] += static_cast<int32_t>(value); break;
    case 6: totals[1] += static_cast<int32_t>(value); break;
    case 7: totals[2] += static_cast<int32_t>(value); break;
    case 11: totals[0] += scaled(figures[2]); break;
    case 12: totals[1] += scaled(figures[0]); break;
    case 17: totals[2] += scaled(figures[1]); break;
    default: break;
    }
}

// Starts from zero, sums the reward pack's bonuses by item type and writes the three totals.
void StageDetailWindow::ShowBonusTotals()
{
    for (int32_t& total : bonusTotals)
        total = 0;
    const DataMgr* data = DataMgr::get_Instance();
    RewardRecord record{};
    // A stage without a reward pack shows totals of 0, never the previous stage's.
    if (data->GetRewardRecord(stageInfo.rewardPackId, record) && record.entries != nullptr)
    {
        // The player's level row is read only for a kind the level scales (11, 12 and 17): the
        // level table falls back to its row 0, which a table without one does not have.
        uint32_t figures[3] = {};
        bool figuresRead = false;
        // The first three entries do not count toward the totals, so a pack with three entries or
        // fewer shows zeros.
        for (int32_t i = 3; i < record.entries->GetLength(); ++i)
        {
            const QuestRewardEntry& entry = record.entries->At(i);
            const uint8_t kind = data->GetItem(entry.wordA).type;
            // The level row is fetched once, at the first entry that needs it, and its figures
            // serve the entries after it.
            if (!figuresRead && (kind == 11 || kind == 12 || kind == 17))
            {
                const PlayerLevelRow level = data->GetPlayerLevelRow(PlayerDataMgr::get_Instance()->GetLevel());
                figures[0] = level.value2;
                figures[1] = level.value3;
                figures[2] = level.value4;
                figuresRead = true;
            }
            AddBonus(kind, entry.value, figures, bonusTotals);
        }
    }
    for (int32_t i = 0; i < 3; ++i)
        if (Object::op_Implicit(bonusTexts[i]))
            bonusTexts[i]->set_text(System::String::NewUtf8(std::to_string(bonusTotals[i]).c_str()));
}

// Holds the item and amount of one slot, so the click opens the tip for what that slot showed when
// it was wired up.
void StageDetailWindow::RewardClosure::Invoke()
{
    ItemTipMgr::ShowItem(itemId, amount);
}

void StageDetailWindow::RewardClosure::RegisterClass(Runtime::ClassBuilder<RewardClosure>& builder)
{
    builder.Field("itemId", &RewardClosure::itemId);
    builder.Field("amount", &RewardClosure::amount);
    builder.Method<&RewardClosure::Invoke>("Invoke");
}

// Fills the slots, then makes the ones that have an item open its tip. The loop stops at the
// shorter of the slot list and the item list.
void StageDetailWindow::ShowRewardIcons()
{
    System::ArrayOf<ItemEntry>* items = ShowStageRewards(rewardSlots, stageInfo.rewardPackId);
    const int32_t shown = items == nullptr ? 0 : items->GetLength();
    for (int32_t i = 0; rewardSlots != nullptr && i < rewardSlots->GetLength() && i < shown; ++i)
    {
        ItemCellView* slot = rewardSlots->At(i);
        auto* button = slot != nullptr && Object::op_Implicit(slot->root)
                           ? slot->root->GetComponent<NuvraEngine::UI::Button>()
                           : nullptr;
        if (!Object::op_Implicit(button))
            continue;
        auto* closure = Runtime::New<RewardClosure>(items->At(i).itemId, items->At(i).amount);
        // This method runs again on each refresh, so the old listener is dropped first. Otherwise,
        // after three refreshes one tap would open the tip several times, possibly for an earlier
        // stage's item.
        button->get_onClick()->RemoveAllListeners();
        button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
            System::Delegate::Of<&RewardClosure::Invoke>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), closure)));
    }
}

// Moves to another stage without reopening the window. The row and the open state are checked
// before anything changes, so a refusal returns false with the current stage still loaded and
// drawn.
bool StageDetailWindow::GoToStage(uint32_t id)
{
    if (DataMgr::get_Instance()->GetStage(id).id == 0 || !BattleStageMgr::IsStageOpen(id))
        return false;
    // Has to come first, because the routine and the show calls after it read the new row.
    LoadStageInfo(id);
    CoroutineMgr::StartRoutine(NewModelRoutine());
    ShowTexts();
    ShowKindState();
    ShowClaimPanel();
    ShowSweepState();
    FillUnlockButtons();
    return true;
}

void StageDetailWindow::OnPreviousStage()
{
    if (stageInfo.id == 0)
        return;
    GoToStage(stageInfo.id - kStageStep);
    // The result of GoToStage is not needed: after a refusal stageInfo still holds the old stage,
    // so the current stage is set to the one on screen either way.
    BattleStageMgr::SetCurrentStage(stageInfo.id);
}

void StageDetailWindow::OnNextStage()
{
    if (stageInfo.id == 0)
        return;
    GoToStage(stageInfo.id + kStageStep);
    BattleStageMgr::SetCurrentStage(stageInfo.id);
}

// Draws the name and cost, then the parts that depend on the row and the player's progress.
// ShowAttempts runs from here, so redrawing the texts also renews attemptsLeft.
void StageDetailWindow::ShowTexts()
{
    if (Object::op_Implicit(nameText))
        nameText->set_text(TextUtil::GetText(stageInfo.nameText));
    if (Object::op_Implicit(costText))
        costText->set_text(System::StringFormatter::Format(TextUtil::GetText(kCostText),
                                                           {Runtime::Box(static_cast<int32_t>(stageInfo.value5))}));
    ShowConditions();
    ShowAttempts();
    ShowRewardIcons();
    ShowBonusTotals();
}

// Shows exactly one of the two icons. The id is tested first, so no record is asked for when no
// stage is loaded.
void StageDetailWindow::ShowSweepState()
{
    const bool open = stageInfo.id != 0 && RepeatRunMgr::CanRepeat(RepeatRunMgr::get_Instance()->GetRecord(stageInfo.id));
    ShowDetailPart(runIcon, open);
    ShowDetailPart(lockedIcon, !open);
}

// The badge belongs to types 2 and 3, the mark to type 4 with its second goal flag set, so the two
// are not shown together.
void StageDetailWindow::ShowKindState()
{
    const uint8_t kind = stageInfo.stageType;
    ShowDetailPart(kindBadge, kind == 2 || kind == 3);
    ShowDetailPart(kindMark, kind == 4 && PlayerDataMgr::get_Instance()->IsProgressFlagSet(stageInfo.goalFlag2));
}

// Does nothing unless a stage is loaded and the manager has a record for it; the record then goes
// to the manager with the number of runs.
void StageDetailWindow::OnRunClick(int32_t runs)
{
    RepeatRunMgr* manager = RepeatRunMgr::get_Instance();
    if (stageInfo.id != 0 && manager->HasRecord(stageInfo.id))
        manager->Run(this, manager->GetRecord(stageInfo.id), runs);
}

void StageDetailWindow::OnRunOnceClick()
{
    RepeatRunMgr* manager = RepeatRunMgr::get_Instance();
    if (stageInfo.id != 0 && manager->HasRecord(stageInfo.id))
        manager->RunOnce(this, manager->GetRecord(stageInfo.id), 1);
}

// Checks the attempts and the stage, then starts the battle. Other than on type 4, the window goes
// back to the main screen first if modeValue is 0; a nonzero seventh argument to OnShow therefore
// skips that step.
void StageDetailWindow::OnChallenge()
{
    if (!BattleStageMgr::CanChallenge(stageInfo, attemptsLeft) || stageInfo.id == 0)
        return;
    constexpr uint8_t kStayingKind = 4;
    if (stageInfo.stageType == kStayingKind)
        modeValue = 1;
    else if (modeValue == 0)
        UIMgr::get_Instance()->BackToMain();
    // The values have to be handed over before the reset below, which clears them so that a later
    // challenge does not reuse this preset or option.
    PlayerDataMgr::get_Instance()->SetPendingBattle(preset.firstValue, preset.kindValue, preset.secondValue, option,
                                                    preset.thirdValue, preset.fourthValue);
    preset.Reset();
    option = 0;
    if (BattleMgr* battle = BattleMgr::get_Instance())
        battle->SendBattleRequest(stageInfo.id);
}

// Drops the preset and option, so that they do not reach a later battle, and returns to the main
// screen. If the stage map window exists, its mode is reset and its auto scroll turned on before
// leaving.
void StageDetailWindow::OnCloseToMain()
{
    preset.Reset();
    option = 0;
    UIMgr* ui = UIMgr::get_Instance();
    StageMapWindow* map = nullptr;
    if (ui->TryGetWindow<StageMapWindow>(StageMapWindow::kWindowId, map))
    {
        map->ResetMode();
        map->SetAutoScroll(true);
    }
    ui->BackToMain();
}

void StageDetailWindow::RegisterClass(Runtime::ClassBuilder<StageDetailWindow>& builder)
{
    builder.Method<&StageDetailWindow::OnDestroy>("OnDestroy");
    builder.Field("preset", &StageDetailWindow::preset);
    builder.Field("option", &StageDetailWindow::option);
    builder.Field("modeValue", &StageDetailWindow::modeValue);
    builder.Field("stageInfo", &StageDetailWindow::stageInfo);
    builder.Field("nameText", &StageDetailWindow::nameText);
    builder.Field("costText", &StageDetailWindow::costText);
    builder.Field("runIcon", &StageDetailWindow::runIcon);
    builder.Field("lockedIcon", &StageDetailWindow::lockedIcon);
    builder.Field("defaultA", &StageDetailWindow::defaultA);
    builder.Field("defaultB", &StageDetailWindow::defaultB);
    builder.Field("kindBadge", &StageDetailWindow::kindBadge);
    builder.Field("kindMark", &StageDetailWindow::kindMark);
    builder.Field("modelParent", &StageDetailWindow::modelParent);
    builder.Field("rewardSlots", &StageDetailWindow::rewardSlots);
    // The prefab's buttons.
    builder.Method<&StageDetailWindow::OnSweepAll>("OnSweepAll");
    // The prefab's buttons refer to handlers by name, so these strings have to match the names
    // stored there.
    builder.Method<&StageDetailWindow::OnRunOnceClick>("OnRunOnceClick");
    builder.Method<&StageDetailWindow::OnChallenge>("OnChallenge");
    builder.Method<&StageDetailWindow::OnCloseToMain>("OnCloseToMain");
    builder.Method<&StageDetailWindow::OnPreviousStage>("OnPreviousStage");
    builder.Method<&StageDetailWindow::OnNextStage>("OnNextStage");
    builder.Method<&StageDetailWindow::OnStageQuery>("OnStageQuery");
    builder.Method<&StageDetailWindow::OnClaim>("OnClaim");
}
