// System::ValueType: the base class of value types in the class hierarchy. Value types are
// plain C++ structs (registered with Runtime::RegisterValueType); boxes of them are objects of
// their class. This C++ class is never instantiated.
#pragma once

#include "platform/runtime/System/Object.h"

namespace System
{
class ValueType : public Object
{
protected:
    ValueType() {}
};
} // namespace System
