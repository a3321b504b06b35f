// The one 2D physics world of the process and the manager that drives it.
//
// `Physics2DState` (created by `InitializePhysics2D`, destroyed by `CleanupPhysics2D`, both run by
// the class hooks of `Physics2DSettings`) holds the Box2D world, its static ground body (where
// every collider without a rigid body attaches, in world space) and the contact listener, which
// also answers the world's contact filter.
//
// `Physics2DManager`, the `IPhysics2D` the module registers at engine start, keeps the rigid
// bodies in 64 buckets by hierarchy depth (bucket 63 also holds every deeper body) so that poses
// are written parents first, the list of interpolated bodies and the effectors that track
// contacts. `FixedUpdate` steps the world, writes poses back and dispatches the contact messages;
// `InterpolatePoses` moves interpolated bodies between fixed steps.
//
// Main thread only; nothing is locked.
#pragma once

#include "engine/core/Interfaces/IPhysics2D.h"
#include "engine/core/Objects/ClassMessageSwitch.h"
#include "engine/modules/physics2d/internal/LinkList2D.h"

#include <cstdint>
#include <string>
#include <vector>

class b2World;
class b2Body;
class b2Fixture;
class Collider2D;
class Rigidbody2D;
class CollisionListener2D;

class Physics2DManager : public IPhysics2D
{
public:
    static constexpr int kDepthBucketCount = 64;

    Physics2DManager();
    ~Physics2DManager() override;

    void FixedUpdate() override;
    void InterpolatePoses() override;
    void* CreateCollision2D(const void* record) override;
    bool RaycastRay3D(const Ray& ray, int32_t layerMask, Physics2DHit& hit, float distance) override;
    Nuvra::GameObject* GetHitGameObject(const Physics2DHit& hit) override;

    // Appends the body to bucket min(depth, 63) (re-bucketing a listed body); marks the
    // interpolation list dirty.
    void AddRigidbody(Rigidbody2D& body);
    void RemoveRigidbody(Rigidbody2D& body);
    void AddEffector(LinkNode2D& effectorNode);
    void RemoveEffector(LinkNode2D& effectorNode);
    // While off, no collider class receives "OnTransformChanged" (the manager's own pose writes
    // reach no collider at all) and bodies ignore the writes of the pass.
    void SetColliderTransformMessages(bool on);
    bool GetColliderTransformMessages() const { return m_ColliderMessages; }

    // For tests and diagnostics: the bodies of a bucket and of the interpolation list, in order.
    int GetBucketBodies(int bucket, Rigidbody2D** out, int capacity);
    int GetInterpolatedBodies(Rigidbody2D** out, int capacity);

private:
    LinkList2D m_DepthBuckets[kDepthBucketCount];
    LinkList2D m_Interpolated;
    LinkList2D m_Effectors;
    bool m_ColliderMessages;
    bool m_InterpolationDirty;
    // The collider classes' "OnTransformChanged" bits.
    ClassMessageSwitch m_ColliderTransformMessages{53}; // Collider2D's class ID
};

// ---- Module record ----
void InitializePhysics2D();
// The start-up warning: which solver tuning values the installed Box2D takes, and its built-in
// step limits beside the settings' ones.
std::string Physics2DTuningNotice();
void CleanupPhysics2D();
void CreatePhysics2DWorld(Vector2f gravity);
void DestroyPhysics2DWorld();
// After a scene unload: a world holding only an empty ground body is replaced by a fresh one
// with the settings' gravity.
void ResetEmptyPhysics2DWorld();
b2World* GetPhysics2DWorld();
b2Body* GetPhysics2DGroundBody();
Physics2DManager* GetPhysics2DManager();
CollisionListener2D* GetPhysics2DListener();
// Forwarded to the listener (nothing without a module record).
void SetPhysics2DContactState(Collider2D& collider, int state);
void RemovePhysics2DColliderContacts(Collider2D& collider);
void RemovePhysics2DRigidbodyContacts(Rigidbody2D& body);

// The world's contact filter: false when neither body is dynamic and neither fixture a sensor,
// when either collider is disabled, or when the layer matrix (or an effector's collider mask)
// says the pair ignores each other.
bool ShouldCollide2D(b2Fixture* a, b2Fixture* b);

// Registers the module: its classes with the class registry and its start and shutdown
// callbacks (create and delete the manager). Once, before the class registry is initialised.
void RegisterPhysics2DModule();
