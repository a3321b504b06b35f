/*
 * Turns a member's row and column in a group into a place in the world. The four layouts are
 * constant tables, two written out and two expanded from sparse lists at compile time; CellOffset
 * searches a table for the member's code and measures its cell against the leader's. RotatedOffset
 * turns and doubles that offset, and the two Place functions add it to one end of the walk.
 * Nothing here is mutable, so calls may come in any order.
 */
#include "game/world/actors/FormationGrid.h"

#include "engine/scripting/api/math/Quaternion.h"
#include "platform/runtime/Throw.h"

namespace
{
using NuvraEngine::Vector3;

constexpr uint8_t kLayoutWidths[FormationGrid::kLayoutCount] = {5, 5, 10, 10};

// A: every member at its own code, row by row (the leader top left).
constexpr uint8_t kLayoutA[20] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
// B: the same grid with the leader in the middle of the front row, the others fanning out behind.
constexpr uint8_t kLayoutB[20] = {4, 2, 1, 3, 5, 9, 7, 6, 8, 10, 14, 12, 11, 13, 15, 19, 17, 16, 18, 20};

// Finds one cell of the sparse list by linear search; 0 marks an empty cell, which CellOffset
// skips. Index 45 holds the leader: row 4, column 5, counted from 0 in a grid 10 wide.
constexpr uint8_t MakeC(int index)
{
    constexpr struct
    {
        uint8_t index;
        uint8_t code;
    } kCells[] = {{5, 15},  {16, 13}, {27, 12}, {37, 14}, {38, 11}, {40, 20}, {41, 19}, {42, 18}, {43, 17}, {44, 16},
                  {45, 1},  {46, 2},  {47, 3},  {48, 4},  {49, 5},  {57, 9},  {58, 6},  {67, 7},  {76, 8},  {85, 10}};
    for (const auto& cell : kCells)
        if (cell.index == index)
            return cell.code;
    return 0;
}

constexpr uint8_t MakeD(int index)
{
    constexpr struct
    {
        uint8_t index;
        uint8_t code;
    } kCells[] = {{0, 18},  {11, 17}, {19, 8},  {22, 16}, {28, 7},  {33, 15}, {37, 6},  {43, 1},  {44, 2},  {45, 3},
                  {46, 4},  {47, 5},  {48, 20}, {53, 12}, {57, 9},  {62, 13}, {68, 10}, {71, 14}, {79, 11}, {80, 19}};
    for (const auto& cell : kCells)
        if (cell.index == index)
            return cell.code;
    return 0;
}

struct Tables
{
    uint8_t c[100];
    uint8_t d[100];
    constexpr Tables() : c(), d()
    {
        for (int i = 0; i < 100; ++i)
        {
            c[i] = MakeC(i);
            d[i] = MakeD(i);
        }
    }
};
constexpr Tables kTables;
} // namespace

// cellCount is set on every path. The returned table is static, so the caller must not free it.
const uint8_t* FormationGrid::GetLayout(int32_t kind, int32_t& cellCount)
{
    switch (kind)
    {
    case 1:
        cellCount = 20;
        return kLayoutB;
    case 2:
        cellCount = 100;
        return kTables.c;
    case 3:
        cellCount = 100;
        return kTables.d;
    default:
        cellCount = 20;
        return kLayoutA;
    }
}

int32_t FormationGrid::GetLayoutWidth(int32_t kind)
{
    if (kind < 0 || kind >= kLayoutCount)
        Runtime::ThrowIndexOutOfRange();
    return kLayoutWidths[kind];
}

Vector3 FormationGrid::CellOffset(int32_t kind, int32_t row, int32_t column)
{
    int32_t count = 0;
    const uint8_t* layout = GetLayout(kind, count);
    // Kind 0, row 2, column 3 gives code 8, found at index 7, which is row 1, column 2 from 0.
    // With the leader at index 0 the result is (-2, 0, -1).
    const int32_t code = MemberCode(row, column);
    int32_t leader = 0;
    int32_t member = 0;
    bool found = false;
    for (int32_t i = 0; i < count; ++i)
    {
        if (layout[i] == 0)
            continue;
        // The leader's cell is taken here first, so a search for code 1 never sets found and ends
        // in the zero offset.
        if (layout[i] == 1)
            leader = i;
        else if (layout[i] == code)
        {
            member = i;
            found = true;
        }
    }
    if (!found)
        return Vector3::zero();
    const int32_t width = GetLayoutWidth(kind);
    const int32_t m = code == 1 ? leader : member;
    return Vector3{static_cast<float>(leader % width - m % width), 0.0f, static_cast<float>(leader / width - m / width)};
}

float FormationGrid::WalkYaw(Vector3 from, Vector3 to)
{
    const Vector3 d = Vector3::Normalize(to - from);
    // The angle has no sign, so the z test picks the side: a walk along +z has a = 90 and yaw 90,
    // one along -z has yaw -90.
    const float a = Vector3::Angle(Vector3::right(), d);
    return d.z > 0.0f ? 180.0f - a : a - 180.0f;
}

Vector3 FormationGrid::RotatedOffset(int32_t kind, int32_t row, int32_t column, Vector3 from, Vector3 to)
{
    const Vector3 v = NuvraEngine::Quaternion::Euler(0.0f, WalkYaw(from, to), 0.0f) * CellOffset(kind, row, column);
    return Vector3{2.0f * v.x, 0.0f, 2.0f * v.z};
}

Vector3 FormationGrid::PlaceAtTarget(int32_t kind, int32_t row, int32_t column, Vector3 from, Vector3 to)
{
    const Vector3 offset = RotatedOffset(kind, row, column, from, to);
    return Vector3{to.x + offset.x, to.y, to.z + offset.z};
}

Vector3 FormationGrid::PlaceAtStart(int32_t kind, int32_t row, int32_t column, Vector3 from, Vector3 to)
{
    return from + RotatedOffset(kind, row, column, from, to);
}
