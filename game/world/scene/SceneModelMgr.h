// SceneModel, SceneModelMgr: the scene's server models by their 16-bit ids, a plain singleton.
// A model comes with the scene's model list (12-byte entries: id, two bytes, two 32-bit values),
// takes the server's updates (8-byte records: two bytes, three 16-bit values) and a state byte;
// state 2 drops it. Operations on ids the manager does not hold do nothing.
//
// Definitions and bodies: an entry whose id has no row in the scene-object definitions
// (SceneObjectDefTable) is skipped like id 0. Each object asks the scene-object spawner (spawn
// kind 2, through the manager's tracker) for its body at its definition's place in whole units
// (thousandths divided toward zero: 1500 gives 1, -2500 gives -2), turned by its heading. When
// the body arrives it takes an InteractiveSceneObject (the decimal id as its name, the
// interactable tag), the definition's scale (100 % when it names no model), layer 9, the model's
// collider (a trigger unless the entry says solid; with a model named, tagged as an object
// collider and linked to the body through a BodyLink), the trigger of the definition's script
// (facing 4, targeting the id) and the entry's state (forced). A body whose object is gone or
// has one already goes back. A state change reaches the object's component (state 2 drops the
// id; the hidden object stays until the scene changes). Clear cancels the bodies under way and
// gives every body back, the dropped objects' too. Ensure (id): a held object is shown; else an
// id with a definition row is made from the row (its initial state, its solid flag); SetShown
// shows or hides a held object's body, HideIfPresent hides it. An update record (message 2/19
// kind 3) is the object's move: its bytes 0 and 1, the low byte of its first value the collider
// mode, the second value the move target and the third the wait; the object plays it. Interact
// (id): the held object's TryInteract (false otherwise). Main thread.
#pragma once

#include "game/framework/Singleton.h"
#include "game/world/scene/SceneObjectDefTable.h"
#include "game/world/scene/SpawnTracker.h"

#include <cstdint>

namespace System
{
class String;
}
namespace System::Collections::Generic
{
template <class T>
class List;
}

// One entry of the scene's model list as the server sends it.
struct ModelListEntry
{
    uint16_t modelId = 0;
    uint8_t kind = 0;
    uint8_t variant = 0;
    int32_t valueA = 0;
    int32_t valueB = 0;
};

// One update of a model as the server sends it.
struct ModelRecord
{
    uint8_t byteA = 0;
    uint8_t byteB = 0;
    uint16_t values[3] = {};
};

class ActorBody;
class InteractiveSceneObject;
class ModelHost;
struct SceneObjectMove;

// The spawn request of one scene object's body.
class SceneModelSpawnArgs final : public SpawnArgs
{
public:
    SceneModelSpawnArgs() {}

    uint16_t objectId = 0;

    static void RegisterClass(Runtime::ClassBuilder<SceneModelSpawnArgs>& builder);
};

class SceneModel final : public System::Object
{
public:
    SceneModel() {}

    const ModelListEntry& GetEntry() const { return entry; }
    const ModelRecord& GetRecord() const { return record; }
    uint8_t GetState() const { return state; }
    int32_t GetUpdateCount() const { return updates; }
    const SceneObjectDef& GetDef() const { return def; }
    // Null until the body arrives.
    ModelHost* GetHost() const;
    InteractiveSceneObject* GetComponent() const;

    static void RegisterClass(Runtime::ClassBuilder<SceneModel>& builder);

private:
    friend class SceneModelMgr;

    ModelListEntry entry{};
    ModelRecord record{};
    uint8_t state = 0;
    int32_t updates = 0;
    SceneObjectDef def{};
    bool loading = false;
    ModelHost* host = nullptr;
    InteractiveSceneObject* component = nullptr;
};

class SceneModelMgr final : public Singleton<SceneModelMgr>
{
public:
    static constexpr uint8_t kDroppedState = 2;
    static constexpr int32_t kSpawnKind = 2;
    static constexpr int32_t kObjectLayer = 9;
    static constexpr uint8_t kTriggerFacing = 4;

    SceneModelMgr() {}

    // Each entry in order: a new model in the entry's state (its first byte after the id); id 0,
    // and an id already held (which keeps its first entry), are skipped.
    void LoadModels(const ModelListEntry* entries, int32_t count);
    void UpdateModel(uint16_t id, const ModelRecord& record);
    void SetModelState(uint16_t id, uint8_t state);
    void Ensure(uint16_t id);
    bool Interact(uint16_t id);
    static SceneObjectMove MoveOf(const ModelRecord& record);
    void SetShown(uint16_t id, bool shown);
    void HideIfPresent(uint16_t id) { SetShown(id, false); }
    // A held object's speech bubble, animation state kind and head-label mark (else nothing).
    void Talk(uint16_t id, System::String* text, int32_t seconds);
    void PlayAnimation(uint16_t id, int32_t kind);
    void ShowMark(uint16_t id, uint8_t mode);
    SceneModel* Find(uint16_t id) const;
    int32_t GetModelCount() const;
    void Clear();
    SpawnTracker* GetRequester();
    void OnBodySpawned(SpawnArgs* request);
    // Gives a body back to the pool it came from: a scene object's (it carries a ModelHost) to
    // the scene-object spawner, stopped and reset, its object component disposed; any other to
    // the actor body pool (ActorViewPool). Null: nothing.
    static void ReleaseBody(ActorBody* body);

    static void RegisterClass(Runtime::ClassBuilder<SceneModelMgr>& builder);

private:
    InteractiveSceneObject* ComponentOf(uint16_t id) const;
    void SpawnBody(SceneModel* model);
    static void GiveBack(ModelHost* host);

    System::Collections::Generic::List<SceneModel*>* models = nullptr;
    SpawnTracker* requester = nullptr;
    // The bodies of dropped objects, hidden in the scene until Clear.
    System::Collections::Generic::List<ModelHost*>* dropped = nullptr;
};
