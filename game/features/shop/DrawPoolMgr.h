// DrawPoolMgr: the draws of window 73, a plain singleton. Built so far: the draw requests (modes 0
// and 1 as 3/11 with the pool and mode bytes; modes 2 and more as the priced action of kind 2 for
// mode 2, else 3, with the same two bytes as payload), one at a time (a second one while the first
// waits sends nothing and says so), the pool tickets (3/3; several: the quantity dialog), the
// pools' pair variables (open pools only) and 16-bit variables, the
// button text, the draw counters (pair variables 2 and 117) and the draws left to the next ten;
// the pools over the draw-pool table (DrawPoolRow): which are open (pool 1 always, the others by
// the player flag their plain row names), the current pool (the one before the first closed of
// 2-5), the listed rows, the rows of a pool by the grade of their character, and the choice of
// the draw result's presentation. What window 73 shows of them it hears as change events
// (Changes, DrawPoolChange) while it is loaded. Main thread.
// Block 4 of the game's features (window 73's manager).
#pragma once

#include "game/framework/Singleton.h"
#include "game/features/events/HubChannel.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/rewards/RewardListMgr.h"
#include "game/features/shop/DrawPoolRow.h"

#include <cstdint>
#include "platform/runtime/ScannedAllocator.h"

#include <vector>

struct Packet;
struct RewardItem;

namespace System
{
template <class T>
class ArrayOf;
}

// A change of the draws a view shows: the items a draw granted (kept with their message before
// they are presented), the draw's result to present (special: the tip panel, else the rewards),
// the draw counter the draws left to the next ten are counted from, the balances (ticket item 6451 and resource 1), a pool's level
// panel shown or hidden, the selected tab to select again (the server took the pool chosen).
enum class DrawPoolChangeKind : uint8_t
{
    Results,
    Presentation,
    DrawsLeft,
    Balances,
    KindLevel,
    Reselect,
};
struct DrawPoolChange
{
    DrawPoolChangeKind kind = DrawPoolChangeKind::Results;
    System::ArrayOf<ItemAmount>* results = nullptr;
    bool special = false;
    // DrawsLeft: counter B's first value; KindLevel: the pool; Reselect: the selected tab.
    int32_t value = 0;
    bool levelPanelShown = false;
    uint16_t tickets = 0;
    uint32_t currency = 0;
};

class DrawPoolMgr final : public Singleton<DrawPoolMgr>
{
public:
    static constexpr uint8_t kGroup = 3;
    static constexpr uint8_t kDrawSubtype = 11;
    static constexpr uint8_t kUseSubtype = 3;
    static constexpr uint8_t kSelectSubtype = 25;
    static constexpr uint32_t kNotEnoughText = 190039;
    static constexpr uint32_t kBusyText = 28007;
    static constexpr int32_t kMessageStyle = 7;

    static constexpr uint32_t kManyItemsText = 20109;
    static constexpr uint16_t kCharacterGrantId = 15;
    static constexpr int32_t kPoolCount = 5;

    enum class Presentation : int32_t
    {
        Standard = 0,
        // The standard presentation with text 20109 (more than two items).
        StandardManyItems = 1,
        Special = 2,
    };

    // The manager's own row lists live in blocks the collector scans (the manager is a managed
    // object, which the process may end holding).
    using PoolRows = std::vector<DrawPoolRow, Runtime::ScannedAllocator<DrawPoolRow>>;
    using Results = std::vector<ItemAmount, Runtime::ScannedAllocator<ItemAmount>>;

    DrawPoolMgr() {}

    // The draw-pool table is the data manager's step table, loaded at start-up (DrawPoolRow::Of).
    // SetPoolTable replaces its rows with these (none: an empty table).
    static void SetPoolTable(const std::vector<DrawPoolRow>& rows);
    static int32_t GetPoolRowCount();
    // The value of the first row of the pool with character id 0; 0 when none.
    static uint16_t GetPoolUnlockFlag(uint8_t pool);
    // Row count + 1 rows: element 0 empty, element i + 1 the table's row i.
    static std::vector<DrawPoolRow> GetPoolRows();

    static bool IsPoolOpen(int32_t pool);
    // The pool before the first closed one among 2-5; 1 when all are open.
    static int32_t CurrentPool();
    int32_t GetPool() const { return poolOverride != 0 ? poolOverride : CurrentPool(); }
    void SetPool(uint8_t pool) { poolOverride = pool; }
    bool IsSelectedPoolOpen() const { return IsPoolOpen(selectedTab); }
    // The selected pool's locked tip (texts 20870-20873, pools 2-5) when it is closed.
    void ShowLockedPoolTip() const;
    uint8_t GetSelectedTab() const { return selectedTab; }
    void SetSelectedTab(uint8_t tab) { selectedTab = tab; }

    // The rows with an id and no character, in table order.
    void RebuildListedRows();
    const PoolRows& GetListedRows() const { return listedRows; }
    // Bit 1 of the flag bits of the listed row at the selected tab's position; false past the list.
    bool IsSelectedRowFlagged();
    // The pool's rows whose character has grade 1, 2 or 3, by grade, in table order.
    void RebuildGradeRows(uint8_t pool);
    const PoolRows& GetGradeRows(int32_t index) const { return gradeRows[index]; }

    // How a draw result of that many items is presented: more than two: with text 20109; one or
    // two starting with a character grant: standard; else the special one when the roll (1-100)
    // is below 21.
    static Presentation ChoosePresentation(int32_t itemCount, uint16_t firstItemId, int32_t roll);
    // Rolls, hands the presentation to window 73's presenter, and ends the draw.
    void ShowDrawResult(int32_t itemCount, uint16_t firstItemId);
    static void SetPresenter(void (*presenter)(Presentation presentation));
    // The draw results window 73 keeps for the reward window (item 17 and empty ids left out).
    void AddResult(const ItemAmount& result) { results.push_back(result); }
    const Results& GetResults() const { return results; }
    void ClearResults() { results.clear(); }
    // Window 73's balances: the count of item 6451 and the player's resource 1.
    static void RefreshBalances();

    static uint8_t PoolPairVarId(int32_t pool) { return pool >= 1 && pool <= 5 ? static_cast<uint8_t>(109 + pool) : 0; }
    static uint8_t PoolShortVarId(int32_t pool) { return pool >= 1 && pool <= 5 ? static_cast<uint8_t>(30 + pool) : 0; }
    static uint16_t PoolTicketId(int32_t pool) { return static_cast<uint16_t>(6330 + pool); }
    static int32_t PaidKindForMode(uint8_t mode) { return mode == 2 ? 2 : 3; }
    // 10 for 0, 10 - n mod 10 up to 100, 0 above.
    static int32_t DrawsToNextTen(int32_t n);
    // The two count tables' bytes by tens of draws: entry min(count / 10, 10) of the 11-entry
    // table and entry min(count / 10, 9) of the 10-entry table. The tables are the game's data
    // (SetCountTables; all zero until then); a negative count raises IndexOutOfRangeException.
    static constexpr int32_t kCountTable11 = 11;
    static constexpr int32_t kCountTable10 = 10;
    static uint8_t ValueByCount11(int32_t count);
    static uint8_t ValueByCount10(int32_t count);
    static void SetCountTables(const uint8_t (&table11)[kCountTable11], const uint8_t (&table10)[kCountTable10]);

    void RequestDraw(uint8_t pool, uint8_t mode);
    void ClearBusy() { busy = false; }
    bool IsBusy() const { return busy; }
    uint8_t GetLastDrawMode() const { return lastDrawMode; }
    // 3/3: the pool's ticket item and the count.
    static void SendUsePoolTicket(int32_t pool, uint16_t count);

    static constexpr uint16_t kBalanceTicketId = 6451;
    static constexpr uint32_t kTicketCountTitle = 20172;
    static constexpr uint32_t kTicketCountText = 20174;
    // The bag's count of ticket 6451, and whether there is one.
    static uint16_t GetTicketCount6451();
    static bool HasTicket6451() { return GetTicketCount6451() != 0; }
    // A ticket of the current pool in the bag and the slot below 10.
    bool CanUseTicketSlot(int32_t slot) const;
    // The current pool's tickets: none does nothing, one is used at once, more open the quantity
    // dialog (1 to all, starting at all) whose confirmation uses the chosen count.
    void UsePoolTicket();
    void OnTicketCountChosen(System::Object* dialog, int32_t count);

    // The pool's pair variable (an open pool only) and its 16-bit variable; their replies store
    // the entries, the 16-bit one then asks window 73 to redraw the pool with the display value.
    void RequestPoolPairVar(int32_t pool);
    void RequestPoolShortVar(int32_t pool, int32_t display);
    void OnPoolPairVars(bool ok, PairVarEntries* entries);
    void OnPoolShortVars(bool ok, ShortVarEntries* entries);
    // Pools 1-5 (another pool: a zeroed entry).
    PairVarEntry GetPoolPairEntry(int32_t pool) const;
    ShortVarEntry GetPoolShortEntry(int32_t pool) const;
    // The current pool's 16-bit value, at most 10.
    uint16_t GetPoolShortValueCapped() const;
    static void SetPoolRedraw(void (*redraw)(int32_t pool, int32_t display));
    // Text 20091 while player flag 74 is clear; with it set 38155 when flag 75 is set, else 20092.
    static uint32_t GetButtonTextId();

    void OnDrawPerformed(bool ok, int32_t id);
    // Pair variable 117 for modes 2 and 3, pair variable 2 for the others; the reply stores what
    // it holds of the two (an entry it lacks leaves its counter as it was).
    void RequestCounterVars(uint8_t mode);
    void OnCounterVars(bool ok, PairVarEntries* entries);
    const PairVarEntry& GetCounterA() const { return counterA; }
    const PairVarEntry& GetCounterB() const { return counterB; }
    // The draws to the next ten of counter B's first value.
    int32_t GetCounterBDrawsToNextTen() const { return DrawsToNextTen(counterB.first); }

    // ---- The server's answers. 3/11 (the plain draw's result): results 2-5 and 7 a message of
    // their own, 6 text 190039; every result ends the draw's wait, so a refused draw never keeps
    // the next one out. 3/25 (the pool chosen on the server): result 1 asks window 73 to select
    // the selected tab again (the installed reselect, else the Reselect change). Grants of kind
    // 11 are a draw's result: presented, and the wait ends.
    static void OnDrawResult(uint8_t result);
    static void OnSelectResult(uint8_t result);
    static void ApplyGrants(System::ArrayOf<RewardItem>* items);
    static void SetTabReselect(void (*reselect)(int32_t tab));
    static void OnDrawResultMessage(Packet& packet);
    static void OnSelectResultMessage(Packet& packet);
    static void RegisterHandlers();

    static void RegisterClass(Runtime::ClassBuilder<DrawPoolMgr>& builder);

    HubChannel<DrawPoolChange>& Changes() { return changes; }

    // Releases the row lists (native storage).
    void Finalize() override;

private:
    bool busy = false;
    Results results;
    PoolRows gradeRows[3];
    PoolRows listedRows;
    PairVarEntry counterA{};
    PairVarEntry counterB{};
    PairVarEntry poolPairs[kPoolCount]{};
    ShortVarEntry poolShorts[kPoolCount]{};
    // The display value each pool's 16-bit variable request carries to its redraw.
    int32_t poolDisplays[kPoolCount]{};
    uint8_t lastDrawMode = 0;
    uint8_t selectedTab = 1;
    uint8_t poolOverride = 0;
    HubChannel<DrawPoolChange> changes;
};
