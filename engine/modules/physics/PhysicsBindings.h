// The internal calls of the scripting API's 3D physics classes (`Physics`, `Rigidbody`,
// `Collider`, the box, sphere, mesh and capsule colliders and `CharacterController`) over this
// module. Query directions of length 1e-5 or less are answered without a query
// (false, or an empty array); a null or destroyed receiver raises the null-reference exception
// before anything changes. Registration also installs the conversion of the controller's hits into
// the scripts' ControllerColliderHit. Registered once at start-up; main thread.
#pragma once

struct Collision;

void RegisterPhysicsInternalCalls();
// The scripts' Collision made from a collision record, seen from its receiving side (`flipped`);
// null for a null record. `IPhysics::ConvertCollisionForScripts` answers with it.
void* ConvertCollisionRecordForScripts(const Collision* record);
