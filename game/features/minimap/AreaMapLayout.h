// The area map's numbers, apart from its widgets (the map window and its benchmark share them).
// GridCellRecord: one cell of the map's grid cell table (position code: column = code / 100, row
// = code % 100; hidden marker 99: not shown; cell type; rotation in degrees). GridCellTable: the
// map's grid cells in the table's key order: the data manager's cell table of the current map
// ("DataTable02", which the per-map table routine loads), each row read as a cell (its key the
// code, its second byte the hidden marker, its fourth the cell type, its last value the
// rotation); Store refills that table (a later row of a code replaces the earlier one in its
// place). AreaMapLayout: a cell's
// place for a cell size, the grid bounds (0 stands for a bound not yet set), the cell sprite's
// type (1-6, else 4), the markers' ascending order by their order byte, a marker's place on the
// grid (shifted by 22.5, scaled by the grid unit, offset by a cell), the rotation of a vector by
// degrees, the content placement that puts the arrow in the middle of its viewport and the
// placement of a picture that keeps a point in view without uncovering the viewport's edges.
// MapViewState: the map's current view (1 waypoints, 2 area; 0 before the first), the player's
// map position (world x, world z), facing (degrees) and the map's zoom (1 to start with).
// Plain data; main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"

#include <cstdint>
#include <utility>
#include <vector>

struct GridCellRecord
{
    uint16_t code = 0;
    uint8_t value2 = 0;
    uint8_t hiddenMarker = 0;
    uint8_t value4 = 0;
    uint8_t cellType = 0;
    uint16_t rotation = 0;
};

class GridCellTable
{
public:
    static void Store(const std::vector<GridCellRecord>& rows);
    static int32_t GetCount();
    // Index below GetCount.
    static GridCellRecord At(int32_t index);
    static void Clear() { Store({}); }
};

class AreaMapLayout
{
public:
    static constexpr uint8_t kHiddenCell = 99;
    static constexpr int32_t kCellCount = 20;
    static constexpr float kCellUnits = 45.0f;
    static constexpr float kGridShift = 22.5f;
    static constexpr uint8_t kDefaultCellType = 4;

    struct Bounds
    {
        float minX = 0.0f;
        float minY = 0.0f;
        float maxX = 0.0f;
        float maxY = 0.0f;
        void Add(NuvraEngine::Vector2 p);
    };

    static uint8_t CellSpriteType(uint8_t cellType);
    static NuvraEngine::Vector2 CellPosition(uint16_t code, float cellSize);
    // 1 when b's order is smaller than a's, -1 when a's is smaller, 0 when equal.
    static int32_t CompareOrder(int32_t a, int32_t b);
    static NuvraEngine::Vector2 GridPoint(float x, float y, float unit, NuvraEngine::Vector2 offset);
    static NuvraEngine::Vector2 RotateVector(NuvraEngine::Vector2 v, float degrees);
    // The content's anchored position that puts the arrow (content-local p, the content turned
    // by degrees, zoomed by scale) on the viewport's centre c.
    static NuvraEngine::Vector2 CentreContent(NuvraEngine::Vector2 p, float degrees, float scale,
                                              NuvraEngine::Vector2 c);
    // One axis of the picture's placement: -m while |m| <= l, else -l for m >= 0 and +l below.
    static float KeepInView(float m, float l);
    // The limit of an axis for a picture and viewport size: |picture - viewport| / 2.
    static float ViewLimit(float picture, float viewport);
};

class MapViewState
{
public:
    static constexpr uint8_t kWaypointView = 1;
    static constexpr uint8_t kAreaView = 2;

    static uint8_t GetView() { return s_View; }
    static void SetView(uint8_t view) { s_View = view; }
    static NuvraEngine::Vector2 GetPlayerPosition() { return s_Player; }
    static void SetPlayerPosition(NuvraEngine::Vector2 p) { s_Player = p; }
    static float GetFacing() { return s_Facing; }
    static void SetFacing(float degrees) { s_Facing = degrees; }
    static float GetScale() { return s_Scale; }
    static void SetScale(float scale) { s_Scale = scale; }
    static void ResetStatics()
    {
        s_View = 0;
        s_Player = NuvraEngine::Vector2{0.0f, 0.0f};
        s_Facing = 0.0f;
        s_Scale = 1.0f;
    }

private:
    static inline uint8_t s_View = 0;
    static inline NuvraEngine::Vector2 s_Player{0.0f, 0.0f};
    static inline float s_Facing = 0.0f;
    static inline float s_Scale = 1.0f;
};
