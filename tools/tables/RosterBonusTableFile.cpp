/*
 * Passes the rows to the shared counted-row writer and builds the demo rows through one small
 * lambda.
 */
#include "tools/tables/RosterBonusTableFile.h"

#include "tools/tables/CountedRowFile.h"

std::vector<uint8_t> RosterBonusTableFile(const std::vector<RosterBonusRow>& rows) { return CountedRowFile(rows); }

std::vector<RosterBonusRow> RosterBonusDemoRows()
{
    // The record starts zeroed, so a field that the parameters do not cover goes into the file as
    // 0.
    const auto row = [](uint16_t id, uint16_t flag, uint8_t kind1, uint16_t value1, uint8_t kind2, uint16_t value2) {
        RosterBonusRow bonus{};
        bonus.id = id;
        bonus.flagBit = flag;
        bonus.kind1 = kind1;
        bonus.value1 = value1;
        bonus.kind2 = kind2;
        bonus.value2 = value2;
        return bonus;
    };
    return {row(1, 1, 1, 50, 2, 20), row(2, 2, 3, 30, 1, 10), row(3, 9, 4, 15, 0, 0)};
}
