// The internal calls of NuvraEngine.Light over the engine's lights. The type, colour and
// intensity go through the light's own setters (dirty vertex data, derived values recomputed;
// the intensity clamped to 0..8); the bounce intensity, shadow type and shadow strength are
// stored without notifying anything. A type or shadow type outside the known kinds is clamped
// to them (a loaded light is kept to them too). A null or destroyed receiver raises the null-reference error before
// anything changes.
#include "engine/gfx/lighting/Light.h"
#include "engine/scripting/api/graphics/Light.h"
#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/bindings/internal/BindingSupport.h"

#include <algorithm>

namespace Scripting::Bindings
{
namespace
{
using ApiLight = NuvraEngine::Light;

::Light& LightOf(ApiLight* self)
{
    return NativeOrRaise<::Light>(self);
}

void LightSetType(ApiLight* self, NuvraEngine::LightType type)
{
    // A script may pass any number: the light keeps to the four kinds it knows, as a loaded light does.
    LightOf(self).SetType(std::clamp(static_cast<int32_t>(type), 0, 3));
}

void LightSetColor(ApiLight* self, const NuvraEngine::Color* color)
{
    LightOf(self).SetColor(ColorRGBAf(color->r, color->g, color->b, color->a));
}

void LightSetIntensity(ApiLight* self, float intensity)
{
    LightOf(self).SetIntensity(intensity);
}

void LightSetBounceIntensity(ApiLight* self, float intensity)
{
    LightOf(self).SetBounceIntensity(intensity);
}

void LightSetShadows(ApiLight* self, NuvraEngine::LightShadows shadows)
{
    LightOf(self).SetShadowType(std::clamp(static_cast<int32_t>(shadows), 0, 2));
}

void LightSetShadowStrength(ApiLight* self, float strength)
{
    LightOf(self).SetShadowStrength(strength);
}
} // namespace

void RegisterLightInternalCalls()
{
    static const InternalCallEntry entries[] = {
        {"NuvraEngine.Light::set_type", reinterpret_cast<const void*>(&LightSetType)},
        {"NuvraEngine.Light::INTERNAL_set_color", reinterpret_cast<const void*>(&LightSetColor)},
        {"NuvraEngine.Light::set_intensity", reinterpret_cast<const void*>(&LightSetIntensity)},
        {"NuvraEngine.Light::set_bounceIntensity", reinterpret_cast<const void*>(&LightSetBounceIntensity)},
        {"NuvraEngine.Light::set_shadows", reinterpret_cast<const void*>(&LightSetShadows)},
        {"NuvraEngine.Light::set_shadowStrength", reinterpret_cast<const void*>(&LightSetShadowStrength)},
    };
    RegisterInternalCallEntries(entries);
}
} // namespace Scripting::Bindings
