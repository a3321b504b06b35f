// System::ObjectDisposedException: use of an object after it was disposed. Its message is the
// given (or default "Cannot access a disposed object.") message followed by
// "\nObject name: '<name>'." when a name is set. Any attached thread.
#pragma once

#include "platform/runtime/System/InvalidOperationException.h"

namespace System
{
class ObjectDisposedException : public InvalidOperationException
{
public:
    ObjectDisposedException() {}
    explicit ObjectDisposedException(String* objectName, String* message = nullptr);

    String* GetObjectName() const { return m_ObjectName; }
    String* GetMessage() override;

    static void RegisterClass(Runtime::ClassBuilder<ObjectDisposedException>& builder);

protected:
    const char* GetDefaultMessage() override;

private:
    String* m_ObjectName;
};
} // namespace System
