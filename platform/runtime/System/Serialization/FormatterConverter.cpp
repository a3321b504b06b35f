/*
 * Converts boxed values for serialization by choosing a Convert call from a TypeCode. ConvertTo
 * maps the requested class to a code through CodeOfClass, ConvertToCode takes the code directly,
 * and both end in ConvertByCode, which boxes the result. The typed methods at the end skip the
 * codes and return plain values. A null value is refused by every public method before any
 * conversion starts.
 */
#include "platform/runtime/System/Serialization/FormatterConverter.h"

#include "platform/runtime/Boxing.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Convert.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/Decimal.h"
#include "platform/runtime/System/String.h"

#include <limits>

namespace System::Serialization
{
namespace
{
// Narrows with a check, since a bare cast would wrap: 200 as int8_t would become -56, but here it
// raises an overflow. T has to be a type whose limits fit in int64_t; the maximum of uint64_t
// would turn into -1, so UInt64 does not go through here.
template <class T>
Object* BoxInRange(int64_t value)
{
    if (value < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
        value > static_cast<int64_t>(std::numeric_limits<T>::max()))
        ::Runtime::ThrowOverflow();
    return ::Runtime::Box(static_cast<T>(value));
}

Object* ConvertByCode(Object* value, TypeCode code)
{
    switch (code)
    {
    case TypeCode::Boolean: return ::Runtime::Box(Convert::ToBoolean(value));
    case TypeCode::Char: return ::Runtime::Box(Convert::ToChar(value));
    // The small integer types that use BoxInRange are first widened to 64 bits, then checked
    // against their own range.
    case TypeCode::SByte: return BoxInRange<int8_t>(Convert::ToInt64(value));
    case TypeCode::Byte: return ::Runtime::Box(Convert::ToByte(value));
    case TypeCode::Int16: return BoxInRange<int16_t>(Convert::ToInt64(value));
    case TypeCode::UInt16: return BoxInRange<uint16_t>(Convert::ToInt64(value));
    case TypeCode::Int32: return ::Runtime::Box(Convert::ToInt32(value));
    case TypeCode::UInt32: return BoxInRange<uint32_t>(Convert::ToInt64(value));
    case TypeCode::Int64: return ::Runtime::Box(Convert::ToInt64(value));
    case TypeCode::UInt64: return ::Runtime::Box(Convert::ToUInt64(value));
    case TypeCode::Single: return ::Runtime::Box(static_cast<float>(Convert::ToDouble(value)));
    case TypeCode::Double: return ::Runtime::Box(Convert::ToDouble(value));
    case TypeCode::Decimal: return ::Runtime::Box(Convert::ToDecimal(value));
    case TypeCode::DateTime: return ::Runtime::Box(Convert::ToDateTime(value));
    // Not boxed, because a String is already an object.
    case TypeCode::String: return Convert::ToString(value);
    // Reached for TypeCode::Object, which is what CodeOfClass returns for a class it does not
    // list.
    default: ::Runtime::ThrowInvalidCast();
    }
}

// Matches the exact class, without looking at parents. The table is built on each call and scanned
// in order.
TypeCode CodeOfClass(const ::Runtime::Class* type)
{
    using ::Runtime::ClassOf;
    const struct
    {
        const ::Runtime::Class* type;
        TypeCode code;
    } codes[] = {
        {ClassOf<bool>(), TypeCode::Boolean},      {ClassOf<char16_t>(), TypeCode::Char},
        {ClassOf<int8_t>(), TypeCode::SByte},      {ClassOf<uint8_t>(), TypeCode::Byte},
        {ClassOf<int16_t>(), TypeCode::Int16},     {ClassOf<uint16_t>(), TypeCode::UInt16},
        {ClassOf<int32_t>(), TypeCode::Int32},     {ClassOf<uint32_t>(), TypeCode::UInt32},
        {ClassOf<int64_t>(), TypeCode::Int64},     {ClassOf<uint64_t>(), TypeCode::UInt64},
        {ClassOf<float>(), TypeCode::Single},      {ClassOf<double>(), TypeCode::Double},
        {ClassOf<Decimal>(), TypeCode::Decimal},   {ClassOf<DateTime>(), TypeCode::DateTime},
        {ClassOf<String>(), TypeCode::String},
    };
    for (const auto& entry : codes)
    {
        if (entry.type == type)
            return entry.code;
    }
    return TypeCode::Object;
}
} // namespace

Object* FormatterConverter::ConvertTo(Object* value, ::Runtime::Class* type)
{
    if (value == nullptr)
        ::Runtime::ThrowArgumentNull("value");
    if (type == nullptr)
        ::Runtime::ThrowArgumentNull("type");
    // A value that already fits the requested type is returned as the same object, not as a copy.
    // This also lets classes without a TypeCode pass, which the conversion below would reject.
    if (::Runtime::GetObjectClass(value) == type || ::Runtime::GetObjectClass(value)->IsSubclassOf(type, true))
        return value;
    return ConvertByCode(value, CodeOfClass(type));
}

// Has no shortcut for a value that already has the right type; it is converted and boxed like the
// rest. An Int32 of 300 with TypeCode::SByte raises an overflow.
Object* FormatterConverter::ConvertToCode(Object* value, TypeCode code)
{
    if (value == nullptr)
        ::Runtime::ThrowArgumentNull("value");
    return ConvertByCode(value, code);
}

// The null test here and in the methods below makes a null value raise ArgumentNullException,
// whatever the target type.
bool FormatterConverter::ToBoolean(Object* value)
{
    if (value == nullptr)
        ::Runtime::ThrowArgumentNull("value");
    return Convert::ToBoolean(value);
}

int32_t FormatterConverter::ToInt32(Object* value)
{
    if (value == nullptr)
        ::Runtime::ThrowArgumentNull("value");
    return Convert::ToInt32(value);
}

int64_t FormatterConverter::ToInt64(Object* value)
{
    if (value == nullptr)
        ::Runtime::ThrowArgumentNull("value");
    return Convert::ToInt64(value);
}

double FormatterConverter::ToDouble(Object* value)
{
    if (value == nullptr)
        ::Runtime::ThrowArgumentNull("value");
    return Convert::ToDouble(value);
}

// Gives the same text as ConvertToCode with TypeCode::String, but typed as String so that no cast
// is needed.
String* FormatterConverter::ToText(Object* value)
{
    if (value == nullptr)
        ::Runtime::ThrowArgumentNull("value");
    return Convert::ToString(value);
}
} // namespace System::Serialization
