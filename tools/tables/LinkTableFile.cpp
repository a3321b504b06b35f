/*
 * Packs link rows through CountedRowFile and supplies one demo link of each of two kinds.
 */
#include "tools/tables/LinkTableFile.h"

#include "tools/tables/CountedRowFile.h"

std::vector<uint8_t> LinkTableFile(const std::vector<LinkRecord>& rows)
{
    return CountedRowFile(rows);
}

std::vector<LinkRecord> LinkDemoRows()
{
    return {LinkRecord{20826, kDemoLinkWindow, 255, 0, 1, 0}, LinkRecord{20244, kDemoLinkScript, 0, 0, 2, 0}};
}
