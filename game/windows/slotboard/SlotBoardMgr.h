// SlotBoardMgr: the model behind window 12's board: the server's 20 numbered slots, each an
// entry of a category with a goods id, an expiry and a counter. The visible list of the selected
// category keeps the last four unexpired entries in slot order (an expiry equal to now still
// shows; goods id 0 never), less those whose pool-table value the counter has reached (a goods
// id without a pool row has value 0, so it never shows). RequestSlots asks the server (3/21)
// only while the board is stale (after start, Reset and a new board, 3/23) and otherwise
// completes at once; SendSlotAction acts on an entry (3/22, nothing for a count of 0). The board
// messages write the slots; the notice flag lights the main screen's badge. For window 12's
// progress view it also keeps the five material slots (item and units held) and gives an entry's
// progress record: its pool row (key, entry, capacity) with the row's progress type and texts,
// which, like the materials of each progress type, are held here until the data tables carry
// them. RefreshWindow12 redraws the view once the window asked for it (SetWindowOpen). Plain
// singleton; main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/MulticastDelegate.h"
#include "platform/runtime/System/TimeSpan.h"

#include <cstdint>

struct Packet;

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

    bool IsNoticeSet() const { return notice != 0; }
    void SetNotice(bool value) { notice = value ? 1 : 0; }

    BoardSlotList* GetVisibleSlots() { return BuildVisibleSlots(slots); }
    BoardSlotList* BuildVisibleSlots(System::ArrayOf<BoardSlotEntry>* board);
    static BoardSlotList* GetActiveSlots(const SlotBoardMgr* mgr);
    // A zeroed entry for a negative index; the list's range error past its end.
    BoardSlotEntry GetVisibleSlot(int32_t index);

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
    // Nothing until the window asked for refreshes; then marks one done and redraws window 12's
    // progress view (shown again in mode 1).
    static void RefreshWindow12();

    static inline uint16_t s_ActionCount = 1;
    static inline int32_t s_SelectedVisibleIndex = -1;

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
    System::DateTime countdownTarget{};
    System::Collections::Generic::Dictionary<uint16_t, ProgressDetail>* details = nullptr;
    System::Collections::Generic::Dictionary<uint8_t, System::ArrayOf<uint16_t>*>* materialsOfType = nullptr;
    uint16_t materialIds[kMaterialSlots] = {};
    uint16_t materialCounts[kMaterialSlots] = {};
};

// Registers the slot board's classes in the game's assembly; later calls do nothing.
void RegisterSlotBoardClasses();
