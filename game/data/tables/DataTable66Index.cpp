/*
 * Registers the kept source reference and the rebuild counter with the runtime by name.
 */
#include "game/data/tables/DataTable66Index.h"

#include "platform/runtime/ClassBuilder.h"

void DataTable66Index::RegisterClass(Runtime::ClassBuilder<DataTable66Index>& builder)
{
    builder.Field("lastSource", &DataTable66Index::lastSource);
    builder.Field("rebuildCount", &DataTable66Index::rebuildCount);
}
