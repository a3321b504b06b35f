// `Joint2D` (class 230 "Joint2D", base Behaviour, abstract) and `AnchoredJoint2D` (class 229
// "AnchoredJoint2D", base Joint2D, abstract): a 2D joint ties the Rigidbody2D of its own game
// object to "m_ConnectedRigidBody", or to the world's ground body when that is null, through one
// Box2D joint whose user data is the component. The library joint exists while the behaviour is
// enabled on an active game object (and both sides are active); settings take effect when it is
// next built (`RecreateJoint`). A joint that would connect a body to itself logs a warning and
// has none. Anchors are local points scaled by the lossy world scale when the joint is built.
//
// Main thread only.
#pragma once

#include "engine/core/Math/Vector2f.h"
#include "engine/core/Objects/Behaviour.h"

#include <cstdint>

class b2Joint;
class Rigidbody2D;

namespace Physics2DBox2D
{
struct JointDesc;
}

class Joint2D : public Nuvra::Behaviour
{
public:
    static constexpr int32_t kClassID = 230;
    static constexpr int32_t kClassVersion = 3;

    Joint2D(MemLabel label, ObjectCreationMode mode);
    ~Joint2D() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnAfterLoad(int mode) override;
    void Reset() override;
    void TransferFields(Transfer& transfer) override;
    void Deactivate(int operation) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // The kind's library joint, built through `CreateJointInWorld`.
    virtual void CreateJoint() = 0;
    // Destroys the library joint when there is one; `discard` drops a saved reference angle.
    virtual void DestroyJoint(bool discard);

    void RecreateJoint(bool discard);
    b2Joint* GetJoint() const { return m_Joint; }
    bool GetEnableCollision() const { return m_EnableCollision; }
    void SetEnableCollision(bool enable) { m_EnableCollision = enable; }
    int32_t GetConnectedBody() const { return m_ConnectedRigidBody; }
    void SetConnectedBody(int32_t rigidbodyID) { m_ConnectedRigidBody = rigidbodyID; }

    static void RegisterClassRecord();
    static void InitializeClass();

protected:
    // The common preconditions: an active own game object, a connected body (when it resolves)
    // on an active game object.
    bool CanCreate() const;
    // The resolved connected rigid body, or null.
    Rigidbody2D* GetConnectedRigidbody() const;
    // Body A (own, created on demand) and body B (connected, or the ground body).
    bool GetBodies(class b2Body*& bodyA, class b2Body*& bodyB) const;
    // Completes the definition, refuses self-connection, creates and wakes.
    void CreateJointInWorld(Physics2DBox2D::JointDesc& desc);
    void SetJointDefaults();

    bool m_EnableCollision;
    int32_t m_ConnectedRigidBody;
    int32_t m_RememberedConnectedBody;

private:
    b2Joint* m_Joint;
};

class AnchoredJoint2D : public Joint2D
{
public:
    static constexpr int32_t kClassID = 229;

    AnchoredJoint2D(MemLabel label, ObjectCreationMode mode);
    int32_t GetClassID() const override { return kClassID; }
    // A non-finite anchor becomes (0, 0).
    void CheckConsistency() override;
    void Reset() override;
    void TransferFields(Transfer& transfer) override;

    Vector2f GetAnchor() const { return m_Anchor; }
    void SetAnchor(Vector2f anchor);
    Vector2f GetConnectedAnchor() const { return m_ConnectedAnchor; }
    void SetConnectedAnchor(Vector2f anchor);

    static void RegisterClassRecord();

protected:
    // The anchors scaled by the two game objects' lossy world scales.
    void FillAnchors(Physics2DBox2D::JointDesc& desc) const;

    Vector2f m_Anchor;
    Vector2f m_ConnectedAnchor;
};
