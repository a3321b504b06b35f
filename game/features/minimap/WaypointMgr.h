// WaypointMgr: the purpose the map window (window 41) was last opened for: 1 the waypoint view,
// 2 the area view (0 until it is first opened). Built so far: OpenMap, which stores the purpose
// and opens the window through the navigation stack (while window 41 is neither loaded nor
// loadable from a prefab, the closed-feature tip instead), and the purpose's getter; the
// waypoint rows, their locks and the selection are not built yet. Main thread.
// Block 7 of the game's windows.
#pragma once

#include <cstdint>

class WaypointMgr final
{
public:
    // The map window (window 41, MapWindow) the waypoints are picked on.
    static constexpr int32_t kMapWindowId = 41;
    static constexpr uint8_t kWaypointPurpose = 1;
    static constexpr uint8_t kAreaPurpose = 2;

    static void OpenMap(uint8_t purpose);
    static uint8_t GetOpenPurpose() { return s_Purpose; }
    static void ResetStatics() { s_Purpose = 0; }

private:
    static inline uint8_t s_Purpose = 0;
};
