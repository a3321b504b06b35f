/*
 * Keeps a component's mass, damping, constraints and pose in step with a kit dynamic actor, which
 * it builds, replaces and releases as loading and activation require. Serialized fields hold the
 * wanted state; setters store a value and push it to the actor if there is one, so most calls also
 * work before one exists. CreateActor carries velocities and any hand-set mass frame across a
 * replacement, while DestroyActor first detaches the colliders and wheels. Transform messages flow
 * into the actor through TransformChanged. The manager's depth list and interpolation list are
 * updated whenever the actor or its scene state changes.
 */
#include "engine/modules/physics/Rigidbody.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/AnimatorMoveData.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/modules/physics/Collider.h"
#include "engine/modules/physics/PhysicsKitGlue.h"
#include "engine/modules/physics/PhysicsManager.h"
#include "engine/modules/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// The cast is unchecked, so it may only be used in handlers registered for this class id. It steps
// through Component because the message table hands over a plain Object pointer.
Rigidbody* AsBody(Nuvra::Object* receiver)
{
    return static_cast<Rigidbody*>(static_cast<Nuvra::Component*>(receiver));
}

// Counts the ancestors: a root gives 0, its grandchild 2. A null transform also gives 0.
int TransformDepth(const Nuvra::Transform* transform)
{
    int depth = 0;
    for (const Nuvra::Transform* t = transform != nullptr ? transform->GetParent() : nullptr; t != nullptr;
         t = t->GetParent())
        ++depth;
    return depth;
}

// Sends to the root and all its descendants, parents before children, with an explicit stack in
// place of recursion. Children are read after their parent has handled the message, so the
// handler's changes to that child list are seen; transforms already on the stack must outlive the
// handlers.
void SendToHierarchy(Nuvra::Transform& root, const MessageIdentifier& message)
{
    std::vector<Nuvra::Transform*> stack{&root};
    while (!stack.empty())
    {
        Nuvra::Transform* t = stack.back();
        stack.pop_back();
        MessageData data;
        if (Nuvra::GameObject* gameObject = t->GetGameObjectPtr())
            gameObject->SendMessage(message, data);
        // Pushed last to first so that child 0 is popped first and siblings are visited in order.
        for (int i = t->GetChildrenCount() - 1; i >= 0; --i)
            stack.push_back(&t->GetChild(i));
    }
}

// Returns a copy of the list, so callers can remove or rebuild shapes while walking it. Shapes
// without user data are skipped, and a collider that owns several shapes appears once for each.
std::vector<Collider*> CollidersOf(const physkit::Actor& actor)
{
    std::vector<Collider*> colliders;
    for (uint32_t i = 0; i < actor.GetShapeCount(); ++i)
        if (auto* collider = static_cast<Collider*>(actor.GetShape(i)->userData))
            colliders.push_back(collider);
    return colliders;
}
} // namespace

Rigidbody::Rigidbody(MemLabel label, ObjectCreationMode mode)
    : Component(label, mode), m_Actor(nullptr), m_InScene(false), m_Mass(1), m_Drag(0), m_AngularDrag(0.05f),
      m_UseGravity(true), m_IsKinematic(false), m_Interpolate(0), m_Constraints(0), m_CollisionDetection(0),
      m_CollisionDetectionInEffect(0), m_DetectCollisions(true), m_DetectCollisionsInEffect(true),
      m_TransformDriven(false), m_AutomaticMass(true), m_Depth(0)
{
}

// Releases no kit actor itself; CleanupBeforeDestroy has to run first.
Rigidbody::~Rigidbody() = default;

void Rigidbody::CleanupBeforeDestroy()
{
    // Passing false leaves the detached colliders without shapes instead of building them again.
    DestroyActor(false);
    Component::CleanupBeforeDestroy();
}

void Rigidbody::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Nuvra::Component::kClassID, &Nuvra::Component::RegisterClassRecord, "Rigidbody",
                          int32_t(sizeof(Rigidbody)), &ProduceObjectOfClass<Rigidbody>, false);
}

void Rigidbody::InitializeClass()
{
    RegisterMessage(
        kClassID, kOnTransformChanged,
        [](Nuvra::Object* o, int32_t, MessageData& data) { AsBody(o)->TransformChanged(data.intValue); },
        kMessageArgumentInt);
    RegisterMessage(
        kClassID, kOnAnimatorMoveBuiltin,
        [](Nuvra::Object* o, int32_t, MessageData& data)
        {
            // A message without a payload is ignored.
            if (auto* move = static_cast<AnimatorMoveData*>(data.pointerValue))
                AsBody(o)->AnimatorMove(*move);
        },
        kOnAnimatorMoveBuiltin.parameterType);
}

void Rigidbody::TransferFields(Transfer& transfer)
{
    Component::TransferFields(transfer);
    // Version 1 data stored a single freeze flag where version 2 stores the constraint bits; the
    // reading branch below converts it.
    transfer.SetVersion(2);
    // The remaining fields are plain values, so a remapping pass has nothing to visit in them.
    if (transfer.IsRemapping())
        return;
    TransferField(transfer, "m_Mass", m_Mass, 2048);
    TransferField(transfer, "m_Drag", m_Drag, 2048);
    TransferField(transfer, "m_AngularDrag", m_AngularDrag, 2048);
    TransferField(transfer, "m_UseGravity", m_UseGravity, 2048);
    TransferField(transfer, "m_IsKinematic", m_IsKinematic);
    TransferField(transfer, "m_Interpolate", m_Interpolate);
    transfer.Align();
    if (transfer.IsReading() && transfer.IsStoredVersionAtMost(1))
    {
        bool freeze = false;
        TransferField(transfer, "m_FreezeRotation", freeze);
        // 112 is 0x10 + 0x20 + 0x40, the three rotation bits, so old data freezes rotation on
        // every axis and leaves position free.
        m_Constraints = freeze ? 112 : 0;
    }
    else
        TransferField(transfer, "m_Constraints", m_Constraints, 0x400001);
    TransferField(transfer, "m_CollisionDetection", m_CollisionDetection);
    if (transfer.IsReading())
    {
        // Has to come before the clamp: std::clamp hands a NaN straight back. An infinite mass
        // also becomes 1 rather than kMaxMass.
        if (!std::isfinite(m_Mass))
            m_Mass = 1;
        m_Mass = std::clamp(m_Mass, kMinMass, kMaxMass);
        if (!std::isfinite(m_Drag))
            m_Drag = 0;
        if (!std::isfinite(m_AngularDrag))
            m_AngularDrag = 0.05f;
        if (m_Interpolate > 2)
            m_Interpolate = 0;
    }
}

void Rigidbody::Reset()
{
    Component::Reset();
    m_Drag = 0;
    m_Constraints = 0;
    m_AngularDrag = 0.05f;
    m_IsKinematic = false;
    m_UseGravity = true;
    m_CollisionDetection = m_CollisionDetectionInEffect = 0;
    m_DetectCollisions = m_DetectCollisionsInEffect = true;
    // With a live actor the mass goes through SetMass, which also refreshes the kit's inertia and
    // the wheels' sprung masses; ApplyProperties then pushes the other values assigned above.
    if (m_Actor == nullptr)
        m_Mass = 1;
    else
    {
        SetMass(1);
        ApplyProperties();
    }
}

void Rigidbody::CheckConsistency()
{
    Component::CheckConsistency();
    // Written as a negated comparison so that NaN, which fails every comparison, is replaced as
    // well.
    if (!(m_Mass > kMinMass))
        m_Mass = kMinMass;
}

// Builds the actor for the given scene state, replacing an existing one whose state differs.
// Without the kit or a scene it does nothing, and with a matching actor it returns at once, so it
// can be called repeatedly.
void Rigidbody::CreateActor(bool inScene)
{
    physkit::Scene* scene = GetPhysicsScene();
    if (!GetPxPhysics() || scene == nullptr)
        return;
    if (m_Actor != nullptr && m_InScene == inScene)
        return;
    Vector3f velocity(0, 0, 0), angular(0, 0, 0);
    physkit::Pose massPose;
    physkit::Vec3 inertia{1, 1, 1};
    const bool hadActor = m_Actor != nullptr;
    // Everything that should survive must be read now, since DestroyActor releases the actor that
    // holds it.
    if (hadActor)
    {
        velocity = GetVelocity();
        angular = GetAngularVelocity();
        massPose = m_Actor->GetCMassLocalPose();
        inertia = m_Actor->GetMassSpaceInertia();
        DestroyActor(true);
    }
    physkit::Pose pose;
    if (GetTransformPtr() != nullptr)
        pose = ToKitPose(GetTransform().GetPosition(), GetTransform().GetRotation());
    m_Actor = scene->CreateActor(physkit::ActorType::kDynamic, pose);
    if (m_Actor == nullptr)
        return;
    m_Actor->userData = this;
    m_InScene = inScene;
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
    {
        m_Actor->SetSolverIterations(uint32_t(manager->GetSolverIterationCount()), 1);
        m_Actor->SetSleepThreshold(manager->GetSleepThreshold());
    }
    // Unit inertia is the starting value; it stands until the mass properties are recomputed or
    // the saved ones are restored below.
    m_Actor->SetMassSpaceInertia(physkit::Vec3{1, 1, 1});
    // Only a mass frame set by hand is carried over. An automatic one follows from the shapes, and
    // the setters used here would turn automatic mass off.
    if (hadActor && !m_AutomaticMass)
    {
        SetMassCenter(FromKit(massPose.p));
        SetInertiaTensorRotation(FromKit(massPose.q));
        SetInertiaTensor(FromKit(inertia));
    }
    ApplyProperties();
    // Restored after ApplyProperties has set the body flags. The setters also zero the components
    // along frozen axes.
    if (hadActor)
    {
        SetVelocity(velocity);
        SetAngularVelocity(angular);
    }
    // Runs the message mask through again so that trigger tracking and the filter bits are set up
    // against the new actor.
    if (GetGameObjectPtr() != nullptr)
        SupportedMessagesDidChange(GetGameObject().GetSupportedMessages());
    RegisterForHierarchyOrder();
    RegisterForInterpolation();
}

// Detaches all colliders and wheels, releases the actor and drops the manager's records of it.
// With `recreateColliders`, active and enabled colliders then get a shape again with this body
// passed as the one to ignore. The depth list entry goes even when there is no actor.
void Rigidbody::DestroyActor(bool recreateColliders)
{
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->RemoveRigidbodyFromDepthList(*this);
    if (m_Actor == nullptr)
        return;
    // Collected before any shape is removed, because the actor's shape list is the only source for
    // it. Wheels are added from the vehicle.
    std::vector<Collider*> colliders = CollidersOf(*m_Actor);
    for (WheelCollider* wheel : ReleaseVehicle())
        colliders.push_back(wheel);
    for (Collider* collider : colliders)
        collider->RemoveShape();
    if (physkit::Scene* scene = m_Actor->GetScene())
        scene->ReleaseActor(m_Actor);
    // Cleared before the colliders are created again, so they cannot reach the released actor
    // through this body.
    m_Actor = nullptr;
    m_InScene = false;
    if (recreateColliders)
        for (Collider* collider : colliders)
            if (collider->IsActive() && collider->GetEnabled())
                collider->CreateShape(this);
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->RemoveInterpolatedBody(*this);
    m_InterpolationRecord.reset();
    // The values in effect fall back to the serialized ones, ready for the next actor.
    m_CollisionDetectionInEffect = m_CollisionDetection;
    m_DetectCollisionsInEffect = m_DetectCollisions;
}

// Takes the vehicle apart and returns its wheels so that the caller can give them shapes again.
// Wheels that are disabled or have no user data are left out.
std::vector<WheelCollider*> Rigidbody::ReleaseVehicle()
{
    std::vector<WheelCollider*> wheels;
    physkit::Vehicle* vehicle = m_Vehicle;
    if (vehicle == nullptr)
        return wheels;
    // Gathered first and removed in a second loop, because removal changes the vehicle being
    // walked. After that loop the local `vehicle` may dangle; only m_Vehicle is valid to test.
    for (uint32_t i = 0; i < vehicle->GetWheelCount(); ++i)
        if (!vehicle->IsWheelDisabled(i))
            if (auto* wheel = static_cast<WheelCollider*>(vehicle->GetWheelUserData(i)))
                wheels.push_back(wheel);
    // Removing the last wheel frees the vehicle.
    for (WheelCollider* wheel : wheels)
        wheel->RemoveShape();
    // Still set when removing the wheels did not free it, for instance when no enabled wheel had
    // user data. It leaves the manager's list by its index before its memory is freed.
    if (m_Vehicle != nullptr)
    {
        if (PhysicsManager* manager = GetPhysicsManagerPtr())
            manager->RemoveVehicle(m_Vehicle, m_VehicleIndex);
        physkit::FreeVehicle(m_Vehicle);
        SetVehicle(nullptr, -1);
    }
    return wheels;
}

// Pushes the stored values to the actor, overwriting what the kit holds. Centre of mass, inertia
// and velocities are not touched.
void Rigidbody::ApplyProperties()
{
    if (m_Actor == nullptr)
        return;
    m_Actor->SetBodyFlags(m_IsKinematic ? uint32_t(physkit::kBodyKinematic) : 0u);
    m_Actor->SetMass(m_Mass);
    m_Actor->SetLinearDamping(m_Drag);
    m_Actor->SetAngularDamping(m_AngularDrag);
    m_Actor->SetGravityEnabled(m_UseGravity);
    // Each constraint bit maps to the lock bit one place lower: 2, 4, 8 (position x, y, z) become
    // 1, 2, 4, and 0x10, 0x20, 0x40 (rotation) become 8, 16, 32. Constraints of 112 thus give
    // locks of 56.
    uint32_t locks = 0;
    if (m_Constraints & 2)
        locks |= 1;
    if (m_Constraints & 4)
        locks |= 2;
    if (m_Constraints & 8)
        locks |= 4;
    if (m_Constraints & 0x10)
        locks |= 8;
    if (m_Constraints & 0x20)
        locks |= 16;
    if (m_Constraints & 0x40)
        locks |= 32;
    m_Actor->SetAxisLocks(locks);
}

void Rigidbody::OnAfterLoad(int mode)
{
    Component::OnAfterLoad(mode);
    // In the scene only while the game object is active in the hierarchy; otherwise the actor is
    // built but marked as outside it.
    CreateActor(GetGameObjectPtr() != nullptr && GetGameObject().IsActiveInHierarchy());
    if ((mode & 1) == 0)
        ApplyProperties();
    // CreateActor returns early when a matching actor exists, so the pose has to be refreshed
    // separately.
    if (GetGameObjectPtr() != nullptr && GetGameObject().IsActiveInHierarchy())
        SyncPoseFromTransform();
    if (!m_IsKinematic)
        m_TransformDriven = false;
    if ((mode & 8) != 0)
        SendForceRecreateCollider();
}

void Rigidbody::Deactivate(int operation)
{
    // A game object about to be destroyed gets no replacement actor; CleanupBeforeDestroy releases
    // the current one. In other cases the rebuild outside the scene keeps the velocities for a
    // later activation.
    if (operation != kDeactivateWillDestroyGameObject)
        CreateActor(false);
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
    {
        // Needed for the destroy case too, where CreateActor did not run and the body may still be
        // listed.
        manager->RemoveRigidbodyFromDepthList(*this);
        manager->ForgetTriggerPairsOfBody(*this);
    }
    Component::Deactivate(operation);
}

void Rigidbody::WillDestroyComponent()
{
    Component::WillDestroyComponent();
}

void Rigidbody::SupportedMessagesDidChange(uint32_t mask)
{
    Component::SupportedMessagesDidChange(mask);
    if (m_Actor == nullptr)
        return;
    if ((mask & 0x200) != 0)
        if (PhysicsManager* manager = GetPhysicsManagerPtr())
            manager->TrackTriggerStayForBody(*this);
    for (uint32_t i = 0; i < m_Actor->GetShapeCount(); ++i)
    {
        physkit::Shape* shape = m_Actor->GetShape(i);
        physkit::FilterData data = shape->GetSimulationFilterData();
        // The low 8 bits of word0 belong to other data and are kept; the report bits above them
        // are derived anew from the mask.
        data.word0 = Collider::ReportBitsForMask(mask) | (data.word0 & 0xFF);
        shape->SetSimulationFilterData(data);
    }
}

void Rigidbody::SetInterpolation(uint8_t mode)
{
    // Modes above 2 count as 0, no interpolation, the same rule as on load.
    m_Interpolate = mode <= 2 ? mode : 0;
    RegisterForInterpolation();
}

// Keeps one invariant: the interpolation record exists only while a mode is chosen and the actor
// is in the scene. Call it after changing any of these. It can run repeatedly, since an existing
// record is reused.
void Rigidbody::RegisterForInterpolation()
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (m_Interpolate != 0 && m_InScene && m_Actor != nullptr)
    {
        if (m_InterpolationRecord == nullptr)
            m_InterpolationRecord = std::make_unique<InterpolationRecord>();
        if (manager != nullptr)
            manager->AddInterpolatedBody(*this);
        return;
    }
    if (manager != nullptr)
        manager->RemoveInterpolatedBody(*this);
    m_InterpolationRecord.reset();
}

void Rigidbody::RegisterForHierarchyOrder()
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager == nullptr)
        return;
    // Must precede the recount, because the list entry was made under the old m_Depth. A body
    // outside the scene stays unlisted.
    manager->RemoveRigidbodyFromDepthList(*this);
    if (!m_InScene)
        return;
    m_Depth = TransformDepth(GetTransformPtr());
    manager->AddRigidbodyToDepthList(m_Depth, *this);
}

void Rigidbody::SendForceRecreateCollider()
{
    if (GetTransformPtr() != nullptr)
        SendToHierarchy(GetTransform(), kForceRecreateCollider);
}

// Non-finite values change nothing, and finite ones are clamped, so 0 becomes kMinMass. With
// automatic mass the inertia is recomputed to match; with a hand-set mass frame only the mass
// changes. A vehicle shares the new mass among its wheels again.
void Rigidbody::SetMass(float mass)
{
    if (!physkit::CheckFinite(mass, "Rigidbody::SetMass"))
        return;
    m_Mass = std::clamp(mass, kMinMass, kMaxMass);
    if (m_AutomaticMass)
        RecomputeMassProperties();
    else if (m_Actor != nullptr)
        m_Actor->SetMass(m_Mass);
    if (m_Vehicle != nullptr)
        DistributeWheelSprungMasses(*m_Vehicle, m_Mass);
}

void Rigidbody::SetDrag(float drag)
{
    if (!physkit::CheckFinite(drag, "Rigidbody::SetDrag"))
        return;
    m_Drag = drag;
    if (m_Actor != nullptr)
        m_Actor->SetLinearDamping(drag);
}

void Rigidbody::SetAngularDrag(float drag)
{
    if (!physkit::CheckFinite(drag, "Rigidbody::SetAngularDrag"))
        return;
    m_AngularDrag = drag;
    if (m_Actor != nullptr)
        m_Actor->SetAngularDamping(drag);
}

void Rigidbody::SetUseGravity(bool use)
{
    // Only switching gravity on wakes the body; a sleeping one would otherwise stay at rest in
    // mid-air.
    if (use)
        WakeUp();
    if (m_Actor != nullptr)
        m_Actor->SetGravityEnabled(use);
    m_UseGravity = use;
}

// Stores the wish even without an actor, for ApplyProperties to push once there is one. A real
// change also makes the colliders rebuild, recomputes mass and re-registers interpolation.
void Rigidbody::SetIsKinematic(bool kinematic)
{
    m_IsKinematic = kinematic;
    if (m_Actor == nullptr)
        return;
    const bool current = (m_Actor->GetBodyFlags() & physkit::kBodyKinematic) != 0;
    if (current == kinematic)
        return;
    if (kinematic)
    {
        // The flag is switched before the colliders rebuild, so they find an actor that is already
        // kinematic. In the other direction they rebuild while the actor is still kinematic and
        // the flag is cleared afterwards.
        m_Actor->SetBodyFlags(physkit::kBodyKinematic);
        if (m_InScene)
            SendForceRecreateCollider();
    }
    else
    {
        if (m_InScene)
            SendForceRecreateCollider();
        m_Actor->SetBodyFlags(0);
    }
    // Passing the current value frees no axis and so wakes nothing; the call serves to push all
    // properties again.
    SetConstraints(m_Constraints);
    RecomputeMassProperties();
    m_IsKinematic = (m_Actor->GetBodyFlags() & physkit::kBodyKinematic) != 0;
    RegisterForInterpolation();
    m_TransformDriven = false;
    // WakeUp ignores kinematic bodies, so this has to follow the update of m_IsKinematic.
    if (!m_IsKinematic)
        WakeUp();
}

void Rigidbody::SetConstraints(int32_t constraints)
{
    // Wakes the body only if an axis is released: going from 112 to 80 clears 0x20 and wakes it,
    // going from 80 to 112 does not.
    if ((m_Constraints & ~constraints) != 0)
        WakeUp();
    m_Constraints = constraints;
    ApplyProperties();
}

void Rigidbody::SetCollisionDetectionMode(int32_t mode)
{
    // Compared with the value in effect, not the serialized one, as the shapes were built from the
    // former.
    if (mode == m_CollisionDetectionInEffect)
        return;
    m_CollisionDetection = m_CollisionDetectionInEffect = mode;
    if (m_Actor != nullptr)
        for (Collider* collider : CollidersOf(*m_Actor))
            collider->RebuildShape();
}

void Rigidbody::SetDetectCollisions(bool enabled)
{
    if (enabled == m_DetectCollisionsInEffect)
        return;
    m_DetectCollisions = m_DetectCollisionsInEffect = enabled;
    if (m_Actor != nullptr)
        for (Collider* collider : CollidersOf(*m_Actor))
            collider->RebuildShape();
}

Vector3f Rigidbody::GetVelocity() const
{
    return m_Actor != nullptr ? FromKit(m_Actor->GetLinearVelocity()) : Vector3f(0, 0, 0);
}

// Velocity is in world space, and components along frozen position axes are dropped: with
// constraints of 4, (1, 2, 3) is stored as (1, 0, 3). Without an actor the call is lost.
void Rigidbody::SetVelocity(const Vector3f& velocity)
{
    if (m_Actor == nullptr || !physkit::CheckFinite(ToKit(velocity), "Rigidbody::SetVelocity"))
        return;
    Vector3f v = velocity;
    if (m_Constraints & 2)
        v.x = 0;
    if (m_Constraints & 4)
        v.y = 0;
    if (m_Constraints & 8)
        v.z = 0;
    m_Actor->SetLinearVelocity(ToKit(v));
}

Vector3f Rigidbody::GetAngularVelocity() const
{
    return m_Actor != nullptr ? FromKit(m_Actor->GetAngularVelocity()) : Vector3f(0, 0, 0);
}

// The counterpart of SetVelocity for spin, using the rotation bits 0x10, 0x20 and 0x40.
void Rigidbody::SetAngularVelocity(const Vector3f& velocity)
{
    if (m_Actor == nullptr || !physkit::CheckFinite(ToKit(velocity), "Rigidbody::SetAngularVelocity"))
        return;
    Vector3f v = velocity;
    if (m_Constraints & 0x10)
        v.x = 0;
    if (m_Constraints & 0x20)
        v.y = 0;
    if (m_Constraints & 0x40)
        v.z = 0;
    m_Actor->SetAngularVelocity(ToKit(v));
}

Vector3f Rigidbody::GetPosition() const
{
    return m_Actor != nullptr ? FromKit(m_Actor->GetGlobalPose().p) : Vector3f(0, 0, 0);
}

// Moves the actor at once and keeps its rotation. A kinematic body stops counting as driven by its
// transform; a dynamic one marks its interpolation record, as TransformChanged does, because the
// pose jumped.
void Rigidbody::SetPosition(const Vector3f& position)
{
    if (m_Actor == nullptr || !physkit::CheckFinite(ToKit(position), "Rigidbody::SetPosition"))
        return;
    physkit::Pose pose = m_Actor->GetGlobalPose();
    pose.p = ToKit(position);
    if (m_IsKinematic)
        m_TransformDriven = false;
    else if (m_InterpolationRecord != nullptr)
        m_InterpolationRecord->skip = true;
    m_Actor->SetGlobalPose(pose, true);
}

Quaternionf Rigidbody::GetRotation() const
{
    return m_Actor != nullptr ? FromKit(m_Actor->GetGlobalPose().q) : Quaternionf(0, 0, 0, 1);
}

bool Rigidbody::PoseWithRotation(const Quaternionf& rotation, physkit::Pose& pose) const
{
    const float length = std::sqrt(Dot(rotation, rotation));
    if (!std::isfinite(length) || std::fabs(length - 1) >= 0.01f)
    {
        ReportEngineMessage("Rotation quaternions must be unit length.", 0, "", __LINE__, kLogError, GetInstanceID());
        return false;
    }
    if (m_Actor == nullptr)
        return false;
    pose = m_Actor->GetGlobalPose();
    pose.q = physkit::Quat{rotation.x, rotation.y, rotation.z, rotation.w};
    return true;
}

void Rigidbody::SetRotation(const Quaternionf& rotation)
{
    physkit::Pose pose;
    if (!PoseWithRotation(rotation, pose))
        return;
    if (m_IsKinematic)
        m_TransformDriven = false;
    m_Actor->SetGlobalPose(pose, true);
}

// Differs from SetRotation only for kinematic bodies, which receive a target for the kit to move
// to instead of an immediate jump. The target keeps the current position.
void Rigidbody::SetTargetRotation(const Quaternionf& rotation)
{
    physkit::Pose pose;
    if (!PoseWithRotation(rotation, pose))
        return;
    if (m_IsKinematic)
    {
        m_TransformDriven = false;
        m_Actor->SetKinematicTarget(pose);
    }
    else
        m_Actor->SetGlobalPose(pose, true);
}

// Applies root motion once per message: `handled` stops a second receiver from applying it again,
// and stays false when there is no actor. Kinematic bodies take the pose directly, while dynamic
// ones are given a velocity so that they still collide.
void Rigidbody::AnimatorMove(AnimatorMoveData& move)
{
    if (m_Actor == nullptr || move.handled)
        return;
    if (m_IsKinematic)
    {
        SetPosition(GetPosition() + move.deltaPosition);
        SetRotation(move.rotation);
    }
    else
    {
        const Nuvra::TimeManager* time = Nuvra::GetTimeManagerPtr();
        // Turns the frame's displacement into a speed: 0.1 units at an inverse step of 50 is 5
        // units per second. Without a time manager the desired speed is 0.
        const float inverseDt = time != nullptr ? time->GetInvDeltaTime() : 0.0f;
        // In the body's frame the animation gives the horizontal speed; the gravity weight shares
        // the vertical one between the simulation and the animation.
        const Quaternionf rotation = GetRotation();
        const Quaternionf toLocal = Conjugate(rotation);
        const Vector3f desired = RotateVectorByQuat(toLocal, move.deltaPosition * inverseDt);
        const Vector3f current = RotateVectorByQuat(toLocal, GetVelocity());
        const float w = move.gravityWeight;
        // With w = 0.25, a simulated -4 and an animated 2, the vertical speed is -4 * 0.25 + 2 *
        // 0.75 = 0.5. At w = 1 the simulation alone decides it.
        const Vector3f local(desired.x, current.y * w + desired.y * (1 - w), desired.z);
        if (m_Actor->IsGravityEnabled() && GetPhysicsManagerPtr() != nullptr)
            AddForce(GetPhysicsManager().GetGravity() * -(1 - w), 0);
        SetVelocity(RotateVectorByQuat(rotation, local));
        SetTargetRotation(move.rotation);
    }
    move.handled = true;
}

bool Rigidbody::IsSleeping() const
{
    return m_Actor != nullptr && m_Actor->IsSleeping();
}

// Does nothing for kinematic bodies or those outside the scene, so the setters can call it without
// checking.
void Rigidbody::WakeUp()
{
    if (m_Actor != nullptr && !m_IsKinematic && m_InScene)
        m_Actor->WakeUp();
}

void Rigidbody::Sleep()
{
    if (m_Actor != nullptr)
        m_Actor->PutToSleep();
}

// Mode 0 and unknown numbers both mean a plain force.
physkit::ForceMode Rigidbody::KitForceMode(int mode)
{
    switch (mode)
    {
    case 1:
        return physkit::ForceMode::kImpulse;
    case 2:
        return physkit::ForceMode::kVelocityChange;
    case 5:
        return physkit::ForceMode::kAcceleration;
    default:
        return physkit::ForceMode::kForce;
    }
}

// Rewrites the two modes that disregard mass as their mass-scaled equivalents. For a mass of 2, a
// velocity change of 3 becomes an impulse of 6, and an acceleration of 10 becomes a force of 20.
// `kitMode` returns the mode that goes with the result.
Vector3f Rigidbody::ConvertForce(const Vector3f& force, int mode, float mass, physkit::ForceMode& kitMode)
{
    kitMode = KitForceMode(mode);
    if (kitMode == physkit::ForceMode::kAcceleration)
    {
        kitMode = physkit::ForceMode::kForce;
        return force * mass;
    }
    if (kitMode == physkit::ForceMode::kVelocityChange)
    {
        kitMode = physkit::ForceMode::kImpulse;
        return force * mass;
    }
    return force;
}

void Rigidbody::AddForce(const Vector3f& force, int mode)
{
    if (!physkit::CheckFinite(ToKit(force), "Rigidbody::AddForce"))
        return;
    // A zero force is dropped before it reaches the kit.
    if (m_Actor == nullptr || !m_InScene || m_IsKinematic || (force.x == 0 && force.y == 0 && force.z == 0))
        return;
    physkit::ForceMode kitMode;
    const Vector3f converted = ConvertForce(force, mode, m_Mass, kitMode);
    m_Actor->AddForce(ToKit(converted), kitMode);
}

void Rigidbody::AddTorque(const Vector3f& torque, int mode)
{
    if (!physkit::CheckFinite(ToKit(torque), "Rigidbody::AddTorque"))
        return;
    if (m_Actor == nullptr || !m_InScene || m_IsKinematic || (torque.x == 0 && torque.y == 0 && torque.z == 0))
        return;
    // Goes to the kit in its own mode without ConvertForce: the response to a torque depends on
    // the inertia tensor, so scaling by mass would be wrong.
    m_Actor->AddTorque(ToKit(torque), KitForceMode(mode));
}

void Rigidbody::AddLocalForce(const Vector3f& force, int mode)
{
    // The body's rotation takes the force from local to world space, which AddForce expects.
    if (m_Actor != nullptr)
        AddForce(RotateVectorByQuat(GetRotation(), force), mode);
}

void Rigidbody::AddLocalTorque(const Vector3f& torque, int mode)
{
    if (m_Actor != nullptr)
        AddTorque(RotateVectorByQuat(GetRotation(), torque), mode);
}

Vector3f Rigidbody::GetMassCenter() const
{
    return m_Actor != nullptr ? FromKit(m_Actor->GetCMassLocalPose().p) : Vector3f(0, 0, 0);
}

// Setting the centre by hand turns automatic mass off, so later shape changes no longer move it.
// The inertia rotation shares the same kit pose and is preserved. Sprung masses depend on the
// centre and are shared out again.
void Rigidbody::SetMassCenter(const Vector3f& centre)
{
    m_AutomaticMass = false;
    if (m_Actor == nullptr)
        return;
    physkit::Pose pose = m_Actor->GetCMassLocalPose();
    pose.p = ToKit(centre);
    m_Actor->SetCMassLocalPose(pose);
    if (m_Vehicle != nullptr)
        DistributeWheelSprungMasses(*m_Vehicle, m_Mass);
}

Quaternionf Rigidbody::GetInertiaTensorRotation() const
{
    return m_Actor != nullptr ? FromKit(m_Actor->GetCMassLocalPose().q) : Quaternionf(0, 0, 0, 1);
}

void Rigidbody::SetInertiaTensorRotation(const Quaternionf& rotation)
{
    m_AutomaticMass = false;
    if (m_Actor == nullptr)
        return;
    physkit::Pose pose = m_Actor->GetCMassLocalPose();
    pose.q = physkit::Quat{rotation.x, rotation.y, rotation.z, rotation.w};
    m_Actor->SetCMassLocalPose(pose);
    if (m_Vehicle != nullptr)
        DistributeWheelSprungMasses(*m_Vehicle, m_Mass);
}

Vector3f Rigidbody::GetInertiaTensor() const
{
    return m_Actor != nullptr ? FromKit(m_Actor->GetMassSpaceInertia()) : Vector3f(1, 1, 1);
}

void Rigidbody::SetInertiaTensor(const Vector3f& inertia)
{
    m_AutomaticMass = false;
    if (m_Actor == nullptr)
        return;
    const float least = 1.1920929e-7f;
    // NaN fails these comparisons too and is refused. A refused tensor leaves the kit's current
    // inertia in place.
    if (inertia.x > least && inertia.y > least && inertia.z > least)
        m_Actor->SetMassSpaceInertia(ToKit(inertia));
    else
        ReportEngineMessage("Inertia tensor must be larger then zero in all coordinates.", 0, "", __LINE__, kLogError,
                            GetInstanceID());
}

// The mass itself is always pushed; centre and inertia follow the shapes only for a dynamic body
// with automatic mass.
void Rigidbody::RecomputeMassProperties()
{
    if (m_Actor == nullptr)
        return;
    m_Actor->SetMass(m_Mass);
    if (m_IsKinematic || !m_AutomaticMass)
        return;
    // The shapes decide the centre of mass and the principal inertia, as solids of one density;
    // without a shape that counts, the centre is the actor's origin and the inertia (1, 1, 1).
    bool solid = false;
    // Triggers do not count as solid, and the search stops at the first shape that does.
    for (uint32_t i = 0; i < m_Actor->GetShapeCount() && !solid; ++i)
        solid = (m_Actor->GetShape(i)->GetFlags() & physkit::kShapeTrigger) == 0;
    // The kit is asked only if there is a solid shape. Its failure takes the same fallback, which
    // resets the centre but keeps the rotation of the mass frame.
    if (!solid || !m_Actor->SetMassAndUpdateInertia(m_Mass))
    {
        physkit::Pose pose = m_Actor->GetCMassLocalPose();
        pose.p = physkit::Vec3{0, 0, 0};
        m_Actor->SetCMassLocalPose(pose);
        m_Actor->SetMassSpaceInertia(physkit::Vec3{1, 1, 1});
    }
    if (m_Constraints != 0)
        ApplyConstraints();
}

void Rigidbody::ApplyConstraints()
{
    // The kit locks the frozen axes itself; the step only keeps them in place.
    if (m_Actor == nullptr)
        return;
    physkit::Vec3 v = m_Actor->GetLinearVelocity();
    if (m_Constraints & 2)
        v.x = 0;
    if (m_Constraints & 4)
        v.y = 0;
    if (m_Constraints & 8)
        v.z = 0;
    if (!m_IsKinematic)
        m_Actor->SetLinearVelocity(v);
}

// Carries a transform change into the actor. Mask bits 1, 2 and 8 mean position, rotation and
// scale. A dynamic body jumps to the new pose; a kinematic one is marked as transform driven.
void Rigidbody::TransformChanged(int32_t mask)
{
    if (m_Actor == nullptr || GetTransformPtr() == nullptr)
        return;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    // With the manager's setting off, an awake dynamic body ignores transform changes, while
    // kinematic and sleeping ones still take them.
    if (manager != nullptr && !manager->GetCollidersReceiveTransformChanges() && !m_IsKinematic && !IsSleeping())
        return;
    physkit::Pose pose = m_Actor->GetGlobalPose();
    const bool position = (mask & 1) != 0, rotation = (mask & 2) != 0, scale = (mask & 8) != 0;
    if (!position && !rotation && !scale)
        return;
    const Nuvra::Transform& transform = GetTransform();
    // Only the changed part is read from the transform, so a pure move keeps the actor's own
    // rotation. A scale change reads both, since scaling a parent can also shift the child's world
    // position.
    if ((position && rotation) || scale)
        pose = ToKitPose(transform.GetPosition(), transform.GetRotation());
    else if (rotation)
    {
        const Quaternionf q = transform.GetRotation();
        pose.q = physkit::Quat{q.x, q.y, q.z, q.w};
    }
    else
        pose.p = ToKit(transform.GetPosition());
    if (!m_IsKinematic)
    {
        m_Actor->SetGlobalPose(pose, true);
        if (m_InterpolationRecord != nullptr)
            m_InterpolationRecord->skip = true;
        return;
    }
    // With bit 0x10 set the kinematic actor is not moved here; only the mark below records that
    // the transform has a newer pose.
    if ((mask & 0x10) == 0)
        m_Actor->SetGlobalPose(pose, true);
    m_TransformDriven = true;
}

// Copies the transform's whole pose regardless of the manager's setting, unlike TransformChanged.
void Rigidbody::SyncPoseFromTransform()
{
    if (m_Actor == nullptr || GetTransformPtr() == nullptr)
        return;
    const physkit::Pose pose = ToKitPose(GetTransform().GetPosition(), GetTransform().GetRotation());
    if (m_IsKinematic)
        m_TransformDriven = true;
    m_Actor->SetGlobalPose(pose, true);
}
