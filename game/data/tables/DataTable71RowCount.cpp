/*
 * Registers the row counter with the runtime under its field name.
 */
#include "game/data/tables/DataTable71RowCount.h"

#include "platform/runtime/ClassBuilder.h"

void DataTable71RowCount::RegisterClass(Runtime::ClassBuilder<DataTable71RowCount>& builder)
{
    builder.Field("count", &DataTable71RowCount::count);
}
