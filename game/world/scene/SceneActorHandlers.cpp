#include "game/world/scene/SceneActorHandlers.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/world/scene/SceneActorMgr.h"

void SceneActorHandlers::OnMove(Packet& packet)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetMovePending(false);
    if (packet.body.Remaining() < kMoveBodySize)
        return;
    const uint32_t id = PacketCodec::ReadUInt32(packet.body);
    const float x = PacketCodec::ReadSingle(packet.body);
    const float z = PacketCodec::ReadSingle(packet.body);
    PacketCodec::ReadByte(packet.body);
    const int32_t bonus = PacketCodec::ReadInt32(packet.body);
    if (id == player->GetPlayerNumber() || !SceneActorMgr::HasInstance())
        return;
    SceneActorMgr::get_Instance()->MoveActor(id, false, static_cast<float>(bonus), false, x, z);
}

void SceneActorHandlers::Register()
{
    NetClient::RegisterHandler(kGroup, kMoveSubtype, &OnMove);
}
