// The physics module's classes, one registration line each: `PhysicsManager` (whose class hooks
// start and stop the kit), `Rigidbody`, `Collider`, `MeshCollider`, `CharacterController`, the box, sphere and capsule colliders and
// `PhysicMaterial`. Called once at start-up before `InitializeClassRegistry`. Main thread.
#pragma once

void RegisterPhysicsClassCallbacks();
