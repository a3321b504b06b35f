// Raising managed exceptions. A managed exception is a System::Exception object thrown as a C++
// exception of a pointer to its most-derived class, so `catch (System::ArgumentException* e)`
// and `catch (System::Exception* e)` both catch a thrown ArgumentNullException. Always raise
// through Throw (never a bare `throw e`): it keeps the object reachable for the collector
// while it is in flight (the C++ exception storage is not scanned). None of these return.
// Messages are UTF-8; a null message gives the class's default message. Any attached thread.
#pragma once

namespace System
{
class Exception;
}

namespace Runtime
{
class Image;

// Throws the exception as its own class; a null exception raises NullReferenceException.
[[noreturn]] void Throw(System::Exception* exception);

// An exception of the class found by image, namespace and name, with the message; null when
// the class is missing or is not an exception class.
System::Exception* CreateException(const Image* image, const char* nameSpace, const char* name,
                                   const char* utf8Message);
// CreateException then Throw (a missing class raises NullReferenceException, as throwing null).
[[noreturn]] void RaiseException(const Image* image, const char* nameSpace, const char* name,
                                 const char* utf8Message);

[[noreturn]] void ThrowNullReference(const char* message = nullptr);
[[noreturn]] void ThrowIndexOutOfRange(const char* message = nullptr);
[[noreturn]] void ThrowArgument(const char* message, const char* paramName = nullptr);
[[noreturn]] void ThrowArgumentNull(const char* paramName, const char* message = nullptr);
[[noreturn]] void ThrowArgumentOutOfRange(const char* paramName, const char* message = nullptr);
[[noreturn]] void ThrowInvalidOperation(const char* message = nullptr);
[[noreturn]] void ThrowInvalidCast(const char* message = nullptr);
[[noreturn]] void ThrowNotSupported(const char* message = nullptr);
[[noreturn]] void ThrowNotImplemented(const char* message = nullptr);
[[noreturn]] void ThrowOverflow(const char* message = nullptr);
[[noreturn]] void ThrowDivideByZero(const char* message = nullptr);
[[noreturn]] void ThrowFormat(const char* message = nullptr);
[[noreturn]] void ThrowKeyNotFound(const char* message = nullptr);
[[noreturn]] void ThrowOutOfMemory(const char* message = nullptr);
// "Method not found: 'Namespace.Class.Method'."; also used for unresolved internal calls.
[[noreturn]] void ThrowMissingMethod(const char* className, const char* methodName);
} // namespace Runtime
