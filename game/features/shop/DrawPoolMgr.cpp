/*
 * Runs a draw from its request to its presented result and keeps the pool state that a view shows
 * around it. RequestDraw sets the busy mark; the server's result, the granted items or the paid
 * action's callback clear it, so a new way of ending a draw has to reach ClearBusy too. Questions
 * about pools are answered from the data manager's step table, read again on each call, together
 * with the player's flags. Variable replies are stored in the manager before anything is
 * announced, so a listener already reads the new values. Presentation, pool redraw and tab
 * reselection go to an installed function if there is one, otherwise to the change channel, never
 * to both.
 */
#include "game/features/shop/DrawPoolMgr.h"

#include "engine/scripting/api/core/Random.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/HeroStepRow.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/framework/DialogCallback.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/rewards/RewardListMgr.h"
#include "game/net/Packet.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <iterator>

namespace
{
// The data manager's pool table (its step rows) as draw-pool rows, in table order; none before
// the table is stored.
std::vector<DrawPoolRow> PoolTable()
{
    // The result is a separate vector, so callers can filter it or keep it while the table is
    // cleared or replaced.
    std::vector<DrawPoolRow> rows;
    Runtime::Ref<DataMgr::Dictionary<uint16_t, HeroStepRow>> table(DataMgr::get_Instance()->GetHeroStepTable());
    if (table == nullptr)
        return rows;
    rows.reserve(static_cast<size_t>(table->GetCount()));
    for (auto& pair : *table)
        rows.push_back(DrawPoolRow::Of(pair.value));
    return rows;
}

// These three belong to the process, not to the manager object; while one is null, the matching
// change event is fired in its place.
void (*s_Presenter)(DrawPoolMgr::Presentation) = nullptr;
void (*s_PoolRedraw)(int32_t pool, int32_t display) = nullptr;
void (*s_TabReselect)(int32_t tab) = nullptr;

// What a refused plain draw says, results 2-5 and 7 (the other results have a text id or none).
const char* DrawRefusalText(uint8_t result)
{
    switch (result)
    {
    case 2:
        return "This pool is not open yet.";
    case 3:
        return "Your bag is full.";
    case 4:
        return "Your character slots are full.";
    case 5:
        return "There are no draws left today.";
    case 7:
        return "Drawing is not possible right now.";
    default:
        return nullptr;
    }
}

// Guards the pool - 1 index into the five-element arrays: 0 and 6 are both refused.
bool IsPoolIndex(int32_t pool)
{
    return pool >= 1 && pool <= DrawPoolMgr::kPoolCount;
}

void Tell(DrawPoolChange change)
{
    DrawPoolMgr::get_Instance()->Changes().Fire(change);
}
} // namespace

void DrawPoolMgr::SetPoolTable(const std::vector<DrawPoolRow>& rows)
{
    DataMgr* data = DataMgr::get_Instance();
    // The store keeps the table it holds for an empty array: empty it first.
    if (DataMgr::Dictionary<uint16_t, HeroStepRow>* table = data->GetHeroStepTable())
        table->Clear();
    if (rows.empty())
        return;
    auto* steps = System::ArrayOf<HeroStepRow>::New(static_cast<int32_t>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i)
        steps->At(static_cast<int32_t>(i)) = rows[i].ToStepRow();
    data->StoreHeroStepRows(steps);
}

int32_t DrawPoolMgr::GetPoolRowCount()
{
    return DataMgr::get_Instance()->GetHeroStepCount();
}

// Before the table is stored the answer is 0, and IsPoolOpen hands that 0 to the flag check like
// any other flag number.
uint16_t DrawPoolMgr::GetPoolUnlockFlag(uint8_t pool)
{
    const DataMgr* data = DataMgr::get_Instance();
    return data->GetHeroStepTable() != nullptr ? data->GetHeroStepValue(pool) : 0;
}

std::vector<DrawPoolRow> DrawPoolMgr::GetPoolRows()
{
    // Starts with one blank row, so a table of three rows gives four and the table's first row
    // sits at index 1.
    std::vector<DrawPoolRow> rows(1);
    const std::vector<DrawPoolRow> table = PoolTable();
    rows.insert(rows.end(), table.begin(), table.end());
    return rows;
}

bool DrawPoolMgr::IsPoolOpen(int32_t pool)
{
    if (pool == 1)
        return true;
    // The range is checked before the cast to a byte; without it pool 258 would be narrowed to 2
    // and answer for that pool.
    if (pool < 0 || pool > 255)
        return false;
    return PlayerDataMgr::get_Instance()->IsFlagSet(GetPoolUnlockFlag(static_cast<uint8_t>(pool)));
}

int32_t DrawPoolMgr::CurrentPool()
{
    // Stops at the first closed pool without looking further: with 2 and 3 open and 4 closed the
    // answer is 3, even if 5 is open.
    for (int32_t pool = 2; pool <= kPoolCount; ++pool)
        if (!IsPoolOpen(pool))
            return pool - 1;
    return 1;
}

void DrawPoolMgr::ShowLockedPoolTip() const
{
    // The text id is computed from the tab, so tabs outside 2-5 must not get through: tab 5 gives
    // 20873, and tab 6 would run past the four tips.
    if (IsSelectedPoolOpen() || selectedTab < 2 || selectedTab > kPoolCount)
        return;
    TextUtil::ShowTip(kMessageStyle, TextUtil::GetText(20868u + selectedTab));
}

void DrawPoolMgr::RebuildListedRows()
{
    // Cleared first because the list is filled by appending; a second call would otherwise double
    // the rows.
    listedRows.clear();
    for (const DrawPoolRow& row : PoolTable())
        if (row.id != 0 && row.characterId == 0)
            listedRows.push_back(row);
}

// Rebuilds the listed rows on each call, so iterators and row references taken from GetListedRows
// earlier do not survive it. The tab picks a row by its position in that list, not by the row's
// pool number.
bool DrawPoolMgr::IsSelectedRowFlagged()
{
    RebuildListedRows();
    // For tab 0 the subtraction wraps to the largest size_t, which is why the next test refuses 0
    // before anything is indexed.
    const size_t at = static_cast<size_t>(selectedTab) - 1;
    if (selectedTab == 0 || at >= listedRows.size())
        return false;
    return (listedRows[at].flagBits & 1) != 0;
}

void DrawPoolMgr::RebuildGradeRows(uint8_t pool)
{
    // All three lists are emptied before the table check, so an early return leaves no rows of an
    // earlier pool behind.
    for (PoolRows& rows : gradeRows)
        rows.clear();
    const DataMgr* data = DataMgr::get_Instance();
    // No character table yet: no character has a grade.
    if (data->GetCharacterTable() == nullptr)
        return;
    for (const DrawPoolRow& row : PoolTable())
    {
        if (row.pool != pool)
            continue;
        const uint8_t grade = data->GetCharacter(row.characterId).grade;
        // Grade 2 goes to gradeRows[1]; rows whose character has grade 0 or a grade above 3 appear
        // in no list.
        if (grade >= 1 && grade <= 3)
            gradeRows[grade - 1].push_back(row);
    }
}

// The order of the tests matters: three items starting with id 15 still count as many items. An
// empty result passes both item tests and is settled by the roll, where 1 to 20 is special, 20
// chances in 100.
DrawPoolMgr::Presentation DrawPoolMgr::ChoosePresentation(int32_t itemCount, uint16_t firstItemId, int32_t roll)
{
    if (itemCount > 2)
        return Presentation::StandardManyItems;
    if (itemCount >= 1 && firstItemId == kCharacterGrantId)
        return Presentation::Standard;
    return roll < 21 ? Presentation::Special : Presentation::Standard;
}

void DrawPoolMgr::ShowDrawResult(int32_t itemCount, uint16_t firstItemId)
{
    const Presentation presentation =
        ChoosePresentation(itemCount, firstItemId, NuvraEngine::Random::RandomRangeInt(1, 101));
    if (s_Presenter != nullptr)
        s_Presenter(presentation);
    else
        Tell(DrawPoolChange{.kind = DrawPoolChangeKind::Presentation, .special = presentation == Presentation::Special});
    // Comes after the presenter, so a RequestDraw made from inside the presenter is still refused
    // as busy.
    ClearBusy();
}

void DrawPoolMgr::SetPresenter(void (*presenter)(Presentation presentation))
{
    // Passing null returns to the change event; the setters for the reselect and the pool redraw
    // work the same way.
    s_Presenter = presenter;
}

namespace
{
uint8_t s_CountTable11[DrawPoolMgr::kCountTable11] = {};
uint8_t s_CountTable10[DrawPoolMgr::kCountTable10] = {};

// The table size is taken from the array type, so one body serves both tables and the cap follows
// the length.
template <size_t N>
uint8_t ValueByTens(const uint8_t (&table)[N], int32_t count)
{
    // Division rounds toward zero, so -5 would quietly read entry 0 and -10 would index before the
    // table; both are stopped here.
    if (count < 0)
        Runtime::ThrowIndexOutOfRange();
    // Caps the index at the final entry: count 37 reads entry 3, while count 250 reads entry 10 of
    // the longer table and entry 9 of the shorter one.
    const int32_t last = static_cast<int32_t>(N) - 1;
    return table[std::min(count / 10, last)];
}
} // namespace

uint8_t DrawPoolMgr::ValueByCount11(int32_t count)
{
    return ValueByTens(s_CountTable11, count);
}

uint8_t DrawPoolMgr::ValueByCount10(int32_t count)
{
    return ValueByTens(s_CountTable10, count);
}

void DrawPoolMgr::SetCountTables(const uint8_t (&table11)[kCountTable11], const uint8_t (&table10)[kCountTable10])
{
    // The values are copied, so the caller's arrays need not outlive the call, and the reference
    // parameters let only arrays of the exact length compile.
    std::copy(std::begin(table11), std::end(table11), s_CountTable11);
    std::copy(std::begin(table10), std::end(table10), s_CountTable10);
}

int32_t DrawPoolMgr::DrawsToNextTen(int32_t n)
{
    if (n == 0)
        return 10;
    if (n < 0 || n > 100)
        return 0;
    // A full ten starts the next one: 37 gives 3, but 20 and 100 give 10, not 0.
    return 10 - n % 10;
}

void DrawPoolMgr::RequestDraw(uint8_t pool, uint8_t mode)
{
    // Recorded before the busy check, so a refused request also changes what GetLastDrawMode
    // returns.
    lastDrawMode = mode;
    if (busy)
    {
        TextUtil::ShowTip(kMessageStyle, TextUtil::GetText(kBusyText));
        return;
    }
    // Set before anything is sent, so an answer that arrives during the call clears the mark and
    // is not overwritten afterwards.
    busy = true;
    // A refused request has already returned, so it leaves nothing written in the codec. The pool
    // byte goes first, then the mode byte.
    PacketCodec::WriteByte(pool);
    PacketCodec::WriteByte(mode);
    if (mode <= 1)
    {
        NetClient::Send(kGroup, kDrawSubtype, true);
        return;
    }
    // For the priced modes the two bytes are not sent as a message of their own; the detached body
    // becomes the paid action's payload.
    PacketCodec::DetachBody();
    auto* done = static_cast<ActionCallback*>(System::Delegate::Of<&DrawPoolMgr::OnDrawPerformed>(Runtime::ClassOf<ActionCallback>(), this));
    PaidActionMgr* paid = PaidActionMgr::get_Instance();
    paid->PerformWithData(PaidKindForMode(mode), PacketCodec::GetDetached(), done, 0);
    // Refused before sending (no entry, too little owned): the callback was not kept, nothing
    // waits.
    if (!paid->IsPerformCallback(done))
        busy = false;
}

void DrawPoolMgr::OnDrawResult(uint8_t result)
{
    // Result 6 is handled here because DrawRefusalText has no line for it. Results such as 0, 1 or
    // 8 show no tip and go straight to ending the wait.
    if (result == 6)
        TextUtil::ShowTip(kMessageStyle, TextUtil::GetText(kNotEnoughText));
    else if (const char* text = DrawRefusalText(result))
        TextUtil::ShowTip(kMessageStyle, System::String::NewUtf8(text));
    get_Instance()->ClearBusy();
}

void DrawPoolMgr::OnSelectResult(uint8_t result)
{
    if (result != 1)
        return;
    // This is the tab selected when the answer arrives, not necessarily the one selected when the
    // pool was chosen.
    const int32_t tab = get_Instance()->GetSelectedTab();
    if (s_TabReselect != nullptr)
        s_TabReselect(tab);
    else
        Tell(DrawPoolChange{.kind = DrawPoolChangeKind::Reselect, .value = tab});
}

void DrawPoolMgr::ApplyGrants(System::ArrayOf<RewardItem>* items)
{
    // A null array counts as an empty one: no Results change is fired, but ShowDrawResult still
    // runs and ends the wait.
    const int32_t count = items == nullptr ? 0 : items->GetLength();
    // A view keeps the results and their message before they are presented.
    if (count > 0)
    {
        // The change carries an array of its own, holding just the id and amount of each granted
        // item.
        auto* results = System::ArrayOf<ItemAmount>::New(count);
        for (int32_t i = 0; i < count; ++i)
            results->At(i) = ItemAmount{items->At(i).first, items->At(i).amount};
        Tell(DrawPoolChange{.kind = DrawPoolChangeKind::Results, .results = results});
    }
    get_Instance()->ShowDrawResult(count, count > 0 ? items->At(0).first : 0);
}

void DrawPoolMgr::SetTabReselect(void (*reselect)(int32_t tab))
{
    s_TabReselect = reselect;
}

void DrawPoolMgr::OnDrawResultMessage(Packet& packet)
{
    OnDrawResult(PacketCodec::ReadByte(packet.body));
}

void DrawPoolMgr::OnSelectResultMessage(Packet& packet)
{
    OnSelectResult(PacketCodec::ReadByte(packet.body));
}

// Both answers share group 3 and are told apart by subtype. Until this has run, a plain draw's
// answer does not reach OnDrawResult and so cannot end the wait.
void DrawPoolMgr::RegisterHandlers()
{
    NetClient::RegisterHandler(kGroup, kDrawSubtype, &OnDrawResultMessage);
    NetClient::RegisterHandler(kGroup, kSelectSubtype, &OnSelectResultMessage);
}

// Both arguments are ignored on purpose of the wait: a failed paid action frees the next draw just
// as a successful one does.
void DrawPoolMgr::OnDrawPerformed(bool, int32_t)
{
    ClearBusy();
}

void DrawPoolMgr::RequestCounterVars(uint8_t mode)
{
    auto* callback = static_cast<PairVarCallback*>(System::Delegate::Of<&DrawPoolMgr::OnCounterVars>(Runtime::ClassOf<PairVarCallback>(), this));
    PlayerVarMgr::get_Instance()->RequestOneOf4_106(mode == 2 || mode == 3 ? 117 : 2, callback);
}

void DrawPoolMgr::OnCounterVars(bool ok, PairVarEntries* entries)
{
    if (!ok || entries == nullptr)
        return;
    // One scratch entry serves both lookups, because it is copied to a counter only after a
    // successful lookup.
    PairVarEntry entry{};
    if (entries->TryGetValue(2, entry))
        counterA = entry;
    if (entries->TryGetValue(117, entry))
        counterB = entry;
    // Fired for each usable reply, even one holding only entry 2; the value is then counter B as
    // stored earlier.
    Tell(DrawPoolChange{.kind = DrawPoolChangeKind::DrawsLeft, .value = counterB.first});
}

void DrawPoolMgr::RefreshBalances()
{
    Tell(DrawPoolChange{.kind = DrawPoolChangeKind::Balances,
                        .tickets = GetTicketCount6451(),
                        .currency = static_cast<uint32_t>(PlayerDataMgr::get_Instance()->GetResourceAmount(1))});
}

void DrawPoolMgr::SendUsePoolTicket(int32_t pool, uint16_t count)
{
    // The item id goes before the count; for pool 3 the item is 6333.
    PacketCodec::WriteUInt16(PoolTicketId(pool));
    PacketCodec::WriteUInt16(count);
    NetClient::Send(kGroup, kUseSubtype, true);
}

uint16_t DrawPoolMgr::GetTicketCount6451()
{
    return BagMgr::get_Instance()->CountOfId(kBalanceTicketId);
}

bool DrawPoolMgr::CanUseTicketSlot(int32_t slot) const
{
    return BagMgr::get_Instance()->CountOfId(PoolTicketId(GetPool())) >= 1 && slot < 10;
}

void DrawPoolMgr::UsePoolTicket()
{
    // Read once, so the count and the ticket that is sent belong to the same pool.
    const int32_t pool = GetPool();
    const uint16_t count = BagMgr::get_Instance()->CountOfId(PoolTicketId(pool));
    if (count == 0)
        return;
    if (count == 1)
    {
        SendUsePoolTicket(pool, 1);
        return;
    }
    auto* confirm = static_cast<DialogCallback*>(
        System::Delegate::Of<&DrawPoolMgr::OnTicketCountChosen>(Runtime::ClassOf<DialogCallback>(), this));
    PromptMgr::get_Instance()->ShowQuantityDialog(TextUtil::GetText(kTicketCountTitle), TextUtil::GetText(kTicketCountText), 1,
                                                  count, count, CostLine{}, CostLine{}, nullptr, TextUtil::GetEmptyText(),
                                                  confirm);
}

void DrawPoolMgr::OnTicketCountChosen(System::Object*, int32_t count)
{
    // Zero and negative answers send nothing, and the upper bound keeps the cast from turning
    // 65536 into 0.
    if (count >= 1 && count <= 65535)
        SendUsePoolTicket(GetPool(), static_cast<uint16_t>(count));
}

void DrawPoolMgr::RequestPoolPairVar(int32_t pool)
{
    // The index test comes first because the variable id is 0 outside 1-5; pool 3 asks for
    // variable 112. A closed pool sends nothing and keeps its stored entry.
    if (!IsPoolIndex(pool) || !IsPoolOpen(pool))
        return;
    auto* callback = static_cast<PairVarCallback*>(
        System::Delegate::Of<&DrawPoolMgr::OnPoolPairVars>(Runtime::ClassOf<PairVarCallback>(), this));
    PlayerVarMgr::get_Instance()->RequestOneOf4_106(PoolPairVarId(pool), callback);
}

void DrawPoolMgr::RequestPoolShortVar(int32_t pool, int32_t display)
{
    if (!IsPoolIndex(pool))
        return;
    // Kept per pool because the reply does not carry it; a second request for the same pool before
    // the reply replaces it. Unlike the pair variable, this one is also requested for closed
    // pools.
    poolDisplays[pool - 1] = display;
    auto* callback = static_cast<ShortVarCallback*>(
        System::Delegate::Of<&DrawPoolMgr::OnPoolShortVars>(Runtime::ClassOf<ShortVarCallback>(), this));
    PlayerVarMgr::get_Instance()->RequestOneOf4_114(PoolShortVarId(pool), callback);
}

void DrawPoolMgr::OnPoolPairVars(bool ok, PairVarEntries* entries)
{
    if (!ok || entries == nullptr)
        return;
    PairVarEntry entry{};
    // The reply does not say which pool asked, so each pool's id is looked up and pools missing
    // from it keep their entries. No change is fired here; a view reads the entry through
    // GetPoolPairEntry.
    for (int32_t pool = 1; pool <= kPoolCount; ++pool)
        if (entries->TryGetValue(PoolPairVarId(pool), entry))
            poolPairs[pool - 1] = entry;
}

void DrawPoolMgr::OnPoolShortVars(bool ok, ShortVarEntries* entries)
{
    if (!ok || entries == nullptr)
        return;
    ShortVarEntry entry{};
    for (int32_t pool = 1; pool <= kPoolCount; ++pool)
    {
        if (!entries->TryGetValue(PoolShortVarId(pool), entry))
            continue;
        // Stored before the redraw, so a redraw that calls GetPoolShortEntry sees the new value.
        // The installed function receives the full display value, the change only whether it is
        // nonzero.
        poolShorts[pool - 1] = entry;
        if (s_PoolRedraw != nullptr)
            s_PoolRedraw(pool, poolDisplays[pool - 1]);
        else
            Tell(DrawPoolChange{.kind = DrawPoolChangeKind::KindLevel, .value = pool, .levelPanelShown = poolDisplays[pool - 1] != 0});
    }
}

PairVarEntry DrawPoolMgr::GetPoolPairEntry(int32_t pool) const
{
    return IsPoolIndex(pool) ? poolPairs[pool - 1] : PairVarEntry{};
}

ShortVarEntry DrawPoolMgr::GetPoolShortEntry(int32_t pool) const
{
    return IsPoolIndex(pool) ? poolShorts[pool - 1] : ShortVarEntry{};
}

uint16_t DrawPoolMgr::GetPoolShortValueCapped() const
{
    // A pool override outside 1-5 yields a zeroed entry and so 0; otherwise 7 stays 7 and 23
    // becomes 10.
    const uint16_t value = GetPoolShortEntry(GetPool()).value;
    return value < 10 ? value : 10;
}

void DrawPoolMgr::SetPoolRedraw(void (*redraw)(int32_t pool, int32_t display))
{
    s_PoolRedraw = redraw;
}

uint32_t DrawPoolMgr::GetButtonTextId()
{
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // Flag 74 is asked first, so flag 75 has no effect while 74 is clear.
    if (!player->IsFlagSet(74))
        return 20091;
    return player->IsFlagSet(75) ? 38155 : 20092;
}

void DrawPoolMgr::Finalize()
{
    // Swapping with an empty temporary releases the storage when the statement ends; clear() would
    // drop the elements but keep the capacity.
    PoolRows().swap(listedRows);
    Results().swap(results);
    for (PoolRows& rows : gradeRows)
        PoolRows().swap(rows);
}

void DrawPoolMgr::RegisterClass(Runtime::ClassBuilder<DrawPoolMgr>& builder)
{
    builder.Field("busy", &DrawPoolMgr::busy);
    builder.Field("lastDrawMode", &DrawPoolMgr::lastDrawMode);
    builder.Field("selectedTab", &DrawPoolMgr::selectedTab);
    builder.Field("poolOverride", &DrawPoolMgr::poolOverride);
}
