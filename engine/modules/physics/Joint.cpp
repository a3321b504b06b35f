/*
 * Carries the shared settings of a joint to its kit joint and takes that joint down again.
 * OnAfterLoad calls the kind's Create on an active object; MakeKitJoint gives a joint with
 * identity frames, and AttachActors sends break limits and flags, fits the actors and fills in the
 * real frames. m_FramesStale links both ends: releasing the joint sets it, and the next
 * AttachActors computes the frames and clears it. Setters store their value first and touch the
 * kit joint only if there is one.
 */
#include "engine/modules/physics/Joint.h"

#include "engine/core/Geometry/AABB.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Math/Matrix3x3f.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/renderers/Renderer.h"
#include "engine/modules/physics/Collider.h"
#include "engine/modules/physics/PhysicsManager.h"
#include "engine/modules/physics/Rigidbody.h"
#include "platform/kits/physics/JointKit.h"

#include <cmath>
#include <limits>
#include <string>

namespace
{
// x and y must be perpendicular unit vectors; the cross product then completes a right-handed
// rotation. (1, 0, 0) and (0, 1, 0) give z = (0, 0, 1), the identity.
physkit::Quat RotationFromColumns(const Vector3f& x, const Vector3f& y)
{
    Matrix3x3f m;
    m.SetColumn(0, x);
    m.SetColumn(1, y);
    m.SetColumn(2, Cross(x, y));
    const Quaternionf q = NormalizeSafe(MatrixToQuaternion(m));
    return physkit::Quat{q.x, q.y, q.z, q.w};
}

float KitLimit(float value)
{
    return value == std::numeric_limits<float>::infinity() ? physkit::kMaxJointValue : value;
}

// The cast from userData is unchecked: an actor passed here must carry its Rigidbody there, or
// null.
void WakeBodyOfActor(physkit::Actor* actor)
{
    if (actor == nullptr)
        return;
    if (auto* body = static_cast<Rigidbody*>(actor->userData))
        body->WakeUp();
}
} // namespace

void RegisterJointBaseClass()
{
    if (FindClassByID(Joint::kClassID) == nullptr)
        Joint::RegisterClassRecord();
}

Joint::Joint(MemLabel label, ObjectCreationMode mode) : Component(label, mode), m_KitJoint(nullptr)
{
    SetJointDefaults();
}

// Does not release the kit joint; CleanupBeforeDestroy has to run first.
Joint::~Joint() = default;

// Frames start stale so that the first AttachActors computes them; infinite break limits mean a
// joint that never breaks.
void Joint::SetJointDefaults()
{
    m_AutoConfigureConnectedAnchor = true;
    m_Anchor = Vector3f(0, 0, 0);
    m_ConnectedAnchor = Vector3f(0, 0, 0);
    m_Axis = Vector3f(1, 0, 0);
    m_FramesStale = true;
    m_BreakForce = std::numeric_limits<float>::infinity();
    m_BreakTorque = std::numeric_limits<float>::infinity();
    m_EnableCollision = false;
    m_EnablePreprocessing = true;
    m_ConnectedBody = 0;
}

void Joint::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Nuvra::Component::kClassID, nullptr, "Joint", int32_t(sizeof(Joint)), nullptr,
                          true);
}

// The kit joint goes first, because ReleaseKitJoint still looks up the own game object to wake its
// body.
void Joint::CleanupBeforeDestroy()
{
    ReleaseKitJoint();
    Component::CleanupBeforeDestroy();
}

void Joint::Deactivate(int operation)
{
    ReleaseKitJoint();
    Component::Deactivate(operation);
}

void Joint::OnAfterLoad(int mode)
{
    Component::OnAfterLoad(mode);
    if (GetGameObjectPtr() != nullptr && IsActive())
        Create();
    else
        ReleaseKitJoint();
}

// One NaN or infinite component replaces the whole vector, and a NaN or negative break limit
// becomes infinity. A body cannot be tied to itself, so a connected body equal to the own one is
// cleared to 0, the world.
void Joint::CheckConsistency()
{
    Component::CheckConsistency();
    const Rigidbody* own = GetGameObjectPtr() != nullptr ? GetOwnBody(false) : nullptr;
    if (GetConnectedBody() == own)
        m_ConnectedBody = 0;
    auto finiteOr = [](Vector3f& v, const Vector3f& fallback) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            v = fallback;
    };
    finiteOr(m_Anchor, Vector3f(0, 0, 0));
    finiteOr(m_ConnectedAnchor, Vector3f(0, 0, 0));
    finiteOr(m_Axis, Vector3f(1, 0, 0));
    if (std::isnan(m_BreakForce) || m_BreakForce < 0)
        m_BreakForce = std::numeric_limits<float>::infinity();
    if (std::isnan(m_BreakTorque) || m_BreakTorque < 0)
        m_BreakTorque = std::numeric_limits<float>::infinity();
}

void Joint::Reset()
{
    Component::Reset();
    m_Anchor = Vector3f(0, 0, 0);
    AABB box;
    if (GetGameObjectPtr() != nullptr && CalculateRendererWorldAABB(GetGameObject(), box))
        m_Anchor = Vector3f(0, box.m_Center.y + box.m_Extent.y, 0);
    m_ConnectedAnchor = Vector3f(0, 0, 0);
    m_AutoConfigureConnectedAnchor = true;
    m_Axis = Vector3f(1, 0, 0);
}

// An ID that names another type of object fails the cast and gives null, just like an empty
// reference.
Rigidbody* Joint::GetConnectedBody() const
{
    return dynamic_cast<Rigidbody*>(Nuvra::Object::IDToPointer(m_ConnectedBody));
}

// Const, yet the first reported miss sets m_ReportedNoBody, which mutes later ones until
// MakeKitJoint succeeds and clears it.
Rigidbody* Joint::GetOwnBody(bool reportMissing) const
{
    if (GetGameObjectPtr() == nullptr)
        return nullptr;
    auto* body = static_cast<Rigidbody*>(GetGameObject().QueryComponentByClassID(Rigidbody::kClassID));
    if (body == nullptr && reportMissing && !m_ReportedNoBody)
    {
        m_ReportedNoBody = true;
        const std::string message =
            std::string("Joint on game object '") + GetGameObject().GetName() + "' needs a Rigidbody: no joint is made.";
        ReportEngineMessage(message.c_str(), 0, "", __LINE__, kLogError, GetGameObject().GetInstanceID());
    }
    return body;
}

// CheckConsistency runs before the actors are attached, so naming the own body ends as 0 instead
// of a joint from an actor to itself. Without a kit joint the ID waits for the next Create.
void Joint::SetConnectedBody(int32_t bodyID)
{
    m_ConnectedBody = bodyID;
    CheckConsistency();
    if (m_KitJoint != nullptr)
        AttachActors(m_SwapActors ? 1 : 0);
}

// Overwrites m_KitJoint without releasing an earlier joint, so the caller must have dealt with
// that one. The own actor is created on demand, but the connected body's actor is taken as it is;
// if still null, AttachActors can put it in later.
bool Joint::MakeKitJoint(physkit::JointType type)
{
    Rigidbody* own = GetOwnBody(true);
    physkit::Scene* scene = GetPhysicsScene();
    if (own == nullptr || scene == nullptr || !GetPxPhysics())
        return false;
    own->CreateActor(true);
    if (own->GetActor() == nullptr)
        return false;
    Rigidbody* connected = GetConnectedBody();
    physkit::Actor* other = connected != nullptr ? connected->GetActor() : nullptr;
    physkit::Actor* mine = own->GetActor();
    const physkit::Pose identity;
    // The own actor sits in slot 1 when m_SwapActors is set, else in slot 0; ComputeLocalFrames
    // picks its index by the same rule.
    m_KitJoint = m_SwapActors ? scene->CreateJoint(type, other, identity, mine, identity)
                              : scene->CreateJoint(type, mine, identity, other, identity);
    if (m_KitJoint == nullptr)
        return false;
    m_KitJoint->userData = this;
    m_ReportedNoBody = false;
    return true;
}

void Joint::WakeJointActors()
{
    if (m_KitJoint == nullptr)
        return;
    physkit::Actor* a0 = nullptr;
    physkit::Actor* a1 = nullptr;
    m_KitJoint->GetActors(a0, a1);
    WakeBodyOfActor(a0);
    WakeBodyOfActor(a1);
}

// A second call does nothing. Both bodies are woken because a sleeping one would not react to
// losing the joint that held it.
void Joint::ReleaseKitJoint()
{
    if (m_KitJoint == nullptr)
        return;
    m_KitJoint->Release();
    m_KitJoint = nullptr;
    m_FramesStale = true;
    if (Rigidbody* connected = GetConnectedBody())
        connected->WakeUp();
    if (Rigidbody* own = GetOwnBody(false))
        own->WakeUp();
}

// Works in local space up to OrthoNormalize, then turns both directions to world space. Axis (1,
// 0, 0) with anchor (0, 1, 0) gives the normal (0, 0, 1); with the anchor at 0 or along the axis
// the cross product is 0 and the normal is left to OrthoNormalize.
void Joint::ComputeWorldFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal)
{
    axis = m_Axis;
    // The bound is a length of about 0.0032: (0, 0.003, 0) squares to 9e-6 and falls back to x,
    // (0, 0.004, 0) squares to 1.6e-5 and is kept.
    if (SqrMagnitude(axis) < 1e-5f)
        axis = Vector3f(1, 0, 0);
    const Nuvra::Transform& own = GetTransform();
    anchor = own.TransformPoint(m_Anchor);
    normal = Cross(axis, m_Anchor);
    OrthoNormalize(axis, normal);
    axis = own.TransformDirection(axis);
    normal = own.TransformDirection(normal);
}

// With autoConfigure this also writes m_ConnectedAnchor, in the connected body's local space, or
// in world space when there is no body. Otherwise the stored value is only read, in those same
// spaces.
Vector3f Joint::ConnectedAnchorInWorld(bool autoConfigure)
{
    Rigidbody* connected = GetConnectedBody();
    const Nuvra::Transform* c = connected != nullptr ? connected->GetTransformPtr() : nullptr;
    if (autoConfigure)
    {
        const Vector3f w = GetTransform().TransformPoint(m_Anchor);
        if (c == nullptr)
        {
            m_ConnectedAnchor = w;
            return w;
        }
        m_ConnectedAnchor = c->InverseTransformPoint(w);
        return c->TransformPoint(m_ConnectedAnchor);
    }
    return c != nullptr ? c->TransformPoint(m_ConnectedAnchor) : m_ConnectedAnchor;
}

// Both frames get the same world axis and normal, each expressed in its own space, so the bodies'
// present pose becomes the joint's zero rotation. Recomputing rotations after the bodies have
// turned moves that zero.
void Joint::ComputeLocalFrames(int flags)
{
    if (m_KitJoint == nullptr || GetTransformPtr() == nullptr)
        return;
    Vector3f anchor, axis, normal;
    ComputeWorldFrame(anchor, axis, normal);
    const Vector3f connectedAnchor = ConnectedAnchorInWorld(m_AutoConfigureConnectedAnchor);
    const int ownIndex = m_SwapActors ? 1 : 0;
    const Nuvra::Transform& own = GetTransform();
    // Read first so that the part not named in flags is kept.
    physkit::Pose frame = m_KitJoint->GetLocalPose(ownIndex);
    // The offset is rotated but not divided by the scale. An unrotated object at (2, 0, 0) with
    // scale 2 and anchor (1, 0, 0) has its world anchor at (4, 0, 0) and gets the frame position
    // (2, 0, 0).
    if (flags & 2)
        frame.p = ToKit(own.InverseTransformDirection(anchor - own.GetPosition()));
    if (flags & 1)
        frame.q = RotationFromColumns(own.InverseTransformDirection(axis), own.InverseTransformDirection(normal));
    m_KitJoint->SetLocalPose(ownIndex, frame);

    frame = m_KitJoint->GetLocalPose(1 - ownIndex);
    Rigidbody* connected = GetConnectedBody();
    const Nuvra::Transform* c = connected != nullptr ? connected->GetTransformPtr() : nullptr;
    if (c != nullptr)
    {
        if (flags & 2)
            frame.p = ToKit(c->InverseTransformDirection(connectedAnchor - c->GetPosition()));
        if (flags & 1)
            frame.q = RotationFromColumns(c->InverseTransformDirection(axis), c->InverseTransformDirection(normal));
    }
    else
    {
        if (flags & 2)
            frame.p = ToKit(connectedAnchor);
        if (flags & 1)
            frame.q = RotationFromColumns(axis, normal);
    }
    m_KitJoint->SetLocalPose(1 - ownIndex, frame);
}

void Joint::UpdateJointFrames(int flags)
{
    if (GetGameObjectPtr() != nullptr && IsActive() && m_KitJoint != nullptr)
        ComputeLocalFrames(flags);
}

// ownActor is the own body's slot, 0 or 1. It may be called again on a live joint: settings are
// sent anew, but actors and frames are set only when an actor differs or the frames are stale.
void Joint::AttachActors(int ownActor)
{
    if (m_KitJoint == nullptr)
        return;
    m_KitJoint->SetBreakForce(KitLimit(m_BreakForce), KitLimit(m_BreakTorque));
    m_KitJoint->userData = this;
    SetEnablePreprocessing(m_EnablePreprocessing);
    m_KitJoint->SetConstraintFlag(physkit::kConstraintCollisionEnabled, m_EnableCollision);
    m_KitJoint->SetConstraintFlag(physkit::kConstraintVisualization, PhysicsManager::IsJointVisualizationOn());
    physkit::Actor* actors[2] = {nullptr, nullptr};
    m_KitJoint->GetActors(actors[0], actors[1]);
    bool changed = false;
    if (Rigidbody* own = GetOwnBody(false))
    {
        own->CreateActor(true);
        // The frames are computed from transforms, so the actor's pose has to match its transform.
        own->SyncPoseFromTransform();
        if (actors[ownActor] != own->GetActor())
        {
            actors[ownActor] = own->GetActor();
            changed = true;
        }
    }
    physkit::Actor* other = nullptr;
    Rigidbody* connected = GetConnectedBody();
    if (connected != nullptr && connected->GetGameObjectPtr() != nullptr && connected->GetGameObject().IsActiveInHierarchy())
    {
        connected->CreateActor(true);
        connected->SyncPoseFromTransform();
        other = connected->GetActor();
    }
    if (actors[1 - ownActor] != other)
    {
        actors[1 - ownActor] = other;
        changed = true;
    }
    if (changed)
    {
        m_KitJoint->SetActors(actors[0], actors[1]);
        ComputeLocalFrames(3);
    }
    // Covers a fresh joint whose actors already match: nothing changed, yet its frames are still
    // identity.
    if (m_FramesStale)
    {
        ComputeLocalFrames(3);
        m_FramesStale = false;
    }
}

// The kit flag is the inverse of the setting. Switching preprocessing off also raises the minimum
// response threshold from 0 to 1e-8.
void Joint::SetEnablePreprocessing(bool value)
{
    m_EnablePreprocessing = value;
    if (m_KitJoint == nullptr)
        return;
    m_KitJoint->SetConstraintFlag(physkit::kConstraintDisablePreprocessing, !value);
    m_KitJoint->SetMinResponseThreshold(value ? 0.0f : 1e-8f);
}

void Joint::GetConstraintForce(Vector3f& linear, Vector3f& angular) const
{
    linear = angular = Vector3f(0, 0, 0);
    if (m_KitJoint == nullptr)
        return;
    physkit::Vec3 force, torque;
    m_KitJoint->GetForce(force, torque);
    linear = FromKit(force);
    angular = FromKit(torque);
}

void Joint::SetAxis(const Vector3f& axis)
{
    m_Axis = axis;
    UpdateJointFrames(1);
}

void Joint::SetAnchor(const Vector3f& anchor)
{
    m_Anchor = anchor;
    UpdateJointFrames(2);
}

// While auto-configure is on, a live joint's frame update replaces the value just stored with one
// derived from the own anchor.
void Joint::SetConnectedAnchor(const Vector3f& anchor)
{
    m_ConnectedAnchor = anchor;
    UpdateJointFrames(2);
}

void Joint::SetAutoConfigureConnectedAnchor(bool value)
{
    m_AutoConfigureConnectedAnchor = value;
    UpdateJointFrames(3);
}

void Joint::SetEnableCollision(bool value)
{
    m_EnableCollision = value;
    if (m_KitJoint != nullptr)
        m_KitJoint->SetConstraintFlag(physkit::kConstraintCollisionEnabled, value);
}

// A NaN or negative force is ignored and the old limit stays, whereas CheckConsistency turns it
// into infinity. The kit takes force and torque in one call, so both are sent.
void Joint::SetBreakForce(float force)
{
    if (std::isnan(force) || force < 0)
        return;
    m_BreakForce = force;
    if (m_KitJoint != nullptr)
        m_KitJoint->SetBreakForce(KitLimit(m_BreakForce), KitLimit(m_BreakTorque));
}

void Joint::SetBreakTorque(float torque)
{
    if (std::isnan(torque) || torque < 0)
        return;
    m_BreakTorque = torque;
    if (m_KitJoint != nullptr)
        m_KitJoint->SetBreakForce(KitLimit(m_BreakForce), KitLimit(m_BreakTorque));
}

// The field order is the stored layout. A remapping pass concerns object references only, so it
// ends after the connected body.
void Joint::TransferFrontBlock(Transfer& transfer, bool withAnchors, bool withAxis)
{
    TransferPPtr(transfer, "m_ConnectedBody", "PPtr<Rigidbody>", m_ConnectedBody, 2048);
    if (transfer.IsRemapping() || !withAnchors)
        return;
    TransferVector3f(transfer, "m_Anchor", m_Anchor, 2048);
    if (withAxis)
        TransferVector3f(transfer, "m_Axis", m_Axis, 2048);
    TransferField(transfer, "m_AutoConfigureConnectedAnchor", m_AutoConfigureConnectedAnchor, 2048);
    // Pads the stream after the bool, before the vector.
    transfer.Align();
    TransferVector3f(transfer, "m_ConnectedAnchor", m_ConnectedAnchor, 2048);
}

void Joint::TransferBackBlock(Transfer& transfer)
{
    if (transfer.IsRemapping())
        return;
    TransferField(transfer, "m_BreakForce", m_BreakForce);
    TransferField(transfer, "m_BreakTorque", m_BreakTorque);
    TransferField(transfer, "m_EnableCollision", m_EnableCollision);
    TransferField(transfer, "m_EnablePreprocessing", m_EnablePreprocessing);
}
