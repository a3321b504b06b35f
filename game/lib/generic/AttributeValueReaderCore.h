// AttributeValueReaderCore: the one body of AttributeValueReader<T>: reads the integer of the
// UI's integer member attribute (EnumOrderAttribute's order) declared on a named member of the
// stored type: a member of an enumeration, or a field of a class (its bases searched). A name
// the type has no member for raises NullReferenceException (as does a missing type); a member
// without the attribute raises IndexOutOfRangeException. Managed object; main thread only.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
class Type;
} // namespace System

class AttributeValueReaderCore : public System::Object
{
public:
    System::Type* get_Type() const { return type; }
    void set_Type(System::Type* value) { type = value; }

    int32_t GetValue(System::String* memberName) const;

protected:
    AttributeValueReaderCore() {}

private:
    System::Type* type;
};
