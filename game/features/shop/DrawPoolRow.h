// DrawPoolRow: one row of the draw-pool table: its id (0 an empty row), the pool (category) it
// belongs to, the character it yields (0 for a plain row), a value (a plain row's value is the
// pool's unlock flag) and flag bits. ReadTable reads the table file (an int32 row count, then
// per row u16 id, byte pool, u16 character id, u16 value, u16 flag bits, little-endian, nothing
// after the last row): a count the bytes cannot hold, a short row or trailing bytes refuse the
// whole file. A plain value.
// Block 4 of the game's features (window 73's table).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct DrawPoolRow
{
    static constexpr size_t kRowBytes = 9;

    uint16_t id = 0;
    uint8_t pool = 0;
    uint16_t characterId = 0;
    uint16_t value = 0;
    uint16_t flagBits = 0;

    bool operator==(const DrawPoolRow&) const = default;

    // False (rows left empty) for a file that is not such a table.
    static bool ReadTable(const uint8_t* bytes, size_t length, std::vector<DrawPoolRow>& rows);
};
