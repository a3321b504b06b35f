// `PhysXRaycast`: the physics module's `IRaycast`, over the physics manager's queries. Installed
// by kit start-up, removed first at kit shut-down. Threads as `IRaycast` says.
#pragma once

#include "engine/core/Interfaces/IRaycast.h"

class PhysXRaycast : public IRaycast
{
public:
    bool Raycast(const Ray& ray, int32_t layerMask, int triggerMode, RaycastHit& hit, float maxDistance) override;
    void RaycastAll(const Ray& ray, int32_t layerMask, int triggerMode, std::vector<RaycastHit>& out,
                    float maxDistance) override;
    int BatchIntersect(const std::vector<BatchSegment>& segments, BatchHit* out, int32_t layerMask, bool staticOnly,
                       int triggerMode) override;
    Nuvra::GameObject* GetHitGameObject(const RaycastHit& hit) override;
};

PhysXRaycast& GetPhysXRaycast();
