#include "game/lib/json/ArgGuard.h"

#include "game/lib/json/TextKit.h"
#include "game/lib/json/ValueSupport.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/ObjectDisposedException.h"
#include "platform/runtime/System/String.h"

namespace Json
{
namespace
{
[[noreturn]] void ThrowNamedArgument(const char* format, const char* name, const char* paramName)
{
    System::String* message = TextKit::FormatText(format, {System::String::NewUtf8(name)});
    Runtime::Throw(Runtime::New<System::ArgumentException>(message, System::String::NewUtf8(paramName)));
}

[[noreturn]] void ThrowRange(int32_t value, const char* paramName, const char* message)
{
    Runtime::Throw(ValueSupport::MakeArgumentOutOfRange(paramName, Runtime::Box(value), message));
}
} // namespace

void ArgGuard::RequireObject(const void* value, const char* paramName)
{
    if (value == nullptr)
        Runtime::ThrowArgumentNull(paramName);
}

void ArgGuard::RequireTrue(bool condition, const char* paramName, const char* message)
{
    if (!condition)
        Runtime::ThrowArgument(message, paramName);
}

void ArgGuard::RequireText(const System::String* value, const char* paramName)
{
    if (value == nullptr)
        Runtime::ThrowArgumentNull(paramName);
    if (value->GetLength() == 0)
        ThrowNamedArgument("'{0}' cannot be empty.", paramName, paramName);
}

void ArgGuard::RequireVisibleText(const System::String* value, const char* paramName)
{
    RequireText(value, paramName);
    if (TextKit::IsBlank(value))
        ThrowNamedArgument("'{0}' cannot be only white space.", paramName, paramName);
}

void ArgGuard::RequireEnumType(const Runtime::Class* type, const char* paramName)
{
    if (type == nullptr)
        Runtime::ThrowArgumentNull("enumType");
    if (!type->IsEnum())
        ThrowNamedArgument("Type {0} is not an enumeration.", type->GetFullName().c_str(), paramName);
}

void ArgGuard::RequireAbove0(int32_t value, const char* paramName, const char* message)
{
    if (value <= 0)
        ThrowRange(value, paramName, message != nullptr ? message : "The value must be above zero.");
}

void ArgGuard::RequireNonZero(int32_t value, const char* paramName, const char* message)
{
    if (value == 0)
        ThrowRange(value, paramName, message != nullptr ? message : "The value must not be zero.");
}

void ArgGuard::RequireAtMost0(int32_t value, const char* paramName, const char* message)
{
    if (value > 0)
        ThrowRange(value, paramName, message);
}

void ArgGuard::RequireAlive(bool disposed, const Runtime::Class* type)
{
    if (!disposed)
        return;
    if (type == nullptr)
        Runtime::ThrowNullReference();
    Runtime::Throw(Runtime::New<System::ObjectDisposedException>(System::String::NewUtf8(type->GetName())));
}
} // namespace Json
