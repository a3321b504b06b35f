/*
 * Maps trigger contacts to scene-object events by the tag of the touched object. Both handlers try
 * the interactable, secondary and object-collider tags in that order, and a hit ends in Post,
 * which fills the one shared event and fires it on the hub. Because that event is reused, a target
 * stays in it from one report to the next until another is set.
 */
#include "game/world/scene/TagTriggerReporter.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/physics/Physics.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/events/SceneObjectEvent.h"
#include "game/world/scene/ActorBody.h"
#include "game/world/scene/BodyLink.h"
#include "game/world/scene/SceneTrigger.h"
#include "game/world/scene/ScriptInteraction.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"

void TagTriggerReporter::Awake()
{
    Event = Runtime::New<SceneObjectEvent>();
}

// With a null target only the kind is written, so the event goes out with the target of an earlier
// post, or with none if no post has set one.
void TagTriggerReporter::Post(NuvraEngine::GameObject* target, int32_t kind)
{
    // Awake normally makes the event; this covers a post that comes before it.
    if (Event == nullptr)
        Event = Runtime::New<SceneObjectEvent>();
    if (target != nullptr)
        Event->SetTarget(target);
    Event->SetKind(kind);
    GameEventHub::get_Instance()->Fire<SceneObjectEvent*>(Event);
}

// The target is the object of the linked body, not that of the collider that was touched.
bool TagTriggerReporter::ReportLinked(NuvraEngine::Collider* other, int32_t kind)
{
    BodyLink* link = other->get_gameObject()->GetComponent<BodyLink>();
    if (!NuvraEngine::Object::op_Implicit(link) || !NuvraEngine::Object::op_Implicit(link->get_Body()))
        return false;
    Post(link->get_Body()->get_CachedGameObject(), kind);
    return true;
}

void TagTriggerReporter::OnTriggerEnter(NuvraEngine::Collider* other)
{
    if (!NuvraEngine::Object::op_Implicit(other))
        return;
    NuvraEngine::GameObject* object = other->get_gameObject();
    if (!object->get_activeSelf())
        return;
    if (SceneTrigger::HasTag(object, ScriptInteraction::kInteractableTag))
    {
        // An object without a body keeps the last target of the event.
        const bool hasBody = NuvraEngine::Object::op_Implicit(object->GetComponent<ActorBody>());
        Post(hasBody ? object : nullptr, kEntered);
    }
    else if (SceneTrigger::HasTag(object, kSecondaryTag))
        Post(object, kZoneEntered);
    else if (SceneTrigger::HasTag(object, BodyLink::kObjectColliderTag))
        ReportLinked(other, kEntered);
}

void TagTriggerReporter::OnTriggerExit(NuvraEngine::Collider* other)
{
    if (!NuvraEngine::Object::op_Implicit(other))
        return;
    NuvraEngine::GameObject* object = other->get_gameObject();
    // Leaving passes the object itself even when it carries no body, whereas entering would keep
    // the earlier target.
    if (SceneTrigger::HasTag(object, ScriptInteraction::kInteractableTag))
        Post(object, kLeft);
    else if (SceneTrigger::HasTag(object, kSecondaryTag))
        Post(object, kZoneLeft);
    else if (SceneTrigger::HasTag(object, BodyLink::kObjectColliderTag))
        ReportLinked(other, kLeft);
}

void TagTriggerReporter::RegisterClass(Runtime::ClassBuilder<TagTriggerReporter>& builder)
{
    builder.Field("Event", &TagTriggerReporter::Event);
    builder.Method<&TagTriggerReporter::Awake>("Awake");
    builder.Method<&TagTriggerReporter::OnTriggerEnter>("OnTriggerEnter");
    builder.Method<&TagTriggerReporter::OnTriggerExit>("OnTriggerExit");
}
