/*
 * Binds a set of server messages to static functions and carries out the small ones itself.
 * Register does the binding; the functions that need a code byte get it through ReadCode and then
 * show a tip, fire a guild activity change or set a guild flag. The leaderboard reply goes on
 * unread to its manager, and the trio pick's messages are bound directly to its own functions. No
 * state is kept here.
 */
#include "game/features/activities/Group15Handlers.h"

#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/features/boards/LeaderboardMgr.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/triopick/TrioPickMgr.h"

#include <cstdint>

namespace
{
constexpr uint8_t kGroup15 = 15;

// The code byte, or false (nothing read) for an empty body.
bool ReadCode(Packet& packet, uint8_t& code)
{
    if (packet.body.Remaining() < 1)
        return false;
    code = PacketCodec::ReadByte(packet.body);
    return true;
}

void ShowGroup15Tip(uint32_t text)
{
    TextUtil::ShowTip(Group15Handlers::kTipStyle, TextUtil::GetText(text));
}
} // namespace

void Group15Handlers::OnCodeOnly(Packet&)
{
    NetClient::SetStateFlag(0);
}

void Group15Handlers::OnRequestCode(Packet& packet)
{
    static constexpr uint32_t kTexts[] = {980032, 980033, 980034};
    NetClient::SetStateFlag(0);
    uint8_t code = 0;
    // The range test comes before the subtraction and keeps the index within the three texts: code
    // 2 gives index 0 (980032), code 4 gives index 2 (980034).
    if (ReadCode(packet, code) && code >= 2 && code <= 4)
        ShowGroup15Tip(kTexts[code - 2]);
}

void Group15Handlers::OnWindow138Switch(Packet& packet)
{
    uint8_t flag = 0;
    if (!ReadCode(packet, flag) || flag > 1 || !UIMgr::HasInstance())
        return;
    GuildActivityChange change{GuildActivityChange::Kind::Switch};
    change.on = flag == 1;
    GuildMgr::get_Instance()->ActivityChanges().Fire(change);
}

void Group15Handlers::OnGuildOption(Packet& packet)
{
    uint8_t value = 0;
    // Every value but 1 passes false, while an empty body leaves the flag as it was.
    if (ReadCode(packet, value))
        GuildMgr::get_Instance()->SetServerFlag(value == 1);
}

void Group15Handlers::OnLeaderboardEntries(Packet& packet)
{
    NetClient::SetStateFlag(0);
    LeaderboardMgr::ReadEntriesReply(packet.body);
}

void Group15Handlers::Register()
{
    NetClient::RegisterHandler(kGroup15, 13, &OnCodeOnly);
    NetClient::RegisterHandler(kGroup15, TrioPickMgr::kRollSubtype, &TrioPickMgr::OnCandidatesMessage);
    NetClient::RegisterHandler(kGroup15, TrioPickMgr::kPickSubtype, &TrioPickMgr::OnPickMessage);
    // The history reply takes its group from TrioPickMgr, not from kGroup15.
    NetClient::RegisterHandler(TrioPickMgr::kHistoryGroup, TrioPickMgr::kHistorySubtype, &TrioPickMgr::OnHistoryMessage);
    NetClient::RegisterHandler(kGroup15, 23, &OnRequestCode);
    NetClient::RegisterHandler(kGroup15, 27, &OnWindow138Switch);
    NetClient::RegisterHandler(kGroup15, 28, &OnGuildOption);
    NetClient::RegisterHandler(kGroup15, 102, &OnLeaderboardEntries);
}
