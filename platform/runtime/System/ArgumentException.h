// System::ArgumentException: an invalid argument, optionally naming the parameter. Its
// message is the given (or default) message followed by "\nParameter name: " and the name
// when a name is set. Raise it with Runtime::Throw or Runtime::ThrowArgument. Any attached
// thread.
#pragma once

#include "platform/runtime/System/SystemException.h"

namespace System
{
class ArgumentException : public SystemException
{
public:
    ArgumentException() {}
    explicit ArgumentException(String* message, String* paramName = nullptr, Exception* innerException = nullptr);

    String* GetParamName() const { return m_ParamName; }
    void SetParamName(String* paramName) { m_ParamName = paramName; }
    String* GetMessage() override;

    static void RegisterClass(Runtime::ClassBuilder<ArgumentException>& builder);

protected:
    // "Value does not fall within the expected range."
    const char* GetDefaultMessage() override;

private:
    String* m_ParamName;
};
} // namespace System
