/*
 * Holds the outcome of a battle, drives the window that shows it and decides what follows.
 * SetRewards splits the reward entries into three totals and a list, and RefreshWindow sends the
 * window the number of grouped entries to redraw. OnBattleEnd either opens the advice pages or
 * restores the scene and raises the done event. RunAction leads from a chosen page to its handler,
 * and a handler that opens something else first goes through LeaveResultWindow, which closes the
 * result. Reset clears the rewards and totals but not the grade.
 */
#include "game/features/battleresult/BattleResultMgr.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/Object.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/ui/Group19Mgr.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowArgs.h"
#include "game/ui/WindowBase.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/rewards/RewardListMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <limits>
#include <string>

namespace
{
// Adds without wrapping: a total stops at the largest value it can hold.
void AddSaturating(int32_t& total, uint32_t amount)
{
    // The sum is formed in 64 bits, where it cannot overflow: 2147483600 plus 100 becomes
    // 2147483647.
    const int64_t sum = static_cast<int64_t>(total) + amount;
    total = sum > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(sum);
}

// A row with id 0 means the kind was not found. While there is no item table nothing can be looked
// up, so each kind passes.
bool IsKnownKind(uint16_t kind)
{
    DataMgr* data = DataMgr::get_Instance();
    return data->GetItemTable() == nullptr || data->GetItem(kind).id != 0;
}

bool IsResultShown()
{
    return UIMgr::HasInstance() && UIMgr::get_Instance()->IsWindowVisible(BattleResultMgr::kWindowId);
}

void RaiseResultDone()
{
    GameEventHub::get_Instance()->RaiseSceneEvent(BattleResultMgr::kResultDoneEvent);
}

void AddAdvice(BattleResultMgr::AdviceList* list, int32_t textId, const char* icon, AdviceAction action)
{
    list->Add(AdviceEntry{textId, System::String::NewUtf8(icon), action});
}

// An index outside the list, or a missing list, gives an empty entry whose action None does
// nothing in RunAction.
AdviceEntry AdviceAt(const BattleResultMgr::AdviceList* list, int32_t index)
{
    if (list == nullptr || index < 0 || index >= list->GetCount())
        return AdviceEntry{0, nullptr, AdviceAction::None};
    return list->Get(index);
}

// Whether a role other than the main one is held: a unit row past row 0, below the number of
// occupied rows, with a unit in it.
bool HasOtherRole(const PlayerDataMgr* player)
{
    const int32_t count = player->CountOccupiedUnits();
    for (int32_t i = 1; i < count; ++i)
        if (player->GetUnitRow(i).dataId != 0)
            return true;
    return false;
}
} // namespace

void AdviceEntry::RegisterClass(Runtime::ClassBuilder<AdviceEntry>& builder)
{
    builder.Field("textId", &AdviceEntry::textId);
    builder.Field("iconName", &AdviceEntry::iconName);
    builder.Field("action", &AdviceEntry::action);
}

// The lists are created once here; later code clears and refills them instead of replacing them.
BattleResultMgr::BattleResultMgr()
    : rewards(Runtime::New<Rewards>()), adviceList(Runtime::New<AdviceList>()), extraList(Runtime::New<AdviceList>()),
      caption(System::String::NewUtf8(""))
{
}

// Replaces the former result completely, so calling it twice with the same entries does not double
// the totals. Null entries leave an empty result. A grade of 0 means none was given, and
// ComputeGrade supplies one.
void BattleResultMgr::SetRewards(System::ArrayOf<RewardEntry>* entries, uint8_t gradeValue)
{
    grade = gradeValue != 0 ? gradeValue : ComputeGrade();
    firstTotal = secondTotal = thirdTotal = 0;
    rewards->Clear();
    const int32_t count = entries != nullptr ? entries->GetLength() : 0;
    for (int32_t i = 0; i < count; ++i)
    {
        const RewardEntry& entry = entries->At(i);
        // An entry without a kind or an amount is blank and is passed over without a warning.
        if (entry.kind == 0 || entry.amount == 0)
            continue;
        // Six kinds are summed in pairs and never reach the list. Entries of kind 6 with 100, kind
        // 12 with 50, kind 7 with 5 and a known kind 40 with 2 give a first total of 150, a second
        // of 5 and a list of one entry, so GetRewardCount returns 1.
        switch (entry.kind)
        {
        case 6:
        case 12:
            AddSaturating(firstTotal, entry.amount);
            break;
        case 7:
        case 13:
            AddSaturating(secondTotal, entry.amount);
            break;
        case 16:
        case 17:
            AddSaturating(thirdTotal, entry.amount);
            break;
        default:
            // An unknown kind has no row to show, so it is logged and kept out of the list while
            // the remaining entries go on.
            if (!IsKnownKind(entry.kind))
            {
                NuvraEngine::Debug::LogWarning(System::String::NewUtf8(
                    ("Battle reward of unknown kind " + std::to_string(entry.kind) + " skipped").c_str()));
                break;
            }
            rewards->Add(entry);
            break;
        }
    }
    // Comes last because Describe reads the grade and the list that were just filled.
    if (s_ResultSink != nullptr)
        s_ResultSink(System::String::NewUtf8(("Battle result: " + Describe()).c_str()));
}

// Without a battle manager or a stage the grade is 1. Otherwise it is the low byte of the stage's
// stars: 0x103 gives 3.
uint8_t BattleResultMgr::ComputeGrade() const
{
    const int32_t stage = BattleMgr::HasInstance() ? BattleMgr::get_Instance()->GetStageId() : 0;
    if (stage == 0)
        return 1;
    return static_cast<uint8_t>(PlayerDataMgr::get_Instance()->GetStageStars(static_cast<uint32_t>(stage)) & 0xFF);
}

int32_t BattleResultMgr::GetRewardCount() const
{
    return rewards != nullptr ? rewards->GetCount() : 0;
}

// An index out of range gives a default entry, so callers need not check the count first.
RewardEntry BattleResultMgr::GetReward(int32_t index) const
{
    if (index < 0 || index >= GetRewardCount())
        return RewardEntry{};
    return rewards->Get(index);
}

// Builds the groups anew on each call, so they follow the current rewards. With no rewards the
// array is empty and the loop does not touch the list.
System::ArrayOf<ItemEntry>* BattleResultMgr::GetGroupedEntries() const
{
    auto* amounts = System::ArrayOf<ItemAmount>::New(GetRewardCount());
    for (int32_t i = 0; i < amounts->GetLength(); ++i)
        amounts->At(i) = ItemAmount{rewards->Get(i).kind, rewards->Get(i).amount};
    return RewardListMgr::get_Instance()->BuildGroupedEntries(amounts);
}

// Writes one line for the result sink, for example "grade 3 rewards 1201 x2, character 5 x1", or
// "grade 3 rewards none" without entries.
std::string BattleResultMgr::Describe() const
{
    std::string text = "grade " + std::to_string(grade) + " rewards ";
    System::ArrayOf<ItemEntry>* entries = GetGroupedEntries();
    if (entries->GetLength() == 0)
        return text + "none";
    for (int32_t i = 0; i < entries->GetLength(); ++i)
    {
        const ItemEntry& entry = entries->At(i);
        text += (i != 0 ? ", " : "") + std::string(entry.isCharacter ? "character " : "") + std::to_string(entry.itemId) +
                " x" + std::to_string(entry.amount);
    }
    return text;
}

// Keeps the window until it is destroyed and then asks the UI manager again. A loaded window
// counts only if it listens for BattleResultRedraw, since RefreshWindow reaches it through that
// event; otherwise the result is null.
WindowBase* BattleResultMgr::GetWindow()
{
    if (NuvraEngine::Object::op_Implicit(window))
        return window;
    WindowBase* loaded = UIMgr::HasInstance() ? UIMgr::get_Instance()->GetWindow(kWindowId) : nullptr;
    window = dynamic_cast<IGameEventListener<BattleResultRedraw>*>(loaded) != nullptr ? loaded : nullptr;
    return window;
}

// Counts the groups the window shows, which need not equal the number of rewards. An empty list is
// answered without building any groups.
int32_t BattleResultMgr::GetVictoryListCount() const
{
    return GetRewardCount() == 0 ? 0 : GetGroupedEntries()->GetLength();
}

void BattleResultMgr::RefreshWindow()
{
    if (rewards == nullptr || !UIMgr::HasInstance() || !UIMgr::get_Instance()->IsWindowVisible(kWindowId))
        return;
    // Counts each refresh asked for while the window is visible, before it is known whether the
    // window can take the redraw.
    ++refreshCount;
    if (GetWindow() == nullptr)
        return;
    redraws.Fire(BattleResultRedraw{GetVictoryListCount()});
}

// The grade and the advice mode stay as they are; LeaveResultWindow sets the grade to 0 itself
// before it comes here.
void BattleResultMgr::Reset()
{
    rewards->Clear();
    firstTotal = secondTotal = thirdTotal = 0;
    gainValue = baseValue = 0;
    caption = System::String::NewUtf8("");
}

// Opens the advice pages after a win in modes 1 to 3 or a battle not won with result state 1, and
// returns there. Every other outcome, a missing battle manager included, goes on to restore the
// scene and raise the done event.
void BattleResultMgr::OnBattleEnd()
{
    adviceMode = false;
    BattleMgr* battle = BattleMgr::HasInstance() ? BattleMgr::get_Instance() : nullptr;
    if (battle != nullptr && battle->IsWon())
    {
        const int32_t type = battle->GetBattleMode();
        if (type >= 1 && type <= 3)
        {
            adviceMode = true;
            ShowAdvice();
            return;
        }
    }
    else if (battle != nullptr)
    {
        const int32_t result = battle->GetResultState();
        if (result == 1)
        {
            adviceMode = true;
            ShowAdvice();
            return;
        }
        if (result == 2 || result == 3)
            NuvraEngine::Debug::LogWarning(
                System::String::NewUtf8("Battle result: the group-19 prompt after a loss is not built yet"));
    }
    // The scene kind is put back and the preparation window left before the done event, so its
    // listeners find both already settled.
    if (SceneMgr::HasInstance())
        SceneMgr::get_Instance()->RestoreSceneKind();
    if (UIMgr::HasInstance() && UIMgr::get_Instance()->IsWindowVisible(kBattlePrepWindowId))
        UIMgr::get_Instance()->GoBack();
    RaiseResultDone();
}

// Clears the data even when the window is not visible, but goes back and raises the done event
// only when it is. A second call after the window has gone therefore raises nothing.
void BattleResultMgr::CloseResult()
{
    Reset();
    if (!IsResultShown())
        return;
    if (s_HideModelSlots != nullptr)
        s_HideModelSlots();
    UIMgr::get_Instance()->GoBack();
    if (Group19Mgr::HasInstance() && Group19Mgr::get_Instance()->IsStateSet())
        Group19Mgr::SendRequest2();
    // Raised last, after the step back, so a listener that opens a window does not have it closed
    // by that step.
    RaiseResultDone();
}

// Opens the window before the rewards are set, because RefreshWindow does nothing unless the
// window is visible.
void BattleResultMgr::ShowGroup19Result(System::ArrayOf<RewardEntry>* entries)
{
    if (BattleMgr::HasInstance())
        BattleMgr::get_Instance()->SetBattleResult(1);
    adviceMode = true;
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->OpenWindow(kWindowId, System::ArrayOf<int32_t>::New(0));
    System::ArrayOf<int32_t>* results = Group19Mgr::HasInstance() ? Group19Mgr::get_Instance()->GetResultValues() : nullptr;
    // The grade is the number of non-zero values among the first three: 1, 0, 5 gives 2. Shorter
    // or missing results count as fewer.
    uint8_t count = 0;
    for (int32_t i = 0; results != nullptr && i < 3 && i < results->GetLength(); ++i)
        count += results->At(i) != 0 ? 1 : 0;
    SetRewards(entries, count);
    RefreshWindow();
}

// Rebuilds the advice pages for the player's present state. An entry's place in the list is not
// its action number: at level 12, with no other role and a main role of class kind 9, the list
// holds Advice1 at index 0 and Advice2 at index 1. Callers must go by the entry's action.
void BattleResultMgr::BuildAdviceList()
{
    adviceList->Clear();
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const bool otherRole = HasOtherRole(player);
    const uint16_t level = player->GetLevel();
    // Row 0 holds the main role, which is why HasOtherRole starts at row 1.
    const CharacterRow mainRole = DataMgr::get_Instance()->GetCharacter(player->GetUnitRow(0).dataId);
    if (otherRole)
        AddAdvice(adviceList, 20239, "advice_roles", AdviceAction::Advice0);
    AddAdvice(adviceList, 56012, "advice_main_role", AdviceAction::Advice1);
    if (level >= 10)
        AddAdvice(adviceList, 20984, "advice_equipment", AdviceAction::Advice2);
    if (mainRole.classKind != 9)
        AddAdvice(adviceList, 56014, "advice_class", AdviceAction::Advice3);
    if (otherRole && level >= 19)
        AddAdvice(adviceList, 56015, "advice_training", AdviceAction::Advice4);
    if (level >= 25)
        AddAdvice(adviceList, 230492, "advice_artifacts", AdviceAction::Advice5);
}

// The first entry is there at any level and the second from level 5, so the list is never empty
// after this call.
void BattleResultMgr::BuildExtraList()
{
    extraList->Clear();
    AddAdvice(extraList, 20986, "advice_recruit", AdviceAction::Extra0);
    if (PlayerDataMgr::get_Instance()->GetLevel() >= 5)
        AddAdvice(extraList, 20987, "advice_shop", AdviceAction::Extra1);
}

int32_t BattleResultMgr::GetAdviceCount() const
{
    return adviceList != nullptr ? adviceList->GetCount() : 0;
}

int32_t BattleResultMgr::GetExtraCount() const
{
    return extraList != nullptr ? extraList->GetCount() : 0;
}

AdviceEntry BattleResultMgr::GetAdvice(int32_t index) const
{
    return AdviceAt(adviceList, index);
}

AdviceEntry BattleResultMgr::GetExtra(int32_t index) const
{
    return AdviceAt(extraList, index);
}

// Both lists are built before the window is replaced, so it finds them ready when it opens.
void BattleResultMgr::ShowAdvice()
{
    BuildAdviceList();
    BuildExtraList();
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->ReplaceWindow(kWindowId, System::ArrayOf<int32_t>::New(0));
    // The mode set by OnBattleEnd lasts just until the window has been replaced.
    adviceMode = false;
}

// The one place that ties an action to its handler; a new action needs a case here and a name in
// RegisterBattleResultClasses.
void BattleResultMgr::RunAction(AdviceAction action)
{
    switch (action)
    {
    case AdviceAction::Advice0:
        OnAdvice0();
        break;
    case AdviceAction::Advice1:
        OnAdvice1();
        break;
    case AdviceAction::Advice2:
        OnAdvice2();
        break;
    case AdviceAction::Advice3:
        OnAdvice3();
        break;
    case AdviceAction::Advice4:
        OnAdvice4();
        break;
    case AdviceAction::Advice5:
        OnAdvice5();
        break;
    case AdviceAction::Extra0:
        OnExtra0();
        break;
    case AdviceAction::Extra1:
        OnExtra1();
        break;
    case AdviceAction::None:
        break;
    }
}

void BattleResultMgr::OnAdvice0()
{
    if (!RebuildOtherRoles())
        return;
    LogGuideJumpMissing(0);
}

// Leaves the result first and then shows entry 0 of a list rebuilt with the main role's row
// included, unlike RebuildOtherRoles, which passes 1 as the third argument.
void BattleResultMgr::OnAdvice1()
{
    if (!LeaveResultWindow())
        return;
    EntryListMgr* roles = EntryListMgr::get_Instance();
    roles->RebuildEntryList(0, 0, 0, 0);
    roles->ShowEntryInWindow15(0);
}

void BattleResultMgr::OnAdvice2()
{
    LogGuideJumpMissing(2);
}

void BattleResultMgr::OnAdvice3()
{
    LogGuideJumpMissing(3);
}

void BattleResultMgr::OnAdvice4()
{
    if (!RebuildOtherRoles())
        return;
    EntryListMgr* roles = EntryListMgr::get_Instance();
    // Entry 0 exists here, because RebuildOtherRoles returned true for a list that is not empty.
    roles->SetSelectedRow(roles->GetEntryAt(0));
    LogGuideJumpMissing(4);
}

void BattleResultMgr::OnAdvice5()
{
    LogGuideJumpMissing(5);
}

void BattleResultMgr::OnExtra0()
{
    OpenAfterLeaving(126, {0});
}

void BattleResultMgr::OnExtra1()
{
    OpenAfterLeaving(13, {1});
}

// Returns false when there is no usable window, and callers must then stop without opening
// anything. The scene kind is restored only while the battle view is still the current one.
bool BattleResultMgr::LeaveResultWindow()
{
    if (GetWindow() == nullptr)
        return false;
    SetGrade(0);
    if (SceneMgr::HasInstance() && SceneMgr::get_Instance()->get_SceneKind() == kBattleViewKind)
        SceneMgr::get_Instance()->RestoreSceneKind();
    CloseResult();
    return true;
}

// The new window opens after the result has closed; the other way round, the step back in
// CloseResult would act on the new window.
void BattleResultMgr::OpenAfterLeaving(int32_t windowId, std::initializer_list<int32_t> args)
{
    if (!LeaveResultWindow())
        return;
    UIMgr::get_Instance()->OpenWindow(windowId, WindowArgs(args));
}

// Replaces the entry list that EntryListMgr holds, even when the result is false because no other
// role exists.
bool BattleResultMgr::RebuildOtherRoles()
{
    // Every kind, the main role's row left out: the roles other than the main one.
    EntryListMgr* roles = EntryListMgr::get_Instance();
    roles->RebuildEntryList(0, 0, 1, 0);
    return roles->GetEntryCount() != 0;
}

void BattleResultMgr::LogGuideJumpMissing(int32_t advice)
{
    // The guide's jump table these pages open through is not built yet: the window stays open.
    NuvraEngine::Debug::LogWarning(System::String::NewUtf8(
        ("Battle advice " + std::to_string(advice) + ": the guide jump is not built yet").c_str()));
}

void BattleResultMgr::RegisterClass(Runtime::ClassBuilder<BattleResultMgr>& builder)
{
    builder.Field("firstTotal", &BattleResultMgr::firstTotal);
    builder.Field("secondTotal", &BattleResultMgr::secondTotal);
    builder.Field("grade", &BattleResultMgr::grade);
    builder.Field("window", &BattleResultMgr::window);
    builder.Field("rewards", &BattleResultMgr::rewards);
    builder.Field("adviceList", &BattleResultMgr::adviceList);
    builder.Field("extraList", &BattleResultMgr::extraList);
    builder.Field("adviceMode", &BattleResultMgr::adviceMode);
    builder.Field("thirdTotal", &BattleResultMgr::thirdTotal);
    builder.Field("gainValue", &BattleResultMgr::gainValue);
    builder.Field("baseValue", &BattleResultMgr::baseValue);
    builder.Field("caption", &BattleResultMgr::caption);
}

// The static flag makes repeated calls harmless to the registry. The enum is registered first,
// then AdviceEntry with a field of that type, then the manager that holds lists of it.
void RegisterBattleResultClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterRewardListClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterEnum<AdviceAction>(game, "", "AdviceAction",
                                        {{"None", AdviceAction::None},
                                         {"Advice0", AdviceAction::Advice0},
                                         {"Advice1", AdviceAction::Advice1},
                                         {"Advice2", AdviceAction::Advice2},
                                         {"Advice3", AdviceAction::Advice3},
                                         {"Advice4", AdviceAction::Advice4},
                                         {"Advice5", AdviceAction::Advice5},
                                         {"Extra0", AdviceAction::Extra0},
                                         {"Extra1", AdviceAction::Extra1}});
    Runtime::RegisterValueType<AdviceEntry>(game, "", "AdviceEntry");
    Runtime::RegisterClass<BattleResultMgr, System::Object>(game, "", "BattleResultMgr");
}
