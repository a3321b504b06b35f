// The network client's framing fed arbitrary chunks: each chunk is one receive's worth of bytes
// (its length taken from one input byte), appended to the accumulator as far as it has room,
// then framed into the ring; every fourth chunk the ring is drained by a dispatch without
// handlers. After every step the accumulator and every queued packet must be sound: position 0,
// length within the array, bodies within their arrays and at most 65529 bytes. A crash, a
// sanitizer report or a broken invariant is a finding.
#include "game/net/GameNetClasses.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
bool InitializeNetFramingFuzz()
{
    if (!Runtime::ManagedRuntime::Initialize("Fuzz Domain"))
        std::abort();
    System::RegisterClassLibrary();
    RegisterGameNetClasses();
    NetClient::Init();
    return true;
}

void CheckState()
{
    const PacketReader& accumulator = NetClient::GetAccumulator();
    if (accumulator.position != 0 || accumulator.length < 0 || accumulator.length > accumulator.data->GetLength())
        std::abort();
    const PacketQueue& queue = NetClient::GetQueue();
    for (int32_t index = queue.readIndex; index != queue.writeIndex; index = PacketQueue::NextIndex(index))
    {
        const Packet& packet = queue.ring->At(index);
        if (packet.body.length < 0 || packet.body.length > PacketCodec::kMaxBodyLength || packet.body.position != 0)
            std::abort();
        if (packet.body.length > 0 && (packet.body.data == nullptr || packet.body.data->GetLength() < packet.body.length))
            std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool s_Initialized = InitializeNetFramingFuzz();
    (void)s_Initialized;
    PacketReader& accumulator = NetClient::GetAccumulator();
    PacketQueue& queue = NetClient::GetQueue();
    accumulator.position = accumulator.length = 0;
    queue.readIndex = queue.writeIndex = 0;
    size_t offset = 0;
    int32_t step = 0;
    while (offset < size)
    {
        const size_t wanted = 1 + data[offset++] * 4;
        size_t chunk = wanted < size - offset ? wanted : size - offset;
        const size_t space = static_cast<size_t>(accumulator.data->GetLength() - accumulator.length);
        chunk = chunk < space ? chunk : space;
        if (chunk > 0)
            std::memcpy(accumulator.data->Data() + accumulator.length, data + offset, chunk);
        accumulator.length += static_cast<int32_t>(chunk);
        offset += chunk;
        PacketCodec::FrameQueued(queue, accumulator, &NetClient::ParsePacket);
        CheckState();
        if (++step % 4 == 0)
            PacketCodec::DispatchQueued(queue);
    }
    return 0;
}
