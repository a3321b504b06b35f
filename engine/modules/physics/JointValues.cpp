/*
 * Moves the joints' value structs to and from stored data and brings them into range for use. A
 * transfer function whose BeginField is refused returns with the struct untouched and without
 * EndField, which pairs only with a successful BeginField. The validators turn NaN into 0 before
 * they clamp.
 */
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
        // The older pair folds into one value: minBounce 0.2 and maxBounce 0.6 give a bounciness
        // of 0.6.
        float minBounce = 0, maxBounce = 0;
        TransferField(transfer, "minBounce", minBounce);
        TransferField(transfer, "maxBounce", maxBounce);
        limits.bounciness = std::max(minBounce, maxBounce);
    }
    TransferField(transfer, "bounceMinVelocity", limits.bounceMinVelocity, 2048);
    TransferField(transfer, "contactDistance", limits.contactDistance, 2048);
    transfer.EndField();
}

// NaN compares false with both bounds and would pass through std::clamp, so it is replaced first.
// The 0 is then clamped too: a range of [3, 177] turns NaN into 3. low must not exceed high.
float ClampJointValue(float value, float low, float high)
{
    return std::clamp(std::isnan(value) ? 0.0f : value, low, high);
}

void TransferSoftJointLimit(Transfer& transfer, const char* name, SoftJointLimit& limit)
{
    if (!transfer.BeginField(name, "SoftJointLimit", 0))
        return;
    TransferField(transfer, "limit", limit.limit, 2048);
    TransferField(transfer, "bounciness", limit.bounciness, 2048);
    TransferField(transfer, "contactDistance", limit.contactDistance, 2048);
    transfer.EndField();
}

void TransferSoftJointLimitSpring(Transfer& transfer, const char* name, SoftJointLimitSpring& spring)
{
    if (!transfer.BeginField(name, "SoftJointLimitSpring", 0))
        return;
    TransferField(transfer, "spring", spring.spring, 2048);
    TransferField(transfer, "damper", spring.damper, 2048);
    transfer.EndField();
}

namespace
{
// A legacy limit's four values; false when the stored data lacks it.
bool ReadLegacyLimit(Transfer& transfer, const char* name, SoftJointLimit& limit, SoftJointLimitSpring& spring)
{
    if (!transfer.BeginField(name, "SoftJointLimit_Nuvra4", 0))
        return false;
    TransferField(transfer, "limit", limit.limit);
    TransferField(transfer, "bounciness", limit.bounciness);
    TransferField(transfer, "spring", spring.spring);
    TransferField(transfer, "damper", spring.damper);
    transfer.EndField();
    // The legacy form has no contact distance, so an earlier value is cleared.
    limit.contactDistance = 0;
    return true;
}
} // namespace

// The result can be dropped, since a missing field leaves limit and spring as they were.
void TransferLegacyLimit(Transfer& transfer, const char* name, SoftJointLimit& limit, SoftJointLimitSpring& spring)
{
    ReadLegacyLimit(transfer, name, limit, spring);
}

void TransferLegacyLimitPair(Transfer& transfer, const char* firstName, SoftJointLimit& first, const char* secondName,
                             SoftJointLimit& second, SoftJointLimitSpring& spring)
{
    // Both start at 0, so a missing limit adds nothing to the maximum. Springs 10 and 5 with
    // dampers 1 and 3 give spring 10, damper 3; with neither limit stored, spring keeps its value.
    SoftJointLimitSpring a, b;
    const bool hasFirst = ReadLegacyLimit(transfer, firstName, first, a);
    const bool hasSecond = ReadLegacyLimit(transfer, secondName, second, b);
    if (hasFirst || hasSecond)
        spring = SoftJointLimitSpring{std::max(a.spring, b.spring), std::max(a.damper, b.damper)};
}

// Low 50 with high -200 clamps to 50 and -177, so the low side gives -177 and the high side 50.
// Pass the same unchanged pair for both sides: with the low result written back first, the high
// side would see -177 twice and lose the 50.
SoftJointLimit ValidateTwistLimitPair(const SoftJointLimit& low, const SoftJointLimit& high, TwistLimitSide side)
{
    const float lowLimit = ClampJointValue(low.limit, -177, 177);
    const float highLimit = ClampJointValue(high.limit, -177, 177);
    const SoftJointLimit& own = side == TwistLimitSide::kLow ? low : high;
    SoftJointLimit out;
    out.limit = side == TwistLimitSide::kLow ? std::min(lowLimit, highLimit) : std::max(lowLimit, highLimit);
    out.bounciness = ClampJointValue(own.bounciness, 0, 1);
    out.contactDistance = ClampJointValue(own.contactDistance, 0, kJointValueBound);
    return out;
}

SoftJointLimit ValidateSwingLimit(const SoftJointLimit& limit)
{
    SoftJointLimit out;
    // NaN is handled here because ClampJointValue would turn it into 3, not 0. Any other nonzero
    // value is clamped: 1 and -5 become 3, 200 becomes 177.
    const float value = std::isnan(limit.limit) ? 0 : limit.limit;
    out.limit = value == 0 ? 0 : std::clamp(value, 3.0f, 177.0f);
    out.bounciness = ClampJointValue(limit.bounciness, 0, 1);
    out.contactDistance = ClampJointValue(limit.contactDistance, 0, kJointValueBound);
    return out;
}

// Works in place; a negative value becomes 0 and infinity the finite kJointValueBound.
void ValidateLimitSpring(SoftJointLimitSpring& spring)
{
    spring.spring = ClampJointValue(spring.spring, 0, kJointValueBound);
    spring.damper = ClampJointValue(spring.damper, 0, kJointValueBound);
}

// A bouncing limit ignores found altogether. Otherwise 0.05 is raised to 0.2 and 1.5 stays.
float JointContactDistance(float found, float restitution)
{
    return restitution > 0 ? 1e-5f : std::max(0.2f, found);
}
