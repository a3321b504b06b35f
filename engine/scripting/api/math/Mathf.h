// NuvraEngine.Mathf: the scripts' float math. Trigonometry, powers and logarithms are computed in
// double precision from the widened argument and narrowed back; everything else is single
// precision in the order written in Mathf.cpp. Rounding sends ties to the even neighbour. The
// two colour-space curves are internal calls. `Epsilon` is the smallest normal float because
// the runtime flushes denormals to zero (FloatLimits). Stateless; any thread.
#pragma once

#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
}

namespace NuvraEngine
{
struct FloatLimits
{
    static constexpr float kMinNormal = 1.17549435e-38f;
    static constexpr float kMinDenormal = 1.40129846e-45f;
    static constexpr bool kFlushToZero = true;
};

class Mathf
{
public:
    static constexpr float Epsilon = FloatLimits::kFlushToZero ? FloatLimits::kMinNormal : FloatLimits::kMinDenormal;
    static constexpr float PI = 3.14159274f;
    static constexpr float Deg2Rad = 0.017453292f;
    static constexpr float Rad2Deg = 57.29578f;

    static float Sin(float f);
    static float Cos(float f);
    static float Tan(float f);
    static float Acos(float f);
    static float Atan(float f);
    static float Atan2(float y, float x);
    static float Pow(float f, float p);
    static float Log(float f);
    static float Log(float f, float p);
    static float Sqrt(float f);
    static float Abs(float f) { return __builtin_fabsf(f); }
    static int32_t Abs(int32_t value) { return value < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(value)) : value; }
    static float Ceil(float f);
    static float Floor(float f);
    static float Min(float a, float b) { return a < b ? a : b; }
    static int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
    // 0 for an empty array; NullReferenceException for null.
    static float Max(System::ArrayOf<float>* values);
    static float Round(float f);
    static int32_t RoundToInt(float f);
    static int32_t CeilToInt(float f);
    static int32_t FloorToInt(float f);
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    static float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
    static int32_t Clamp(int32_t value, int32_t min, int32_t max) { return value < min ? min : (value > max ? max : value); }
    static float Clamp01(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    static float SmoothStep(float from, float to, float t);
    static bool Approximately(float a, float b);
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static float Repeat(float t, float length);
    static float InverseLerp(float from, float to, float value);
    static float DeltaAngle(float current, float target);
    static float GammaToLinearSpace(float value);
    static float LinearToGammaSpace(float value);
};
} // namespace NuvraEngine
