// System::MemberAccessException ("System.MemberAccessException"): failed member access. Raise it
// with Runtime::Throw or the helpers of platform/runtime/Throw.h. Any attached thread.
#pragma once

#include "platform/runtime/System/SystemException.h"

namespace System
{
class MemberAccessException : public SystemException
{
public:
    MemberAccessException() {}
    explicit MemberAccessException(System::String* message, System::Exception* innerException = nullptr)
        : SystemException(message, innerException)
    {
    }

protected:
    // "Cannot access member."
    const char* GetDefaultMessage() override;
};
} // namespace System
