/*
 * Keeps one shared array of menu rows, built on first use, and works out which functions have
 * something to do and which window each one opens. CheckNotice computes a notice without storing
 * it; HudBadgeRefresh::OnPrices stores the results in the shared rows and switches the badge.
 * RefreshHudBadge fills that closure completely before it asks for prices, since the answer may
 * come within the request. OpenFunction rebuilds the entry list first, then settles the selection,
 * then opens the window, because the later steps read what the earlier ones left.
 */
#include "game/features/entries/FunctionMenuMgr.h"

#include "engine/scripting/api/core/GameObject.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/GameConst.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/data/tables/LineupTables.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowArgs.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/talents/SkillTreeMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <iterator>

namespace
{
struct FunctionRowValues
{
    int32_t nameTextId;
    const char* spriteName;
    int32_t listMode;
    uint8_t requiredLevel;
};

// Lookups take the first row whose key matches, so a key must appear once. The list must fill all
// kRowCount rows: a missing one would be zeroed and have a null sprite name.
constexpr FunctionRowValues kFunctionRows[FunctionMenuMgr::kRowCount] = {
    {FunctionMenuMgr::kLevelUpKey, "function_levelup", 1, 0},
    {FunctionMenuMgr::kAdvanceKey, "function_advance", 0, 9},
    {FunctionMenuMgr::kWorkshopKey, "function_workshop", 2, 10},
    {FunctionMenuMgr::kSkillTreeKey, "function_skilltree", 2, 17},
    {FunctionMenuMgr::kFreeActionKey, "function_freeaction", 1, 19},
    {FunctionMenuMgr::kGradeKey, "function_grade", 0, 22},
    {FunctionMenuMgr::kTrainingKey, "function_training", 1, 26},
};

// The prices the badge refresh waits for, in this order.
constexpr int32_t kBadgePriceActions[] = {132, 112, 113, 114, 115, 116, 117};

void ShowFunctionMessage(uint32_t textId)
{
    PromptMgr::get_Instance()->ShowMessage(FunctionMenuMgr::kMessageStyle, TextUtil::GetText(textId));
}

uint16_t MenuHeadLevel() { return PlayerDataMgr::get_Instance()->GetMainLevel(); }

// The skill-tree rule: a node of the head entry's tree in an open tab, below its highest level,
// whose needed levels are met, that the points left pay for and the amount A covers.
bool SkillTreeHasWork(uint32_t amountA)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const uint16_t headLevel = MenuHeadLevel();
    const uint8_t treeClass = LineupTables::get_Instance()->GetLinkedRecord(player->GetUnitRow(0).dataId).treeClass;
    if (treeClass == FunctionMenuMgr::kNoTreeClass)
        return false;
    // The tabs' unlock levels of the game's constants (five 16-bit levels).
    const System::ArrayOf<uint16_t>* unlock = GameConst::FiveValueTableA();
    // A tab is open once the head level reaches its unlock level. Without the constants, or past
    // their end, it counts as closed, and none of its nodes is considered.
    const auto tabOpen = [&](uint8_t tab) {
        return unlock != nullptr && tab < unlock->GetLength() && unlock->At(tab) <= headLevel;
    };
    // The points the open tabs' levels spent, in 32 bits (levels may spend more than 65535), and
    // the points left: none once the levels spent more than the total.
    uint32_t spent = 0;
    for (uint8_t tab = 0; tab < PlayerDataMgr::kTalentTableCount; ++tab)
    {
        const System::ArrayOf<uint8_t>* levels = tabOpen(tab) ? player->GetTalentTable(tab) : nullptr;
        for (int32_t i = 0; levels != nullptr && i < levels->GetLength(); ++i)
            spent += SkillTreeMgr::CostUpToLevel(levels->At(i));
    }
    const uint32_t total = SkillTreeMgr::GetPointTotal();
    // The test keeps the unsigned subtraction from wrapping: with a total of 5 and 7 spent, left
    // is 0, not 4294967294.
    const uint32_t left = total > spent ? total - spent : 0;
    const EntryRuleTables* rules = EntryRuleTables::get_Instance();
    for (int32_t i = 0; i < rules->GetTalentEntryCount(); ++i)
    {
        const TalentEntry node = rules->GetTalentEntryAt(i);
        if (node.kind != treeClass || node.slot == 0 || !tabOpen(node.tab))
            continue;
        const uint8_t level = player->GetTalentLevel(node.tab, node.slot);
        // A stored level past the cost table has no next cost: the node is skipped.
        if (level >= node.maxLevel || level >= SkillTreeMgr::kLevelCount)
            continue;
        bool met = true;
        // A prerequisite with slot 0 or level 0 asks for nothing; the others are looked up in the
        // node's own tab, and all of them must hold.
        for (const TalentPrereq& need : node.prereqs)
            if (need.slot != 0 && need.level != 0 && player->GetTalentLevel(node.tab, need.slot) < need.level)
                met = false;
        // The entry at the current level prices the step to the next one, so the level test above
        // also guards this index.
        if (!met || left < SkillTreeMgr::kPointCosts[level])
            continue;
        // The step from level 0 needs 2000, the step from level 3 needs 8000. A node that costs
        // too much does not end the search, as a lower one may still be within reach.
        if (amountA >= static_cast<uint32_t>(level) * 2000u + 2000u)
            return true;
    }
    return false;
}

Lineup CurrentPlayerLineup()
{
    return LineupMgr::GetPlayerLineup(PlayerDataMgr::get_Instance()->GetCurrentFormationIndex());
}
} // namespace

System::ArrayOf<FunctionMenuRow>* FunctionMenuMgr::GetRows()
{
    // The array is not replaced once built, so a closure that holds it sees later notice changes.
    if (rows != nullptr)
        return rows;
    rows = System::ArrayOf<FunctionMenuRow>::New(kRowCount);
    for (int32_t i = 0; i < kRowCount; ++i)
    {
        FunctionMenuRow& row = rows->At(i);
        row.NameTextId = kFunctionRows[i].nameTextId;
        row.SpriteName = System::String::NewUtf8(kFunctionRows[i].spriteName);
        row.ListMode = kFunctionRows[i].listMode;
        row.RequiredLevel = kFunctionRows[i].requiredLevel;
        row.NoticeFlag = false;
    }
    return rows;
}

// Going through GetRows builds the array if needed, which is why callers may use rows directly
// after this call.
int32_t FunctionMenuMgr::IndexOf(int32_t key)
{
    System::ArrayOf<FunctionMenuRow>* all = GetRows();
    for (int32_t i = 0; i < all->GetLength(); ++i)
        if (all->At(i).NameTextId == key)
            return i;
    return -1;
}

// An unknown key needs no level; CheckNotice then lets it pass the level test and ends in its
// default branch with false.
uint8_t FunctionMenuMgr::GetRequiredLevel(int32_t key)
{
    const int32_t index = IndexOf(key);
    return index < 0 ? 0 : rows->At(index).RequiredLevel;
}

void FunctionMenuMgr::ClearNotices()
{
    System::ArrayOf<FunctionMenuRow>* all = GetRows();
    for (int32_t i = 0; i < all->GetLength(); ++i)
        all->At(i).NoticeFlag = false;
}

// An unknown key is ignored. A stored flag lasts until ClearNotices, another SetNotice or
// OnPrices, which overwrites the flag of each row.
void FunctionMenuMgr::SetNotice(int32_t key, bool flag)
{
    const int32_t index = IndexOf(key);
    if (index >= 0)
        rows->At(index).NoticeFlag = flag;
}

bool FunctionMenuMgr::CheckNotice(int32_t key)
{
    // Below the required level the answer is false whatever the entries allow: advance stops here
    // at level 8 and goes on at level 9.
    if (MenuHeadLevel() < GetRequiredLevel(key))
        return false;
    EntryListMgr* lists = EntryListMgr::get_Instance();
    const Lineup lineup = CurrentPlayerLineup();
    const uint32_t amountA = PlayerDataMgr::get_Instance()->GetResourceAmount(3);
    switch (key)
    {
    case kLevelUpKey:
        // Row 0 does not count for level-up or grade, but the advance case lets it through.
        for (const LineupMember& member : lineup.members)
            if (member.slot != EntryListMgr::kNotInLineup && member.slot != 0 && lists->CanLevelUpRow(member.slot))
                return true;
        return false;
    case kAdvanceKey:
        // An amount of exactly 1000 still fails; 1001 is the least that goes on to the lineup.
        if (amountA <= kLineupAmountFloor)
            return false;
        for (const LineupMember& member : lineup.members)
            if (member.slot != EntryListMgr::kNotInLineup && EntryListMgr::CanAdvanceRow(member.slot, true))
                return true;
        return false;
    case kGradeKey:
        if (amountA <= kLineupAmountFloor)
            return false;
        for (const LineupMember& member : lineup.members)
            if (member.slot != EntryListMgr::kNotInLineup && member.slot != 0 && lists->CanRaiseGrade(member.slot))
                return true;
        return false;
    case kFreeActionKey:
        return lists->CanUseFreeAction();
    case kSkillTreeKey:
        return SkillTreeHasWork(amountA);
    // Training and workshop end here too, so this check gives them no notice.
    default:
        return false;
    }
}

// An unknown key still rebuilds the list as mode 0 does and may change the selection, but opens no
// window. The required level is not tested here.
void FunctionMenuMgr::OpenFunction(int32_t key, bool reselect)
{
    const int32_t index = IndexOf(key);
    const int32_t mode = index < 0 ? 0 : rows->At(index).ListMode;
    EntryListMgr* lists = EntryListMgr::get_Instance();
    if (mode == 1)
    {
        lists->RebuildEntryList(0, 0, 1, 0);
        if (lists->GetEntryCount() == 0)
        {
            ShowFunctionMessage(kEmptyListText);
            return;
        }
    }
    else
    {
        lists->RebuildEntryList(0, 0, 0, 0);
    }
    // Selected row 0 counts as nothing selected, so the first entry is taken even without
    // reselect.
    if (reselect || lists->GetSelectedRow() == 0)
        lists->SetSelectedRow(lists->GetEntryAt(0));
    UIMgr* ui = UIMgr::get_Instance();
    const int32_t again = reselect ? 1 : 0;
    switch (key)
    {
    case kAdvanceKey:
        // Overrides the selection made above: list index 1 when the player holds row id 10009,
        // else index 0 again.
        if (reselect)
            lists->SetSelectedRow(
                lists->GetEntryAt(PlayerDataMgr::get_Instance()->HasRow(kSecondRowId) ? 1 : 0));
        ui->OpenWindow(kUpgradeWindowId, WindowArgs({1, again}));
        break;
    case kLevelUpKey:
        ui->OpenWindow(kUpgradeWindowId, WindowArgs({0, again}));
        break;
    case kGradeKey:
        ui->OpenWindow(kUpgradeWindowId, WindowArgs({2, again}));
        break;
    case kSkillTreeKey:
    {
        const uint16_t headId = PlayerDataMgr::get_Instance()->GetUnitRow(0).dataId;
        if (LineupTables::get_Instance()->GetLinkedRecord(headId).treeClass == kNoTreeClass)
            ShowFunctionMessage(kNoTreeText);
        else
            ui->OpenWindow(kTreeWindowId, WindowArgs({0}));
        break;
    }
    case kFreeActionKey:
        // The selected row travels as the window's argument, so the selection must be settled by
        // now.
        ui->OpenWindow(kFreeActionWindowId, WindowArgs({lists->GetSelectedRow()}));
        break;
    case kTrainingKey:
        ui->OpenWindow(kTrainingWindowId, WindowArgs({lists->GetSelectedRow()}));
        break;
    case kWorkshopKey:
        ui->OpenWindow(kWorkshopWindowId, WindowArgs({0}));
        break;
    default:
        break;
    }
}

void FunctionMenuMgr::RefreshHudBadge(NuvraEngine::GameObject* badge)
{
    auto* refresh = Runtime::New<HudBadgeRefresh>();
    refresh->badge = badge;
    refresh->manager = this;
    // The points and the free count are asked for here, but OnPrices does not wait for their
    // replies; the notices use the values stored by then.
    SkillTreeMgr::RequestPoints();
    refresh->anyNotice = false;
    EntryListMgr::get_Instance()->RequestFreeCount();
    refresh->rows = GetRows();
    auto* ids = System::ArrayOf<int32_t>::New(static_cast<int32_t>(std::size(kBadgePriceActions)));
    for (int32_t i = 0; i < ids->GetLength(); ++i)
        ids->At(i) = kBadgePriceActions[i];
    // With cached prices OnPrices runs inside this call, so rows, anyNotice, badge and manager
    // must all be set by now.
    PaidActionMgr::get_Instance()->RequestMany(
        ids,
        static_cast<IdsCallback*>(System::Delegate::Of<&HudBadgeRefresh::OnPrices>(Runtime::ClassOf<IdsCallback>(), refresh)),
        false, nullptr);
}

void HudBadgeRefresh::OnPrices(bool, System::ArrayOf<int32_t>*)
{
    if (manager == nullptr || rows == nullptr)
        return;
    for (int32_t i = 0; i < rows->GetLength(); ++i)
    {
        // The check runs ahead of the || below, so each row gets its fresh flag even after one
        // notice was found.
        const bool flag = manager->CheckNotice(rows->At(i).NameTextId);
        rows->At(i).NoticeFlag = flag;
        anyNotice = anyNotice || flag;
    }
    EntryListMgr* lists = EntryListMgr::get_Instance();
    // Computed only while the stored price is 0. Integer division rounds down: a price of 1000 at
    // level 30 gives 33. Level 0 would divide by zero, so it stores 0 and leaves the work to a
    // later refresh.
    if (lists->GetPerLevelPrice() == 0)
    {
        const uint16_t level = MenuHeadLevel();
        const uint32_t price = static_cast<uint32_t>(PaidActionMgr::get_Instance()->GetCostAmount(FunctionMenuMgr::kPerLevelPriceAction));
        lists->SetPerLevelPrice(level == 0 ? 0 : price / level);
    }
    // The badge is tested now and not at the request, since the object can go away while the reply
    // is awaited. The notices and the per-level price are updated either way.
    if (NuvraEngine::Object::op_Implicit(badge))
        badge->SetActive(anyNotice);
}

void FunctionMenuRow::RegisterClass(Runtime::ClassBuilder<FunctionMenuRow>& builder)
{
    builder.Field("NameTextId", &FunctionMenuRow::NameTextId, Runtime::kFieldPublic);
    builder.Field("SpriteName", &FunctionMenuRow::SpriteName, Runtime::kFieldPublic);
    builder.Field("ListMode", &FunctionMenuRow::ListMode, Runtime::kFieldPublic);
    builder.Field("RequiredLevel", &FunctionMenuRow::RequiredLevel, Runtime::kFieldPublic);
    builder.Field("NoticeFlag", &FunctionMenuRow::NoticeFlag, Runtime::kFieldPublic);
}

void FunctionMenuMgr::RegisterClass(Runtime::ClassBuilder<FunctionMenuMgr>& builder)
{
    builder.Field("rows", &FunctionMenuMgr::rows);
}

void HudBadgeRefresh::RegisterClass(Runtime::ClassBuilder<HudBadgeRefresh>& builder)
{
    builder.Field("rows", &HudBadgeRefresh::rows);
    builder.Field("anyNotice", &HudBadgeRefresh::anyNotice);
    builder.Field("badge", &HudBadgeRefresh::badge);
    builder.Field("manager", &HudBadgeRefresh::manager);
}
