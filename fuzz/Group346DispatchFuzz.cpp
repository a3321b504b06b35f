// Messages of groups 3, 4 and 6 (the player's item rows, unit rows, formations, counters, flags,
// progress, boards and offer, and the replies to the player's requests) with arbitrary bodies
// through the client's dispatch, and the two row records read from arbitrary bytes. The first
// input byte picks the case: below 0xF0 the handler of kSubtypes[byte mod the count] runs on the
// rest as its body, dispatched from the receive ring as a received frame is; from 0xF0 the rest
// is read as a PlayerRowRecord (even bytes) or a unit row (odd), which must write back to the
// bytes it read. There is no connection: requests the handlers send end in the connection-lost
// dialog. A crash, a hang, a sanitizer report, a write past the player's tables or a record that
// does not write back is a finding.
#include "GameFuzzSetup.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/world/startup/GameSwitchboard.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
struct Subtype
{
    uint8_t group;
    uint8_t subtype;
};

constexpr Subtype kSubtypes[] = {{3, 1},   {3, 2},   {3, 8},   {3, 9},   {3, 61},  {3, 62},  {4, 1},  {4, 2},
                                 {4, 3},   {4, 12},  {4, 100}, {4, 101}, {4, 102}, {4, 103}, {4, 104}, {4, 105},
                                 {4, 110}, {4, 133}, {4, 134}, {6, 1},   {6, 2},   {6, 3},   {6, 4},   {6, 5},
                                 {6, 6},   {6, 7},   {6, 8},   {6, 9},   {4, 10},  {4, 11},  {4, 18},  {4, 27},
                                 {4, 35},  {4, 36},  {4, 60},  {4, 65},  {4, 132}, {4, 151}, {4, 167}, {4, 23},
                                 {4, 24},  {4, 26},  {4, 67},  {4, 21},  {4, 30},  {4, 31},  {4, 152}, {4, 153},
                                 {4, 154}, {4, 19},  {4, 53},  {4, 51},  {4, 52}};

bool InitializeGroup346Fuzz()
{
    InitializeGameFuzzEngine("Group346 Fuzz Domain");
    RegisterGameFeatures();
    NetClient::SetHandlerInstaller(&InstallGameHandlers);
    NetClient::Init();
    AttachGameFuzzUI();
    return true;
}

void Dispatch(const Subtype& id, const uint8_t* data, size_t size)
{
    DispatchGameFuzzFrame(id.group, id.subtype, data, size);
}

template <class Record>
void CheckRecord(const uint8_t* data, size_t size)
{
    PacketReader reader = GameFuzzBody(data, size);
    Record record{};
    if (!record.Read(reader))
    {
        if (size >= static_cast<size_t>(Record::kWireSize))
            std::abort();
        return;
    }
    uint8_t out[Record::kWireSize];
    record.Write(out);
    if (std::memcmp(out, data, Record::kWireSize) != 0)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeGroup346Fuzz();
    (void)initialized;
    if (size == 0 || size > 65529)
        return 0;
    const uint8_t selector = data[0];
    ++data;
    --size;
    if (selector < 0xF0)
        Dispatch(kSubtypes[selector % std::size(kSubtypes)], data, size);
    else if (selector % 2 == 0)
        CheckRecord<PlayerRowRecord>(data, size);
    else
        CheckRecord<PlayerRow>(data, size);
    // Whatever arrived, the player's tables keep their sizes.
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    if (player->GetItemRowCount() > 65535 + PlayerDataMgr::kBaseBagSlots)
        std::abort();
    return 0;
}
