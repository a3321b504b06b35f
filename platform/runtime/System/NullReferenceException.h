// System::NullReferenceException ("System.NullReferenceException"): use of a null reference. Raise
// it with Runtime::Throw or the helpers of platform/runtime/Throw.h. Any attached thread.
#pragma once

#include "platform/runtime/System/SystemException.h"

namespace System
{
class NullReferenceException : public SystemException
{
public:
    NullReferenceException() {}
    explicit NullReferenceException(System::String* message, System::Exception* innerException = nullptr)
        : SystemException(message, innerException)
    {
    }

protected:
    // "Object reference not set to an instance of an object."
    const char* GetDefaultMessage() override;
};
} // namespace System
