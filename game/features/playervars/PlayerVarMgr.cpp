/*
 * Holds four tables of player variables (byte pairs, 16-bit, 32-bit and double values) and asks
 * the server for those not yet known. Each table has its values, a bit array marking the known ids
 * and a list of waiting batches. A request whose ids are all known is answered at once; otherwise
 * its batch waits and only the unknown ids are sent. Update replies store and announce their
 * records and then try the waiting batches again, while full tables only store. The shared logic
 * sits in VarTableOps, which picks the table at compile time.
 */
#include "game/features/playervars/PlayerVarMgr.h"

#include "engine/scripting/api/core/Debug.h"
#include "game/framework/GameLog.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
// The short variable whose updates OnVarChanged passes on to s_OpenedItemHandler.
constexpr int32_t kShortGoalVar = 73;

// Ids count from 1: id 1 is bit 0 of byte 0, id 8 is bit 7 of the same byte and id 9 is bit 0 of
// byte 1. Id 0, negative ids and ids past the array read as not known.
bool IsBitSet(const System::ArrayOf<uint8_t>* flags, int32_t id)
{
    // The test for id < 1 is needed on its own: (0 - 1) / 8 is 0 in C++, so id 0 would pass the
    // length test and then shift by -1.
    if (id < 1 || (id - 1) / 8 >= flags->GetLength())
        return false;
    return (flags->Data()[(id - 1) / 8] & (1u << ((id - 1) % 8))) != 0;
}

// Uses the numbering of IsBitSet and silently ignores ids the array has no bit for. A setter may
// therefore store a value in slot 0, but id 0 never becomes known.
void SetBit(System::ArrayOf<uint8_t>* flags, int32_t id, bool on)
{
    if (id < 1 || (id - 1) / 8 >= flags->GetLength())
        return;
    uint8_t& byte = flags->Data()[(id - 1) / 8];
    const uint8_t bit = static_cast<uint8_t>(1u << ((id - 1) % 8));
    byte = on ? static_cast<uint8_t>(byte | bit) : static_cast<uint8_t>(byte & ~bit);
}

// Overwrites the elements in place, so the array object and its length stay the same.
template <class T>
void Zero(System::ArrayOf<T>* values)
{
    for (int32_t i = 0; i < values->GetLength(); ++i)
        values->Data()[i] = T{};
}

void Warn(const std::string& text)
{
    NuvraEngine::Debug::LogWarning(System::String::NewUtf8(text.c_str()));
}
} // namespace

// What differs between the four tables; the request, reply and completion rules are one body.
struct PairTable
{
    using Batch = PairVarBatch;
    using Callback = PairVarCallback;
    using Entry = PairVarEntry;
    using Entries = PairVarEntries;
    static constexpr const char* kName = "pair";
    // Selects the branches in VarTableOps and is also the kind number given to OnVarChanged, so a
    // change affects both.
    static constexpr int32_t kKind = 0;
    static constexpr uint8_t kSubtype = PlayerVarMgr::kPairUpdate;
    // Bytes per record in an update reply, id included: 1 + 1 + 1 here, 1 + 2 for short, 1 + 4 for
    // int and 1 + 8 for double. It has to match what Read takes from the body, since OnUpdate
    // checks the reply's length with it.
    static constexpr int32_t kRecordSize = 3;
};
struct ShortTable
{
    using Batch = ShortVarBatch;
    using Callback = ShortVarCallback;
    using Entry = ShortVarEntry;
    using Entries = ShortVarEntries;
    static constexpr const char* kName = "short";
    static constexpr int32_t kKind = 1;
    static constexpr uint8_t kSubtype = PlayerVarMgr::kShortUpdate;
    static constexpr int32_t kRecordSize = 3;
};
struct IntTable
{
    using Batch = IntVarBatch;
    using Callback = IntVarCallback;
    using Entry = IntVarEntry;
    using Entries = IntVarEntries;
    static constexpr const char* kName = "int";
    static constexpr int32_t kKind = 2;
    static constexpr uint8_t kSubtype = PlayerVarMgr::kIntUpdate;
    static constexpr int32_t kRecordSize = 5;
};
struct DoubleTable
{
    using Batch = DoubleVarBatch;
    using Callback = DoubleVarCallback;
    using Entry = DoubleVarEntry;
    using Entries = DoubleVarEntries;
    static constexpr const char* kName = "double";
    static constexpr int32_t kKind = 3;
    static constexpr uint8_t kSubtype = PlayerVarMgr::kDoubleUpdate;
    static constexpr int32_t kRecordSize = 9;
};

// Static functions only; the state stays in the manager passed in. Branches not chosen by if
// constexpr aren't instantiated, which lets one body use first and second for the pair and value
// for the other entries.
template <class Table>
struct VarTableOps
{
    using Batch = typename Table::Batch;
    using Entry = typename Table::Entry;
    using Entries = typename Table::Entries;
    using Pending = System::Collections::Generic::List<Batch*>;

    static Pending* GetPending(PlayerVarMgr* m)
    {
        if constexpr (Table::kKind == 0)
            return m->pendingPair;
        else if constexpr (Table::kKind == 1)
            return m->pendingShort;
        else if constexpr (Table::kKind == 2)
            return m->pendingInt;
        else
            return m->pendingDouble;
    }

    static const System::ArrayOf<uint8_t>* GetFlags(const PlayerVarMgr* m)
    {
        if constexpr (Table::kKind == 0)
            return m->pairFlags;
        else if constexpr (Table::kKind == 1)
            return m->shortFlags;
        else if constexpr (Table::kKind == 2)
            return m->intFlags;
        else
            return m->doubleFlags;
    }

    static bool IsKnown(const PlayerVarMgr* m, int32_t id) { return IsBitSet(GetFlags(m), id); }

    // Reads through the manager's getters. Complete calls it only after all the batch's ids were
    // found known, so the values are stored ones.
    static Entry Make(const PlayerVarMgr* m, uint8_t id)
    {
        if constexpr (Table::kKind == 0)
        {
            const PairVarEntry pair = m->GetPairVar(id);
            return PairVarEntry{id, pair.first, pair.second};
        }
        else if constexpr (Table::kKind == 1)
            return ShortVarEntry{id, m->GetShortVar(id)};
        else if constexpr (Table::kKind == 2)
            return IntVarEntry{id, m->GetIntVar(id)};
        else
            return DoubleVarEntry{id, m->GetDoubleVar(id)};
    }

    // Takes the id, then the value. Each read moves the reader on, so the order of the statements
    // is the order of the record on the wire.
    static Entry Read(PacketReader& body)
    {
        Entry entry{};
        entry.id = PacketCodec::ReadByte(body);
        if constexpr (Table::kKind == 0)
        {
            entry.first = PacketCodec::ReadByte(body);
            entry.second = PacketCodec::ReadByte(body);
        }
        else if constexpr (Table::kKind == 1)
            entry.value = PacketCodec::ReadUInt16(body);
        else if constexpr (Table::kKind == 2)
            entry.value = PacketCodec::ReadUInt32(body);
        else
            entry.value = PacketCodec::ReadDouble(body);
        return entry;
    }

    // The setters check the range, so a record with an id beyond the table is read off the body
    // but not stored.
    static void Store(PlayerVarMgr* m, const Entry& entry)
    {
        if constexpr (Table::kKind == 0)
            m->SetPairVar(entry.id, entry.first, entry.second);
        else if constexpr (Table::kKind == 1)
            m->SetShortVar(entry.id, entry.value);
        else if constexpr (Table::kKind == 2)
            m->SetIntVar(entry.id, entry.value);
        else
            m->SetDoubleVar(entry.id, entry.value);
    }

    // The completion itself, behind the manager's four TryComplete*Batch.
    static bool Complete(PlayerVarMgr* m, Batch* batch)
    {
        // Tests the known bits of all ids, not the missing list, so values that came with another
        // batch's reply or a full table count too. Nothing is changed before this loop ends, so a
        // batch that fails here can be tried again.
        const int32_t count = batch->ids->GetCount();
        for (int32_t i = 0; i < count; ++i)
        {
            if (!IsKnown(m, batch->ids->Get(i)))
                return false;
        }
        auto* entries = Runtime::New<Entries>(count);
        // An id requested twice is one key (its value is the same both times).
        for (int32_t i = 0; i < count; ++i)
        {
            const uint8_t id = batch->ids->Get(i);
            entries->Set(id, Make(m, id));
        }
        // The callback is taken out before Clear and called last, when the batch has already been
        // emptied.
        typename Table::Callback* callback = batch->callback;
        batch->Clear();
        if (callback != nullptr)
            callback->Invoke(true, entries);
        return true;
    }

    // The request and the update reply complete their batches through the manager's own
    // completion of the table.
    static bool TryComplete(PlayerVarMgr* m, Batch* batch)
    {
        if constexpr (Table::kKind == 0)
            return m->TryCompletePairBatch(batch);
        else if constexpr (Table::kKind == 1)
            return m->TryCompleteShortBatch(batch);
        else if constexpr (Table::kKind == 2)
            return m->TryCompleteIntBatch(batch);
        else
            return m->TryCompleteDoubleBatch(batch);
    }

    // An empty request calls back with false and no entries; a request whose ids are all known
    // calls back before this returns; the rest are answered later from OnUpdate. For ids 3, 5 and
    // 9 with only 5 known, the batch keeps all three, but the message carries the count 2 and then
    // 3 and 9.
    static void RequestMany(PlayerVarMgr* m, System::ArrayOf<uint8_t>* ids, typename Table::Callback* callback)
    {
        if (ids == nullptr || ids->GetLength() == 0)
        {
            if (callback != nullptr)
                callback->Invoke(false, static_cast<Entries*>(nullptr));
            return;
        }
        auto* batch = Runtime::New<Batch>();
        batch->callback = callback;
        for (int32_t i = 0; i < ids->GetLength(); ++i)
        {
            const uint8_t id = ids->Data()[i];
            batch->ids->Add(id);
            if (!IsKnown(m, id))
                batch->missingIds->Add(id);
        }
        if (batch->missingIds->GetCount() == 0)
        {
            // The result isn't needed: with no missing ids the completion succeeds, and the batch
            // never enters the waiting list.
            TryComplete(m, batch);
            return;
        }
        // Queued before the send, so the batch is already in the list when the reply is handled.
        GetPending(m)->Add(batch);
        PacketCodec::WriteByte(static_cast<uint8_t>(batch->missingIds->GetCount()));
        for (int32_t i = 0; i < batch->missingIds->GetCount(); ++i)
            PacketCodec::WriteByte(batch->missingIds->Get(i));
        NetClient::Send(PlayerVarMgr::kGroup, Table::kSubtype, true);
    }

    // Runs after Store, so a listener that reads the manager sees the new value. The goal check is
    // only for short and int variables, which carry a single integer; OnVarChanged is called for
    // all four kinds.
    static void Announce(const Entry& entry)
    {
        if constexpr (Table::kKind == 1 || Table::kKind == 2)
        {
            if (PlayerVarMgr::s_GoalCheck != nullptr)
                PlayerVarMgr::s_GoalCheck(entry.id, entry.value);
        }
        PlayerVarMgr::OnVarChanged(Table::kKind, entry.id);
    }

    static void OnUpdate(PlayerVarMgr* m, PacketReader& body)
    {
        const int32_t count = PacketCodec::ReadByte(body);
        // Checked before the first record is read, so a reply that is too short changes nothing. A
        // count of 4 in the double table needs 4 * 9 = 36 bytes. Surplus bytes don't cause a
        // refusal.
        if (count * Table::kRecordSize > body.Remaining())
        {
            Warn(std::string("Player variables: a ") + Table::kName + " reply promises " + std::to_string(count) +
                 " records in " + std::to_string(body.Remaining() < 0 ? 0 : body.Remaining()) + " bytes; refused.");
            return;
        }
        // One bit for each possible id byte, 32 * 8 = 256. Here ids count from 0, unlike in the
        // known bits: id 73 is byte 9, bit 1, where the known bits have it at byte 9, bit 0.
        uint8_t seen[32] = {};
        bool repeated = false;
        for (int32_t i = 0; i < count; ++i)
        {
            const Entry entry = Read(body);
            uint8_t& byte = seen[entry.id / 8];
            const uint8_t bit = static_cast<uint8_t>(1u << (entry.id % 8));
            repeated = repeated || (byte & bit) != 0;
            byte = static_cast<uint8_t>(byte | bit);
            // Records are stored and announced one by one, so a handler called for the first still
            // sees the old values of those after it.
            Store(m, entry);
            Announce(entry);
        }
        if (repeated)
            Warn(std::string("Player variables: a ") + Table::kName + " reply names an id more than once; the last value is kept.");
        Pending* pending = GetPending(m);
        // Batches are tried only after the whole reply is stored, oldest first, and one reply can
        // finish several. The index moves on only past a batch that stays; after a removal the
        // next one has slid into the same place.
        for (int32_t i = 0; i < pending->GetCount();)
        {
            Batch* batch = pending->Get(i);
            if (!TryComplete(m, batch))
            {
                ++i;
                continue;
            }
            // A callback may have reset the store or queued requests of its own.
            if (i < pending->GetCount() && pending->Get(i) == batch)
                pending->RemoveAt(i);
        }
    }
};

// The flag arrays hold one bit per id: 26 bytes reach id 208, 13 reach 104, 7 reach 56 and 4 reach
// 32. An id past the last bit can't be marked known, so a table that gets more slots may need a
// longer flag array as well.
PlayerVarMgr::PlayerVarMgr()
    : pendingPair(Runtime::New<System::Collections::Generic::List<PairVarBatch*>>()),
      pairFlags(System::ArrayOf<uint8_t>::New(26)), pairFirst(System::ArrayOf<uint8_t>::New(kPairSlots)),
      pairSecond(System::ArrayOf<uint8_t>::New(kPairSlots)),
      pendingShort(Runtime::New<System::Collections::Generic::List<ShortVarBatch*>>()),
      shortFlags(System::ArrayOf<uint8_t>::New(13)), shortValues(System::ArrayOf<uint16_t>::New(kShortSlots)),
      pendingInt(Runtime::New<System::Collections::Generic::List<IntVarBatch*>>()),
      intFlags(System::ArrayOf<uint8_t>::New(7)), intValues(System::ArrayOf<uint32_t>::New(kIntSlots)),
      pendingDouble(Runtime::New<System::Collections::Generic::List<DoubleVarBatch*>>()),
      doubleFlags(System::ArrayOf<uint8_t>::New(4)), doubleValues(System::ArrayOf<double>::New(kDoubleSlots))
{
}

namespace
{
// Wraps a single id in an array, so that a request for one takes the same path as a request for
// many.
System::ArrayOf<uint8_t>* OneId(uint8_t id)
{
    auto* ids = System::ArrayOf<uint8_t>::New(1);
    ids->Data()[0] = id;
    return ids;
}
} // namespace

// The callback gets a dictionary here too, with the one id as its key.
void PlayerVarMgr::RequestOneOf4_106(uint8_t id, PairVarCallback* callback)
{
    RequestManyOf4_106(OneId(id), callback);
}
void PlayerVarMgr::RequestManyOf4_106(System::ArrayOf<uint8_t>* ids, PairVarCallback* callback)
{
    VarTableOps<PairTable>::RequestMany(this, ids, callback);
}
void PlayerVarMgr::RequestOneOf4_114(uint8_t id, ShortVarCallback* callback)
{
    RequestManyOf4_114(OneId(id), callback);
}
void PlayerVarMgr::RequestManyOf4_114(System::ArrayOf<uint8_t>* ids, ShortVarCallback* callback)
{
    VarTableOps<ShortTable>::RequestMany(this, ids, callback);
}
void PlayerVarMgr::RequestOneOf4_119(uint8_t id, IntVarCallback* callback)
{
    RequestManyOf4_119(OneId(id), callback);
}
void PlayerVarMgr::RequestManyOf4_119(System::ArrayOf<uint8_t>* ids, IntVarCallback* callback)
{
    VarTableOps<IntTable>::RequestMany(this, ids, callback);
}
void PlayerVarMgr::RequestOneOf4_130(uint8_t id, DoubleVarCallback* callback)
{
    RequestManyOf4_130(OneId(id), callback);
}
void PlayerVarMgr::RequestManyOf4_130(System::ArrayOf<uint8_t>* ids, DoubleVarCallback* callback)
{
    VarTableOps<DoubleTable>::RequestMany(this, ids, callback);
}

void PlayerVarMgr::OnPairVarUpdate(PacketReader& body)
{
    VarTableOps<PairTable>::OnUpdate(this, body);
}
void PlayerVarMgr::OnShortVarUpdate(PacketReader& body)
{
    VarTableOps<ShortTable>::OnUpdate(this, body);
}
void PlayerVarMgr::OnIntVarUpdate(PacketReader& body)
{
    VarTableOps<IntTable>::OnUpdate(this, body);
}
void PlayerVarMgr::OnDoubleVarUpdate(PacketReader& body)
{
    VarTableOps<DoubleTable>::OnUpdate(this, body);
}

namespace
{
// Run before a table handler touches any value, so a table that is too short leaves the old one as
// it was. Longer bodies pass.
bool TableFits(const PacketReader& body, int32_t bytes, const char* name)
{
    if (body.Remaining() >= bytes)
        return true;
    Warn(std::string("Player variables: a full ") + name + " table of " +
         std::to_string(body.Remaining() < 0 ? 0 : body.Remaining()) + " bytes is short of " + std::to_string(bytes) +
         "; refused.");
    return false;
}
} // namespace

void PlayerVarMgr::OnPairVarTable(PacketReader& body)
{
    // One leading byte, then two for each id from 1 up; slot 0 isn't part of the message.
    if (!TableFits(body, 1 + 2 * (kPairSlots - 1), "pair"))
        return;
    // Read only to step past it; without this each pair would be taken one byte too early.
    PacketCodec::ReadByte(body);
    pairFirst->Data()[0] = 0;
    pairSecond->Data()[0] = 0;
    for (int32_t id = 1; id < kPairSlots; ++id)
    {
        // Two statements fix the order of the reads; as arguments of one call their order would be
        // left open by the language.
        const uint8_t first = PacketCodec::ReadByte(body);
        const uint8_t second = PacketCodec::ReadByte(body);
        SetPairVar(id, first, second);
    }
}

// There is no leading byte here, so the first value belongs to id 1. The ids become known through
// SetShortVar, but nothing is announced and waiting batches aren't tried; OnUpdate does both.
void PlayerVarMgr::OnShortVarTable(PacketReader& body)
{
    if (!TableFits(body, 2 * (kShortSlots - 1), "short"))
        return;
    shortValues->Data()[0] = 0;
    for (int32_t id = 1; id < kShortSlots; ++id)
        SetShortVar(id, PacketCodec::ReadUInt16(body));
}

// Laid out like the short table with 4 bytes per id: id 1 is at offset 0 and id 3 at offset 8.
void PlayerVarMgr::OnIntVarTable(PacketReader& body)
{
    if (!TableFits(body, 4 * (kIntSlots - 1), "int"))
        return;
    intValues->Data()[0] = 0;
    for (int32_t id = 1; id < kIntSlots; ++id)
        SetIntVar(id, PacketCodec::ReadUInt32(body));
}

// The four setters mark the id known and store its value, but don't announce it or try waiting
// batches. Ids outside the slots are ignored, which matters because a reply's id byte can be
// anything up to 255.
void PlayerVarMgr::SetPairVar(int32_t id, uint8_t first, uint8_t second)
{
    if (id < 0 || id >= kPairSlots)
        return;
    SetBit(pairFlags, id, true);
    pairFirst->Data()[id] = first;
    pairSecond->Data()[id] = second;
}
void PlayerVarMgr::SetShortVar(int32_t id, uint16_t value)
{
    if (id < 0 || id >= kShortSlots)
        return;
    SetBit(shortFlags, id, true);
    shortValues->Data()[id] = value;
}
void PlayerVarMgr::SetIntVar(int32_t id, uint32_t value)
{
    if (id < 0 || id >= kIntSlots)
        return;
    SetBit(intFlags, id, true);
    intValues->Data()[id] = value;
}
void PlayerVarMgr::SetDoubleVar(int32_t id, double value)
{
    if (id < 0 || id >= kDoubleSlots)
        return;
    SetBit(doubleFlags, id, true);
    doubleValues->Data()[id] = value;
}

// Clearing also takes the known bit away, so the next request for the id asks the server again
// instead of answering with the zeros left here.
void PlayerVarMgr::ClearPairVar(int32_t id)
{
    if (id < 0 || id >= kPairSlots)
        return;
    SetBit(pairFlags, id, false);
    pairFirst->Data()[id] = 0;
    pairSecond->Data()[id] = 0;
}
void PlayerVarMgr::ClearShortVar(int32_t id)
{
    if (id < 0 || id >= kShortSlots)
        return;
    SetBit(shortFlags, id, false);
    shortValues->Data()[id] = 0;
}
void PlayerVarMgr::ClearIntVar(int32_t id)
{
    if (id < 0 || id >= kIntSlots)
        return;
    SetBit(intFlags, id, false);
    intValues->Data()[id] = 0;
}
void PlayerVarMgr::ClearDoubleVar(int32_t id)
{
    if (id < 0 || id >= kDoubleSlots)
        return;
    SetBit(doubleFlags, id, false);
    doubleValues->Data()[id] = 0;
}

// The getters don't look at the known bits: a zero may be a stored value or an id that was cleared
// or is out of range. The Is...Known methods tell a stored value from the rest.
PairVarEntry PlayerVarMgr::GetPairVar(int32_t id) const
{
    if (id < 0 || id >= kPairSlots)
        return PairVarEntry{};
    return PairVarEntry{static_cast<uint8_t>(id), pairFirst->Data()[id], pairSecond->Data()[id]};
}
uint16_t PlayerVarMgr::GetShortVar(int32_t id) const
{
    return id < 0 || id >= kShortSlots ? 0 : shortValues->Data()[id];
}
uint32_t PlayerVarMgr::GetIntVar(int32_t id) const
{
    return id < 0 || id >= kIntSlots ? 0 : intValues->Data()[id];
}
double PlayerVarMgr::GetDoubleVar(int32_t id) const
{
    return id < 0 || id >= kDoubleSlots ? 0.0 : doubleValues->Data()[id];
}

bool PlayerVarMgr::IsPairKnown(int32_t id) const
{
    return IsBitSet(pairFlags, id);
}
bool PlayerVarMgr::IsShortKnown(int32_t id) const
{
    return IsBitSet(shortFlags, id);
}
bool PlayerVarMgr::IsIntKnown(int32_t id) const
{
    return IsBitSet(intFlags, id);
}
bool PlayerVarMgr::IsDoubleKnown(int32_t id) const
{
    return IsBitSet(doubleFlags, id);
}

// Counts waiting batches, not ids; one batch may wait for several.
int32_t PlayerVarMgr::GetPendingPairCount() const
{
    return pendingPair->GetCount();
}
int32_t PlayerVarMgr::GetPendingShortCount() const
{
    return pendingShort->GetCount();
}
int32_t PlayerVarMgr::GetPendingIntCount() const
{
    return pendingInt->GetCount();
}
int32_t PlayerVarMgr::GetPendingDoubleCount() const
{
    return pendingDouble->GetCount();
}

// Completes the batch but doesn't take it off the waiting list; OnUpdate does that itself after a
// true result.
bool PlayerVarMgr::TryCompletePairBatch(PairVarBatch* batch)
{
    return VarTableOps<PairTable>::Complete(this, batch);
}
bool PlayerVarMgr::TryCompleteShortBatch(ShortVarBatch* batch)
{
    return VarTableOps<ShortTable>::Complete(this, batch);
}
bool PlayerVarMgr::TryCompleteIntBatch(IntVarBatch* batch)
{
    return VarTableOps<IntTable>::Complete(this, batch);
}
bool PlayerVarMgr::TryCompleteDoubleBatch(DoubleVarBatch* batch)
{
    return VarTableOps<DoubleTable>::Complete(this, batch);
}

void PlayerVarMgr::Reset()
{
    // Known bits and values are cleared together; bits left set would let requests be answered
    // with zeros.
    Zero(pairFlags);
    Zero(pairFirst);
    Zero(pairSecond);
    Zero(shortFlags);
    Zero(shortValues);
    Zero(intFlags);
    Zero(intValues);
    Zero(doubleFlags);
    Zero(doubleValues);
    // Waiting batches are dropped without a call to their callbacks, so those requests get no
    // answer from here.
    pendingPair->Clear();
    pendingShort->Clear();
    pendingInt->Clear();
    pendingDouble->Clear();
}

// Kind 1 is the short table, so int variable 73 doesn't pass. The call comes from Announce, so a
// value that arrives with a full table or through SetShortVar doesn't set off the handler.
void PlayerVarMgr::OnVarChanged(int32_t kind, int32_t id)
{
    if (kind != 1 || id != kShortGoalVar)
        return;
    if (s_OpenedItemHandler != nullptr)
        s_OpenedItemHandler();
}

// Lists the slots from 0 up, known or not; a cleared id shows as 0, 0 instead of being left out.
void PlayerVarMgr::LogPairVars() const
{
    for (int32_t id = 0; id < kPairSlots; ++id)
        GameLog::Log(System::String::NewUtf8(("pair var " + std::to_string(id) + ": " +
                                              std::to_string(pairFirst->Data()[id]) + ", " +
                                              std::to_string(pairSecond->Data()[id]))
                                                 .c_str()));
}
void PlayerVarMgr::LogShortVars() const
{
    for (int32_t id = 0; id < kShortSlots; ++id)
        GameLog::Log(
            System::String::NewUtf8(("short var " + std::to_string(id) + ": " + std::to_string(shortValues->Data()[id])).c_str()));
}
void PlayerVarMgr::LogIntVars() const
{
    for (int32_t id = 0; id < kIntSlots; ++id)
        GameLog::Log(
            System::String::NewUtf8(("int var " + std::to_string(id) + ": " + std::to_string(intValues->Data()[id])).c_str()));
}

namespace
{
// These plain functions give RegisterHandler an address to store; they fetch the manager when a
// message arrives, not at registration.
void HandlePairUpdate(Packet& packet)
{
    PlayerVarMgr::get_Instance()->OnPairVarUpdate(packet.body);
}
void HandlePairTable(Packet& packet)
{
    PlayerVarMgr::get_Instance()->OnPairVarTable(packet.body);
}
void HandleShortUpdate(Packet& packet)
{
    PlayerVarMgr::get_Instance()->OnShortVarUpdate(packet.body);
}
void HandleShortTable(Packet& packet)
{
    PlayerVarMgr::get_Instance()->OnShortVarTable(packet.body);
}
void HandleIntUpdate(Packet& packet)
{
    PlayerVarMgr::get_Instance()->OnIntVarUpdate(packet.body);
}
void HandleIntTable(Packet& packet)
{
    PlayerVarMgr::get_Instance()->OnIntVarTable(packet.body);
}
void HandleDoubleUpdate(Packet& packet)
{
    PlayerVarMgr::get_Instance()->OnDoubleVarUpdate(packet.body);
}
} // namespace

// Pairs, shorts and ints have an update and a full-table message each; doubles have only the
// update, so they arrive record by record.
void PlayerVarMgr::RegisterHandlers()
{
    NetClient::RegisterHandler(kGroup, kPairUpdate, &HandlePairUpdate);
    NetClient::RegisterHandler(kGroup, kPairTable, &HandlePairTable);
    NetClient::RegisterHandler(kGroup, kShortUpdate, &HandleShortUpdate);
    NetClient::RegisterHandler(kGroup, kShortTable, &HandleShortTable);
    NetClient::RegisterHandler(kGroup, kIntUpdate, &HandleIntUpdate);
    NetClient::RegisterHandler(kGroup, kIntTable, &HandleIntTable);
    NetClient::RegisterHandler(kGroup, kDoubleUpdate, &HandleDoubleUpdate);
}

void PairVarEntry::RegisterClass(Runtime::ClassBuilder<PairVarEntry>& builder)
{
    builder.Field("id", &PairVarEntry::id, Runtime::kFieldPublic);
    builder.Field("first", &PairVarEntry::first, Runtime::kFieldPublic);
    builder.Field("second", &PairVarEntry::second, Runtime::kFieldPublic);
}
void ShortVarEntry::RegisterClass(Runtime::ClassBuilder<ShortVarEntry>& builder)
{
    builder.Field("id", &ShortVarEntry::id, Runtime::kFieldPublic);
    builder.Field("value", &ShortVarEntry::value, Runtime::kFieldPublic);
}
void IntVarEntry::RegisterClass(Runtime::ClassBuilder<IntVarEntry>& builder)
{
    builder.Field("id", &IntVarEntry::id, Runtime::kFieldPublic);
    builder.Field("value", &IntVarEntry::value, Runtime::kFieldPublic);
}
void DoubleVarEntry::RegisterClass(Runtime::ClassBuilder<DoubleVarEntry>& builder)
{
    builder.Field("id", &DoubleVarEntry::id, Runtime::kFieldPublic);
    builder.Field("value", &DoubleVarEntry::value, Runtime::kFieldPublic);
}

void PlayerVarMgr::RegisterClass(Runtime::ClassBuilder<PlayerVarMgr>& builder)
{
    builder.Field("pendingPair", &PlayerVarMgr::pendingPair);
    builder.Field("pairFlags", &PlayerVarMgr::pairFlags);
    builder.Field("pairFirst", &PlayerVarMgr::pairFirst);
    builder.Field("pairSecond", &PlayerVarMgr::pairSecond);
    builder.Field("pendingShort", &PlayerVarMgr::pendingShort);
    builder.Field("shortFlags", &PlayerVarMgr::shortFlags);
    builder.Field("shortValues", &PlayerVarMgr::shortValues);
    builder.Field("pendingInt", &PlayerVarMgr::pendingInt);
    builder.Field("intFlags", &PlayerVarMgr::intFlags);
    builder.Field("intValues", &PlayerVarMgr::intValues);
    builder.Field("pendingDouble", &PlayerVarMgr::pendingDouble);
    builder.Field("doubleFlags", &PlayerVarMgr::doubleFlags);
    builder.Field("doubleValues", &PlayerVarMgr::doubleValues);
}

void RegisterPlayerVarClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations, so a nested call made during them returns at once.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<PairVarEntry>(game, "", "PairVarEntry");
    Runtime::RegisterValueType<ShortVarEntry>(game, "", "ShortVarEntry");
    Runtime::RegisterValueType<IntVarEntry>(game, "", "IntVarEntry");
    Runtime::RegisterValueType<DoubleVarEntry>(game, "", "DoubleVarEntry");
    Runtime::RegisterClass<PairVarCallback, System::MulticastDelegate>(game, "", "PairVarCallback");
    Runtime::RegisterClass<ShortVarCallback, System::MulticastDelegate>(game, "", "ShortVarCallback");
    Runtime::RegisterClass<IntVarCallback, System::MulticastDelegate>(game, "", "IntVarCallback");
    Runtime::RegisterClass<DoubleVarCallback, System::MulticastDelegate>(game, "", "DoubleVarCallback");
    Runtime::RegisterClass<PlayerVarMgr, System::Object>(game, "", "PlayerVarMgr");
}
