/*
 * Looks the manager up anew on each query and passes the ray or segments on, so nothing is cached
 * when the manager in the slot changes. Without a manager the queries report no hit and leave the
 * output as it was.
 */
#include "engine/modules/physics/PhysicsRaycast.h"

#include "engine/modules/physics/Collider.h"
#include "engine/modules/physics/PhysicsManager.h"
#include "engine/modules/physics/Rigidbody.h"

bool PhysXRaycast::Raycast(const Ray& ray, int32_t layerMask, int triggerMode, RaycastHit& hit, float maxDistance)
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    return manager != nullptr && manager->Raycast(ray.m_Origin, ray.m_Direction, hit, layerMask, triggerMode, maxDistance);
}

void PhysXRaycast::RaycastAll(const Ray& ray, int32_t layerMask, int triggerMode, std::vector<RaycastHit>& out,
                              float maxDistance)
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager == nullptr)
        return;
    // This refers to the manager's own buffer, which its next `RaycastAll` overwrites, so the hits
    // are copied out at once. They are appended: entries already in `out` stay.
    const std::vector<RaycastHit>& hits = manager->RaycastAll(ray.m_Origin, ray.m_Direction, layerMask, triggerMode,
                                                              maxDistance);
    out.insert(out.end(), hits.begin(), hits.end());
}

int PhysXRaycast::BatchIntersect(const std::vector<BatchSegment>& segments, BatchHit* out, int32_t layerMask,
                                 bool staticOnly, int triggerMode)
{
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    return manager != nullptr ? manager->BatchIntersect(segments, out, layerMask, staticOnly, triggerMode) : 0;
}

Nuvra::GameObject* PhysXRaycast::GetHitGameObject(const RaycastHit& hit)
{
    if (hit.collider == nullptr)
        return nullptr;
    // The body's object takes precedence, so a hit on one collider of a compound body yields the
    // object that carries the `Rigidbody`.
    if (Rigidbody* body = hit.collider->GetAttachedRigidbody())
        return body->GetGameObjectPtr();
    return hit.collider->GetGameObjectPtr();
}

PhysXRaycast& GetPhysXRaycast()
{
    static PhysXRaycast raycast;
    return raycast;
}
