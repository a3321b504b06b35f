// System::NotSupportedException ("System.NotSupportedException"): operations an object does not
// support. Raise it with Runtime::Throw or the helpers of platform/runtime/Throw.h. Any attached
// thread.
#pragma once

#include "platform/runtime/System/SystemException.h"

namespace System
{
class NotSupportedException : public SystemException
{
public:
    NotSupportedException() {}
    explicit NotSupportedException(System::String* message, System::Exception* innerException = nullptr)
        : SystemException(message, innerException)
    {
    }

protected:
    // "Specified method is not supported."
    const char* GetDefaultMessage() override;
};
} // namespace System
