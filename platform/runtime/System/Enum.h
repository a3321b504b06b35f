// System::Enum: the base class of enumerations in the class hierarchy. Enumerations are C++
// enums (registered with Runtime::RegisterEnum); boxes of them are objects of their class.
// This C++ class is never instantiated.
#pragma once

#include "platform/runtime/System/ValueType.h"

namespace System
{
class Enum : public ValueType
{
protected:
    Enum() {}
};
} // namespace System
