/*
 * Registers the attribute's label with the class builder as a field named "label".
 */
#include "game/lib/generic/EnumLabelAttribute.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

void EnumLabelAttribute::RegisterClass(Runtime::ClassBuilder<EnumLabelAttribute>& builder)
{
    builder.Field("label", &EnumLabelAttribute::label);
}
