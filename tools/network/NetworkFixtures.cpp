#include "tools/network/NetworkFixtures.h"

#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "engine/modules/network/NetworkManager.h"
#include "engine/modules/network/NetworkView.h"
#include "tools/serialize/SerializedFileBuilder.h"

namespace netfixtures
{
namespace
{
void WriteVector(NetworkBitStream& stream, const Vector3f& value)
{
    for (float component : {value.x, value.y, value.z})
        stream.WriteFloat(component);
}
} // namespace

NetworkBitStream TransformStateMessage(const NetworkViewID& id, uint64_t timeMS, const Vector3f& position,
                                       const Quaternionf& rotation, const Vector3f& scale, bool initial)
{
    NetworkBitStream stream;
    if (timeMS != 0)
    {
        stream.WriteByte(Nuvra::kNetTimestampMarker);
        stream.WriteUInt64(timeMS);
    }
    stream.WriteByte(initial ? Nuvra::kNetInitialState : Nuvra::kNetStateUpdate);
    id.Write(stream);
    WriteVector(stream, position);
    for (float component : {rotation.x, rotation.y, rotation.z, rotation.w})
        stream.WriteFloat(component);
    WriteVector(stream, scale);
    return stream;
}

NetworkBitStream ClientInitMessage(int32_t serverPlayer, int32_t player, uint32_t batchSize,
                                   const std::vector<uint32_t>& batches)
{
    NetworkBitStream stream;
    stream.WriteByte(Nuvra::kNetClientInit);
    stream.WriteInt32(1);
    stream.WriteInt32(serverPlayer);
    stream.WriteInt32(player);
    stream.WriteUInt32(batchSize);
    stream.WriteUInt32(uint32_t(batches.size()));
    for (uint32_t batch : batches)
        stream.WriteUInt32(batch);
    return stream;
}

NetworkBitStream InitRequestMessage()
{
    NetworkBitStream stream;
    stream.WriteByte(Nuvra::kNetRequestInit);
    stream.WriteInt32(1);
    return stream;
}

NetworkBitStream RemoveRPCsMessage(int32_t player, const NetworkViewID& id, uint32_t groupMask)
{
    NetworkBitStream stream;
    stream.WriteByte(Nuvra::kNetRemoveRPCs);
    stream.WriteInt32(player);
    id.Write(stream);
    stream.WriteUInt32(groupMask);
    return stream;
}

NetworkBitStream ViewCallParameters(const NetworkViewID& id, uint8_t mode, int32_t target,
                                    const NetworkBitStream& arguments)
{
    NetworkBitStream stream;
    id.Write(stream);
    stream.WriteBits(mode, 3);
    if ((mode & Nuvra::kRPCModeTargetMask) == 3)
    {
        stream.WriteBit(target >= 0);
        if (target >= 0)
            stream.WriteInt32(target);
    }
    Nuvra::AppendBits(arguments, stream);
    return stream;
}

NetworkBitStream InstantiateParameters(int32_t group, const uint32_t guid[4], uint8_t component,
                                       const Vector3f& position, const Quaternionf& rotation,
                                       const std::vector<NetworkViewID>& ids)
{
    NetworkBitStream stream;
    stream.WriteInt32(group);
    for (int i = 0; i < 4; ++i)
        stream.WriteUInt32(guid[i]);
    stream.WriteByte(component);
    WriteVector(stream, position);
    for (float value : {rotation.x, rotation.y, rotation.z, rotation.w})
        stream.WriteFloat(value);
    stream.WriteInt32(int32_t(ids.size()));
    for (const NetworkViewID& id : ids)
        id.Write(stream);
    return stream;
}
std::vector<uint8_t> WriteNetworkRecord(Nuvra::Object& object, bool typeTrees)
{
    SerializedFileBuilder builder;
    builder.SetTypeTreesPresent(typeTrees);
    builder.AddObject(1, object);
    return builder.Build();
}

Nuvra::GameObject* BuildNetworkPrefab(const char* name, const std::vector<std::string>& children, int32_t mode)
{
    const auto withView = [mode](const char* objectName) {
        Nuvra::GameObject* object = NewGameObjectWithTransform(objectName);
        auto* view = static_cast<Nuvra::NetworkView*>(
            AddComponentWithClassID(*object, Nuvra::NetworkView::kClassID, nullptr, nullptr, nullptr));
        view->SetStateSynchronization(mode);
        view->SetViewID(NetworkViewID{});
        return object;
    };
    Nuvra::GameObject* root = withView(name);
    for (const std::string& child : children)
        withView(child.c_str())->GetTransform().SetParent(&root->GetTransform());
    return root;
}
} // namespace netfixtures
