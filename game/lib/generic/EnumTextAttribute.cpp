/*
 * Registers the attribute's text with the runtime, both as the backing field and as the Text
 * property over its accessors.
 */
#include "game/lib/generic/EnumTextAttribute.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

void EnumTextAttribute::RegisterClass(Runtime::ClassBuilder<EnumTextAttribute>& builder)
{
    builder.Field("<Text>k__BackingField", &EnumTextAttribute::m_Text);
    builder.Property<&EnumTextAttribute::get_Text, &EnumTextAttribute::set_Text>("Text");
}
