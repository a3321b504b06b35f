#include "game/world/scene/SceneObjectHandlers.h"

#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/windows/events/GameEventHub.h"
#include "game/windows/prompts/PromptMgr.h"
#include "game/world/scene/SceneObjectMgr.h"

#include <cmath>

namespace
{
constexpr uint16_t kHiddenStateA = 2;
constexpr uint16_t kHiddenStateB = 4;

bool Finite(float x, float z)
{
    return std::isfinite(x) && std::isfinite(z);
}
} // namespace

void SceneObjectHandlers::OnObjects(Packet& packet)
{
    PacketReader& body = packet.body;
    if (body.Remaining() < 1)
        return;
    const int32_t count = PacketCodec::ReadByte(body);
    SceneObjectMgr* objects = SceneObjectMgr::get_Instance();
    int32_t read = 0;
    for (; read < count && body.Remaining() >= kObjectRecordSize; ++read)
    {
        PacketCodec::ReadUInt16(body); // data id
        PacketCodec::ReadUInt16(body);
        const uint16_t id = PacketCodec::ReadUInt16(body);
        const uint16_t state = PacketCodec::ReadUInt16(body);
        const float x = PacketCodec::ReadSingle(body);
        const float z = PacketCodec::ReadSingle(body);
        PacketCodec::ReadInt32(body);
        if (!Finite(x, z))
            continue;
        objects->AddObject(id);
        objects->ShowAt(id, x, z);
        if (state == kHiddenStateA || state == kHiddenStateB)
            objects->Hide(id);
    }
    if (read == 0 && GameEventHub::HasInstance())
        GameEventHub::get_Instance()->RaiseSceneEvent(kObjectsLoadedEvent);
}

namespace
{
// An object id, a kind byte, and for the position kind x and z: kind 2 hides the object, the
// position kind hands a finite position to place.
void ChangeObject(Packet& packet, uint8_t positionKind, void (SceneObjectMgr::*place)(uint16_t, float, float))
{
    PacketReader& body = packet.body;
    if (body.Remaining() < 3)
        return;
    const uint16_t id = PacketCodec::ReadUInt16(body);
    const uint8_t kind = PacketCodec::ReadByte(body);
    if (kind == 2)
        SceneObjectMgr::get_Instance()->Hide(id);
    else if (kind == positionKind && body.Remaining() >= 8)
    {
        const float x = PacketCodec::ReadSingle(body);
        const float z = PacketCodec::ReadSingle(body);
        if (Finite(x, z))
            (SceneObjectMgr::get_Instance()->*place)(id, x, z);
    }
}
} // namespace

void SceneObjectHandlers::OnShowOrHide(Packet& packet)
{
    ChangeObject(packet, 1, &SceneObjectMgr::ShowAt);
}

void SceneObjectHandlers::OnObjectChange(Packet& packet)
{
    ChangeObject(packet, 4, &SceneObjectMgr::WalkTo);
}

uint32_t SceneObjectHandlers::ResultText(uint8_t code)
{
    static constexpr uint32_t kTexts[] = {21665, 21666, 21667, 21668, 21748, 21669, 21670,
                                          21669, 21671, 21672, 21747, 210553, 210556};
    return code >= 2 && code <= 14 ? kTexts[code - 2] : 0;
}

void SceneObjectHandlers::OnResult(Packet& packet)
{
    if (packet.body.Remaining() < 1)
        return;
    if (const uint32_t text = ResultText(PacketCodec::ReadByte(packet.body)); text != 0)
        PromptMgr::get_Instance()->ShowMessage(kMessageStyle, TextUtil::GetText(text));
}

void SceneObjectHandlers::Register()
{
    NetClient::RegisterHandler(kGroup, 7, &OnObjects);
    NetClient::RegisterHandler(kGroup, 8, &OnShowOrHide);
    NetClient::RegisterHandler(kGroup, 24, &OnObjectChange);
    NetClient::RegisterHandler(kGroup, 27, &OnResult);
    NetClient::RegisterHandler(kGroup, 28, &OnResult);
}
