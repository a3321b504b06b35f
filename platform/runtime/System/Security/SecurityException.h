// System::Security::SecurityException ("System.Security.SecurityException"): refused cross-domain
// or security-checked operations. Raise it with Runtime::Throw or the helpers of
// platform/runtime/Throw.h. Any attached thread.
#pragma once

#include "platform/runtime/System/SystemException.h"

namespace System::Security
{
class SecurityException : public System::SystemException
{
public:
    SecurityException() {}
    explicit SecurityException(System::String* message, System::Exception* innerException = nullptr)
        : System::SystemException(message, innerException)
    {
    }

protected:
    // "Security error."
    const char* GetDefaultMessage() override;
};
} // namespace System::Security
