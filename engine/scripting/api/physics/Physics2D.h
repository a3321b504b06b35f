// NuvraEngine.Physics2D, NuvraEngine.RaycastHit2D, NuvraEngine.Collider2D and
// NuvraEngine.Rigidbody2D: the 2D ray casts of the scripting API and what their hits report. Each
// cast is one internal call that the 2D physics module registers. Registered in "NuvraEngine.dll"
// by `RegisterNuvraEngineCoreClasses`. Main thread.
#pragma once

#include "engine/scripting/api/core/Component.h"
#include "engine/scripting/api/math/Vector3.h"

#include <cstdint>
#include <limits>

namespace System
{
template <class T>
class ArrayOf;
}

namespace NuvraEngine
{
class Transform;

class Rigidbody2D : public Component
{
public:
    static void RegisterClass(Runtime::ClassBuilder<Rigidbody2D>&) {}
};

class Collider2D : public Component
{
public:
    // The 2D rigid body the collider is attached to, or null.
    Rigidbody2D* get_attachedRigidbody();

    static void RegisterClass(Runtime::ClassBuilder<Collider2D>&) {}
};

struct RaycastHit2D
{
    Vector2 m_Centroid;
    Vector2 m_Point;
    Vector2 m_Normal;
    float m_Distance;
    // The hit's position along the cast, 0 to 1 of its distance.
    float m_Fraction;
    // Null when nothing was hit.
    Collider2D* m_Collider;

    Vector2 get_point() const { return m_Point; }
    Vector2 get_normal() const { return m_Normal; }
    float get_fraction() const { return m_Fraction; }
    Collider2D* get_collider() const { return m_Collider; }
    // Null when the collider is null or destroyed, else the collider's attached body.
    Rigidbody2D* get_rigidbody() const;
    // The live rigid body's transform, else the live collider's, else null.
    Transform* get_transform() const;

    static void RegisterClass(Runtime::ClassBuilder<RaycastHit2D>& builder);
};

class Physics2D : public System::Object
{
public:
    static constexpr int32_t kDefaultRaycastLayers = ~(1 << 2);
    // The first 2D collider along the ray within the distance and layer mask over the whole depth
    // range; a record with a null collider when none.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                int32_t layerMask = kDefaultRaycastLayers);
    // Every 2D collider along the ray within the distance and layer mask over the whole depth
    // range, in the engine's order; an empty array when none.
    static System::ArrayOf<RaycastHit2D>* RaycastAll(Vector2 origin, Vector2 direction,
                                                     float distance = std::numeric_limits<float>::infinity(),
                                                     int32_t layerMask = kDefaultRaycastLayers);
};
} // namespace NuvraEngine
