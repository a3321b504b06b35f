// TrackerMgr: the five tracker slots of window 51. Each slot follows one tracked record: the
// player counter named by the record holds the index of the record's current step. Refresh
// walks the player's counters 9000 to 11000 (both included) and then rechecks the records the
// slots hold; afterwards every counter change reaches Apply through channel 4 of the game-event
// hub, whatever its id. Apply finds the record of the counter id and its slot (the record's own
// slot number, or else the slot already holding a record of that counter) and runs the slot
// step there: a removed counter empties the slot (notice 160267 with the record's title), an
// update of a held record takes the value, a record arriving in an empty slot fills it (notice
// 160268). A counter value at or past the record's step count leaves the step as it was.
// Window 51 shows one slot: after a change of slot 4 or 5 it shows that slot (slot 1 when it
// was emptied); a change of slots 1 to 3 switches it only while slots 4 and 5 are empty. The
// window and the main screen's notice queue are installed by their windows when they load;
// without them the switching is skipped and the notices are dropped (the slots still change).
// The logout's reset empties the slots (ResetSlots) right after the player's data.
// Plain singleton; main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "game/features/events/HubChannel.h"
#include "game/features/trackers/TrackedRecord.h"

#include <cstdint>

namespace System
{
class String;
}

class TrackerSlot final : public System::Object
{
public:
    TrackerSlot() {}
    explicit TrackerSlot(int32_t slotNo);

    // Empties the slot; SlotNo stays.
    void Reset();
    bool IsEmpty() const { return TrackedRecord == nullptr; }
    bool IsAtLastStep() const;
    // 0 when empty.
    uint16_t GetRecordId() const;

    int32_t SlotNo = 0;
    System::String* StepText = nullptr;
    int32_t StepIndex = 0;
    uint16_t CounterValue = 0;
    ::TrackedRecord* TrackedRecord = nullptr;

    // The text a slot shows for a step without text.
    static System::String* GetDefaultStepText();

    static void RegisterClass(Runtime::ClassBuilder<TrackerSlot>& builder);
};

// Window 51 as the manager drives it; installed by the window while it is loaded.
class TrackerWindow
{
public:
    virtual ~TrackerWindow() = default;
    // The slot number (1..5) the window shows.
    virtual int32_t GetShownSlot() = 0;
    virtual void ShowSlot(int32_t slotNo) = 0;
    // Redraws the slot it shows.
    virtual void Redraw() = 0;
};

class TrackerMgr final : public Singleton<TrackerMgr>,
                         public IGameEventListener<CounterEvent>
{
public:
    static constexpr int32_t kSlotCount = 5;
    static constexpr uint16_t kFirstRefreshCounter = 9000;
    static constexpr uint16_t kLastRefreshCounter = 11000;
    static constexpr uint32_t kRemovedText = 160267;
    static constexpr uint32_t kAddedText = 160268;
    static constexpr int32_t kNoticeStyle = 7;

    // (style, text): the main screen's pending-notice queue.
    using NoticeQueue = void (*)(int32_t style, System::String* text);

    TrackerMgr() {}
    // Makes the five slots and joins the hub's counter channel / leaves it.
    void OnInit();
    void OnRelease() { Release(); }
    void Release();

    // Channel 4: the entry's id is its low 16 bits, the value its high 16; state 0 = removed.
    void OnGameEvent(CounterEvent event) override { OnCounterEvent(event); }
    void OnCounterEvent(CounterEvent event);

    TrackerSlot* GetSlot1() const { return slot1; }
    TrackerSlot* GetSlot2() const { return slot2; }
    TrackerSlot* GetSlot3() const { return slot3; }
    TrackerSlot* GetSlot4() const { return slot4; }
    TrackerSlot* GetSlot5() const { return slot5; }
    // Slot 1..5; null otherwise.
    TrackerSlot* GetSlot(int32_t slotNo) const;

    void Refresh();
    void Apply(uint16_t counterId, uint16_t value, bool removed);
    void ShowSlot(int32_t slotNo, bool removed);
    void RecheckRecord(TrackedRecord* record);
    // The first slot holding a record of the counter; 0 when none or for id 0.
    int32_t FindSlotOf(uint16_t counterId) const;
    void ResetSlots();
    static uint8_t GetSlotNoOf(const TrackedRecord* record);
    static bool IsSlotEmpty(const TrackerSlot* slot) { return slot->IsEmpty(); }

    System::String* GetRemovedTitle() const { return removedTitle; }
    System::String* GetAddedTitle() const { return addedTitle; }

    // The tracked records (none until a table is set).
    void SetRecords(TrackedRecordTable* table) { records = table; }
    TrackedRecordTable* GetRecords() const { return records; }

    static void SetWindow(TrackerWindow* window) { s_Window = window; }
    static TrackerWindow* GetWindow51() { return s_Window; }
    static void SetNoticeQueue(NoticeQueue queue) { s_Notices = queue; }

    static void RegisterClass(Runtime::ClassBuilder<TrackerMgr>& builder);

private:
    void RunSlotStep(TrackerSlot* slot, uint16_t value, bool removed, bool inSlot, TrackedRecord* record);
    static void QueueNotice(uint32_t textId, System::String* title);

    TrackerSlot* slot1 = nullptr;
    TrackerSlot* slot2 = nullptr;
    TrackerSlot* slot3 = nullptr;
    TrackerSlot* slot4 = nullptr;
    TrackerSlot* slot5 = nullptr;
    System::String* removedTitle = nullptr;
    System::String* addedTitle = nullptr;
    TrackedRecordTable* records = nullptr;

    static inline TrackerWindow* s_Window = nullptr;
    static inline NoticeQueue s_Notices = nullptr;
};

// Registers the tracker classes in the game's assembly; later calls do nothing.
void RegisterTrackerClasses();
