// The value types of the hinge (and the wheel's suspension): a spring towards a target angle, a
// motor towards a target velocity, and angle limits, with their stored forms.
#pragma once

#include <cstdint>

class Transfer;

struct JointSpring
{
    float spring = 0;
    float damper = 0;
    // Degrees.
    float targetPosition = 0;
};

struct JointMotor
{
    // Degrees per second.
    float targetVelocity = 0;
    float force = 0;
    int32_t freeSpin = 0;
};

struct JointLimits
{
    // Degrees.
    float min = 0;
    float max = 0;
    float bounciness = 0;
    float bounceMinVelocity = 0.2f;
    // Degrees.
    float contactDistance = 0;
};

// "JointSpring": "spring", "damper", "targetPosition".
void TransferJointSpring(Transfer& transfer, const char* name, JointSpring& spring);
// "JointMotor": "targetVelocity", "force", "freeSpin".
void TransferJointMotor(Transfer& transfer, const char* name, JointMotor& motor);
// "JointLimits": "min", "max", "bounciness", "bounceMinVelocity", "contactDistance". Older data
// without "bounciness" gives the larger of "minBounce" and "maxBounce".
void TransferJointLimits(Transfer& transfer, const char* name, JointLimits& limits);

// The largest float below the largest finite one: the bound of the joints' consistency clamps.
constexpr float kJointValueBound = 3.4028233e38f;
// Degrees to radians as the joints convert them.
constexpr float kJointDegreesToRadians = 2 * 3.1415927f / 360;
// `value` within [low, high]; NaN counts as 0.
float ClampJointValue(float value, float low, float high);

// A soft limit of the character and configurable joints: degrees (or a distance for the linear
// limit), bounciness in [0, 1], contact distance.
struct SoftJointLimit
{
    float limit = 0;
    float bounciness = 0;
    float contactDistance = 0;
};

struct SoftJointLimitSpring
{
    float spring = 0;
    float damper = 0;
};

// "SoftJointLimit": "limit", "bounciness", "contactDistance".
void TransferSoftJointLimit(Transfer& transfer, const char* name, SoftJointLimit& limit);
// "SoftJointLimitSpring": "spring", "damper".
void TransferSoftJointLimitSpring(Transfer& transfer, const char* name, SoftJointLimitSpring& spring);
// The version-1 form "SoftJointLimit_Nuvra4" ("limit", "bounciness", "spring", "damper") of two
// limits sharing one spring: each keeps its limit and bounciness (contact distance 0), the spring
// takes the larger spring and the larger damper of the two.
void TransferLegacyLimitPair(Transfer& transfer, const char* firstName, SoftJointLimit& first, const char* secondName,
                             SoftJointLimit& second, SoftJointLimitSpring& spring);
// One legacy limit with a spring of its own.
void TransferLegacyLimit(Transfer& transfer, const char* name, SoftJointLimit& limit, SoftJointLimitSpring& spring);

enum class TwistLimitSide
{
    kLow,
    kHigh,
};
// Both limits within ±177; the low side takes the smaller, the high side the larger, each with
// its own bounciness (within [0, 1]) and contact distance (not negative).
SoftJointLimit ValidateTwistLimitPair(const SoftJointLimit& low, const SoftJointLimit& high, TwistLimitSide side);
// 0 stays 0; otherwise within [3, 177]; bounciness within [0, 1]; contact distance not negative.
SoftJointLimit ValidateSwingLimit(const SoftJointLimit& limit);
void ValidateLimitSpring(SoftJointLimitSpring& spring);
// The contact distance sent to the kit: 1e-5 for a bouncing limit, else at least 0.2.
float JointContactDistance(float found, float restitution);
