#include "tools/tables/RefineTargetTableFile.h"

#include "tools/tables/CountedRowFile.h"

std::vector<uint8_t> RefineTargetTableFile(const std::vector<RefineTargetRecord>& rows)
{
    return CountedRowFile(rows);
}
