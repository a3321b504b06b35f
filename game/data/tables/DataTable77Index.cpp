/*
 * Registers the kept source reference and the rebuild counter with the runtime by name.
 */
#include "game/data/tables/DataTable77Index.h"

#include "platform/runtime/ClassBuilder.h"

void DataTable77Index::RegisterClass(Runtime::ClassBuilder<DataTable77Index>& builder)
{
    builder.Field("lastSource", &DataTable77Index::lastSource);
    builder.Field("rebuildCount", &DataTable77Index::rebuildCount);
}
