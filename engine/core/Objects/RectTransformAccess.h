// The layout fields of a rect transform reached through its Transform base, for code that must
// not see the UI namespace (it collides with a C library's type of that name). Each answers false
// and changes nothing when the transform is not a rect transform. Main thread only.
#pragma once

#include "engine/core/Math/Vector2f.h"

namespace Nuvra
{
class Transform;
}

bool GetRectTransformSizeDelta(const Nuvra::Transform& transform, Vector2f& value);
// Nothing when the value is approximately the stored one (the rect transform's own rule).
bool SetRectTransformSizeDelta(Nuvra::Transform& transform, const Vector2f& value);
bool GetRectTransformAnchoredPosition(const Nuvra::Transform& transform, Vector2f& value);
bool SetRectTransformAnchoredPosition(Nuvra::Transform& transform, const Vector2f& value);
