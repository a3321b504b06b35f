// SceneObjectSpawner: the one pool of the world's pooled scene objects (game objects carrying a
// ModelHost beside their ActorBody) and the spawn routine of each spawn kind 0 to 7; the spawner
// the spawn trackers ask (installed with SetSpawnService while it lives). A behaviour singleton.
// - Awake: the object is named kName; a pool root (kPoolRootName, local pose identity) under
//   it; the inactive template (ModelHost::CreateTemplate) under the pool root; a pool of
//   kPoolSize hosts over the root with the template as prefab; the object survives scene loads.
// - Spawn (kind, request, parent; null parent: the pool root) starts the kind's routine through
//   the routine manager and answers its record; a kind outside 0-7 or a null request starts
//   nothing (null). The request's value is the ModelDesc to show (SpawnArgs' value), its setting
//   the caller's option.
// - The routine's first step runs at once: kind 0 hands out the template host (no pool object)
//   and finishes the request; other kinds take a host from the pool (the request's spawned
//   object), tag it (kinds 1 and 4 kCharacterTag, 2, 3, 5 and 7 kInteractableTag — the tag the
//   event scripts' touch check looks for —, 6 kMeshObjectTag), name it "<model id>_<tag>" (kind
//   6: the description's name), set the host's fields of the kind, give it the description,
//   parent it (world position kept), place it (kinds 1: the ground point under the request
//   position; 4: the position itself; others: the highest ground around it within
//   min(size B, size A / 2)), turn it to the request rotation with scale one and run the host's
//   load with the kind's (flag, mode; kind 1: the flag set unless the event scripts are paused,
//   mode 2 for the player's own character, else 1). The step after the load finishes the request (its
//   callback hears it).
// - SpawnAt (kind, description, parent, position, rotation): a plain request with option 1 and
//   no callback; answers the host when the routine took one at once.
// - Despawn (host): the template host, or null, nothing; else back to the pool (its
//   ISpawnable components hear OnDespawn). DespawnResult (request): Despawn of its host.
// Main thread; the routines run on the routine manager.
#pragma once

#include "engine/scripting/api/math/Quaternion.h"
#include "engine/scripting/api/math/Vector3.h"
#include "game/framework/MonoSingleton.h"
#include "game/world/scene/ScriptInteraction.h"
#include "game/world/scene/SpawnTracker.h"

#include <cstdint>

class ModelDesc;
class ModelHost;
template <class T>
class GameObjectPool;

class SceneObjectSpawner final : public MonoSingleton<SceneObjectSpawner>, public ISpawnService
{
public:
    static constexpr char kName[] = "SceneObjectSpawner";
    static constexpr char kPoolRootName[] = "ScenePoolRoot";
    static constexpr char kCharacterTag[] = "SceneCharacter";
    static constexpr const char* kInteractableTag = ScriptInteraction::kInteractableTag;
    static constexpr char kMeshObjectTag[] = "MeshObject";
    static constexpr int32_t kPoolSize = 100;
    static constexpr int32_t kKindCount = 8;
    static constexpr int32_t kMeshObjectLayer = 9;

    SceneObjectSpawner() {}

    void Awake();
    void OnDestroy();

    CoroutineEx* Spawn(int32_t kind, SpawnArgs* request, NuvraEngine::Transform* parent) override;
    void Despawn(NuvraEngine::GameObject* object) override;
    ModelHost* SpawnAt(int32_t kind, ModelDesc* description, NuvraEngine::Transform* parent,
                       NuvraEngine::Vector3 position, NuvraEngine::Quaternion rotation);
    void Despawn(ModelHost* host);
    void DespawnResult(SpawnArgs* request);

    NuvraEngine::GameObject* GetPoolRoot() const { return poolRoot; }
    ModelHost* GetTemplateHost() const { return templateHost; }
    int32_t GetKeptCount() const;
    // The name a spawned object of kinds 1-5 and 7 gets.
    static System::String* FormatName(int32_t modelId, System::String* tag);

    static void RegisterClass(Runtime::ClassBuilder<SceneObjectSpawner>& builder);

private:
    friend class SpawnRoutine;

    ModelHost* TakeHost();

    NuvraEngine::GameObject* poolRoot = nullptr;
    NuvraEngine::GameObject* templateObject = nullptr;
    ModelHost* templateHost = nullptr;
    GameObjectPool<ModelHost>* pool = nullptr;
};

namespace Runtime
{
class Image;
}
// Registers the spawner, its routine and the model host in the given assembly image.
void RegisterSceneObjectSpawnerClasses(Runtime::Image* image);
