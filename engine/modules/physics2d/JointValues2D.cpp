/*
 * Moves the joint value structs through a `Transfer` as named nested fields, and turns the axis
 * stored by old suspension data into an angle in degrees.
 */
#include "engine/modules/physics2d/internal/JointValues2D.h"

#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Math/Vector2f.h"
#include "engine/core/Objects/Transfer.h"

#include <cmath>

void TransferJointMotor(Transfer& transfer, const char* name, JointMotor2D& motor)
{
    // When the field is not opened the struct keeps its values and `EndField` is not called.
    if (!transfer.BeginField(name, "JointMotor2D", 0))
        return;
    TransferField(transfer, "m_MotorSpeed", motor.motorSpeed);
    TransferField(transfer, "m_MaximumMotorForce", motor.maximumMotorForce);
    transfer.EndField();
}

void TransferJointLimits(Transfer& transfer, const char* name, const char* typeName, const char* lowerName,
                         const char* upperName, JointLimits2D& limits)
{
    if (!transfer.BeginField(name, typeName, 0))
        return;
    TransferField(transfer, lowerName, limits.lower);
    TransferField(transfer, upperName, limits.upper);
    transfer.EndField();
}

void TransferJointSuspension(Transfer& transfer, const char* name, JointSuspension2D& suspension)
{
    if (!transfer.BeginField(name, "JointSuspension2D", 0))
        return;
    transfer.SetVersion(2);
    TransferField(transfer, "m_DampingRatio", suspension.dampingRatio);
    TransferField(transfer, "m_Frequency", suspension.frequency);
    if (transfer.IsReading() && transfer.IsStoredVersionAtMost(1))
    {
        // NaN stands until the stored data supplies an axis; if it is still not finite afterwards,
        // the angle is 90. An axis of (0, 1) gives pi/2 * 0.5 / pi * 360 = 90, and (1, 1) gives
        // 45. Newer data and writing use m_Angle directly.
        Vector2f axis(std::nanf(""), 0);
        TransferVector2f(transfer, "m_LocalAxis", axis, 0x200000);
        suspension.angle = 90.0f;
        if (std::isfinite(axis.x) && std::isfinite(axis.y))
            suspension.angle = std::atan2(axis.y, axis.x) * 0.5f / 3.1415927f * 360.0f;
    }
    else
        TransferField(transfer, "m_Angle", suspension.angle);
    transfer.EndField();
}
