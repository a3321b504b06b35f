// The unit view's material highlights: the target blink, the highlight, the hit flash and the tint.
#include "game/world/battle/BattleUnitView.h"

#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "engine/scripting/api/graphics/Shader.h"
#include "game/world/model/CharacterModel.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/kits/tween/Tween.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

namespace
{
using NuvraEngine::Color;

// The blink and the steady highlight share this colour, so what tells them apart is the strength
// property, tweened by one and fixed by the other.
constexpr Color kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

// The material the highlights change: the model's main renderer's shared one.
NuvraEngine::Material* HighlightMaterial(CharacterModel* model)
{
    // A null model, a missing renderer or one that fails the engine's own object test ends in
    // null, which callers take as nothing to change.
    NuvraEngine::Renderer* renderer = model != nullptr ? model->GetRenderer() : nullptr;
    if (!NuvraEngine::Object::op_Implicit(renderer))
        return nullptr;
    // Because the material is shared, whatever else draws with it shows the same colour, strength
    // and tint.
    NuvraEngine::Material* material = renderer->get_sharedMaterial();
    return NuvraEngine::Object::op_Implicit(material) ? material : nullptr;
}

System::String* Property(const char* name)
{
    return System::String::NewUtf8(name);
}

// The tweened highlight strength of one material.
void GetStrength(System::Object* target, float* values)
{
    // The cast is unchecked: it holds because StartTargetBlink passes the material itself as the
    // tween's target.
    auto* material = static_cast<NuvraEngine::Material*>(target);
    values[0] = NuvraEngine::Object::op_Implicit(material)
                    ? material->GetFloat(NuvraEngine::Shader::PropertyToID(Property(BattleUnitView::kHighlightStrengthProperty)))
                    : 0.0f;
}
void SetStrength(System::Object* target, const float* values)
{
    auto* material = static_cast<NuvraEngine::Material*>(target);
    if (NuvraEngine::Object::op_Implicit(material))
        material->SetFloat(Property(BattleUnitView::kHighlightStrengthProperty), values[0]);
}
} // namespace

void BattleUnitView::StartTargetBlink()
{
    // The old blink ends before the material is looked up, so two endless tweens never write the
    // same strength.
    KillTween(blinkTween);
    NuvraEngine::Material* material = HighlightMaterial(GetModel());
    if (material == nullptr)
        return;
    material->SetColor(Property(kHighlightColorProperty), kYellow);
    // The tween starts from the value GetStrength reads, so the strength is put at rest first.
    // Each round then goes rest, blink, rest, and the loop joins without a jump.
    material->SetFloat(Property(kHighlightStrengthProperty), kRestStrength);
    DG::Tweening::Sequence* blink = DG::Tweening::DOTween::Sequence();
    blink->Append(DG::Tweening::DOTween::To(material, &GetStrength, &SetStrength, kBlinkStrength, kBlinkHalfSeconds));
    blink->Append(DG::Tweening::DOTween::To(material, &GetStrength, &SetStrength, kRestStrength, kBlinkHalfSeconds));
    // Minus one repeats without end, so the blink stops only when blinkTween is killed, as
    // SetHighlight(false) does.
    blink->SetLoops(-1);
    blinkTween = blink;
}

void BattleUnitView::SetHighlight(bool on)
{
    // The blink has to end before the rest strength is written, or its next update would overwrite
    // that value.
    if (!on)
        KillTween(blinkTween);
    NuvraEngine::Material* material = HighlightMaterial(GetModel());
    if (material == nullptr)
        return;
    material->SetFloat(Property(kHighlightStrengthProperty), on ? kHighlightStrength : kRestStrength);
    material->SetColor(Property(kHighlightColorProperty), on ? kYellow : kBlack);
}

void BattleUnitView::FlashHit()
{
    // A second hit during a flash drops the first timer, whose callback would otherwise restore
    // the tint too early.
    KillTween(flashTween);
    NuvraEngine::Material* material = HighlightMaterial(GetModel());
    if (material == nullptr)
        return;
    material->SetColor(Property(kTintProperty), kRed);
    // The sequence changes no value itself: it waits out the flash and then calls RestoreTint.
    DG::Tweening::Sequence* flash = DG::Tweening::DOTween::Sequence();
    flash->AppendInterval(kFlashSeconds);
    flash->AppendCallback(static_cast<DG::Tweening::TweenCallback*>(
        System::Delegate::Of<&BattleUnitView::RestoreTint>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), this)));
    flashTween = flash;
}

void BattleUnitView::RestoreTint()
{
    // ClearHighlight also comes here in the middle of a flash, so the pending timer is ended along
    // with the tint.
    KillTween(flashTween);
    NuvraEngine::Material* material = HighlightMaterial(GetModel());
    if (material != nullptr)
        material->SetColor(Property(kTintProperty), Color{kRestTint, kRestTint, kRestTint, 1.0f});
}

void BattleUnitView::ClearHighlight()
{
    SetHighlight(false);
    RestoreTint();
}
