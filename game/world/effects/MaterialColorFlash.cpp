/*
 * Tints one renderer's material over time with two independent slots, a slow blend and a short
 * overlay. Flash and FadeTo only store a new step; the material is touched in Update, which stamps
 * a step's start on the first frame it sees it. The fade is written before the flash, so while
 * both run the flash wins the frame.
 */
#include "game/world/effects/MaterialColorFlash.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "engine/scripting/api/graphics/Shader.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <algorithm>

namespace
{
// The start time stays 0, which is how Update recognises a step it has not begun.
ColorFlashStep* NewStep(float r, float g, float b, float a, float duration, float value)
{
    auto* step = Runtime::New<ColorFlashStep>();
    step->color = NuvraEngine::Color{r, g, b, a};
    step->duration = duration;
    step->value = value;
    return step;
}
} // namespace

void MaterialColorFlash::Flash(float r, float g, float b, float a, float duration, float value)
{
    flash = NewStep(r, g, b, a, duration, value);
}

void MaterialColorFlash::FadeTo(float r, float g, float b, float a, float duration, float value)
{
    fade = NewStep(r, g, b, a, duration, value);
}

void MaterialColorFlash::Update()
{
    NuvraEngine::Renderer* renderer = get_CachedGameObject()->GetComponent<NuvraEngine::Renderer>();
    if (!NuvraEngine::Object::op_Implicit(renderer))
        return;
    NuvraEngine::Material* material = renderer->get_material();
    const int32_t colorId = NuvraEngine::Shader::PropertyToID(System::String::NewUtf8(kColorProperty));
    // Leaving here starts no step, so a pending one keeps its full duration for when the material
    // can take it.
    if (material == nullptr || !material->HasProperty(colorId))
        return;
    const int32_t valueId = NuvraEngine::Shader::PropertyToID(System::String::NewUtf8(kValueProperty));
    const float now = NuvraEngine::Time::get_time();
    if (fade != nullptr)
    {
        if (fade->startTime == 0.0f)
        {
            fade->startTime = now;
            // The blend runs from this stored colour, not from the last one written, so it stays
            // linear whatever the frame rate.
            fade->startColor = material->GetColor(colorId);
        }
        // A duration of 0 fails this test at once, so the division below does not see it.
        if (now < fade->startTime + fade->duration)
        {
            // Started at 10 with duration 2, time 10.5 gives t = 0.25; red going from 1 to 0 is
            // then written as 0.75.
            const float t = std::clamp((now - fade->startTime) / fade->duration, 0.0f, 1.0f);
            const NuvraEngine::Color& from = fade->startColor;
            const NuvraEngine::Color& to = fade->color;
            material->SetColor(colorId, NuvraEngine::Color{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                                                           from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t});
            material->SetFloat(valueId, fade->value);
        }
    }
    if (flash != nullptr)
    {
        if (flash->startTime == 0.0f)
            flash->startTime = now;
        if (now < flash->startTime + flash->duration)
        {
            material->SetColor(colorId, flash->color);
            material->SetFloat(valueId, flash->value);
        }
        else
        {
            flash = nullptr;
            // The fade step is kept after its time is over, so its target is still known here.
            if (fade != nullptr)
            {
                material->SetColor(colorId, fade->color);
                material->SetFloat(valueId, fade->value);
            }
        }
    }
}

void ColorFlashStep::RegisterClass(Runtime::ClassBuilder<ColorFlashStep>& builder)
{
    builder.Field("color", &ColorFlashStep::color);
    builder.Field("startColor", &ColorFlashStep::startColor);
    builder.Field("duration", &ColorFlashStep::duration);
    builder.Field("value", &ColorFlashStep::value);
    builder.Field("startTime", &ColorFlashStep::startTime);
}

void MaterialColorFlash::RegisterClass(Runtime::ClassBuilder<MaterialColorFlash>& builder)
{
    builder.Field("fade", &MaterialColorFlash::fade);
    builder.Field("flash", &MaterialColorFlash::flash);
    builder.Method<&MaterialColorFlash::Update>("Update");
}
