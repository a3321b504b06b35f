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
