// System::ArithmeticException ("System.ArithmeticException"): arithmetic errors. Raise it with
// Runtime::Throw or the helpers of platform/runtime/Throw.h. Any attached thread.
#pragma once

#include "platform/runtime/System/SystemException.h"

namespace System
{
class ArithmeticException : public SystemException
{
public:
    ArithmeticException() {}
    explicit ArithmeticException(System::String* message, System::Exception* innerException = nullptr)
        : SystemException(message, innerException)
    {
    }

protected:
    // "Overflow or underflow in the arithmetic operation."
    const char* GetDefaultMessage() override;
};
} // namespace System
