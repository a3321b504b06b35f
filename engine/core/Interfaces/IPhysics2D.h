// `IPhysics2D`: the interface through which the player loop, the scripting layer and the camera
// reach the 2D physics module when it is present. The module installs its one implementation at
// engine start (`SetIPhysics2D`) and clears it at shutdown; null means no 2D physics, and then the
// hooks do nothing, collision messages carry null and 2D rays hit nothing. Main thread only.
#pragma once

#include "engine/core/Math/Vector2f.h"

#include <cstdint>

struct Ray;

namespace Nuvra
{
class GameObject;
class Object;
} // namespace Nuvra

// A 2D hit as the engine's queries report it; the collider is the engine's `Collider2D`.
struct Physics2DHit
{
    Vector2f centroid;
    Vector2f point;
    Vector2f normal;
    float distance;
    float fraction;
    Nuvra::Object* collider;
};

class IPhysics2D
{
public:
    virtual ~IPhysics2D() = default;
    // One fixed step of the 2D simulation.
    virtual void FixedUpdate() = 0;
    // The once-per-frame pose interpolation.
    virtual void InterpolatePoses() = 0;
    // The script object a 2D collision message carries, from the queued record it was sent with.
    virtual void* CreateCollision2D(const void* record) = 0;
    // The nearest 2D collider along a 3D ray; true when `hit` was written.
    virtual bool RaycastRay3D(const Ray& ray, int32_t layerMask, Physics2DHit& hit, float distance) = 0;
    // The game object a hit reports: its collider's rigid body's, else the collider's own; null
    // without a collider.
    virtual Nuvra::GameObject* GetHitGameObject(const Physics2DHit& hit) = 0;
};

IPhysics2D* GetIPhysics2D();
void SetIPhysics2D(IPhysics2D* physics);
