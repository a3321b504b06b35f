/*
 * Takes the activity, ranking and pushed player messages off the network, checks that the fixed
 * fields are there, and passes the values on to ActivityMgr or the player's data. Register ties
 * each handler to its group and subtype and has to run before any of these messages can be
 * handled. The handlers keep no state of their own.
 */
#include "game/features/activities/ActivityHandlers.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <string>

namespace
{
// Group of the ranking messages and also of the two values pushed into the player's data.
constexpr uint8_t kRankGroup = 10;
// id, value and the text's count.
constexpr int32_t kRankRowMinBytes = 2 + 4 + 2;

// Consumes nothing, so a handler can test the length and still read the body from its start.
bool HoldsBytes(const Packet& packet, int32_t bytes)
{
    return packet.body.Remaining() >= bytes;
}

// The scene kinds in which the player sees what it gained.
bool ShowsGains()
{
    if (!SceneMgr::HasInstance())
        return false;
    const int32_t kind = SceneMgr::get_Instance()->get_SceneKind();
    return kind == 2 || kind == 7;
}
} // namespace

void ActivityHandlers::OnEntryList(Packet& packet)
{
    ActivityMgr::get_Instance()->OnEntryList(packet.body);
}

void ActivityHandlers::OnEntryResult(Packet& packet)
{
    // The length is tested in two steps because only the unavailable result is followed by an id;
    // a one-byte body with another result is complete.
    if (!HoldsBytes(packet, 1))
        return;
    if (PacketCodec::ReadByte(packet.body) != ActivityMgr::kUnavailableResult || !HoldsBytes(packet, 2))
        return;
    ActivityMgr::get_Instance()->OnEntryUnavailable(PacketCodec::ReadUInt16(packet.body));
}

void ActivityHandlers::OnUseResult(Packet& packet)
{
    // Three bytes are the result byte and the 16-bit value that the manager reads first.
    if (HoldsBytes(packet, 3))
        ActivityMgr::get_Instance()->OnUseResult(packet.body);
}

void ActivityHandlers::OnClaimResult(Packet& packet)
{
    if (HoldsBytes(packet, 3))
        ActivityMgr::get_Instance()->OnClaimResult(packet.body);
}

void ActivityHandlers::OnHudEntry(Packet& packet)
{
    if (HoldsBytes(packet, 2))
        ActivityMgr::get_Instance()->OnMsg15_10(PacketCodec::ReadUInt16(packet.body));
}

void ActivityHandlers::OnRankList(Packet& packet)
{
    if (!HoldsBytes(packet, 1))
        return;
    PacketReader& body = packet.body;
    const uint8_t count = PacketCodec::ReadByte(body);
    ActivityMgr* activities = ActivityMgr::get_Instance();
    // The new list replaces the old one, so a count of 0 leaves the ranking empty.
    activities->ClearRanks();
    // The body's length limits the loop as well as the count: a count of 5 with three whole rows
    // stores three.
    for (int32_t i = 0; i < count && body.Remaining() >= kRankRowMinBytes; ++i)
    {
        // Read into locals because C++ does not fix the order in which call arguments are
        // evaluated; the fields must leave the body as id, value, text.
        const uint16_t id = PacketCodec::ReadUInt16(body);
        const uint32_t value = PacketCodec::ReadUInt32(body);
        activities->UpsertRank(id, value, PacketCodec::ReadString(body));
    }
    // Sorting once after the loop also announces the change once, not per row.
    activities->SortRanks();
}

void ActivityHandlers::OnRankValue(Packet& packet)
{
    if (!HoldsBytes(packet, 6))
        return;
    const uint16_t id = PacketCodec::ReadUInt16(packet.body);
    ActivityMgr::get_Instance()->SetRankValue(id, PacketCodec::ReadUInt32(packet.body));
}

void ActivityHandlers::OnGainValue(Packet& packet)
{
    // Nine bytes: the 32-bit value, the byte and the 32-bit actor id.
    if (!HoldsBytes(packet, 9))
        return;
    PacketReader& body = packet.body;
    const uint32_t value = PacketCodec::ReadUInt32(body);
    const uint8_t byte = PacketCodec::ReadByte(body);
    const uint32_t actorId = PacketCodec::ReadUInt32(body);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // Taken before the store below; read afterwards, it would equal the new value and the change
    // would show as 0.
    const uint32_t old = static_cast<uint32_t>(player->GetGainValue());
    player->SetGainValue(static_cast<int32_t>(value), byte);
    const uint32_t leader = ActivityMgr::GetPartyLeaderId();
    const uint32_t gainer = leader != 0 ? leader : player->GetPlayerNumber();
    if (ShowsGains() && actorId == gainer)
    {
        // The unsigned difference wraps and the cast turns it into a signed change: from 100 to 70
        // gives -30.
        const std::string change = std::to_string(static_cast<int32_t>(value - old));
        System::String* text = System::StringFormatter::Format(TextUtil::GetText(kGainText), {System::String::NewUtf8(change.c_str())});
        TextUtil::ShowTip(ActivityMgr::kTipStyle, text);
    }
    // The redraw does not depend on the tip, as the stored value has changed in every scene kind.
    ActivityMgr::RefreshWindow51();
}

void ActivityHandlers::OnShortValue(Packet& packet)
{
    if (!HoldsBytes(packet, 2))
        return;
    PlayerDataMgr::get_Instance()->SetPushedShortValue(PacketCodec::ReadUInt16(packet.body));
    ActivityMgr::RefreshWindow51();
}

void ActivityHandlers::Register()
{
    // ActivityMgr sends its requests with these same subtype constants, so changing one moves the
    // request and its reply together.
    NetClient::RegisterHandler(ActivityMgr::kGroup, ActivityMgr::kListSubtype, &OnEntryList);
    NetClient::RegisterHandler(ActivityMgr::kGroup, ActivityMgr::kEntrySubtype, &OnEntryResult);
    NetClient::RegisterHandler(ActivityMgr::kGroup, ActivityMgr::kUseSubtype, &OnUseResult);
    NetClient::RegisterHandler(ActivityMgr::kGroup, ActivityMgr::kClaimSubtype, &OnClaimResult);
    NetClient::RegisterHandler(ActivityMgr::kGroup, 10, &OnHudEntry);
    NetClient::RegisterHandler(kRankGroup, 25, &OnGainValue);
    NetClient::RegisterHandler(kRankGroup, 26, &OnShortValue);
    NetClient::RegisterHandler(kRankGroup, 28, &OnRankList);
    NetClient::RegisterHandler(kRankGroup, 29, &OnRankValue);
}
