/*
 * Stores and reads the map's grid cells through DataMgr and does the arithmetic that places,
 * rotates and centres map content. Apart from the table access and Bounds, which accumulates
 * points, the functions depend only on their arguments.
 */
#include "game/features/minimap/AreaMapLayout.h"

#include "game/data/DataMgr.h"
#include "game/data/records/MapPropRow.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"

#include <cmath>

void GridCellTable::Store(const std::vector<GridCellRecord>& rows)
{
    auto* cells = System::ArrayOf<MapCellRow>::New(static_cast<int32_t>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const GridCellRecord& cell = rows[i];
        // Filled by position; At reads the fields back in the same order, so both must change
        // together.
        cells->At(static_cast<int32_t>(i)) = MapCellRow{cell.code, cell.value2, cell.hiddenMarker, cell.value4, cell.cellType, cell.rotation};
    }
    DataMgr::get_Instance()->StoreDataTable02(cells);
}

int32_t GridCellTable::GetCount()
{
    return DataMgr::get_Instance()->GetDataTable02()->GetCount();
}

// The index is a position in the table's values, from 0 to GetCount() - 1, not a cell code.
GridCellRecord GridCellTable::At(int32_t index)
{
    const MapCellRow row = DataMgr::get_Instance()->GetDataTable02()->GetValues()->At(index);
    return GridCellRecord{row.key, row.value2, row.value3, row.value4, row.value5, row.value6};
}

void AreaMapLayout::Bounds::Add(NuvraEngine::Vector2 p)
{
    // A side equal to 0 counts as unset and takes the point's coordinate.
    if (p.x > maxX || maxX == 0.0f)
        maxX = p.x;
    if (p.y > maxY || maxY == 0.0f)
        maxY = p.y;
    if (p.x < minX || minX == 0.0f)
        minX = p.x;
    if (p.y < minY || minY == 0.0f)
        minY = p.y;
}

uint8_t AreaMapLayout::CellSpriteType(uint8_t cellType)
{
    return cellType >= 1 && cellType <= 6 ? cellType : kDefaultCellType;
}

NuvraEngine::Vector2 AreaMapLayout::CellPosition(uint16_t code, float cellSize)
{
    // The code is column * 100 + row, both counted from 1. Code 305 with cell size 10 gives column
    // 3, row 5 and position (30, 50).
    const int32_t column = code / 100;
    const int32_t row = code % 100;
    return NuvraEngine::Vector2{cellSize + static_cast<float>(column - 1) * cellSize,
                                cellSize + static_cast<float>(row - 1) * cellSize};
}

int32_t AreaMapLayout::CompareOrder(int32_t a, int32_t b)
{
    // Ascending order by comparison; a subtraction could overflow.
    if (b < a)
        return 1;
    return a < b ? -1 : 0;
}

NuvraEngine::Vector2 AreaMapLayout::GridPoint(float x, float y, float unit, NuvraEngine::Vector2 offset)
{
    return NuvraEngine::Vector2{(x - kGridShift) * unit + offset.x, (y - kGridShift) * unit + offset.y};
}

NuvraEngine::Vector2 AreaMapLayout::RotateVector(NuvraEngine::Vector2 v, float degrees)
{
    const float radians = degrees * 0.017453292f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return NuvraEngine::Vector2{v.x * c - v.y * s, v.x * s + v.y * c};
}

NuvraEngine::Vector2 AreaMapLayout::CentreContent(NuvraEngine::Vector2 p, float degrees, float scale,
                                                  NuvraEngine::Vector2 c)
{
    const NuvraEngine::Vector2 r = RotateVector(p, degrees);
    // Places content so that p lands on c: p (10, 0), 90 degrees, scale 2 and c (100, 100) give
    // about (100, 80).
    return NuvraEngine::Vector2{c.x - r.x * scale, c.y - r.y * scale};
}

float AreaMapLayout::KeepInView(float m, float l)
{
    // Negates m and clamps it to the limit: with l 50, m 30 gives -30, 80 gives -50 and -80 gives
    // 50.
    if (std::fabs(m) <= l)
        return -m;
    return m >= 0.0f ? -l : l;
}

float AreaMapLayout::ViewLimit(float picture, float viewport)
{
    // Half the size difference: picture 1000 and viewport 400 allow 300 each way.
    return std::fabs(picture - viewport) * 0.5f;
}
