// Group-1 messages with arbitrary bodies through the client's dispatch, and the group-1 records
// read from arbitrary bytes. The first input byte picks the case: below 0xF0 the handler of
// subtype kSubtypes[byte mod 17] runs on the rest as its body, dispatched from the receive ring
// as a received frame is; from 0xF0 the rest is read as a PlayerSummary, a PlayerBaseRecord or a
// SlotEntry, which must then write back as exactly 86, 229 or 4 bytes that read back to the same
// bytes. There is no connection: requests the handlers send end in the connection-lost dialog.
// A crash, a hang, a sanitizer report or a record that does not write back is a finding.
#include "GameFuzzSetup.h"

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/data/records/PlayerSummary.h"
#include "game/data/player/PlayerBaseRecord.h"
#include "game/data/player/SlotEntry.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/windows/session/Group1Handlers.h"
#include "game/windows/prompts/PromptMgr.h"
#include "game/world/startup/GameDataAndSceneClasses.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
constexpr uint8_t kSubtypes[Group1Handlers::kHandlerCount] = {5,  8,  10, 19, 50, 51, 60, 68, 71,
                                                              72, 73, 78, 80, 86, 99, 100, 101};

bool InitializeGroup1Fuzz()
{
    InitializeGameFuzzEngine("Group1 Fuzz Domain");
    RegisterGameDataAndSceneClasses();
    RegisterPromptClasses();
    RegisterGroup1Classes();
    NetClient::SetHandlerInstaller(&Group1Handlers::Register);
    NetClient::Init();
    UIMgr* ui = AttachGameFuzzUI();
    return true;
}

PacketReader Over(const uint8_t* data, size_t size)
{
    auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(size));
    if (size > 0)
        std::memcpy(bytes->Data(), data, size);
    return PacketReader{0, static_cast<int32_t>(size), bytes};
}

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
    PacketReader reader = Over(data, size);
    PacketCodec::Read(reader, record);
    PacketCodec::Write(record);
    const std::vector<uint8_t> first = TakeWritten();
    if (first.size() != wireSize)
        std::abort();
    PacketReader again = Over(first.data(), first.size());
    T copy = record;
    PacketCodec::Read(again, copy);
    PacketCodec::Write(copy);
    if (TakeWritten() != first)
        std::abort();
}

void Dispatch(uint8_t subtype, const uint8_t* data, size_t size)
{
    PacketQueue& queue = NetClient::GetQueue();
    Packet& slot = queue.ring->At(queue.writeIndex);
    slot = Packet{};
    slot.group = Group1Handlers::kGroup;
    slot.subtype = subtype;
    slot.body = Over(data, size);
    queue.writeIndex = PacketQueue::NextIndex(queue.writeIndex);
    PacketCodec::DispatchQueued(queue);
    TakeWritten();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeGroup1Fuzz();
    (void)initialized;
    if (size == 0 || size > 65529)
        return 0;
    const uint8_t selector = data[0];
    ++data;
    --size;
    if (selector < 0xF0)
    {
        Dispatch(kSubtypes[selector % Group1Handlers::kHandlerCount], data, size);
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
