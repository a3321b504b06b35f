/*
 * Fades a full-layer image from one colour to another. Play reads a step, gets the layer's cover
 * from OnLayer and starts Fade, which drives a single progress value through a tween; SetProgress
 * turns that value into the image's colour. OnFadeDone ends both timed and instant fades and hides
 * a cover that has become transparent. Covers are found by object name under the layer root, so no
 * list of them is kept here.
 */
#include "game/script/ColourFadeCover.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/ui/Image.h"
#include "game/ui/UIMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <algorithm>

namespace
{
// Positions in the step's extra values. The alphas are stored here because the step's two colour
// vectors hold only red, green and blue.
constexpr int32_t kLayerExtra = 0;
constexpr int32_t kAlphaAExtra = 1;
constexpr int32_t kAlphaBExtra = 2;

float Channel(int32_t value)
{
    // Clamped before scaling: 51 gives 0.2, 300 gives 1.0 and -5 gives 0.0.
    return static_cast<float>(std::clamp(value, 0, 255)) / 255.0f;
}

// The fade is one value, its progress from colour A (0) to colour B (1).
void ReadFadeProgress(System::Object* target, float* values)
{
    values[0] = static_cast<ColourFadeCover*>(target)->GetProgress();
}

void WriteFadeProgress(System::Object* target, const float* values)
{
    static_cast<ColourFadeCover*>(target)->SetProgress(values[0]);
}
} // namespace

NuvraEngine::Color ColourFadeCover::ColourOf(int32_t red, int32_t green, int32_t blue, int32_t alpha)
{
    return NuvraEngine::Color{Channel(red), Channel(green), Channel(blue), Channel(alpha)};
}

void ColourFadeCover::Play(const SequenceStep& step)
{
    // The layer and both alphas are read from the values array, so a step without one cannot be
    // played.
    if (step.value13 != kCommand || step.values == nullptr)
        return;
    ColourFadeCover* cover = OnLayer(step.values->At(kLayerExtra), true);
    if (cover == nullptr)
        return;
    // A negative duration becomes 0, which Fade treats as instant; 2500 ms becomes 2.5 seconds.
    const float seconds = static_cast<float>(std::max(step.value3, 0)) / 1000.0f;
    cover->Fade(ColourOf(step.value4, step.value5, step.value6, step.values->At(kAlphaAExtra)),
                ColourOf(step.value7, step.value8, step.value9, step.values->At(kAlphaBExtra)), seconds);
}

ColourFadeCover* ColourFadeCover::Find(int32_t layer)
{
    return OnLayer(layer, false);
}

ColourFadeCover* ColourFadeCover::OnLayer(int32_t layer, bool make)
{
    if (!UIMgr::HasInstance())
        return nullptr;
    UIMgr* ui = UIMgr::get_Instance();
    // The index is checked against the roots that exist before one is fetched; with 10 roots, 0 to
    // 9 pass.
    if (layer < 0 || layer >= ui->GetLayerRootCount())
        return nullptr;
    NuvraEngine::GameObject* root = ui->GetLayerRoot(layer);
    if (!NuvraEngine::Object::op_Implicit(root))
        return nullptr;
    System::String* name = System::String::NewUtf8(kObjectName);
    // Searching under the root each time means that a cover destroyed with its layer is just not
    // found, and the next Play makes a new one.
    if (NuvraEngine::Transform* held = root->get_transform()->Find(name); NuvraEngine::Object::op_Implicit(held))
    {
        ColourFadeCover* cover = held->get_gameObject()->GetComponent<ColourFadeCover>();
        if (NuvraEngine::Object::op_Implicit(cover))
            return cover;
    }
    if (!make)
        return nullptr;
    auto* object = Runtime::New<NuvraEngine::GameObject>(name);
    object->set_layer(UIMgr::kUIObjectLayer);
    auto* rect = object->AddComponent<NuvraEngine::RectTransform>();
    rect->SetParent(root->get_transform(), false);
    // Anchors on opposite corners with zero offset and zero size difference make the rectangle
    // match its parent and follow it when it is resized.
    rect->set_anchorMin(NuvraEngine::Vector2{0.0f, 0.0f});
    rect->set_anchorMax(NuvraEngine::Vector2{1.0f, 1.0f});
    rect->set_anchoredPosition(NuvraEngine::Vector2{0.0f, 0.0f});
    rect->set_sizeDelta(NuvraEngine::Vector2{0.0f, 0.0f});
    object->AddComponent<NuvraEngine::CanvasRenderer>();
    auto* image = object->AddComponent<NuvraEngine::UI::Image>();
    image->set_raycastTarget(false);
    auto* cover = object->AddComponent<ColourFadeCover>();
    cover->image = image;
    return cover;
}

void ColourFadeCover::Fade(NuvraEngine::Color from, NuvraEngine::Color to, float seconds)
{
    // The old tween has to stop first, or it would keep writing its own progress into this cover.
    // The field is then cleared because the instant path below returns without setting a new
    // tween.
    if (fade != nullptr)
        fade->Kill();
    fade = nullptr;
    start = from;
    end = to;
    // An earlier fade that ended transparent left the object inactive. This comes before the
    // instant path, whose OnFadeDone may hide it again.
    get_CachedGameObject()->SetActive(true);
    // Drawn over what the layer shows so far.
    get_CachedTransform()->SetAsLastSibling();
    // Shows the start colour at once and also resets the value ReadFadeProgress gives the tween.
    // Left at 1 by an earlier fade, it would leave the tween nothing to cover on its way to 1.
    SetProgress(0.0f);
    if (seconds <= 0.0f)
    {
        // An instant fade runs the same end step as a timed one, so a transparent end colour hides
        // the cover here too.
        SetProgress(1.0f);
        OnFadeDone();
        return;
    }
    const float done = 1.0f;
    DG::Tweening::Tweener* tween = DG::Tweening::DOTween::To(this, &ReadFadeProgress, &WriteFadeProgress, &done, 1, seconds);
    tween->SetEase(DG::Tweening::Ease::Linear);
    tween->OnComplete(static_cast<DG::Tweening::TweenCallback*>(System::Delegate::Of<&ColourFadeCover::OnFadeDone>(
        Runtime::ClassOf<DG::Tweening::TweenCallback>(), this)));
    fade = tween;
}

void ColourFadeCover::SetProgress(float value)
{
    // Stored before the image test, so the tween reads back what it wrote even when the image has
    // been destroyed. For the colour, a red going from 0.2 to 0.6 is 0.4 at progress 0.5.
    progress = value;
    if (!NuvraEngine::Object::op_Implicit(image))
        return;
    // The end is colour B exactly.
    image->set_color(value >= 1.0f ? end
                                   : NuvraEngine::Color{start.r + (end.r - start.r) * value,
                                                        start.g + (end.g - start.g) * value,
                                                        start.b + (end.b - start.b) * value,
                                                        start.a + (end.a - start.a) * value});
}

NuvraEngine::Color ColourFadeCover::GetColour() const
{
    // Without a live image the answer is the clear colour, alpha 0. OnFadeDone therefore tests the
    // image itself before it trusts the alpha.
    return NuvraEngine::Object::op_Implicit(image) ? image->get_color() : NuvraEngine::Color::clear();
}

bool ColourFadeCover::IsShown()
{
    return get_CachedGameObject()->get_activeSelf();
}

void ColourFadeCover::OnFadeDone()
{
    // The finished tween is forgotten so that the next Fade does not try to kill it.
    fade = nullptr;
    // A cover destroyed with its layer under way is left alone.
    if (NuvraEngine::Object::op_Implicit(image) && GetColour().a <= 0.0f)
        get_CachedGameObject()->SetActive(false);
}

void ColourFadeCover::RegisterClass(Runtime::ClassBuilder<ColourFadeCover>& builder)
{
    builder.Field("image", &ColourFadeCover::image);
    builder.Field("fade", &ColourFadeCover::fade);
    builder.Field("progress", &ColourFadeCover::progress);
    builder.Method<&ColourFadeCover::OnFadeDone>("OnFadeDone");
}
