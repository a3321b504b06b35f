// Writes the seed corpus of the legacy-network packet harness: view IDs of every form, strings, a
// remote call packet and typed state values, each made by the writers themselves behind the
// harness's selector byte; the packets and call parameters of the managers from the network
// fixture writer.
#include "engine/core/Math/Quaternionf.h"
#include "engine/modules/network/NetworkViewID.h"
#include "engine/modules/network/StatePacker.h"
#include "fuzz/CorpusFile.h"
#include "platform/kits/network/NetworkBitStream.h"
#include "platform/kits/network/NatPunchthroughClient.h"
#include "platform/kits/network/NatTypeDetectionClient.h"
#include "platform/kits/network/NetworkDatabase.h"
#include "platform/kits/network/NetworkPeer.h"
#include "tools/network/NetworkFixtures.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{
std::vector<uint8_t> WithSelector(uint8_t selector, const NetworkBitStream& stream)
{
    std::vector<uint8_t> bytes{selector};
    bytes.insert(bytes.end(), stream.GetBytes().begin(), stream.GetBytes().end());
    return bytes;
}

std::vector<uint8_t> WithSelector(uint8_t selector, const std::vector<uint8_t>& rest)
{
    std::vector<uint8_t> bytes{selector};
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    return bytes;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const std::string folder = argv[1];
    std::vector<std::vector<uint8_t>> seeds;

    NetworkBitStream ids;
    for (const NetworkViewID& id : {NetworkViewID{15, 1023, 1}, NetworkViewID{15, 1024, 1}, NetworkViewID{0, 16383, 0},
                                    NetworkViewID{0, 16384, 0}, NetworkViewID{0, 536870911u, 0}})
        id.Write(ids);
    seeds.push_back(WithSelector(0, ids));

    NetworkBitStream strings;
    strings.WriteString("Level 1");
    strings.WriteString(std::string(300, 'n'));
    seeds.push_back(WithSelector(1, strings));

    NetworkBitStream parameters;
    parameters.WriteUInt32(7);
    parameters.WriteFloat(1.5f);
    NetworkBitStream call;
    call.WriteByte(kRemoteCallPacket);
    call.WriteByte(1);
    call.WriteUInt64(123456);
    call.WriteString("Move");
    call.AlignWriteToByte();
    call.WriteUInt32(uint32_t(parameters.GetBitsUsed()));
    call.WriteBytes(parameters.GetBytes().data(), parameters.GetBytes().size());
    seeds.push_back(WithSelector(2, call));

    NetworkBitStream values;
    StatePacker writer(values, false);
    bool flag = true;
    uint8_t byte = 9;
    int32_t number = -3;
    float value = 2.5f;
    Vector3f position(1, 2, 3);
    Quaternionf rotation(0, 0, 0, 1);
    NetworkViewID id = NetworkViewID::Allocated(51);
    uint8_t block[5] = {1, 2, 3, 4, 5};
    writer.Serialize(flag);
    writer.Serialize(byte);
    writer.Serialize(number);
    writer.Serialize(value, 0.01f);
    writer.Serialize(position, 0.01f);
    writer.Serialize(rotation, 0.01f);
    writer.Serialize(id);
    writer.Serialize(block, sizeof(block));
    seeds.push_back(WithSelector(3, values));

    // Received packets: a timestamped state message for the scene view, a removal request and a
    // call packet into the server; a client initialisation and a state message into the client.
    const NetworkBitStream state = netfixtures::TransformStateMessage(
        NetworkViewID::Scene(1), 5000, Vector3f(1, 2, 3), Quaternionf(0, 0, 0, 1), Vector3f(1, 1, 1), false);
    const NetworkBitStream removal = netfixtures::RemoveRPCsMessage(-1, NetworkViewID::Scene(1), 0xFFFFFFFFu);
    const NetworkBitStream init = netfixtures::ClientInitMessage(0, 1, 50, {0, 1});
    for (const NetworkBitStream* packet : std::initializer_list<const NetworkBitStream*>{&state, &removal, &call})
        seeds.push_back(WithSelector(4, *packet));
    for (const NetworkBitStream* packet : std::initializer_list<const NetworkBitStream*>{&init, &state})
        seeds.push_back(WithSelector(5, *packet));

    // Call parameters: a view call head (scene view, mode 5) with an int; an instantiation.
    NetworkBitStream argument;
    argument.WriteInt32(42);
    seeds.push_back(WithSelector(6, netfixtures::ViewCallParameters(NetworkViewID::Scene(1), 5, -1, argument)));
    const uint32_t guid[4] = {1, 2, 3, 4};
    seeds.push_back(WithSelector(6, netfixtures::InstantiateParameters(
                                        0, guid, 255, Vector3f(0, 0, 0), Quaternionf(0, 0, 0, 1),
                                        {NetworkViewID::Allocated(1), NetworkViewID::Allocated(2)})));

    // A host list of one row in the master server's layout, and a text reply.
    DatabaseTable table;
    const uint8_t types[13] = {0, 0, 1, 0, 0, 1, 0, 0, 0, 2, 0, 1, 1};
    DatabaseRow row;
    for (int c = 0; c < 13; ++c)
    {
        table.columns.push_back({"c" + std::to_string(c), types[c]});
        DatabaseCell cell;
        cell.type = types[c];
        cell.present = true;
        cell.number = 25000;
        cell.bytes = types[c] == kCellBinary ? std::string(16, '\0').replace(0, 8, "10.0.0.7") : "Arena";
        row.cells.push_back(cell);
    }
    table.rows = {row};
    seeds.push_back(WithSelector(7, WriteTable(table)));
    seeds.push_back(WithSelector(7, std::vector<uint8_t>{200, 0, 0, 0, 2, 'h', 'i'}));

    // From the relay proxy: a proxied client's timestamped state, its call and its departure, each
    // behind the relay head; and the relay port answer.
    SystemAddress proxied;
    proxied.binaryAddress = 0x0100007Fu;
    proxied.port = 40002;
    for (const NetworkBitStream* inner : std::initializer_list<const NetworkBitStream*>{&state, &call})
    {
        NetworkBitStream relayed;
        relayed.WriteByte(kRelayedFromClient);
        WriteRelayedAddress(relayed, proxied);
        relayed.WriteBytes(inner->GetBytes().data(), inner->GetBytes().size());
        seeds.push_back(WithSelector(8, relayed));
    }
    seeds.push_back(WithSelector(8, std::vector<uint8_t>{kRelayedFromClient, 0x80, 0xFF, 0xFF, 0xFE, 0x9C, 0x42, 19}));
    seeds.push_back(WithSelector(8, std::vector<uint8_t>{137, 0, 0, 0, 1, 0x9C, 0x41}));
    // Answers of the connection tester.
    seeds.push_back(WithSelector(9, std::vector<uint8_t>{kNatTypeDetectionResult, 3}));
    seeds.push_back(WithSelector(9, std::vector<uint8_t>{254}));
    seeds.push_back(WithSelector(9, std::vector<uint8_t>{kEventConnectionAccepted}));
    // Through the NAT plugins: a facilitator's result, an unasked type answer.
    seeds.push_back(WithSelector(10, std::vector<uint8_t>{kNatFacilitatorResult, 1, 127, 0, 0, 1, 0x9C, 0x41}));
    seeds.push_back(WithSelector(10, std::vector<uint8_t>{kNatTypeDetectionResult, 2}));

    for (size_t i = 0; i < seeds.size(); ++i)
        if (!WriteCorpusFile(folder + "/seed" + std::to_string(i), seeds[i]))
            return 1;
    return 0;
}
