#include "game/features/shop/DrawPoolRow.h"

namespace
{
uint16_t PoolU16(const uint8_t* at)
{
    return static_cast<uint16_t>(at[0] | at[1] << 8);
}
} // namespace

bool DrawPoolRow::ReadTable(const uint8_t* bytes, size_t length, std::vector<DrawPoolRow>& rows)
{
    rows.clear();
    if (bytes == nullptr || length < 4)
        return false;
    const int64_t count = static_cast<int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24);
    // Exactly the rows the count names: no fewer bytes, none after the last row.
    if (count < 0 || static_cast<uint64_t>(count) != (length - 4) / kRowBytes || (length - 4) % kRowBytes != 0)
        return false;
    rows.reserve(static_cast<size_t>(count));
    for (const uint8_t* at = bytes + 4; at < bytes + length; at += kRowBytes)
        rows.push_back(DrawPoolRow{PoolU16(at), at[2], PoolU16(at + 3), PoolU16(at + 5), PoolU16(at + 7)});
    return true;
}
