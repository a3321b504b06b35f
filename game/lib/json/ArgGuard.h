// ArgGuard: the argument checks on entry to the JSON library's public operations. Each returns
// or throws the class library's argument exception carrying the caller's parameter name.
// Stateless; any thread.
#pragma once

#include <cstdint>

namespace Runtime
{
class Class;
}

namespace System
{
class Object;
class String;
namespace Collections::Generic
{
template <class T>
class List;
}
} // namespace System

namespace Json
{
class ArgGuard
{
public:
    static void RequireObject(const void* value, const char* paramName);
    static void RequireTrue(bool condition, const char* paramName, const char* message);
    static void RequireText(const System::String* value, const char* paramName);
    static void RequireVisibleText(const System::String* value, const char* paramName);
    static void RequireEnumType(const Runtime::Class* type, const char* paramName);
    static void RequireAbove0(int32_t value, const char* paramName, const char* message = nullptr);
    static void RequireNonZero(int32_t value, const char* paramName, const char* message = nullptr);
    static void RequireAtMost0(int32_t value, const char* paramName, const char* message);
    // ObjectDisposedException naming the class when disposed.
    static void RequireAlive(bool disposed, const Runtime::Class* type);
    // A null collection: ArgumentNullException; an empty one: ArgumentException with the
    // message, or a fixed one naming the parameter (CollectionSupportGeneric.h).
    template <class T>
    static void RequireNonEmpty(System::Collections::Generic::List<T>* collection, const char* paramName,
                                const char* message = nullptr);
};
} // namespace Json
