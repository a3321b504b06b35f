// The layout fields of a rect transform reached through its Transform base, for code that must
// not see the UI namespace (it collides with a C library's type of that name). Each answers false
// and changes nothing when the transform is not a rect transform. Main thread only.
#pragma once

#include "engine/core/Math/Vector2f.h"

namespace Nuvra
{
class Transform;
}

// The five stored layout values by field.
enum class RectTransformField : int
{
    kAnchorMin = 0,
    kAnchorMax = 1,
    kAnchoredPosition = 2,
    kSizeDelta = 3,
    kPivot = 4,
};
bool GetRectTransformField(const Nuvra::Transform& transform, RectTransformField field, Vector2f& value);
bool SetRectTransformField(Nuvra::Transform& transform, RectTransformField field, const Vector2f& value);
// The rect (x, y relative to the pivot, width, height) in the transform's local space.
bool GetRectTransformRect(const Nuvra::Transform& transform, float out[4]);

bool GetRectTransformSizeDelta(const Nuvra::Transform& transform, Vector2f& value);
// Nothing when the value is approximately the stored one (the rect transform's own rule).
bool SetRectTransformSizeDelta(Nuvra::Transform& transform, const Vector2f& value);
bool GetRectTransformAnchoredPosition(const Nuvra::Transform& transform, Vector2f& value);
bool SetRectTransformAnchoredPosition(Nuvra::Transform& transform, const Vector2f& value);
