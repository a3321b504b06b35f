/*
 * Registers the attribute's order number with the runtime as the field "order".
 */
#include "game/lib/generic/EnumOrderAttribute.h"

#include "platform/runtime/ClassBuilder.h"

void EnumOrderAttribute::RegisterClass(Runtime::ClassBuilder<EnumOrderAttribute>& builder)
{
    builder.Field("order", &EnumOrderAttribute::order);
}
