/*
 * Dresses a spawned model host as an interactive map object and answers whether the main actor is
 * near enough to use it. The host must be set before Init and SetupCollider, since both read it,
 * and the collider step also needs the host's model object.
 */
#include "game/world/scene/MapObject.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/physics/Physics.h"
#include "game/world/scene/ModelHost.h"
#include "game/world/scene/SceneObjectSpawner.h"
#include "game/world/scene/ScriptInteraction.h"
#include "platform/runtime/System/String.h"

#include <algorithm>

void MapObject::Init(const MapObjectTypeRecord& value, bool isInteractable, int32_t extraValue)
{
    record = value;
    interactable = isInteractable;
    extra = extraValue;
    NuvraEngine::GameObject* object = get_CachedGameObject();
    object->set_tag(System::String::NewUtf8(SceneObjectSpawner::kInteractableTag));
    // Without a host the record, flag and tag are still set; just the name is skipped.
    if (NuvraEngine::Object::op_Implicit(actor))
        if (System::String* name = actor->GetDisplayName(); name != nullptr)
            object->set_name(name);
}

void MapObject::SetupCollider()
{
    if (!NuvraEngine::Object::op_Implicit(actor))
        return;
    NuvraEngine::GameObject* model = actor->GetModelObject();
    NuvraEngine::Collider* found =
        NuvraEngine::Object::op_Implicit(model) ? model->GetComponent<NuvraEngine::Collider>() : nullptr;
    // Leaves before the controller is touched, so a model without a collider keeps its controller
    // as it was.
    if (!NuvraEngine::Object::op_Implicit(found))
        return;
    collider = found;
    collider->get_gameObject()->set_tag(System::String::NewUtf8(kUnitColliderTag));
    collider->set_isTrigger(true);
    actor->EnableController(false, kControllerRadius);
    actor->SetControllerHeight(kControllerHeight);
}

void MapObject::SetVisible(bool visible)
{
    if (NuvraEngine::Object::op_Implicit(actor))
        actor->SetVisible(visible);
}

bool MapObject::CheckInteraction()
{
    if (!interactable || !NuvraEngine::Object::op_Implicit(actor))
        return false;
    const NuvraEngine::Vector3 position = get_Position();
    // A host radius of 1.2 gives 1.7, which is raised to 2.5; a host radius of 3.0 gives 3.5.
    const float radius = std::max(kLeastRadius, actor->GetInteractionRadius(position) + kRadiusMargin);
    return ScriptInteraction::IsNearMainActor(position, radius);
}

void MapObject::DestroyAll()
{
    // Removes this component, not its game object; the host is handed back separately through the
    // spawner.
    NuvraEngine::Object::Destroy(this);
}

void MapObject::RegisterClass(Runtime::ClassBuilder<MapObject>& builder)
{
    builder.Field("actor", &MapObject::actor);
    builder.Field("interactable", &MapObject::interactable);
    builder.Field("extra", &MapObject::extra);
    builder.Field("record", &MapObject::record);
    builder.Field("collider", &MapObject::collider);
}
