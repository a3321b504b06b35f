// The shop manager's state, goods lists, lock/done/time rules and tier labels.
#include "game/features/shop/ShopMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/features/stepchain/StepChainMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include "engine/scripting/api/core/GameObject.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace
{
using RowList = System::Collections::Generic::List<ShopGoodsRow>;

// Four channel bytes to a row, which PaletteColor scales to 0..1. Tag texts use rows 0 to 4 and
// tag backgrounds rows 10 to 14.
constexpr uint8_t kPalette[15][4] = {
    {255, 229, 46, 255}, {254, 162, 206, 255}, {182, 255, 150, 255}, {247, 255, 127, 255}, {181, 205, 255, 255},
    {199, 84, 0, 255},   {113, 0, 69, 255},    {0, 84, 58, 255},     {33, 0, 0, 255},      {0, 12, 92, 255},
    {255, 138, 0, 255},  {221, 31, 152, 255},  {0, 241, 108, 255},   {255, 24, 24, 255},   {20, 145, 255, 255},
};
// The colour table's second colour, for tiers without a colour of their own.
constexpr ShopColor kDefaultTierColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1.0f};

// Each goods row as the data manager holds them, in the table's order (none before the table
// arrived), read in place rather than from a copy of the whole table.
template <class Visit>
void ForEachRow(Visit&& visit)
{
    auto* table = DataMgr::get_Instance()->GetFeatureListTable();
    if (table == nullptr)
        return;
    // The visitor gets a reference into the table itself: a row that is to be kept must be copied,
    // and the table must not change during the walk.
    for (auto& pair : *table)
        visit(static_cast<const ShopGoodsRow&>(pair.value));
}

int32_t RowCount()
{
    auto* table = DataMgr::get_Instance()->GetFeatureListTable();
    return table == nullptr ? 0 : table->GetCount();
}

void SortBySlot(std::vector<ShopGoodsRow>& rows)
{
    // value4 is the slot. The sort has to be stable because rows sharing a slot form a chain, and
    // CollapseSlots takes the first fitting row in the order it finds them. The check before it
    // spares the sort, and the buffer it may allocate, when the rows are already in order.
    const auto bySlot = [](const ShopGoodsRow& a, const ShopGoodsRow& b) { return a.value4 < b.value4; };
    if (!std::is_sorted(rows.begin(), rows.end(), bySlot))
        std::stable_sort(rows.begin(), rows.end(), bySlot);
}

bool SameRow(const ShopGoodsRow& a, const ShopGoodsRow& b)
{
    // Two rows with the same id in different slots count as different rows.
    return a.id == b.id && a.value4 == b.value4;
}

// The picks of the upgrade chains (rows sharing a slot): each chain's first row whose done flag
// is not set; the chain's rows leave main. Rows with a slot of their own stay in main. The slots
// are counted in one pass; the chains go in the order their slots first appear in the pool, each
// read in the pool's order. Main is changed only after the pool was read (the two may be one vector).
std::vector<ShopGoodsRow> CollapseSlots(std::vector<ShopGoodsRow>& main, const std::vector<ShopGoodsRow>& pool)
{
    // Both arrays have a place for each value of the one-byte slot, so indexing by slot needs no
    // range test.
    std::array<uint32_t, 256> rowsInSlot{};
    std::array<size_t, 256> firstInSlot{};
    std::vector<uint8_t> chainSlots;
    for (size_t i = 0; i < pool.size(); ++i)
    {
        const uint8_t slot = pool[i].value4;
        if (rowsInSlot[slot] == 0)
            firstInSlot[slot] = i;
        // A slot is listed at the moment its count reaches two, so a chain of any length is listed
        // once and a slot with a single row never.
        if (++rowsInSlot[slot] == 2)
            chainSlots.push_back(slot);
    }
    // The slots were listed in the order of their second rows, which can differ from that of their
    // first. A pool with the slots 5, 3, 3, 5 lists 3 and then 5, and the sort turns that into 5,
    // 3.
    std::sort(chainSlots.begin(), chainSlots.end(), [&firstInSlot](uint8_t a, uint8_t b) { return firstInSlot[a] < firstInSlot[b]; });
    std::vector<ShopGoodsRow> picks;
    // How many rows of each (id, slot) the chains take out of main.
    std::unordered_map<uint32_t, int32_t> taken;
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (const uint8_t slot : chainSlots)
    {
        bool picked = false;
        for (const ShopGoodsRow& row : pool)
        {
            if (row.value4 != slot)
                continue;
            // The key puts the id above the eight bits of the slot, so different pairs cannot
            // collide: id 300 in slot 4 is 300 x 256 + 4 = 76804.
            ++taken[(static_cast<uint32_t>(row.id) << 8) | row.value4];
            // Rows after the pick are still counted above, because the whole chain leaves main. Of
            // three rows with only the first one's flag set, the second is picked and all three
            // are taken out. A chain with each flag set yields no pick.
            if (!picked && !player->IsFlagSet(row.value17))
            {
                picks.push_back(row);
                picked = true;
            }
        }
    }
    if (!taken.empty())
        main.erase(std::remove_if(main.begin(), main.end(),
                                  [&taken](const ShopGoodsRow& r) {
                                      const auto at = taken.find((static_cast<uint32_t>(r.id) << 8) | r.value4);
                                      if (at == taken.end() || at->second == 0)
                                          return false;
                                      // Counting down removes as many copies of a row as the pool
                                      // held and no more. The counts live in the captured map, so
                                      // copies that remove_if makes of the predicate share them.
                                      --at->second;
                                      return true;
                                  }),
                   main.end());
    return picks;
}

RowList* ToList(const std::vector<ShopGoodsRow>& rows)
{
    auto* list = Runtime::New<RowList>(static_cast<int32_t>(rows.size()));
    for (const ShopGoodsRow& row : rows)
        list->Add(row);
    return list;
}

ShopColor PaletteColor(int32_t index)
{
    // There is no range test here; the index must be 0 to 14.
    return ShopColor{kPalette[index][0] / 255.0f, kPalette[index][1] / 255.0f, kPalette[index][2] / 255.0f,
                     kPalette[index][3] / 255.0f};
}

bool IsDate(int32_t year, int32_t month, int32_t day, int32_t hour)
{
    // The parts can come straight from table rows and may name no real date, so they are tested
    // before a DateTime is created from them.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23)
        return false;
    // February is given 29 days here and the leap rule below settles the rest: 29 February passes
    // in 2024 and 2000 and fails in 2023 and 1900.
    static constexpr int32_t kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (day > kDays[month - 1])
        return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return !(month == 2 && day == 29 && !leap);
}

bool MakeDate(int32_t year, int32_t month, int32_t day, int32_t hour, System::DateTime& out)
{
    // On failure out is left untouched, so the caller must look at the result before using it.
    if (!IsDate(year, month, day, hour))
        return false;
    out = System::DateTime::Create(year, month, day, hour);
    return true;
}
} // namespace

void ShopGoodsEntry::RegisterClass(Runtime::ClassBuilder<ShopGoodsEntry>& builder)
{
    builder.Field("Row", &ShopGoodsEntry::Row, Runtime::kFieldPublic);
    builder.Field("Available", &ShopGoodsEntry::Available, Runtime::kFieldPublic);
}

ShopMgr::ShopMgr()
    : Entries(Runtime::New<RowList>()), StockIds(Runtime::New<System::Collections::Generic::List<uint16_t>>()),
      StockSold(Runtime::New<System::Collections::Generic::List<bool>>()),
      EntryList(Runtime::New<System::Collections::Generic::List<TableEntryRecord*>>()),
      SellBatch(Runtime::New<System::Collections::Generic::List<TableEntryRecord*>>()),
      SellRest(Runtime::New<System::Collections::Generic::List<TableEntryRecord*>>()),
      TimedGoods(Runtime::New<System::Collections::Generic::List<ShopGoodsEntry>>()),
      TabKeys(Runtime::New<System::Collections::Generic::List<uint16_t>>())
{
    // The palette is filled once here and Reset leaves it alone.
    for (int32_t i = 0; i < 15; ++i)
        Palette[i] = PaletteColor(i);
}

bool ShopMgr::OpenKind(int32_t kind, int32_t valueA, int32_t valueB, bool longForm)
{
    // The kind is taken in any case, while KeepState protects the two arguments and the flag. The
    // result tells whether the arguments were taken. A call without the long form leaves ArgFlag
    // as it was.
    PageKind = kind;
    if (KeepState)
        return false;
    ArgA = valueA;
    ArgB = valueB;
    if (longForm)
        ArgFlag = true;
    return true;
}

ShopGoodsRow ShopMgr::GetSelectedRow()
{
    // A selection outside the list, such as the -1 for none, gives a zeroed row. SelectedRow is
    // overwritten with it as well, so no earlier choice lingers there.
    ShopGoodsRow row{};
    if (SelectedIndex >= 0 && SelectedIndex < Entries->GetCount())
        row = Entries->Get(SelectedIndex);
    SelectedRow = row;
    return row;
}

// Adds the distinct value3 keys in slot order but returns the number of rows, not of keys: two
// rows with key 7 and one with key 9 return 3 and add two keys.
int32_t ShopMgr::BuildTabKeys()
{
    std::vector<ShopGoodsRow> rows;
    ForEachRow([&](const ShopGoodsRow& row) {
        if (row.value5 == 1 && row.value2 == kTabKeysKind)
            rows.push_back(row);
    });
    SortBySlot(rows);
    for (const ShopGoodsRow& row : rows)
        if (!TabKeys->Contains(row.value3))
            TabKeys->Add(row.value3);
    return static_cast<int32_t>(rows.size());
}

bool ShopMgr::HasTabKey(uint16_t key)
{
    // The keys are built at the first query. A flag records this rather than a non-empty list, so
    // a table without such rows is not walked again at each call. The keys then stay as built
    // until Reset clears the flag.
    if (!TabKeysBuilt)
    {
        BuildTabKeys();
        TabKeysBuilt = true;
    }
    return TabKeys->Contains(key);
}

int32_t ShopMgr::GetEntryCount() const
{
    return EntryList->GetCount();
}

void ShopMgr::SetEntryList(System::Collections::Generic::List<TableEntryRecord*>* list)
{
    // The list is shared with the caller, not copied, so the Clear in Reset empties it for both.
    EntryList = list != nullptr ? list : Runtime::New<System::Collections::Generic::List<TableEntryRecord*>>();
}

bool ShopMgr::TryGetEntry(int32_t index, TableEntryRecord*& entry) const
{
    entry = nullptr;
    if (index < 0 || index >= EntryList->GetCount())
        return false;
    entry = EntryList->Get(index);
    // A null record at a position in range still returns true, unlike in PickMgr::TryGetItem, so
    // the caller has to test the record itself.
    return true;
}

void ShopMgr::Reset()
{
    // The lists are emptied, not replaced, so anyone still holding one of them sees it empty too.
    Entries->Clear();
    StockIds->Clear();
    StockSold->Clear();
    TabKeys->Clear();
    SellBatch->Clear();
    SellRest->Clear();
    EntryList->Clear();
    TimedGoods->Clear();
    // Belongs to the clearing of TabKeys above: if the flag stayed set, HasTabKey would search the
    // empty list and answer false for each key.
    TabKeysBuilt = false;
    StatusTextShown = false;
    BatchPending = false;
    // The account that left: its refresh guard (its 3/34 reply never comes on the closed
    // connection, and a kept guard would keep the next account's request from going out), its
    // refresh counts, its purchase in flight and the page it had open.
    RefreshRequested = false;
    FreeRefreshes = 0;
    RefreshBaseTime = 0.0;
    RefreshSecondsLeft = 0;
    NextRefreshTime = System::DateTime();
    StatusShownAt = System::DateTime();
    PurchasePending = false;
    PendingIndex = -1;
    sentGoodsId = 0;
    payingGoodsId = 0;
    sentQuantity = 0;
    SelectedIndex = -1;
    SelectedRow = ShopGoodsRow{};
    PageKind = 0;
    ArgA = 2147483647;
    // The largest int32 stands for no tab chosen; BuildGoodsList turns it into tab 1.
    ArgB = 2147483647;
    KeepState = false;
    ArgFlag = false;
    PanelFlag = false;
    BonusRate = 0.0f;
    OwnedCostAmount = 0;
    timerText = nullptr;
    refreshButtonText = nullptr;
    noticeText = nullptr;
}

System::Collections::Generic::List<ShopGoodsRow>* ShopMgr::RebuildEntries()
{
    // Entries becomes a new list object, so a pointer to the earlier one no longer follows the
    // page. When no tab was chosen yet, the call also sets ArgB to 1.
    Entries = BuildGoodsList(ArgA, ArgB, true);
    return Entries;
}

// Collects the rows of one kind and tab in slot order, drops those outside their time window and
// reduces each upgrade chain to one row. With track set it also records the timed rows and their
// state in TimedGoods, which RecheckEntries compares later. Without it TimedGoods is left alone,
// so a side query such as HasBuyableGoods does not disturb what the open page is watching.
System::Collections::Generic::List<ShopGoodsRow>* ShopMgr::BuildGoodsList(int32_t kind, int32_t tab, bool track)
{
    if (tab == 2147483647)
    {
        // No tab chosen yet: the first (a warning for the game's debug log, which writes nothing).
        ArgB = 1;
        tab = 1;
    }
    std::vector<ShopGoodsRow> result;
    result.reserve(static_cast<size_t>(RowCount()));
    ForEachRow([&](const ShopGoodsRow& row) {
        if (row.value5 != 1 || row.value2 != kind || row.value3 != tab)
            return;
        // When tracking, closed rows pass for the moment: they have to reach TimedGoods, or their
        // later opening would go unnoticed. They are taken out of the result further down.
        if (!track && !IsTimeWindowOpen(row))
            return;
        result.push_back(row);
    });
    SortBySlot(result);
    if (track)
    {
        TimedGoods->Clear();
        for (const ShopGoodsRow& row : result)
            if (row.value20 != 0)
                TimedGoods->Add(ShopGoodsEntry{row, IsTimeWindowOpen(row)});
        for (int32_t i = 0; i < TimedGoods->GetCount(); ++i)
        {
            // Each closed entry erases one matching row, so the open timed rows and those with a
            // value20 of 0 stay in the result.
            const ShopGoodsEntry entry = TimedGoods->Get(i);
            if (entry.Available)
                continue;
            const auto at = std::find_if(result.begin(), result.end(), [&](const ShopGoodsRow& r) { return SameRow(r, entry.Row); });
            if (at != result.end())
                result.erase(at);
        }
    }
    // This has to follow the removal of the closed rows. Otherwise a closed row could become the
    // pick of its chain and hide an open one behind it. Passing one vector as both arguments is
    // allowed here.
    std::vector<ShopGoodsRow> picks = CollapseSlots(result, result);
    // The picks are appended at the end and the sort brings them back to their place. Rows in the
    // slots 1, 2, 2, 3 leave 1, 3; adding the pick gives 1, 3, 2 and sorting gives 1, 2, 3.
    result.insert(result.end(), picks.begin(), picks.end());
    SortBySlot(result);
    return ToList(result);
}

int32_t ShopMgr::CounterValue(uint16_t id)
{
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // Id 0 stands for no counter and is not looked up. A counter the player does not have reads as
    // 0, the same as one that holds 0.
    const int32_t at = id == 0 ? -1 : player->FindCounter(id);
    return at < 0 ? 0 : player->GetCounterSlot(at).value;
}

bool ShopMgr::IsRequirementUnmet(const ShopGoodsRow& row)
{
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // value13 chooses the test and value14 is its operand: a flag, a counter id or a level. The
    // level tests include the limit, so a requirement of 30 is met at level 30. Any other kind
    // counts as no requirement.
    switch (row.value13)
    {
    case 2: return !player->IsFlagSet(row.value14);
    case 3: return !player->HasCounter(row.value14);
    case 4: return player->GetLevel() < row.value14;
    case 5: return player->GetSecondLevel() < row.value14;
    default: return false;
    }
}

bool ShopMgr::IsEntryMarked(const ShopGoodsRow& row)
{
    // value16 chooses how a row counts as done. The counter test wants an exact match: with a
    // value18 of 5 the row is marked at 5, but not at 4 or 6. Since a missing counter reads as 0,
    // a value18 of 0 is matched at once.
    switch (row.value16)
    {
    case 3: return CounterValue(row.value17) == row.value18;
    case 2: return PlayerDataMgr::get_Instance()->IsFlagSet(row.value17);
    default: return false;
    }
}

bool ShopMgr::IsTimeWindowOpen(const ShopGoodsRow& row)
{
    // An undefined kind or a missing point: outside its window (the debug log names the row).
    if (row.value20 > static_cast<uint8_t>(ShopTimeKind::Dated) || row.entries == nullptr || row.entries->GetLength() < 2)
        return false;
    // The first entry is the start and the second the end; the length test above ensures that both
    // exist.
    return IsInTimeWindow(row.value20, row.entries->At(0), row.entries->At(1), DataMgr::get_Instance()->GetServerNow());
}

bool ShopMgr::IsInTimeWindow(uint8_t kind, const FeatureListEntry& start, const FeatureListEntry& end,
                             System::DateTime now)
{
    System::DateTime from{};
    System::DateTime to{};
    switch (static_cast<ShopTimeKind>(kind))
    {
    case ShopTimeKind::Always: return true;
    case ShopTimeKind::Daily:
        // Only the hours are read, on the current day. Hours 9 and 18 are open from 9:00 up to and
        // including 18:00 sharp. An hour of 24 makes no date and so keeps the window closed, and a
        // start later than the end never matches.
        if (!MakeDate(now.GetYear(), now.GetMonth(), now.GetDay(), start.value4, from) ||
            !MakeDate(now.GetYear(), now.GetMonth(), now.GetDay(), end.value4, to))
            return false;
        break;
    case ShopTimeKind::Monthly:
        // Only the days are read, each at midnight of the current month: days 5 and 10 run from
        // the start of the 5th to the start of the 10th. A day the month does not have, such as 31
        // in April, keeps the window closed for that month.
        if (!MakeDate(now.GetYear(), now.GetMonth(), start.value3, 0, from) ||
            !MakeDate(now.GetYear(), now.GetMonth(), end.value3, 0, to))
            return false;
        break;
    case ShopTimeKind::Dated:
        // The one kind that reads all four parts, year, month, day and hour, and does not depend
        // on the current date to build its ends.
        if (!MakeDate(start.value1, start.value2, start.value3, start.value4, from) ||
            !MakeDate(end.value1, end.value2, end.value3, end.value4, to))
            return false;
        break;
    default: return false;
    }
    return from.GetTicks() <= now.GetTicks() && now.GetTicks() <= to.GetTicks();
}

// Compares each recorded row's window with the state it had when the list was built, and at the
// first difference rebuilds the whole list. The rebuild also refills TimedGoods, which covers any
// other changed rows, so the loop returns there instead of going on over a changed list.
void ShopMgr::RecheckEntries()
{
    for (int32_t i = 0; i < TimedGoods->GetCount(); ++i)
    {
        const ShopGoodsEntry entry = TimedGoods->Get(i);
        if (IsTimeWindowOpen(entry.Row) == entry.Available)
            continue;
        // The chosen goods (an open purchase dialog's) are found again by id; gone: none chosen.
        const bool chosen = PageKind != kMysteryMode && HasSelectedGoods(); // (a stock index there)
        // The id has to be read before the rebuild, because positions shift: when the row at
        // position 2 closes, the goods chosen at position 5 move to 4.
        const uint16_t chosenId = chosen ? Entries->Get(SelectedIndex).id : 0;
        Entries = BuildGoodsList(ArgA, ArgB, true);
        if (chosen)
        {
            // The -1 is both the result when the id is gone and what keeps the search running; the
            // first match ends it.
            SelectedIndex = -1;
            for (int32_t at = 0; at < Entries->GetCount() && SelectedIndex < 0; ++at)
                if (Entries->Get(at).id == chosenId)
                    SelectedIndex = at;
        }
        // Comes after the selection was put right, so whoever reacts finds a list and an index
        // that fit together.
        NotifyGoodsChanged();
        return;
    }
}

bool ShopMgr::HasBuyableGoods(int32_t kind, int32_t tab)
{
    // The untracked build has already left out rows outside their time window, so only the
    // requirement and the done mark remain to be tested. One row that passes both is enough.
    RowList* rows = BuildGoodsList(kind, tab, false);
    for (int32_t i = 0; i < rows->GetCount(); ++i)
        if (!IsRequirementUnmet(rows->Get(i)) && !IsEntryMarked(rows->Get(i)))
            return true;
    return false;
}

System::ArrayOf<bool>* ShopMgr::GetTabBadges()
{
    auto* badges = System::ArrayOf<bool>::New(2);
    // The positions are fixed: 0 answers for tab 22 and 1 for tab 26. ShowBadge lights its badge
    // when either is true.
    badges->Data()[0] = HasBuyableGoods(0, 22);
    badges->Data()[1] = HasBuyableGoods(0, 26);
    return badges;
}

void ShopMgr::ShowBadge(NuvraEngine::GameObject* badge)
{
    System::ArrayOf<bool>* badges = GetTabBadges();
    if (NuvraEngine::Object::op_Implicit(badge))
        badge->SetActive(badges->Data()[0] || badges->Data()[1]);
}

System::String* ShopMgr::GetTagText(int32_t index)
{
    static constexpr int32_t kMultipliers[7] = {2, 5, 10, 50, 100, 200, 500};
    int32_t argument = 0;
    uint32_t text = 0;
    // Tags 1 to 5 have a text each without an argument, so tag 3 is text 36134. Tags 6 to 14 share
    // one text with a number from 1 to 9: tag 8 passes 3. Tags 15 to 21 share another with a
    // multiplier from the table: tag 17 passes 10. Any other index gives the empty text.
    if (index >= 1 && index <= 5)
        return TextUtil::GetText(36131 + static_cast<uint32_t>(index));
    if (index >= 6 && index <= 14)
    {
        text = 36137;
        argument = index - 5;
    }
    else if (index >= 15 && index <= 21)
    {
        text = 36138;
        argument = kMultipliers[index - 15];
    }
    else
        return TextUtil::GetEmptyText();
    auto* args = System::ArrayOf<System::Object*>::New(1);
    args->Data()[0] = Runtime::Box<int32_t>(argument);
    return TextUtil::GetText(text, args);
}

ShopColor ShopMgr::GetTagColor(int32_t index) const
{
    // The indices are grouped as in GetTagBackColor, which takes the palette entry ten places
    // further on, so a change to the groups belongs in both methods.
    if (index == 1)
        return Palette[0];
    if (index == 2 || index == 3)
        return Palette[1];
    if (index == 4)
        return Palette[2];
    if (index == 5)
        return Palette[3];
    if (index >= 6 && index <= 21)
        return Palette[4];
    return kDefaultTierColor;
}

ShopColor ShopMgr::GetTagBackColor(int32_t index) const
{
    if (index == 1)
        return Palette[10];
    if (index == 2 || index == 3)
        return Palette[11];
    if (index == 4)
        return Palette[12];
    if (index == 5)
        return Palette[13];
    if (index >= 6 && index <= 21)
        return Palette[14];
    return kDefaultTierColor;
}

float ShopMgr::GetBonusFraction() const
{
    // The rate counts in thousandths: 150 gives 0.15. Rounding to five decimals in double
    // precision removes the small error of the float product before the value is narrowed again.
    return static_cast<float>(std::round(static_cast<double>(BonusRate * 0.001f) * 100000.0) / 100000.0);
}

uint8_t ShopMgr::ModeFromArg(int32_t index) const
{
    // Kind 5 and kinds outside 1 to 9 give 0 whatever the index. For the listed kinds the cast
    // keeps the low eight bits, so an index of 256 would also come out as 0.
    switch (PageKind)
    {
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
    case 8:
    case 9: return static_cast<uint8_t>(index);
    default: return 0;
    }
}

void ShopMgr::RegisterClass(Runtime::ClassBuilder<ShopMgr>& builder)
{
    builder.Field("Entries", &ShopMgr::Entries, Runtime::kFieldPublic);
    builder.Field("StockIds", &ShopMgr::StockIds, Runtime::kFieldPublic);
    builder.Field("StockSold", &ShopMgr::StockSold, Runtime::kFieldPublic);
    builder.Field("PageKind", &ShopMgr::PageKind, Runtime::kFieldPublic);
    builder.Field("PurchasePending", &ShopMgr::PurchasePending, Runtime::kFieldPublic);
    builder.Field("PanelFlag", &ShopMgr::PanelFlag, Runtime::kFieldPublic);
    builder.Field("RefreshRequested", &ShopMgr::RefreshRequested, Runtime::kFieldPublic);
    builder.Field("BatchPending", &ShopMgr::BatchPending, Runtime::kFieldPublic);
    builder.Field("RefreshBaseTime", &ShopMgr::RefreshBaseTime, Runtime::kFieldPublic);
    builder.Field("PendingIndex", &ShopMgr::PendingIndex, Runtime::kFieldPublic);
    builder.Field("SelectedIndex", &ShopMgr::SelectedIndex, Runtime::kFieldPublic);
    builder.Field("ArgA", &ShopMgr::ArgA, Runtime::kFieldPublic);
    builder.Field("ArgB", &ShopMgr::ArgB, Runtime::kFieldPublic);
    builder.Field("FreeRefreshes", &ShopMgr::FreeRefreshes, Runtime::kFieldPublic);
    builder.Field("EntryList", &ShopMgr::EntryList, Runtime::kFieldPublic);
    builder.Field("SellBatch", &ShopMgr::SellBatch, Runtime::kFieldPublic);
    builder.Field("SellRest", &ShopMgr::SellRest, Runtime::kFieldPublic);
    builder.Field("TimedGoods", &ShopMgr::TimedGoods, Runtime::kFieldPublic);
    builder.Field("TabKeys", &ShopMgr::TabKeys, Runtime::kFieldPublic);
    builder.Field("BonusRate", &ShopMgr::BonusRate, Runtime::kFieldPublic);
    builder.Field("OwnedCostAmount", &ShopMgr::OwnedCostAmount, Runtime::kFieldPublic);
    builder.Field("RefreshSecondsLeft", &ShopMgr::RefreshSecondsLeft, Runtime::kFieldPublic);
    builder.Field("StatusTextShown", &ShopMgr::StatusTextShown, Runtime::kFieldPublic);
    builder.Field("TabKeysBuilt", &ShopMgr::TabKeysBuilt, Runtime::kFieldPublic);
    builder.Field("KeepState", &ShopMgr::KeepState, Runtime::kFieldPublic);
    builder.Field("ArgFlag", &ShopMgr::ArgFlag, Runtime::kFieldPublic);
}

void ShopMgr::OpenWindow78()
{
    StepChainMgr::get_Instance()->SetWindow78Shown(0);
}
