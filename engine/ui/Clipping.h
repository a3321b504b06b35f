// NuvraEngine.UI.Clipping: the rectangle arithmetic of rect clipping. `RectIntersect` is the
// overlap of two rectangles (zero width or height when they touch, all zero when they are apart);
// `FindCullAndClipWorldRect` intersects the canvas rectangles of a chain of rect masks and says
// whether the result has positive width and height (the result is in the canvas's local space,
// despite the name). Stateless; main thread.
#pragma once

#include "engine/scripting/api/math/Geometry.h"

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace NuvraEngine::UI
{
class RectMask2D;

class Clipping
{
public:
    static Rect RectIntersect(Rect a, Rect b);
    // All zero and not valid for an empty list or an empty intersection.
    static Rect FindCullAndClipWorldRect(System::Collections::Generic::List<RectMask2D*>* masks, bool& valid);
};
} // namespace NuvraEngine::UI
