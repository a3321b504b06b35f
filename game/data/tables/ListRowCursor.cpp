/*
 * Accepts a file only if no take failed and the cursor stands exactly at its end.
 */
#include "game/data/tables/ListRowCursor.h"

#include "game/data/internal/CountedRows.h"

bool ListRowCursor::Done(const char* tableName)
{
    if (sound && at == length)
        return true;
    CountedRows::ReportRefused(tableName, length);
    return false;
}
