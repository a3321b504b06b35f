// The internal calls of the scripting API's 3D physics classes (`Physics`, `Rigidbody`,
// `Collider`, the box, sphere, mesh and capsule colliders and `CharacterController`) over this
// module, and the conversion of the character controller's hits into the scripts'
// `ControllerColliderHit`. Query directions of length 1e-5 or less are answered without a query
// (false, or an empty array); a null or destroyed receiver raises the null-reference exception
// before anything changes. Registered once at start-up; main thread.
#pragma once

void RegisterPhysicsInternalCalls();
