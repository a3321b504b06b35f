// System::FormatException ("System.FormatException"): malformed format strings and unparsable text.
// Raise it with Runtime::Throw or the helpers of platform/runtime/Throw.h. Any attached thread.
#pragma once

#include "platform/runtime/System/SystemException.h"

namespace System
{
class FormatException : public SystemException
{
public:
    FormatException() {}
    explicit FormatException(System::String* message, System::Exception* innerException = nullptr)
        : SystemException(message, innerException)
    {
    }

protected:
    // "One of the identified items was in an invalid format."
    const char* GetDefaultMessage() override;
};
} // namespace System
