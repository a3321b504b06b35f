// System::IndexOutOfRangeException ("System.IndexOutOfRangeException"): array and string indexes
// outside the bounds. Raise it with Runtime::Throw or the helpers of platform/runtime/Throw.h. Any
// attached thread.
#pragma once

#include "platform/runtime/System/SystemException.h"

namespace System
{
class IndexOutOfRangeException : public SystemException
{
public:
    IndexOutOfRangeException() {}
    explicit IndexOutOfRangeException(System::String* message, System::Exception* innerException = nullptr)
        : SystemException(message, innerException)
    {
    }

protected:
    // "Index was outside the bounds of the array."
    const char* GetDefaultMessage() override;
};
} // namespace System
