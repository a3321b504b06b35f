// NuvraEngine.Physics, NuvraEngine.RaycastHit and the 3D physics components as scripts see them:
// `Rigidbody`, `Collider`, `BoxCollider`, `SphereCollider`, `MeshCollider`, `CapsuleCollider` and
// `CharacterController`. Each query and member is one internal call that the physics module
// registers; the managed overloads fill in the defaults (the layer mask of every layer but layer
// 2, unlimited length, trigger handling by the global setting), turn ray, line and sphere forms
// into the engine's calls, and the hit's accessors find its body and transform. Registered in
// "NuvraEngine.dll" by `RegisterNuvraEngineCoreClasses`. Main thread.
#pragma once

#include "engine/scripting/api/core/Component.h"
#include "engine/scripting/api/math/Geometry.h"
#include "engine/scripting/api/math/Vector3.h"

#include <cstdint>
#include <limits>

namespace NuvraEngine
{
class Mesh;
class Transform;

class Rigidbody : public Component
{
public:
    void set_useGravity(bool value);
    void set_isKinematic(bool value);
    // Mode 0 (a force) unless given.
    void AddForce(Vector3 force, int32_t mode = 0);

    static void RegisterClass(Runtime::ClassBuilder<Rigidbody>&) {}
};

class Collider : public Component
{
public:
    bool get_enabled();
    void set_enabled(bool value);
    Rigidbody* get_attachedRigidbody();
    bool get_isTrigger();
    void set_isTrigger(bool value);
    Bounds get_bounds();

    static void RegisterClass(Runtime::ClassBuilder<Collider>& builder);
};

class BoxCollider : public Collider
{
public:
    Vector3 get_center();
    void set_center(Vector3 value);
    Vector3 get_size();
    void set_size(Vector3 value);
    static void RegisterClass(Runtime::ClassBuilder<BoxCollider>&) {}
};

class SphereCollider : public Collider
{
public:
    Vector3 get_center();
    float get_radius();
    static void RegisterClass(Runtime::ClassBuilder<SphereCollider>&) {}
};

class MeshCollider : public Collider
{
public:
    Mesh* get_sharedMesh();
    static void RegisterClass(Runtime::ClassBuilder<MeshCollider>&) {}
};

class CapsuleCollider : public Collider
{
public:
    Vector3 get_center();
    void set_center(Vector3 value);
    float get_radius();
    void set_radius(float value);
    float get_height();
    void set_height(float value);
    static void RegisterClass(Runtime::ClassBuilder<CapsuleCollider>&) {}
};

class CharacterController : public Collider
{
public:
    // Moves at `speed` with gravity; grounded afterwards.
    bool SimpleMove(Vector3 speed);
    // The collision flags of the move (1 sides, 2 above, 4 below).
    int32_t Move(Vector3 motion);
    bool get_isGrounded();
    Vector3 get_velocity();
    float get_radius();
    void set_radius(float value);
    float get_height();
    void set_height(float value);
    Vector3 get_center();
    void set_center(Vector3 value);
    float get_stepOffset();
    static void RegisterClass(Runtime::ClassBuilder<CharacterController>&) {}
};

// One contact of a collision as the receiving side sees it.
struct ContactPoint
{
    Vector3 m_Point;
    Vector3 m_Normal;
    Collider* m_ThisCollider;
    Collider* m_OtherCollider;

    Vector3 get_point() const { return m_Point; }
    Vector3 get_normal() const { return m_Normal; }
    Collider* get_thisCollider() const { return m_ThisCollider; }
    Collider* get_otherCollider() const { return m_OtherCollider; }
    static void RegisterClass(Runtime::ClassBuilder<ContactPoint>& builder);
};

// The argument of "OnCollisionEnter", "OnCollisionStay" and "OnCollisionExit": the other side's
// body and collider, the relative velocity and the contacts, made by the physics module for
// each receiver.
class Collision : public System::Object
{
public:
    Vector3 m_RelativeVelocity;
    Rigidbody* m_Rigidbody = nullptr;
    Collider* m_Collider = nullptr;
    System::ArrayOf<ContactPoint>* m_Contacts = nullptr;

    Vector3 get_relativeVelocity() const { return m_RelativeVelocity; }
    Rigidbody* get_rigidbody() const { return m_Rigidbody; }
    Collider* get_collider() const { return m_Collider; }
    System::ArrayOf<ContactPoint>* get_contacts() const { return m_Contacts; }
    static void RegisterClass(Runtime::ClassBuilder<Collision>& builder);
};

// The argument of "OnControllerColliderHit": what a character controller's move touched.
class ControllerColliderHit : public System::Object
{
public:
    CharacterController* m_Controller = nullptr;
    Collider* m_Collider = nullptr;
    Vector3 m_Point;
    Vector3 m_Normal;
    Vector3 m_MoveDirection;
    float m_MoveLength = 0;
    int32_t m_Push = 0;

    CharacterController* get_controller() const { return m_Controller; }
    Collider* get_collider() const { return m_Collider; }
    Vector3 get_point() const { return m_Point; }
    Vector3 get_normal() const { return m_Normal; }
    Vector3 get_moveDirection() const { return m_MoveDirection; }
    float get_moveLength() const { return m_MoveLength; }
    static void RegisterClass(Runtime::ClassBuilder<ControllerColliderHit>& builder);
};

// How a query treats trigger colliders: 0 by the global setting, 1 never, 2 always.
enum class QueryTriggerInteraction : int32_t
{
    UseGlobal = 0,
    Ignore = 1,
    Collide = 2,
};

struct RaycastHit
{
    Vector3 m_Point;
    Vector3 m_Normal;
    int32_t m_FaceID;
    float m_Distance;
    Vector2 m_UV;
    Collider* m_Collider;

    Vector3 get_point() const { return m_Point; }
    void set_point(Vector3 value) { m_Point = value; }
    Vector3 get_normal() const { return m_Normal; }
    float get_distance() const { return m_Distance; }
    void set_distance(float value) { m_Distance = value; }
    // As stored, with no test whether the collider still exists.
    Collider* get_collider() const { return m_Collider; }
    // Null when the collider is null or destroyed, else its attached body.
    Rigidbody* get_rigidbody() const;
    // The live body's transform, else the live collider's, else null.
    Transform* get_transform() const;

    static void RegisterClass(Runtime::ClassBuilder<RaycastHit>& builder);
};

class Physics : public System::Object
{
public:
    // Every layer but layer 2 (the ignore-ray-cast layer).
    static constexpr int32_t kDefaultRaycastLayers = ~(1 << 2);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    using Mode = QueryTriggerInteraction;

    // Whether anything lies along the ray within the distance and layer mask.
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                        int32_t layerMask = kDefaultRaycastLayers, Mode triggers = Mode::UseGlobal);
    // The nearest hit along the ray within the distance and layer mask; false when none.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int32_t layerMask = kDefaultRaycastLayers, Mode triggers = Mode::UseGlobal);
    static bool Raycast(Ray ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int32_t layerMask = kDefaultRaycastLayers, Mode triggers = Mode::UseGlobal);
    // Every hit along the ray, in the engine's order; an empty array when none.
    static System::ArrayOf<RaycastHit>* RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                                                   int32_t layerMask = kDefaultRaycastLayers,
                                                   Mode triggers = Mode::UseGlobal);
    static System::ArrayOf<RaycastHit>* RaycastAll(Ray ray, float maxDistance = kInfinity,
                                                   int32_t layerMask = kDefaultRaycastLayers,
                                                   Mode triggers = Mode::UseGlobal);
    // The segment from start to end.
    static bool Linecast(Vector3 start, Vector3 end, int32_t layerMask = kDefaultRaycastLayers,
                         Mode triggers = Mode::UseGlobal);
    static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int32_t layerMask = kDefaultRaycastLayers,
                         Mode triggers = Mode::UseGlobal);
    // A capsule cast whose two centres are the origin.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = kInfinity, int32_t layerMask = kDefaultRaycastLayers,
                           Mode triggers = Mode::UseGlobal);
    static bool SphereCast(Ray ray, float radius, float maxDistance = kInfinity,
                           int32_t layerMask = kDefaultRaycastLayers, Mode triggers = Mode::UseGlobal);
    static bool SphereCast(Ray ray, float radius, RaycastHit& hit, float maxDistance = kInfinity,
                           int32_t layerMask = kDefaultRaycastLayers, Mode triggers = Mode::UseGlobal);
    static bool CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction, RaycastHit& hit,
                            float maxDistance = kInfinity, int32_t layerMask = kDefaultRaycastLayers,
                            Mode triggers = Mode::UseGlobal);
    static bool CheckSphere(Vector3 position, float radius, int32_t layerMask = kDefaultRaycastLayers,
                            Mode triggers = Mode::UseGlobal);
    static bool CheckCapsule(Vector3 start, Vector3 end, float radius, int32_t layerMask = kDefaultRaycastLayers,
                             Mode triggers = Mode::UseGlobal);
};
} // namespace NuvraEngine
