// GameUtil's world-grid helpers.
#include "game/framework/util/GameUtil.h"

#include <cmath>

namespace
{
// The integer part (towards zero) of coordinate / 45 + 1, as its low byte (a value outside the
// integer range, not a number included, gives 0, as the managed conversion's minimum does).
uint8_t GridIndex(float coordinate)
{
    const float index = coordinate / GameUtil::kGridCellSize + 1.0f;
    if (!(index > -2147483648.0f && index < 2147483648.0f))
        return 0;
    return static_cast<uint8_t>(static_cast<int32_t>(index));
}
} // namespace

void GameUtil::GetGridCell(float x, float z, uint8_t& column, uint8_t& row)
{
    column = GridIndex(x);
    row = GridIndex(z);
}

int32_t GameUtil::GetGridKey(float x, float z)
{
    uint8_t column = 0;
    uint8_t row = 0;
    GetGridCell(x, z, column, row);
    return MakeGridKey(column, row);
}

int32_t GameUtil::MakeGridKey(int32_t column, int32_t row)
{
    return column * 100 + row;
}

void GameUtil::SplitGridKey(uint32_t key, uint8_t& column, uint8_t& row)
{
    column = static_cast<uint8_t>(key / 100);
    row = static_cast<uint8_t>(key % 100);
}

bool GameUtil::IsAtLeastApartXZ(NuvraEngine::Vector3 a, NuvraEngine::Vector3 b, float distance)
{
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz) >= distance;
}
