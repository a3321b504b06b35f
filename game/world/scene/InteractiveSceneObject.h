// InteractiveSceneObject: a scene component of an object the main character can interact with.
// When the main character walks into its trigger zone the object opens a confirmation prompt and
// starts loopTween, which replays an action animation on the main character while the prompt is
// open. The prompt's two answers end that state:
// - Cancel kills loopTween without completing it (when set), clears it, and plays the resting
//   state (kind 0) on the main character of the scene actor manager (nothing when its model is
//   absent; the default main actor stands in while none is set). No manager:
//   NullReferenceException, loopTween already cleared.
// - Confirm runs Cancel, appends objectId (16 bits, little-endian) to the request body and sends
//   it as request 18/29 with the wait indicator and no callback; the reply goes to the network
//   client's handler table.
// Built so far: the prompt's answers (the trigger zone and the prompt come with the world
// presentation).
//
// The object's states (SetState): 0 and 1 shown (each plays its pose: the animator state of its
// number on the body's character model), 2 hidden; a state equal to the current one runs nothing
// unless forced. Init (body, id) tags the object interactable and names it by the decimal id.
// The body's operations it forwards: SetShown, ShowMark (the head label's mark), Talk (bubble
// style 126), PlaceAt (x, 0, z) and PlayAnimation; SetTrigger sets its collider's trigger flag
// while the collider is alive. Dispose destroys the scene triggers on the object and its
// children, then this component.
//
// PlayMove plays a server move as one scripted sequence (ActionTween's, after its lead-in): a
// move target first appends the scripted action step {kind 8, the object's id, the target, 1000
// ms, flags 512, arguments 1 and nine 0}, then the state change the move asks (1: state 0, 2:
// state 1; not forced), then, when it has an end flag or a collider mode, its wait (milliseconds)
// followed by the collider mode (2 trigger, other non-zero solid) and the end flag's state 2.
// TryInteract: false without a script; true, starting nothing, while the main actor stands
// farther than max(2.5, the body's radius + 0.5); else the event scripts' touch check of the
// object. Main thread.
#pragma once

#include "game/framework/CachedBehaviour.h"

#include <cstdint>

namespace DG::Tweening
{
class Tween;
}
namespace NuvraEngine
{
class Collider;
}
namespace System
{
class String;
}
class ActorBody;

// One server move of a scene object (8 bytes): the state change after it (1 state 0, 2 state 1),
// the end flag (1: state 2 at the end), the collider mode (0 unchanged, 2 trigger, other solid),
// a byte not read, the move target (0: none) and the wait in milliseconds.
struct SceneObjectMove
{
    uint8_t next = 0;
    uint8_t endFlag = 0;
    uint8_t colliderMode = 0;
    uint8_t spare = 0;
    uint16_t target = 0;
    uint16_t waitMs = 0;
};
class InteractiveSceneObject;

// What a playing move keeps for its callbacks.
class SceneObjectMoveRun final : public System::Object
{
public:
    SceneObjectMoveRun() {}

    SceneObjectMove move{};
    InteractiveSceneObject* owner = nullptr;

    void ToPoseA();
    void ToPoseB();
    void ApplyColliderMode();
    void Hide();

    static void RegisterClass(Runtime::ClassBuilder<SceneObjectMoveRun>& builder);
};

class InteractiveSceneObject final : public CachedBehaviour
{
public:
    static constexpr uint8_t kRequestGroup = 18;
    static constexpr uint8_t kRequestSubtype = 29;
    static constexpr int32_t kRestingState = 0;
    static constexpr int32_t kPoseA = 0;
    static constexpr int32_t kPoseB = 1;
    static constexpr int32_t kHidden = 2;
    static constexpr int32_t kTalkStyle = 126;
    static constexpr uint8_t kMoveStepKind = 8;
    static constexpr int32_t kMoveStepMs = 1000;
    static constexpr uint16_t kMoveStepFlags = 512;

    InteractiveSceneObject() {}

    uint16_t GetObjectId() const { return objectId; }
    void SetObjectId(uint16_t value) { objectId = value; }
    DG::Tweening::Tween* GetLoopTween() const { return loopTween; }
    void SetLoopTween(DG::Tweening::Tween* value) { loopTween = value; }

    void Cancel();
    void Confirm();

    void Init(ActorBody* body, uint16_t id);
    ActorBody* GetBody() const { return Body; }
    int32_t GetState() const { return State; }
    void SetState(int32_t state, bool force);
    void SetShown(bool shown);
    void PlayAnimation(int32_t kind);
    void ShowMark(uint8_t mode);
    void Talk(System::String* text, int32_t seconds);
    void PlaceAt(float x, float z);
    void SetCollider(NuvraEngine::Collider* collider) { Collider = collider; }
    void SetTrigger(bool trigger);
    void Dispose();
    // The move's sequence (started).
    DG::Tweening::Tween* PlayMove(const SceneObjectMove& move);
    bool TryInteract();
    uint32_t GetScriptId() const { return scriptId; }
    void SetScriptId(uint32_t value) { scriptId = value; }

    static void RegisterClass(Runtime::ClassBuilder<InteractiveSceneObject>& builder);

private:
    uint16_t objectId = 0;
    DG::Tweening::Tween* loopTween = nullptr;
    ActorBody* Body = nullptr;
    int32_t State = kPoseA;
    NuvraEngine::Collider* Collider = nullptr;
    uint32_t scriptId = 0;
};

// Registers the scene classes (and the tweening classes they hold) and the model asset cache with
// its routines in the game's assembly; later calls do nothing.
void RegisterWorldSceneClasses();
