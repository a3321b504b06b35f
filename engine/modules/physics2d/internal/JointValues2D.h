// The value records the concrete 2D joints share ("JointMotor2D", "JointAngleLimits2D",
// "JointTranslationLimits2D", "JointSuspension2D") with their transfers and clamps.
#pragma once

#include <algorithm>

class Transfer;

constexpr float kJointDegreesToRadians = 0.017453292f;

inline float ClampJointValue(float value)
{
    return std::clamp(value, -1000000.0f, 1000000.0f);
}

struct JointMotor2D
{
    float motorSpeed = 0;
    float maximumMotorForce = 10000;

    void Clamp()
    {
        motorSpeed = ClampJointValue(motorSpeed);
        maximumMotorForce = std::clamp(maximumMotorForce, 0.0f, 1000000.0f);
    }
};

struct JointLimits2D
{
    float lower = 0;
    float upper = 0;
};

struct JointSuspension2D
{
    float dampingRatio = 0.7f;
    float frequency = 2.0f;
    float angle = 90.0f;
};

void TransferJointMotor(Transfer& transfer, const char* name, JointMotor2D& motor);
// `typeName` "JointAngleLimits2D" (fields "m_LowerAngle", "m_UpperAngle") or
// "JointTranslationLimits2D" ("m_LowerTranslation", "m_UpperTranslation").
void TransferJointLimits(Transfer& transfer, const char* name, const char* typeName, const char* lowerName,
                         const char* upperName, JointLimits2D& limits);
// Version 2; a stored version 1 holds "m_LocalAxis" in place of "m_Angle".
void TransferJointSuspension(Transfer& transfer, const char* name, JointSuspension2D& suspension);
