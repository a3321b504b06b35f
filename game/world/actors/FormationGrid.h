// FormationGrid: the layouts of group movement in formation and the offsets they give. A layout
// is a grid of cells stored row by row (its width in LayoutWidths); a non-zero cell holds the
// member code placed there, code = (row - 1) x 5 + column for member rows 1-4 and columns 1-5,
// code 1 being the leader's cell. Layouts: 0 A and 1 B (5 wide, 20 cells), 2 C and 3 D (10 wide,
// 100 cells); any other kind reads layout A, while GetLayoutWidth of a kind of 4 or more raises
// IndexOutOfRangeException.
// - CellOffset(kind, row, column): (leader column - member column, 0, leader row - member row) in
//   cells; (0, 0, 0) for the leader itself and for a code the layout does not hold.
// - RotatedOffset(kind, row, column, from, to): the cell offset turned by the yaw of the walk from
//   `from` to `to` (180 - a when the walk's z is above 0, else a - 180, a the angle between +x and
//   the walk), doubled: a cell is 2 world units.
// - PlaceAtTarget / PlaceAtStart: `to` (with its height) or `from` plus the rotated offset.
// Static, plain; main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"

#include <cstdint>

class FormationGrid
{
public:
    static constexpr int32_t kLayoutCount = 4;

    static const uint8_t* GetLayout(int32_t kind, int32_t& cellCount);
    static int32_t GetLayoutWidth(int32_t kind);
    static int32_t MemberCode(int32_t row, int32_t column) { return row * 5 + column - 5; }
    static NuvraEngine::Vector3 CellOffset(int32_t kind, int32_t row, int32_t column);
    // The yaw in degrees RotatedOffset turns by.
    static float WalkYaw(NuvraEngine::Vector3 from, NuvraEngine::Vector3 to);
    static NuvraEngine::Vector3 RotatedOffset(int32_t kind, int32_t row, int32_t column, NuvraEngine::Vector3 from,
                                              NuvraEngine::Vector3 to);
    static NuvraEngine::Vector3 PlaceAtTarget(int32_t kind, int32_t row, int32_t column, NuvraEngine::Vector3 from,
                                              NuvraEngine::Vector3 to);
    static NuvraEngine::Vector3 PlaceAtStart(int32_t kind, int32_t row, int32_t column, NuvraEngine::Vector3 from,
                                             NuvraEngine::Vector3 to);
    static NuvraEngine::Vector3 Translate(NuvraEngine::Vector3 a, NuvraEngine::Vector3 b, NuvraEngine::Vector3 c)
    {
        return c + (b - a);
    }
};
