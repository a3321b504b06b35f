/*
 * Turns taps, drags and button presses into a current target, a walk or a move-and-act command for
 * the main actor. Input arrives through the functions InstallJoystickInput hands to the window,
 * while hub events keep the candidate list and the target up to date. Pick and the Select methods
 * go through SetCurrent, which updates the one shared target record and announces it; ShowTarget
 * and HideTarget then update the separate info record that the window polls through its Dirty
 * mark. OnInit has to run before any input or event, since it creates the target record and the
 * candidate list that the handlers use unchecked.
 */
#include "game/world/scene/SceneTargetMgr.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/physics/Physics.h"
#include "engine/ui/events/EventData.h"
#include "engine/ui/events/EventSystem.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/script/EventScriptMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/events/SceneObjectEvent.h"
#include "game/features/effects/TimedEffectMgr.h"
#include "game/features/events/SceneTarget.h"
#include "game/features/joystick/views/JoystickWindow.h"
#include "game/features/objectives/GuideGate.h"
#include "game/features/players/PlayerInfoMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "game/script/PlayerScriptOps.h"
#include "game/world/scene/ActorBody.h"
#include "game/world/scene/InteractiveSceneObject.h"
#include "game/world/scene/MainActorWalk.h"
#include "game/world/scene/BodyLink.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "game/world/scene/SceneObjectSpawner.h"
#include "game/world/scene/SceneTrigger.h"
#include "game/world/scene/ScriptInteraction.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"

#include <algorithm>
#include <vector>

using NuvraEngine::GameObject;
using NuvraEngine::Vector3;

namespace
{
// Null without a main actor, so callers can compare a picked object with the result directly, or
// test it before using the actor.
GameObject* PickMainModel()
{
    SceneActor* actor = SceneActorMgr::FindMainActor();
    return actor != nullptr ? actor->GetModelObject() : nullptr;
}

bool IsInteractable(GameObject* object)
{
    return SceneTrigger::HasTag(object, ScriptInteraction::kInteractableTag);
}

bool IsCharacter(GameObject* object)
{
    return SceneTrigger::HasTag(object, SceneObjectSpawner::kCharacterTag);
}

// The instance is tested first, so without a scene manager the answer is simply no.
bool InOpenWorld()
{
    return SceneMgr::HasInstance() && SceneMgr::get_Instance()->get_SceneKind() == SceneMgr::kOpenWorldKind;
}

// The question's confirming button: the current target is interacted with.
void ConfirmInteraction(System::Object*, int32_t)
{
    // The target is read when the button is pressed, not when the question opens, so a target
    // changed in between is the one acted on.
    SceneTargetMgr::get_Instance()->InteractCurrent();
}
} // namespace

void SceneTargetMgr::OnInit()
{
    dragActive = false;
    cycleIndex = -1;
    candidates = Runtime::New<System::Collections::Generic::List<GameObject*>>();
    current = Runtime::New<SceneTarget>();
    // One listener for each event type the class implements; OnRelease has to remove the same
    // three.
    GameEventHub* hub = GameEventHub::get_Instance();
    hub->AddListener<SceneObjectEvent*>(this);
    hub->AddListener<GameEventCode>(this);
    hub->AddListener<SceneValueEvent>(this);
}

void SceneTargetMgr::OnRelease()
{
    if (candidates != nullptr)
        candidates->Clear();
    // SelectNearest and SelectNext test for this null and do nothing after release.
    candidates = nullptr;
    if (!GameEventHub::HasInstance())
        return;
    GameEventHub* hub = GameEventHub::get_Instance();
    hub->RemoveListener<SceneObjectEvent*>(this);
    hub->RemoveListener<GameEventCode>(this);
    hub->RemoveListener<SceneValueEvent>(this);
}

void SceneTargetMgr::OnTap(Vector3 screenPosition)
{
    if (GuideGate::IsPending())
        return;
    // The mark is used up by one tap. A tap refused by the guide check above returns earlier and
    // leaves it set.
    if (skipNextTap)
    {
        skipNextTap = false;
        return;
    }
    Pick(screenPosition);
    if (!NuvraEngine::Object::op_Implicit(current->GetTarget()))
        return;
    // Pick may have left the old target in place, for example when the ray met only untagged
    // colliders. Setting it again still announces it to the listeners, and the info record is
    // refreshed below.
    SetCurrent(current->GetTarget(), current->GetKind());
    ShowTarget(current->GetKind());
}

void SceneTargetMgr::ShowTarget(uint8_t kind)
{
    GameObject* object = current->GetTarget();
    if (kind == SceneTarget::kActor || kind == SceneTarget::kObject)
    {
        // The main actor's own model is never shown as a target: the info record stays as it was
        // and the player info isn't told.
        if (kind == SceneTarget::kActor && object == PickMainModel())
            return;
        // The player info gets the shared record itself, so SetCurrent must have stored the object
        // and kind before this call.
        if (kind == SceneTarget::kActor)
            PlayerInfoMgr::get_Instance()->SetPickedTarget(current);
        FillInfo(object, true);
        info.TargetShownFlag = 1;
        info.Dirty = 1;
        return;
    }
    // Reached for kinds other than actor and object, in practice through HideTarget, which has
    // already cleared Shown and the name.
    info.TargetFlagA = 0;
    info.TargetFlagB = 0;
    info.TargetShownFlag = 0;
    info.Dirty = 1;
}

void SceneTargetMgr::HideTarget()
{
    FillInfo(nullptr, false);
    ShowTarget(SceneTarget::kNothing);
}

void SceneTargetMgr::FillInfo(GameObject* object, bool show)
{
    info.Shown = show ? 1 : 0;
    info.ShownCopy = info.Shown;
    info.Dirty = 1;
    if (!show)
    {
        info.Name = System::String::NewUtf8("");
        return;
    }
    ActorBody* body = NuvraEngine::Object::op_Implicit(object) ? object->GetComponent<ActorBody>() : nullptr;
    if (NuvraEngine::Object::op_Implicit(body))
        info.Name = body->GetName();
    info.HasName = 1;
}

void SceneTargetMgr::Pick(Vector3 screenPosition)
{
    if (!GameUtil::CanControlMainActor())
        return;
    NuvraEngine::UI::EventSystem* events = NuvraEngine::UI::EventSystem::get_current();
    // A selected widget on the UI layer ends the pick before any ray is cast, so the world behind
    // it doesn't react.
    if (NuvraEngine::Object::op_Implicit(events))
    {
        GameObject* selected = events->get_currentSelectedGameObject();
        if (NuvraEngine::Object::op_Implicit(selected) && selected->get_layer() == kUiLayer)
        {
            uiHit = 0;
            return;
        }
    }
    NuvraEngine::Camera* camera = NuvraEngine::Camera::get_main();
    if (!NuvraEngine::Object::op_Implicit(camera))
        return;
    uiHit = 0;
    System::ArrayOf<NuvraEngine::RaycastHit>* found =
        NuvraEngine::Physics::RaycastAll(camera->ScreenPointToRay(screenPosition));
    std::vector<NuvraEngine::RaycastHit> hits(found->begin(), found->end());
    // The loop acts on the first hit that matters, so it depends on this nearest-first order; the
    // stable sort keeps hits at equal distance in the order the ray returned them.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const auto& a, const auto& b) { return a.get_distance() < b.get_distance(); });
    for (const NuvraEngine::RaycastHit& hit : hits)
    {
        NuvraEngine::Collider* collider = hit.get_collider();
        if (!NuvraEngine::Object::op_Implicit(collider))
            continue;
        GameObject* object = collider->get_gameObject();
        // Tested before the tags below, because the same object would otherwise just be selected
        // again. This is what makes a first tap select and a second tap interact.
        if (object == current->GetTarget())
        {
            if (IsInteractable(object) || (IsCharacter(object) && InOpenWorld()))
            {
                Interact(object);
                return;
            }
            if (IsCharacter(object))
                return;
            // The target has neither tag, so its own collider doesn't block the hits behind it.
            continue;
        }
        if (IsInteractable(object))
        {
            SetCurrent(object, SceneTarget::kObject);
            return;
        }
        if (IsCharacter(object))
        {
            // The return applies to the main actor's model too, so a tap on it doesn't fall
            // through and walk the actor to the ground behind it.
            if (object != PickMainModel())
                SetCurrent(object, SceneTarget::kActor);
            return;
        }
        // A scene object's collider stands for its body (trigger or not): the body is targeted,
        // or interacted with when it is the target already.
        if (SceneTrigger::HasTag(object, BodyLink::kObjectColliderTag))
        {
            BodyLink* link = object->GetComponent<BodyLink>();
            ActorBody* body = NuvraEngine::Object::op_Implicit(link) ? link->get_Body() : nullptr;
            if (!NuvraEngine::Object::op_Implicit(body))
                return;
            // The target is the body's object, not the collider that was hit, so the comparison at
            // the top of the loop doesn't catch a second tap here and it has to be repeated
            // against the owner.
            GameObject* owner = body->get_CachedGameObject();
            if (current->GetTarget() == owner)
                Interact(owner);
            else
                SetCurrent(owner, SceneTarget::kObject);
            return;
        }
        // Comes after the tag tests, so a tagged trigger can still be picked while a plain trigger
        // zone never takes the tap from the ground behind it.
        if (collider->get_isTrigger())
            continue;
        if (SceneTrigger::HasTag(object, GameUtil::kGroundTag))
        {
            // The walk event is fired before the actor is looked up, so listeners hear of a ground
            // tap even when there is no main actor to move.
            GameEventHub::get_Instance()->Fire(static_cast<TargetEventCode>(kGroundWalkCode));
            if (SceneActor* actor = SceneActorMgr::FindMainActor())
                actor->MoveTo(false, false, hit.get_point().x, hit.get_point().z);
            return;
        }
    }
}

void SceneTargetMgr::OnDragStart()
{
    if (GuideGate::IsPending())
        return;
    dragActive = true;
    info.Dragging = 1;
    info.DragFlag = 1;
    info.Dirty = 1;
    GameEventHub::get_Instance()->Fire(static_cast<TargetEventCode>(kDragCode));
}

void SceneTargetMgr::OnDrag(float dx, float dy)
{
    SceneActor* actor = SceneActorMgr::FindMainActor();
    // A model implies an actor, so passing this test also makes the actor pointer usable below.
    // Clearing dragActive here means the later release won't swallow the next tap.
    if (!NuvraEngine::Object::op_Implicit(PickMainModel()))
    {
        dragActive = false;
        return;
    }
    // While the player may not steer the actor, a walk under way (a script's, the server's)
    // goes on: the drag neither stops nor steers it.
    if (!dragActive || !GameUtil::CanControlMainActor())
        return;
    // Ends the walk under way before steering. This happens even for an offset too small for
    // DragMove, so holding the thumb near the centre stops the actor.
    actor->Stop();
    DragMove(dx, dy);
}

void SceneTargetMgr::DragMove(float dx, float dy)
{
    // Compares squares to avoid a root: an offset of (6, 8) gives 36 + 64 = 100 and walks, while
    // (6, 7) gives 85 and is ignored.
    if (dx * dx + dy * dy < kMinDragSquared)
        return;
    NuvraEngine::Camera* camera = NuvraEngine::Camera::get_main();
    SceneActor* actor = SceneActorMgr::FindMainActor();
    if (!NuvraEngine::Object::op_Implicit(camera) || actor == nullptr)
        return;
    const Vector3 view = camera->get_transform()->get_forward();
    // The height is dropped before normalizing, so a camera tilted down doesn't slow the forward
    // part: a view of (0, -0.6, 0.8) becomes (0, 0, 1).
    const Vector3 forward = Vector3::Normalize(Vector3{view.x, 0.0f, view.z});
    // A quarter turn of forward on the ground: (0, 0, 1) gives (1, 0, 0). An offset of (30, 40)
    // then yields the walk (30, 0, 40); its length is passed on as it is, not normalized.
    const Vector3 right{forward.z, 0.0f, -forward.x};
    const Vector3 walk = right * dx + forward * dy;
    PlayerScriptOps::get_Instance()->CancelAutoMove();
    actor->SetMoveDirection(walk.x, walk.y, walk.z);
}

void SceneTargetMgr::OnDragEnd()
{
    // Only a drag still active at its release sets the mark; one cancelled for want of a model, or
    // refused by the guide, leaves the next tap working.
    if (dragActive)
        skipNextTap = true;
    dragActive = false;
    info.Dragging = 0;
    info.DragFlag = 0;
    info.Dirty = 1;
}

// Changes the existing record in place and fires it even when nothing changed. It leaves the info
// record alone, so callers that want the window updated also call ShowTarget or HideTarget.
void SceneTargetMgr::SetCurrent(GameObject* object, uint8_t kind)
{
    uiHit = 0;
    current->SetTarget(object);
    current->SetKind(kind);
    GameEventHub::get_Instance()->Fire<SceneTarget*>(current);
}

void SceneTargetMgr::SelectNearest()
{
    if (candidates == nullptr || candidates->GetCount() == 0)
        return;
    SceneActor* actor = SceneActorMgr::FindMainActor();
    GameObject* model = actor != nullptr ? actor->GetModelObject() : nullptr;
    if (!NuvraEngine::Object::op_Implicit(model))
        return;
    const Vector3 at = model->get_transform()->get_position();
    float best = 0.0f;
    // Walking backwards lets RemoveAt drop an entry without skipping the one that moves into its
    // place.
    for (int32_t i = candidates->GetCount() - 1; i >= 0; --i)
    {
        GameObject* candidate = candidates->Get(i);
        if (!NuvraEngine::Object::op_Implicit(candidate) || !candidate->get_activeInHierarchy())
        {
            candidates->RemoveAt(i);
            continue;
        }
        const Vector3 p = candidate->get_transform()->get_position();
        // Height is left out, so an object on a ledge above counts by its ground distance alone.
        const float d = Vector3{p.x - at.x, 0.0f, p.z - at.z}.magnitude();
        // Zero stands for no candidate taken yet. With distances 4, 3, 3 at indexes 0 to 2, index
        // 2 is taken first, index 1 replaces it on the tie and index 0 loses. Each replacement is
        // announced at once, so listeners may hear several targets from one call.
        if (best == 0.0f || best >= d)
        {
            SetCurrent(candidate, SceneTarget::kObject);
            ShowTarget(SceneTarget::kObject);
            best = d;
        }
    }
}

void SceneTargetMgr::SelectNext()
{
    if (candidates == nullptr || candidates->GetCount() == 0)
        return;
    // The start value -1 makes the first step land on 0; with three candidates the steps run 0, 1,
    // 2, 0. An index left beyond a list that has since shrunk also wraps to 0.
    cycleIndex = cycleIndex + 1 >= candidates->GetCount() ? 0 : cycleIndex + 1;
    SetCurrent(candidates->Get(cycleIndex), SceneTarget::kObject);
    ShowTarget(SceneTarget::kObject);
}

void SceneTargetMgr::Interact(GameObject* object)
{
    if (!NuvraEngine::Object::op_Implicit(object))
        return;
    // Recorded before a command is chosen, so the object and the count also cover requests that
    // end up sending nothing.
    lastInteracted = object;
    ++interactions;
    SceneActor* main = SceneActorMgr::FindMainActor();
    if (main != nullptr)
        main->Stop();
    ScriptInteractable* size = object->GetComponent<ScriptInteractable>();
    // A radius of 1.8 gives a stop distance of 2.5, the same as the fixed one used for objects
    // without the component.
    const float stopDistance = size != nullptr ? size->interactionRadius + kStopMargin : kStopDistance;
    ActorBody* body = object->GetComponent<ActorBody>();
    const int32_t scene = SceneMgr::HasInstance() ? static_cast<int32_t>(SceneMgr::get_Instance()->GetSceneValue()) : 0;
    InteractiveSceneObject* model = object->GetComponent<InteractiveSceneObject>();
    // Tested first, so an object that also has an interactable body is still sent as a server
    // model.
    if (model != nullptr)
    {
        const Vector3 at = model->get_transform()->get_position();
        lastCommand = {kMoveActModel, model->GetObjectId()};
        MoveAndAct(scene, kMoveActModel, model->GetObjectId(), nullptr, true, 0, at.x, at.z, stopDistance);
        return;
    }
    // An actor id of 0 marks a body without a scene unit; it falls through to the character test
    // below.
    if (IsInteractable(object) && body != nullptr && body->GetActorId() != 0)
    {
        const Vector3 at = object->get_transform()->get_position();
        const uint16_t id = static_cast<uint16_t>(body->GetActorId());
        lastCommand = {kMoveActUnit, id};
        MoveAndAct(scene, kMoveActUnit, id, nullptr, true, 0, at.x, at.z, stopDistance);
        return;
    }
    // Another player's actor: walked to (no target id, the actor's id), unless the main actor
    // stands near it already.
    SceneActor* actor = IsCharacter(object) ? SceneActorMgr::FindActorOf(object) : nullptr;
    // The null test has to come first, since the later tests read the actor. The nearness test
    // uses the fixed distance, not the target's own stop distance.
    if (actor == nullptr || actor->GetId() == 0 || !SceneActorMgr::CanTarget(SceneActorMgr::kTargetPlayer, actor) ||
        SceneActorMgr::get_Instance()->IsActorWithin(static_cast<uint32_t>(actor->GetId()), kStopDistance))
        return;
    const Vector3 at = object->get_transform()->get_position();
    lastCommand = {kMoveActActor, 0, actor->GetId()};
    MoveAndAct(scene, kMoveActActor, 0, nullptr, true, actor->GetId(), at.x, at.z, stopDistance);
}

void SceneTargetMgr::InteractCurrent()
{
    Interact(current->GetTarget());
}

void SceneTargetMgr::OnInteractButton()
{
    if (current->GetKind() == SceneTarget::kObject)
    {
        InteractCurrent();
        return;
    }
    if (current->GetKind() != SceneTarget::kActor)
        return;
    // Outside the open world a character is inspected without looking up its actor at all.
    if (!InOpenWorld() ||
        !SceneActorMgr::CanTarget(SceneActorMgr::kTargetPlayer, SceneActorMgr::FindActorOf(current->GetTarget())))
    {
        PlayerInfoMgr::InspectTarget(2, current->GetTarget());
        return;
    }
    // Without that effect there is nothing to ask, so the command goes out directly.
    if (!TimedEffectMgr::get_Instance()->HasKind113())
    {
        InteractCurrent();
        return;
    }
    auto* confirm = static_cast<DialogCallback*>(
        System::Delegate::Of<&ConfirmInteraction>(Runtime::ClassOf<DialogCallback>(), nullptr));
    PromptMgr::get_Instance()->ShowThreeButtonDialog(TextUtil::GetText(kAskTitleText), TextUtil::GetText(kAskText),
                                                     nullptr, 0, nullptr, 0, TextUtil::GetEmptyText(), confirm, 0,
                                                     TextUtil::GetEmptyText(), 0);
}

void SceneTargetMgr::DropCurrentIf(GameObject* object)
{
    // Events about other objects leave the player's target alone.
    if (current->GetTarget() != object)
        return;
    // The old target is cleared and hidden before the search, so when no candidate is left the
    // window shows nothing instead of the lost object.
    SetCurrent(nullptr, SceneTarget::kNothing);
    HideTarget();
    SelectNearest();
}

void SceneTargetMgr::OnSceneEvent(SceneObjectEvent* event)
{
    // Events that arrive in these states are ignored, not kept for later.
    if (event == nullptr || EventScriptMgr::get_Instance()->IsRunning() || !SceneMgr::HasInstance() ||
        !SceneMgr::get_Instance()->IsSceneReady())
        return;
    GameObject* target = event->GetTarget();
    switch (event->GetKind())
    {
    case 3:
        // The duplicate test keeps SelectNext from stopping twice at the same object.
        if (NuvraEngine::Object::op_Implicit(target) && target->get_activeInHierarchy() &&
            !candidates->Contains(target))
            candidates->Add(target);
        break;
    case 1:
    case 4:
        // Removed before the target is dropped; otherwise SelectNearest could choose the same
        // object again.
        candidates->Remove(target);
        DropCurrentIf(target);
        break;
    // The object stays in the list here, so the search that follows may pick it again while it is
    // active.
    case 6: DropCurrentIf(target); break;
    case 5:
        // Shown as a character whatever kind the record holds, which also passes the record to the
        // player info.
        if (current->GetTarget() == target)
            ShowTarget(SceneTarget::kActor);
        break;
    default: break;
    }
}

void SceneTargetMgr::OnSceneReset(GameEventCode code)
{
    // The hub sends its other event codes here too; they must not clear the target.
    if (static_cast<int32_t>(code) != kResetCode)
        return;
    candidates->Clear();
    // The candidates are already gone, so no new target is searched for, unlike in DropCurrentIf.
    SetCurrent(nullptr, SceneTarget::kNothing);
    HideTarget();
}

void SceneTargetMgr::InstallJoystickInput()
{
    JoystickInput input;
    // The functions look the manager up on each call and capture nothing, so the window holds no
    // pointer to it. GetInfo returns a copy, and the window clears the Dirty mark through
    // clearLookDirty.
    input.getLook = [] { return get_Instance()->GetInfo(); };
    input.isLookDirty = [] { return get_Instance()->IsDirty(); };
    input.clearLookDirty = [] { get_Instance()->ClearDirty(); };
    input.isPressed = [] { return get_Instance()->IsDragActive(); };
    input.press = [](NuvraEngine::UI::PointerEventData*) { get_Instance()->OnDragStart(); };
    input.release = [] { get_Instance()->OnDragEnd(); };
    input.tap = [](NuvraEngine::UI::PointerEventData* event) {
        // The pointer's position is two-dimensional; the depth is filled with 0 for the camera's
        // screen ray.
        get_Instance()->OnTap(Vector3{event->position.x, event->position.y, 0.0f});
    };
    input.move = [](float x, float y) { get_Instance()->OnDrag(x, y); };
    input.onActionButton = [] { get_Instance()->OnInteractButton(); };
    JoystickWindow::SetInput(input);
    PlayerInfoMgr::SetActorPlayerIdLookup(&SceneActorMgr::FindPlayerOf);
}

void SceneTargetMgr::RegisterClass(Runtime::ClassBuilder<SceneTargetMgr>& builder)
{
    builder.Field("dragActive", &SceneTargetMgr::dragActive);
    builder.Field("skipNextTap", &SceneTargetMgr::skipNextTap);
    builder.Field("cycleIndex", &SceneTargetMgr::cycleIndex);
    builder.Field("candidates", &SceneTargetMgr::candidates);
    builder.Field("current", &SceneTargetMgr::current);
    builder.Field("uiHit", &SceneTargetMgr::uiHit);
    builder.Field("lastInteracted", &SceneTargetMgr::lastInteracted);
    builder.Field("interactions", &SceneTargetMgr::interactions);
}
