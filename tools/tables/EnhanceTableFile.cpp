#include "tools/tables/EnhanceTableFile.h"

#include "tools/tables/CountedRowFile.h"

std::vector<uint8_t> EnhanceTableFile(const std::vector<EnhanceRecord>& rows)
{
    return CountedRowFile(rows);
}
