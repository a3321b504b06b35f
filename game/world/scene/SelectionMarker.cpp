/*
 * Keeps one marker object and moves it under whichever target is selected. EnsureMarker builds it
 * hidden, with its looping effect attached; Awake subscribes to target changes and scene events.
 * Scene events switch following on and off, and target changes are ignored while it is off.
 * EnsureMarker has to have run before a target can be marked, since OnTargetChanged does not
 * create the marker itself.
 */
#include "game/world/scene/SelectionMarker.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/world/effects/FxHandle.h"
#include "game/world/effects/SceneFx.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/events/SceneTarget.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

void SelectionMarker::EnsureMarker()
{
    // Tests for a live object and not just a set pointer, so a marker that has been destroyed is
    // built anew by the next call.
    if (NuvraEngine::Object::op_Implicit(marker))
        return;
    marker = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(kMarkerName));
    NuvraEngine::Transform* transform = marker->get_transform();
    transform->SetParent(get_CachedTransform());
    // Read after parenting, because it is the rotation relative to a parent that OnTargetChanged
    // puts back under each target.
    markerRotation = transform->get_localRotation();
    marker->SetActive(false);
    effect = SceneFx::PlayEffectOnLayer(kEffectKind, kEffectId, kEffectLayer, true, transform);
}

void SelectionMarker::Awake()
{
    following = false;
    NuvraEngine::Object::DontDestroyOnLoad(get_CachedGameObject());
    sceneListener = static_cast<SceneEventCallback*>(
        System::Delegate::Of<&SelectionMarker::OnSceneEvent>(Runtime::ClassOf<SceneEventCallback>(), this));
    GameEventHub* hub = GameEventHub::get_Instance();
    hub->AddListener<SceneTarget*>(this);
    hub->AddSceneListener(sceneListener);
}

void SelectionMarker::OnDestroy()
{
    // With the hub gone there is nothing left to unsubscribe from, and asking for it is avoided.
    if (!GameEventHub::HasInstance())
        return;
    GameEventHub* hub = GameEventHub::get_Instance();
    if (sceneListener != nullptr)
        hub->RemoveSceneListener(sceneListener);
    hub->RemoveListener<SceneTarget*>(this);
}

void SelectionMarker::OnSceneEvent(int32_t kind)
{
    if (kind == kFollowOffEvent)
    {
        following = false;
        Hide();
    }
    else if (kind == kFollowOnEvent)
        following = true;
}

void SelectionMarker::Hide()
{
    if (NuvraEngine::Object::op_Implicit(marker))
        marker->SetActive(false);
}

void SelectionMarker::OnTargetChanged(SceneTarget* target)
{
    if (!following)
        return;
    // No valid target hides the marker. A valid target whose object is gone or inactive returns
    // further down instead and leaves the marker as it was.
    if (target == nullptr || !target->IsValid())
    {
        Hide();
        return;
    }
    NuvraEngine::GameObject* object = target->GetTarget();
    if (!NuvraEngine::Object::op_Implicit(object) || !object->get_activeSelf() || !object->get_activeInHierarchy() ||
        !NuvraEngine::Object::op_Implicit(marker))
        return;
    marker->SetActive(true);
    NuvraEngine::Transform* transform = marker->get_transform();
    // Parenting must come before the local values below, which are relative to the new parent:
    // they place the marker at the target's origin and let it take on the target's scale.
    transform->SetParent(object->get_transform(), true);
    transform->set_localPosition(NuvraEngine::Vector3{0, 0, 0});
    transform->set_localRotation(markerRotation);
    transform->set_localScale(NuvraEngine::Vector3{1, 1, 1});
}

void SelectionMarker::RegisterClass(Runtime::ClassBuilder<SelectionMarker>& builder)
{
    builder.Field("marker", &SelectionMarker::marker);
    builder.Field("markerRotation", &SelectionMarker::markerRotation);
    builder.Field("effect", &SelectionMarker::effect);
    builder.Field("following", &SelectionMarker::following);
    builder.Field("sceneListener", &SelectionMarker::sceneListener);
    builder.Method<&SelectionMarker::Awake>("Awake");
    builder.Method<&SelectionMarker::OnDestroy>("OnDestroy");
}
