// The market's group-9 replies, the notice groups 11, 99 and 254, the battle rewards of 3/100, the
// timed rewards' 4/40, the collection's 3/70, the territories' 15/5, 15/29, 15/30, 15/111,
// 15/112, 10/32 and 10/33 and the activity page's 15/25 with arbitrary bodies through the
// client's dispatch. The first input byte picks the message (kMessages[byte mod 22]); the rest is
// the body, dispatched from the receive ring as a received
// frame is. There is no connection: requests end in the connection-lost dialog. A crash, a hang,
// a sanitizer report, more than five own listings, more results than the body could hold, or a
// negative battle total, or two timed reward items of one id is a finding.
#include "GameFuzzSetup.h"

#include "game/features/battleresult/BattleResultMgr.h"
#include "game/features/market/MarketMgr.h"
#include "game/features/territory/TerritoryMgr.h"
#include "game/features/timedrewards/TimedRewardMgr.h"
#include "game/world/startup/GameSwitchboard.h"
#include "game/net/NetClient.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace
{
struct Message
{
    uint8_t group;
    uint8_t subtype;
};
constexpr Message kMessages[] = {{9, 1},  {9, 2},  {9, 3},   {9, 4},    {9, 9},  {11, 1},
                                 {11, 2}, {99, 1}, {99, 2}, {254, 1}, {254, 10}, {3, 100}, {4, 40},
                                 {3, 70}, {15, 5}, {15, 29}, {15, 30}, {15, 111}, {15, 112}, {10, 32},
                                 {10, 33}, {15, 25}};

bool InitializeGroup911Fuzz()
{
    InitializeGameFuzzEngine("Group9 Fuzz Domain");
    RegisterGameFeatures();
    NetClient::SetHandlerInstaller(&InstallGameHandlers);
    NetClient::Init();
    AttachGameFuzzUI();
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeGroup911Fuzz();
    (void)initialized;
    if (size == 0 || size > 65529)
        return 0;
    MarketMgr* market = MarketMgr::get_Instance();
    const int32_t before = market->GetResultCount();
    const Message& message = kMessages[data[0] % std::size(kMessages)];
    DispatchGameFuzzFrame(message.group, message.subtype, data + 1, size - 1);
    if (market->GetOwnListingCount() > MarketMgr::kMaxOwnListings)
        std::abort();
    if (market->GetResultCount() - before > static_cast<int32_t>(size) / MarketListing::kWireBytes)
        std::abort();
    BattleResultMgr* result = BattleResultMgr::get_Instance();
    if (result->GetFirstTotal() < 0 || result->GetSecondTotal() < 0 || result->GetThirdTotal() < 0)
        std::abort();
    TerritoryMgr* territories = TerritoryMgr::get_Instance();
    if (territories->GetSelectedIndex() < 0 && territories->GetEntryCount() > 0)
        territories->Select(0);
    TimedRewardMgr* timed = TimedRewardMgr::get_Instance();
    for (int32_t i = 0; i < timed->GetItemCount(); ++i)
        for (int32_t j = 0; j < i; ++j)
            if (timed->GetItem(i)->Id == timed->GetItem(j)->Id)
                std::abort();
    // Leave the managers as a fresh process would find them, now and then.
    if (data[0] == 0xFF || market->GetResultCount() > 4096 || timed->GetItemCount() > 4096)
    {
        market->ClearResults();
        timed->Reset();
    }
    return 0;
}
