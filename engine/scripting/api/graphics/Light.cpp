/*
 * Forwards each light setter to its own engine internal call, with the script object as the first
 * argument. Nothing is stored, clamped or compared here, so setting the same value twice makes two
 * calls. Each signature string has to match the name under which the engine registers the call.
 */
#include "engine/scripting/api/graphics/Light.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/math/Color.h"

namespace NuvraEngine
{
namespace
{
InternalCall<void(Light*, LightType)> s_LightSetType{"NuvraEngine.Light::set_type(NuvraEngine.LightType)"};
InternalCall<void(Light*, const Color*)> s_LightSetColor{
    "NuvraEngine.Light::INTERNAL_set_color(NuvraEngine.Color&)"};
InternalCall<void(Light*, float)> s_LightSetIntensity{"NuvraEngine.Light::set_intensity(System.Single)"};
InternalCall<void(Light*, float)> s_LightSetBounceIntensity{
    "NuvraEngine.Light::set_bounceIntensity(System.Single)"};
InternalCall<void(Light*, LightShadows)> s_LightSetShadows{"NuvraEngine.Light::set_shadows(NuvraEngine.LightShadows)"};
InternalCall<void(Light*, float)> s_LightSetShadowStrength{"NuvraEngine.Light::set_shadowStrength(System.Single)"};
} // namespace

void Light::set_type(LightType type)
{
    s_LightSetType(this, type);
}

void Light::set_color(const Color& color)
{
    // The internal call takes the colour by reference, so the caller's own object is passed on by
    // address without a copy, unlike the plain values of the other setters.
    s_LightSetColor(this, &color);
}

void Light::set_intensity(float intensity)
{
    s_LightSetIntensity(this, intensity);
}

void Light::set_bounceIntensity(float intensity)
{
    s_LightSetBounceIntensity(this, intensity);
}

void Light::set_shadows(LightShadows shadows)
{
    s_LightSetShadows(this, shadows);
}

void Light::set_shadowStrength(float strength)
{
    s_LightSetShadowStrength(this, strength);
}
} // namespace NuvraEngine
