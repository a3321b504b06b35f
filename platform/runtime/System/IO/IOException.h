// System::IO::IOException ("System.IO.IOException"): an input or output operation failed (a
// closed stream's device, a bad seek, an invalid length). Raise it with Runtime::Throw. Any
// attached thread.
#pragma once

#include "platform/runtime/System/SystemException.h"

namespace System::IO
{
class IOException : public SystemException
{
public:
    IOException() {}
    explicit IOException(System::String* message, System::Exception* innerException = nullptr)
        : SystemException(message, innerException)
    {
    }

protected:
    // "I/O error occurred."
    const char* GetDefaultMessage() override;
};
} // namespace System::IO
