// System::Security::Cryptography::CryptographicException: a cipher or digest operation failed
// (wrong key size, bad padding, damaged cipher text). Raise it with Runtime::Throw. Any
// attached thread.
#pragma once

#include "platform/runtime/System/SystemException.h"

namespace System::Security::Cryptography
{
class CryptographicException : public System::SystemException
{
public:
    CryptographicException() {}
    explicit CryptographicException(System::String* message, System::Exception* innerException = nullptr)
        : System::SystemException(message, innerException)
    {
    }

protected:
    // "Error occurred during a cryptographic operation."
    const char* GetDefaultMessage() override;
};
} // namespace System::Security::Cryptography
