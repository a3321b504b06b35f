/*
 * Builds managed exceptions and raises them through Throw, which records the object as in flight
 * before the C++ throw. The helpers for single exception classes turn their UTF-8 texts into
 * managed strings, allocate the object and pass it on, while RaiseException looks its class up by
 * name in an image. One out-of-memory exception is allocated ahead and shared by the calls that
 * give no message.
 */
#include "platform/runtime/Throw.h"

#include "platform/runtime/Class.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/Image.h"
#include "platform/runtime/ManagedThread.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/ArgumentNullException.h"
#include "platform/runtime/System/ArgumentOutOfRangeException.h"
#include "platform/runtime/System/Collections/Generic/KeyNotFoundException.h"
#include "platform/runtime/System/DivideByZeroException.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/FormatException.h"
#include "platform/runtime/System/IndexOutOfRangeException.h"
#include "platform/runtime/System/InvalidCastException.h"
#include "platform/runtime/System/InvalidOperationException.h"
#include "platform/runtime/System/MissingMethodException.h"
#include "platform/runtime/System/NotImplementedException.h"
#include "platform/runtime/System/NotSupportedException.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/OutOfMemoryException.h"
#include "platform/runtime/System/OverflowException.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/internal/ClassAccess.h"
#include "platform/runtime/internal/ThreadState.h"

#include <atomic>
#include <string>

namespace Runtime
{
namespace
{
// Null until PrepareOutOfMemoryException has stored the shared object; atomic, as threads may read
// it while it is being set.
std::atomic<System::OutOfMemoryException*> s_OutOfMemory{nullptr};

// Keeps null as null instead of an empty string, so the exception can still tell that no message
// was given and use its default.
System::String* MessageOrNull(const char* message)
{
    return message == nullptr ? nullptr : System::String::NewUtf8(message);
}
} // namespace

namespace internal
{
// The exception raised when memory is exhausted exists before it is needed.
void PrepareOutOfMemoryException()
{
    // A repeated call keeps the object already prepared.
    if (s_OutOfMemory.load() != nullptr)
        return;
    System::OutOfMemoryException* exception = New<System::OutOfMemoryException>();
    // The handle is deliberately not kept: it is never freed, so the exception stays alive for
    // good. It is made before the pointer is stored, so a thread that reads the pointer finds an
    // object already held.
    GCHandle::New(exception);
    s_OutOfMemory.store(exception);
}
} // namespace internal

void Throw(System::Exception* exception)
{
    if (exception == nullptr)
        exception = New<System::NullReferenceException>();
    // Has to happen before the throw, after which this frame no longer holds the object. A thread
    // that is not attached has no ManagedThread to hold it, so a separate holder takes it.
    if (ManagedThread* thread = ManagedThread::GetCurrent())
        thread->KeepInFlight(exception);
    else
        internal::KeepInFlightUnattached(exception);
    const Class* klass = GetObjectClass(exception);
    // C++ matches handlers by the static type of the thrown pointer, which here is
    // System::Exception*. The thrower registered for the class throws it as the class's own
    // pointer type; without that, an ArgumentNullException raised here would pass by a handler for
    // ArgumentException*.
    auto thrower = klass != nullptr ? ClassAccess::Thrower(klass) : nullptr;
    if (thrower != nullptr)
        thrower(exception);
    // Reached when no thrower is registered for the class; handlers for a derived exception
    // pointer do not match this throw.
    throw exception;
}

System::Exception* CreateException(const Image* image, const char* nameSpace, const char* name,
                                   const char* utf8Message)
{
    if (image == nullptr)
        return nullptr;
    Class* klass = image->FindClass(nameSpace, name);
    // The subclass test makes the cast to Exception below valid, and the constructor test is
    // needed because the object is initialised by its default constructor.
    if (klass == nullptr || !klass->IsSubclassOf(ClassOf<System::Exception>(), false) ||
        !klass->HasDefaultConstructor())
        return nullptr;
    System::Object* object = CreateObject(klass);
    if (object == nullptr)
        return nullptr;
    RunDefaultConstructor(object, nullptr);
    System::Exception* exception = static_cast<System::Exception*>(object);
    // The default constructor takes no message, so the text is set once it has run.
    exception->SetMessage(MessageOrNull(utf8Message));
    return exception;
}

void RaiseException(const Image* image, const char* nameSpace, const char* name, const char* utf8Message)
{
    Throw(CreateException(image, nameSpace, name, utf8Message));
}

void ThrowNullReference(const char* message)
{
    Throw(New<System::NullReferenceException>(MessageOrNull(message)));
}

void ThrowIndexOutOfRange(const char* message)
{
    Throw(New<System::IndexOutOfRangeException>(MessageOrNull(message)));
}

void ThrowArgument(const char* message, const char* paramName)
{
    Throw(New<System::ArgumentException>(MessageOrNull(message), MessageOrNull(paramName)));
}

void ThrowArgumentNull(const char* paramName, const char* message)
{
    // This constructor takes the parameter name first and the message second, the reverse of
    // ArgumentException.
    Throw(New<System::ArgumentNullException>(MessageOrNull(paramName), MessageOrNull(message)));
}

void ThrowArgumentOutOfRange(const char* paramName, const char* message)
{
    Throw(New<System::ArgumentOutOfRangeException>(MessageOrNull(paramName), MessageOrNull(message)));
}

void ThrowInvalidOperation(const char* message)
{
    Throw(New<System::InvalidOperationException>(MessageOrNull(message)));
}

void ThrowInvalidCast(const char* message)
{
    Throw(New<System::InvalidCastException>(MessageOrNull(message)));
}

void ThrowNotSupported(const char* message)
{
    Throw(New<System::NotSupportedException>(MessageOrNull(message)));
}

void ThrowNotImplemented(const char* message)
{
    Throw(New<System::NotImplementedException>(MessageOrNull(message)));
}

void ThrowOverflow(const char* message)
{
    Throw(New<System::OverflowException>(MessageOrNull(message)));
}

void ThrowDivideByZero(const char* message)
{
    Throw(New<System::DivideByZeroException>(MessageOrNull(message)));
}

void ThrowFormat(const char* message)
{
    Throw(New<System::FormatException>(MessageOrNull(message)));
}

void ThrowKeyNotFound(const char* message)
{
    Throw(New<System::Collections::Generic::KeyNotFoundException>(MessageOrNull(message)));
}

void ThrowOutOfMemory(const char* message)
{
    // With no message the prepared object is thrown, so nothing has to be allocated when memory is
    // short. A call with a message, or one made before preparation, allocates a new exception.
    System::OutOfMemoryException* prepared = s_OutOfMemory.load();
    if (message == nullptr && prepared != nullptr)
        Throw(prepared);
    Throw(New<System::OutOfMemoryException>(MessageOrNull(message)));
}

void ThrowMissingMethod(const char* className, const char* methodName)
{
    // Null names count as empty: a null class with method "Run" gives "Method not found: '.Run'."
    const std::string message = std::string("Method not found: '") + (className ? className : "") + "." +
                                (methodName ? methodName : "") + "'.";
    Throw(New<System::MissingMethodException>(System::String::NewUtf8(message.c_str())));
}
} // namespace Runtime
