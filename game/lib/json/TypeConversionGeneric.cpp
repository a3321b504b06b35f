/*
 * Normalises number texts ahead of a conversion, so that text written with a culture's separators
 * reads as the invariant form. It acts only on a text aimed at a built-in number type under a
 * culture that is not invariant, and hands back the same object in the remaining cases.
 */
#include "game/lib/json/TypeConversionGeneric.h"

#include "platform/runtime/Cast.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/System/Decimal.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace Json
{
System::Object* TypeConversion::InvariantNumberText(System::Object* value, System::Globalization::CultureInfo* culture,
                                                    Runtime::Class* targetType)
{
    System::String* text = Runtime::As<System::String>(value);
    if (text == nullptr || culture == nullptr || culture->IsInvariant() || targetType->IsEnum())
        return value;
    const bool numeric = targetType == Runtime::ClassOf<float>() || targetType == Runtime::ClassOf<double>() ||
                         targetType == Runtime::ClassOf<System::Decimal>() || targetType == Runtime::ClassOf<int8_t>() ||
                         targetType == Runtime::ClassOf<uint8_t>() || targetType == Runtime::ClassOf<int16_t>() ||
                         targetType == Runtime::ClassOf<uint16_t>() || targetType == Runtime::ClassOf<int32_t>() ||
                         targetType == Runtime::ClassOf<uint32_t>() || targetType == Runtime::ClassOf<int64_t>() ||
                         targetType == Runtime::ClassOf<uint64_t>();
    if (!numeric)
        return value;
    // Each source character is tested once, group separator first, so a '.' written for the
    // decimal separator is not dropped again. With '.' as group and ',' as decimal separator,
    // "1.234,5" becomes "1234.5". The digits are not checked here, so a malformed text passes on
    // malformed.
    std::u16string rewritten;
    for (int32_t i = 0; i < text->GetLength(); ++i)
    {
        const char16_t c = text->GetChars()[i];
        if (c == culture->GetGroupSeparator())
            continue;
        rewritten += c == culture->GetDecimalSeparator() ? u'.' : c;
    }
    return System::String::NewUtf16(rewritten.data(), static_cast<int32_t>(rewritten.size()));
}
} // namespace Json
