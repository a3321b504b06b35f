// The shapes of the record methods that records share (value types, copied by value, fields in
// declaration order = file and message order):
//   Init(int32 ignored)   the initialising constructor: every field to its default, every
//                         fixed-length array allocated with its full FieldLengthAttribute count;
//   Clear()               every field to zero;
//   Reset()               Init on an existing record;
//   HasFlag1 .. HasFlag5  flag N of the record's 16-bit flag word (HasRecordFlag below).
#pragma once

#include "game/lib/generic/ConvertUtil.h"

#include <cstdint>

// Flag n (1 to 16) of a 16-bit flag word, bits numbered as the server numbers them; any other
// n is never set.
inline bool HasRecordFlag(uint16_t flags, int32_t n)
{
    return ConvertUtil::IsBitSet16(flags, n);
}

// One public record field at registration, named after its member: RECORD_FIELD(builder,
// ModelRow, id). RECORD_FIELD_LENGTH adds the field's FieldLengthAttribute (the including
// source includes game/net/FieldLengthAttribute.h and platform/runtime/New.h).
#define RECORD_FIELD(builder, Type, member) (builder).Field(#member, &Type::member, Runtime::kFieldPublic)
#define RECORD_FIELD_LENGTH(builder, Type, member, length)                                                  \
    (builder).Field(#member, &Type::member, Runtime::kFieldPublic)                                        \
        .Attribute(Runtime::New<FieldLengthAttribute>(length))
