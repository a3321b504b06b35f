// MapObjectMgr: the interactive objects the server places on the current map (one MapObject
// each), by their 16-bit object ids; a behaviour singleton. Objects are pooled scene objects of
// spawn kind 7, asked through the manager's spawn tracker; the table holds only objects whose
// spawn completed.
// - AddObject (entry): object id 0, or a type id without a row in the map-object type table,
//   nothing; else a description (model id = the object id, name = the text of the type's name
//   text id, value = the type's value, kind 7, size A 1.0, size B 0.5) is spawned at (x, 0, z)
//   with no rotation under the spawner's pool root, the request carrying the type record, the
//   object id and the position. AddObjects adds every entry in order.
// - OnObjectSpawned (the tracker's done action): an id already held sends the new host back to
//   the pool at once (the first object stays); else a MapObject goes on the host's object with
//   the host, Init (type record, interactable, object id), local scale one, layer 9, the host's
//   Refresh; then the object joins the table and its collider is set up.
// - RemoveObject (id): a held id's host goes back to the spawner and leaves the table; others
//   nothing. GetObject (id): the object or null. SetObjectVisible (id, flag) shows or hides the
//   host of a held id. Interact (id): a held id's CheckInteraction; an absent one shows text
//   21695 (style 7) and answers false.
// - ClearAll: every running spawn request is cancelled (their hosts go back to the pool when
//   their loads end), then every held host goes back, the table emptied. The scene change runs
//   it in its map-object reset step (InstallSceneHook).
// - Messages: 2/31 (count Byte, then count x a 12-byte MapObjectEntry: object id UInt16, type id
//   UInt16, x, z Single): every entry added in order, the entries read bounded by the body and an
//   entry whose position is not finite skipped; count 0 nothing. 2/32 (object id UInt16, action
//   Byte; action 1 removes that id; action 0: one MapObjectEntry follows and is added, the leading
//   id unused; other actions, or a body cut short, nothing). Register stores both handlers.
// Main thread.
#pragma once

#include "game/framework/MonoSingleton.h"
#include "game/world/scene/MapObjectTypeTable.h"
#include "game/world/scene/SpawnTracker.h"

#include <cstdint>

struct Packet;
class MapObject;
class ModelHost;
namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
}

// One map object as the server sends it (12 bytes on the wire).
struct MapObjectEntry
{
    uint16_t objectId = 0;
    uint16_t typeId = 0;
    float x = 0.0f;
    float z = 0.0f;
};

// The spawn request of one map object.
class MapObjectSpawnArgs final : public SpawnArgs
{
public:
    MapObjectSpawnArgs() {}

    MapObjectTypeRecord record{};
    uint16_t objectId = 0;
    uint16_t typeId = 0;
    float x = 0.0f;
    float z = 0.0f;

    static void RegisterClass(Runtime::ClassBuilder<MapObjectSpawnArgs>& builder);
};

class MapObjectMgr final : public MonoSingleton<MapObjectMgr>
{
public:
    static constexpr int32_t kSpawnKind = 7;
    static constexpr uint8_t kModelKind = 7;
    static constexpr float kSizeA = 1.0f;
    static constexpr float kSizeB = 0.5f;
    static constexpr int32_t kObjectLayer = 9;
    static constexpr uint32_t kAbsentText = 21695;
    static constexpr int32_t kMessageStyle = 7;
    static constexpr uint8_t kGroup = 2;
    static constexpr uint8_t kObjectsMessage = 31;
    static constexpr uint8_t kChangeMessage = 32;
    static constexpr int32_t kEntrySize = 12;
    static constexpr uint8_t kAddAction = 0;
    static constexpr uint8_t kRemoveAction = 1;

    MapObjectMgr() {}

    void Awake();

    void AddObjects(const MapObjectEntry* entries, int32_t count);
    void AddObject(const MapObjectEntry& entry);
    void RemoveObject(uint16_t id);
    MapObject* GetObject(uint16_t id);
    bool Interact(uint16_t id);
    void ClearAll();
    void SetObjectVisible(uint16_t id, bool visible);
    void DespawnHost(ModelHost* host);
    void OnObjectSpawned(SpawnArgs* request);
    int32_t GetObjectCount();
    SpawnTracker* GetRequester();

    static void OnObjects(Packet& packet);
    static void OnObjectChanged(Packet& packet);
    static void Register();
    static void InstallSceneHook();

    static void RegisterClass(Runtime::ClassBuilder<MapObjectMgr>& builder);

private:
    System::Collections::Generic::Dictionary<uint16_t, MapObject*>* Objects();

    System::Collections::Generic::Dictionary<uint16_t, MapObject*>* objects = nullptr;
    SpawnTracker* requester = nullptr;
};

namespace Runtime
{
class Image;
}
// Registers the map objects, their manager, their spawn requests and the spawner in the given
// assembly image.
void RegisterMapObjectClasses(Runtime::Image* image);
