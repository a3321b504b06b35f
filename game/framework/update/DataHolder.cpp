/*
 * Registers the byte array field and its accessor pair with the runtime; the special-name flag
 * marks the two methods as property accessors.
 */
#include "game/framework/update/DataHolder.h"

#include "platform/runtime/MetadataFlags.h"

void DataHolder::RegisterClass(Runtime::ClassBuilder<DataHolder>& builder)
{
    builder.Field("value", &DataHolder::value);
    builder.Method<&DataHolder::get_Value>("get_Value", Runtime::kMethodPublic | Runtime::kMethodSpecialName);
    builder.Method<&DataHolder::set_Value>("set_Value", Runtime::kMethodPublic | Runtime::kMethodSpecialName);
}
