/*
 * Keeps the five tracker slots in step with the player's counters and tells window 51 which slot
 * to show. Counter events and Refresh both end in Apply, which picks the slot, lets RunSlotStep
 * change it and then calls ShowSlot; that order matters because ShowSlot looks at which slots are
 * empty after the change. The window and the notice queue are static hooks that may be null, and
 * slot changes do not depend on them. OnInit has to run before the other slot methods, which use
 * the slots without a null check.
 */
#include "game/features/trackers/TrackerMgr.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/trackers/TrackedRecord.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

TrackerSlot::TrackerSlot(int32_t slotNo) : SlotNo(slotNo)
{
    Reset();
}

void TrackerSlot::Reset()
{
    StepText = GetDefaultStepText();
    StepIndex = 0;
    CounterValue = 0;
    TrackedRecord = nullptr;
}

// With 4 steps this is true at StepIndex 3. A record without steps is not at its last step, as
// StepIndex + 1 is at least 1.
bool TrackerSlot::IsAtLastStep() const
{
    return TrackedRecord != nullptr && TrackedRecord->GetStepCount() == StepIndex + 1;
}

uint16_t TrackerSlot::GetRecordId() const
{
    return TrackedRecord != nullptr ? TrackedRecord->id : 0;
}

System::String* TrackerSlot::GetDefaultStepText()
{
    return System::String::NewUtf8("...");
}

void TrackerSlot::RegisterClass(Runtime::ClassBuilder<TrackerSlot>& builder)
{
    builder.Field("SlotNo", &TrackerSlot::SlotNo, Runtime::kFieldPublic);
    builder.Field("StepText", &TrackerSlot::StepText, Runtime::kFieldPublic);
    builder.Field("StepIndex", &TrackerSlot::StepIndex, Runtime::kFieldPublic);
    builder.Field("CounterValue", &TrackerSlot::CounterValue, Runtime::kFieldPublic);
    builder.Field("TrackedRecord", &TrackerSlot::TrackedRecord, Runtime::kFieldPublic);
}

void TrackerMgr::OnInit()
{
    GameEventHub::get_Instance()->AddListener<CounterEvent>(this);
    slot1 = Runtime::New<TrackerSlot>(1);
    slot2 = Runtime::New<TrackerSlot>(2);
    slot3 = Runtime::New<TrackerSlot>(3);
    slot4 = Runtime::New<TrackerSlot>(4);
    slot5 = Runtime::New<TrackerSlot>(5);
}

void TrackerMgr::Release()
{
    // Asks for an existing hub first, so that leaving does not depend on the hub still being there
    // at shutdown.
    if (GameEventHub::HasInstance())
        GameEventHub::get_Instance()->RemoveListener<CounterEvent>(this);
}

TrackerSlot* TrackerMgr::GetSlot(int32_t slotNo) const
{
    switch (slotNo)
    {
    case 1: return slot1;
    case 2: return slot2;
    case 3: return slot3;
    case 4: return slot4;
    case 5: return slot5;
    default: return nullptr;
    }
}

void TrackerMgr::OnCounterEvent(CounterEvent event)
{
    // An entry of 0x00032328 splits into counter id 0x2328 = 9000 and value 3. Just the low byte
    // of the field decides removal; its higher bits are ignored.
    const uint32_t entry = static_cast<uint32_t>(event.entry);
    Apply(static_cast<uint16_t>(entry & 0xFFFF), static_cast<uint16_t>(entry >> 16), (event.field & 0xFF) == 0);
}

// Both passes call Apply with removed = false, so a refresh can fill slots and move steps but does
// not empty a slot whose counter has gone. The second pass covers held records whose counterId
// differs from their row id or lies outside the range.
void TrackerMgr::Refresh()
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (int32_t i = 0; i < PlayerDataMgr::kCounterSlotCount; ++i)
    {
        const CounterSlot counter = player->GetCounterSlot(i);
        if (counter.id != 0 && counter.id >= kFirstRefreshCounter && counter.id <= kLastRefreshCounter)
            Apply(counter.id, counter.value, false);
    }
    for (int32_t n = 1; n <= kSlotCount; ++n)
    {
        TrackerSlot* slot = GetSlot(n);
        if (slot->TrackedRecord != nullptr)
            RecheckRecord(slot->TrackedRecord);
    }
}

void TrackerMgr::Apply(uint16_t counterId, uint16_t value, bool removed)
{
    // The counter id serves as the row id here. Without a table, without such a row, or with a row
    // whose slot is 0, the search falls back to the slots' held records by their counterId.
    TrackedRecord* record = records != nullptr ? records->Find(counterId) : nullptr;
    int32_t target;
    bool inSlot;
    if (record != nullptr && record->slotNo != 0)
    {
        target = record->slotNo;
        inSlot = false;
    }
    else
    {
        target = FindSlotOf(counterId);
        inSlot = target != 0;
    }
    // Slots are 1..5: a record naming another slot has no handler and changes nothing.
    if (TrackerSlot* slot = GetSlot(target))
        RunSlotStep(slot, value, removed, inSlot, record);
    ShowSlot(target, removed);
}

void TrackerMgr::RunSlotStep(TrackerSlot* slot, uint16_t value, bool removed, bool inSlot, TrackedRecord* record)
{
    // A removal for an already empty slot returns without a notice. Otherwise the title has to be
    // read before Reset, which drops the record it comes from.
    if (removed)
    {
        if (slot->TrackedRecord == nullptr)
            return;
        removedTitle = TextUtil::GetText(slot->TrackedRecord->titleTextId);
        QueueNotice(kRemovedText, removedTitle);
        slot->Reset();
        return;
    }
    // inSlot comes from FindSlotOf, which returns a slot number only where a record is held, so
    // the record is used here without a null check. The step index stays; the text is fetched
    // again for that step.
    if (inSlot)
    {
        slot->CounterValue = value;
        slot->StepText = TextUtil::GetText(slot->TrackedRecord->GetStepTextId(slot->StepIndex));
        return;
    }
    if (record == nullptr)
        return;
    // The notice goes out only when the slot was empty, so later values for the same record move
    // the step silently.
    if (slot->TrackedRecord == nullptr)
    {
        slot->TrackedRecord = record;
        addedTitle = TextUtil::GetText(record->titleTextId);
        QueueNotice(kAddedText, addedTitle);
    }
    // A record arriving for a slot that holds another keeps the held record and only moves the
    // step, read from the arriving record.
    if (value < record->GetStepCount())
    {
        // A record with 4 steps accepts values 0 to 3. A value of 4 skips this block, and a slot
        // filled just above then keeps step 0 and the default text from Reset.
        slot->StepIndex = value;
        slot->StepText = TextUtil::GetText(record->GetStepTextId(value));
    }
}

void TrackerMgr::QueueNotice(uint32_t textId, System::String* title)
{
    if (s_Notices == nullptr)
        return;
    s_Notices(kNoticeStyle, System::StringFormatter::Format(TextUtil::GetText(textId), {title}));
}

void TrackerMgr::ShowSlot(int32_t slotNo, bool removed)
{
    TrackerWindow* window = GetWindow51();
    if (window == nullptr)
        return;
    // A target of 0, meaning that no slot follows the counter, ends in the default case and leaves
    // the window alone.
    switch (slotNo)
    {
    case 1:
    case 2:
    case 3:
        // Slots 4 and 5 keep the window while they hold a record.
        if (!slot4->IsEmpty() || !slot5->IsEmpty())
            return;
        window->ShowSlot(slotNo);
        break;
    case 4:
    case 5:
        // A removal in slot 4 brings the window back to track 1; an update in slot 4 shows track
        // 4, whatever track was on view.
        window->ShowSlot(removed ? 1 : slotNo);
        break;
    default:
        return;
    }
    window->Redraw();
}

void TrackerMgr::RecheckRecord(TrackedRecord* record)
{
    // A record with counterId 0 has no counter to recheck. When the player has no such counter,
    // the slot keeps its present step.
    if (record == nullptr || record->counterId == 0)
        return;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const int32_t index = player->FindCounter(record->counterId);
    if (index < 0)
        return;
    const CounterSlot counter = player->GetCounterSlot(index);
    Apply(counter.id, counter.value, false);
}

// Searches from slot 1 upwards, so the lowest slot wins if two held records share a counter.
int32_t TrackerMgr::FindSlotOf(uint16_t counterId) const
{
    if (counterId == 0)
        return 0;
    for (int32_t n = 1; n <= kSlotCount; ++n)
    {
        const TrackerSlot* slot = GetSlot(n);
        if (slot->TrackedRecord != nullptr && slot->TrackedRecord->counterId == counterId)
            return n;
    }
    return 0;
}

// Empties the slots without notices and without redrawing the window.
void TrackerMgr::ResetSlots()
{
    for (int32_t n = 1; n <= kSlotCount; ++n)
        GetSlot(n)->Reset();
}

uint8_t TrackerMgr::GetSlotNoOf(const TrackedRecord* record)
{
    return record != nullptr ? record->slotNo : 0;
}

// The quoted names are what gets registered, so renaming a member does not change them.
void TrackerMgr::RegisterClass(Runtime::ClassBuilder<TrackerMgr>& builder)
{
    builder.Field("Slot1", &TrackerMgr::slot1);
    builder.Field("Slot2", &TrackerMgr::slot2);
    builder.Field("Slot3", &TrackerMgr::slot3);
    builder.Field("Slot4", &TrackerMgr::slot4);
    builder.Field("Slot5", &TrackerMgr::slot5);
    builder.Field("RemovedTitle", &TrackerMgr::removedTitle);
    builder.Field("AddedTitle", &TrackerMgr::addedTitle);
    builder.Field("records", &TrackerMgr::records);
}

void RegisterTrackerClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations, so a repeated call returns at once and no class is registered
    // twice.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<TrackedRecord, System::Object>(game, "", "TrackedRecord");
    Runtime::RegisterClass<TrackedRecordTable, System::Object>(game, "", "TrackedRecordTable");
    Runtime::RegisterClass<TrackerSlot, System::Object>(game, "", "TrackerSlot");
    Runtime::RegisterClass<TrackerMgr, System::Object>(game, "", "TrackerMgr");
}
