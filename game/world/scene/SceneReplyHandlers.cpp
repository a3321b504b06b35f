/*
 * Decodes four server messages and turns each into a call on the scene object manager or a walk of
 * the main actor. Register must run first, as it puts the handlers into the network client's table
 * and hands over the refresh callback. Each handler checks the body's length before reading, then
 * takes the fields in wire order, since every read moves the packet's reader on.
 */
#include "game/world/scene/SceneReplyHandlers.h"

#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/features/scripts/ScriptReplyHandlers.h"
#include "game/world/scene/MainActorWalk.h"
#include "game/world/scene/SceneObjectMgr.h"

namespace
{
constexpr uint8_t kWalkTargetKind = 1;

// The manager is looked up when the refresh runs, not when Register stores the callback.
void RefreshSceneObjects()
{
    SceneObjectMgr::get_Instance()->RefreshAll();
}
} // namespace

void SceneReplyHandlers::OnBubble(Packet& packet)
{
    ScriptReplyHandlers::Require(packet, 1);
    if (PacketCodec::ReadByte(packet.body) != 1)
        return;
    // The 8 bytes of fields are demanded only after the flag proved to be 1, so a body with
    // another flag may end after its first byte.
    ScriptReplyHandlers::Require(packet, 2 + 4 + 2);
    const uint16_t id = PacketCodec::ReadUInt16(packet.body);
    const uint32_t textId = PacketCodec::ReadUInt32(packet.body);
    const uint16_t duration = PacketCodec::ReadUInt16(packet.body);
    SceneObjectMgr::get_Instance()->ShowBubble(id, TextUtil::GetText(textId), duration);
}

void SceneReplyHandlers::OnShowOrHide(Packet& packet)
{
    ScriptReplyHandlers::Require(packet, 1 + 2 + 2 + 2 + 4 + 4);
    PacketReader& body = packet.body;
    const uint8_t mode = PacketCodec::ReadByte(body);
    const uint16_t flag = PacketCodec::ReadUInt16(body);
    // This value is unused, but its two bytes must be consumed or the id and both coordinates
    // would be read from the wrong place.
    PacketCodec::ReadUInt16(body);
    const uint16_t id = PacketCodec::ReadUInt16(body);
    const float x = PacketCodec::ReadSingle(body);
    const float z = PacketCodec::ReadSingle(body);
    // Tested after all reads, so the full 15 bytes are required even when the flag makes the
    // message do nothing.
    if (flag != 1)
        return;
    if (mode == 1)
        SceneObjectMgr::get_Instance()->ShowAt(id, x, z);
    else if (mode == 2)
        SceneObjectMgr::get_Instance()->Hide(id);
}

void SceneReplyHandlers::OnWalk(Packet& packet)
{
    ScriptReplyHandlers::Require(packet, 2 + 2 + 4 + 4);
    PacketReader& body = packet.body;
    const uint16_t sceneId = PacketCodec::ReadUInt16(body);
    const uint16_t id = PacketCodec::ReadUInt16(body);
    const int32_t x = PacketCodec::ReadInt32(body);
    const int32_t z = PacketCodec::ReadInt32(body);
    // Coordinates are converted without scaling: 12 in the message becomes 12.0, unlike the script
    // actions, which divide thousandths by 1000.
    WalkMainActorTo(sceneId, kWalkTargetKind, id, nullptr, true, 0, static_cast<float>(x), static_cast<float>(z),
                    kWalkDistance);
}

void SceneReplyHandlers::OnCarry(Packet& packet)
{
    ScriptReplyHandlers::Require(packet, 1);
    const uint8_t mode = PacketCodec::ReadByte(packet.body);
    if (mode == 1)
    {
        // Only mode 1 carries an object id, so the two extra bytes are required here and not for
        // mode 2.
        ScriptReplyHandlers::Require(packet, 2);
        SceneObjectMgr::get_Instance()->AttachToMainActor(PacketCodec::ReadUInt16(packet.body));
    }
    else if (mode == 2)
    {
        SceneObjectMgr::get_Instance()->DetachFromMainActor();
    }
}

void SceneReplyHandlers::Register()
{
    NetClient::RegisterHandler(kGroup, 21, &OnBubble);
    NetClient::RegisterHandler(kGroup, 25, &OnShowOrHide);
    NetClient::RegisterHandler(kGroup, 27, &OnWalk);
    NetClient::RegisterHandler(kGroup, 28, &OnCarry);
    ScriptReplyHandlers::SetSceneRefresh(&RefreshSceneObjects);
}
