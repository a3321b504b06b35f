/*
 * Builds, rebuilds and destroys the one Box2D joint behind a joint component. `RecreateJoint` is
 * the shared path: it destroys the old joint, then calls the kind's `CreateJoint`, which fills a
 * description and ends in `CreateJointInWorld`, where the bodies are resolved and m_Joint is set.
 * Loading, activation and anchor changes go through it, while disabling and deactivation only
 * destroy. The `discard` flag passed along tells an override whether state saved from the old
 * joint may survive.
 */
#include "engine/modules/physics2d/Joint2D.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/OldFieldNameRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/modules/physics2d/Physics2DManager.h"
#include "engine/modules/physics2d/Rigidbody2D.h"
#include "engine/modules/physics2d/box2d/Box2DBridge.h"

#include <cmath>

Joint2D::Joint2D(MemLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_EnableCollision(false), m_ConnectedRigidBody(0), m_RememberedConnectedBody(0),
      m_Joint(nullptr)
{
}

Joint2D::~Joint2D() = default;

void Joint2D::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Nuvra::Behaviour::kClassID, &Nuvra::Behaviour::RegisterClassRecord, "Joint2D",
                          int32_t(sizeof(Joint2D)), nullptr, true);
}

void Joint2D::InitializeClass()
{
    // The renames are looked up under the stored object's own class name: every joint kind.
    for (const char* kind : {"Joint2D", "AnchoredJoint2D", "SpringJoint2D", "DistanceJoint2D", "HingeJoint2D",
                             "SliderJoint2D", "WheelJoint2D"})
        RegisterAllowNameConversion(kind, "m_CollideConnected", "m_EnableCollision");
}

void Joint2D::SetJointDefaults()
{
    m_ConnectedRigidBody = 0;
    m_EnableCollision = false;
    m_RememberedConnectedBody = 0;
}

void Joint2D::Reset()
{
    Behaviour::Reset();
    SetJointDefaults();
}

void Joint2D::TransferFields(Transfer& transfer)
{
    Behaviour::TransferFields(transfer);
    transfer.SetVersion(kClassVersion);
    TransferField(transfer, "m_EnableCollision", m_EnableCollision);
    transfer.Align();
    TransferPPtr(transfer, "m_ConnectedRigidBody", "PPtr<Rigidbody2D>", m_ConnectedRigidBody);
}

void Joint2D::OnAfterLoad(int mode)
{
    Behaviour::OnAfterLoad(mode);
    // Mode 1 stops here after recording the connected body; mode 4 or 5 rebuilds the joint but
    // returns before the refiltering; mode 0 does both.
    if (mode != 0 && (mode & 4) == 0)
    {
        m_RememberedConnectedBody = m_ConnectedRigidBody;
        return;
    }
    // The comparison has to come before the remembered ID is updated. A rest angle saved against
    // another body means nothing for the new one, so a changed connection discards it; the same
    // body keeps it.
    RecreateJoint(m_ConnectedRigidBody != m_RememberedConnectedBody);
    m_RememberedConnectedBody = m_ConnectedRigidBody;
    if (mode != 0 || GetGameObjectPtr() == nullptr)
        return;
    if (auto* own = static_cast<Rigidbody2D*>(GetGameObject().QueryComponentByClassID(Rigidbody2D::kClassID)))
        own->RefilterAttachedColliders();
    if (Rigidbody2D* connected = GetConnectedRigidbody())
        connected->RefilterAttachedColliders();
}

void Joint2D::Deactivate(int operation)
{
    // Only coming destruction discards saved state; a game object that is merely switched off can
    // get its joint back with the same rest angle.
    DestroyJoint(operation == kDeactivateWillDestroyComponent || operation == kDeactivateWillDestroyGameObject);
    Behaviour::Deactivate(operation);
}

void Joint2D::AddToManager()
{
    RecreateJoint(false);
}

void Joint2D::RemoveFromManager()
{
    DestroyJoint(false);
}

void Joint2D::DestroyJoint(bool)
{
    if (m_Joint == nullptr)
        return;
    // Without a world there is nothing to destroy the joint in, so only the pointer is dropped.
    // Clearing it makes a second call return at once.
    if (b2World* world = GetPhysics2DWorld())
        Physics2DBox2D::DestroyJoint(world, m_Joint);
    m_Joint = nullptr;
}

void Joint2D::RecreateJoint(bool discard)
{
    DestroyJoint(discard);
    if (GetGameObjectPtr() != nullptr && IsActive() && GetEnabled())
        CreateJoint();
}

Rigidbody2D* Joint2D::GetConnectedRigidbody() const
{
    return PPtr<Rigidbody2D>(m_ConnectedRigidBody).Get();
}

// An unset connected body passes, since `GetBodies` then uses the ground body; one that resolves
// must sit on an active game object.
bool Joint2D::CanCreate() const
{
    if (GetGameObjectPtr() == nullptr || !IsActive())
        return false;
    Rigidbody2D* connected = GetConnectedRigidbody();
    return connected == nullptr || (connected->GetGameObjectPtr() != nullptr && connected->IsActive());
}

// Uses the own game object without a check, so callers test for it first. The outputs may already
// be written when this returns false.
bool Joint2D::GetBodies(b2Body*& bodyA, b2Body*& bodyB) const
{
    auto* own = static_cast<Rigidbody2D*>(GetGameObject().QueryComponentByClassID(Rigidbody2D::kClassID));
    if (own == nullptr)
        return false;
    own->CreateBody();
    bodyA = own->GetBody();
    bodyB = GetPhysics2DGroundBody();
    if (Rigidbody2D* connected = GetConnectedRigidbody())
    {
        connected->CreateBody();
        bodyB = connected->GetBody();
    }
    return bodyA != nullptr && bodyB != nullptr;
}

// m_Joint is overwritten without a look at its old value, so an earlier joint must be destroyed
// first, as `RecreateJoint` does. Each early return leaves the component without a new joint.
void Joint2D::CreateJointInWorld(Physics2DBox2D::JointDesc& desc)
{
    b2World* world = GetPhysics2DWorld();
    if (world == nullptr || GetGameObjectPtr() == nullptr || !IsActive())
        return;
    // A joint on a game object without a Rigidbody2D has nothing to join.
    if (!GetBodies(desc.bodyA, desc.bodyB))
        return;
    if (desc.bodyA == desc.bodyB)
    {
        const std::string message =
            Format("Cannot create 2D joint on '%s' as it connects to itself.\n", GetGameObject().GetName());
        ReportEngineMessage(message.c_str(), 0, "", __LINE__, kLogWarningWithFileLine, GetInstanceID());
        return;
    }
    desc.userData = this;
    desc.collideConnected = m_EnableCollision;
    m_Joint = Physics2DBox2D::CreateJoint(world, desc);
    // Box2D does not simulate sleeping bodies, so without this a joint between two resting bodies
    // would not act until something else woke them.
    Physics2DBox2D::SetAwake(desc.bodyA, true);
    Physics2DBox2D::SetAwake(desc.bodyB, true);
}

// ---- Anchored ----

AnchoredJoint2D::AnchoredJoint2D(MemLabel label, ObjectCreationMode mode)
    : Joint2D(label, mode), m_Anchor(0, 0), m_ConnectedAnchor(0, 0)
{
}

void AnchoredJoint2D::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Joint2D::kClassID, &Joint2D::RegisterClassRecord, "AnchoredJoint2D",
                          int32_t(sizeof(AnchoredJoint2D)), nullptr, true);
}

void AnchoredJoint2D::CheckConsistency()
{
    Joint2D::CheckConsistency();
    if (!std::isfinite(m_Anchor.x) || !std::isfinite(m_Anchor.y))
        m_Anchor = Vector2f(0, 0);
    if (!std::isfinite(m_ConnectedAnchor.x) || !std::isfinite(m_ConnectedAnchor.y))
        m_ConnectedAnchor = Vector2f(0, 0);
}

void AnchoredJoint2D::Reset()
{
    Joint2D::Reset();
    m_Anchor = m_ConnectedAnchor = Vector2f(0, 0);
}

void AnchoredJoint2D::TransferFields(Transfer& transfer)
{
    Joint2D::TransferFields(transfer);
    TransferVector2f(transfer, "m_Anchor", m_Anchor, 0x200000);
    TransferVector2f(transfer, "m_ConnectedAnchor", m_ConnectedAnchor, 0x200000);
}

// Rebuilds only a live joint; otherwise the value waits for the next `CreateJoint`. Passing false
// keeps a hinge's rest angle across the change.
void AnchoredJoint2D::SetAnchor(Vector2f anchor)
{
    m_Anchor = anchor;
    if (GetJoint() != nullptr)
        RecreateJoint(false);
}

void AnchoredJoint2D::SetConnectedAnchor(Vector2f anchor)
{
    m_ConnectedAnchor = anchor;
    if (GetJoint() != nullptr)
        RecreateJoint(false);
}

// An anchor of (0.5, 1) on an object scaled by (2, 3) becomes (1, 3). With no connected body the
// scale stays 1 and m_ConnectedAnchor is used as given.
void AnchoredJoint2D::FillAnchors(Physics2DBox2D::JointDesc& desc) const
{
    const Vector3f own = GetTransform().GetWorldScaleLossy();
    Vector3f other(1, 1, 1);
    if (Rigidbody2D* connected = GetConnectedRigidbody(); connected != nullptr && connected->GetTransformPtr() != nullptr)
        other = connected->GetTransform().GetWorldScaleLossy();
    desc.localAnchorA = Vector2f(m_Anchor.x * own.x, m_Anchor.y * own.y);
    desc.localAnchorB = Vector2f(m_ConnectedAnchor.x * other.x, m_ConnectedAnchor.y * other.y);
}
