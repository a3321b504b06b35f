// NuvraEngine.UI.LayoutRebuildRequest: the deferred layout pass. A component
// whose layout may have changed marks its rect; the request climbs to the rect's layout root and
// queues one rebuild per root with the canvas update registry. Main thread only.
#pragma once

namespace NuvraEngine
{
class RectTransform;
}

namespace NuvraEngine::UI
{
class LayoutRebuildRequest
{
public:
    // Queues a rebuild of the rect's layout root; nothing for a missing rect or a rect that no
    // layout driver controls.
    static void MarkForRebuild(RectTransform* rect);
};
} // namespace NuvraEngine::UI
