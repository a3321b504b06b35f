// System::MissingMemberException ("System.MissingMemberException"): access to a member that does
// not exist. Raise it with Runtime::Throw or the helpers of platform/runtime/Throw.h. Any attached
// thread.
#pragma once

#include "platform/runtime/System/MemberAccessException.h"

namespace System
{
class MissingMemberException : public MemberAccessException
{
public:
    MissingMemberException() {}
    explicit MissingMemberException(System::String* message, System::Exception* innerException = nullptr)
        : MemberAccessException(message, innerException)
    {
    }

protected:
    // "Attempted to access a missing member."
    const char* GetDefaultMessage() override;
};
} // namespace System
