// SceneObject, SceneObjectMgr: the scene's objects by their 16-bit ids, a plain singleton. Built
// so far: what the event scripts and their replies ask of the objects: an object's position on
// the ground (x, 0, z), its display state (0 shown, 4 hidden; each change refreshes the object),
// whether it is active, its heading (whole degrees, 0-360; others ignored), the animation state
// kind of its last motion (the motion map of the main actor's, played on its model; codes outside
// 0-16 ignored; a unit's model plays its row's animation when it arrives), the
// point it last walked toward, the speech bubble last shown over it (text and duration) and the
// one object attached to the main actor (attachment kind 2), and the body that stands for it in
// the scene (the staged steps move and turn it); RefreshAll applies the per-object
// update (a refresh) to every object held. Operations on ids the manager does not hold do
// nothing. AddObject (id) makes an object without a record (the event scripts' objects). The server's records
// (SceneObjectRecord) give an object its data id, state, position and value; an object follows a
// target only from state 0 (it then enters state 3); a model change keeps the role, variant and
// name it asked for and, for a unit with a model, starts its model change (UnitModelChangeRoutine).
//
// Batches: LoadUnits takes the records of one unit list (message 2/7): it starts a batch and
// counts the models the batch waits for, one per unit, or, with the release switch on (hidden
// units hold no model), one per unit whose state is neither 2 nor 4. An empty list raises scene
// event 2 (the batch's models are loaded) at once. OnModelSpawned counts a model that arrived
// (one for a unit no longer held too) and raises scene event 2 whenever the count has reached 0
// during a batch; scene event 5 (the world reset) ends the batch. IsLoadingUnits: models still
// to come during a batch, and true before any batch. KindToMarkerIcon is the minimap icon of a
// unit kind; BuildMarkers gives the map markers of the living units (MapMarkerRecord).
//
// A unit's icon (quest or mark icon over its label) is 255 (none) until set; SetIcon keeps it and
// hands it to the label of the unit's body when there is one; a unit of a kind other than 1
// whose label then has no quest icon (id 0) shows its kind's icon (HeadLabel::SetKindIcon),
// unless the call hides. SelectUnitWithIcon sets a unit's
// icon (relayout, shown) and keeps the selection it makes (the unit, its icon, whether it is
// alive: state neither 2 nor 4), handing each selection kept to the game-event hub;
// HideAllIcons hides every icon (id 255), HideIconsOfKind those of the units of one kind,
// RestoreAllIcons shows each unit's label icon again. FindSpawnPosition: the first of the spawn points (thousandths of
// a unit; x 2147483647 ends the list) whose conditions hold: required and forbidden player flags,
// a required progress entry within its bounds and a forbidden one absent; 1 and the point when
// one holds, 2 when points were read and none held, 0 for none read (the position left as the
// unit's own).
//
// Models: a unit of the server's records asks the scene-object spawner (spawn kind 2, through
// the manager's spawn tracker) for its model when it is first given a state (with the release
// switch on: when it enters state 0); one request at a time, none while no spawner lives (a later
// state change asks again). The model arrives on a pooled host:
// the unit's body becomes the host's object, scaled by the unit's scale percent (100 without a
// row in the scene-unit table), named by the unit's name, on layer 9, shown while the unit is
// alive; its body takes an info with the unit's id, name and title and a head label from the
// label pool (a kind-13 unit's with the hit-point bar, filled by value / maximum, empty for a
// maximum of 0); the model's collider, when it has one, gets the unit collider tag and a
// UnitContact, and the body's controller is switched off (on without a collider). A model whose
// unit is gone, that the unit no longer waits for or (release switch on) that comes to a hidden
// unit goes back to the pool.
// State entry with a model: 0 shows it, 2 hides it, 4 hides it (with the release switch on,
// gives it back); 1 becomes 0 with a model and 4 without. Each show or hide of a model keeps the
// selection (the unit, its label icon, shown or not). RefreshUnit places a unit by its kind
// (scene-unit table; kind 0 without a row) and spawn points: kinds 12, 13 and 19 shown while
// alive; kind 14 placed at its point (its own place when none holds) and removed (state 4);
// others removed when points were read and none held, placed and shown at the one that held,
// else shown while alive. A kind-13 unit entering state 4 leaves the manager with its model.
// Clear cancels the models under way and gives every unit's model back. OnUnitContact: when the
// main actor's model touches a unit, a kind-13 unit asks for its battle (5/4 with its id), any
// other the fixed battle 101011 (5/1); the unit then enters state 0. With a model, a speech
// bubble is the label's (style 126), a heading turns the model and a walk moves it (straight)
// to its end, which becomes the unit's place. A kind-14 unit reports each model that arrives
// (2/33, its id). CheckUnitInteraction: false without a model; a unit that can be talked to sends
// its talk (2/21, its id; not during a battle) when the main actor stands within max(2.5, the
// model's interaction radius + 0.5), true either way; a kind-13 unit asks for its battle (5/4),
// true; else false without an interaction, true while the main actor stands outside the
// model's interaction radius, and the event scripts' touch check of the model otherwise.
// Entering state 3 with a model follows the target: back to state 0 while an event script
// runs; without a target it stays; farther than 1.5 the model walks to the target's place (when
// that changed since the last walk); within 1.5 a unit without talk returns to state 0, one with
// talk sends it when the target is the main actor's model and settles through state 1 (without a
// model a unit in state 3 only keeps its target). Main thread.
#pragma once

#include "game/framework/Singleton.h"
#include "game/features/minimap/MapMarkerRecord.h"
#include "game/world/scene/SpawnTracker.h"
#include "game/features/events/UnitSelection.h"
#include "platform/runtime/System/Collections/IEnumerator.h"

#include <cstdint>

namespace System
{
class String;
}
namespace NuvraEngine
{
class GameObject;
}
class ModelHost;

namespace System::Collections::Generic
{
template <class T>
class List;
}

// One conditional spawn point of a unit (20 bytes in the unit's record).
struct UnitSpawnPoint
{
    static constexpr int32_t kEndOfList = 2147483647;
    int32_t x = 0;
    int32_t z = 0;
    uint16_t forbiddenEntry = 0;
    uint16_t requiredEntry = 0;
    uint16_t requiredMin = 0;
    uint16_t requiredMax = 0;
    uint16_t forbiddenFlag = 0;
    uint16_t requiredFlag = 0;
};

// One object as the server sends it (20 bytes on the wire).
struct SceneObjectRecord
{
    uint16_t dataId = 0;
    uint16_t value2 = 0;
    uint16_t objectId = 0;
    uint16_t state = 0;
    float x = 0.0f;
    float z = 0.0f;
    int32_t value7 = 0;
};

// The spawn request of one unit's model.
class UnitSpawnArgs final : public SpawnArgs
{
public:
    UnitSpawnArgs() {}

    uint16_t unitId = 0;

    static void RegisterClass(Runtime::ClassBuilder<UnitSpawnArgs>& builder);
};

class SceneObject final : public System::Object
{
public:
    static constexpr uint8_t kShown = 0;
    static constexpr uint8_t kTransient = 1;
    static constexpr uint8_t kDead = 2;
    static constexpr uint8_t kFollowing = 3;
    static constexpr uint8_t kHidden = 4;

    SceneObject() {}

    uint16_t GetId() const { return id; }
    // With a body, its transform holds the position: x and z are read from it and placing moves it.
    float GetX() const;
    float GetZ() const;
    void PlaceAt(float px, float pz);
    void SetBody(NuvraEngine::GameObject* object);
    NuvraEngine::GameObject* GetBody() const { return body; }
    uint8_t GetState() const { return state; }
    uint8_t GetPrevState() const { return prevState; }
    // From the scene-unit table when the unit was made from a server record.
    uint8_t GetKind() const { return kind; }
    System::String* GetName() const { return name; }
    System::String* GetTitle() const { return title; }
    // The model's host (null until the model arrives) and whether a model is under way.
    ModelHost* GetHost() const;
    bool IsLoading() const { return loading; }
    bool IsActive() const { return active; }
    void SetActive(bool value) { active = value; }
    int32_t GetRefreshCount() const { return refreshes; }
    System::String* GetBubbleText() const { return bubbleText; }
    int32_t GetBubbleDuration() const { return bubbleDuration; }
    int32_t GetHeading() const { return heading; }
    // The animation state kind last played (or asked for before the model came); -1 before any.
    int32_t GetMotionKind() const { return motionKind; }
    // The animation its model plays on arrival (the unit row's, a motion code).
    uint8_t GetAnimKind() const { return animKind; }
    float GetWalkX() const { return walkX; }
    float GetWalkZ() const { return walkZ; }
    int32_t GetWalkCount() const { return walks; }
    uint16_t GetDataId() const { return dataId; }
    uint32_t GetValue() const { return value; }
    uint32_t GetMaxValue() const { return maxValue; }
    NuvraEngine::GameObject* GetFollowTarget() const { return followTarget; }
    uint16_t GetModelRole() const { return modelRole; }
    uint8_t GetModelVariant() const { return modelVariant; }
    System::String* GetModelName() const { return modelName; }
    uint8_t GetIconId() const { return iconId; }
    void SetIcon(bool relayout, bool hidden, uint8_t id);
    // The icon the body's label shows (0 without body or label).
    uint8_t GetLabelIconId() const;
    bool IsAlive() const { return state != 2 && state != kHidden; }
    // 0, 1 or 2 (above); x and z start as the unit's own position.
    int32_t FindSpawnPosition(const UnitSpawnPoint* points, int32_t count, float& outX, float& outZ) const;

    static void RegisterClass(Runtime::ClassBuilder<SceneObject>& builder);

private:
    friend class SceneObjectMgr;

    uint16_t id = 0;
    float x = 0.0f;
    float z = 0.0f;
    uint8_t state = kShown;
    uint8_t prevState = kShown;
    uint8_t kind = 0;
    uint16_t scalePercent = 100;
    uint16_t rotationY = 0;
    bool loading = false;
    ModelHost* host = nullptr;
    System::String* name = nullptr;
    System::String* title = nullptr;
    bool active = true;
    int32_t refreshes = 0;
    System::String* bubbleText = nullptr;
    int32_t bubbleDuration = 0;
    int32_t heading = 0;
    int32_t motionKind = -1;
    uint8_t animKind = 0;
    float walkX = 0.0f;
    float walkZ = 0.0f;
    int32_t walks = 0;
    NuvraEngine::GameObject* body = nullptr;
    uint16_t dataId = 0;
    uint32_t value = 0;
    uint32_t maxValue = 0;
    NuvraEngine::GameObject* followTarget = nullptr;
    NuvraEngine::Vector3 lastTargetPos{};
    uint16_t modelRole = 0;
    uint8_t modelVariant = 0;
    System::String* modelName = nullptr;
    uint8_t iconId = 255;
};

// The model change of a unit with a model: the unit's host takes the role's model under the
// name asked for and loads it; once loaded the unit is shown (state 0), plays its arrival
// animation and its animator stands still (speed 0). It ends at once for a unit without a model,
// and without the second step when the host goes or its load leaves it without a model. Reset is
// not supported (raises).
class UnitModelChangeRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    UnitModelChangeRoutine() {}
    UnitModelChangeRoutine(SceneObject* target, uint16_t roleId, System::String* displayName)
        : unit(target), role(roleId), name(displayName)
    {
    }

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    void Reset() override;

    static void RegisterClass(Runtime::ClassBuilder<UnitModelChangeRoutine>& builder);

private:
    SceneObject* unit = nullptr;
    uint16_t role = 0;
    System::String* name = nullptr;
    ModelHost* host = nullptr;
    int32_t step = 0;
    System::Object* current = nullptr;
};

class SceneEventCallback;

class SceneObjectMgr final : public Singleton<SceneObjectMgr>
{
public:
    static constexpr int32_t kModelsLoadedEvent = 2;
    static constexpr int32_t kWorldResetEvent = 5;
    static constexpr uint8_t kRemovedState = 4;
    static constexpr uint8_t kDeadState = 2;
    static constexpr uint8_t kNoMarkerIcon = 255;
    static constexpr int32_t kUnitSpawnKind = 2;
    static constexpr int32_t kUnitLayer = 9;
    static constexpr uint8_t kBattleUnitKind = 13;
    static constexpr uint8_t kHiddenAtPointKind = 14;
    static constexpr uint32_t kContactBattle = 101011;
    static constexpr int32_t kSpeechStyle = 126;
    static constexpr uint8_t kGroup = 2;
    static constexpr float kLeastTalkRadius = 2.5f;
    static constexpr float kTalkMargin = 0.5f;
    static constexpr uint8_t kTalkSubtype = 21;
    static constexpr uint8_t kModelReadySubtype = 33;

    // The attachment kind of an object carried by the main actor.
    static constexpr int32_t kCarriedKind = 2;

    SceneObjectMgr() {}
    // Listens to the hub's scene events (creating the hub); OnRelease stops when it still exists.
    void OnInit();
    void OnRelease();

    void LoadUnits(const SceneObjectRecord* records, int32_t count);
    void OnModelSpawned(uint16_t id);
    // The tracker's done action: the model joins its unit (or goes back), then is counted.
    void OnUnitModelSpawned(SpawnArgs* request);
    SpawnTracker* GetRequester();
    // The scene-object spawner made when the world's classes are registered and none is installed
    // (the scene entry asks: units listed before any spawner lives get no model).
    static void EnsureSpawner();
    static constexpr float kFollowReach = 1.5f;
    void RefreshUnit(uint16_t id);
    void OnUnitContact(uint16_t id, NuvraEngine::GameObject* other);
    bool CheckUnitInteraction(uint16_t id);
    static void SendTalk(uint16_t id);
    void OnSceneEvent(int32_t kind);
    bool IsLoadingUnits() const { return batchActive ? pendingModels > 0 : true; }
    int32_t GetPendingModels() const { return pendingModels; }
    bool IsBatchActive() const { return batchActive; }
    // Units in states 2 and 4 hold no model while this is on (off at start).
    static void SetReleaseHiddenModels(bool value) { s_ReleaseHiddenModels = value; }
    static bool GetReleaseHiddenModels() { return s_ReleaseHiddenModels; }
    static uint8_t KindToMarkerIcon(uint8_t kind);
    // The markers of the living units (states other than 2 and 4) that have a label, in the
    // units' order, in a list the manager reuses (null when it holds no unit).
    System::Collections::Generic::List<MapMarkerRecord>* BuildMarkers();
    // One unit's marker whatever its state; zeroed for an id without unit.
    MapMarkerRecord GetMarker(uint16_t id) const;
    // The unit's marker label (empty for a unit in state 2 or 4) and its colour: kind 1 by the
    // icon its head label shows, other kinds by the kind.
    static System::String* GetUnitLabel(const SceneObject* unit, NuvraEngine::Color32& colour);
    void SelectUnitWithIcon(uint16_t id, uint8_t iconId);
    const UnitSelection& GetSelection() const { return selection; }
    void HideAllIcons();
    void RestoreAllIcons();
    // Hides the icon (id 255) of every unit of the kind.
    void HideIconsOfKind(uint8_t kind);

    // A new shown, active object at the origin; an id already held answers that object.
    SceneObject* AddObject(uint16_t id);
    // A new object from the server's record, with its value and its maximum; null (nothing
    // changed) for an id already held.
    SceneObject* AddObject(const SceneObjectRecord& record, uint32_t value, uint32_t maxValue);
    SceneObject* Find(uint16_t id) const;
    int32_t GetObjectCount() const;

    void Show(uint16_t id) { SetDisplayState(id, SceneObject::kShown); }
    void Hide(uint16_t id) { SetDisplayState(id, SceneObject::kHidden); }
    // Placed at (x, 0, z) and shown.
    void ShowAt(uint16_t id, float x, float z);
    void ShowBubble(uint16_t id, System::String* text, int32_t duration);
    void SetHeading(uint16_t id, int32_t degrees);
    // Codes 0-16 play their animation state (the motion map) on the object's model; without a model
    // the state is only kept.
    void PlayMotion(uint16_t id, int32_t code);
    void WalkTo(uint16_t id, float x, float z);
    // The object's state (states 2 and 4 are not shown). placeAtSpawn: a state 0 puts the
    // object back on its own position.
    void SetState(uint16_t id, uint8_t state, bool placeAtSpawn);
    // Only from state 0: the object takes the target and enters state 3.
    void Follow(uint16_t id, NuvraEngine::GameObject* target);
    void SetValue(uint16_t id, uint32_t value);
    // Keeps the role, variant and name asked for and starts the unit's model change (none without
    // a model); answers the routine started (null when none).
    UnitModelChangeRoutine* StartTextRoutine(uint16_t id, uint16_t role, uint8_t variant, System::String* name);
    void RefreshAll();
    // The scene change: every unit forgotten, nothing carried by the main actor.
    void Clear();

    // The object carried by the main actor (0 when none): attaching replaces it, detaching hands
    // it back to the scene.
    void AttachToMainActor(uint16_t id);
    void DetachFromMainActor() { attachedId = 0; }
    uint16_t GetAttachedId() const { return attachedId; }

    static void RegisterClass(Runtime::ClassBuilder<SceneObjectMgr>& builder);

private:
    friend class UnitModelChangeRoutine;

    void SetDisplayState(uint16_t id, uint8_t state);
    void EnterState(SceneObject* unit, uint8_t state);
    void LoadModel(SceneObject* unit);
    void ReleaseModel(SceneObject* unit);
    void NotifySelection(SceneObject* unit, bool visible);
    void FollowStep(SceneObject* unit);
    void SetupModel(SceneObject* unit, ModelHost* host);
    static void PlayAnim(SceneObject* unit, int32_t code);
    static void UpdateHpBar(SceneObject* unit);

    static inline bool s_ReleaseHiddenModels = false;

    System::Collections::Generic::List<SceneObject*>* objects = nullptr;
    System::Collections::Generic::List<MapMarkerRecord>* markers = nullptr;
    uint16_t attachedId = 0;
    int32_t pendingModels = -1;
    bool batchActive = false;
    SceneEventCallback* sceneListener = nullptr;
    SpawnTracker* requester = nullptr;
    UnitSelection selection{};
};
