// SceneTargetMgr: the player's taps on the 3D scene, a plain singleton. Until the first-play guide
// is done (GuideGate::IsPending) taps and drags are ignored. OnInit listens to the
// hub's scene-object events (channel 3), event codes (7) and scene values (11); OnRelease stops.
// A tap (OnTap, a screen position) right after a drag does nothing (it ends the drag's skip);
// otherwise it picks, unless the player may not steer the main actor now
// (GameUtil::CanControlMainActor: a battle, an event script, a pending state...): the hits of
// the main camera's ray through the position (every layer but 2), nearest first: the current target itself is interacted with when it carries the interactable
// tag (or the character tag in an open-world scene; a character outside one ends the pick),
// else the next hit is read; an interactable object becomes the current target (kind 2); a
// character other than the main actor's model becomes the current target (kind 1; the main
// actor's model ends the pick); a scene object's collider (the object-collider tag, trigger or
// not) targets the body its BodyLink names (kind 2), or interacts with it when it is the target
// already (without a live link the pick ends); a trigger collider lets the pick go on to the
// next hit; the ground sends the main actor walking to the hit's x and z (target event code 1
// fired on channel 10); anything else is passed over. SetCurrent fires the target record on channel 2 (the target
// marker follows it). Candidates (nearby objects) come from the scene-object events: kind 3
// adds an active object once, kinds 1 and 4 remove it and, like kind 6, drop the current
// target when it is that object and select the nearest one left, kind 5 shows the current
// target again as a character (a character shown is handed to the player info as its picked
// target); none of that while an event
// script runs or the scene is not ready. Event code 5 (the world reset) forgets the candidates
// and the target; any scene value selects the nearest candidate. SelectNearest walks the
// candidates from the last (inactive ones dropped), the nearest on the ground wins (the lowest
// index among equals); SelectNext steps through them. Interacting (Interact) keeps the object
// asked for, stops the main actor and sends the move-and-act command (MoveAndAct, within the
// object's interaction radius + 0.7, else 2.5): a server model's object (InteractiveSceneObject)
// kind 4 with its id and place; an interactable body of a scene unit (its actor id not 0) kind 1
// with that id and the object's place; another player's actor (a character that is a kept
// actor's body and passes the targeting rule, SceneActorMgr::CanTarget kind 1) kind 5 with no
// target id, the actor's id and its place, unless the main actor stands within 2.5 of it already
// (SceneActorMgr::IsActorWithin); anything else sends nothing. A drag forgets the walk the
// command started (CancelAutoMove) as it steers the main actor.
//
// The joystick window (window 49) drives it as its scene input (InstallJoystickInput): a press
// starts a drag (OnDragStart), the thumb's offset comes every frame (OnDrag: while the drag is
// on, the main actor has a model and the player may steer it, the actor stops and, for an offset
// of at least 10, walks relative to the main camera's flattened view: right = the offset's x, forward = its y), the
// release ends it, a click is a tap and the window's buttons act on the current target
// (OnInteractButton: an object is interacted with; a character in the open world that passes
// the targeting rule is interacted with at once, or, while a timed effect of kind 113 is on
// (TimedEffectMgr::HasKind113), after a three-button question (title 68592, text 21678) whose
// confirming button interacts; for any other character the server is asked for its player's
// summary, PlayerInfoMgr::InspectTarget). The record the window shows (GetInfo, a
// TargetInfo) follows the drag (Dragging, DragFlag) and the target shown (TargetShownFlag, Shown,
// ShownCopy, Name: the body's name); Dirty marks a change until ClearDirty.
// Main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "game/framework/Singleton.h"
#include "game/features/events/GameEventPayloads.h"
#include "game/features/events/HubChannel.h"
#include "game/features/joystick/TargetInfo.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
}
namespace System::Collections::Generic
{
template <class T>
class List;
}
class SceneTarget;
class SceneObjectEvent;

class SceneTargetMgr final : public Singleton<SceneTargetMgr>,
                             public IGameEventListener<SceneObjectEvent*>,
                             public IGameEventListener<GameEventCode>,
                             public IGameEventListener<SceneValueEvent>
{
public:
    static constexpr uint8_t kGroundWalkCode = 1;
    static constexpr uint8_t kDragCode = 2;
    static constexpr int32_t kResetCode = 5;
    static constexpr int32_t kUiLayer = 5;
    static constexpr float kMinDragSquared = 100.0f;
    // The move-and-act command's stop distance: the target's interaction radius plus the margin,
    // the fixed distance without one.
    static constexpr float kStopMargin = 0.7f;
    static constexpr float kStopDistance = 2.5f;

    // The kind, target id and actor id of the last move-and-act command Interact sent.
    struct Command
    {
        uint16_t kind = 0;
        uint16_t targetId = 0;
        int32_t actorId = 0;
    };
    // The question asked before acting on another player's actor while a timed effect of kind
    // 113 is on: its title and text.
    static constexpr uint32_t kAskTitleText = 68592;
    static constexpr uint32_t kAskText = 21678;

    SceneTargetMgr() {}
    void OnInit();
    void OnRelease();

    void OnTap(NuvraEngine::Vector3 screenPosition);
    void OnDragStart();
    void OnDrag(float dx, float dy);
    void DragMove(float dx, float dy);
    void OnDragEnd();
    void SetCurrent(NuvraEngine::GameObject* object, uint8_t kind);
    void SelectNearest();
    void SelectNext();
    void Interact(NuvraEngine::GameObject* object);
    void InteractCurrent();
    void OnInteractButton();
    void OnSceneEvent(SceneObjectEvent* event);
    void OnSceneReset(GameEventCode code);

    void OnGameEvent(SceneObjectEvent* event) override { OnSceneEvent(event); }
    void OnGameEvent(GameEventCode code) override { OnSceneReset(code); }
    void OnGameEvent(SceneValueEvent) override { SelectNearest(); }

    SceneTarget* GetCurrent() const { return current; }
    System::Collections::Generic::List<NuvraEngine::GameObject*>* GetCandidates() const { return candidates; }
    bool IsDragActive() const { return dragActive; }
    bool IsSkippingNextTap() const { return skipNextTap; }
    NuvraEngine::GameObject* GetLastInteracted() const { return lastInteracted; }
    int32_t GetInteractCount() const { return interactions; }
    Command GetLastCommand() const { return lastCommand; }
    TargetInfo GetInfo() const { return info; }
    bool IsDirty() const { return info.Dirty != 0; }
    void ClearDirty() { info.Dirty = 0; }

    // Makes this manager the joystick window's scene input, and the scene actors the player
    // info's lookup of a picked character's player.
    static void InstallJoystickInput();

    static void RegisterClass(Runtime::ClassBuilder<SceneTargetMgr>& builder);

private:
    void Pick(NuvraEngine::Vector3 screenPosition);
    void DropCurrentIf(NuvraEngine::GameObject* object);
    void ShowTarget(uint8_t kind);
    void HideTarget();
    void FillInfo(NuvraEngine::GameObject* object, bool show);

    bool dragActive = false;
    bool skipNextTap = false;
    int32_t cycleIndex = -1;
    System::Collections::Generic::List<NuvraEngine::GameObject*>* candidates = nullptr;
    SceneTarget* current = nullptr;
    uint8_t uiHit = 0;
    NuvraEngine::GameObject* lastInteracted = nullptr;
    int32_t interactions = 0;
    Command lastCommand{};
    TargetInfo info{};
};
