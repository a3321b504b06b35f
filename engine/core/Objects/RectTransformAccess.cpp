/*
 * Gives code that holds a plain `Transform` access to the rect-transform layout without a cast of
 * its own. Each function goes through `AsRect`, which checks the class at run time, and returns
 * false for another kind of transform, leaving the output or the object untouched. Writes use the
 * `RectTransform` setters, so a changed value is laid out and propagated at once.
 */
#include "engine/core/Objects/RectTransformAccess.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/RectTransform.h"

namespace
{
UI::RectTransform* AsRect(Nuvra::Transform& transform)
{
    return IsObjectDerivedFrom(&transform, UI::RectTransform::kClassID) ? static_cast<UI::RectTransform*>(&transform) : nullptr;
}
} // namespace

bool GetRectTransformField(const Nuvra::Transform& transform, RectTransformField field, Vector2f& value)
{
    // `AsRect` takes a mutable transform, hence the cast; the getters used below change nothing.
    UI::RectTransform* rect = AsRect(const_cast<Nuvra::Transform&>(transform));
    if (rect == nullptr)
        return false;
    // A new field needs a case here and in `SetRectTransformField`; an unmatched value would fall
    // through and still return true.
    switch (field)
    {
    case RectTransformField::kAnchorMin: value = rect->GetAnchorMin(); break;
    case RectTransformField::kAnchorMax: value = rect->GetAnchorMax(); break;
    case RectTransformField::kAnchoredPosition: value = rect->GetAnchoredPosition(); break;
    case RectTransformField::kSizeDelta: value = rect->GetSizeDelta(); break;
    case RectTransformField::kPivot: value = rect->GetPivot(); break;
    }
    return true;
}

bool SetRectTransformField(Nuvra::Transform& transform, RectTransformField field, const Vector2f& value)
{
    UI::RectTransform* rect = AsRect(transform);
    if (rect == nullptr)
        return false;
    switch (field)
    {
    case RectTransformField::kAnchorMin: rect->SetAnchorMin(value); break;
    case RectTransformField::kAnchorMax: rect->SetAnchorMax(value); break;
    case RectTransformField::kAnchoredPosition: rect->SetAnchoredPosition(value); break;
    case RectTransformField::kSizeDelta: rect->SetSizeDelta(value); break;
    case RectTransformField::kPivot: rect->SetPivot(value); break;
    }
    // True means that the transform has the field, not that its value changed: the setter ignores
    // a value approximately equal to the stored one.
    return true;
}

bool GetRectTransformRect(const Nuvra::Transform& transform, float out[4])
{
    // Here the cast matters: `GetRect` may compute a missing rect first, which can move the local
    // position of this object and its ancestors despite the const parameter.
    UI::RectTransform* rect = AsRect(const_cast<Nuvra::Transform&>(transform));
    if (rect == nullptr)
        return false;
    const UI::RectTransform::Rectf r = rect->GetRect();
    // x and y are relative to the pivot, so a 100 by 100 rect with a centred pivot yields -50,
    // -50, 100, 100.
    out[0] = r.x;
    out[1] = r.y;
    out[2] = r.width;
    out[3] = r.height;
    return true;
}

bool GetRectTransformSizeDelta(const Nuvra::Transform& transform, Vector2f& value)
{
    UI::RectTransform* rect = AsRect(const_cast<Nuvra::Transform&>(transform));
    if (rect != nullptr)
        value = rect->GetSizeDelta();
    return rect != nullptr;
}

bool SetRectTransformSizeDelta(Nuvra::Transform& transform, const Vector2f& value)
{
    UI::RectTransform* rect = AsRect(transform);
    if (rect != nullptr)
        rect->SetSizeDelta(value);
    return rect != nullptr;
}

bool GetRectTransformAnchoredPosition(const Nuvra::Transform& transform, Vector2f& value)
{
    UI::RectTransform* rect = AsRect(const_cast<Nuvra::Transform&>(transform));
    if (rect != nullptr)
        value = rect->GetAnchoredPosition();
    return rect != nullptr;
}

bool SetRectTransformAnchoredPosition(Nuvra::Transform& transform, const Vector2f& value)
{
    UI::RectTransform* rect = AsRect(transform);
    if (rect != nullptr)
        rect->SetAnchoredPosition(value);
    return rect != nullptr;
}
