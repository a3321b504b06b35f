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

class BoxCollider2D : public Collider2D
{
public:
    static void RegisterClass(Runtime::ClassBuilder<BoxCollider2D>&) {}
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

// One contact point of a 2D collision, seen from the receiving side.
struct ContactPoint2D
{
    Vector2 m_Point;
    Vector2 m_Normal;
    Collider2D* m_Collider;
    Collider2D* m_OtherCollider;

    Vector2 get_point() const { return m_Point; }
    Vector2 get_normal() const { return m_Normal; }
    Collider2D* get_collider() const { return m_Collider; }
    Collider2D* get_otherCollider() const { return m_OtherCollider; }

    static void RegisterClass(Runtime::ClassBuilder<ContactPoint2D>& builder);
};

// What a 2D collision message carries: the other side's body and collider, the contact points,
// the velocity of the receiving side relative to the other and whether the contact is solved.
// Made by the 2D physics module for each receiver that needs it.
class Collision2D : public System::Object
{
public:
    Rigidbody2D* m_Rigidbody = nullptr;
    Collider2D* m_Collider = nullptr;
    System::ArrayOf<ContactPoint2D>* m_Contacts = nullptr;
    Vector2 m_RelativeVelocity{0, 0};
    bool m_Enabled = false;

    Rigidbody2D* get_rigidbody() const { return m_Rigidbody; }
    Collider2D* get_collider() const { return m_Collider; }
    System::ArrayOf<ContactPoint2D>* get_contacts() const { return m_Contacts; }
    Vector2 get_relativeVelocity() const { return m_RelativeVelocity; }
    bool get_enabled() const { return m_Enabled; }

    static void RegisterClass(Runtime::ClassBuilder<Collision2D>& builder);
};

class Physics2D : public System::Object
{
public:
    static constexpr int32_t kDefaultRaycastLayers = ~(1 << 2);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // The first 2D collider on the segment; a record with a null collider when none.
    static RaycastHit2D Linecast(Vector2 start, Vector2 end, int32_t layerMask = kDefaultRaycastLayers,
                                 float minDepth = -kInfinity, float maxDepth = kInfinity);
    // The first 2D collider along the ray within the distance and layer mask over the whole depth
    // range; a record with a null collider when none.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                int32_t layerMask = kDefaultRaycastLayers);
    // The same within the depth range.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask, float minDepth,
                                float maxDepth);
    // The first 2D collider a circle of the radius meets moving along the direction.
    static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance = kInfinity,
                                   int32_t layerMask = kDefaultRaycastLayers, float minDepth = -kInfinity,
                                   float maxDepth = kInfinity);
    // The 2D collider at the point (the one nearest in z), or null.
    static Collider2D* OverlapPoint(Vector2 point, int32_t layerMask = kDefaultRaycastLayers);
    // The 2D collider the circle overlaps (the one nearest in z), or null.
    static Collider2D* OverlapCircle(Vector2 point, float radius, int32_t layerMask = kDefaultRaycastLayers);
    // Every 2D collider along the ray within the distance and layer mask over the whole depth
    // range, in the engine's order; an empty array when none.
    static System::ArrayOf<RaycastHit2D>* RaycastAll(Vector2 origin, Vector2 direction,
                                                     float distance = std::numeric_limits<float>::infinity(),
                                                     int32_t layerMask = kDefaultRaycastLayers);
};
} // namespace NuvraEngine
