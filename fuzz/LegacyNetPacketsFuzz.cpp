// Legacy networking's packet readers over arbitrary bytes; the first byte picks the reader:
//   0  view IDs read until the stream fails; each one read is written and must read back the same
//   1  bit-stream strings read until one fails; each one is at most 4,096 characters
//   2  a remote call packet run by a peer with the call registered; the parameters the callback
//      gets must lie inside the packet
//   3  the state packer's typed values without history, then with the rest as previous state
#include "engine/core/Math/Quaternionf.h"
#include "engine/modules/network/NetworkViewID.h"
#include "engine/modules/network/StatePacker.h"
#include "platform/kits/network/NetworkBitStream.h"
#include "platform/kits/network/NetworkPeer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
void ReadViewIDs(const uint8_t* data, size_t size)
{
    NetworkBitStream stream(data, size);
    NetworkViewID id;
    while (id.Read(stream))
    {
        NetworkBitStream again;
        NetworkViewID back;
        if (!id.Write(again))
            abort();
        NetworkBitStream in(again.GetBytes().data(), again.GetBytes().size());
        if (!back.Read(in) || !(back == id))
            abort();
    }
    if (!id.IsNone())
        abort();
}

void ReadStrings(const uint8_t* data, size_t size)
{
    NetworkBitStream stream(data, size);
    std::string text;
    while (stream.ReadString(text))
        if (text.size() > NetworkBitStream::kMaxStringLength)
            abort();
}

void RunRemoteCall(const uint8_t* data, size_t size)
{
    static NetworkPeer* peer = [] {
        auto* made = new NetworkPeer();
        for (const char* name : {"Move", "__RPCNetworkInstantiate", ""})
            made->RegisterRemoteCall(name, [](const RemoteCallRecord& record) {
                volatile uint8_t sum = 0;
                for (size_t i = 0; i < (record.bitCount + 7) / 8; ++i)
                    sum = uint8_t(sum + record.parameters[i]);
            });
        return made;
    }();
    std::vector<uint8_t> packet(data, data + size);
    if (!packet.empty())
        packet[0] = kRemoteCallPacket;
    peer->RunRemoteCallPacket(packet.data(), packet.size(), SystemAddress{});
}

void SerializeAll(StatePacker& packer, bool history)
{
    bool flag = false;
    uint8_t byte = 0;
    int32_t number = 0;
    float value = 0.0f;
    Vector3f position(0, 0, 0);
    Quaternionf rotation(0, 0, 0, 1);
    NetworkViewID id;
    uint8_t block[5] = {};
    packer.Serialize(flag);
    packer.Serialize(byte);
    packer.Serialize(number);
    packer.Serialize(value, 0.01f);
    packer.Serialize(position, 0.01f);
    packer.Serialize(rotation, 0.01f);
    packer.Serialize(id);
    if (!history)
        packer.Serialize(block, sizeof(block));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t* rest = data + 1;
    const size_t count = size - 1;
    switch (data[0] % 4)
    {
    case 0:
        ReadViewIDs(rest, count);
        break;
    case 1:
        ReadStrings(rest, count);
        break;
    case 2:
        RunRemoteCall(rest, count);
        break;
    default:
    {
        NetworkBitStream plain(rest, count);
        StatePacker reader(plain, true);
        SerializeAll(reader, false);
        NetworkBitStream withHistory(rest, count);
        std::vector<uint8_t> state;
        StatePacker historyReader(withHistory, &state, rest, int32_t(count), true);
        SerializeAll(historyReader, true);
        // bool, byte, int, float, 3 + 4 floats, view ID
        if (state.size() != 1 + 1 + 4 + 4 + 12 + 16 + 12)
            abort();
        break;
    }
    }
    return 0;
}
