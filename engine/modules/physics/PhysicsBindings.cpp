/*
 * Connects the scripting side of the physics classes to the native ones.
 * RegisterPhysicsInternalCalls enters each function in the internal call table under its script
 * name; a call then goes from the script wrapper through NativeOf to the native object, or through
 * Manager for scene queries, and results travel back as plain values, out parameters or managed
 * objects. Vectors cross as pointers and booleans as 32-bit integers of 0 or 1. It also installs
 * the converter for controller hits, while collision records are converted through
 * ConvertCollisionRecordForScripts.
 */
#include "engine/modules/physics/PhysicsBindings.h"

#include "engine/core/Geometry/AABB.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/modules/physics/CharacterController.h"
#include "engine/modules/physics/MeshCollider.h"
#include "engine/modules/physics/PhysicsManager.h"
#include "engine/modules/physics/PrimitiveColliders.h"
#include "engine/modules/physics/Rigidbody.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/ScriptMessages.h"
#include "engine/scripting/ScriptingExceptions.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/core/Object.h"
#include "engine/scripting/api/physics/Physics.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cmath>

namespace
{
namespace Api = NuvraEngine;

// Turns a script wrapper into its native object. A null wrapper and a wrapper whose native object
// is gone end in the same null exception, so the bindings below do no null test of their own on
// self.
template <class T>
T& NativeOf(const Api::Object* wrapper)
{
    // The cached pointer is untyped and must be read back as Nuvra::Object* first. The step down
    // to T is unchecked, so the script class a function is registered for has to match T.
    auto* native = wrapper == nullptr ? nullptr : static_cast<Nuvra::Object*>(wrapper->GetCachedPtr());
    if (native == nullptr)
        RaiseNullExceptionObject(nullptr);
    return *static_cast<T*>(native);
}

template <class T>
T* WrapperAs(Nuvra::Object* object)
{
    // The cast is unchecked as well: T must be the script class that belongs to the native
    // object's class.
    return reinterpret_cast<T*>(Scripting::WrapperForObject(object));
}

// Dereferences its argument without a test, so the vector pointers passed by the scripting side
// must be valid.
Vector3f In(const Api::Vector3* v)
{
    return Vector3f(v->x, v->y, v->z);
}

void Out(const Vector3f& v, Api::Vector3* out)
{
    *out = Api::Vector3{v.x, v.y, v.z};
}

// The unit direction, or false for one of length 1e-5 or less.
bool UnitDirection(const Api::Vector3* direction, Vector3f& unit)
{
    const Vector3f d = In(direction);
    const float length = Magnitude(d);
    // Written as a negated comparison so that a NaN length is refused too; with length <= 1e-5 it
    // would get through. A direction of (0, 0, 5) becomes (0, 0, 1), and since only the direction
    // is normalised, maxDistance stays in world units.
    if (!(length > 1e-5f))
        return false;
    unit = d / length;
    return true;
}

// Copies every field of a native hit, replacing the native collider by its script wrapper.
void ToScriptHit(const RaycastHit& hit, Api::RaycastHit& out)
{
    out.m_Point = Api::Vector3{hit.point.x, hit.point.y, hit.point.z};
    out.m_Normal = Api::Vector3{hit.normal.x, hit.normal.y, hit.normal.z};
    out.m_FaceID = hit.faceIndex;
    out.m_Distance = hit.distance;
    out.m_UV = Api::Vector2{hit.u, hit.v};
    out.m_Collider = WrapperAs<Api::Collider>(hit.collider);
}

// May be null, so the queries test it before use and then answer as if nothing was hit.
PhysicsManager* Manager()
{
    return GetPhysicsManagerPtr();
}

// ---- Physics ----

System::ArrayOf<Api::RaycastHit>* PhysicsRaycastAll(Api::Vector3* origin, Api::Vector3* direction, float maxDistance,
                                                    int32_t layerMask, int32_t mode)
{
    Vector3f unit;
    // A direction without length or a missing manager gives an empty array, not null, so scripts
    // can loop over the result directly.
    if (!UnitDirection(direction, unit) || Manager() == nullptr)
        return System::ArrayOf<Api::RaycastHit>::New(0);
    // Scripts pass the distance before the mask and the mode, while the manager takes it last.
    // Integers and floats convert silently, so a mix-up in this order would still compile.
    const std::vector<RaycastHit>& hits = Manager()->RaycastAll(In(origin), unit, layerMask, mode, maxDistance);
    // The hits are held by reference to a list the function does not own, so they are copied into
    // the managed array before anything else queries the manager.
    auto* array = System::ArrayOf<Api::RaycastHit>::New(int32_t(hits.size()));
    for (size_t i = 0; i < hits.size(); ++i)
        ToScriptHit(hits[i], array->Data()[i]);
    return array;
}

int32_t PhysicsCheckSphere(Api::Vector3* centre, float radius, int32_t layerMask, int32_t mode)
{
    // The manager test must stay on the left: the && stops there when it is null and the result is
    // 0.
    return Manager() != nullptr && Manager()->CheckSphere(In(centre), radius, layerMask, mode) ? 1 : 0;
}

int32_t PhysicsCheckCapsule(Api::Vector3* start, Api::Vector3* end, float radius, int32_t layerMask, int32_t mode)
{
    return Manager() != nullptr && Manager()->CheckCapsule(In(start), In(end), radius, layerMask, mode) ? 1 : 0;
}

int32_t PhysicsRaycast(Api::Vector3* origin, Api::Vector3* direction, Api::RaycastHit* hit, float maxDistance,
                       int32_t layerMask, int32_t mode)
{
    // Cleared before any early return, so a miss cannot leave the collider of an earlier cast in a
    // reused hit. The other fields keep their old content on a miss and mean something only when
    // the result is 1.
    hit->m_Collider = nullptr;
    Vector3f unit;
    if (!UnitDirection(direction, unit) || Manager() == nullptr)
        return 0;
    RaycastHit native;
    if (!Manager()->Raycast(In(origin), unit, native, layerMask, mode, maxDistance))
        return 0;
    ToScriptHit(native, *hit);
    return 1;
}

int32_t PhysicsCapsuleCast(Api::Vector3* point1, Api::Vector3* point2, float radius, Api::Vector3* direction,
                           Api::RaycastHit* hit, float maxDistance, int32_t layerMask, int32_t mode)
{
    // The same rule as in PhysicsRaycast: the collider is cleared first and the rest is written
    // only on a hit.
    hit->m_Collider = nullptr;
    Vector3f unit;
    if (!UnitDirection(direction, unit) || Manager() == nullptr)
        return 0;
    RaycastHit native;
    if (!Manager()->CapsuleCast(In(point1), In(point2), radius, unit, native, layerMask, mode, maxDistance))
        return 0;
    ToScriptHit(native, *hit);
    return 1;
}

// Answers only whether something is hit. No hit record is filled, so there is nothing to clear on
// a miss.
int32_t PhysicsRaycastTest(Api::Vector3* origin, Api::Vector3* direction, float maxDistance, int32_t layerMask,
                           int32_t mode)
{
    Vector3f unit;
    if (!UnitDirection(direction, unit) || Manager() == nullptr)
        return 0;
    return Manager()->RaycastTest(In(origin), unit, layerMask, mode, maxDistance) ? 1 : 0;
}

// ---- Rigidbody ----

void RigidbodySetUseGravity(Api::Rigidbody* self, int32_t value)
{
    // Any non-zero integer counts as true, here and in the other boolean setters.
    NativeOf<Rigidbody>(self).SetUseGravity(value != 0);
}

void RigidbodySetIsKinematic(Api::Rigidbody* self, int32_t value)
{
    NativeOf<Rigidbody>(self).SetIsKinematic(value != 0);
}

void RigidbodyAddForce(Api::Rigidbody* self, Api::Vector3* force, int32_t mode)
{
    // The mode goes on as the plain integer the script sent; its range is not checked here.
    NativeOf<Rigidbody>(self).AddForce(In(force), mode);
}

// ---- Colliders ----

int32_t ColliderGetEnabled(Api::Collider* self)
{
    return NativeOf<Collider>(self).GetEnabled() ? 1 : 0;
}

void ColliderSetEnabled(Api::Collider* self, int32_t value)
{
    NativeOf<Collider>(self).SetEnabled(value != 0);
}

Api::Rigidbody* ColliderGetAttachedRigidbody(Api::Collider* self)
{
    // The body is whatever the native collider reports, so it may sit on another object than the
    // collider.
    return WrapperAs<Api::Rigidbody>(NativeOf<Collider>(self).GetAttachedRigidbody());
}

int32_t ColliderGetIsTrigger(Api::Collider* self)
{
    return NativeOf<Collider>(self).GetIsTrigger() ? 1 : 0;
}

void ColliderSetIsTrigger(Api::Collider* self, int32_t value)
{
    // The call is virtual. On a concave MeshCollider it reaches the override that refuses a
    // trigger with an error message, and a script reading the value back then still gets the old
    // one.
    NativeOf<Collider>(self).SetIsTrigger(value != 0);
}

void ColliderGetBounds(Api::Collider* self, Api::Bounds* bounds)
{
    Vector3f centre, extents;
    // Centre and extents go straight into the script's bounds with no conversion between size and
    // half size, so GetWorldBounds has to deliver what the extents field expects.
    NativeOf<Collider>(self).GetWorldBounds(centre, extents);
    Out(centre, &bounds->center);
    Out(extents, &bounds->extents);
}

void BoxGetCenter(Api::BoxCollider* self, Api::Vector3* out)
{
    Out(NativeOf<BoxCollider>(self).GetCenter(), out);
}

void BoxSetCenter(Api::BoxCollider* self, Api::Vector3* value)
{
    // Setters hand the value on unchecked; limits on sizes, radii and heights are a matter for the
    // native classes.
    NativeOf<BoxCollider>(self).SetCenter(In(value));
}

void BoxGetSize(Api::BoxCollider* self, Api::Vector3* out)
{
    Out(NativeOf<BoxCollider>(self).GetSize(), out);
}

void BoxSetSize(Api::BoxCollider* self, Api::Vector3* value)
{
    NativeOf<BoxCollider>(self).SetSize(In(value));
}

void SphereGetCenter(Api::SphereCollider* self, Api::Vector3* out)
{
    Out(NativeOf<SphereCollider>(self).GetCenter(), out);
}

float SphereGetRadius(Api::SphereCollider* self)
{
    return NativeOf<SphereCollider>(self).GetRadius();
}

Api::Mesh* MeshGetSharedMesh(Api::MeshCollider* self)
{
    // The collider stores its mesh as an instance ID, so the ID is resolved to an object first and
    // that object's wrapper is returned.
    return WrapperAs<Api::Mesh>(PPtr<Mesh>(NativeOf<MeshCollider>(self).GetSharedMeshID()).Get());
}

void CapsuleGetCenter(Api::CapsuleCollider* self, Api::Vector3* out)
{
    Out(NativeOf<CapsuleCollider>(self).GetCenter(), out);
}

void CapsuleSetCenter(Api::CapsuleCollider* self, Api::Vector3* value)
{
    NativeOf<CapsuleCollider>(self).SetCenter(In(value));
}

float CapsuleGetRadius(Api::CapsuleCollider* self)
{
    // A single float is returned directly; only vectors need an out parameter.
    return NativeOf<CapsuleCollider>(self).GetRadius();
}

void CapsuleSetRadius(Api::CapsuleCollider* self, float value)
{
    NativeOf<CapsuleCollider>(self).SetRadius(value);
}

float CapsuleGetHeight(Api::CapsuleCollider* self)
{
    return NativeOf<CapsuleCollider>(self).GetHeight();
}

void CapsuleSetHeight(Api::CapsuleCollider* self, float value)
{
    NativeOf<CapsuleCollider>(self).SetHeight(value);
}

// ---- Character controller ----

int32_t ControllerSimpleMove(Api::CharacterController* self, Api::Vector3* speed)
{
    // SimpleMove yields a yes or no and is reduced to 0 or 1, whereas Move below returns an
    // integer that must reach the script unchanged.
    return NativeOf<CharacterController>(self).SimpleMove(In(speed)) ? 1 : 0;
}

int32_t ControllerMove(Api::CharacterController* self, Api::Vector3* motion)
{
    return NativeOf<CharacterController>(self).Move(In(motion));
}

int32_t ControllerIsGrounded(Api::CharacterController* self)
{
    return NativeOf<CharacterController>(self).IsGrounded() ? 1 : 0;
}

void ControllerGetVelocity(Api::CharacterController* self, Api::Vector3* out)
{
    // The velocity is the one the controller itself keeps, not that of a Rigidbody.
    Out(NativeOf<CharacterController>(self).GetVelocity(), out);
}

float ControllerGetRadius(Api::CharacterController* self)
{
    return NativeOf<CharacterController>(self).GetRadius();
}

void ControllerSetRadius(Api::CharacterController* self, float value)
{
    NativeOf<CharacterController>(self).SetRadius(value);
}

float ControllerGetHeight(Api::CharacterController* self)
{
    return NativeOf<CharacterController>(self).GetHeight();
}

void ControllerSetHeight(Api::CharacterController* self, float value)
{
    NativeOf<CharacterController>(self).SetHeight(value);
}

void ControllerGetCenter(Api::CharacterController* self, Api::Vector3* out)
{
    Out(NativeOf<CharacterController>(self).GetCenter(), out);
}

void ControllerSetCenter(Api::CharacterController* self, Api::Vector3* value)
{
    NativeOf<CharacterController>(self).SetCenter(In(value));
}

float ControllerGetStepOffset(Api::CharacterController* self)
{
    return NativeOf<CharacterController>(self).GetStepOffset();
}

// ---- Message arguments ----

Api::Vector3 ToScript(const Vector3f& v)
{
    return Api::Vector3{v.x, v.y, v.z};
}

// The scripts' Collision of a record as its receiving side (the record's `flipped`) sees it.
ScriptingObjectPtr CollisionForScripts(const ::Collision* record)
{
    // A null record gives a null script object, so ConvertCollisionRecordForScripts can pass its
    // argument on untested.
    if (record == nullptr)
        return nullptr;
    // A record is stored once, from the point of view of side A. For the other receiver every
    // directed value changes sign and the A and B roles swap: a relative velocity of (0, -3, 0) is
    // seen as (0, 3, 0), and the other body is bodyA instead of bodyB.
    const bool flipped = record->flipped != 0;
    auto* managed = Runtime::New<Api::Collision>();
    managed->m_RelativeVelocity = ToScript(flipped ? -record->relativeVelocity : record->relativeVelocity);
    managed->m_Rigidbody = WrapperAs<Api::Rigidbody>(flipped ? record->bodyA : record->bodyB);
    // No choice by flipped here: GetOtherCollider is asked of the record itself, which carries the
    // flag.
    managed->m_Collider = WrapperAs<Api::Collider>(record->GetOtherCollider());
    // Sized exactly to the contact count; a record without contacts gives an empty array, not
    // null.
    auto* contacts = System::ArrayOf<Api::ContactPoint>::New(int32_t(record->contacts.size()));
    for (size_t i = 0; i < record->contacts.size(); ++i)
    {
        const ContactPointRecord& point = record->contacts[i];
        Api::ContactPoint& out = contacts->Data()[i];
        out.m_Point = ToScript(point.point);
        // The normal turns with the side, while the point above is a world position and is the
        // same for both.
        out.m_Normal = ToScript(flipped ? -point.normal : point.normal);
        // These two lines must swap together, so that "this" is the receiver's own collider in
        // each contact.
        out.m_ThisCollider = WrapperAs<Api::Collider>(flipped ? point.colliderB : point.colliderA);
        out.m_OtherCollider = WrapperAs<Api::Collider>(flipped ? point.colliderA : point.colliderB);
    }
    managed->m_Contacts = contacts;
    return reinterpret_cast<ScriptingObjectPtr>(managed);
}

// Takes and returns untyped or native types only, so the controller can call it through a function
// pointer without knowing the script classes.
void* ControllerHitForScripts(CharacterController& controller, const ControllerHitRecord& hit)
{
    auto* managed = Runtime::New<Api::ControllerColliderHit>();
    managed->m_Controller = WrapperAs<Api::CharacterController>(&controller);
    managed->m_Collider = WrapperAs<Api::Collider>(hit.collider);
    managed->m_Point = ToScript(hit.point);
    managed->m_Normal = ToScript(hit.normal);
    managed->m_MoveDirection = ToScript(hit.moveDirection);
    managed->m_MoveLength = hit.moveLength;
    return managed;
}

// One row of the table: the full script name and the function's address without its type.
struct Entry
{
    const char* name;
    const void* function;
};

// Taking any function pointer drops the signature, so the compiler cannot compare a function with
// its script declaration. Changing the parameters of a binding means changing the script side with
// it.
template <class F>
const void* Fn(F* function)
{
    return reinterpret_cast<const void*>(function);
}
} // namespace

// The way in for native code outside the unnamed namespace; it hides the scripting type behind
// void*.
void* ConvertCollisionRecordForScripts(const Collision* record)
{
    return reinterpret_cast<void*>(CollisionForScripts(record));
}

void RegisterPhysicsInternalCalls()
{
    // The text before "::" is the script class and decides which wrapper arrives as self, so it
    // must agree with the type the function gives to NativeOf. The names have to match the script
    // declarations letter for letter, including the INTERNAL_ prefixes used where vectors or
    // structures are passed by pointer.
    static const Entry entries[] = {
        {"NuvraEngine.Physics::INTERNAL_CALL_RaycastAll", Fn(&PhysicsRaycastAll)},
        {"NuvraEngine.Physics::INTERNAL_CALL_CheckSphere", Fn(&PhysicsCheckSphere)},
        {"NuvraEngine.Physics::INTERNAL_CALL_CheckCapsule", Fn(&PhysicsCheckCapsule)},
        {"NuvraEngine.Physics::INTERNAL_CALL_Internal_Raycast", Fn(&PhysicsRaycast)},
        {"NuvraEngine.Physics::INTERNAL_CALL_Internal_CapsuleCast", Fn(&PhysicsCapsuleCast)},
        {"NuvraEngine.Physics::INTERNAL_CALL_Internal_RaycastTest", Fn(&PhysicsRaycastTest)},
        {"NuvraEngine.Rigidbody::set_useGravity", Fn(&RigidbodySetUseGravity)},
        {"NuvraEngine.Rigidbody::set_isKinematic", Fn(&RigidbodySetIsKinematic)},
        {"NuvraEngine.Rigidbody::INTERNAL_CALL_AddForce", Fn(&RigidbodyAddForce)},
        {"NuvraEngine.Collider::get_enabled", Fn(&ColliderGetEnabled)},
        {"NuvraEngine.Collider::set_enabled", Fn(&ColliderSetEnabled)},
        {"NuvraEngine.Collider::get_attachedRigidbody", Fn(&ColliderGetAttachedRigidbody)},
        {"NuvraEngine.Collider::get_isTrigger", Fn(&ColliderGetIsTrigger)},
        {"NuvraEngine.Collider::set_isTrigger", Fn(&ColliderSetIsTrigger)},
        {"NuvraEngine.Collider::INTERNAL_get_bounds", Fn(&ColliderGetBounds)},
        {"NuvraEngine.BoxCollider::INTERNAL_get_center", Fn(&BoxGetCenter)},
        {"NuvraEngine.BoxCollider::INTERNAL_set_center", Fn(&BoxSetCenter)},
        {"NuvraEngine.BoxCollider::INTERNAL_get_size", Fn(&BoxGetSize)},
        {"NuvraEngine.BoxCollider::INTERNAL_set_size", Fn(&BoxSetSize)},
        {"NuvraEngine.SphereCollider::INTERNAL_get_center", Fn(&SphereGetCenter)},
        {"NuvraEngine.SphereCollider::get_radius", Fn(&SphereGetRadius)},
        {"NuvraEngine.MeshCollider::get_sharedMesh", Fn(&MeshGetSharedMesh)},
        {"NuvraEngine.CapsuleCollider::INTERNAL_get_center", Fn(&CapsuleGetCenter)},
        {"NuvraEngine.CapsuleCollider::INTERNAL_set_center", Fn(&CapsuleSetCenter)},
        {"NuvraEngine.CapsuleCollider::get_radius", Fn(&CapsuleGetRadius)},
        {"NuvraEngine.CapsuleCollider::set_radius", Fn(&CapsuleSetRadius)},
        {"NuvraEngine.CapsuleCollider::get_height", Fn(&CapsuleGetHeight)},
        {"NuvraEngine.CapsuleCollider::set_height", Fn(&CapsuleSetHeight)},
        {"NuvraEngine.CharacterController::INTERNAL_CALL_SimpleMove", Fn(&ControllerSimpleMove)},
        {"NuvraEngine.CharacterController::INTERNAL_CALL_Move", Fn(&ControllerMove)},
        {"NuvraEngine.CharacterController::get_isGrounded", Fn(&ControllerIsGrounded)},
        {"NuvraEngine.CharacterController::INTERNAL_get_velocity", Fn(&ControllerGetVelocity)},
        {"NuvraEngine.CharacterController::get_radius", Fn(&ControllerGetRadius)},
        {"NuvraEngine.CharacterController::set_radius", Fn(&ControllerSetRadius)},
        {"NuvraEngine.CharacterController::get_height", Fn(&ControllerGetHeight)},
        {"NuvraEngine.CharacterController::set_height", Fn(&ControllerSetHeight)},
        {"NuvraEngine.CharacterController::INTERNAL_get_center", Fn(&ControllerGetCenter)},
        {"NuvraEngine.CharacterController::INTERNAL_set_center", Fn(&ControllerSetCenter)},
        {"NuvraEngine.CharacterController::get_stepOffset", Fn(&ControllerGetStepOffset)},
    };
    for (const Entry& entry : entries)
        RegisterInternalCall(entry.name, entry.function);
    // Not an internal call but a hook in the other direction: native controller code uses it to
    // build the hit object for scripts.
    CharacterController::SetHitConverter(&ControllerHitForScripts);
}
