#include "game/lib/generic/EnumOrderAttribute.h"

#include "platform/runtime/ClassBuilder.h"

void EnumOrderAttribute::RegisterClass(Runtime::ClassBuilder<EnumOrderAttribute>& builder)
{
    builder.Field("<Order>k__BackingField", &EnumOrderAttribute::m_Order);
    builder.Property<&EnumOrderAttribute::get_Order, &EnumOrderAttribute::set_Order>("Order");
}
