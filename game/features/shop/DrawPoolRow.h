// DrawPoolRow: one row of the draw-pool table as the draws read it: its id (0 an empty row), the
// pool (category) it belongs to, the character it yields (0 for a plain row), a value (a plain
// row's value is the pool's unlock flag) and flag bits. The table is the data manager's step
// table (HeroStepRow, loaded at start-up as "DataTable30"): Of reads a row's id, step, owner,
// step value and last field (value13) as these five. A plain value.
// Block 4 of the game's features (window 73's table).
#pragma once

#include <cstdint>

struct HeroStepRow;

struct DrawPoolRow
{
    uint16_t id = 0;
    uint8_t pool = 0;
    uint16_t characterId = 0;
    uint16_t value = 0;
    uint16_t flagBits = 0;

    bool operator==(const DrawPoolRow&) const = default;

    static DrawPoolRow Of(const HeroStepRow& row);
    // The step row of these five fields, every other field 0.
    HeroStepRow ToStepRow() const;
};
