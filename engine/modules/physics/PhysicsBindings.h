// The internal calls of the scripting API's 3D physics classes (`Physics`, `Rigidbody`,
// `Collider`, the box, sphere, mesh and capsule colliders and `CharacterController`) over this
// module. Query directions of length 1e-5 or less are answered without a query
// (false, or an empty array); a null or destroyed receiver raises the null-reference exception
// before anything changes. Registration also installs the conversions of the collision record and
// the controller's hits into the scripts' Collision and ControllerColliderHit. Registered once at
// start-up; main thread.
#pragma once

void RegisterPhysicsInternalCalls();
