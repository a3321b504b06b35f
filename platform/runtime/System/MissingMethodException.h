// System::MissingMethodException ("System.MissingMethodException"): calls of methods (and internal
// calls) that do not exist or are not resolved. Raise it with Runtime::Throw or the helpers of
// platform/runtime/Throw.h. Any attached thread.
#pragma once

#include "platform/runtime/System/MissingMemberException.h"

namespace System
{
class MissingMethodException : public MissingMemberException
{
public:
    MissingMethodException() {}
    explicit MissingMethodException(System::String* message, System::Exception* innerException = nullptr)
        : MissingMemberException(message, innerException)
    {
    }

protected:
    // "Attempted to access a missing method."
    const char* GetDefaultMessage() override;
};
} // namespace System
