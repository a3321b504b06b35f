/*
 * Keeps the player's timed effects in numbered slots, filled from server messages, and keeps the
 * icons and the effect list window in step with them. OnEffects writes the slots, then calls the
 * installed refreshers; RefreshWindows derives displayList from the slots only while the list
 * window is shown. SendRemove and CheckExpiry only send requests, so the slots change when the
 * server answers with a new list. The layers above hook in through three static function pointers,
 * which may be null.
 */
#include "game/features/effects/TimedEffectMgr.h"

#include "game/data/DataMgr.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/net/PacketReader.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/String.h"

namespace
{
// Bytes in one effect line: slot 1, effect id 2, end time 8, so 11 in all.
constexpr int32_t kLineSize = 1 + 2 + 8;
// The server-time values that are dates (the class library's range of such values).
constexpr double kFirstDateValue = -657435.0;
constexpr double kLastDateValue = 2958466.0;

bool IsDateValue(double value)
{
    // Both bounds are exclusive. A NaN fails both comparisons and so counts as no date.
    return value > kFirstDateValue && value < kLastDateValue;
}

WindowBase* ShownListWindow()
{
    if (!UIMgr::HasInstance())
        return nullptr;
    WindowBase* window = UIMgr::get_Instance()->GetWindow(TimedEffectMgr::kListWindowId);
    return window != nullptr && window->IsShown() ? window : nullptr;
}

// These pointers are static and not part of the manager, so Reset leaves them installed for the
// next session.
TimedEffectMgr::MainActorRefresher s_MainActorRefresher = nullptr;
TimedEffectMgr::HudRefresher s_HudRefresher = nullptr;
TimedEffectMgr::ListRefresher s_ListRefresher = nullptr;

StatusEffectRow RecordOf(uint16_t id)
{
    // Id 0 marks an empty slot, so it gets a blank row without a table lookup.
    if (id == 0)
        return StatusEffectRow{};
    return DataMgr::get_Instance()->GetStatusEffect(id);
}
} // namespace

TimedEffectMgr::TimedEffectMgr()
{
    // Created once and afterwards only cleared and refilled, so a pointer from GetDisplayList
    // stays good across rebuilds.
    displayList = Runtime::New<System::Collections::Generic::List<TimedEffectSlot>>();
}

void TimedEffectMgr::OnEffects(PacketReader& body)
{
    const uint8_t count = PacketCodec::ReadByte(body);
    // Stops at the first line that is not complete. A count of 3 with 25 bytes left reads two
    // lines and leaves the last 3 bytes alone.
    for (int32_t i = 0; i < count && body.Remaining() >= kLineSize; ++i)
    {
        const uint8_t slot = PacketCodec::ReadByte(body);
        const uint16_t id = PacketCodec::ReadUInt16(body);
        const double endTime = PacketCodec::ReadDouble(body);
        // Checked only after all three values are read, so that skipping a bad slot leaves the
        // reader at the start of the next line.
        if (slot >= kSlotCount)
            continue;
        slots[slot].record = RecordOf(id);
        // The server's id is written over the one in the row. A slot counts as occupied when this
        // id is not 0, so the effect stays listed even if its table row came back blank.
        slots[slot].record.id = id;
        slots[slot].endTime = IsDateValue(endTime) ? endTime : 0.0;
    }
    RefreshMainActor();
    RefreshWindows();
    // Set after the refreshes, so a refresher that asks IsReceived during the first list still
    // gets false.
    received = true;
}

// Returns the refresher it replaces, so a caller can put it back later; null uninstalls.
TimedEffectMgr::MainActorRefresher TimedEffectMgr::SetMainActorRefresher(MainActorRefresher refresher)
{
    const MainActorRefresher previous = s_MainActorRefresher;
    s_MainActorRefresher = refresher;
    return previous;
}

void TimedEffectMgr::RefreshMainActor()
{
    if (s_MainActorRefresher != nullptr)
        s_MainActorRefresher();
}

TimedEffectMgr::ListRefresher TimedEffectMgr::SetListRefresher(ListRefresher refresher)
{
    const ListRefresher previous = s_ListRefresher;
    s_ListRefresher = refresher;
    return previous;
}

TimedEffectMgr::HudRefresher TimedEffectMgr::SetHudRefresher(HudRefresher refresher)
{
    const HudRefresher previous = s_HudRefresher;
    s_HudRefresher = refresher;
    return previous;
}

void TimedEffectMgr::OnRemoveResult(uint8_t result)
{
    if (result == 2 || result == 3)
        PromptMgr::get_Instance()->ShowMessage(
            kTipStyle, System::String::NewUtf8(result == 2 ? kRemoveRefusedText : kRemoveMissingText));
    // The reply does not touch the slots, so a removed effect leaves the list only when OnEffects
    // brings new slot contents.
    RefreshWindows();
}

void TimedEffectMgr::SendRemove(uint8_t slot, uint16_t effectId)
{
    // Noted when the request goes out, before the server has answered, so it does not prove that
    // the removal succeeded.
    lastRemovedId = effectId;
    PacketCodec::WriteByte(slot);
    PacketCodec::WriteUInt16(effectId);
    NetClient::Send(kGroup, kRemoveSubtype, true);
}

int32_t TimedEffectMgr::SlotForRemoval(int32_t listIndex, uint16_t effectId) const
{
    // A list index is not a slot number, because the list leaves out empty slots. With the id in
    // slots 3 and 8 the loop runs on and yields 8; with no match the list index itself is
    // returned.
    int32_t found = listIndex;
    for (int32_t i = 0; i < kSlotCount; ++i)
        if (slots[i].record.id == effectId)
            found = i;
    return found;
}

void TimedEffectMgr::CheckExpiry()
{
    for (int32_t i = 0; i < kSlotCount; ++i)
    {
        // An exact comparison works here because OnEffects stores a literal 0.0 for values that
        // are no date. It also means that FromOADate below only gets values within its range.
        if (slots[i].endTime == 0.0)
            continue;
        const System::DateTime end = System::DateTime::FromOADate(slots[i].endTime);
        // An effect whose end equals the current server time already counts as ended.
        if (DataMgr::get_Instance()->GetServerNow().GetTicks() < end.GetTicks())
            RefreshWindows();
        else
            NetClient::Send(kGroup, kListSubtype, true);
    }
}

void TimedEffectMgr::RefreshWindows()
{
    // The icons are refreshed whether or not the list window is open; everything after this is for
    // the window alone.
    if (s_HudRefresher != nullptr)
        s_HudRefresher();
    WindowBase* list = ShownListWindow();
    if (list == nullptr)
        return;
    // Must run before the list refresher, which draws from displayList.
    RebuildDisplayList();
    if (s_ListRefresher != nullptr)
        s_ListRefresher();
    if (displayList->GetCount() == 0)
        UIMgr::get_Instance()->HideWindow(kListWindowId, true);
}

void TimedEffectMgr::RebuildDisplayList()
{
    displayList->Clear();
    // Entries follow slot order. With slots 4 and 9 occupied, they become list entries 0 and 1.
    for (const TimedEffectSlot& slot : slots)
        if (slot.record.id != 0)
            displayList->Add(slot);
}

bool TimedEffectMgr::HasKind113() const
{
    for (const TimedEffectSlot& slot : slots)
    {
        const StatusEffectRow& row = slot.record;
        if (row.id == 0)
            continue;
        // One match in any of these five fields of any occupied slot is enough.
        for (const uint8_t value : {row.value5, row.attachPoint, row.value9, row.value10, row.value11})
            if (value == kConfirmInteractionKind)
                return true;
    }
    return false;
}

void TimedEffectMgr::Reset()
{
    // Empties the data without refreshing any window.
    for (TimedEffectSlot& slot : slots)
        slot = TimedEffectSlot{};
    displayList->Clear();
    received = false;
    lastRemovedId = 0;
}

const TimedEffectSlot& TimedEffectMgr::GetSlot(int32_t index) const
{
    // An index such as -1 or 20 gets this shared empty slot, so callers always receive a valid
    // reference and can test its id for 0.
    static const TimedEffectSlot s_Empty{};
    return index >= 0 && index < kSlotCount ? slots[index] : s_Empty;
}

void TimedEffectMgr::OnEffectsMessage(Packet& packet)
{
    get_Instance()->OnEffects(packet.body);
}

void TimedEffectMgr::OnRemoveMessage(Packet& packet)
{
    get_Instance()->OnRemoveResult(PacketCodec::ReadByte(packet.body));
}

void TimedEffectMgr::RegisterHandlers()
{
    // Requests and replies share the same group and subtype numbers: this subtype is also what
    // CheckExpiry sends.
    NetClient::RegisterHandler(kGroup, kListSubtype, &OnEffectsMessage);
    NetClient::RegisterHandler(kGroup, kRemoveSubtype, &OnRemoveMessage);
}

void TimedEffectMgr::RegisterClass(Runtime::ClassBuilder<TimedEffectMgr>& builder)
{
    builder.Field("displayList", &TimedEffectMgr::displayList);
    builder.Field("received", &TimedEffectMgr::received);
    builder.Field("lastRemovedId", &TimedEffectMgr::lastRemovedId);
}

void RegisterTimedEffectClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<TimedEffectSlot>(game, "", "TimedEffectSlot");
    Runtime::RegisterClass<TimedEffectMgr, System::Object>(game, "", "TimedEffectMgr");
}
