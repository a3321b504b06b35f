// System::IO::EndOfStreamException ("System.IO.EndOfStreamException"): a read ran past the
// end of its stream. Raise it with Runtime::Throw. Any attached thread.
#pragma once

#include "platform/runtime/System/IO/IOException.h"

namespace System::IO
{
class EndOfStreamException : public IOException
{
public:
    EndOfStreamException() {}
    explicit EndOfStreamException(System::String* message, System::Exception* innerException = nullptr)
        : IOException(message, innerException)
    {
    }

protected:
    // "Attempted to read past the end of the stream."
    const char* GetDefaultMessage() override;
};
} // namespace System::IO
