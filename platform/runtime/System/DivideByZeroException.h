// System::DivideByZeroException ("System.DivideByZeroException"): integer division by zero. Raise
// it with Runtime::Throw or the helpers of platform/runtime/Throw.h. Any attached thread.
#pragma once

#include "platform/runtime/System/ArithmeticException.h"

namespace System
{
class DivideByZeroException : public ArithmeticException
{
public:
    DivideByZeroException() {}
    explicit DivideByZeroException(System::String* message, System::Exception* innerException = nullptr)
        : ArithmeticException(message, innerException)
    {
    }

protected:
    // "Attempted to divide by zero."
    const char* GetDefaultMessage() override;
};
} // namespace System
