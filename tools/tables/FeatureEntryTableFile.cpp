#include "tools/tables/FeatureEntryTableFile.h"

#include "tools/tables/CountedRowFile.h"

std::vector<uint8_t> FeatureEntryTableFile(const std::vector<FeatureEntry>& rows)
{
    return CountedRowFile(rows);
}

std::vector<FeatureEntry> FeatureEntryDemoRows()
{
    return {FeatureEntry{1, 0, 0, 1, 0x07, 0, 0}, FeatureEntry{2, 10, 0, 2, 0x01, 1, 0},
            FeatureEntry{3, 0, 300, 3, 0x06, 0, 0}, FeatureEntry{33, 0, 0, 33, 0x07, 0, 0}};
}
