// `ConfigurableJoint` (class 153 "ConfigurableJoint", base Joint): the kit's six-axis joint. Each
// linear and angular axis of the joint frame (x the axis, y the secondary axis, z their cross
// product; angular x is the twist) is locked, limited or free, with soft limits, position and
// velocity drives towards a target pose and velocity, and projection. The axes may be given in
// world space, and the two bodies' roles swapped (the own body becomes actor 1; its frame is
// always written at its own actor's index). Reset: free on all six axes, every drive off.
//
// Main thread only.
#pragma once

#include "engine/core/Math/Quaternionf.h"
#include "engine/modules/physics/Joint.h"
#include "engine/modules/physics/JointValues.h"

struct ConfigurableJointDrive
{
    // Bit 1 position drive, bit 2 velocity drive.
    int32_t mode = 0;
    float positionSpring = 0;
    float positionDamper = 0;
    float maximumForce = 3.4028235e38f;
};

class ConfigurableJoint : public Joint
{
public:
    static constexpr int32_t kClassID = 153;

    ConfigurableJoint(MemLabel label, ObjectCreationMode mode);
    ~ConfigurableJoint() override;

    int32_t GetClassID() const override { return kClassID; }
    void Reset() override;
    void CheckConsistency() override;
    // Version 2; version 1's legacy limits carry their springs.
    void TransferFields(Transfer& transfer) override;
    void ComputeWorldFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) override;
    void Create() override;

    virtual void SetSecondaryAxis(const Vector3f& axis);
    // Every setting to the kit joint.
    void ApplySettings();

    int32_t m_XMotion = 2, m_YMotion = 2, m_ZMotion = 2;
    int32_t m_AngularXMotion = 2, m_AngularYMotion = 2, m_AngularZMotion = 2;
    SoftJointLimitSpring m_LinearLimitSpring;
    SoftJointLimit m_LinearLimit;
    SoftJointLimitSpring m_AngularXLimitSpring;
    SoftJointLimit m_LowAngularXLimit, m_HighAngularXLimit;
    SoftJointLimitSpring m_AngularYZLimitSpring;
    SoftJointLimit m_AngularYLimit, m_AngularZLimit;
    ConfigurableJointDrive m_XDrive, m_YDrive, m_ZDrive;
    ConfigurableJointDrive m_AngularYZDrive, m_AngularXDrive, m_SlerpDrive;
    int32_t m_ProjectionMode = 0;
    float m_ProjectionDistance = 0.1f;
    float m_ProjectionAngle = 180;
    int32_t m_RotationDriveMode = 0;
    bool m_ConfiguredInWorldSpace = false;
    bool m_SwapBodies = false;
    Vector3f m_TargetPosition = Vector3f(0, 0, 0);
    Quaternionf m_TargetRotation = Quaternionf(0, 0, 0, 1);
    Vector3f m_TargetVelocity = Vector3f(0, 0, 0);
    Vector3f m_TargetAngularVelocity = Vector3f(0, 0, 0);
    Vector3f m_SecondaryAxis = Vector3f(0, 1, 0);

    static void RegisterClassRecord();
};
