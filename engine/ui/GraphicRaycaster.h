// NuvraEngine.UI.GraphicRaycaster: the raycaster of a canvas. It tests the pointer against the
// graphics its canvas draws (from the graphic registry, not a hierarchy walk), front to back,
// optionally drops graphics that face away from the viewer, and lets 2D or 3D physics objects in
// front of a camera or world-space canvas block the UI behind them. Stored fields:
// "m_IgnoreReversedGraphics" (former "ignoreReversedGraphics"), "m_BlockingObjects" (former
// "blockingObjects"), "m_BlockingMask". Main thread only: the sorting list is shared by all
// graphic raycasters, so raycasts must not overlap.
#pragma once

#include "engine/ui/events/BaseRaycaster.h"

#include <cstdint>

namespace NuvraEngine
{
class Canvas;
}

namespace NuvraEngine::UI
{
class Graphic;

class GraphicRaycaster : public BaseRaycaster
{
public:
    enum class BlockingObjects : int32_t
    {
        None = 0,
        TwoD = 1,
        ThreeD = 2,
        All = 3,
    };
    using GraphicList = System::Collections::Generic::List<Graphic*>;

    GraphicRaycaster();

    bool get_ignoreReversedGraphics() const { return m_IgnoreReversedGraphics; }
    void set_ignoreReversedGraphics(bool value) { m_IgnoreReversedGraphics = value; }
    BlockingObjects get_blockingObjects() const { return m_BlockingObjects; }
    void set_blockingObjects(BlockingObjects value) { m_BlockingObjects = value; }
    int32_t get_blockingMask() const { return m_BlockingMask; }
    void set_blockingMask(int32_t value) { m_BlockingMask = value; }
    Canvas* get_canvas();

    // Overlay canvases: the canvas's sorting / render order; others the lowest value.
    int32_t get_sortOrderPriority() override;
    int32_t get_renderOrderPriority() override;
    // None for an overlay canvas or a camera canvas without camera; else the canvas's camera, or
    // the main camera.
    Camera* get_eventCamera() override;
    // Appends the hits under the pointer, front first.
    void Raycast(PointerEventData* eventData, System::Collections::Generic::List<RaycastResult>* resultAppendList) override;

    // The graphics of the canvas under the point, the one drawn last first.
    static void RaycastGraphics(Canvas* canvas, Camera* eventCamera, Vector2 pointerPosition, GraphicList* results);
    // b's depth compared with a's: greater depths first.
    static int32_t CompareDepthDescending(Graphic* a, Graphic* b);

    static void RegisterClass(Runtime::ClassBuilder<GraphicRaycaster>& builder);

private:
    bool m_IgnoreReversedGraphics = true;
    BlockingObjects m_BlockingObjects = BlockingObjects::None;
    int32_t m_BlockingMask = -1;
    Canvas* m_Canvas = nullptr;
    GraphicList* m_RaycastResults;
};
} // namespace NuvraEngine::UI
