/*
 * Turns a walk request into a stored walk target, an optional pending interaction and a path move
 * of the main actor, and can carry out the target's action on arrival. Requests for a scripted
 * walk, a move-and-act command and a travel destination all pass through StartWalk; they differ in
 * the point they give and in the arrival callback. The walk target held by PlayerScriptOps links
 * start and arrival: StartWalk writes it and MoveAndActArrived reads it back. No state is kept
 * here, so a new walk replaces the target of the one before.
 */
#include "game/world/scene/MainActorWalk.h"

#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/math/Vector3.h"
#include "game/world/scene/ActorBody.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Exception.h"

#include "game/data/DataMgr.h"
#include "game/data/records/ArrivalPoint.h"
#include "game/script/PlayerScriptOps.h"
#include "game/features/scene/SceneMgr.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "game/world/scene/SceneModelMgr.h"
#include "game/world/scene/SceneObjectMgr.h"
#include "game/world/scene/SceneRegistry.h"
#include "game/world/scene/ScriptInteraction.h"

namespace
{
constexpr uint8_t kWalkingInteraction = 3;
constexpr float kDestinationDistance = 2.5f;

SceneActor* MainActorWithModel()
{
    if (!SceneActorMgr::HasInstance())
        return nullptr;
    SceneActor* actor = SceneActorMgr::get_Instance()->GetMainActor();
    // An actor whose model is not there yet counts as no actor, so callers need a single null test
    // for both cases.
    return actor != nullptr && actor->HasModel() ? actor : nullptr;
}

// The target's point in the current scene; false when the target is missing.
bool TargetPoint(uint16_t kind, uint16_t targetId, int32_t actorId, float& x, float& z)
{
    // Kind 5 is looked up by actorId, the other known kinds by targetId. On false, x and z keep
    // what the caller put in them.
    switch (kind)
    {
    case 5:
    {
        SceneActor* actor = SceneActorMgr::HasInstance()
                                ? SceneActorMgr::get_Instance()->GetActor(static_cast<uint32_t>(actorId))
                                : nullptr;
        if (actor == nullptr)
            return false;
        const NuvraEngine::Vector3 at = actor->GetPosition();
        x = at.x;
        z = at.z;
        return true;
    }
    case 1:
    {
        SceneObject* object = SceneObjectMgr::HasInstance() ? SceneObjectMgr::get_Instance()->Find(targetId) : nullptr;
        if (object == nullptr || !object->IsActive())
            return false;
        x = object->GetX();
        z = object->GetZ();
        return true;
    }
    case 2:
    case 4:
    case 6:
    {
        NuvraEngine::Transform* target =
            SceneRegistry::get_Instance()->Find(SceneRegistry::RegistryOfTargetKind(kind), targetId);
        if (target == nullptr)
            return false;
        const NuvraEngine::Vector3 at = target->get_position();
        x = at.x;
        z = at.z;
        return true;
    }
    // An unlisted kind is no failure: it overwrites the caller's point with the origin. Kind 3
    // with target id 9 in the current scene therefore walks to (0, 0, 0), whatever x and z were
    // given.
    default:
        x = 0.0f;
        z = 0.0f;
        return true;
    }
}
} // namespace

namespace
{
// The walk of WalkMainActorTo, its arrival reported to the callback.
bool StartWalk(int32_t sceneId, uint16_t targetKind, uint16_t targetId, System::Object* value, bool copyToPending,
               int32_t actorId, float x, float z, float distance, ArrivalCallback* onArrival)
{
    // Tested before anything is reset, so a refused request leaves the earlier walk target as it
    // was.
    SceneActor* actor = MainActorWithModel();
    if (actor == nullptr)
        return false;
    PlayerScriptOps* player = PlayerScriptOps::get_Instance();
    player->ResetWalkTarget();
    float px = x;
    float pz = z;
    const bool inScene = static_cast<int32_t>(SceneMgr::get_Instance()->GetSceneValue()) == sceneId;
    // The given point stands when the walk is for another scene or both ids are 0. A target that
    // is not found ends the request after the reset above, so the earlier walk target is gone by
    // then and no new one is stored.
    if (inScene && (targetId != 0 || actorId != 0) && !TargetPoint(targetKind, targetId, actorId, px, pz))
        return false;
    WalkTarget target;
    target.sceneId = sceneId;
    target.point[0] = px;
    target.point[2] = pz;
    target.targetKind = targetKind;
    target.targetId = targetId;
    target.targetActorId = actorId;
    player->SetWalkTarget(target, value);
    // Pending before the walk starts: a walk that is there already reports at once, and its
    // arrival clears what it acted on.
    if (copyToPending)
    {
        // The scene id is narrowed to 16 bits and the kind to 8, so both must fit those ranges.
        // The point stored is the resolved one, not the caller's x and z.
        player->SetPendingInteraction(static_cast<uint16_t>(sceneId), static_cast<uint8_t>(targetKind), targetId,
                                      kWalkingInteraction, px, pz, actorId);
    }
    actor->WalkTo(px, 0.0f, pz, distance, onArrival);
    return true;
}

// The free function that MoveAndAct binds as its callback; it needs no object because the target
// is read from PlayerScriptOps.
void ActOnArrival(bool arrived)
{
    MoveAndActArrived(arrived);
}
} // namespace

void MoveAndActArrived(bool arrived)
{
    PlayerScriptOps* player = PlayerScriptOps::get_Instance();
    // Reported first and for a failed walk too, so PlayerScriptOps hears of the end of this walk
    // just as it does for WalkMainActorTo.
    player->OnWalkArrived(arrived);
    // A copy, so the ids used below stay the same even if an action stores another walk target.
    const WalkTarget target = player->GetWalkTarget();
    // The ids are looked up in the managers of the current scene, so they may only be used while
    // that is still the walk's scene. This return skips the clearing at the end.
    if (!arrived || !SceneMgr::HasInstance() ||
        static_cast<int32_t>(SceneMgr::get_Instance()->GetSceneValue()) != target.sceneId)
        return;
    switch (target.targetKind)
    {
    case kMoveActUnit:
        if (SceneObjectMgr::HasInstance())
            SceneObjectMgr::get_Instance()->CheckUnitInteraction(target.targetId);
        break;
    case kMoveActModel:
        if (SceneModelMgr::HasInstance())
            SceneModelMgr::get_Instance()->Interact(target.targetId);
        break;
    case kMoveActActor:
        // Within the walk's own stop distance of the actor.
        if (SceneActor* main = SceneActorMgr::FindMainActor())
            SceneActorMgr::get_Instance()->InteractWith(static_cast<uint32_t>(target.targetActorId),
                                                        main->GetWalkDistance());
        break;
    case kMoveActRegistered:
        if (NuvraEngine::Transform* object = SceneRegistry::get_Instance()->Find(
                SceneRegistry::RegistryOfTargetKind(target.targetKind), target.targetId))
            ScriptInteraction::TryInteract(object->get_gameObject());
        break;
    // Kinds without an action, such as 2, still go on to clear the pending interaction.
    default:
        break;
    }
    player->ClearPendingInteraction();
}

bool WalkMainActorTo(int32_t sceneId, uint16_t targetKind, uint16_t targetId, System::Object* value, bool copyToPending,
                     int32_t actorId, float x, float z, float distance)
{
    // The callback is bound straight to the PlayerScriptOps instance, so arrival is reported but
    // no action of the target follows.
    return StartWalk(sceneId, targetKind, targetId, value, copyToPending, actorId, x, z, distance,
                     static_cast<ArrivalCallback*>(System::Delegate::Of<&PlayerScriptOps::OnWalkArrived>(
                         Runtime::ClassOf<ArrivalCallback>(), PlayerScriptOps::get_Instance())));
}

bool MoveAndAct(int32_t sceneId, uint16_t kind, uint16_t targetId, System::Object* value, bool copyToPending,
                int32_t actorId, float x, float z, float stopDistance)
{
    return StartWalk(sceneId, kind, targetId, value, copyToPending, actorId, x, z, stopDistance,
                     static_cast<ArrivalCallback*>(
                         System::Delegate::Of<&ActOnArrival>(Runtime::ClassOf<ArrivalCallback>(), nullptr)));
}

namespace
{
// The destination's point in the current scene; false without one (no main actor with its model,
// an id without a target scene or before the table is stored, another scene).
bool DestinationInScene(uint16_t destinationId, ArrivalPoint& destination)
{
    if (MainActorWithModel() == nullptr)
        return false;
    try
    {
        destination = DataMgr::get_Instance()->GetArrivalPoint(destinationId);
    }
    catch (System::Exception*)
    {
        // The table is not stored yet: no such destination.
        return false;
    }
    // Map id 0 is ruled out first, since it would otherwise match a scene value of 0.
    return destination.mapId != 0 && destination.mapId == SceneMgr::get_Instance()->GetSceneValue();
}
} // namespace

bool GoToDestination(uint16_t destinationId)
{
    ArrivalPoint destination{};
    if (!DestinationInScene(destinationId, destination))
        return false;
    // With kind and ids 0, StartWalk skips the target lookup and takes the offsets as the point
    // itself: offsets 12 and 30 give a walk to (12, 0, 30).
    return WalkMainActorTo(destination.mapId, 0, 0, nullptr, false, 0, destination.offsetX, destination.offsetZ,
                           kDestinationDistance);
}
