#include "engine/modules/physics/JointValues.h"

#include "engine/core/Objects/Transfer.h"

#include <algorithm>
#include <cmath>

void TransferJointSpring(Transfer& transfer, const char* name, JointSpring& spring)
{
    if (!transfer.BeginField(name, "JointSpring", 0))
        return;
    TransferField(transfer, "spring", spring.spring, 2048);
    TransferField(transfer, "damper", spring.damper, 2048);
    TransferField(transfer, "targetPosition", spring.targetPosition, 2048);
    transfer.EndField();
}

void TransferJointMotor(Transfer& transfer, const char* name, JointMotor& motor)
{
    if (!transfer.BeginField(name, "JointMotor", 0))
        return;
    TransferField(transfer, "targetVelocity", motor.targetVelocity, 2048);
    TransferField(transfer, "force", motor.force);
    TransferField(transfer, "freeSpin", motor.freeSpin, 256);
    transfer.EndField();
}

void TransferJointLimits(Transfer& transfer, const char* name, JointLimits& limits)
{
    if (!transfer.BeginField(name, "JointLimits", 0))
        return;
    TransferField(transfer, "min", limits.min, 2048);
    TransferField(transfer, "max", limits.max, 2048);
    if (transfer.BeginField("bounciness", "float", 2048))
    {
        transfer.ValueFloat(limits.bounciness);
        transfer.EndField();
    }
    else
    {
        float minBounce = 0, maxBounce = 0;
        TransferField(transfer, "minBounce", minBounce);
        TransferField(transfer, "maxBounce", maxBounce);
        limits.bounciness = std::max(minBounce, maxBounce);
    }
    TransferField(transfer, "bounceMinVelocity", limits.bounceMinVelocity, 2048);
    TransferField(transfer, "contactDistance", limits.contactDistance, 2048);
    transfer.EndField();
}

float ClampJointValue(float value, float low, float high)
{
    return std::clamp(std::isnan(value) ? 0.0f : value, low, high);
}
