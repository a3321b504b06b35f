#include "game/net/FieldLengthAttribute.h"

#include "platform/runtime/ClassBuilder.h"

void FieldLengthAttribute::RegisterClass(Runtime::ClassBuilder<FieldLengthAttribute>& builder)
{
    builder.Field("length", &FieldLengthAttribute::length, Runtime::kFieldPublic);
}
