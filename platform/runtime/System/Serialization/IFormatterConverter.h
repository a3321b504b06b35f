// System::Serialization::IFormatterConverter ("System.Runtime.Serialization.IFormatterConverter"):
// turns a value stored in a SerializationInfo into the type a reader asks for. Implementations
// raise ArgumentNullException for a null value and InvalidCastException (or the conversion's
// own format and overflow errors) when the value does not convert.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/TypeCode.h"

#include <cstdint>

namespace Runtime
{
class Class;
}

namespace System
{
class Object;
class String;

namespace Serialization
{
class IFormatterConverter
{
public:
    virtual ~IFormatterConverter() = default;
    virtual Object* ConvertTo(Object* value, ::Runtime::Class* type) = 0;
    virtual Object* ConvertToCode(Object* value, TypeCode code) = 0;
    virtual bool ToBoolean(Object* value) = 0;
    virtual int32_t ToInt32(Object* value) = 0;
    virtual int64_t ToInt64(Object* value) = 0;
    virtual double ToDouble(Object* value) = 0;
    virtual String* ToText(Object* value) = 0;

    static void RegisterClass(::Runtime::ClassBuilder<IFormatterConverter>& builder) { (void)builder; }
};
} // namespace Serialization
} // namespace System
