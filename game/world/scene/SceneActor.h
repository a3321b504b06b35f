// SceneActor: one actor of the scene as the scene actor manager keeps it. Built so far: its id,
// its three body codes (entry 0 its own body, 1 and 2 its followers; a code whose low 16 bits are
// 0 stands for no body), its load state (1 created ... 5 disposed; once 5 it stays 5), its body
// (an ActorBody: the queries answer neutral values without one, move speed 8.0 and size 0.5),
// the movement the server orders through the manager (SetSpeedBonus, MoveTo, PlaceAt), the body
// forwards (shown, facing, rotation, steering, target orders, stop, info and title id), its data
// id (which names it among the actor names of the data tables), its model (the actor's game
// object, with or without an animated component) and the animation states played on it.
// - SetSpeedBonus(percent): the body's move speed becomes clamp((percent / 100 + 1) x 8, 4, 12)
//   (single precision); unchanged when equal.
// - ApplyPlayerSpeed: the main actor's speed from the player data's two bonuses, its followers
//   at the same speed.
// - MoveTo(approach, direct, x, z): an inactive body is put at (x, 0, z); approach walks 0.8 of
//   the way when the target is at least 2.5 away; direct places the body at once beyond 100
//   units (PlaceAt with no facing) and otherwise walks straight there (forced, no path); neither
//   walks the kit's path.
// - PlaceAt(facing, mode, isLeader, x, z): the body's placement at (x, 0, z); facing in
//   thousandths of a degree, above 360000 turns toward the point.
// PlayAnimatorState plays a state kind on the body's character model when there is one; the record
// below keeps the kinds asked while the model is alive and animated. The states played are recorded in order, and the walks, headings and speech
// bubbles the event scripts ask of it: the walks and headings move and turn the body (its path
// move and facing), the bubble is spoken by the body's head label; the animator comes with the
// character model. The followers, the body loading and the appearance
// updates come with the world presentation. A managed object; main thread.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class Transform;
struct Vector3;
} // namespace NuvraEngine

class ActorAttachmentSet;
class ActorBody;
class ActorFollower;
class Follower;
class ActorInfo;
class ArrivalCallback;
class BodyLoadResult;
class CharacterModel;
class SceneActorRecord;

namespace System
{
class String;
template <class T>
class ArrayOf;
namespace Collections::Generic
{
template <class T>
class List;
}
} // namespace System

class SceneActor final : public System::Object
{
public:
    static constexpr int32_t kCreated = 1;
    static constexpr int32_t kBodyRequested = 2;
    static constexpr int32_t kFollowersLoading = 3;
    static constexpr int32_t kComplete = 4;
    static constexpr int32_t kDisposed = 5;
    static constexpr float kBaseMoveSpeed = 8.0f;
    static constexpr float kDefaultSize = 0.5f;
    static constexpr float kApproachFraction = 0.8f;
    static constexpr float kApproachMinDistance = 2.5f;
    static constexpr float kPlaceDistance = 100.0f;
    // Touchable world objects and character models.
    static constexpr int32_t kActorLayer = 9;
    // The proximity triggers a body with the trigger flag gets as it arrives: a kinematic child
    // tagged as the player, with a trigger capsule of height 3 and radius 0.7 standing on the
    // body (the body's extra object), and the zone child (found, or made) with a trigger capsule
    // of radius 4.5 centred 4.5 up whose trigger reporter the body keeps (its extra component).
    static constexpr char kTriggerObjectName[] = "ProximityTrigger";
    static constexpr char kProximityObjectName[] = "ProximityZone";
    static constexpr float kTriggerHeight = 3.0f;
    static constexpr float kTriggerRadius = 0.7f;
    static constexpr float kProximityRadius = 4.5f;
    static void AddProximityTriggers(ActorBody* target);
    static constexpr uint8_t kInteractGroup = 5;
    static constexpr uint8_t kInteractSubtype = 10;
    static constexpr int32_t kInteractRule = 1;

    SceneActor() {}
    // Null codes keep none.
    SceneActor(int32_t id, System::ArrayOf<uint32_t>* codes);

    int32_t GetId() const { return id; }
    System::ArrayOf<uint32_t>* GetBodyCodes() const { return bodyCodes; }
    void SetBodyCodes(System::ArrayOf<uint32_t>* codes) { bodyCodes = codes; }
    int32_t GetState() const { return state; }
    void SetState(int32_t value);
    bool GetShowFollowers() const { return showFollowers; }
    void SetShowFollowers(bool value) { showFollowers = value; }
    // Whether a body code stands for a body (its low 16 bits are not 0).
    static bool HasBodyRow(uint32_t code) { return (code & 0xFFFFu) != 0; }

    ActorBody* GetBody() const { return body; }
    void SetBody(ActorBody* value) { body = value; }
    bool HasBody() const;
    NuvraEngine::Vector3 GetPosition() const;
    float GetMoveSpeed() const;
    float GetSizeValue() const;
    bool IsMoving() const;
    bool IsMovingToTarget() const;
    bool IsBodyActive() const;

    // An info from a server record: id, the model and scale of body code 0's row, name, title,
    // title id, the two values, move speed 8.0.
    static ActorInfo* MakeRecordInfo(const SceneActorRecord* record);
    // State 2, then the manager is asked for a body: visible, at (record x, 0, record z), its
    // info the record's with another player's style byte from body code 0.
    void BeginLoad(const SceneActorRecord* record);
    // The delivered body becomes the actor's (a second body for an actor that holds one goes
    // back to the body pool), with its proximity triggers when its trigger flag is set: shown
    // (fixed spawn) or as the result asks, on layer 9, with its attachment set
    // and its leader tag (GetLeaderTag); the player's actor
    // becomes the main actor; its followers load unless the player is in a party, another
    // actor's while ShowFollowers is set; else the load completes (state 4; a disposed actor
    // disposes again).
    void AttachBody(BodyLoadResult* result);
    // A server update of a present actor: a new info (as the load builds it, without the second
    // 16-bit value; the style from body code 0, the player's own kept) for the body.
    void UpdateInfo(const SceneActorRecord* record);
    // State 5; the body, when there is one, is stopped (path, steering and target order cleared)
    // and goes back to the body pool (ActorViewPool::ReleaseOrDestroy).
    void Dispose();
    void SetSpeedBonus(float percent);
    // A scripted walk's speed (no body: nothing); RestoreMoveSpeed gives the body its configured
    // speed again (its info's, or 8 without one).
    void SetMoveSpeed(float speed);
    void RestoreMoveSpeed();
    // Cleared while a show's step moves the actor (its body's mover lets the tween have the
    // transform), set again when the step ends (no body: nothing).
    void SetScriptedMoveFlag(bool value);
    // The player's speed: SetSpeedBonus of the player data's movement bonus plus its second speed
    // bonus, and the same move speed for every follower, so they keep pace.
    void ApplyPlayerSpeed();
    void MoveTo(bool approach, bool direct, float x, float z);
    void PlaceAt(uint32_t facing, int32_t mode, bool isLeader, float x, float z);
    // The interaction the manager's InteractWith asks for: false without a body or a main actor;
    // false unless the main actor stands within range over x and z, the scene is ready
    // (EventScriptMgr::IsSceneReady) and the player may interact with this body
    // (GameUtil::CanInteract, rule 1); then request 5/10 goes out with the target id (unsigned
    // 32-bit: the first field of the actor's party member entry, which is its id, or the id) and
    // the wait flag, and the answer is true.
    bool TryInteract(float range);

    // Forwards to the body (nothing, or the neutral answer, without one).
    ActorInfo* GetInfo() const;
    int32_t GetTitleId() const;
    NuvraEngine::Transform* GetBodyTransform() const;
    // The body's local rotation as Euler angles.
    NuvraEngine::Vector3 GetEulerAngles() const;
    void SetShown(bool shown);
    // Whole degrees, 0 to 360 (others are ignored).
    void SetFacing(int32_t degrees);
    void SetLocalRotation(float x, float y, float z);
    void SetMoveDirection(float x, float y, float z);
    void MoveToTarget(uint16_t mapId, ArrivalCallback* callback, NuvraEngine::Vector3 target, float arriveDistance);
    void ClearMovingToTarget();
    // Stops the body: path cleared, steering zero, target order cleared.
    void Stop();
    void RefreshModel();
    void SetTitleId(int32_t titleId);
    // The level value of the body's character model (its level effect); nothing without one.
    void SetEffectLevel(uint8_t level);

    // The body's character model, reached through what the character models install at start
    // (their class lives above the scene): the first one on the body's object or its children.
    // Without a body, a live model or the installed access: false, null, false, nothing.
    struct CharacterModelAccess
    {
        CharacterModel* (*find)(ActorBody* body);
        bool (*isReady)(CharacterModel* model);
        void (*playState)(CharacterModel* model, int32_t kind);
        void (*setEffectLevel)(CharacterModel* model, uint8_t level);
    };
    // Null removes it; the access is copied (value-initialise it: unset entries are null).
    static void SetCharacterModelAccess(const CharacterModelAccess* access);
    static CharacterModelAccess GetCharacterModelAccess();
    // The animator state of the body's character model, when it has one.
    static void PlayBodyState(ActorBody* body, int32_t stateKind);
    bool HasCharacterModel() const { return GetCharacterModel() != nullptr; }
    CharacterModel* GetCharacterModel() const;
    bool IsCharacterModelReady() const;
    // The body's head label speaks the text for the seconds.
    void Talk(System::String* text, int32_t kind, float seconds);

    // Followers (slots 1 and 2, from body codes 1 and 2; attachment kind 3 in the set made when
    // the body is attached).
    // MakeInfo: an info from a body code (its row in the actor table: name, model and scale; the
    // style byte; the move speed the body's), null for a code without a row. LoadFollowers: state 3, then a
    // follower for each slot whose code has a row (its ready flag cleared until it arrives);
    // OnFollowerLoaded releases a follower that arrives after the body went, else marks its slot
    // ready; once both are ready the set is checked (a slot missing its follower reloads them all
    // once; one showing another info gets the code's info again), shown like the body, and the
    // actor completes (state 4; a disposed actor disposes again). An actor without followers
    // completes at once.
    static ActorInfo* MakeInfo(uint32_t code, float moveSpeed);
    void LoadFollowers();
    void LoadFollower(uint32_t code, int32_t slot, int32_t kind);
    void OnFollowerLoaded(ActorFollower* follower);
    void ReapplyFollowers();
    // The followers drawn again: removed, then loaded anew (state 3); nothing for a disposed
    // actor or one without a body (a body attached later loads them while ShowFollowers is set).
    void ReloadFollowers();
    void RemoveFollowers();
    void RemoveFollower(int32_t slot);
    bool HasFollowerAttachment();
    bool IsFollowersLoading() const { return !follower1Ready || !follower2Ready; }
    // Kind 1 or 2 (others are ignored).
    void SetFollowerReady(int32_t kind, bool value);
    ActorAttachmentSet* GetFollowers() const { return followers; }
    // The leader tag: a Follower (kind 0, this body, value -1; the player's own value 0) put on the
    // body's object when it is attached and kept in the follower manager's list; released (out of
    // the list, destroyed) by Dispose.
    Follower* GetLeaderTag() const { return leaderTag; }
    // The actor's marching team entry (SceneTeamRegistry) refreshed: its members present with a
    // body line up in the entry's order, each one's leader tag following the body of the present
    // member before it (the first follows nobody) in the slot of its position in the entry; each
    // stops showing followers of its own (ShowFollowers false; followers still loading are
    // removed). Nothing for an actor in no marching team. An attached body that loads no
    // followers refreshes its team (not at a fixed spawn).
    void RefreshTeamEntry();
    ActorFollower* FindFollower(int32_t slot);

    // The actor's data id; 0 until set.
    uint16_t GetDataId() const { return dataId; }
    void SetDataId(uint16_t value) { dataId = value; }
    // The player-side group byte and 16-bit group number the targeting rule weighs against the
    // player's own (SceneActorMgr::CanTarget); 0 (no group) until set: the actor records of the
    // scene messages carry neither.
    uint8_t GetGroupByte() const { return groupByte; }
    void SetGroupByte(uint8_t value) { groupByte = value; }
    uint16_t GetGroupNumber() const { return groupNumber; }
    void SetGroupNumber(uint16_t value) { groupNumber = value; }

    // Null (or a destroyed object) for an actor whose model is not loaded (the body counts as the
    // model for HasModel).
    void SetModel(NuvraEngine::GameObject* value, bool isAnimated);
    NuvraEngine::GameObject* GetModel() const { return model; }
    // A flag the actor's model keeps beside its object (set until the intro's staging clears it
    // for the main actor); with or without a loaded model.
    void SetModelFlag(bool value) { modelFlag = value; }
    bool GetModelFlag() const { return modelFlag; }
    // The body's game object, else the model; null when neither is alive.
    NuvraEngine::GameObject* GetModelObject() const;
    bool HasModel() const;

    void PlayAnimatorState(int32_t stateKind);

    // A walk toward (x, y, z) that stops within the distance: the body's target order (the kit's
    // path in the current scene, the arrival reported to onArrival when given); the last one
    // asked is kept with the number asked so far, with or without a body.
    void WalkTo(float x, float y, float z, float distance, ArrivalCallback* onArrival = nullptr);
    const float* GetWalkTarget() const { return walkTarget; }
    float GetWalkDistance() const { return walkDistance; }
    int32_t GetWalkCount() const { return walks; }

    // The heading in whole degrees the actor was last turned to (the body turns to it as
    // SetFacing does), and the last speech bubble shown over it (text, style, duration in
    // milliseconds; the body's head label speaks it).
    void SetHeading(int32_t degrees);
    // Places the model object: a body on the ground under (x, z) (0.1 above the highest ground its
    // probes find, height 0 without ground), a model without a body at (x, 0, z); nothing without
    // either.
    void PlaceAt(float x, float z);
    int32_t GetHeading() const { return heading; }
    void ShowBubble(System::String* text, int32_t style, int32_t durationMs);
    System::String* GetBubbleText() const { return bubbleText; }
    int32_t GetBubbleStyle() const { return bubbleStyle; }
    int32_t GetBubbleDuration() const { return bubbleDuration; }
    // The state kinds played, oldest first.
    System::Collections::Generic::List<int32_t>* GetPlayedStates();

    static void RegisterClass(Runtime::ClassBuilder<SceneActor>& builder);

private:
    uint32_t CodeAt(int32_t slot) const;
    void CheckFollowersComplete();

    int32_t id = 0;
    System::ArrayOf<uint32_t>* bodyCodes = nullptr;
    ActorBody* body = nullptr;
    ActorAttachmentSet* followers = nullptr;
    Follower* leaderTag = nullptr;
    bool showFollowers = true;
    bool follower1Ready = true;
    bool follower2Ready = true;
    int32_t state = kCreated;
    uint16_t dataId = 0;
    uint8_t groupByte = 0;
    uint16_t groupNumber = 0;
    NuvraEngine::GameObject* model = nullptr;
    bool animated = false;
    bool modelFlag = true;
    System::Collections::Generic::List<int32_t>* playedStates = nullptr;
    float walkTarget[3] = {};
    float walkDistance = 0.0f;
    int32_t walks = 0;
    int32_t heading = 0;
    System::String* bubbleText = nullptr;
    int32_t bubbleStyle = 0;
    int32_t bubbleDuration = 0;
    bool reloadingFollowers = false;

    static inline CharacterModelAccess s_ModelAccess{};
};
