// System::OverflowException ("System.OverflowException"): checked arithmetic or conversions that
// overflow, negative array lengths. Raise it with Runtime::Throw or the helpers of
// platform/runtime/Throw.h. Any attached thread.
#pragma once

#include "platform/runtime/System/ArithmeticException.h"

namespace System
{
class OverflowException : public ArithmeticException
{
public:
    OverflowException() {}
    explicit OverflowException(System::String* message, System::Exception* innerException = nullptr)
        : ArithmeticException(message, innerException)
    {
    }

protected:
    // "Arithmetic operation resulted in an overflow."
    const char* GetDefaultMessage() override;
};
} // namespace System
