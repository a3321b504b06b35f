/*
 * Decides whether touching a scene object may start its script, and starts it. TryInteract runs
 * the checks on tag, distance and restriction, then hands the main actor's model to the object's
 * ScriptStarter, which turns both sides and calls the event script manager. SceneNpc::Interact is
 * a second way to the same starter, without the tag, distance and restriction checks, so its
 * caller has to have settled those.
 */
#include "game/world/scene/ScriptInteraction.h"

#include "game/data/player/PlayerDataMgr.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/script/EventScriptMgr.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

#include <algorithm>

namespace
{
NuvraEngine::GameObject* MainActorModel()
{
    if (!SceneActorMgr::HasInstance())
        return nullptr;
    SceneActor* actor = SceneActorMgr::get_Instance()->GetMainActor();
    // An actor can exist without a model; callers get null in that case too.
    return actor != nullptr && actor->HasModel() ? actor->GetModel() : nullptr;
}

bool HasInteractableTag(NuvraEngine::GameObject* obj)
{
    try
    {
        return obj->CompareTag(System::String::NewUtf8(ScriptInteraction::kInteractableTag));
    }
    catch (System::Exception*)
    {
        // The tag is not defined: no object carries it.
        return false;
    }
}

// Turns the transform toward the point about the vertical axis; nothing when they coincide.
void TurnToward(NuvraEngine::Transform* transform, const NuvraEngine::Vector3& point)
{
    const NuvraEngine::Vector3 from = transform->get_position();
    const NuvraEngine::Vector3 flat{point.x - from.x, 0.0f, point.z - from.z};
    // A zero vector has no direction to build a rotation from, as when one point lies straight
    // above the other.
    if (flat.x * flat.x + flat.z * flat.z <= 0.0f)
        return;
    transform->set_rotation(NuvraEngine::Quaternion::LookRotation(flat));
}
} // namespace

void ScriptInteractable::RegisterClass(Runtime::ClassBuilder<ScriptInteractable>& builder)
{
    builder.Field("interactionRadius", &ScriptInteractable::interactionRadius, Runtime::kFieldPublic);
}

void ScriptStarter::StartScript(NuvraEngine::GameObject* subject)
{
    // Without a live subject only the turning is left out; the script is started all the same.
    if (NuvraEngine::Object::op_Implicit(subject))
    {
        NuvraEngine::Transform* own = get_CachedTransform();
        NuvraEngine::Transform* other = subject->get_transform();
        const NuvraEngine::Vector3 ownAt = own->get_position();
        TurnToward(own, other->get_position());
        TurnToward(other, ownAt);
    }
    EventScriptMgr::get_Instance()->Start(subject, scriptId, source, kTouchKind, ownerId);
}

void ScriptStarter::RegisterClass(Runtime::ClassBuilder<ScriptStarter>& builder)
{
    builder.Field("scriptId", &ScriptStarter::scriptId, Runtime::kFieldPublic);
    builder.Field("source", &ScriptStarter::source, Runtime::kFieldPublic);
    builder.Field("ownerId", &ScriptStarter::ownerId, Runtime::kFieldPublic);
}

bool SceneNpc::Interact(NuvraEngine::GameObject* model)
{
    if (!NuvraEngine::Object::op_Implicit(model) || !get_CachedGameObject()->get_activeInHierarchy())
        return false;
    // The turn comes before the starter is looked up, so a false answer for a character without
    // one still leaves the model facing it.
    TurnToward(model->get_transform(), get_CachedTransform()->get_position());
    ScriptStarter* starter = get_CachedGameObject()->GetComponent<ScriptStarter>();
    if (starter == nullptr)
        return false;
    starter->StartScript(model);
    return true;
}

bool ScriptInteraction::IsWithinXZ(const NuvraEngine::Vector3& a, const NuvraEngine::Vector3& b, float limit)
{
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    // Comparing squares avoids a square root, and the edge counts as inside: dx 1.5 and dz 2 give
    // 6.25, which is just within a limit of 2.5. The sign of the limit is lost in squaring, so it
    // must not be negative.
    return dx * dx + dz * dz <= limit * limit;
}

bool ScriptInteraction::IsNearMainActor(const NuvraEngine::Vector3& position, float radius)
{
    NuvraEngine::GameObject* model = MainActorModel();
    if (model == nullptr)
        return false;
    // The actors' own radius comes with their model records.
    const float actorRadius = 0.0f;
    // The least radius is a floor, not an addition: radius 1 gives a limit of 2.5, radius 4 gives
    // 4.
    return IsWithinXZ(model->get_transform()->get_position(), position, std::max(actorRadius + radius, kLeastRadius));
}

bool ScriptInteraction::TryInteract(NuvraEngine::GameObject* obj)
{
    // The liveness test has to come first, as the tag check calls straight into the object.
    if (!NuvraEngine::Object::op_Implicit(obj) || !HasInteractableTag(obj) || !obj->get_activeSelf())
        return false;
    ScriptInteractable* interactable = obj->GetComponent<ScriptInteractable>();
    const float radius = std::max(kLeastRadius, interactable != nullptr ? interactable->interactionRadius : 0.0f);
    if (!IsNearMainActor(obj->get_transform()->get_position(), radius))
        return false;
    ScriptStarter* starter = obj->GetComponent<ScriptStarter>();
    if (starter == nullptr)
        return false;
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // Tested before the starter runs, so a refused touch turns nobody.
    if (player->IsInteractionRestricted() && starter->ownerId != player->GetAllowedInteraction())
        return false;
    // The model is present here, because the distance check above already answers false without
    // one.
    starter->StartScript(MainActorModel());
    return true;
}
