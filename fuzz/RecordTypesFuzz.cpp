// The game's message records over arbitrary bytes: the first byte picks a record type, the rest
// is read with the record codec. The read never passes the end of the bytes, every array comes
// out at its fixed length, the written record is exactly the type's wire size, and the written
// bytes read and written again give the same bytes. A crash, a sanitizer report or a broken
// invariant is a finding.
#include "game/data/GameDataClasses.h"
#include "game/data/records/ActionStepEntry.h"
#include "game/data/records/ActionTimingEntry.h"
#include "game/data/records/AttributeFiveEntry.h"
#include "game/data/records/BattleAttrEntry.h"
#include "game/data/records/DataBlockARecord.h"
#include "game/data/records/FlaggedWordEntry.h"
#include "game/data/records/Group15TimedRecord.h"
#include "game/data/records/Group5TextPairRecord.h"
#include "game/data/records/InfoRecord.h"
#include "game/data/records/IntPairEntry.h"
#include "game/data/records/IntPairMsgEntry.h"
#include "game/data/records/NamedLineEntry.h"
#include "game/data/records/NoticeValueEntry.h"
#include "game/data/records/OwnedEntryInfo.h"
#include "game/data/records/OwnedItemGroup.h"
#include "game/data/records/PlayerEntryRecord.h"
#include "game/data/records/ProfileStateEntry.h"
#include "game/data/records/SceneRequestEntry.h"
#include "game/data/records/ShortPairRecord.h"
#include "game/data/records/SlotGroupEntry.h"
#include "game/data/records/TimedFlagEntry.h"
#include "game/data/records/ToggleSetEntry.h"
#include "game/net/PacketCodec.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
// Runs once, from the static in the entry point, and returns true only so that it can initialise
// that static. The runtime has to be up before the class registrations.
bool InitializeRecordTypesFuzz()
{
    if (!Runtime::ManagedRuntime::Initialize("Fuzz Domain"))
        std::abort();
    System::RegisterClassLibrary();
    RegisterGameDataClasses();
    PacketCodec::Init();
    return true;
}

// Takes the bytes of the last write out of the codec's shared body. The copy is made before the
// reset, because the body's length says how much of its data belongs to the record.
std::vector<uint8_t> Written()
{
    PacketReader& body = PacketCodec::GetBody();
    std::vector<uint8_t> bytes(body.data->Data(), body.data->Data() + body.length);
    // The body outlives each call, so it is emptied here. Otherwise the length seen after the next
    // write could still count this record's bytes.
    body.length = 0;
    body.position = 0;
    return bytes;
}

// Runs one record type through read, write, read, write. wireSize is the exact number of bytes a
// write must give, however short or long the input was. arraysFixed is called right after the
// first read and follows the record's pointers without testing them, so a null array crashes
// there. The first write is not compared with the input, which may have any length; only the two
// writes must match.
template <class T>
void Check(const uint8_t* data, size_t size, int32_t wireSize, bool (*arraysFixed)(const T&))
{
    auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(size));
    // An input of just the selector byte arrives here with size 0, and the record is then read
    // from an empty array.
    if (size > 0)
        std::memcpy(bytes->Data(), data, size);
    PacketReader reader{0, static_cast<int32_t>(size), bytes};
    T record{};
    PacketCodec::Read(reader, record);
    // Bytes left over after the record are accepted, so position may stay below length. A short
    // input must still give full arrays: selector 7 with no body has to yield five parts and then
    // an 81-byte write.
    if (reader.position < 0 || reader.position > reader.length || !arraysFixed(record))
        std::abort();
    PacketCodec::Write(record);
    const std::vector<uint8_t> first = Written();
    // This also guards the copy below, whose target holds exactly wireSize bytes.
    if (static_cast<int32_t>(first.size()) != wireSize)
        std::abort();

    auto* again = System::ArrayOf<uint8_t>::New(wireSize);
    std::memcpy(again->Data(), first.data(), first.size());
    PacketReader second{0, wireSize, again};
    T copy{};
    PacketCodec::Read(second, copy);
    PacketCodec::Write(copy);
    // The second read must consume the whole record, not merely stay inside it. Written() is
    // skipped when the position is wrong, which does no harm because the process aborts anyway.
    if (second.position != wireSize || Written() != first)
        std::abort();
}

// Stands in for the array check of records that have no array or text to test.
template <class T>
bool NoArrays(const T&)
{
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool s_Initialized = InitializeRecordTypesFuzz();
    (void)s_Initialized;
    // Without a first byte there is no selector to pick a type.
    if (size == 0)
        return 0;
    // For a one-byte input this points just past the data, with length 0, and is never read
    // through.
    const uint8_t* body = data + 1;
    const size_t length = size - 1;
    // The remainder runs from 0 to 33, so byte 40 picks case 6 and byte 255 picks case 17. A new
    // case needs a larger modulus as well, or it is never reached.
    switch (data[0] % 34)
    {
    case 0: Check<BattleTripleEntry>(body, length, 3, NoArrays); break;
    case 1: Check<BattleAttrEntry>(body, length, 52, NoArrays); break;
    case 2: Check<AttributeFiveEntry>(body, length, 10, NoArrays); break;
    case 3:
        // T is named explicitly in these calls, which lets a captureless lambda convert to the
        // function pointer parameter.
        Check<OwnedEntryInfo>(body, length, 98, [](const OwnedEntryInfo& r) {
            return r.slots->GetLength() == 10 && r.flags->GetLength() == 6;
        });
        break;
    case 4: Check<SlotBytePair>(body, length, 2, NoArrays); break;
    case 5: Check<SlotMarkEntry>(body, length, 4, NoArrays); break;
    // The pairs array must exist but be empty, whatever the input holds.
    case 6: Check<SlotGroupEntry>(body, length, 4, [](const SlotGroupEntry& r) { return r.pairs->GetLength() == 0; }); break;
    case 7: Check<OwnedItemInfo>(body, length, 81, [](const OwnedItemInfo& r) { return r.parts->GetLength() == 5; }); break;
    case 8:
        // The slot count is tested first, so that At(0) and At(1) are in range when the nested
        // parts are looked at.
        Check<OwnedItemGroup>(body, length, 201, [](const OwnedItemGroup& r) {
            return r.name != nullptr && r.slots->GetLength() == 2 && r.slots->At(0).item.parts->GetLength() == 5 &&
                   r.slots->At(1).item.parts->GetLength() == 5;
        });
        break;
    case 9:
        Check<ProfileStateEntry>(body, length, 50, [](const ProfileStateEntry& r) {
            return r.words->GetLength() == 2 && r.entries->GetLength() == 4 && r.bytes->GetLength() == 23;
        });
        break;
    case 10:
        Check<NamedLineEntry>(body, length, 94, [](const NamedLineEntry& r) {
            return r.textA != nullptr && r.textB != nullptr && r.marks->GetLength() == 3;
        });
        break;
    case 11: Check<NoticeValueEntry>(body, length, 20, NoArrays); break;
    case 12: Check<ActionTimingEntry>(body, length, 12, NoArrays); break;
    case 13: Check<ActionStepEntry>(body, length, 8, NoArrays); break;
    case 14: Check<FlaggedWordEntry>(body, length, 3, NoArrays); break;
    case 15: Check<IntPairMsgEntry>(body, length, 8, NoArrays); break;
    case 16: Check<ToggleSetEntry>(body, length, 10, NoArrays); break;
    case 17: Check<SceneRequestEntry>(body, length, 10, NoArrays); break;
    case 18:
        Check<PlayerEntryRecord>(body, length, 94, [](const PlayerEntryRecord& r) {
            return r.slots->GetLength() == 5 && r.bytes->GetLength() == 29;
        });
        break;
    case 19:
        // Of the ten parts only the last has its bytes checked, after the count has shown that
        // index 9 exists.
        Check<PlayerEntryPackRecord>(body, length, 692, [](const PlayerEntryPackRecord& r) {
            return r.parts->GetLength() == 10 && r.parts->At(9).bytes->GetLength() == 23 && r.detail.flags->GetLength() == 6;
        });
        break;
    case 20: Check<ShortPairRecord>(body, length, 4, NoArrays); break;
    case 21: Check<ShortIntRecord>(body, length, 6, NoArrays); break;
    case 22:
        Check<InfoRecord>(body, length, 232, [](const InfoRecord& r) { return r.textA != nullptr && r.textB != nullptr; });
        break;
    case 23:
        Check<NamedInfoRecord>(body, length, 86, [](const NamedInfoRecord& r) { return r.textA != nullptr && r.textB != nullptr; });
        break;
    // The array is as long as the whole record, 512 bytes, so nothing else is on the wire.
    case 24: Check<DataBlockARecord>(body, length, 512, [](const DataBlockARecord& r) { return r.data->GetLength() == 512; }); break;
    case 25: Check<DataBlockBRecord>(body, length, 512, [](const DataBlockBRecord& r) { return r.data->GetLength() == 512; }); break;
    case 26: Check<DataBlock48Record>(body, length, 48, [](const DataBlock48Record& r) { return r.data->GetLength() == 48; }); break;
    case 27: Check<IntPairBoxRecord>(body, length, 24, NoArrays); break;
    case 28:
        Check<Group15TextRecord>(body, length, 46, [](const Group15TextRecord& r) { return r.text != nullptr; });
        break;
    case 29: Check<Group5TextEntry>(body, length, 40, [](const Group5TextEntry& r) { return r.text != nullptr; }); break;
    case 30:
        Check<Group5TextPairRecord>(body, length, 81, [](const Group5TextPairRecord& r) {
            return r.entries->GetLength() == 2 && r.entries->At(1).text != nullptr;
        });
        break;
    case 31: Check<Group15TimedRecord>(body, length, Group15TimedRecord::kWireSize, NoArrays); break;
    case 32: Check<TimedFlagEntry>(body, length, 20, NoArrays); break;
    // Reached only by remainder 33, as 0 to 32 have their own cases.
    default: Check<Group15StateRecord>(body, length, Group15StateRecord::kWireSize, NoArrays); break;
    }
    // A broken check ends the process through abort, so the return value carries no result.
    return 0;
}
