/*
 * Passes the model rows straight to the shared CountedRowFile, adding no layout of its own, and
 * lists two demo rows.
 */
#include "tools/tables/ModelRecordTableFile.h"

#include "tools/tables/CountedRowFile.h"

std::vector<uint8_t> ModelRecordTableFile(const std::vector<AppearanceModel>& rows)
{
    return CountedRowFile(rows);
}

std::vector<AppearanceModel> ModelRecordDemoRows()
{
    return {AppearanceModel{1001, 1, 2, 100, 1000}, AppearanceModel{1002, 2, 1, 120, 1500}};
}
