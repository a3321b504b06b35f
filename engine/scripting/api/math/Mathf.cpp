/*
 * Computes the scalar float helpers on top of the C++ maths library, with two internal calls for
 * the colour-space curves. The helpers build on one another: an angle step goes through DeltaAngle
 * and Repeat before MoveTowards. Nothing is kept between calls, so SmoothDamp's velocity lives in
 * a variable the caller passes again on each step.
 */
#include "engine/scripting/api/math/Mathf.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/Throw.h"

#include <cmath>

namespace NuvraEngine
{
namespace
{
InternalCall<float(float)> s_MathfGammaToLinear{"NuvraEngine.Mathf::GammaToLinearSpace(System.Single)"};
InternalCall<float(float)> s_MathfLinearToGamma{"NuvraEngine.Mathf::LinearToGammaSpace(System.Single)"};

// Ties to the even neighbour, in double precision.
double RoundHalfEven(float value)
{
    // Widening keeps the added half exact: 0.49999997f + 0.5f would round up to 1 in single
    // precision, yet stays below 1 here and floors to 0.
    const double f = value;
    double integral;
    const double fraction = std::modf(f, &integral);
    if (f >= 0.0)
    {
        if (fraction != 0.5)
            return std::floor(f + 0.5);
        // 2.5 has the even integral part 2 and stays 2; 3.5 has 3 and becomes 4.
        return std::fmod(integral, 2.0) == 0.0 ? integral : integral + 1.0;
    }
    if (fraction != -0.5)
        return std::ceil(f - 0.5);
    // fmod keeps the sign, so -3 leaves -1 rather than 0: -3.5 goes to -4 and -2.5 to -2.
    return std::fmod(integral, 2.0) == 0.0 ? integral : integral - 1.0;
}
} // namespace

float Mathf::Sin(float f)
{
    return static_cast<float>(std::sin(static_cast<double>(f)));
}
float Mathf::Cos(float f)
{
    return static_cast<float>(std::cos(static_cast<double>(f)));
}
float Mathf::Tan(float f)
{
    return static_cast<float>(std::tan(static_cast<double>(f)));
}
float Mathf::Acos(float f)
{
    return static_cast<float>(std::acos(static_cast<double>(f)));
}
float Mathf::Atan(float f)
{
    return static_cast<float>(std::atan(static_cast<double>(f)));
}
float Mathf::Atan2(float y, float x)
{
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
float Mathf::Pow(float f, float p)
{
    return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p)));
}
float Mathf::Log(float f)
{
    return static_cast<float>(std::log(static_cast<double>(f)));
}
float Mathf::Log(float f, float p)
{
    return static_cast<float>(std::log(static_cast<double>(f)) / std::log(static_cast<double>(p)));
}
float Mathf::Sqrt(float f)
{
    return std::sqrt(f);
}
float Mathf::Ceil(float f)
{
    return std::ceil(f);
}
float Mathf::Floor(float f)
{
    return std::floor(f);
}

float Mathf::Max(System::ArrayOf<float>* values)
{
    if (values == nullptr)
        Runtime::ThrowNullReference();
    const int32_t length = values->GetLength();
    if (length == 0)
        return 0.0f;
    float largest = values->At(0);
    for (int32_t i = 1; i < length; ++i)
    {
        if (values->At(i) > largest)
            largest = values->At(i);
    }
    return largest;
}

float Mathf::Round(float f)
{
    return static_cast<float>(RoundHalfEven(f));
}
int32_t Mathf::RoundToInt(float f)
{
    return static_cast<int32_t>(RoundHalfEven(f));
}
int32_t Mathf::CeilToInt(float f)
{
    return static_cast<int32_t>(std::ceil(f));
}
int32_t Mathf::FloorToInt(float f)
{
    return static_cast<int32_t>(std::floor(f));
}

float Mathf::MoveTowards(float current, float target, float maxDelta)
{
    if (Abs(target - current) <= maxDelta)
        return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta)
{
    // 350 towards 10 with a step of 30 aims at 350 + 20 = 370 and returns 370: the result is not
    // wrapped into 0..360.
    return MoveTowards(current, current + DeltaAngle(current, target), maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t)
{
    t = Clamp01(t);
    const float s = t * (3.0f * t) + t * (t * (-2.0f * t));
    return to * s + from * (1.0f - s);
}

bool Mathf::Approximately(float a, float b)
{
    // The tolerance is a millionth of the larger magnitude. Near zero the Epsilon term takes over,
    // which lets 0 and 0 pass the strict comparison.
    return Abs(b - a) < Max(1e-06f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime)
{
    // The lower bound keeps the division below finite for a zero or negative smoothTime.
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: smoothTime 1 and deltaTime 0.5 give x = 1 and k = 1
    // / 2.715, about 0.368.
    const float k = 1.0f / (((x + 1.0f) + x * (x * 0.48f)) + x * (x * (x * 0.235f)));
    float change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    if (change > maxChange)
        change = maxChange;
    else if (change < -maxChange)
        change = -maxChange;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    float velocity = (currentVelocity - omega * temp) * k;
    float output = (current - change) + (change + temp) * k;
    // True when the step has passed the target, from either side; the value then lands on the
    // target itself instead of swinging back.
    if ((target - current > 0.0f) == (output > target))
    {
        output = target;
        velocity = (target - target) / deltaTime;
    }
    currentVelocity = velocity;
    return output;
}

float Mathf::Repeat(float t, float length)
{
    // floor rounds down, so negative input wraps upward: -30 with length 360 gives -30 + 360 =
    // 330.
    return t - std::floor(t / length) * length;
}

float Mathf::InverseLerp(float from, float to, float value)
{
    if (from == to)
        return 0.0f;
    return Clamp01((value - from) / (to - from));
}

float Mathf::DeltaAngle(float current, float target)
{
    const float d = Repeat(target - current, 360.0f);
    // Takes the shorter way round: 10 to 350 gives 340, then -20. Exactly 180 stays positive.
    return d > 180.0f ? d - 360.0f : d;
}

float Mathf::GammaToLinearSpace(float value)
{
    return s_MathfGammaToLinear(value);
}

float Mathf::LinearToGammaSpace(float value)
{
    return s_MathfLinearToGamma(value);
}
} // namespace NuvraEngine
