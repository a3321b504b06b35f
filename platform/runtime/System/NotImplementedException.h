// System::NotImplementedException ("System.NotImplementedException"): members that have no
// implementation. Raise it with Runtime::Throw or the helpers of platform/runtime/Throw.h. Any
// attached thread.
#pragma once

#include "platform/runtime/System/SystemException.h"

namespace System
{
class NotImplementedException : public SystemException
{
public:
    NotImplementedException() {}
    explicit NotImplementedException(System::String* message, System::Exception* innerException = nullptr)
        : SystemException(message, innerException)
    {
    }

protected:
    // "The method or operation is not implemented."
    const char* GetDefaultMessage() override;
};
} // namespace System
