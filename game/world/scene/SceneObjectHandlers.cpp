#include "game/world/scene/SceneObjectHandlers.h"

#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/features/events/GameEventHub.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "game/world/scene/SceneAreaMgr.h"
#include "game/world/scene/MapObjectMgr.h"
#include "game/world/scene/SceneModelMgr.h"
#include "game/world/scene/SceneObjectMgr.h"

#include <vector>

#include <cmath>

namespace
{

bool Finite(float x, float z)
{
    return std::isfinite(x) && std::isfinite(z);
}

SceneObjectRecord ReadRecord(PacketReader& body)
{
    SceneObjectRecord record;
    record.dataId = PacketCodec::ReadUInt16(body);
    record.value2 = PacketCodec::ReadUInt16(body);
    record.objectId = PacketCodec::ReadUInt16(body);
    record.state = PacketCodec::ReadUInt16(body);
    record.x = PacketCodec::ReadSingle(body);
    record.z = PacketCodec::ReadSingle(body);
    record.value7 = PacketCodec::ReadInt32(body);
    return record;
}
} // namespace

void SceneObjectHandlers::OnObjects(Packet& packet)
{
    PacketReader& body = packet.body;
    if (body.Remaining() < 1)
        return;
    const int32_t count = PacketCodec::ReadByte(body);
    std::vector<SceneObjectRecord> records;
    for (int32_t read = 0; read < count && body.Remaining() >= kObjectRecordSize; ++read)
    {
        const SceneObjectRecord record = ReadRecord(body);
        if (Finite(record.x, record.z))
            records.push_back(record);
    }
    SceneObjectMgr::get_Instance()->LoadUnits(records.data(), static_cast<int32_t>(records.size()));
}

namespace
{
// After an object id and a kind byte: kind 2 hides the object, the position kind hands a finite
// (x, z) to place.
void HideOrPlace(PacketReader& body, uint16_t id, uint8_t kind, uint8_t positionKind,
                 void (SceneObjectMgr::*place)(uint16_t, float, float))
{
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
    PacketReader& body = packet.body;
    if (body.Remaining() < 3)
        return;
    const uint16_t id = PacketCodec::ReadUInt16(body);
    HideOrPlace(body, id, PacketCodec::ReadByte(body), 1, &SceneObjectMgr::ShowAt);
}

void SceneObjectHandlers::OnObjectChange(Packet& packet)
{
    PacketReader& body = packet.body;
    if (body.Remaining() < 3)
        return;
    const uint16_t id = PacketCodec::ReadUInt16(body);
    const uint8_t kind = PacketCodec::ReadByte(body);
    if (kind == 1 && body.Remaining() >= 1)
        SceneObjectMgr::get_Instance()->SetState(id, PacketCodec::ReadByte(body), false);
    else if (kind == 3 && body.Remaining() >= 4)
        SceneObjectMgr::get_Instance()->SetValue(id, PacketCodec::ReadUInt32(body));
    else
        HideOrPlace(body, id, kind, 4, &SceneObjectMgr::WalkTo);
}

void SceneObjectHandlers::OnObjectAction(Packet& packet)
{
    PacketReader& body = packet.body;
    if (body.Remaining() < 3)
        return;
    const uint16_t id = PacketCodec::ReadUInt16(body);
    const uint8_t kind = PacketCodec::ReadByte(body);
    SceneObjectMgr* objects = SceneObjectMgr::get_Instance();
    if ((kind == 1 || kind == 4) && body.Remaining() >= 1)
        objects->SetState(id, PacketCodec::ReadByte(body), kind == 4);
    else if (kind == 2 && body.Remaining() >= 8)
    {
        const float x = PacketCodec::ReadSingle(body);
        const float z = PacketCodec::ReadSingle(body);
        if (Finite(x, z))
            objects->WalkTo(id, x, z);
    }
    else if (kind == 3 && body.Remaining() >= 4)
    {
        const uint32_t actorId = PacketCodec::ReadUInt32(body);
        SceneActor* actor = SceneActorMgr::HasInstance() ? SceneActorMgr::get_Instance()->GetActor(actorId) : nullptr;
        if (NuvraEngine::GameObject* target = actor != nullptr ? actor->GetModelObject() : nullptr)
            objects->Follow(id, target);
    }
}

void SceneObjectHandlers::OnAddObjects(Packet& packet)
{
    PacketReader& body = packet.body;
    if (body.Remaining() < 1)
        return;
    const int32_t count = PacketCodec::ReadByte(body);
    SceneObjectMgr* objects = SceneObjectMgr::get_Instance();
    for (int32_t i = 0; i < count && body.Remaining() >= kAddedRecordSize; ++i)
    {
        const SceneObjectRecord record = ReadRecord(body);
        const uint32_t value = PacketCodec::ReadUInt32(body);
        const uint32_t maxValue = PacketCodec::ReadUInt32(body);
        if (!Finite(record.x, record.z))
            continue;
        // An id already held ends the message.
        if (objects->AddObject(record, value, maxValue) == nullptr)
            return;
    }
}

void SceneObjectHandlers::OnModelChange(Packet& packet)
{
    PacketReader& body = packet.body;
    if (body.Remaining() < kModelChangeSize)
        return;
    const uint16_t id = PacketCodec::ReadUInt16(body);
    const uint16_t role = PacketCodec::ReadUInt16(body);
    const uint8_t variant = PacketCodec::ReadByte(body);
    System::String* name = PacketCodec::ReadFixedString(body, kModelNameLength, true);
    if (role != 0)
        SceneObjectMgr::get_Instance()->StartTextRoutine(id, role, variant, name);
}

void SceneObjectHandlers::OnModelUpdate(Packet& packet)
{
    PacketReader& body = packet.body;
    if (body.Remaining() < 3)
        return;
    const uint16_t id = PacketCodec::ReadUInt16(body);
    const uint8_t kind = PacketCodec::ReadByte(body);
    SceneModelMgr* models = SceneModelMgr::get_Instance();
    if (kind == 4 && body.Remaining() >= 1)
        models->SetModelState(id, PacketCodec::ReadByte(body));
    else if (kind == 3 && body.Remaining() >= kModelRecordSize)
    {
        ModelRecord record;
        record.byteA = PacketCodec::ReadByte(body);
        record.byteB = PacketCodec::ReadByte(body);
        for (uint16_t& value : record.values)
            value = PacketCodec::ReadUInt16(body);
        models->UpdateModel(id, record);
    }
}

void SceneObjectHandlers::OnModelList(Packet& packet)
{
    PacketReader& body = packet.body;
    if (body.Remaining() < 1)
        return;
    const int32_t count = PacketCodec::ReadByte(body);
    std::vector<ModelListEntry> entries;
    for (int32_t i = 0; i < count && body.Remaining() >= kModelListEntrySize; ++i)
    {
        ModelListEntry& entry = entries.emplace_back();
        entry.modelId = PacketCodec::ReadUInt16(body);
        entry.kind = PacketCodec::ReadByte(body);
        entry.variant = PacketCodec::ReadByte(body);
        entry.valueA = PacketCodec::ReadInt32(body);
        entry.valueB = PacketCodec::ReadInt32(body);
    }
    if (!entries.empty())
        SceneModelMgr::get_Instance()->LoadModels(entries.data(), static_cast<int32_t>(entries.size()));
}

void SceneObjectHandlers::OnAreas(Packet& packet)
{
    PacketReader& body = packet.body;
    if (body.Remaining() < 1)
        return;
    const int32_t count = PacketCodec::ReadByte(body);
    SceneAreaMgr* areas = SceneAreaMgr::get_Instance();
    if (count == 0)
    {
        areas->SetAllStates(SceneArea::kHidden);
        return;
    }
    for (int32_t i = 0; i < count && body.Remaining() >= kAreaEntrySize; ++i)
    {
        const uint16_t id = PacketCodec::ReadUInt16(body);
        AreaState state;
        state.interactionId = PacketCodec::ReadInt32(body);
        state.x1 = PacketCodec::ReadInt32(body);
        state.z1 = PacketCodec::ReadInt32(body);
        state.x2 = PacketCodec::ReadInt32(body);
        state.z2 = PacketCodec::ReadInt32(body);
        state.state = static_cast<uint8_t>(PacketCodec::ReadUInt32(body));
        // A second waiting update of one area ends the message.
        if (!areas->UpdateArea(id, state))
            return;
    }
}

// A result code of 2 to 14 shows the server's message of that code; the others show nothing.
void SceneObjectHandlers::OnResult(Packet& packet)
{
    if (packet.body.Remaining() < 1)
        return;
    GameUtil::ShowServerError(PacketCodec::ReadByte(packet.body));
}

void SceneObjectHandlers::Register()
{
    NetClient::RegisterHandler(kGroup, 7, &OnObjects);
    MapObjectMgr::Register();
    NetClient::RegisterHandler(kGroup, 8, &OnShowOrHide);
    NetClient::RegisterHandler(kGroup, 9, &OnObjectAction);
    NetClient::RegisterHandler(kGroup, 19, &OnModelUpdate);
    NetClient::RegisterHandler(kGroup, 20, &OnModelList);
    NetClient::RegisterHandler(kGroup, 24, &OnObjectChange);
    NetClient::RegisterHandler(kGroup, 25, &OnAddObjects);
    NetClient::RegisterHandler(kGroup, 30, &OnAreas);
    NetClient::RegisterHandler(kGroup, 33, &OnModelChange);
    NetClient::RegisterHandler(kGroup, 27, &OnResult);
    NetClient::RegisterHandler(kGroup, 28, &OnResult);
}
