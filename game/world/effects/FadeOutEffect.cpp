/*
 * Fades a material by lowering its alpha in timed steps and cleans up when done. Start finds the
 * renderer, keeps its colour and sets Active, without which Update does nothing. Update runs an
 * overall time limit beside a step timer, and every way the fade ends goes through Finish.
 */
#include "game/world/effects/FadeOutEffect.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "engine/scripting/api/graphics/Shader.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

namespace
{
// The engine's own test also rejects a renderer that was destroyed while the pointer to it is
// still set.
NuvraEngine::Material* MaterialOf(NuvraEngine::Renderer* renderer)
{
    return NuvraEngine::Object::op_Implicit(renderer) ? renderer->get_material() : nullptr;
}

int32_t ColorId()
{
    return NuvraEngine::Shader::PropertyToID(System::String::NewUtf8(FadeOutEffect::kColorProperty));
}
} // namespace

void FadeOutEffect::SetDuration(float seconds)
{
    Duration = seconds;
    // Start computes the step again from Duration, so this value lasts only when set after Start.
    // The duration must not be zero, as it is the divisor.
    AlphaStep = kStepSeconds / seconds;
}

void FadeOutEffect::RestoreColor()
{
    if (NuvraEngine::Material* material = MaterialOf(Target))
        material->SetColor(ColorId(), StartColor);
}

void FadeOutEffect::Start()
{
    Target = get_CachedGameObject()->GetComponentInChildren<NuvraEngine::Renderer>();
    if (!NuvraEngine::Object::op_Implicit(Target))
        return;
    try
    {
        NuvraEngine::Material* material = MaterialOf(Target);
        if (material == nullptr)
            return;
        StartColor = material->GetColor(ColorId());
        AlphaStep = kStepSeconds / Duration * 5.0f;
        // Set last, so an exception or a missing material leaves the component idle.
        Active = true;
    }
    catch (System::Exception*)
    {
        NuvraEngine::Debug::LogError(System::String::NewUtf8("Fade-out: the material could not be read"));
    }
}

void FadeOutEffect::Update()
{
    if (!Active)
        return;
    if (LifeTime <= 0.0f)
    {
        Finish();
        return;
    }
    // Runs down on waiting frames too, so it limits the whole fade.
    LifeTime -= NuvraEngine::Time::get_deltaTime();
    if (StepTimer > 0.0f)
    {
        // At 60 frames a second 0.02 s takes two frames to run down and the third writes, so
        // thirty steps of 1/30 take about 90 frames.
        StepTimer -= NuvraEngine::Time::get_deltaTime();
        return;
    }
    NuvraEngine::Material* material = MaterialOf(Target);
    if (material == nullptr)
    {
        Finish();
        return;
    }
    // Progress is kept in the material itself: the next step starts from whatever alpha is there.
    const float alpha = material->GetColor(ColorId()).a;
    if (alpha <= 0.0f)
    {
        Finish();
        return;
    }
    material->SetColor(ColorId(), NuvraEngine::Color{TintColor.r, TintColor.g, TintColor.b, alpha - AlphaStep});
    StepTimer = kStepSeconds;
}

void FadeOutEffect::Finish()
{
    Active = false;
    // The object is hidden before its colour returns, so the restored colour does not flash up.
    // The action then finds it inactive and restored, and Destroy removes just this component.
    get_CachedGameObject()->SetActive(false);
    RestoreColor();
    if (OnFinished != nullptr)
        OnFinished->Invoke();
    NuvraEngine::Object::Destroy(this);
}

void FadeOutEffect::RegisterClass(Runtime::ClassBuilder<FadeOutEffect>& builder)
{
    builder.Field("Target", &FadeOutEffect::Target);
    builder.Field("StartColor", &FadeOutEffect::StartColor);
    builder.Field("Active", &FadeOutEffect::Active);
    builder.Field("LifeTime", &FadeOutEffect::LifeTime);
    builder.Field("AlphaStep", &FadeOutEffect::AlphaStep);
    builder.Field("StepTimer", &FadeOutEffect::StepTimer);
    builder.Field("Duration", &FadeOutEffect::Duration);
    builder.Field("TintColor", &FadeOutEffect::TintColor);
    builder.Field("OnFinished", &FadeOutEffect::OnFinished);
    builder.Method<&FadeOutEffect::Start>("Start");
    builder.Method<&FadeOutEffect::Update>("Update");
}
