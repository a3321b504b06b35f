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

// The player's travel to destination id of the arrival table, without callbacks: false (nothing
// done) without a main actor with its model, for an id without a target scene (or before the
// table is stored) and for a destination in another scene (the scene change comes with the map
// change); in the current scene the main actor walks to the destination's point (x, 0, z) within
// 2.5 and true.
bool GoToDestination(uint16_t destinationId);
