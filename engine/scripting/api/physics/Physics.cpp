/*
 * Forwards the script-facing methods of the physics components and queries to the engine, through
 * a table of typed entries that are each bound to a managed signature string. Structs travel by
 * address and booleans as 32-bit integers, so most methods are one call with a conversion on
 * either side. Queries funnel down: ray and line forms reduce to the origin-and-direction
 * overloads, and sphere sweeps to the capsule sweep. A query that reports a hit clears the
 * caller's record before the call, and the accessors of that record go back through the collider
 * entry to find a body and a transform.
 */
#include "engine/scripting/api/physics/Physics.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/core/Transform.h"
#include "platform/runtime/ClassBuilder.h"

namespace NuvraEngine
{
namespace
{
using Trigger = int32_t;

// The template argument and the string describe one parameter list and have to change together: a
// `Vector3&` or `RaycastHit&` in the string is a pointer here, `System.Single` is a float, and the
// query enum travels as its int32_t value.
InternalCall<int32_t(Vector3*, Vector3*, RaycastHit*, float, int32_t, Trigger)> s_Raycast{
    "NuvraEngine.Physics::INTERNAL_CALL_Internal_Raycast(NuvraEngine.Vector3&,NuvraEngine.Vector3&,"
    "NuvraEngine.RaycastHit&,System.Single,System.Int32,NuvraEngine.QueryTriggerInteraction)"};
// With no `RaycastHit&` in its list, this entry can answer only whether something was hit. The
// overload that fills a record goes through `s_Raycast` instead.
InternalCall<int32_t(Vector3*, Vector3*, float, int32_t, Trigger)> s_RaycastTest{
    "NuvraEngine.Physics::INTERNAL_CALL_Internal_RaycastTest(NuvraEngine.Vector3&,NuvraEngine.Vector3&,System.Single,"
    "System.Int32,NuvraEngine.QueryTriggerInteraction)"};
InternalCall<System::ArrayOf<RaycastHit>*(Vector3*, Vector3*, float, int32_t, Trigger)> s_RaycastAll{
    "NuvraEngine.Physics::INTERNAL_CALL_RaycastAll(NuvraEngine.Vector3&,NuvraEngine.Vector3&,System.Single,"
    "System.Int32,NuvraEngine.QueryTriggerInteraction)"};
// Three of the parameters are `Vector3*`, so swapping a centre with the direction would still
// compile. The order is first centre, second centre, radius, direction, then the record to fill.
InternalCall<int32_t(Vector3*, Vector3*, float, Vector3*, RaycastHit*, float, int32_t, Trigger)> s_CapsuleCast{
    "NuvraEngine.Physics::INTERNAL_CALL_Internal_CapsuleCast(NuvraEngine.Vector3&,NuvraEngine.Vector3&,System.Single,"
    "NuvraEngine.Vector3&,NuvraEngine.RaycastHit&,System.Single,System.Int32,NuvraEngine.QueryTriggerInteraction)"};
InternalCall<int32_t(Vector3*, float, int32_t, Trigger)> s_CheckSphere{
    "NuvraEngine.Physics::INTERNAL_CALL_CheckSphere(NuvraEngine.Vector3&,System.Single,System.Int32,"
    "NuvraEngine.QueryTriggerInteraction)"};
InternalCall<int32_t(Vector3*, Vector3*, float, int32_t, Trigger)> s_CheckCapsule{
    "NuvraEngine.Physics::INTERNAL_CALL_CheckCapsule(NuvraEngine.Vector3&,NuvraEngine.Vector3&,System.Single,"
    "System.Int32,NuvraEngine.QueryTriggerInteraction)"};

// `System.Boolean` is carried as int32_t in these entries, which is why the setters turn a bool
// into 1 or 0 and the getters compare the result with 0.
InternalCall<void(Rigidbody*, int32_t)> s_RigidbodySetUseGravity{"NuvraEngine.Rigidbody::set_useGravity(System.Boolean)"};
InternalCall<void(Rigidbody*, int32_t)> s_RigidbodySetIsKinematic{
    "NuvraEngine.Rigidbody::set_isKinematic(System.Boolean)"};
// The receiver appears in this string as its first parameter, while the strings of property
// getters and setters leave it out. The C++ type starts with the receiver in both cases.
InternalCall<void(Rigidbody*, Vector3*, int32_t)> s_RigidbodyAddForce{
    "NuvraEngine.Rigidbody::INTERNAL_CALL_AddForce(NuvraEngine.Rigidbody,NuvraEngine.Vector3&,NuvraEngine.ForceMode)"};

InternalCall<int32_t(Collider*)> s_ColliderGetEnabled{"NuvraEngine.Collider::get_enabled()"};
InternalCall<void(Collider*, int32_t)> s_ColliderSetEnabled{"NuvraEngine.Collider::set_enabled(System.Boolean)"};
InternalCall<Rigidbody*(Collider*)> s_ColliderGetAttachedRigidbody{"NuvraEngine.Collider::get_attachedRigidbody()"};
InternalCall<int32_t(Collider*)> s_ColliderGetIsTrigger{"NuvraEngine.Collider::get_isTrigger()"};
InternalCall<void(Collider*, int32_t)> s_ColliderSetIsTrigger{"NuvraEngine.Collider::set_isTrigger(System.Boolean)"};
// A property whose value is a struct is not returned: the entry has a void result and writes
// through the pointer. Scalar properties such as `get_radius` come back as the return value.
InternalCall<void(Collider*, Bounds*)> s_ColliderGetBounds{
    "NuvraEngine.Collider::INTERNAL_get_bounds(NuvraEngine.Bounds&)"};

InternalCall<void(BoxCollider*, Vector3*)> s_BoxGetCenter{
    "NuvraEngine.BoxCollider::INTERNAL_get_center(NuvraEngine.Vector3&)"};
InternalCall<void(BoxCollider*, Vector3*)> s_BoxSetCenter{
    "NuvraEngine.BoxCollider::INTERNAL_set_center(NuvraEngine.Vector3&)"};
InternalCall<void(BoxCollider*, Vector3*)> s_BoxGetSize{"NuvraEngine.BoxCollider::INTERNAL_get_size(NuvraEngine.Vector3&)"};
InternalCall<void(BoxCollider*, Vector3*)> s_BoxSetSize{"NuvraEngine.BoxCollider::INTERNAL_set_size(NuvraEngine.Vector3&)"};
InternalCall<void(SphereCollider*, Vector3*)> s_SphereGetCenter{
    "NuvraEngine.SphereCollider::INTERNAL_get_center(NuvraEngine.Vector3&)"};
InternalCall<float(SphereCollider*)> s_SphereGetRadius{"NuvraEngine.SphereCollider::get_radius()"};
InternalCall<Mesh*(MeshCollider*)> s_MeshGetSharedMesh{"NuvraEngine.MeshCollider::get_sharedMesh()"};
InternalCall<void(CapsuleCollider*, Vector3*)> s_CapsuleGetCenter{
    "NuvraEngine.CapsuleCollider::INTERNAL_get_center(NuvraEngine.Vector3&)"};
InternalCall<void(CapsuleCollider*, Vector3*)> s_CapsuleSetCenter{
    "NuvraEngine.CapsuleCollider::INTERNAL_set_center(NuvraEngine.Vector3&)"};
InternalCall<float(CapsuleCollider*)> s_CapsuleGetRadius{"NuvraEngine.CapsuleCollider::get_radius()"};
InternalCall<void(CapsuleCollider*, float)> s_CapsuleSetRadius{"NuvraEngine.CapsuleCollider::set_radius(System.Single)"};
InternalCall<float(CapsuleCollider*)> s_CapsuleGetHeight{"NuvraEngine.CapsuleCollider::get_height()"};
InternalCall<void(CapsuleCollider*, float)> s_CapsuleSetHeight{"NuvraEngine.CapsuleCollider::set_height(System.Single)"};

// Both movement entries return an int32_t, but their wrappers read it differently: `SimpleMove`
// reduces it to true or false, while `Move` hands the number on as a set of flags.
InternalCall<int32_t(CharacterController*, Vector3*)> s_ControllerSimpleMove{
    "NuvraEngine.CharacterController::INTERNAL_CALL_SimpleMove(NuvraEngine.CharacterController,NuvraEngine.Vector3&)"};
InternalCall<int32_t(CharacterController*, Vector3*)> s_ControllerMove{
    "NuvraEngine.CharacterController::INTERNAL_CALL_Move(NuvraEngine.CharacterController,NuvraEngine.Vector3&)"};
InternalCall<int32_t(CharacterController*)> s_ControllerIsGrounded{"NuvraEngine.CharacterController::get_isGrounded()"};
InternalCall<void(CharacterController*, Vector3*)> s_ControllerGetVelocity{
    "NuvraEngine.CharacterController::INTERNAL_get_velocity(NuvraEngine.Vector3&)"};
InternalCall<float(CharacterController*)> s_ControllerGetRadius{"NuvraEngine.CharacterController::get_radius()"};
InternalCall<void(CharacterController*, float)> s_ControllerSetRadius{
    "NuvraEngine.CharacterController::set_radius(System.Single)"};
InternalCall<float(CharacterController*)> s_ControllerGetHeight{"NuvraEngine.CharacterController::get_height()"};
InternalCall<void(CharacterController*, float)> s_ControllerSetHeight{
    "NuvraEngine.CharacterController::set_height(System.Single)"};
InternalCall<void(CharacterController*, Vector3*)> s_ControllerGetCenter{
    "NuvraEngine.CharacterController::INTERNAL_get_center(NuvraEngine.Vector3&)"};
InternalCall<void(CharacterController*, Vector3*)> s_ControllerSetCenter{
    "NuvraEngine.CharacterController::INTERNAL_set_center(NuvraEngine.Vector3&)"};
InternalCall<float(CharacterController*)> s_ControllerGetStepOffset{"NuvraEngine.CharacterController::get_stepOffset()"};

// The enum's underlying type is int32_t, the same as `Trigger`, so the cast keeps the number:
// `Ignore` arrives as 1 and `Collide` as 2.
Trigger ModeOf(QueryTriggerInteraction triggers)
{
    return static_cast<Trigger>(triggers);
}
} // namespace

// ---- Components ----

void Rigidbody::set_useGravity(bool value)
{
    s_RigidbodySetUseGravity(this, value ? 1 : 0);
}

void Rigidbody::set_isKinematic(bool value)
{
    s_RigidbodySetIsKinematic(this, value ? 1 : 0);
}

// `force` is this method's own copy, so its address is valid only until the return. `mode` is
// forwarded as given, with no range check here.
void Rigidbody::AddForce(Vector3 force, int32_t mode)
{
    s_RigidbodyAddForce(this, &force, mode);
}

bool Collider::get_enabled()
{
    return s_ColliderGetEnabled(this) != 0;
}

void Collider::set_enabled(bool value)
{
    s_ColliderSetEnabled(this, value ? 1 : 0);
}

// The result is passed on untested and can be null for a collider without a body, so callers test
// it before use, as `RaycastHit::get_transform` does.
Rigidbody* Collider::get_attachedRigidbody()
{
    return s_ColliderGetAttachedRigidbody(this);
}

bool Collider::get_isTrigger()
{
    return s_ColliderGetIsTrigger(this) != 0;
}

void Collider::set_isTrigger(bool value)
{
    s_ColliderSetIsTrigger(this, value ? 1 : 0);
}

// The entry needs storage to write into, so a zeroed local is handed over by address and returned
// by value. The `Vector3` getters below work the same way, and changing what they return does not
// change the component.
Bounds Collider::get_bounds()
{
    Bounds bounds{};
    s_ColliderGetBounds(this, &bounds);
    return bounds;
}

// The class declares no data members, so there are no fields to bind; its state is reached through
// the calls above.
void Collider::RegisterClass(Runtime::ClassBuilder<Collider>&)
{
}

Vector3 BoxCollider::get_center()
{
    Vector3 value{};
    s_BoxGetCenter(this, &value);
    return value;
}

// Replaces the whole vector. To move only one axis, read `get_center`, change that component of
// the copy and pass the copy back here.
void BoxCollider::set_center(Vector3 value)
{
    s_BoxSetCenter(this, &value);
}

Vector3 BoxCollider::get_size()
{
    Vector3 value{};
    s_BoxGetSize(this, &value);
    return value;
}

void BoxCollider::set_size(Vector3 value)
{
    s_BoxSetSize(this, &value);
}

Vector3 SphereCollider::get_center()
{
    Vector3 value{};
    s_SphereGetCenter(this, &value);
    return value;
}

float SphereCollider::get_radius()
{
    return s_SphereGetRadius(this);
}

Mesh* MeshCollider::get_sharedMesh()
{
    return s_MeshGetSharedMesh(this);
}

Vector3 CapsuleCollider::get_center()
{
    Vector3 value{};
    s_CapsuleGetCenter(this, &value);
    return value;
}

void CapsuleCollider::set_center(Vector3 value)
{
    s_CapsuleSetCenter(this, &value);
}

float CapsuleCollider::get_radius()
{
    return s_CapsuleGetRadius(this);
}

// The value goes to the engine as given; no clamping or sign check happens on this side, and the
// same holds for the height.
void CapsuleCollider::set_radius(float value)
{
    s_CapsuleSetRadius(this, value);
}

float CapsuleCollider::get_height()
{
    return s_CapsuleGetHeight(this);
}

void CapsuleCollider::set_height(float value)
{
    s_CapsuleSetHeight(this, value);
}

bool CharacterController::SimpleMove(Vector3 speed)
{
    return s_ControllerSimpleMove(this, &speed) != 0;
}

// The result is a bit set, so test it with a mask and not for equality. A move that touches
// something at the sides and below returns 1 + 4 = 5, which equals neither flag alone.
int32_t CharacterController::Move(Vector3 motion)
{
    return s_ControllerMove(this, &motion);
}

bool CharacterController::get_isGrounded()
{
    return s_ControllerIsGrounded(this) != 0;
}

Vector3 CharacterController::get_velocity()
{
    Vector3 value{};
    s_ControllerGetVelocity(this, &value);
    return value;
}

// Radius, height and centre share their names with those of `CapsuleCollider`, but this class
// derives directly from `Collider`, so it has entries of its own bound to `CharacterController`
// signatures.
float CharacterController::get_radius()
{
    return s_ControllerGetRadius(this);
}

void CharacterController::set_radius(float value)
{
    s_ControllerSetRadius(this, value);
}

float CharacterController::get_height()
{
    return s_ControllerGetHeight(this);
}

void CharacterController::set_height(float value)
{
    s_ControllerSetHeight(this, value);
}

Vector3 CharacterController::get_center()
{
    Vector3 value{};
    s_ControllerGetCenter(this, &value);
    return value;
}

void CharacterController::set_center(Vector3 value)
{
    s_ControllerSetCenter(this, &value);
}

float CharacterController::get_stepOffset()
{
    return s_ControllerGetStepOffset(this);
}

// ---- Hits ----

Rigidbody* RaycastHit::get_rigidbody() const
{
    // A stored hit can outlive its collider. This test rejects a destroyed object as well as a
    // null pointer, and it has to come before the member call on the next step.
    if (!Object::op_Implicit(m_Collider))
        return nullptr;
    return m_Collider->get_attachedRigidbody();
}

// Prefers the body over the collider: when the attached body sits on a different object from the
// collider that was hit, the caller gets the transform of the body's object.
Transform* RaycastHit::get_transform() const
{
    Rigidbody* body = get_rigidbody();
    if (Object::op_Implicit(body))
        return body->get_transform();
    // The collider is tested again because a null body has two causes: the collider is gone, or it
    // is alive but attached to no body. Only the second may use the collider's transform.
    if (Object::op_Implicit(m_Collider))
        return m_Collider->get_transform();
    return nullptr;
}

// The engine fills this struct through a raw pointer, so member types and order are part of the
// agreement with the query entries. The names are listed in declaration order; a change to the
// struct has to be carried over here.
void RaycastHit::RegisterClass(Runtime::ClassBuilder<RaycastHit>& builder)
{
    builder.Field("m_Point", &RaycastHit::m_Point);
    builder.Field("m_Normal", &RaycastHit::m_Normal);
    builder.Field("m_FaceID", &RaycastHit::m_FaceID);
    builder.Field("m_Distance", &RaycastHit::m_Distance);
    builder.Field("m_UV", &RaycastHit::m_UV);
    builder.Field("m_Collider", &RaycastHit::m_Collider);
}

void ContactPoint::RegisterClass(Runtime::ClassBuilder<ContactPoint>& builder)
{
    builder.Field("m_Point", &ContactPoint::m_Point);
    builder.Field("m_Normal", &ContactPoint::m_Normal);
    builder.Field("m_ThisCollider", &ContactPoint::m_ThisCollider);
    builder.Field("m_OtherCollider", &ContactPoint::m_OtherCollider);
}

void Collision::RegisterClass(Runtime::ClassBuilder<Collision>& builder)
{
    builder.Field("m_RelativeVelocity", &Collision::m_RelativeVelocity);
    builder.Field("m_Rigidbody", &Collision::m_Rigidbody);
    builder.Field("m_Collider", &Collision::m_Collider);
    builder.Field("m_Contacts", &Collision::m_Contacts);
}

// Registration follows the stored fields and not the accessors: `m_Push` is listed although the
// class has no getter for it.
void ControllerColliderHit::RegisterClass(Runtime::ClassBuilder<ControllerColliderHit>& builder)
{
    builder.Field("m_Controller", &ControllerColliderHit::m_Controller);
    builder.Field("m_Collider", &ControllerColliderHit::m_Collider);
    builder.Field("m_Point", &ControllerColliderHit::m_Point);
    builder.Field("m_Normal", &ControllerColliderHit::m_Normal);
    builder.Field("m_MoveDirection", &ControllerColliderHit::m_MoveDirection);
    builder.Field("m_MoveLength", &ControllerColliderHit::m_MoveLength);
    builder.Field("m_Push", &ControllerColliderHit::m_Push);
}

// ---- Queries ----

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask, Mode triggers)
{
    return s_RaycastTest(&origin, &direction, maxDistance, layerMask, ModeOf(triggers)) != 0;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int32_t layerMask,
                      Mode triggers)
{
    // Clears what an earlier query left in the caller's record. Without this, a miss that writes
    // nothing would leave the old collider in place, and the accessors would report it as a new
    // hit.
    hit = RaycastHit{};
    return s_Raycast(&origin, &direction, &hit, maxDistance, layerMask, ModeOf(triggers)) != 0;
}

bool Physics::Raycast(Ray ray, RaycastHit& hit, float maxDistance, int32_t layerMask, Mode triggers)
{
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

System::ArrayOf<RaycastHit>* Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                 int32_t layerMask, Mode triggers)
{
    return s_RaycastAll(&origin, &direction, maxDistance, layerMask, ModeOf(triggers));
}

System::ArrayOf<RaycastHit>* Physics::RaycastAll(Ray ray, float maxDistance, int32_t layerMask, Mode triggers)
{
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, int32_t layerMask, Mode triggers)
{
    // The direction is not normalised; its length goes along separately as the maximum distance.
    // From (0,0,0) to (3,0,4) the direction is (3,0,4) and the distance 5, so the ray stops at
    // `end` provided the engine takes only the heading from the direction.
    const Vector3 direction = end - start;
    return Raycast(start, direction, Vector3::Magnitude(direction), layerMask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int32_t layerMask, Mode triggers)
{
    const Vector3 direction = end - start;
    return Raycast(start, direction, hit, Vector3::Magnitude(direction), layerMask, triggers);
}

// With both centres at `origin` the capsule's axis has length zero, which makes it a sphere of the
// same radius. The record is cleared inside `CapsuleCast`.
bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int32_t layerMask, Mode triggers)
{
    return CapsuleCast(origin, origin, radius, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(Ray ray, float radius, float maxDistance, int32_t layerMask, Mode triggers)
{
    // `CapsuleCast` requires a record to fill, so this form supplies a local one and drops it,
    // keeping only the yes or no.
    RaycastHit hit{};
    return CapsuleCast(ray.origin, ray.origin, radius, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(Ray ray, float radius, RaycastHit& hit, float maxDistance, int32_t layerMask, Mode triggers)
{
    return CapsuleCast(ray.origin, ray.origin, radius, ray.direction, hit, maxDistance, layerMask, triggers);
}

// The three sphere forms end here too, so the clearing of the record and the conversion of the
// trigger mode in this body serve them as well.
bool Physics::CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction, RaycastHit& hit,
                          float maxDistance, int32_t layerMask, Mode triggers)
{
    hit = RaycastHit{};
    return s_CapsuleCast(&point1, &point2, radius, &direction, &hit, maxDistance, layerMask, ModeOf(triggers)) != 0;
}

// Tests a fixed place and not a sweep, so there is no direction, distance or record, and the
// caller does not learn which collider was found.
bool Physics::CheckSphere(Vector3 position, float radius, int32_t layerMask, Mode triggers)
{
    return s_CheckSphere(&position, radius, layerMask, ModeOf(triggers)) != 0;
}

bool Physics::CheckCapsule(Vector3 start, Vector3 end, float radius, int32_t layerMask, Mode triggers)
{
    return s_CheckCapsule(&start, &end, radius, layerMask, ModeOf(triggers)) != 0;
}
} // namespace NuvraEngine
