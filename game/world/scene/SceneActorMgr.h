// SceneActorMgr: the scene actor manager, a component singleton (MonoSingleton<SceneActorMgr>).
// Built so far: the main actor and the override actor that stands in for it (for example while
// the main character is replaced); GetMainActor answers the override actor when one is set, else
// the main actor, else the default main actor (id 0, no body, made at the first question), so it
// is never null. The actors other than the main one can be hidden and
// shown again (the flag is kept for the world presentation). The actors by id (KeepActor,
// GetActor, ContainsActor, RemoveActor: the actor stops being the main actor, is disposed and
// forgotten) and the server's
// movement orders for them: MoveActor (message 2/6: the speed bonus, then the actor's MoveTo)
// and PlaceActor (2/34: the actor's PlaceAt, as leader when it is the main actor). Positions from
// the server must be finite: an order with a NaN or infinite coordinate or bonus is refused
// (false) and the actor keeps its place; so is one for an absent id.
// Loading (messages 2/3 and 2/4): AddActors opens a batch (BatchLoading) of the list's count
// (PendingCount; an empty list raises the hub's scene event 3, "actors loaded", at once) and adds
// each record: a present id only counts as delivered; while the player's introductory progress
// flag (1996) is not set only the player's own record makes an actor (its body hidden, fixed
// spawn, at (76.938, 11, 69.25) facing 30 degrees) and the others count as delivered; otherwise
// a new actor begins its load (SceneActor::BeginLoad). Each body the loader delivers counts down
// PendingCount and is attached to its actor (the player's becomes the main actor, raising scene
// event 4; any other's body takes the character tag, SceneObjectSpawner::kCharacterTag, that the
// scene's taps pick, when the project defines it); once the batch's count reaches 0 the hub hears event 3 (the scene manager then asks
// whether the units' models are loaded too: event 2 is theirs). A body for a removed actor goes back to the body pool. The manager
// listens to the hub's scene events from Awake until it is released or destroyed: event 5, the
// world reset at the start of a scene change, closes the batch. ClearActors drops the queued
// requests and disposes every actor. The loader steps in the manager's frame update. Main thread.
#pragma once

#include "game/framework/MonoSingleton.h"

class BodyLoadResult;
struct ScenePlaceRecord;
class BodyLoader;
class SceneActor;
class SceneActorRecord;
class ActorInfo;
class SceneTeamEntry;

namespace NuvraEngine
{
struct Vector3;
struct Quaternion;
} // namespace NuvraEngine

namespace System
{
template <class T>
class ArrayOf;
} // namespace System

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
template <class T>
class List;
} // namespace System::Collections::Generic

class SceneActorMgr final : public MonoSingleton<SceneActorMgr>
{
public:
    SceneActorMgr() {}

    SceneActor* GetMainActor();
    // The actor that stands in while no main actor is set: id 0, no codes, no body.
    SceneActor* GetDefaultMainActor();
    // Whether a main actor (or an override) is set, the default one aside.
    bool HasMainActor() const { return overrideActor != nullptr || mainActor != nullptr; }
    // The main actor of the manager when there is one (no manager is made for the question).
    static SceneActor* FindMainActor() { return HasInstance() ? get_Instance()->GetMainActor() : nullptr; }
    void SetMainActor(SceneActor* actor) { mainActor = actor; }
    // Null ends the override.
    void SetOverrideActor(SceneActor* actor) { overrideActor = actor; }
    void SetOtherActorsVisible(bool visible) { othersHidden = !visible; }
    bool AreOtherActorsVisible() const { return !othersHidden; }

    // Adds the actor under its id (replacing none: false when the id is present or the actor null).
    bool KeepActor(SceneActor* actor);
    SceneActor* GetActor(uint32_t id);
    // The player of the actor whose body a scene object is (the actor's id): false for an object
    // that is no kept actor's body (or without a manager).
    static bool FindPlayerOf(NuvraEngine::GameObject* object, uint32_t& playerId);
    // The kept actor whose body a scene object is; null for none (or without a manager).
    static SceneActor* FindActorOf(NuvraEngine::GameObject* object);
    // The targeting rule: whether the player may target the actor. Kind 1 (another player's
    // actor): false for no actor, outside a scene whose map type has rule 10, for the player's
    // own actor and for a member of the player's party; true in a scene with rule 23; else true
    // when the actor's group byte differs from the player's or the player's is 0 (with rule 24
    // the same test on the group numbers). Kind 2 (non-player actors) and any other kind: false,
    // no non-player record comes with the scene's actors yet.
    static constexpr int32_t kTargetPlayer = 1;
    static constexpr int32_t kTargetSceneRule = 10;
    static constexpr int32_t kTargetAnyoneRule = 23;
    static constexpr int32_t kTargetGroupNumberRule = 24;
    static bool CanTarget(int32_t kind, SceneActor* actor);
    // Whether the main actor already stands within the distance of the actor over x and z; false
    // for an absent id and when either has no body.
    bool IsActorWithin(uint32_t id, float distance);
    bool ContainsActor(uint32_t id);
    bool RemoveActor(uint32_t id);
    // A team's members present stop following anyone, its followers at their own move speed again
    // (around a change of its members); Reattach lines a marching team's present members up again
    // behind its first one.
    void DetachTeam(int32_t teamId);
    void ReattachTeam(int32_t teamId);
    // Only for a team whose first member is present with a body. Rejoin (a marching team's members
    // going their own ways): every present member shows its followers again (ShowFollowers set,
    // ReloadFollowers). Rebuild: every present member's followers drawn again, the flag untouched.
    void RejoinTeam(int32_t teamId);
    void RebuildTeam(int32_t teamId);
    // The present actor of the team's stored member at the first position where the new list
    // differs (SceneTeamRegistry::FindChangedMember); null for none.
    SceneActor* ChangedMemberActor(int32_t teamId, System::ArrayOf<uint32_t>* newIds);
    bool MoveActor(uint32_t id, bool approach, float bonusPercent, bool direct, float x, float z);
    bool PlaceActor(uint32_t id, uint32_t facing, int32_t mode, float x, float z);
    // Message 2/16: the actor placed silently (as leader when it is the main actor); for the main
    // actor a record whose flag byte is set is stored in the player data.
    bool PlaceActorAndRecord(uint32_t id, uint32_t facing, const ScenePlaceRecord& record, float x, float z);
    // Message 2/26: a present actor takes the record's info and body codes (false when absent);
    // a complete actor that shows followers loads them again.
    bool UpdateActor(SceneActorRecord* record);
    // Message 4/118: the actor's SetTitleId (false for an absent id).
    bool SetActorTitleId(uint32_t id, int32_t titleId);
    // Message 2/29: the actor's SetEffectLevel (false for an absent id).
    bool SetActorEffectLevel(uint32_t id, uint8_t level);
    // The actor's TryInteract(range); false for an absent id.
    bool InteractWith(uint32_t id, float range);
    // The actor's SetFacing (false for an absent id).
    bool SetActorFacing(uint32_t id, int32_t degrees);
    // Every actor shown or hidden, the main actor only with includeMain.
    void SetShownAll(bool shown, bool includeMain);
    // Followers shown: every actor without a follower attachment shows and loads its followers,
    // the walk ending at once where the scene allows none (scene flag 13 of the player's map)
    // and at the first actor that marches in a team (SceneTeamRegistry). Hidden: every actor
    // with a follower attachment removes both and stops showing them.
    void SetFollowersShown(bool show);
    // Whether a new actor of the id shows followers: not in a marching team, the scene allows
    // them (none before the map tables are loaded) and the display options show them.
    static bool FollowersAllowed(uint32_t id);
    static bool SceneAllowsFollowers();
    // A visible body for the info's id at (x, y, z), no rotation.
    void RequestBodyAt(ActorInfo* info, float x, float y, float z);

    static constexpr int32_t kActorsLoadedEvent = 3;
    static constexpr int32_t kMainActorReadyEvent = 4;
    static constexpr int32_t kBatchClosedEvent = 5;
    static constexpr int32_t kIntroDoneFlag = 1996;
    static constexpr uint16_t kIntroScene = 999;
    static constexpr int32_t kFollowersSceneFlag = 13;
    static constexpr char kUntaggedTag[] = "Untagged";

    void Awake();
    void Update();
    void OnDestroy();
    void OnRelease();
    void AddActors(System::Collections::Generic::List<SceneActorRecord*>* records);
    void AddActor(SceneActorRecord* record);
    void OnBodyLoaded(BodyLoadResult* result);
    void OnGameEvent(int32_t kind);
    void ClearActors();
    void RequestBody(ActorInfo* info, bool visible, bool fixedSpawn, uint32_t id, NuvraEngine::Vector3 position,
                     NuvraEngine::Quaternion rotation);
    // The main actor as the loading sets it: kept, turned to the player's stored facing (not in
    // the introductory scene, 999 while flag 1996 is clear; there the installed intro staging
    // runs instead; elsewhere the installed arrival step), at the player's speed
    // (ApplyPlayerSpeed), and the hub hears scene event 4. Its body carries the player tag the
    // triggers look for; the main actor it replaces goes back to untagged.
    void BecomeMainActor(SceneActor* actor);
    static void SetIntroStaging(void (*stage)()) { s_IntroStaging = stage; }
    static void SetArrivalStep(void (*step)()) { s_ArrivalStep = step; }
    int32_t GetPendingCount() const { return pendingCount; }
    bool IsBatchLoading() const { return batchLoading; }
    // Whether PendingCount is above 0 while a batch is open; true otherwise.
    bool IsBatchPending() const { return batchLoading ? pendingCount > 0 : true; }
    BodyLoader* GetBodyLoader();

    static void RegisterClass(Runtime::ClassBuilder<SceneActorMgr>& builder);

private:
    // The team's entry, and its first member when present with a body (else null).
    SceneActor* FindTeamLeader(int32_t teamId, SceneTeamEntry*& entry);
    System::Collections::Generic::Dictionary<uint32_t, SceneActor*>* Actors();

    static inline void (*s_IntroStaging)() = nullptr;
    static inline void (*s_ArrivalStep)() = nullptr;

    SceneActor* defaultMainActor = nullptr;
    SceneActor* mainActor = nullptr;
    SceneActor* overrideActor = nullptr;
    System::Collections::Generic::Dictionary<uint32_t, SceneActor*>* actors = nullptr;
    int32_t pendingCount = -1;
    bool batchLoading = false;
    BodyLoader* bodyLoader = nullptr;
    bool othersHidden = false;
    System::Object* sceneListener = nullptr;
};
