/*
 * Turns the server's map-object messages into spawned hosts and keeps a table from object id to
 * MapObject. An entry read from a message is matched with its type record, sent to the spawner as
 * a request that carries the entry's data, and entered in the table when the spawn callback comes.
 * An object under way is therefore not yet found by id. Removing an object takes it out of the
 * table and gives its host back to the spawner, and a scene reset does this for the whole table
 * after cancelling open requests.
 */
#include "game/world/scene/MapObjectMgr.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "game/world/scene/MapObject.h"
#include "game/world/scene/ModelDesc.h"
#include "game/world/scene/ModelHost.h"
#include "game/world/scene/SceneObjectSpawner.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Delegate.h"

#include <cmath>
#include <vector>

using ObjectTable = System::Collections::Generic::Dictionary<uint16_t, MapObject*>;

namespace
{
// Reads the fields in their order in the message. The callers check for kEntrySize remaining bytes
// first.
MapObjectEntry ReadEntry(PacketReader& body)
{
    MapObjectEntry entry;
    entry.objectId = PacketCodec::ReadUInt16(body);
    entry.typeId = PacketCodec::ReadUInt16(body);
    entry.x = PacketCodec::ReadSingle(body);
    entry.z = PacketCodec::ReadSingle(body);
    return entry;
}

// Keeps NaN and infinite coordinates from becoming a spawn position.
bool Finite(const MapObjectEntry& entry)
{
    return std::isfinite(entry.x) && std::isfinite(entry.z);
}

// Null stands for a missing request, a missing spawned object and an object without a host alike.
ModelHost* HostOf(SpawnArgs* request)
{
    NuvraEngine::GameObject* object = request != nullptr ? request->spawned : nullptr;
    return NuvraEngine::Object::op_Implicit(object) ? object->GetComponent<ModelHost>() : nullptr;
}
} // namespace

void MapObjectSpawnArgs::RegisterClass(Runtime::ClassBuilder<MapObjectSpawnArgs>& builder)
{
    builder.Field("record", &MapObjectSpawnArgs::record);
    builder.Field("objectId", &MapObjectSpawnArgs::objectId);
    builder.Field("typeId", &MapObjectSpawnArgs::typeId);
    builder.Field("x", &MapObjectSpawnArgs::x);
    builder.Field("z", &MapObjectSpawnArgs::z);
}

void RegisterMapObjectClasses(Runtime::Image* image)
{
    RegisterSceneObjectSpawnerClasses(image);
    // The record's value type is registered ahead of the two classes that hold it as a field.
    Runtime::RegisterValueType<MapObjectTypeRecord>(image, "", "MapObjectTypeRecord");
    Runtime::RegisterClass<MapObjectSpawnArgs, SpawnArgs>(image, "", "MapObjectSpawnArgs");
    Runtime::RegisterClass<MapObject, CachedBehaviour>(image, "", "MapObject");
    Runtime::RegisterClass<MapObjectMgr, CachedBehaviour>(image, "", "MapObjectMgr");
}

// Creates both members early, though each getter also creates its own on demand, so a call before
// Awake works too.
void MapObjectMgr::Awake()
{
    GetRequester();
    Objects();
}

SpawnTracker* MapObjectMgr::GetRequester()
{
    // The tracker makes MapObjectSpawnArgs handles, which is what lets AddObject cast the request
    // it gets. Its callback is bound to this manager.
    if (requester == nullptr)
        requester = NewSpawnTracker<MapObjectSpawnArgs>(static_cast<SpawnDoneCallback*>(
            System::Delegate::Of<&MapObjectMgr::OnObjectSpawned>(Runtime::ClassOf<SpawnDoneCallback>(), this)));
    return requester;
}

ObjectTable* MapObjectMgr::Objects()
{
    if (objects == nullptr)
        objects = Runtime::New<ObjectTable>();
    return objects;
}

void MapObjectMgr::AddObjects(const MapObjectEntry* entries, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        AddObject(entries[i]);
}

void MapObjectMgr::AddObject(const MapObjectEntry& entry)
{
    // Id 0 means no object, and a type record with id 0 means the type is not known; neither is
    // spawned.
    if (entry.objectId == 0)
        return;
    const MapObjectTypeRecord record = MapObjectTypeTable::Get(entry.typeId);
    if (record.id == 0)
        return;
    auto* description = Runtime::New<ModelDesc>(entry.objectId);
    description->name = TextUtil::GetText(record.nameTextId);
    description->value = record.value;
    description->kind = kModelKind;
    description->sizeA = kSizeA;
    description->sizeB = kSizeB;
    // The spawner installs itself as the trackers' spawner when it wakes.
    SceneObjectSpawner::get_Instance();
    SpawnTracker* tracker = GetRequester();
    auto* request = Runtime::Cast<MapObjectSpawnArgs>(tracker->CreateHandle(SpawnSettings{
        description, 1, NuvraEngine::Vector3{entry.x, 0.0f, entry.z}, NuvraEngine::Quaternion::Euler(0, 0, 0)}));
    // Filled in before StartHandle, because OnObjectSpawned takes the record and the object id
    // from the request.
    request->record = record;
    request->objectId = entry.objectId;
    request->typeId = entry.typeId;
    request->x = entry.x;
    request->z = entry.z;
    tracker->StartHandle(kSpawnKind, request, nullptr);
}

void MapObjectMgr::OnObjectSpawned(SpawnArgs* request)
{
    auto* args = Runtime::As<MapObjectSpawnArgs>(request);
    ModelHost* host = HostOf(request);
    if (args == nullptr || host == nullptr)
        return;
    // AddObject does not look in the table, so two requests for one id can be under way together.
    // If id 7 is sent twice, the first host to arrive stays and the second goes back to the
    // spawner.
    if (Objects()->ContainsKey(args->objectId))
    {
        DespawnHost(host);
        return;
    }
    NuvraEngine::GameObject* object = host->get_CachedGameObject();
    MapObject* mapObject = object->AddComponent<MapObject>();
    // The host goes in before Init, which reads its display name, and before SetupCollider, which
    // reads its model.
    mapObject->SetHost(host);
    // The object id is kept as the extra value, so GetExtra gives the key of this table.
    mapObject->Init(args->record, true, args->objectId);
    // Hosts are pooled, so the scale is set anew and does not carry over from an earlier use.
    host->get_CachedTransform()->set_localScale(NuvraEngine::Vector3::one());
    object->set_layer(kObjectLayer);
    host->Refresh();
    Objects()->Set(args->objectId, mapObject);
    mapObject->SetupCollider();
}

void MapObjectMgr::RemoveObject(uint16_t id)
{
    MapObject* object = nullptr;
    if (!Objects()->TryGetValue(id, object))
        return;
    // The entry goes even when its component has already been destroyed; just the despawn depends
    // on a live one.
    Objects()->Remove(id);
    if (NuvraEngine::Object::op_Implicit(object))
        DespawnHost(object->GetHost());
}

MapObject* MapObjectMgr::GetObject(uint16_t id)
{
    MapObject* object = nullptr;
    // An entry whose component has been destroyed counts as absent, though it stays in the table.
    return Objects()->TryGetValue(id, object) && NuvraEngine::Object::op_Implicit(object) ? object : nullptr;
}

bool MapObjectMgr::Interact(uint16_t id)
{
    // The result is the distance test alone. The message is shown for an absent object; one that
    // is too far away gives false without a message.
    if (MapObject* object = GetObject(id))
        return object->CheckInteraction();
    PromptMgr::get_Instance()->ShowMessage(kMessageStyle, TextUtil::GetText(kAbsentText));
    return false;
}

void MapObjectMgr::ClearAll()
{
    // Cancelled first, so that requests still open do not put objects of the old scene into the
    // emptied table.
    GetRequester()->CancelAll();
    // Walks an array of the keys instead of the table, and looks each one up again before using
    // it.
    System::ArrayOf<uint16_t>* keys = Objects()->GetKeys();
    for (uint16_t key : *keys)
    {
        MapObject* object = nullptr;
        if (Objects()->TryGetValue(key, object) && NuvraEngine::Object::op_Implicit(object))
            DespawnHost(object->GetHost());
    }
    Objects()->Clear();
}

void MapObjectMgr::SetObjectVisible(uint16_t id, bool visible)
{
    // The host is tested apart from the map object, since either can be destroyed without the
    // other.
    if (MapObject* object = GetObject(id); object != nullptr && NuvraEngine::Object::op_Implicit(object->GetHost()))
        object->GetHost()->SetVisible(visible);
}

void MapObjectMgr::DespawnHost(ModelHost* host)
{
    if (SceneObjectSpawner* spawner = SceneObjectSpawner::get_Instance())
        spawner->Despawn(host);
}

int32_t MapObjectMgr::GetObjectCount()
{
    return Objects()->GetCount();
}

void MapObjectMgr::OnObjects(Packet& packet)
{
    PacketReader& body = packet.body;
    if (body.Remaining() < 1)
        return;
    const int32_t count = PacketCodec::ReadByte(body);
    std::vector<MapObjectEntry> entries;
    // The loop ends at the announced count or when less than a whole entry is left: a count of 5
    // with data for 3 reads 3. An entry with a bad coordinate is read in full before it is
    // dropped, so the next one starts at the right place.
    for (int32_t i = 0; i < count && body.Remaining() >= kEntrySize; ++i)
        if (const MapObjectEntry entry = ReadEntry(body); Finite(entry))
            entries.push_back(entry);
    if (entries.empty())
        return;
    if (MapObjectMgr* manager = get_Instance())
        manager->AddObjects(entries.data(), static_cast<int32_t>(entries.size()));
}

void MapObjectMgr::OnObjectChanged(Packet& packet)
{
    PacketReader& body = packet.body;
    // Two bytes of id and one of action; the entry that follows is needed for an add only.
    if (body.Remaining() < 3)
        return;
    const uint16_t id = PacketCodec::ReadUInt16(body);
    const uint8_t action = PacketCodec::ReadByte(body);
    MapObjectMgr* manager = get_Instance();
    if (manager == nullptr)
        return;
    // A removal goes by the leading id, while an add takes the id inside its entry. Other actions
    // change nothing.
    if (action == kRemoveAction)
        manager->RemoveObject(id);
    else if (action == kAddAction && body.Remaining() >= kEntrySize)
        if (const MapObjectEntry entry = ReadEntry(body); Finite(entry))
            manager->AddObject(entry);
}

void MapObjectMgr::Register()
{
    // The handlers are static and ask for the manager on each message, so they can be registered
    // before one exists.
    NetClient::RegisterHandler(kGroup, kObjectsMessage, &OnObjects);
    NetClient::RegisterHandler(kGroup, kChangeMessage, &OnObjectChanged);
}

void MapObjectMgr::InstallSceneHook()
{
    SceneMgr::SetResetStep(SceneResetStep::MapObjects, [] {
        // A reset without a manager has nothing to clear, so none is asked for.
        if (MapObjectMgr::HasInstance())
            MapObjectMgr::get_Instance()->ClearAll();
    });
}

void MapObjectMgr::RegisterClass(Runtime::ClassBuilder<MapObjectMgr>& builder)
{
    builder.Field("objects", &MapObjectMgr::objects);
    builder.Field("requester", &MapObjectMgr::requester);
    builder.Method<&MapObjectMgr::Awake>("Awake");
}
