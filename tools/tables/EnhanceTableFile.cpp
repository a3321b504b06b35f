#include "tools/tables/EnhanceTableFile.h"

#include "tools/tables/CountedRowFile.h"

std::vector<uint8_t> EnhanceTableFile(const std::vector<EnhanceRecord>& rows)
{
    return CountedRowFile(rows);
}

std::vector<EnhanceRecord> EnhanceDemoRows()
{
    std::vector<EnhanceRecord> rows(3);
    for (uint32_t level = 0; level < rows.size(); ++level)
        for (uint32_t grade = 1; grade <= EnhanceRecord::kGradeCount; ++grade)
            rows[level].grades[grade - 1] = EnhanceEntry{10 * (level + 1), 100 + 10 * level + grade};
    return rows;
}
