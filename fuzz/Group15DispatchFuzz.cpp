// Group-15 messages (the activities: records, unavailable activities, use and claim results,
// the main screen's entry value, the progress values; the challenge's result, the trio pick's
// candidates and result, request codes, the timed gifts' state, window 138's switch, the guild's
// option and the leaderboard's entries) and the ranking replies 10/28 and 10/29 with arbitrary
// bodies through the client's dispatch. The first input byte picks the message
// (kMessages[byte mod 18]); the rest is the body, dispatched from the receive ring as a received
// frame is. Two callers wait for activities 15 and 10 before every message. There is no connection: requests end in
// the connection-lost dialog. A crash, a hang, a sanitizer report, two cached entries of one id,
// a closed entry that counts as open, a ranking out of its order or a trio candidate of a grade
// above 4 is a finding.
#include "GameFuzzSetup.h"

#include "game/data/DataMgr.h"
#include "game/data/tables/ActivityTables.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/features/activities/ActivityEntry.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/triopick/TrioPickMgr.h"
#include "game/world/startup/GameSwitchboard.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <set>

namespace
{
struct Message
{
    uint8_t group;
    uint8_t subtype;
};
constexpr Message kMessages[] = {{15, 1},  {15, 2},  {15, 3},  {15, 4},  {15, 10}, {10, 28}, {10, 29}, {15, 101},
                                 {15, 103}, {15, 12}, {15, 13}, {15, 22}, {15, 23}, {15, 24}, {15, 27}, {15, 28},
                                 {15, 21},  {15, 102}};

bool InitializeGroup15Fuzz()
{
    InitializeGameFuzzEngine("Group15 Fuzz Domain");
    RegisterGameFeatures();
    NetClient::SetHandlerInstaller(&InstallGameHandlers);
    NetClient::Init();
    AttachGameFuzzUI();
    // Keys 1-4 name the activities 15, 11, 10 and 20; 11 is not server-timed.
    auto* rows = System::ArrayOf<ActivityDef>::New(4);
    const uint16_t ids[] = {15, 11, 10, 20};
    for (int32_t i = 0; i < 4; ++i)
    {
        rows->At(i).Init(0);
        rows->At(i).key = static_cast<uint8_t>(i + 1);
        rows->At(i).id = ids[i];
        rows->At(i).serverTimed = i == 1 ? 0 : 1;
    }
    ActivityTables::get_Instance()->StoreActivityDefs(rows);
    DataMgr::get_Instance()->SetServerTime(46000.5);
    return true;
}

void Answered(System::Object*, bool, ActivityEntry*) {}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeGroup15Fuzz();
    (void)initialized;
    if (size == 0 || size > 65529)
        return 0;
    ActivityMgr* activities = ActivityMgr::get_Instance();
    activities->RequestEntryById(15, &Answered);
    activities->RequestEntryById(10, &Answered);
    const Message& message = kMessages[data[0] % std::size(kMessages)];
    DispatchGameFuzzFrame(message.group, message.subtype, data + 1, size - 1);
    std::set<uint16_t> ids;
    for (uint16_t id = 0; id < 64; ++id)
        if (ActivityEntry* entry = activities->FindEntry(id))
        {
            ids.insert(id);
            if (entry->IsClosed() && entry->IsOpen())
                std::abort();
        }
    if (static_cast<int32_t>(ids.size()) > activities->GetEntryCount())
        std::abort();
    for (int32_t i = 1; i < activities->GetRankCount(); ++i)
        if (ActivityMgr::CompareRanks(activities->GetRank(i - 1), activities->GetRank(i)) > 0)
            std::abort();
    for (int32_t slot = 0; slot < TrioPickMgr::kSlotCount; ++slot)
        if (TrioPickMgr::get_Instance()->GetCandidate(slot).grade > 4)
            std::abort();
    // Leave the manager as a fresh process would find it, now and then.
    if (data[0] == 0xFF || activities->GetWaiterCount() > 256)
        activities->Clear();
    return 0;
}
