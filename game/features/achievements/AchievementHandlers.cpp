/*
 * Decodes the two achievement replies and passes the row id of a successful one to the
 * AchievementMgr singleton. Register connects both handlers to the network client.
 */
#include "game/features/achievements/AchievementHandlers.h"

#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/features/achievements/AchievementMgr.h"

void AchievementHandlers::OnReached(Packet& packet)
{
    // Three bytes are the result byte plus the 16-bit id; the claim reply's trailing value is
    // neither required nor read. A result other than 0 ends without a call.
    if (packet.body.Remaining() < 3)
        return;
    const uint8_t result = PacketCodec::ReadByte(packet.body);
    const uint16_t id = PacketCodec::ReadUInt16(packet.body);
    if (result == 0)
        AchievementMgr::get_Instance()->OnReached(id);
}

void AchievementHandlers::OnClaimed(Packet& packet)
{
    if (packet.body.Remaining() < 3)
        return;
    const uint8_t result = PacketCodec::ReadByte(packet.body);
    const uint16_t id = PacketCodec::ReadUInt16(packet.body);
    if (result == 0)
        AchievementMgr::get_Instance()->OnClaimed(id);
}

void AchievementHandlers::Register()
{
    NetClient::RegisterHandler(AchievementMgr::kGroup, AchievementMgr::kReachedSubtype, &OnReached);
    NetClient::RegisterHandler(AchievementMgr::kGroup, AchievementMgr::kClaimSubtype, &OnClaimed);
}
