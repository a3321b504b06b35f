// FieldLengthAttribute: the fixed element count of a record's array field, or the fixed length
// in characters of a message record's text field (2 bytes each, UTF-16LE). Attached to fields
// at registration; readers read exactly that many elements and a field without one reads as
// empty. Read-only after registration.
#pragma once

#include "platform/runtime/System/Attribute.h"

#include <cstdint>

class FieldLengthAttribute final : public System::Attribute
{
public:
    FieldLengthAttribute() {}
    explicit FieldLengthAttribute(int32_t length) : length(length) {}

    int32_t length;

    static void RegisterClass(Runtime::ClassBuilder<FieldLengthAttribute>& builder);
};
