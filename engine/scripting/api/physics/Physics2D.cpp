/*
 * Forwards the 2D queries to the engine and resolves what a hit belongs to. Unlike the 3D queries,
 * the casts return their record by value and give no separate success flag: the record starts
 * zeroed, and a null collider in it means nothing was hit. Each query also carries a depth range,
 * which the shorter forms open to minus and plus infinity. The hit's accessors then go from the
 * collider to its attached body and on to a transform.
 */
#include "engine/scripting/api/physics/Physics2D.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/core/Transform.h"
#include "platform/runtime/ClassBuilder.h"

#include <limits>

namespace NuvraEngine
{
namespace
{
// After the layer mask come the minimum and maximum depth, both plain floats, so swapping them
// would compile and turn the range inside out. The record to fill is last.
InternalCall<void(Vector2*, Vector2*, float, int32_t, float, float, RaycastHit2D*)> s_Physics2DRaycast{
    "NuvraEngine.Physics2D::INTERNAL_CALL_Internal_Raycast(NuvraEngine.Vector2&,NuvraEngine.Vector2&,System.Single,"
    "System.Int32,System.Single,System.Single,NuvraEngine.RaycastHit2D&)"};
InternalCall<System::ArrayOf<RaycastHit2D>*(Vector2*, Vector2*, float, int32_t, float, float)> s_Physics2DRaycastAll{
    "NuvraEngine.Physics2D::INTERNAL_CALL_RaycastAll(NuvraEngine.Vector2&,NuvraEngine.Vector2&,System.Single,"
    "System.Int32,System.Single,System.Single)"};
// Takes the two end points directly, so there is no direction or distance to derive as in the 3D
// `Linecast`.
InternalCall<void(Vector2*, Vector2*, int32_t, float, float, RaycastHit2D*)> s_Physics2DLinecast{
    "NuvraEngine.Physics2D::INTERNAL_CALL_Internal_Linecast(NuvraEngine.Vector2&,NuvraEngine.Vector2&,System.Int32,"
    "System.Single,System.Single,NuvraEngine.RaycastHit2D&)"};
InternalCall<void(Vector2*, float, Vector2*, float, int32_t, float, float, RaycastHit2D*)> s_Physics2DCircleCast{
    "NuvraEngine.Physics2D::INTERNAL_CALL_Internal_CircleCast(NuvraEngine.Vector2&,System.Single,NuvraEngine.Vector2&,"
    "System.Single,System.Int32,System.Single,System.Single,NuvraEngine.RaycastHit2D&)"};
InternalCall<Collider2D*(Vector2*, int32_t, float, float)> s_Physics2DOverlapPoint{
    "NuvraEngine.Physics2D::INTERNAL_CALL_OverlapPoint(NuvraEngine.Vector2&,System.Int32,System.Single,System.Single)"};
InternalCall<Collider2D*(Vector2*, float, int32_t, float, float)> s_Physics2DOverlapCircle{
    "NuvraEngine.Physics2D::INTERNAL_CALL_OverlapCircle(NuvraEngine.Vector2&,System.Single,System.Int32,System.Single,"
    "System.Single)"};
InternalCall<Rigidbody2D*(Collider2D*)> s_Collider2DAttachedRigidbody{"NuvraEngine.Collider2D::get_attachedRigidbody()"};
} // namespace

// The pointer is handed on untested and may be null, so users of it check first, as
// `RaycastHit2D::get_transform` does.
Rigidbody2D* Collider2D::get_attachedRigidbody()
{
    return s_Collider2DAttachedRigidbody(this);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask)
{
    // Zeroing matters because the entry returns void: the collider pointer is the caller's sign of
    // a hit, and it has to be null if the call writes nothing.
    RaycastHit2D hit{};
    // The infinite bounds leave no depth out, so this form gives the same result as the longer
    // overload called with -infinity and infinity.
    s_Physics2DRaycast(&origin, &direction, distance, layerMask, -std::numeric_limits<float>::infinity(),
                       std::numeric_limits<float>::infinity(), &hit);
    return hit;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask, float minDepth,
                              float maxDepth)
{
    RaycastHit2D hit{};
    s_Physics2DRaycast(&origin, &direction, distance, layerMask, minDepth, maxDepth, &hit);
    return hit;
}

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, int32_t layerMask, float minDepth, float maxDepth)
{
    RaycastHit2D hit{};
    s_Physics2DLinecast(&start, &end, layerMask, minDepth, maxDepth, &hit);
    return hit;
}

// `distance` limits how far the circle's centre travels, and the radius comes on top: from x = 0
// along +x with radius 1 and distance 5, the circle's edge reaches x = 6.
RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance, int32_t layerMask,
                                  float minDepth, float maxDepth)
{
    RaycastHit2D hit{};
    s_Physics2DCircleCast(&origin, radius, &direction, distance, layerMask, minDepth, maxDepth, &hit);
    return hit;
}

// Returns the collider itself and not a record, so the result needs a null test before use.
Collider2D* Physics2D::OverlapPoint(Vector2 point, int32_t layerMask)
{
    return s_Physics2DOverlapPoint(&point, layerMask, -kInfinity, kInfinity);
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int32_t layerMask)
{
    return s_Physics2DOverlapCircle(&point, radius, layerMask, -kInfinity, kInfinity);
}

// The array comes back from the engine as it is, without sorting or filtering here. Code that
// needs a certain order has to sort by the distance in each record.
System::ArrayOf<RaycastHit2D>* Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                     int32_t layerMask)
{
    return s_Physics2DRaycastAll(&origin, &direction, distance, layerMask, -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::infinity());
}

Rigidbody2D* RaycastHit2D::get_rigidbody() const
{
    // Covers a collider destroyed since the cast as well as a null one from a miss, so the member
    // call below has a live object.
    if (!Object::op_Implicit(m_Collider))
        return nullptr;
    return m_Collider->get_attachedRigidbody();
}

// The body's transform wins over the collider's. The collider is tested a second time because a
// null body may mean either a lost collider or one with no body attached.
Transform* RaycastHit2D::get_transform() const
{
    Rigidbody2D* body = get_rigidbody();
    if (Object::op_Implicit(body))
        return body->get_transform();
    if (Object::op_Implicit(m_Collider))
        return m_Collider->get_transform();
    return nullptr;
}

void ContactPoint2D::RegisterClass(Runtime::ClassBuilder<ContactPoint2D>& builder)
{
    builder.Field("m_Point", &ContactPoint2D::m_Point);
    builder.Field("m_Normal", &ContactPoint2D::m_Normal);
    builder.Field("m_Collider", &ContactPoint2D::m_Collider);
    builder.Field("m_OtherCollider", &ContactPoint2D::m_OtherCollider);
}

void Collision2D::RegisterClass(Runtime::ClassBuilder<Collision2D>& builder)
{
    builder.Field("m_Rigidbody", &Collision2D::m_Rigidbody);
    builder.Field("m_Collider", &Collision2D::m_Collider);
    builder.Field("m_Contacts", &Collision2D::m_Contacts);
    builder.Field("m_RelativeVelocity", &Collision2D::m_RelativeVelocity);
    builder.Field("m_Enabled", &Collision2D::m_Enabled);
}

// The casts write this struct through a pointer, so its layout is shared with the engine. Keep the
// list here in step with the members and their declaration order.
void RaycastHit2D::RegisterClass(Runtime::ClassBuilder<RaycastHit2D>& builder)
{
    builder.Field("m_Centroid", &RaycastHit2D::m_Centroid);
    builder.Field("m_Point", &RaycastHit2D::m_Point);
    builder.Field("m_Normal", &RaycastHit2D::m_Normal);
    builder.Field("m_Distance", &RaycastHit2D::m_Distance);
    builder.Field("m_Fraction", &RaycastHit2D::m_Fraction);
    builder.Field("m_Collider", &RaycastHit2D::m_Collider);
}
} // namespace NuvraEngine
