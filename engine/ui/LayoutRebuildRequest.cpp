#include "engine/ui/LayoutRebuildRequest.h"

namespace NuvraEngine::UI
{
void LayoutRebuildRequest::MarkForRebuild(RectTransform* rect)
{
    // No component drives layout yet, so no rect has a layout root to queue.
    (void)rect;
}
} // namespace NuvraEngine::UI
