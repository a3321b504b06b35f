// System::ArgumentOutOfRangeException: an argument outside its valid range. Default message
// "Specified argument was out of the range of valid values.". Raise it with Runtime::Throw or
// Runtime::ThrowArgumentOutOfRange. Any attached thread.
#pragma once

#include "platform/runtime/System/ArgumentException.h"

namespace System
{
class ArgumentOutOfRangeException : public ArgumentException
{
public:
    ArgumentOutOfRangeException() {}
    explicit ArgumentOutOfRangeException(String* paramName, String* message = nullptr)
        : ArgumentException(message, paramName)
    {
    }

protected:
    const char* GetDefaultMessage() override;
};
} // namespace System
