// NuvraEngine.UI.GraphicRegistry: the process-wide map from each canvas to the enabled graphics
// below it, which the graphics keep up to date themselves (Graphic's enable, disable and parent
// hooks) and the graphic raycaster reads instead of walking the hierarchy. A canvas's set stays in
// the map once made, also when it becomes empty. The registry holds references only; it owns
// neither canvases nor graphics. Created on first use, never destroyed. Main thread only.
#pragma once

#include "engine/ui/IndexedElementSet.h"

#include <cstdint>
#include <unordered_map>

namespace NuvraEngine
{
class Canvas;
}

namespace NuvraEngine::UI
{
class Graphic;

class GraphicRegistry
{
public:
    using GraphicSet = IndexedElementSet<Graphic>;

    static GraphicRegistry& GetInstance();
    // Nothing for an engine-null canvas; a graphic already listed is not added twice.
    static void RegisterGraphicForCanvas(Canvas* canvas, Graphic* graphic);
    // Nothing for an engine-null canvas or one without a set.
    static void UnregisterGraphicForCanvas(Canvas* canvas, Graphic* graphic);
    // The canvas's set, or the one shared empty set (never filled). Walk it by index.
    static const GraphicSet& GetGraphicsForCanvas(Canvas* canvas);

private:
    GraphicRegistry() = default;

    // Keyed by the canvas's instance ID (engine object identity).
    std::unordered_map<int32_t, GraphicSet*> m_Graphics;
};
} // namespace NuvraEngine::UI
