// System::ArgumentNullException: a null argument where one is required. Default message
// "Value cannot be null.". Raise it with Runtime::Throw or Runtime::ThrowArgumentNull. Any
// attached thread.
#pragma once

#include "platform/runtime/System/ArgumentException.h"

namespace System
{
class ArgumentNullException : public ArgumentException
{
public:
    ArgumentNullException() {}
    explicit ArgumentNullException(String* paramName, String* message = nullptr)
        : ArgumentException(message, paramName)
    {
    }

protected:
    const char* GetDefaultMessage() override;
};
} // namespace System
