/*
 * Keeps the enhancement rows in one static vector whose index is the level. LoadTable parses a
 * file and stores the result; GetFactor reads through GetRow, so a level past the end yields
 * factor 0.
 */
#include "game/data/tables/EnhanceTable.h"

#include "game/data/tables/TableFileRows.h"

EnhanceRecord EnhanceTable::GetRow(uint16_t level)
{
    const std::vector<EnhanceRecord>& rows = Rows();
    return level < rows.size() ? rows[level] : EnhanceRecord{};
}

int32_t EnhanceTable::GetFactor(uint16_t level, int32_t grade)
{
    if (grade < 1 || grade > EnhanceRecord::kGradeCount)
        return 0;
    const uint32_t factor = GetRow(level).grades[grade - 1].factor;
    // A factor past the signed range is outside data: it counts as none.
    return factor > INT32_MAX ? 0 : static_cast<int32_t>(factor);
}

bool EnhanceTable::LoadTable(const uint8_t* bytes, size_t length)
{
    // Rows are read into a local vector first, so a refused file never touches the stored ones.
    std::vector<EnhanceRecord> read;
    if (!TableFileRows::Read(kTableName, bytes, length, read))
        return false;
    Store(read);
    return true;
}

std::vector<EnhanceRecord>& EnhanceTable::Rows()
{
    static std::vector<EnhanceRecord> s_Rows;
    return s_Rows;
}
