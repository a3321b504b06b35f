// NuvraEngine.Gradient (a managed handle owning one engine gradient from its constructor to
// its finaliser), its key values GradientColorKey and GradientAlphaKey, and
// NuvraEngine.Rendering.SphericalHarmonicsL2 (27 floats: the nine coefficients of red, then green,
// then blue; coefficient k of channel c at c·9 + k). Indexing, arithmetic, equality and the hash
// are computed here; clearing and adding ambient or directional light are the engine's internal
// calls. The finaliser runs on the collector's thread and only frees the native gradient.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "platform/runtime/System/Object.h"

namespace NuvraEngine
{
struct GradientColorKey
{
    Color color;
    float time;

    static void RegisterClass(Runtime::ClassBuilder<GradientColorKey>& builder);
};

struct GradientAlphaKey
{
    float alpha;
    float time;

    static void RegisterClass(Runtime::ClassBuilder<GradientAlphaKey>& builder);
};

class Gradient : public System::Object
{
public:
    // Runs "NuvraEngine.Gradient::Init()": the engine stores a new default gradient in m_Ptr.
    Gradient();
    // "NuvraEngine.Gradient::Cleanup()", then the base finaliser (also when the cleanup throws;
    // the exception is passed on).
    void Finalize() override;

    void* m_Ptr = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<Gradient>& builder);
};

namespace Rendering
{
struct SphericalHarmonicsL2
{
    float shr0, shr1, shr2, shr3, shr4, shr5, shr6, shr7, shr8;
    float shg0, shg1, shg2, shg3, shg4, shg5, shg6, shg7, shg8;
    float shb0, shb1, shb2, shb3, shb4, shb5, shb6, shb7, shb8;

    // Storage index rgb·9 + coefficient; IndexOutOfRangeException outside 0..26 (the two are
    // not checked separately).
    float Get(int32_t rgb, int32_t coefficient) const;
    void Set(int32_t rgb, int32_t coefficient, float value);
    void Clear();
    void AddAmbientLight(const Color& color);
    void AddDirectionalLight(const Vector3& direction, const Color& color, float intensity);
    static void ClearInternal(SphericalHarmonicsL2& sh);
    static void AddAmbientLightInternal(const Color& color, SphericalHarmonicsL2& sh);
    static void AddDirectionalLightInternal(const Vector3& direction, const Color& color, SphericalHarmonicsL2& sh);
    static void INTERNAL_CALL_ClearInternal(SphericalHarmonicsL2* sh);
    static void INTERNAL_CALL_AddAmbientLightInternal(Color* color, SphericalHarmonicsL2* sh);
    static void INTERNAL_CALL_AddDirectionalLightInternal(Vector3* direction, Color* color, SphericalHarmonicsL2* sh);
    // h = h·23 + bits(c) over the coefficients from 17, wrapping.
    int32_t GetHashCode() const;
    bool Equals(System::Object* other) const;

    static void RegisterClass(Runtime::ClassBuilder<SphericalHarmonicsL2>& builder);
};

SphericalHarmonicsL2 operator*(const SphericalHarmonicsL2& sh, float f);
inline SphericalHarmonicsL2 operator*(float f, const SphericalHarmonicsL2& sh)
{
    return sh * f;
}
SphericalHarmonicsL2 operator+(const SphericalHarmonicsL2& a, const SphericalHarmonicsL2& b);
// All 27 coefficients equal (a NaN coefficient never is).
bool operator==(const SphericalHarmonicsL2& a, const SphericalHarmonicsL2& b);
inline bool operator!=(const SphericalHarmonicsL2& a, const SphericalHarmonicsL2& b)
{
    return !(a == b);
}
} // namespace Rendering
} // namespace NuvraEngine
