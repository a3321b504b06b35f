// NuvraEngine.Light: the script face of a light component: its type, colour, intensity (clamped
// to 0..8), bounce intensity and shadow settings. The type, colour and intensity setters mark the
// light's vertex data dirty and recompute its derived values; the bounce intensity, shadow type
// and shadow strength are stored without notifying anyone. Registered in "NuvraEngine.dll" by
// `RegisterNuvraEngineGraphicsClasses`; the internal calls by `RegisterLightInternalCalls`.
// Main thread.
#pragma once

#include "engine/scripting/api/core/Behaviour.h"

#include <cstdint>

namespace NuvraEngine
{
struct Color;

// NuvraEngine.LightType.
enum class LightType : int32_t
{
    Spot = 0,
    Directional = 1,
    Point = 2,
    Area = 3,
};

// NuvraEngine.LightShadows.
enum class LightShadows : int32_t
{
    None = 0,
    Hard = 1,
    Soft = 2,
};

class Light final : public Behaviour
{
public:
    void set_type(LightType type);
    void set_color(const Color& color);
    void set_intensity(float intensity);
    void set_bounceIntensity(float intensity);
    void set_shadows(LightShadows shadows);
    void set_shadowStrength(float strength);

    static void RegisterClass(Runtime::ClassBuilder<Light>&) {}
};
} // namespace NuvraEngine
