// System::Serialization::SerializationException ("System.Runtime.Serialization.SerializationException"):
// a serialisation record that cannot be written or read (a member added twice, a member asked
// for that is not there). Any attached thread.
#pragma once

#include "platform/runtime/System/SystemException.h"

namespace System::Serialization
{
class SerializationException : public SystemException
{
public:
    SerializationException() {}
    explicit SerializationException(System::String* message, System::Exception* innerException = nullptr)
        : SystemException(message, innerException)
    {
    }

protected:
    // "Serialization error."
    const char* GetDefaultMessage() override;
};
} // namespace System::Serialization
