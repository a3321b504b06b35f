/*
 * Builds tweens by handing the library a target object, a getter and a setter that pass values
 * through a small float array, and the end values with their count. The adapters in the unnamed
 * namespace read and write the engine objects; each checks on every call that its target still
 * lives, while the methods that make tweens check it once, up front, and raise. Getter, setter and
 * count have to agree: a three-value adapter needs a count of 3 and a target of the type it casts
 * to. UpdateFrame then advances the tweens, and DOKill ends them by the object they were made
 * with.
 */
#include "game/ui/TweenShortcuts.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/Throw.h"

namespace
{
using NuvraEngine::Transform;
using NuvraEngine::Vector3;

// The cast is unchecked, so the target must really be a Transform. The engine's conversion to bool
// is false for null and also for a destroyed object whose pointer is still set, which a plain null
// test would miss.
Transform* LiveTransform(System::Object* target)
{
    auto* transform = static_cast<Transform*>(target);
    return NuvraEngine::Object::op_Implicit(transform) ? transform : nullptr;
}

// The three values of a transform's vector property (Euler angles, world position).
template <Vector3 (Transform::*Get)()>
void GetVector(System::Object* target, float* values)
{
    // A dead target leaves the array as the caller passed it.
    if (Transform* transform = LiveTransform(target))
    {
        const Vector3 value = (transform->*Get)();
        values[0] = value.x;
        values[1] = value.y;
        values[2] = value.z;
    }
}

// Writes all three components at every step, so a tween made with it competes with a one-axis
// tween on the same property, for example DOMove with DOMoveY.
template <void (Transform::*Set)(Vector3)>
void SetVector(System::Object* target, const float* values)
{
    if (Transform* transform = LiveTransform(target))
        (transform->*Set)(Vector3{values[0], values[1], values[2]});
}

// One coordinate of the local position.
template <int Axis>
void GetLocal(System::Object* target, float* values)
{
    if (Transform* transform = LiveTransform(target))
        values[0] = Axis == 0 ? transform->get_localPosition().x : transform->get_localPosition().y;
}

// Reads the position afresh before changing one coordinate: with the transform at (1, 7, 0),
// writing 5 to axis 0 gives (5, 7, 0), so X and Y tweens can run side by side. An Axis other than
// 0 means y.
template <int Axis>
void SetLocal(System::Object* target, const float* values)
{
    if (Transform* transform = LiveTransform(target))
    {
        Vector3 position = transform->get_localPosition();
        (Axis == 0 ? position.x : position.y) = values[0];
        transform->set_localPosition(position);
    }
}

void GetHeight(System::Object* target, float* values)
{
    if (Transform* transform = LiveTransform(target))
        values[0] = transform->get_position().y;
}

// The same read, change and write as SetLocal, but in world space, so x and z moved by other code
// since the last frame survive.
void SetHeight(System::Object* target, const float* values)
{
    if (Transform* transform = LiveTransform(target))
    {
        Vector3 position = transform->get_position();
        position.y = values[0];
        transform->set_position(position);
    }
}

// The cast to RectTransform is unchecked as well; it holds because only DOAnchorPos hands this
// pair to the library, and it takes a RectTransform. A null from LiveTransform stays null through
// the cast.
void GetAnchored(System::Object* target, float* values)
{
    if (auto* rect = static_cast<NuvraEngine::RectTransform*>(LiveTransform(target)))
    {
        const NuvraEngine::Vector2 value = rect->get_anchoredPosition();
        values[0] = value.x;
        values[1] = value.y;
    }
}

void SetAnchored(System::Object* target, const float* values)
{
    if (auto* rect = static_cast<NuvraEngine::RectTransform*>(LiveTransform(target)))
        rect->set_anchoredPosition(NuvraEngine::Vector2{values[0], values[1]});
}

void GetAnchoredX(System::Object* target, float* values)
{
    if (auto* rect = static_cast<NuvraEngine::RectTransform*>(LiveTransform(target)))
        values[0] = rect->get_anchoredPosition().x;
}

// Takes y from the rectangle at the moment of writing, so a change of y made elsewhere is not
// undone.
void SetAnchoredX(System::Object* target, const float* values)
{
    if (auto* rect = static_cast<NuvraEngine::RectTransform*>(LiveTransform(target)))
        rect->set_anchoredPosition(NuvraEngine::Vector2{values[0], rect->get_anchoredPosition().y});
}

// The alpha adapters need their own cast: giving them a Transform, or giving the transform
// adapters a Graphic, would treat the object as the wrong type.
NuvraEngine::UI::Graphic* LiveGraphic(System::Object* target)
{
    auto* graphic = static_cast<NuvraEngine::UI::Graphic*>(target);
    return NuvraEngine::Object::op_Implicit(graphic) ? graphic : nullptr;
}

void GetAlpha(System::Object* target, float* values)
{
    if (NuvraEngine::UI::Graphic* graphic = LiveGraphic(target))
        values[0] = graphic->get_color().a;
}

void SetAlpha(System::Object* target, const float* values)
{
    NuvraEngine::UI::Graphic* graphic = LiveGraphic(target);
    if (graphic == nullptr)
        return;
    NuvraEngine::Color colour = graphic->get_color();
    colour.a = values[0];
    graphic->set_color(colour);
}

// Raises at the call that makes the tween, instead of leaving a tween that would silently write
// nothing.
void CheckTarget(Transform* transform)
{
    if (!NuvraEngine::Object::op_Implicit(transform))
        Runtime::ThrowNullReference();
}

void LogTweenWarning(const char* message)
{
    NUVRA_WARNING_MSG(Format("Tweening: %s", message).c_str());
}
} // namespace

// The rotate mode is set before the tweener is returned, so the caller receives it with the mode
// already in place.
DG::Tweening::Tweener* TweenShortcuts::DORotate(Transform* transform, Vector3 endValue, float duration,
                                                DG::Tweening::RotateMode mode)
{
    CheckTarget(transform);
    const float end[3] = {endValue.x, endValue.y, endValue.z};
    DG::Tweening::Tweener* tweener = DG::Tweening::DOTween::To(
        transform, &GetVector<&Transform::get_eulerAngles>, &SetVector<&Transform::set_eulerAngles>, end, 3, duration);
    tweener->SetRotateMode(mode);
    return tweener;
}

DG::Tweening::Tweener* TweenShortcuts::DOLocalRotate(Transform* transform, Vector3 endValue, float duration,
                                                     DG::Tweening::RotateMode mode)
{
    CheckTarget(transform);
    const float end[3] = {endValue.x, endValue.y, endValue.z};
    DG::Tweening::Tweener* tweener = DG::Tweening::DOTween::To(transform, &GetVector<&Transform::get_localEulerAngles>,
                                                               &SetVector<&Transform::set_localEulerAngles>, end, 3, duration);
    tweener->SetRotateMode(mode);
    return tweener;
}

// The tween's target is the graphic, not its transform, so DOKill has to be given the graphic to
// stop a fade.
DG::Tweening::Tweener* TweenShortcuts::DOFade(NuvraEngine::UI::Graphic* graphic, float endAlpha, float duration)
{
    if (LiveGraphic(graphic) == nullptr)
        Runtime::ThrowNullReference();
    const float end[1] = {endAlpha};
    return DG::Tweening::DOTween::To(graphic, &GetAlpha, &SetAlpha, end, 1, duration);
}

DG::Tweening::Tweener* TweenShortcuts::DOMoveY(Transform* transform, float endValue, float duration, bool snapping)
{
    CheckTarget(transform);
    const float end[1] = {endValue};
    DG::Tweening::Tweener* tweener = DG::Tweening::DOTween::To(transform, &GetHeight, &SetHeight, end, 1, duration);
    tweener->SetSnapping(snapping);
    return tweener;
}

DG::Tweening::Tweener* TweenShortcuts::DOMove(Transform* transform, Vector3 endValue, float duration)
{
    CheckTarget(transform);
    const float end[3] = {endValue.x, endValue.y, endValue.z};
    return DG::Tweening::DOTween::To(transform, &GetVector<&Transform::get_position>,
                                     &SetVector<&Transform::set_position>, end, 3, duration);
}

DG::Tweening::Tweener* TweenShortcuts::DOLocalMove(Transform* transform, Vector3 endValue, float duration)
{
    CheckTarget(transform);
    const float end[3] = {endValue.x, endValue.y, endValue.z};
    return DG::Tweening::DOTween::To(transform, &GetVector<&Transform::get_localPosition>,
                                     &SetVector<&Transform::set_localPosition>, end, 3, duration);
}

DG::Tweening::Tweener* TweenShortcuts::DOScale(Transform* transform, Vector3 endValue, float duration)
{
    CheckTarget(transform);
    const float end[3] = {endValue.x, endValue.y, endValue.z};
    return DG::Tweening::DOTween::To(transform, &GetVector<&Transform::get_localScale>,
                                     &SetVector<&Transform::set_localScale>, end, 3, duration);
}

// A value of 2 becomes the end (2, 2, 2); the check for a live transform is left to the vector
// overload.
DG::Tweening::Tweener* TweenShortcuts::DOScale(Transform* transform, float endValue, float duration)
{
    return DOScale(transform, Vector3{endValue, endValue, endValue}, duration);
}

DG::Tweening::Tweener* TweenShortcuts::DOLocalMoveX(Transform* transform, float endValue, float duration)
{
    CheckTarget(transform);
    return DG::Tweening::DOTween::To(transform, &GetLocal<0>, &SetLocal<0>, endValue, duration);
}

DG::Tweening::Tweener* TweenShortcuts::DOLocalMoveY(Transform* transform, float endValue, float duration)
{
    CheckTarget(transform);
    return DG::Tweening::DOTween::To(transform, &GetLocal<1>, &SetLocal<1>, endValue, duration);
}

// The array holds a swing for each axis, not an end value: with z at 30 and a strength of 10 in z,
// the angle swings around 30 rather than moving to 10.
DG::Tweening::Tweener* TweenShortcuts::DOShakeRotation(Transform* transform, float duration, Vector3 strength,
                                                       int32_t vibrato, float randomness)
{
    CheckTarget(transform);
    const float swing[3] = {strength.x, strength.y, strength.z};
    return DG::Tweening::DOTween::Shake(transform, &GetVector<&Transform::get_localEulerAngles>,
                                        &SetVector<&Transform::set_localEulerAngles>, swing, 3, duration, vibrato,
                                        randomness);
}

int32_t TweenShortcuts::DOKill(NuvraEngine::Object* target, bool complete)
{
    return DG::Tweening::DOTween::Kill(target, complete);
}

DG::Tweening::Tweener* TweenShortcuts::DOAnchorPos(NuvraEngine::RectTransform* transform, NuvraEngine::Vector2 endValue,
                                                   float duration)
{
    CheckTarget(transform);
    const float end[2] = {endValue.x, endValue.y};
    return DG::Tweening::DOTween::To(transform, &GetAnchored, &SetAnchored, end, 2, duration);
}

// The address of the parameter serves as an array of one value, matching the count of 1.
DG::Tweening::Tweener* TweenShortcuts::DOAnchorPosX(NuvraEngine::RectTransform* transform, float endValue, float duration)
{
    CheckTarget(transform);
    return DG::Tweening::DOTween::To(transform, &GetAnchoredX, &SetAnchoredX, &endValue, 1, duration);
}

// Call it from one place only, since each call advances the tweens by a whole frame. While the
// time scale is 0 the delta is 0 and they stand still.
void TweenShortcuts::UpdateFrame()
{
    DG::Tweening::DOTween::ManualUpdate(NuvraEngine::Time::get_deltaTime());
}

void TweenShortcuts::InstallWarningLog()
{
    DG::Tweening::DOTween::SetWarningHandler(&LogTweenWarning);
}
