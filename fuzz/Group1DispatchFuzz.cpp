// Group-1 messages with arbitrary bodies through the client's dispatch, and the group-1 records
// read from arbitrary bytes. The first input byte picks the case: below 0xF0 the handler of
// subtype kGroup1FuzzSubtypes[byte mod 17] runs on the rest as its body, dispatched from the receive ring
// as a received frame is; from 0xF0 the rest is read as a PlayerSummary, a PlayerBaseRecord or a
// SlotEntry, which must then write back as exactly 86, 229 or 4 bytes that read back to the same
// bytes. There is no connection: requests the handlers send end in the connection-lost dialog.
// A crash, a hang, a sanitizer report or a record that does not write back is a finding.
#include "Group1FuzzSetup.h"

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/data/records/PlayerSummary.h"
#include "game/data/player/PlayerBaseRecord.h"
#include "game/data/player/SlotEntry.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
std::vector<uint8_t> TakeWritten()
{
    PacketReader& body = PacketCodec::GetBody();
    std::vector<uint8_t> bytes;
    if (body.data != nullptr && body.length > body.position)
        bytes.assign(body.data->Data() + body.position, body.data->Data() + body.length);
    body.position = 0;
    body.length = 0;
    return bytes;
}

template <class T>
void CheckRecord(const uint8_t* data, size_t size, size_t wireSize, T record)
{
    PacketReader reader = Group1FuzzBody(data, size);
    PacketCodec::Read(reader, record);
    PacketCodec::Write(record);
    const std::vector<uint8_t> first = TakeWritten();
    if (first.size() != wireSize)
        std::abort();
    PacketReader again = Group1FuzzBody(first.data(), first.size());
    T copy = record;
    PacketCodec::Read(again, copy);
    PacketCodec::Write(copy);
    if (TakeWritten() != first)
        std::abort();
}

void Dispatch(uint8_t subtype, const uint8_t* data, size_t size)
{
    DispatchGroup1FuzzFrame(subtype, data, size);
    TakeWritten();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeGroup1FuzzProcess("Group1 Fuzz Domain");
    (void)initialized;
    if (size == 0 || size > 65529)
        return 0;
    const uint8_t selector = data[0];
    ++data;
    --size;
    if (selector < 0xF0)
    {
        Dispatch(kGroup1FuzzSubtypes[selector % Group1Handlers::kHandlerCount], data, size);
        return 0;
    }
    switch (selector & 3)
    {
    case 0:
    {
        PlayerSummary summary;
        summary.Clear();
        CheckRecord(data, size, PlayerSummary::kWireSize, summary);
        break;
    }
    case 1:
    {
        PlayerBaseRecord record;
        record.Clear();
        CheckRecord(data, size, PlayerBaseRecord::kWireSize, record);
        break;
    }
    default:
        CheckRecord(data, size, 4, SlotEntry{});
        break;
    }
    return 0;
}
