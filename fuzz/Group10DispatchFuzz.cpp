// Guild messages of group 10 (guild list, create, apply, cancel and answer replies, own guild,
// members, applicants, rights, join settings, event log, ranking, the membership and reward
// pushes, the two values pushed into the player's data) with arbitrary bodies through the
// client's dispatch. The first input byte picks the handler (kSubtypes[byte mod the count]); the
// rest is its body, dispatched from the receive ring as a received frame is. There is no
// connection: requests the handlers send end in the connection-lost dialog. A crash, a hang, a
// sanitizer report, or a guild holding more members, applicants, guilds or log lines than the
// body's bytes can carry (each input starts from an empty guild), or a membership push too short
// for its rank that changed the player's guild, or a value push too short for its fields that
// changed the player's value, is a finding.
#include "GameFuzzSetup.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/features/guild/Group10Handlers.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/guild/LegionRankingMgr.h"
#include "game/world/startup/GameSwitchboard.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr uint8_t kSubtypes[] = {1, 3, 4, 6, 11, 12, 13, 16, 17, 23, 30, 7, 8, 9, 14, 15, 18, 21, 27, 2, 5, 20, 31, 25, 26};
// The legion id each input starts from: a membership push too short for its rank keeps it.
constexpr uint16_t kStartLegion = 4242;
// The pushed values each input starts from: a push too short for its fields keeps them.
constexpr int32_t kStartGain = 777;
constexpr uint16_t kStartShortValue = 99;

bool InitializeGroup10Fuzz()
{
    InitializeGameFuzzEngine("Group10 Fuzz Domain");
    RegisterGameFeatures();
    NetClient::SetHandlerInstaller(&InstallGameHandlers);
    NetClient::Init();
    AttachGameFuzzUI();
    return true;
}

void Dispatch(uint8_t subtype, const uint8_t* data, size_t size)
{
    DispatchGameFuzzFrame(Group10Handlers::kGroup, subtype, data, size);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeGroup10Fuzz();
    (void)initialized;
    if (size == 0 || size > 65529)
        return 0;
    const uint8_t subtype = kSubtypes[data[0] % std::size(kSubtypes)];
    // Each input starts from an empty guild, so what it holds afterwards came from this body.
    GuildMgr::get_Instance()->Clear();
    LegionRankingMgr::get_Instance()->Clear();
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetLegionId(kStartLegion);
    player->SetGainValue(kStartGain, 0);
    player->SetPushedShortValue(kStartShortValue);
    Dispatch(subtype, data + 1, size - 1);
    const int32_t bytes = static_cast<int32_t>(size);
    GuildMgr* guild = GuildMgr::get_Instance();
    if (guild->GetMemberCount() * Group10Handlers::kMemberBytes > bytes)
        std::abort();
    if (guild->GetApplicantCount() * Group10Handlers::kApplicantBytes > bytes)
        std::abort();
    if (guild->GetListCount() * Group10Handlers::kSummaryBytes > bytes)
        std::abort();
    if (guild->GetLogCount() * Group10Handlers::kLogEntryBytes > bytes)
        std::abort();
    if (LegionRankingMgr::get_Instance()->GetEntryCount() > Group10Handlers::kRankEntries)
        std::abort();
    if (subtype == 20 && size - 1 < 3 && player->GetLegionId() != kStartLegion)
        std::abort();
    if (subtype == 25 && size - 1 < 9 && (player->GetGainValue() != kStartGain || player->GetGainByte() != 0))
        std::abort();
    if (subtype == 26 && size - 1 < 2 && player->GetPushedShortValue() != kStartShortValue)
        std::abort();
    // Rights and limits stay inside their tables whatever arrived.
    for (int32_t rank : {0, 1, 2, 3, 4, 255})
        (void)guild->HasRight(data[0] % 12 - 1, rank), (void)guild->IsRightLocked(data[0] % 12 - 1, rank);
    return 0;
}
