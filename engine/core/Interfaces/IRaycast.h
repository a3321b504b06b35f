// `IRaycast`: the interface through which modules that do not depend on 3D physics (cameras'
// mouse events, lens flares, particles' world collision) query its scene. The physics module
// installs its one implementation at kit start-up (`SetIRaycast`) and clears it first at
// shut-down; null means no physics. `Raycast`, `RaycastAll` and `GetHitGameObject` are main-thread
// calls; `BatchIntersect` only reads the scene and may run on job threads, several at once.
#pragma once

#include "engine/core/Geometry/Ray.h"
#include "engine/core/Math/Vector3f.h"

#include <cstdint>
#include <vector>

class Collider;

namespace Nuvra
{
class GameObject;
}

// The engine's hit record of a query (48 bytes in the scripts' layout).
struct RaycastHit
{
    Vector3f point = Vector3f(0, 0, 0);
    Vector3f normal = Vector3f(0, 0, 0);
    // The source triangle for triangle meshes, -1 otherwise.
    int32_t faceIndex = -1;
    float distance = 0;
    float u = 0, v = 0;
    Collider* collider = nullptr;
};

// A segment of `BatchIntersect` (28 bytes) and its hit (36 bytes).
struct BatchSegment
{
    int32_t tag;
    Vector3f start;
    Vector3f end;
};
struct BatchHit
{
    int32_t index;
    Vector3f point;
    Vector3f normal;
    int32_t colliderInstanceID;
    // The collider's attached body, or the collider when it has none.
    int32_t ownerInstanceID;
};

class IRaycast
{
public:
    virtual ~IRaycast() = default;
    // Trigger mode: 0 the global setting, 1 ignore triggers, 2 hit them. Unit directions.
    virtual bool Raycast(const ::Ray& ray, int32_t layerMask, int triggerMode, RaycastHit& hit, float maxDistance) = 0;
    // Appends every hit, unsorted.
    virtual void RaycastAll(const ::Ray& ray, int32_t layerMask, int triggerMode, std::vector<RaycastHit>& out,
                            float maxDistance) = 0;
    // The nearest non-trigger hit of each segment (of length over 1e-6) written to `out` (room for
    // one per segment), in segment order; the number written.
    virtual int BatchIntersect(const std::vector<BatchSegment>& segments, BatchHit* out, int32_t layerMask,
                               bool staticOnly, int triggerMode) = 0;
    // The game object of the hit collider's body, else of the collider; null without a collider.
    virtual Nuvra::GameObject* GetHitGameObject(const RaycastHit& hit) = 0;
};

IRaycast* GetIRaycast();
void SetIRaycast(IRaycast* raycast);
