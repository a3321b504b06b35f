// SlotBoardMgr: the model behind window 12's board: the server's 20 numbered slots, each an
// entry of a category with a goods id, an expiry and a counter. The visible list of the selected
// category keeps the last four unexpired entries in slot order (an expiry equal to now still
// shows; goods id 0 never), less those whose pool-table value the counter has reached (a goods
// id without a pool row has value 0, so it never shows). RequestSlots asks the server (3/21)
// only while the board is stale (after start, Reset and a new board, 3/23) and otherwise
// completes at once; SendSlotAction acts on an entry (3/22, nothing for a count of 0). The board
// messages write the slots; a new board (3/23) is told in a tip and in the chat's system channel
// with the distinct category titles of its rows; the notice flag lights the main screen's badge
// (through the follower installed at start). The rewards the server grants for the board (3/100
// kind 17) become one tip each and the reward window. Window 12's helpers: the token items (the
// player's item rows of kind-162 items for a selector), the distinct goods and item ids and the
// character-row test. For window 12's progress view it also keeps the five material slots (item
// and units held) and gives an entry's progress record: its pool row (key, entry, capacity) with
// the row's progress type and texts, which, like the materials of each progress type, are held
// here until the data tables carry them. RefreshWindow12 redraws the view once the window asked
// for it (SetWindowOpen). The material slots are window 12's two five-value arrays (item ids and
// units held); they and the window's list of item entries are emptied by Reset. Plain singleton;
// main thread.
// Block 4 of the game's features.
#pragma once

#include "game/features/events/HubChannel.h"
#include "game/framework/Singleton.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/MulticastDelegate.h"
#include "platform/runtime/System/TimeSpan.h"

#include <cstdint>

struct ItemAmount;
struct PlayerRowRecord;
class TableEntryRecord;
struct Packet;
struct RewardItem;

namespace System
{
class String;
template <class T>
class ArrayOf;
namespace Collections::Generic
{
template <class T>
class List;
template <class K, class V>
class Dictionary;
} // namespace Collections::Generic
} // namespace System

// One board slot (the further fields of the record travel with it unchanged).
struct BoardSlotEntry
{
    uint8_t category = 0;
    uint16_t goodsId = 0;
    System::DateTime expiry{};
    uint16_t counter = 0;
    uint8_t counted = 0;

    bool operator==(const BoardSlotEntry&) const = default;
    bool Equals(const BoardSlotEntry& other) const { return *this == other; }
    static void RegisterClass(Runtime::ClassBuilder<BoardSlotEntry>& builder);
};

using BoardSlotList = System::Collections::Generic::List<BoardSlotEntry>;
using TokenItemList = System::ArrayOf<PlayerRowRecord>;

// What the progress view reads of an entry's pool row: the row id (the key of a feed), the entry,
// the capacity (the row's value), and the row's progress type and two description texts.
struct ProgressRecord
{
    uint16_t key = 0;
    uint16_t entryId = 0;
    uint16_t capacity = 0;
    uint8_t progressType = 0;
    uint32_t firstTextId = 0;
    uint32_t secondTextId = 0;

    bool operator==(const ProgressRecord&) const = default;
    bool Equals(const ProgressRecord& other) const { return *this == other; }
    static void RegisterClass(Runtime::ClassBuilder<ProgressRecord>& builder);
};

// The progress type and texts of a pool row, by the row's id.
struct ProgressDetail
{
    uint16_t rowId = 0;
    uint8_t progressType = 0;
    uint32_t firstTextId = 0;
    uint32_t secondTextId = 0;

    bool operator==(const ProgressDetail&) const = default;
    bool Equals(const ProgressDetail& other) const { return *this == other; }
    static void RegisterClass(Runtime::ClassBuilder<ProgressDetail>& builder);
};

// A redraw of window 12's progress view, heard while it is shown: after a fetch (shown again in
// mode 1, the list refilled) or the gauge full at the current entry's capacity.
struct SlotBoardViewChange
{
    enum Kind : int32_t
    {
        AfterFetch,
        GaugeFull,
    };
    Kind kind;
};

// The completion of a board fetch (no arguments).
class SlotBoardDone final : public System::MulticastDelegate
{
};

class SlotBoardMgr final : public Singleton<SlotBoardMgr>
{
public:
    static constexpr int32_t kSlotCount = 20;
    static constexpr int32_t kVisibleMax = 4;
    static constexpr uint8_t kGroup = 3;
    static constexpr uint8_t kFetchSubtype = 21;
    static constexpr uint8_t kActionSubtype = 22;
    static constexpr uint8_t kNewBoardSubtype = 23;
    static constexpr uint8_t kNoticeSubtype = 24;
    static constexpr uint8_t kCountsGroup = 4;
    static constexpr uint8_t kCountsSubtype = 113;
    static constexpr int32_t kMessageStyle = 7;
    static constexpr int32_t kMaterialSlots = 5;

    SlotBoardMgr();

    static constexpr uint8_t kTokenItemKind = 162;
    static constexpr int32_t kNewBoardStyle = 8;
    static constexpr uint32_t kNewBoardText = 28015;
    static constexpr uint8_t kChatChannel = 6;
    static constexpr uint32_t kCharacterRewardText = 28100;
    static constexpr uint32_t kRewardText = 28017;
    static constexpr uint32_t kRewardTitle = 20181;

    bool IsNoticeSet() const { return notice != 0; }
    // Stores the flag, then the follower refreshes the main screen's badge.
    void SetNotice(bool value);
    // The same flag as the byte the map window reads (its waypoint labels) and clears (its
    // waypoint view): SetLabelFlag stores the byte, then runs the follower as SetNotice does.
    uint8_t GetLabelFlag() const { return notice; }
    void SetLabelFlag(uint8_t value);
    // What SetNotice runs after storing the flag (installed at start: the main screen lies above
    // this feature); null for nothing.
    static void SetNoticeFollower(void (*follower)()) { s_NoticeFollower = follower; }

    BoardSlotList* GetVisibleSlots() { return BuildVisibleSlots(slots); }
    BoardSlotList* BuildVisibleSlots(System::ArrayOf<BoardSlotEntry>* board);
    static BoardSlotList* GetActiveSlots(const SlotBoardMgr* mgr);
    // A zeroed entry for a negative index; the list's range error past its end.
    BoardSlotEntry GetVisibleSlot(int32_t index);

    // The token items window 12 offers: the player's item rows whose item is of kind 162 with the
    // selector as the first byte of its first reference, the first row of each item id, in row
    // order (empty rows and items without a record are left out).
    void CollectTokenItems(uint8_t selector);
    int32_t GetTokenItemCount() const;
    TokenItemList* GetTokenItems() const { return tokenItems; }
    // The first row of each item id, in input order.
    static TokenItemList* DistinctByItemId(TokenItemList* rows);
    // The first entry of each goods id, in input order.
    static BoardSlotList* DistinctByGoodsId(BoardSlotList* entries);
    // One of the player's character rows (the unit rows of the slots below the number of
    // occupied ones) has the entry's goods id as its unit id.
    static bool PlayerHasRow(BoardSlotEntry entry);
    // The titles of the rows' categories, each once in row order, padded with empty texts to 4
    // (a fifth and later title are left out).
    static System::ArrayOf<System::String*>* NewBoardTitles(const uint16_t* rowIds, int32_t count);
    // One tip per reward (id 15: text 28100; else 28017 with the action label, the reward's text
    // and the empty text), then the reward window over the screen (title 20181) with the list
    // grouped and sorted.
    static void ShowRewardNotices(System::ArrayOf<RewardItem>* rewards);
    System::String* GetActionLabel() const { return actionLabel; }
    // The item entries window 12 keeps here (filled by the window; emptied by Reset).
    int32_t GetWindowListCount() const;
    System::Collections::Generic::List<TableEntryRecord*>* GetWindowList() const { return windowList; }

    static bool IsCategoryOpen(int32_t code);
    static System::String* GetCategoryTitle(int32_t code);
    // 12:00, 16:00, 20:00 of today, the first not before now; else the next midnight.
    static System::DateTime GetNextRefreshTime();
    static System::DateTime NextRefreshAfter(System::DateTime now);
    System::TimeSpan GetTimeLeft() const { return GetTimeLeftUntil(countdownTarget); }
    static System::TimeSpan GetTimeLeftUntil(System::DateTime target);
    // The pool-table value of the category's row for the goods id; 0 when none.
    static uint16_t GetPoolRowValue(uint8_t category, uint16_t goodsId);

    void RequestSlots(SlotBoardDone* done);
    void OnSlotsReceived();
    void SendSlotAction(uint16_t rowId, uint16_t value, uint16_t count);
    void OnCountsUpdated();
    void Reset();

    // 3/21 reply, 3/22 reply, 3/23, 3/24, 4/113; counts bounded by the body.
    static void OnSlotsMessage(Packet& packet);
    static void OnActionResult(Packet& packet);
    static void OnNewBoard(Packet& packet);
    static void OnNoticeMessage(Packet& packet);
    static void OnCountsMessage(Packet& packet);
    static void RegisterHandlers();

    System::ArrayOf<BoardSlotEntry>* GetSlots() const { return slots; }
    System::ArrayOf<bool>* GetChangedFlags() const { return changed; }
    void SetSelectedCategory(uint8_t category) { selectedCategory = category; }
    void SetWindowOpen(bool open) { windowOpen = open ? 1 : 0; }
    bool IsShownSinceFetch() const { return shown != 0; }
    bool IsStale() const { return stale != 0; }
    bool IsFirstFetch() const { return firstFetch; }
    void SetCountdownTarget(System::DateTime target) { countdownTarget = target; }
    bool IsWindowOpen() const { return windowOpen != 0; }

    // The progress record of a category's entry: its pool row with the row's detail (zeroed
    // when the pool table has no such row).
    ProgressRecord GetProgressRecord(uint8_t category, uint16_t goodsId) const;
    void SetProgressDetails(System::ArrayOf<ProgressDetail>* details);
    void SetMaterialsOfType(uint8_t progressType, System::ArrayOf<uint16_t>* itemIds);
    // At most the first five item ids of the type; an empty array for none.
    System::ArrayOf<uint16_t>* GetMaterialsOfType(uint8_t progressType) const;
    // The record's materials the bag holds, in their order.
    System::ArrayOf<uint16_t>* GetMaterials(const ProgressRecord& record) const;
    uint16_t GetMaterialId(int32_t slot) const { return slot >= 0 && slot < kMaterialSlots ? materialIds[slot] : 0; }
    uint16_t GetMaterialCount(int32_t slot) const { return slot >= 0 && slot < kMaterialSlots ? materialCounts[slot] : 0; }
    void SetMaterial(int32_t slot, uint16_t id, uint16_t count);
    // Nothing until the window asked for refreshes; then marks one done and has a shown window
    // 12 redraw its progress view (shown again in mode 1).
    static void RefreshWindow12();
    // A shown window 12's gauge full: the selected entry's capacity as both its value and its
    // capacity.
    static void RefreshGauge();
    HubChannel<SlotBoardViewChange>& ViewChanges() { return viewChanges; }

    static inline uint16_t s_ActionCount = 1;
    static inline int32_t s_SelectedVisibleIndex = -1;
    static inline void (*s_NoticeFollower)() = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<SlotBoardMgr>& builder);

private:
    System::ArrayOf<BoardSlotEntry>* slots = nullptr;
    System::ArrayOf<bool>* changed = nullptr;
    uint8_t clearedOnly = 0;
    uint8_t shown = 0;
    uint8_t windowOpen = 0;
    uint8_t stale = 1;
    SlotBoardDone* pending = nullptr;
    uint8_t notice = 0;
    uint8_t selectedCategory = 0;
    bool firstFetch = true;
    System::String* actionLabel = nullptr;
    BoardSlotList* visible = nullptr;
    TokenItemList* tokenItems = nullptr;
    System::Collections::Generic::List<TableEntryRecord*>* windowList = nullptr;
    System::DateTime countdownTarget{};
    System::Collections::Generic::Dictionary<uint16_t, ProgressDetail>* details = nullptr;
    System::Collections::Generic::Dictionary<uint8_t, System::ArrayOf<uint16_t>*>* materialsOfType = nullptr;
    uint16_t materialIds[kMaterialSlots] = {};
    uint16_t materialCounts[kMaterialSlots] = {};
    HubChannel<SlotBoardViewChange> viewChanges;
};

// The label flag's owner under the name the map window knows it by.
using LabelFlagMgr = SlotBoardMgr;

// Registers the slot board's classes in the game's assembly; later calls do nothing.
void RegisterSlotBoardClasses();
