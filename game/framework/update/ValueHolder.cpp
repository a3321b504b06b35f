/*
 * Registers ValueHolder with the runtime: its one field, the accessor pair flagged as special-name
 * methods, and Reset without explicit flags.
 */
#include "game/framework/update/ValueHolder.h"

#include "platform/runtime/MetadataFlags.h"

void ValueHolder::RegisterClass(Runtime::ClassBuilder<ValueHolder>& builder)
{
    builder.Field("value", &ValueHolder::value);
    builder.Method<&ValueHolder::get_Value>("get_Value", Runtime::kMethodPublic | Runtime::kMethodSpecialName);
    builder.Method<&ValueHolder::set_Value>("set_Value", Runtime::kMethodPublic | Runtime::kMethodSpecialName);
    builder.Method<&ValueHolder::Reset>("Reset");
}
