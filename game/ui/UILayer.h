// UILayer: the layers of the UI root, farthest from the UI camera first. Every value below the
// world layer names a layer root under the screen canvas (the root object carries the value's
// name); windows of the world layer hang under the world canvas instead. WindowId: the ids of
// the game's windows that the UI framework itself names.
#pragma once

#include <cstdint>

enum class UILayer : uint8_t
{
    Base = 0,
    Scene = 1,
    Main = 2,
    Panel = 3,
    Feature = 4,
    Overlay = 5,
    Popup = 6,
    Notice = 7,
    Guide = 8,
    Top = 9,
    World = 10,
};

// The value names in declaration order (the names of the layer roots).
inline constexpr const char* kUILayerNames[] = {"Base",    "Scene", "Main",   "Panel", "Feature", "Overlay",
                                                "Popup",   "Notice", "Guide", "Top",   "World"};
inline constexpr int32_t kUILayerCount = static_cast<int32_t>(sizeof(kUILayerNames) / sizeof(kUILayerNames[0]));

enum class WindowId : int32_t
{
    None = 0,
    Dialog = 1,
    Main = 2,
    Wait = 3,
    Tip = 5,
    Hud = 8,
    HudBar = 49,
    HudMenu = 51,
    FeatureEntry = 45,
    MainScreen = 101,
    HudExtra = 103,
    DebugPanel = 999,
};
