/*
 * Keeps the progress entries and the tables they are judged by, and exchanges entry and feed
 * messages with the server. A reply writes into the fixed array and takes each entry's id from the
 * progress records, so the records have to be set first for the entries to count as filled. The
 * views read through GetCurrentList, which filters the array anew on each call. FetchEntries and
 * OnEntriesReply share one continuation slot, which carries the caller's next step across the
 * wait.
 */
#include "game/windows/entryprogress/ProgressEntryMgr.h"

#include "engine/scripting/api/core/Debug.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/net/PacketReader.h"
#include "game/ui/UIMgr.h"
#include "game/windows/bag/BagMgr.h"
#include "game/windows/entryprogress/EntryProgressWindow.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <cmath>
#include <string>

namespace
{
// The dates the clock can hold, as the from-OA-date conversion accepts them.
bool IsHoldableDate(double value)
{
    return std::isfinite(value) && value > -657435.0 && value < 2958466.0;
}

// One entry of the 3/21 reply: index, kind, key, expiry.
constexpr int32_t kEntryBytes = 1 + 1 + 2 + 8;
} // namespace

void ProgressEntry::RegisterClass(Runtime::ClassBuilder<ProgressEntry>& builder)
{
    builder.Field("kind", &ProgressEntry::kind);
    builder.Field("entryId", &ProgressEntry::entryId);
    builder.Field("expiry", &ProgressEntry::expiry);
    builder.Field("progress", &ProgressEntry::progress);
    builder.Field("altTextFlag", &ProgressEntry::altTextFlag);
    builder.Field("progressKey", &ProgressEntry::progressKey);
}

void ProgressRecord::RegisterClass(Runtime::ClassBuilder<ProgressRecord>& builder)
{
    builder.Field("key", &ProgressRecord::key);
    builder.Field("entryId", &ProgressRecord::entryId);
    builder.Field("capacity", &ProgressRecord::capacity);
    builder.Field("progressType", &ProgressRecord::progressType);
    builder.Field("firstTextId", &ProgressRecord::firstTextId);
    builder.Field("secondTextId", &ProgressRecord::secondTextId);
}

ProgressEntryMgr::ProgressEntryMgr()
    : entries(System::ArrayOf<ProgressEntry>::New(kEntryCount)),
      records(Runtime::New<System::Collections::Generic::Dictionary<uint16_t, ProgressRecord>>()),
      materialsOfType(Runtime::New<System::Collections::Generic::Dictionary<uint8_t, System::ArrayOf<uint16_t>*>>()),
      kindFlags(Runtime::New<System::Collections::Generic::Dictionary<uint8_t, uint16_t>>())
{
}

// Puts back only the static selection; the entries and tables stay, so a later FetchEntries can
// still find held entries and send nothing.
void ProgressEntryMgr::OnRelease()
{
    SelectedEntry = -1;
    FeedAmount = 1;
}

void ProgressEntryMgr::SetProgressRecords(System::ArrayOf<ProgressRecord>* rows)
{
    records->Clear();
    for (int32_t i = 0; rows != nullptr && i < rows->GetLength(); ++i)
        records->Set(rows->At(i).key, rows->At(i));
}

// An unknown key gives a zeroed record. Its entry id 0 leaves a reply entry empty and its capacity
// 0 keeps an entry out of the current list, so callers need no separate found check.
ProgressRecord ProgressEntryMgr::GetProgressRecord(uint16_t key) const
{
    ProgressRecord record;
    records->TryGetValue(key, record);
    return record;
}

void ProgressEntryMgr::SetMaterialsOfType(uint8_t progressType, System::ArrayOf<uint16_t>* itemIds)
{
    materialsOfType->Set(progressType, itemIds);
}

System::ArrayOf<uint16_t>* ProgressEntryMgr::GetMaterialsOfType(uint8_t progressType) const
{
    System::ArrayOf<uint16_t>* ids = nullptr;
    if (!materialsOfType->TryGetValue(progressType, ids) || ids == nullptr)
        return System::ArrayOf<uint16_t>::New(0);
    // Up to five ids hand back the stored array itself, so a write to the result would change the
    // table; six or more give a fresh copy of the first five.
    if (ids->GetLength() <= kMaterialSlots)
        return ids;
    auto* firstFive = System::ArrayOf<uint16_t>::New(kMaterialSlots);
    for (int32_t i = 0; i < kMaterialSlots; ++i)
        firstFive->At(i) = ids->At(i);
    return firstFive;
}

void ProgressEntryMgr::SetKindFlag(uint8_t kindOffset, uint16_t flag)
{
    kindFlags->Set(kindOffset, flag);
}

void ProgressEntryMgr::SetMaterial(int32_t slot, uint16_t id, uint16_t count)
{
    if (slot < 0 || slot >= kMaterialSlots)
        return;
    materialIds[slot] = id;
    materialCounts[slot] = count;
}

ProgressEntry ProgressEntryMgr::GetEntry(int32_t index) const
{
    return index >= 0 && index < kEntryCount ? entries->At(index) : ProgressEntry{};
}

void ProgressEntryMgr::SetEntry(int32_t index, const ProgressEntry& entry)
{
    if (index >= 0 && index < kEntryCount)
        entries->At(index) = entry;
}

bool ProgressEntryMgr::HasEntries() const
{
    // Looks at the ids alone: an entry that has expired or reached its capacity still counts as
    // held.
    for (int32_t i = 0; i < kEntryCount; ++i)
        if (!entries->At(i).IsEmpty())
            return true;
    return false;
}

// An index into this list is a position among the entries that pass now, not the 0..19 index, and
// it can shift when an earlier entry expires or fills up.
ProgressEntryMgr::Entries* ProgressEntryMgr::GetCurrentList() const
{
    auto* list = Runtime::New<Entries>();
    const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
    for (int32_t i = 0; i < kEntryCount; ++i)
    {
        const ProgressEntry& entry = entries->At(i);
        if (entry.kind != kind || entry.IsEmpty() || entry.expiry < now)
            continue;
        // With a capacity of 100, progress 99 stays and 100 drops out. An entry whose key has no
        // record meets capacity 0 and drops out at any progress.
        if (entry.progress >= GetProgressRecord(entry.progressKey).capacity)
            continue;
        list->Add(entry);
    }
    return list;
}

ProgressEntry ProgressEntryMgr::EntryAt(int32_t index) const
{
    Entries* list = GetCurrentList();
    return index >= 0 && index < list->GetCount() ? list->Get(index) : ProgressEntry{};
}

int32_t ProgressEntryMgr::IndexOfEntryId(uint16_t entryId) const
{
    for (int32_t i = 0; i < kEntryCount; ++i)
        if (entries->At(i).entryId == entryId)
            return i;
    return -1;
}

bool ProgressEntryMgr::IsKindOpen(int32_t kind)
{
    if (kind <= 100)
        return false;
    if (kind == kFirstOpenKind)
        return true;
    // The table is keyed by the kind less 100, so kind 103 reads offset 3. A kind without a row
    // keeps flag 0, and the player data's answer for flag 0 decides.
    uint16_t flag = 0;
    get_Instance()->kindFlags->TryGetValue(static_cast<uint8_t>(kind - 100), flag);
    return PlayerDataMgr::get_Instance()->IsFlagSet(flag);
}

System::String* ProgressEntryMgr::GetKindTitle(int32_t kind)
{
    if (kind < 101 || kind > 105)
        return TextUtil::GetEmptyText();
    return TextUtil::GetText(kFirstKindTitle + static_cast<uint32_t>(kind - 101));
}

System::DateTime ProgressEntryMgr::NextRefreshTime(System::DateTime now)
{
    const System::DateTime day = now.GetDate();
    for (int32_t hour : {12, 16, 20})
    {
        const System::DateTime time = day.AddHours(hour);
        // The comparison is strict: at 12:00 exactly the answer is 16:00, and from 20:00 on the
        // loop ends without one and midnight is returned.
        if (now < time)
            return time;
    }
    return day.AddDays(1);
}

System::ArrayOf<uint16_t>* ProgressEntryMgr::GetMaterials(const ProgressRecord& record) const
{
    System::ArrayOf<uint16_t>* ofType = GetMaterialsOfType(record.progressType);
    BagMgr* bag = BagMgr::get_Instance();
    // The result's length is fixed when it is made, so the held ids are counted first. Both loops
    // have to apply the same test, or the second would overrun the array or leave zeros in it.
    // With ids 7, 0, 9 and only 9 in the bag, held is 1 and the result is just 9.
    int32_t held = 0;
    for (int32_t i = 0; i < ofType->GetLength(); ++i)
        held += ofType->At(i) != 0 && bag->HasId(ofType->At(i)) ? 1 : 0;
    auto* materials = System::ArrayOf<uint16_t>::New(held);
    for (int32_t i = 0, j = 0; i < ofType->GetLength(); ++i)
        if (ofType->At(i) != 0 && bag->HasId(ofType->At(i)))
            materials->At(j++) = ofType->At(i);
    return materials;
}

void ProgressEntryMgr::FetchEntries(void (*continuation)())
{
    if (HasEntries())
    {
        if (continuation != nullptr)
            continuation();
        return;
    }
    // There is one slot, so a second call before the reply replaces the first continuation.
    fetchContinuation = continuation;
    PacketCodec::WriteBool(firstRequest);
    firstRequest = false;
    NetClient::Send(kGroup, kEntriesSubtype, true);
}

void ProgressEntryMgr::SendFeed(const ProgressRecord& record, uint16_t itemId, uint16_t amount)
{
    // The test stands before the writes, so an amount of 0 leaves nothing written for a message
    // that is not sent.
    if (amount == 0)
        return;
    PacketCodec::WriteUInt16(record.key);
    PacketCodec::WriteUInt16(itemId);
    PacketCodec::WriteUInt16(amount);
    const std::string line = "Feed " + std::to_string(record.key) + " " + std::to_string(itemId) + " " + std::to_string(amount);
    NuvraEngine::Debug::Log(System::String::NewUtf8(line.c_str()));
    NetClient::Send(kGroup, kFeedSubtype, true);
}

void ProgressEntryMgr::RefreshWindow12()
{
    ProgressEntryMgr* mgr = get_Instance();
    if (!mgr->refreshFlag)
        return;
    ++mgr->refreshCount;
    EntryProgressWindow* window = EntryProgressWindow::Find();
    if (window != nullptr)
        window->RefreshAfterFetch();
}

void ProgressEntryMgr::OnEntriesReply(PacketReader& body)
{
    // Any first byte other than 1 leaves the held entries alone, yet the continuation below still
    // runs.
    if (PacketCodec::ReadByte(body) == 1)
    {
        const uint8_t count = PacketCodec::ReadByte(body);
        // A count larger than the body ends early: with 30 bytes left and a count of 5, two
        // entries of 12 bytes are read and the last 6 bytes stay unread.
        for (int32_t i = 0; i < count && body.Remaining() >= kEntryBytes; ++i)
        {
            const uint8_t index = PacketCodec::ReadByte(body);
            const uint8_t entryKind = PacketCodec::ReadByte(body);
            const uint16_t key = PacketCodec::ReadUInt16(body);
            const double expiry = PacketCodec::ReadDouble(body);
            // All four fields have been read by now, so skipping an entry leaves the reader at the
            // start of the next.
            if (index >= kEntryCount || !IsHoldableDate(expiry))
                continue;
            // The entry is changed in place: progress and altTextFlag are not in this reply and
            // keep their earlier values.
            ProgressEntry& entry = entries->At(index);
            entry.kind = entryKind;
            entry.progressKey = key;
            entry.entryId = GetProgressRecord(key).entryId;
            entry.expiry = System::DateTime::FromOADate(expiry);
        }
    }
    // The slot is emptied before the call, so a continuation that calls FetchEntries can store a
    // new one without it being wiped here.
    void (*continuation)() = fetchContinuation;
    fetchContinuation = nullptr;
    if (continuation != nullptr)
        continuation();
}

void ProgressEntryMgr::OnFeedReply(PacketReader& body)
{
    PacketCodec::ReadByte(body);
    // The refetch finds the entries held and refreshes window 12 at once; the progress itself
    // arrives with the server's progress update.
    FetchEntries(&RefreshWindow12);
}

void ProgressEntryMgr::OnEntriesMessage(Packet& packet)
{
    get_Instance()->OnEntriesReply(packet.body);
}

void ProgressEntryMgr::OnFeedMessage(Packet& packet)
{
    get_Instance()->OnFeedReply(packet.body);
}

void ProgressEntryMgr::RegisterHandlers()
{
    NetClient::RegisterHandler(kGroup, kEntriesSubtype, &OnEntriesMessage);
    NetClient::RegisterHandler(kGroup, kFeedSubtype, &OnFeedMessage);
}

void ProgressEntryMgr::RegisterClass(Runtime::ClassBuilder<ProgressEntryMgr>& builder)
{
    builder.Field("entries", &ProgressEntryMgr::entries);
    builder.Field("records", &ProgressEntryMgr::records);
    builder.Field("materialsOfType", &ProgressEntryMgr::materialsOfType);
    builder.Field("kindFlags", &ProgressEntryMgr::kindFlags);
    builder.Field("kind", &ProgressEntryMgr::kind);
    builder.Field("refreshFlag", &ProgressEntryMgr::refreshFlag);
}
