/*
 * Registers the rebuild counter with the runtime under its field name.
 */
#include "game/data/tables/DataTable53Lists.h"

#include "platform/runtime/ClassBuilder.h"

void DataTable53Lists::RegisterClass(Runtime::ClassBuilder<DataTable53Lists>& builder)
{
    builder.Field("rebuildCount", &DataTable53Lists::rebuildCount);
}
