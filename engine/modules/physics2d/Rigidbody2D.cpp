/*
 * Keeps a Box2D body in step with a scene object: settings are clamped and pushed to the body,
 * transform changes move it, and solver poses are written back to the transform. `OnAfterLoad`
 * creates the body and draws the colliders below onto it; `Deactivate` takes it down again.
 * `m_Body` can be null at any time, so the setters store their value first and touch the body only
 * if there is one. `m_Pose` is shared by the pose methods: `written` is the pose last exchanged
 * with the transform, while `previous` and `current` feed interpolation.
 */
#include "engine/modules/physics2d/Rigidbody2D.h"

#include "engine/core/Objects/AnimatorMoveData.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageData.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/modules/physics2d/Collider2D.h"
#include "engine/modules/physics2d/Joint2D.h"
#include "engine/modules/physics2d/Physics2DManager.h"
#include "engine/modules/physics2d/Physics2DSettings.h"
#include "engine/modules/physics2d/box2d/Box2DBridge.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr float kRadiansToDegrees2D = 57.29578f;

float ClampMass(float mass)
{
    // Zero and negative masses become 0.0001, which keeps the inverse mass finite.
    return std::clamp(mass, 0.0001f, 1000000.0f);
}

float ClampDrag(float drag)
{
    return std::clamp(drag, 0.0f, 1000000.0f);
}

float ClampGravityScale(float scale)
{
    return std::clamp(scale, -1000000.0f, 1000000.0f);
}

// Runs as the library's mass hook and is also called directly by `CreateBody` and `SetMass`. The
// constraints are applied again because the freeze joints are anchored at the centre of mass,
// which can shift when mass data is recomputed.
void OnBodyMassReset(b2Body* body, void* userData)
{
    Rigidbody2D* owner = static_cast<Rigidbody2D*>(userData);
    // A mass below the range (loaded data that was never clamped) would divide by zero.
    Physics2DBox2D::ApplyEngineMass(body, ClampMass(owner->GetMass()));
    owner->ApplyConstraints(false);
}

void OnBodyTransformChanged(Nuvra::Object* receiver, int32_t, MessageData& data)
{
    static_cast<Rigidbody2D*>(static_cast<Nuvra::Component*>(receiver))->HandleTransformChanged(data.intValue);
}

void OnBodyAnimatorMove(Nuvra::Object* receiver, int32_t, MessageData& data)
{
    if (auto* move = static_cast<AnimatorMoveData*>(data.pointerValue))
        static_cast<Rigidbody2D*>(static_cast<Nuvra::Component*>(receiver))->HandleAnimatorMove(*move);
}

Quaternionf ZRotation(float angle)
{
    // Quaternions store the half angle: a quarter turn gives z = w = 0.7071.
    return Quaternionf(0, 0, std::sin(angle * 0.5f), std::cos(angle * 0.5f));
}

// Collects depth first. The root counts even while inactive, but an inactive child hides its whole
// subtree. Disabled colliders are included, so callers filter them, and the walk does not stop at
// a child that has its own `Rigidbody2D`.
void CollectColliders(Nuvra::Transform& transform, bool root, std::vector<Collider2D*>& out)
{
    Nuvra::GameObject* gameObject = transform.GetGameObjectPtr();
    if (gameObject == nullptr || (!root && !gameObject->IsActiveInHierarchy()))
        return;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
        if (IsDerivedFrom(gameObject->GetComponentClassIDAtIndex(i), Collider2D::kClassID))
            out.push_back(static_cast<Collider2D*>(gameObject->GetComponentPtrAtIndex(i)));
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        CollectColliders(transform.GetChild(i), false, out);
}
} // namespace

Rigidbody2D::Rigidbody2D(MemLabel label, ObjectCreationMode mode)
    : Component(label, mode), m_Body(nullptr), m_FreezeX(nullptr), m_FreezeY(nullptr)
{
    SetDefaults();
}

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Nuvra::Component::kClassID, &Nuvra::Component::RegisterClassRecord, "Rigidbody2D",
                          int32_t(sizeof(Rigidbody2D)), &ProduceObjectOfClass<Rigidbody2D>, false);
}

void Rigidbody2D::InitializeClass()
{
    RegisterMessage(kClassID, kOnTransformChanged, &OnBodyTransformChanged, kMessageArgumentInt);
    RegisterMessage(kClassID, kOnAnimatorMoveBuiltin, &OnBodyAnimatorMove, kOnAnimatorMoveBuiltin.parameterType);
    Physics2DBox2D::SetMassResetHook(&OnBodyMassReset);
}

void Rigidbody2D::SetDefaults()
{
    m_Mass = 1;
    m_LinearDrag = 0;
    m_AngularDrag = 0.05f;
    m_GravityScale = 1;
    m_IsKinematic = false;
    m_Interpolate = kInterpolateNone;
    m_SleepingMode = 1;
    m_CollisionDetection = 0;
    m_Constraints = 0;
}

void Rigidbody2D::Reset()
{
    Component::Reset();
    SetDefaults();
}

void Rigidbody2D::CheckConsistency()
{
    Component::CheckConsistency();
    m_Mass = ClampMass(m_Mass);
    m_LinearDrag = ClampDrag(m_LinearDrag);
    m_AngularDrag = ClampDrag(m_AngularDrag);
    m_GravityScale = ClampGravityScale(m_GravityScale);
    // An unknown mode falls back to the default instead of the nearest valid value: a sleeping
    // mode of 7 becomes 1, not 2.
    if (m_Interpolate >= 3)
        m_Interpolate = 0;
    if (m_SleepingMode >= 3)
        m_SleepingMode = 1;
    if (m_CollisionDetection >= 2)
        m_CollisionDetection = 0;
}

void Rigidbody2D::TransferFields(Transfer& transfer)
{
    Component::TransferFields(transfer);
    transfer.SetVersion(kClassVersion);
    TransferField(transfer, "m_Mass", m_Mass);
    TransferField(transfer, "m_LinearDrag", m_LinearDrag);
    TransferField(transfer, "m_AngularDrag", m_AngularDrag);
    TransferField(transfer, "m_GravityScale", m_GravityScale);
    TransferField(transfer, "m_IsKinematic", m_IsKinematic);
    TransferField(transfer, "m_Interpolate", m_Interpolate);
    TransferField(transfer, "m_SleepingMode", m_SleepingMode);
    TransferField(transfer, "m_CollisionDetection", m_CollisionDetection);
    transfer.Align();
    if (transfer.IsReading() && transfer.IsStoredVersionAtMost(1))
    {
        // Older data kept the rotation freeze as a bool; data without it keeps the bit clear.
        bool fixedAngle = false;
        TransferField(transfer, "m_FixedAngle", fixedAngle);
        // Only the rotation bit is changed. The early return leaves "m_Constraints" unread, as
        // this data carries the bool in its place.
        m_Constraints = fixedAngle ? (m_Constraints | kFreezeRotation) : (m_Constraints & ~kFreezeRotation);
        return;
    }
    TransferField(transfer, "m_Constraints", m_Constraints, 0x400001);
}

void Rigidbody2D::OnAfterLoad(int mode)
{
    Component::OnAfterLoad(mode);
    bool created = false;
    // An existing body is kept, so a repeated load updates it in place.
    if (GetGameObjectPtr() != nullptr && IsActive() && m_Body == nullptr)
    {
        CreateBody();
        created = m_Body != nullptr;
    }
    // With neither bit set, the loaded values go through the clamps once more and on to the body,
    // which may have been created earlier with other settings.
    if ((mode & (1 | 4)) == 0)
    {
        SetMass(m_Mass);
        m_LinearDrag = ClampDrag(m_LinearDrag);
        if (m_Body != nullptr)
            Physics2DBox2D::SetLinearDamping(m_Body, m_LinearDrag);
        m_AngularDrag = ClampDrag(m_AngularDrag);
        // A pending rotation target holds the damping at 0. `EndRotationTarget` applies
        // `m_AngularDrag` later, so nothing is lost by skipping it here.
        if (m_Body != nullptr && !m_Pose.rotationTargetPending)
            Physics2DBox2D::SetAngularDamping(m_Body, m_AngularDrag);
        SetGravityScale(m_GravityScale);
        SetIsKinematic(m_IsKinematic);
        // With `valid` cleared, the next position change counts as a move without being measured
        // against `m_Pose.written`.
        m_Pose.valid = false;
        if (m_Body != nullptr)
            Physics2DBox2D::SetBullet(m_Body, m_CollisionDetection == 1);
        SetSleepingMode(m_SleepingMode);
    }
    // Colliders below may have woken first (children wake before their parents) and taken an
    // ancestor's body or the ground body: a new body takes them over.
    if ((mode & 4) != 0 || created)
        RecreateAttachedColliders();
}

void Rigidbody2D::CreateBody()
{
    b2World* world = GetPhysics2DWorld();
    if (m_Body != nullptr || world == nullptr)
        return;
    Physics2DBox2D::BodyDesc desc;
    desc.type = m_IsKinematic ? Physics2DBox2D::kKinematicBody : Physics2DBox2D::kDynamicBody;
    desc.linearDamping = m_LinearDrag;
    desc.angularDamping = m_AngularDrag;
    desc.gravityScale = m_GravityScale;
    // Mode 0 forbids sleep, mode 1 starts awake but may fall asleep, and mode 2 starts asleep.
    desc.allowSleep = m_SleepingMode != 0;
    desc.awake = m_SleepingMode != 2;
    desc.fixedRotation = (m_Constraints & kFreezeRotation) != 0;
    desc.bullet = m_CollisionDetection == 1;
    desc.userData = this;
    if (GetGameObjectPtr() != nullptr && IsActive())
    {
        Nuvra::Transform& transform = GetTransform();
        Vector3f position;
        Quaternionf rotation;
        transform.GetPositionAndRotation(position, rotation);
        desc.position = Vector2f(position.x, position.y);
        desc.angle = ZAngleOfRotation(rotation.z, rotation.w);
        m_Pose.written.position = position;
        m_Pose.written.rotation = rotation;
    }
    // Creating the body runs the mass hook, so "m_Mass" holds before any fixture exists.
    m_Body = Physics2DBox2D::CreateBody(world, desc);
    // `m_Body` was still null while the hook ran inside the creation call, so `ApplyConstraints`
    // returned at once. This second run, with the member set, creates the freeze joints.
    if (!m_IsKinematic)
        OnBodyMassReset(m_Body, this);
    m_Pose.valid = false;
    if (Physics2DManager* manager = GetPhysics2DManager())
        manager->AddRigidbody(*this);
}

void Rigidbody2D::Deactivate(int operation)
{
    Component::Deactivate(operation);
    if (m_Body != nullptr)
        DestroyBody(operation != kDeactivateNormal);
}

void Rigidbody2D::DestroyBody(bool discard)
{
    // The colliders are found through the body's fixtures, so the list has to be taken before any
    // fixture goes.
    const std::vector<Collider2D*> colliders = GetAttachedColliders();
    // If the object stays active, its colliders move to another body, with this one passed as
    // ignored so that they do not attach to it again. Otherwise their fixtures are just destroyed.
    const bool active = GetGameObjectPtr() != nullptr && IsActive();
    for (Collider2D* collider : colliders)
    {
        if (active)
            collider->RecreateShapes(false, this);
        else
            collider->DestroyFixtures(false);
    }
    RemovePhysics2DRigidbodyContacts(*this);
    // Box2D destroys a body's joints along with the body, which would leave `m_FreezeX` and
    // `m_FreezeY` dangling. This has to run while `m_Body` is still set, because
    // `ApplyConstraints` does nothing without it.
    ApplyConstraints(true);
    // The joint components let go of their library joints before the body takes them along.
    for (Joint2D* joint : GetAttachedJoints())
        joint->DestroyJoint(discard);
    if (b2World* world = GetPhysics2DWorld())
        Physics2DBox2D::DestroyBody(world, m_Body);
    m_Body = nullptr;
    if (Physics2DManager* manager = GetPhysics2DManager())
        manager->RemoveRigidbody(*this);
}

// Returns a snapshot, so callers can destroy or recreate joints while looping over it. Library
// joints without user data have no component to report and are left out.
std::vector<Joint2D*> Rigidbody2D::GetAttachedJoints() const
{
    std::vector<Joint2D*> joints;
    if (m_Body == nullptr)
        return joints;
    std::vector<void*> users(static_cast<size_t>(Physics2DBox2D::GetBodyJointCount(m_Body)));
    Physics2DBox2D::GetJointUserData(m_Body, users.data(), int32_t(users.size()));
    for (void* user : users)
        if (user != nullptr)
            joints.push_back(static_cast<Joint2D*>(user));
    return joints;
}

void Rigidbody2D::RecreateJoints()
{
    const bool discard = !IsWorldPlaying();
    for (Joint2D* joint : GetAttachedJoints())
        joint->RecreateJoint(discard);
}

std::vector<Collider2D*> Rigidbody2D::GetAttachedColliders() const
{
    std::vector<Collider2D*> colliders;
    if (m_Body == nullptr)
        return colliders;
    const int32_t count = Physics2DBox2D::GetFixtureCount(m_Body);
    std::vector<b2Fixture*> fixtures(static_cast<size_t>(count));
    Physics2DBox2D::GetFixtures(m_Body, fixtures.data(), count);
    colliders.reserve(fixtures.size());
    for (b2Fixture* fixture : fixtures)
        if (Collider2D* collider = static_cast<Collider2D*>(Physics2DBox2D::GetFixtureUserData(fixture)))
            colliders.push_back(collider);
    // A collider shows up once per fixture, so a polygon cut into three pieces is listed three
    // times until `unique` removes the repeats. The order is by address and carries no meaning.
    std::sort(colliders.begin(), colliders.end());
    colliders.erase(std::unique(colliders.begin(), colliders.end()), colliders.end());
    return colliders;
}

bool Rigidbody2D::IsBodyActive() const
{
    return m_Body != nullptr && Physics2DBox2D::IsEnabled(m_Body);
}

bool Rigidbody2D::IsSleeping() const
{
    return m_Body != nullptr && !Physics2DBox2D::IsAwake(m_Body);
}

// Starts at the object itself and climbs, so the nearest rigidbody on an active object wins.
// `ignored` lets a body that is being destroyed be passed over in favour of an ancestor. The
// result may not have a Box2D body yet.
Rigidbody2D* Rigidbody2D::FindAttachedRigidbody(Nuvra::GameObject& gameObject, Rigidbody2D* ignored)
{
    for (Nuvra::Transform* transform = gameObject.GetTransformPtr(); transform != nullptr;
         transform = transform->GetParent())
    {
        Nuvra::GameObject* owner = transform->GetGameObjectPtr();
        if (owner == nullptr)
            continue;
        Rigidbody2D* body = static_cast<Rigidbody2D*>(owner->QueryComponentByClassID(kClassID));
        if (body != nullptr && body != ignored && owner->IsActiveInHierarchy())
            return body;
    }
    return nullptr;
}

// Destroys both freeze joints and, unless `destroyOnly` is set, builds them again at the current
// centre of mass. They cannot be kept after a teleport, as their old anchors would pull the body
// back.
void Rigidbody2D::ApplyConstraints(bool destroyOnly)
{
    if (m_Body == nullptr)
        return;
    Physics2DBox2D::SetFixedRotation(m_Body, (m_Constraints & kFreezeRotation) != 0);
    b2World* world = GetPhysics2DWorld();
    if (m_FreezeX != nullptr)
        Physics2DBox2D::DestroyJoint(world, m_FreezeX);
    if (m_FreezeY != nullptr)
        Physics2DBox2D::DestroyJoint(world, m_FreezeY);
    // Cleared before the early return, so a later call cannot destroy the same joints twice.
    m_FreezeX = m_FreezeY = nullptr;
    if (destroyOnly)
        return;
    const Vector2f center = Physics2DBox2D::GetWorldCenter(m_Body);
    // The axis passed is the one that stays free: (0, 1) to hold x, (1, 0) to hold y.
    if ((m_Constraints & kFreezePositionX) != 0)
        m_FreezeX = Physics2DBox2D::CreateFreezeJoint(world, GetPhysics2DGroundBody(), m_Body, center, Vector2f(0, 1));
    if ((m_Constraints & kFreezePositionY) != 0)
        m_FreezeY = Physics2DBox2D::CreateFreezeJoint(world, GetPhysics2DGroundBody(), m_Body, center, Vector2f(1, 0));
}

void Rigidbody2D::RefilterAttachedColliders()
{
    const std::vector<Collider2D*> colliders = GetAttachedColliders();
    if (colliders.empty())
        return;
    for (Collider2D* collider : colliders)
        if (collider->GetEnabled() && !collider->GetUsedByEffector() && !collider->GetFixtures().empty())
            collider->RefilterFixtures();
    // `m_Body` cannot be null here, because `GetAttachedColliders` returns an empty list without a
    // body.
    Physics2DBox2D::SetAwake(m_Body, true);
}

void Rigidbody2D::RecreateAttachedColliders()
{
    if (GetTransformPtr() == nullptr)
        return;
    std::vector<Collider2D*> colliders;
    // The transform tree is searched rather than the fixtures, since a new body has none yet.
    CollectColliders(GetTransform(), true, colliders);
    for (Collider2D* collider : colliders)
        if (collider->GetEnabled())
            collider->RecreateShapes(false, nullptr);
}

void Rigidbody2D::SetMass(float mass)
{
    m_Mass = ClampMass(mass);
    if (m_Body != nullptr && Physics2DBox2D::GetBodyType(m_Body) == Physics2DBox2D::kDynamicBody)
        OnBodyMassReset(m_Body, this);
}

void Rigidbody2D::SetGravityScale(float scale)
{
    m_GravityScale = ClampGravityScale(scale);
    if (m_Body == nullptr)
        return;
    Physics2DBox2D::SetGravityScale(m_Body, m_GravityScale);
    // Only a scale that can set the body in motion wakes it; switching gravity off lets a sleeping
    // body sleep on.
    if (m_GravityScale != 0.0f && !std::isnan(m_GravityScale))
        Physics2DBox2D::SetAwake(m_Body, true);
}

void Rigidbody2D::SetIsKinematic(bool kinematic)
{
    m_IsKinematic = kinematic;
    if (m_Body == nullptr)
        return;
    Physics2DBox2D::SetBodyType(m_Body, kinematic ? Physics2DBox2D::kKinematicBody : Physics2DBox2D::kDynamicBody);
    Physics2DBox2D::SetAwake(m_Body, true);
    if (!kinematic)
        return;
    // While a target is pending, the body's angular velocity is the one steering it. Clearing the
    // saved value instead makes `EndRotationTarget` restore 0.
    if (m_Pose.rotationTargetPending)
    {
        m_Pose.savedAngularVelocity = 0;
        return;
    }
    Physics2DBox2D::SetLinearVelocity(m_Body, Vector2f(0, 0));
    if (!Physics2DBox2D::IsFixedRotation(m_Body))
        Physics2DBox2D::SetAngularVelocity(m_Body, 0);
}

void Rigidbody2D::SetSleepingMode(uint8_t mode)
{
    m_SleepingMode = mode;
    if (m_Body != nullptr)
        Physics2DBox2D::SetSleepingAllowed(m_Body, mode != 0);
}

void Rigidbody2D::SetInterpolate(uint8_t mode)
{
    // Only a switch between zero and non-zero matters: going from 1 to 2 leaves the list as it is.
    const bool changed = (m_Interpolate != 0) != (mode != 0);
    m_Interpolate = mode;
    // The manager rebuilds its interpolation list when a body joins or leaves it.
    if (changed && m_Body != nullptr)
        if (Physics2DManager* manager = GetPhysics2DManager())
            manager->AddRigidbody(*this);
}

void Rigidbody2D::SetConstraints(int32_t constraints)
{
    m_Constraints = constraints;
    ApplyConstraints(false);
}

void Rigidbody2D::AddForce(Vector2f force, int mode)
{
    if (m_Body == nullptr || Physics2DBox2D::GetBodyType(m_Body) != Physics2DBox2D::kDynamicBody)
        return;
    // Woken first, because Box2D does not accumulate forces on a sleeping body. Mode 0 is a force
    // spread over the step; other modes act at once as an impulse.
    Physics2DBox2D::SetAwake(m_Body, true);
    if (mode == 0)
        Physics2DBox2D::ApplyForceToCenter(m_Body, force);
    else
        Physics2DBox2D::ApplyLinearImpulse(m_Body, force);
}

void Rigidbody2D::AddRelativeForce(Vector2f force, int mode)
{
    if (m_Body == nullptr)
        return;
    // Turned by the body's own angle, which can differ from the transform's while the shown pose
    // is interpolated.
    AddForce(Physics2DBox2D::GetWorldVector(m_Body, force), mode);
}

void Rigidbody2D::AddTorque(float torque, int mode)
{
    if (m_Body == nullptr || Physics2DBox2D::GetBodyType(m_Body) != Physics2DBox2D::kDynamicBody)
        return;
    Physics2DBox2D::SetAwake(m_Body, true);
    if (mode == 0)
        Physics2DBox2D::ApplyTorque(m_Body, torque);
    else
        Physics2DBox2D::ApplyAngularImpulse(m_Body, torque);
}

Vector2f Rigidbody2D::GetVelocity() const
{
    return m_Body != nullptr ? Physics2DBox2D::GetLinearVelocity(m_Body) : Vector2f(0, 0);
}

float Rigidbody2D::GetAngularVelocityDegrees() const
{
    if (m_Body == nullptr)
        return 0;
    // The body's velocity is borrowed to reach the target angle, so callers get the one that will
    // be restored.
    if (m_Pose.rotationTargetPending)
        return m_Pose.savedAngularVelocity * kRadiansToDegrees2D;
    return Physics2DBox2D::GetAngularVelocity(m_Body) * kRadiansToDegrees2D;
}

// ---- Pose synchronisation ----

void Rigidbody2D::HandleTransformChanged(int32_t flags)
{
    // In `flags`, bit 1 brings in the transform's position and bit 2 its rotation. Bit 8 without
    // either of them just rebuilds the joints, and bit 0x20 adds the body to the manager again.
    if (m_Body == nullptr)
        return;
    Physics2DManager* manager = GetPhysics2DManager();
    // In a pass, the manager has transform messages for colliders turned off. Messages caused by
    // `WritePose` are then dropped, as are those for an awake dynamic body, which the solver
    // moves. Without this, writing a pose would feed back into `SetTransform`. Kinematic and
    // sleeping bodies still follow their parents.
    const bool inPass = manager != nullptr && !manager->GetColliderTransformMessages();
    if (inPass && (m_Pose.writing || (!m_IsKinematic && Physics2DBox2D::IsAwake(m_Body))))
        return;
    if ((flags & 0x20) != 0 && manager != nullptr)
        manager->AddRigidbody(*this);
    Nuvra::Transform& transform = GetTransform();
    Vector3f position;
    Quaternionf rotation;
    transform.GetPositionAndRotation(position, rotation);
    bool moved = false;
    if ((flags & 1) != 0)
    {
        // An interpolated transform is compared with the pose last written to it, so rounding does
        // not count as a move. With 2.0 written, 2.00005 is ignored and 2.01 moves the body.
        if (m_Pose.valid && m_Interpolate == kInterpolate)
            moved = std::fabs(position.x - m_Pose.written.position.x) > 0.0001f ||
                    std::fabs(position.y - m_Pose.written.position.y) > 0.0001f;
        else
            moved = true;
    }
    if ((flags & (1 | 2)) == 0)
    {
        if ((flags & 8) != 0)
            RecreateJoints();
        return;
    }
    m_Pose.written.position = position;
    m_Pose.written.rotation = rotation;
    // The half that did not change comes from the body, not the transform. Turning an interpolated
    // object therefore does not drag its body to the position currently shown.
    const Vector2f target = (flags & 1) != 0 ? Vector2f(position.x, position.y) : Physics2DBox2D::GetPosition(m_Body);
    const float angle = (flags & 2) != 0 ? ZAngleOfRotation(rotation.z, rotation.w) : Physics2DBox2D::GetAngle(m_Body);
    if ((flags & 2) != 0 || moved)
    {
        // The body moves first, since `ApplyConstraints` anchors the freeze joints wherever the
        // centre is at that time.
        Physics2DBox2D::SetTransform(m_Body, target, angle);
        RefilterAttachedColliders();
        ApplyConstraints(false);
    }
    if (!inPass)
    {
        // A move from outside restarts the interpolation history at the new pose; otherwise the
        // object would glide there from its old place. A rotation set from outside likewise ends a
        // pending rotation target.
        if (moved)
        {
            m_Pose.valid = false;
            m_Pose.previous = m_Pose.current = m_Pose.written;
        }
        if ((flags & 2) != 0)
            EndRotationTarget();
    }
    RecreateJoints();
}

void Rigidbody2D::HandleAnimatorMove(AnimatorMoveData& move)
{
    // `handled` is set at the end, so a move is applied once even if it is delivered again.
    if (m_Body == nullptr || move.handled)
        return;
    const Vector3f delta = move.deltaPosition;
    const Quaternionf target = move.rotation;
    // Curves of a clip are outside data: a non-finite step would reach the solver unchecked.
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y) || !std::isfinite(delta.z) || !std::isfinite(target.z) ||
        !std::isfinite(target.w) || !std::isfinite(move.gravityWeight))
        return;
    const float angle = ZAngleOfRotation(target.z, target.w);
    if (m_IsKinematic)
        Physics2DBox2D::SetTransform(m_Body, Physics2DBox2D::GetPosition(m_Body) + Vector2f(delta.x, delta.y), angle);
    else
    {
        const float gw = move.gravityWeight;
        // Cancels the share of gravity that the weight leaves out. With mass 2, scale 1, weight
        // 0.25 and gravity (0, -9.81) the force is (0, 14.715), three quarters of the body's
        // weight, pointing up.
        if (m_GravityScale > 0)
        {
            const Physics2DSettings* settings = GetPhysics2DSettings();
            const Vector2f g = settings != nullptr ? settings->m_Gravity : Vector2f(0, -9.81f);
            AddForce(g * (-(1 - gw) * m_Mass * m_GravityScale), 0);
        }
        if (Physics2DBox2D::GetBodyType(m_Body) != Physics2DBox2D::kStaticBody)
        {
            const Nuvra::TimeManager* time = Nuvra::GetTimeManagerPtr();
            // Turns the step into a velocity: a delta of 0.1 at an inverse time of 50 gives 5
            // units per second. Without a time manager the animated part is zero.
            const float inverseDt = time != nullptr ? time->GetInvDeltaTime() : 0.0f;
            Vector3f position;
            Quaternionf rotation;
            GetTransform().GetPositionAndRotation(position, rotation);
            const Quaternionf toLocal = Conjugate(rotation);
            const Vector2f linear = Physics2DBox2D::GetLinearVelocity(m_Body);
            const Vector3f u = RotateVectorByQuat(toLocal, delta * inverseDt);
            const Vector3f v = RotateVectorByQuat(toLocal, Vector3f(linear.x, linear.y, 0));
            // The blend is done in the object's own axes, so "vertical" follows its rotation. Only
            // y is mixed: with gw = 0.25, a body speed of -4 and a clip speed of 2 give -1 + 1.5 =
            // 0.5. At gw = 1 the body keeps its own y speed.
            const Vector3f velocity = RotateVectorByQuat(rotation, Vector3f(u.x, gw * v.y + (1 - gw) * u.y, u.z));
            Physics2DBox2D::SetLinearVelocity(m_Body, Vector2f(velocity.x, velocity.y));
            if (velocity.x != 0 || velocity.y != 0)
                Physics2DBox2D::SetAwake(m_Body, true);
        }
        SetRotationTarget(angle);
    }
    Physics2DBox2D::SetAwake(m_Body, true);
    move.handled = true;
}

void Rigidbody2D::SetRotationTarget(float angle)
{
    if (m_Body == nullptr)
        return;
    const float current = Physics2DBox2D::GetAngle(m_Body);
    // The shortest signed turn: from 350 to 10 degrees it gives +20 degrees, not -340.
    const float d = std::atan2(std::sin(angle - current), std::cos(angle - current));
    // Saved for the first target only. A second one before the end would otherwise store the
    // steering velocity as the body's own.
    if (!m_Pose.rotationTargetPending)
        m_Pose.savedAngularVelocity = Physics2DBox2D::GetAngularVelocity(m_Body);
    if (Physics2DBox2D::GetBodyType(m_Body) != Physics2DBox2D::kStaticBody && !Physics2DBox2D::IsFixedRotation(m_Body))
    {
        Nuvra::TimeManager* time = Nuvra::GetTimeManagerPtr();
        const float dt = time != nullptr ? time->GetFixedDeltaTime() : 0.02f;
        // Sized to cover the turn in one fixed step: 0.1 radians at 0.02 seconds needs 5 radians
        // per second. Damping is set to 0 below so that the body does not stop short.
        Physics2DBox2D::SetAngularVelocity(m_Body, d / dt);
        if (d != 0.0f)
            Physics2DBox2D::SetAwake(m_Body, true);
    }
    Physics2DBox2D::SetAngularDamping(m_Body, 0);
    m_Pose.rotationTargetPending = true;
}

void Rigidbody2D::EndRotationTarget()
{
    if (!m_Pose.rotationTargetPending)
        return;
    // Cleared before the null test, so a body created later does not inherit a pending target.
    m_Pose.rotationTargetPending = false;
    if (m_Body == nullptr)
        return;
    if (Physics2DBox2D::GetBodyType(m_Body) != Physics2DBox2D::kStaticBody && !Physics2DBox2D::IsFixedRotation(m_Body))
    {
        Physics2DBox2D::SetAngularVelocity(m_Body, m_Pose.savedAngularVelocity);
        if (m_Pose.savedAngularVelocity != 0.0f)
            Physics2DBox2D::SetAwake(m_Body, true);
    }
    Physics2DBox2D::SetAngularDamping(m_Body, m_AngularDrag);
}

// The caller has to make sure `m_Body` is not null. The velocities are cleared too, since a
// non-finite one would spoil the position again at the next step.
void Rigidbody2D::ResetNonFiniteBody()
{
    Physics2DBox2D::SetTransform(m_Body, Vector2f(0, 0), 0);
    if (Physics2DBox2D::GetBodyType(m_Body) != Physics2DBox2D::kStaticBody)
    {
        Physics2DBox2D::SetLinearVelocity(m_Body, Vector2f(0, 0));
        if (!Physics2DBox2D::IsFixedRotation(m_Body))
            Physics2DBox2D::SetAngularVelocity(m_Body, 0);
    }
    RecreateJoints();
}

void Rigidbody2D::WritePose(const Vector3f& position, const Quaternionf& rotation)
{
    // Marks changes raised during the call as our own, which `HandleTransformChanged` checks. The
    // flag has to be cleared straight after, or real moves would be ignored as well.
    m_Pose.writing = true;
    GetTransform().SetPositionAndRotation(position, rotation);
    m_Pose.writing = false;
}

void Rigidbody2D::WritePoseBack()
{
    if (m_Body == nullptr || GetTransformPtr() == nullptr)
        return;
    Vector2f p = Physics2DBox2D::GetPosition(m_Body);
    float a = Physics2DBox2D::GetAngle(m_Body);
    // A single non-finite value would spread through the transform hierarchy, so the body is reset
    // and its pose is read again before anything is written.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(a))
    {
        ResetNonFiniteBody();
        p = Physics2DBox2D::GetPosition(m_Body);
        a = Physics2DBox2D::GetAngle(m_Body);
    }
    Vector3f position;
    Quaternionf q;
    GetTransform().GetPositionAndRotation(position, q);
    // q and -q are the same rotation; a non-negative w keeps the angle found below between -180
    // and 180 degrees.
    if (q.w < 0)
        q = Quaternionf(-q.x, -q.y, -q.z, -q.w);
    const float t = 2.0f * std::atan2(q.z, q.w);
    // Only the turn about z is replaced, so a tilt about x or y survives. If the transform is
    // turned 30 degrees and the body 50, another 20 are applied in front. The z position is kept
    // as well, since the solver has none.
    const Quaternionf rotation = ZRotation(a - t) * q;
    const Vector3f written(p.x, p.y, position.z);
    WritePose(written, rotation);
    m_Pose.current.position = m_Pose.written.position = written;
    m_Pose.current.rotation = m_Pose.written.rotation = rotation;
}

void Rigidbody2D::InterpolatePose(float factor, float elapsed)
{
    if (GetTransformPtr() == nullptr)
        return;
    Vector3f position;
    Quaternionf rotation;
    // Blends the last two poses: with factor 0.25, previous x = 1 and current x = 3 the result is
    // 1.5. The other branch runs ahead of `current` by the velocity, so 4 units per second over
    // 0.01 seconds adds 0.04.
    if (m_Interpolate == kInterpolate)
    {
        const Vector3f& c = m_Pose.current.position;
        const Vector3f& p = m_Pose.previous.position;
        position = Vector3f(factor * c.x + (1 - factor) * p.x, factor * c.y + (1 - factor) * p.y,
                            factor * c.z + (1 - factor) * p.z);
        rotation = Slerp(m_Pose.previous.rotation, m_Pose.current.rotation, factor);
    }
    else
    {
        const Vector2f v = GetVelocity();
        position = Vector3f(m_Pose.current.position.x + elapsed * v.x, m_Pose.current.position.y + elapsed * v.y, 0);
        // The rotation advances about the world z axis by the angular velocity.
        const float degrees = GetAngularVelocityDegrees();
        rotation = m_Pose.current.rotation;
        if (std::fabs(degrees) > 1e-6f)
            rotation = ZRotation(degrees * elapsed * 0.017453292f) * rotation;
    }
    // Physics has no say in z, so the transform's present value replaces whatever either branch
    // computed.
    position.z = GetTransform().GetPosition().z;
    WritePose(position, rotation);
    // `written` is updated so that later changes are measured against the pose on display.
    // `current` and `previous` stay as they are, because the next frame blends from them again.
    m_Pose.written.position = position;
    m_Pose.written.rotation = rotation;
}
