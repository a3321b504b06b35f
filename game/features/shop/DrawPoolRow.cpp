/*
 * Converts the data manager's step row to the draws' row and back by copying the same five fields
 * in both directions.
 */
#include "game/features/shop/DrawPoolRow.h"

#include "game/data/records/HeroStepRow.h"

DrawPoolRow DrawPoolRow::Of(const HeroStepRow& row)
{
    return DrawPoolRow{row.id, row.step, row.ownerId, row.stepValue, row.value13};
}

HeroStepRow DrawPoolRow::ToStepRow() const
{
    HeroStepRow row{};
    row.id = id;
    row.step = pool;
    row.ownerId = characterId;
    row.stepValue = value;
    row.value13 = flagBits;
    return row;
}
