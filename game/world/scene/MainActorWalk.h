// WalkMainActorTo: the player's walk to a target, as scripts and the server ask for it. The main
// actor must have its model (else false, nothing changed). The walk target is reset (and the
// pending interaction cleared); in the current scene (SceneMgr's scene value) with a target id
// or actor id the point is the target's: kind 1 the scene object (SceneObjectMgr::Find; missing
// or inactive: false); kind 5 the actor of actorId (SceneActorMgr::GetActor; missing: false);
// kinds 2, 4 and 6 the object of the target id in the second, third and fourth scene registry
// (SceneRegistry: the marker, the scene model, an object registered there; missing: false); any other kind keeps the origin. Otherwise (another scene, or both ids 0) the
// point is (x, 0, z). The target is stored, the actor walks there within the distance (its body's
// path move, arrival reported to PlayerScriptOps::OnWalkArrived), and with copyToPending the
// pending interaction becomes
// {kind 3, scene, point, target kind, target id, actor id}. Main thread.
#pragma once

#include <cstdint>

namespace System
{
class Object;
}

bool WalkMainActorTo(int32_t sceneId, uint16_t targetKind, uint16_t targetId, System::Object* value, bool copyToPending,
                     int32_t actorId, float x, float z, float distance);

// The move-and-act command of a picked target: WalkMainActorTo with the command kind as the
// target kind, and, once the main actor arrives within the stop distance in the walk's scene, the
// target's action by that kind: 1 the scene unit's interaction (SceneObjectMgr::
// CheckUnitInteraction of the target id), 4 the server model's (SceneModelMgr::Interact), 6 the
// event scripts' touch check of the object registered under the id in the fourth registry; the
// pending interaction is then cleared. Kind 5 another actor's (SceneActorMgr::InteractWith the
// actor id, within the walk's stop distance: the interaction request 5/10).
// A walk cancelled or cut short acts on nothing.
constexpr uint16_t kMoveActUnit = 1;
constexpr uint16_t kMoveActModel = 4;
constexpr uint16_t kMoveActActor = 5;
constexpr uint16_t kMoveActRegistered = 6;
bool MoveAndAct(int32_t sceneId, uint16_t kind, uint16_t targetId, System::Object* value, bool copyToPending,
                int32_t actorId, float x, float z, float stopDistance);
// The command's arrival report (the walk's callback): the action of the walk target's kind.
void MoveAndActArrived(bool arrived);

// The player's travel to destination id of the arrival table, without callbacks: false (nothing
// done) without a main actor with its model, for an id without a target scene (or before the
// table is stored) and for a destination in another scene (the scene change comes with the map
// change); in the current scene the main actor walks to the destination's point (x, 0, z) within
// 2.5 and true.
bool GoToDestination(uint16_t destinationId);
