// System::Exception: the base of managed exceptions: message, inner exception and stack-trace
// text (always empty: the runtime records no managed stack traces). Raise exceptions with
// Runtime::Throw (platform/runtime/Throw.h), which throws them as C++ exceptions of their
// most-derived pointer type and keeps them reachable while in flight. Subclasses give their
// default message by overriding GetDefaultMessage. Any attached thread.
#pragma once

#include "platform/runtime/System/Object.h"

namespace System
{
class Exception : public Object
{
public:
    Exception() {}
    explicit Exception(String* message, Exception* innerException = nullptr);

    // The message given at creation (an empty message stays empty), else the class's default
    // message, else "Exception of type 'Namespace.Class' was thrown.".
    virtual String* GetMessage();
    Exception* GetInnerException() const { return m_InnerException; }
    // Always the empty string.
    String* GetStackTrace();
    // The message as given, null when none was.
    String* GetRawMessage() const { return m_Message; }
    void SetMessage(String* message) { m_Message = message; }
    void SetInnerException(Exception* inner) { m_InnerException = inner; }

    // "Namespace.Class: message".
    String* ToString() override;

    static void RegisterClass(Runtime::ClassBuilder<Exception>& builder);

protected:
    // The class's default message (UTF-8), or null for the generic text.
    virtual const char* GetDefaultMessage();

private:
    String* m_Message;
    Exception* m_InnerException;
    String* m_StackTrace;
};
} // namespace System
