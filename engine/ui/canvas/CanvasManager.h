// `UI::CanvasManager`: the one record of the canvases drawn on their own (roots and nested
// canvases that override sorting, in draw order), the renderers whose data changed per canvas, and
// the player-loop hooks 84 to 89 over them. Created by `CanvasManager::Create` (module start),
// destroyed by `CanvasManager::Destroy`. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace UI
{
class Canvas;
class CanvasRenderer;

class CanvasManager
{
public:
    // Creates the manager and sets the canvas hooks; does nothing when it exists.
    static void Create();
    // Clears the hooks, frees the lists.
    static void Destroy();
    // The manager, or null.
    static CanvasManager* Get();

    // Adds by the canvas-list rule: a canvas not of mode 0 is appended; an overlay canvas goes
    // before the first listed canvas whose sorting order is greater.
    void AddCanvas(Canvas& canvas);
    // Also drops the canvas's dirty set.
    void RemoveCanvas(Canvas& canvas);
    // Orders canvases of one mode: overlay by sorting order (stable), camera mode by plane distance
    // (farther first).
    void SortCanvases();
    const std::vector<Canvas*>& GetCanvases() const { return m_Canvases; }
    int32_t IndexOf(const Canvas& canvas) const;

    void AddDirtyRenderer(Canvas& canvas, CanvasRenderer& renderer);
    void RemoveDirtyRenderer(Canvas& canvas, CanvasRenderer& renderer);
    void RemoveDirtyCanvas(Canvas& canvas);
    // Synchronises the canvas's dirty renderers and empties its set.
    void SynchroniseDirtyRenderers(Canvas& canvas);

    // The hooks, callable directly (tests).
    static void RefreshRectTransforms();       // 87
    static void PlaceCameraCanvases();         // 88
    static void WillRenderCanvases();          // 89
    static void SubmitWorldCanvases();         // 84
    static void SubmitCameraCanvases();        // 85
    static void RenderOverlays();              // 86
    // Draws the overlay canvases into the current target of the given pixel size.
    static void RenderOverlays(int32_t screenWidth, int32_t screenHeight);

    // Called by hook 89 before the canvases update ("SendWillRenderCanvases" of the managed
    // Canvas class); null for none.
    using WillRenderCallback = void (*)();
    static void SetWillRenderCallback(WillRenderCallback callback);

private:
    std::vector<Canvas*> m_Canvases;
    std::map<Canvas*, std::set<CanvasRenderer*>> m_DirtyRenderers;
};
} // namespace UI
