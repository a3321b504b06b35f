/*
 * Intersects rectangles given as corner and size, and folds a list of mask rectangles into one
 * clip rectangle by repeated use of RectIntersect.
 */
#include "engine/ui/Clipping.h"

#include "engine/ui/RectMask2D.h"
#include "platform/runtime/System/Collections/Generic/List.h"

#include <algorithm>

namespace NuvraEngine::UI
{
Rect Clipping::RectIntersect(Rect a, Rect b)
{
    const float xMin = std::max(a.x, b.x);
    const float xMax = std::min(a.x + a.width, b.x + b.width);
    const float yMin = std::max(a.y, b.y);
    const float yMax = std::min(a.y + a.height, b.y + b.height);
    // The >= keeps rectangles that only touch: x ranges 0 to 10 and 10 to 20 give a zero-width
    // result at x 10.
    if (xMax >= xMin && yMax >= yMin)
        return Rect{xMin, yMin, xMax - xMin, yMax - yMin};
    return Rect{};
}

Rect Clipping::FindCullAndClipWorldRect(System::Collections::Generic::List<RectMask2D*>* masks, bool& valid)
{
    valid = false;
    if (masks->GetCount() == 0)
        return Rect{};
    // The first mask seeds the result; meeting it again at index 0 restricts nothing further.
    Rect r = masks->Get(0)->get_rectInCanvas();
    for (int32_t i = 0; i < masks->GetCount(); ++i)
        r = RectIntersect(r, masks->Get(i)->get_rectInCanvas());
    // Touching masks, which RectIntersect lets through with zero width or height, are rejected
    // here.
    if (r.width <= 0.0f || r.height <= 0.0f)
        return Rect{};
    valid = true;
    return Rect{r.x, r.y, (r.x + r.width) - r.x, (r.y + r.height) - r.y};
}
} // namespace NuvraEngine::UI
