// MapWindow: window 41, the game's map. Built so far: the area map's parts that the main screen's
// minimap borrows into its own slot (the image map's viewport and content with the scene image
// and its target flag, the grid map's viewport, frame and content with its target flag, the
// portrait image, the map kind and the image map's scale factor), the place each borrowed part
// came from (taken in the init hook, so the minimap can give it back), the minimap's scale and
// Close, which with back set returns to the main screen. The waypoint view, the drawing of the
// area map and its markers are not built yet, so Close has no entries to release. Owned by the
// UI manager's registry once loaded; main thread.
// Block 7 of the game's windows.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "game/ui/WindowBase.h"

#include <cstdint>

namespace NuvraEngine
{
class RectTransform;
class Transform;
} // namespace NuvraEngine

namespace NuvraEngine::UI
{
class Graphic;
class Image;
} // namespace NuvraEngine::UI

class MapWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 41;
    // The image map's scale factor: the scene image's width over this.
    static constexpr float kScaleWidth = 200.0f;
    static constexpr uint8_t kImageMapKind = 1;
    static constexpr uint8_t kGridMapKind = 2;

    MapWindow() {}

    System::String* GetWindowName() override;
    // Remembers the parents of the image map's and the grid map's viewports.
    void OnInit() override;
    // Empties the tracked entries; with back set, returns to the main screen.
    void Close(bool back);
    // The place a viewport came from (its parent when the window was initialised; null before).
    NuvraEngine::Transform* GetImageMapHome() const { return imageMapHome; }
    NuvraEngine::Transform* GetGridMapHome() const { return gridMapHome; }

    // The minimap's scale (1 while the map is its own, 0.6 while the main screen borrows it),
    // stored and returned as a local scale.
    static NuvraEngine::Vector3 SetMinimapScale(float scale);
    static float GetMinimapScale() { return s_MinimapScale; }
    // The window 41 of the UI manager when it is a MapWindow, else null.
    static MapWindow* Get();
    static void ResetStatics() { s_MinimapScale = 1.0f; }

    NuvraEngine::UI::Image* portraitImage = nullptr;
    uint8_t mapKind = 0;
    NuvraEngine::UI::Graphic* imageMapTargetFlag = nullptr;
    NuvraEngine::RectTransform* imageMapViewport = nullptr;
    NuvraEngine::RectTransform* imageMapContent = nullptr;
    float imageMapScaleFactor = 0.0f;
    NuvraEngine::UI::Image* sceneImage = nullptr;
    NuvraEngine::UI::Graphic* gridMapTargetFlag = nullptr;
    NuvraEngine::RectTransform* gridMapViewport = nullptr;
    NuvraEngine::RectTransform* gridMapFrame = nullptr;
    NuvraEngine::RectTransform* gridContent = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<MapWindow>& builder);

private:
    NuvraEngine::Transform* imageMapHome = nullptr;
    NuvraEngine::Transform* gridMapHome = nullptr;
    static inline float s_MinimapScale = 1.0f;
};

// Registers the map window's class; later calls do nothing.
void RegisterMinimapClasses();
