/*
 * Keeps the main actor's ground position and heading up to date from two event hub listeners.
 * OnInit subscribes and takes a first position, then scene events and move records both feed
 * SetPosition, the one place that updates the heading. OnRelease removes the same two listeners.
 */
#include "game/world/scene/MainActorTracker.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/features/events/GameEventHub.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"

void MainActorTracker::OnInit()
{
    active = true;
    // Both delegates are kept in fields because OnRelease must hand the hub the same objects it
    // was given here.
    sceneListener = static_cast<SceneEventCallback*>(
        System::Delegate::Of<&MainActorTracker::OnSceneEvent>(Runtime::ClassOf<SceneEventCallback>(), this));
    moveListener = static_cast<PlayerMovedCallback*>(
        System::Delegate::Of<&MainActorTracker::OnActorMoved>(Runtime::ClassOf<PlayerMovedCallback>(), this));
    GameEventHub::get_Instance()->AddSceneListener(sceneListener);
    GameEventHub::get_Instance()->AddMoveListener(moveListener);
    if (SceneActor* actor = SceneActorMgr::FindMainActor())
    {
        const NuvraEngine::Vector3 at = actor->GetPosition();
        // Height is dropped: (3, 7, 5) becomes (3, 5), so the vector's y holds the world z. The
        // heading is left alone until the first SetPosition.
        position = NuvraEngine::Vector2{at.x, at.z};
    }
}

void MainActorTracker::OnRelease()
{
    // If the hub is already gone there is nothing to unsubscribe from.
    if (!GameEventHub::HasInstance())
        return;
    GameEventHub::get_Instance()->RemoveMoveListener(moveListener);
    GameEventHub::get_Instance()->RemoveSceneListener(sceneListener);
}

void MainActorTracker::OnSceneEvent(int32_t kind)
{
    if (kind != kMainActorReady)
        return;
    SceneActor* actor = SceneActorMgr::FindMainActor();
    // Without a model the event is ignored and the last position stays.
    if (actor == nullptr || !actor->HasModel())
        return;
    const NuvraEngine::Vector3 at = actor->GetPosition();
    SetPosition(at.x, at.z);
}

void MainActorTracker::OnActorMoved(PlayerMovedRecord* record)
{
    if (record != nullptr)
        SetPosition(record->NewPosition.x, record->NewPosition.z);
}

void MainActorTracker::SetPosition(float x, float z)
{
    position = NuvraEngine::Vector2{x, z};
    SceneActor* actor = SceneActorMgr::FindMainActor();
    NuvraEngine::GameObject* model = actor != nullptr ? actor->GetModelObject() : nullptr;
    // op_Implicit is false for a null or destroyed object, so the heading then keeps its last
    // value while the position still changes. The sign is flipped: a model yaw of 90 is stored as
    // -90.
    if (NuvraEngine::Object::op_Implicit(model))
        heading = -model->get_transform()->get_eulerAngles().y;
}

void MainActorTracker::RegisterClass(Runtime::ClassBuilder<MainActorTracker>& builder)
{
    builder.Field("position", &MainActorTracker::position);
    builder.Field("heading", &MainActorTracker::heading);
    builder.Field("scale", &MainActorTracker::scale);
    builder.Field("active", &MainActorTracker::active);
    builder.Field("sceneListener", &MainActorTracker::sceneListener);
    builder.Field("moveListener", &MainActorTracker::moveListener);
}
