// System::SystemException ("System.SystemException"): the base of the exceptions the runtime and
// class library raise. Raise it with Runtime::Throw or the helpers of platform/runtime/Throw.h. Any
// attached thread.
#pragma once

#include "platform/runtime/System/Exception.h"

namespace System
{
class SystemException : public Exception
{
public:
    SystemException() {}
    explicit SystemException(System::String* message, System::Exception* innerException = nullptr)
        : Exception(message, innerException)
    {
    }

protected:
    // "System error."
    const char* GetDefaultMessage() override;
};
} // namespace System
