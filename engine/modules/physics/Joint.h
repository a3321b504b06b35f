// `Joint` (class 57 "Joint", base Component, abstract): ties the actor of the `Rigidbody` on its
// own game object to the actor of another body (the connected body) or to the world through one
// kit joint (platform/kits/physics/JointKit.h). The base keeps what every kind shares (connected
// body, anchor, axis, break limits, collision and preprocessing switches), turns the anchor and
// the axis into the kit joint's two local frames, attaches the actors and releases the kit joint;
// each kind (`HingeJoint`, `FixedJoint`, `SpringJoint`, `CharacterJoint`, `ConfigurableJoint`)
// makes its kit joint and maps its settings onto it in `Create`.
//
// A joint whose game object has no `Rigidbody` makes no kit joint and logs one error naming the
// object (once, until a kit joint is made). Frames: a frame's x axis is the joint axis, its y axis the normal,
// positions are unscaled world offsets turned into the body's frame. A broken joint is destroyed
// by the physics step after its game object received "OnJointBreak" (the force, a float).
//
// Main thread only.
#pragma once

#include "engine/core/Math/Vector3f.h"
#include "engine/core/Objects/Component.h"

class Rigidbody;
namespace physkit
{
class Joint;
class Actor;
enum class JointType : uint16_t;
} // namespace physkit

class Joint : public Nuvra::Component
{
public:
    static constexpr int32_t kClassID = 57;

    Joint(MemLabel label, ObjectCreationMode mode);
    ~Joint() override;

    int32_t GetClassID() const override { return kClassID; }
    void CleanupBeforeDestroy() override;
    void Deactivate(int operation) override;
    void OnAfterLoad(int mode) override;
    void CheckConsistency() override;
    // Anchor on top of the renderers' bounds, connected anchor 0, auto-configure on, axis x.
    void Reset() override;

    virtual void SetAxis(const Vector3f& axis);
    virtual void SetAnchor(const Vector3f& anchor);
    virtual void SetConnectedAnchor(const Vector3f& anchor);
    virtual void SetAutoConfigureConnectedAnchor(bool value);
    virtual void SetEnableCollision(bool value);
    // The world anchor, axis and normal of the joint frame.
    virtual void ComputeWorldFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal);
    // Makes (or updates) the kit joint from the settings and attaches the actors.
    virtual void Create() = 0;
    // With an active game object and a kit joint: `ComputeLocalFrames`(flags).
    virtual void UpdateJointFrames(int flags);

    void ReleaseKitJoint();
    // The scene went away with the kit joint: forget it without touching it.
    void ForgetKitJoint() { m_KitJoint = nullptr; m_FramesStale = true; }
    // 1: the frames' rotations, 2: their positions.
    void ComputeLocalFrames(int flags);
    Vector3f ConnectedAnchorInWorld(bool autoConfigure);
    void AttachActors(int ownActor);
    void SetEnablePreprocessing(bool value);
    void GetConstraintForce(Vector3f& linear, Vector3f& angular) const;

    physkit::Joint* GetKitJoint() const { return m_KitJoint; }
    Vector3f GetAxis() const { return m_Axis; }
    Vector3f GetAnchor() const { return m_Anchor; }
    Vector3f GetConnectedAnchor() const { return m_ConnectedAnchor; }
    bool GetAutoConfigureConnectedAnchor() const { return m_AutoConfigureConnectedAnchor; }
    float GetBreakForce() const { return m_BreakForce; }
    void SetBreakForce(float force);
    float GetBreakTorque() const { return m_BreakTorque; }
    void SetBreakTorque(float torque);
    bool GetEnableCollision() const { return m_EnableCollision; }
    bool GetEnablePreprocessing() const { return m_EnablePreprocessing; }
    int32_t GetConnectedBodyID() const { return m_ConnectedBody; }
    void SetConnectedBody(int32_t bodyID);
    // The connected body, null for the world (or when the reference names nothing).
    Rigidbody* GetConnectedBody() const;
    // The own game object's body; null (with the error naming the object, once) when there is none.
    Rigidbody* GetOwnBody(bool reportMissing) const;

    static void RegisterClassRecord();

protected:
    // The full front block: connected body, anchor, axis, auto-configure, connected anchor.
    void TransferFrontBlock(Transfer& transfer, bool withAnchors, bool withAxis);
    // Break force and torque, collision and preprocessing.
    void TransferBackBlock(Transfer& transfer);
    // Makes the kit joint of a kind with identity frames between the own and the connected actor;
    // false (and no joint) without an own body or when the kit refuses.
    bool MakeKitJoint(physkit::JointType type);
    void WakeJointActors();
    void SetJointDefaults();

    physkit::Joint* m_KitJoint;
    bool m_AutoConfigureConnectedAnchor;
    Vector3f m_Anchor;
    Vector3f m_ConnectedAnchor;
    Vector3f m_Axis;
    bool m_FramesStale;
    float m_BreakForce;
    float m_BreakTorque;
    bool m_EnableCollision;
    bool m_EnablePreprocessing;
    int32_t m_ConnectedBody;
    // Whether actor 1 is the own body (a configurable joint with swapped bodies).
    bool m_SwapActors = false;
    mutable bool m_ReportedNoBody = false;
};

// Registers `Joint` (abstract) once, for each kind's registration.
void RegisterJointBaseClass();
