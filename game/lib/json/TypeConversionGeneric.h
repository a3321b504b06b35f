// Definitions of the typed conversions of TypeConversion. Include where they are used.
#pragma once

#include "game/lib/json/TryInvoke.h"
#include "game/lib/json/TypeConversion.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/System/Globalization/CultureInfo.h"

#include <type_traits>

namespace Json
{
namespace ConversionDetail
{
// Reference types are passed as pointers, so the pointer and a const on the pointee are stripped
// before the lookup: System::String* gives the class of System::String, while int32_t is looked up
// as it stands.
template <class T>
Runtime::Class* TargetClassOf()
{
    if constexpr (std::is_pointer_v<T>)
        return Runtime::ClassOf<std::remove_cv_t<std::remove_pointer_t<T>>>();
    else
        return Runtime::ClassOf<T>();
}

inline System::Globalization::CultureInfo* CultureOrCurrent(System::Globalization::CultureInfo* culture)
{
    return culture != nullptr ? culture : System::Globalization::CultureInfo::GetCurrentCulture();
}

// The converted value as T: references keep null, value types refuse it.
template <class T>
T CastConverted(System::Object* value)
{
    // The null test is compiled only for value types, where no T could stand for null; a pointer T
    // goes straight to Unbox.
    if constexpr (!std::is_pointer_v<T>)
    {
        if (value == nullptr)
            Runtime::ThrowInvalidCast("Null cannot be cast to a value type.");
    }
    return Runtime::Unbox<T>(value);
}
} // namespace ConversionDetail

// The inner call passes a class as third argument, which selects the untyped overload rather than
// this template. Its exceptions reach the caller.
template <class T>
T TypeConversion::ConvertTo(System::Object* value, System::Globalization::CultureInfo* culture)
{
    return ConversionDetail::CastConverted<T>(
        ConvertTo(value, ConversionDetail::CultureOrCurrent(culture), ConversionDetail::TargetClassOf<T>()));
}

template <class T>
T TypeConversion::ConvertOrCoerceTo(System::Object* value, System::Globalization::CultureInfo* culture)
{
    return ConversionDetail::CastConverted<T>(
        ConvertOrCoerce(value, ConversionDetail::CultureOrCurrent(culture), ConversionDetail::TargetClassOf<T>()));
}

// The inner call has four arguments and so reaches the untyped form. The lambda captures by
// reference and must not outlive this call.
template <class T>
bool TypeConversion::TryConvertTo(System::Object* value, System::Globalization::CultureInfo* culture, T& result)
{
    System::Globalization::CultureInfo* used = ConversionDetail::CultureOrCurrent(culture);
    return TryInvoke<T>(std::function<T()>([&]() -> T {
                            System::Object* converted = nullptr;
                            // A false answer is turned into an exception, so a refused conversion
                            // and a failed cast to T leave the lambda the same way and TryInvoke
                            // has one kind of failure to handle.
                            if (!TryConvertTo(value, used, ConversionDetail::TargetClassOf<T>(), converted))
                                Runtime::ThrowInvalidCast("The value cannot be converted.");
                            return ConversionDetail::CastConverted<T>(converted);
                        }),
                        result);
}

// Same scheme as TryConvertTo, but a value that has no plain conversion may still pass through a
// conversion operator.
template <class T>
bool TypeConversion::TryConvertOrCoerceTo(System::Object* value, System::Globalization::CultureInfo* culture, T& result)
{
    System::Globalization::CultureInfo* used = ConversionDetail::CultureOrCurrent(culture);
    return TryInvoke<T>(std::function<T()>([&]() -> T {
                            System::Object* converted = nullptr;
                            if (!TryConvertOrCoerce(value, used, ConversionDetail::TargetClassOf<T>(), converted))
                                Runtime::ThrowInvalidCast("The value cannot be converted.");
                            return ConversionDetail::CastConverted<T>(converted);
                        }),
                        result);
}
} // namespace Json
