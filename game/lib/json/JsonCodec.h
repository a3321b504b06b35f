// JsonCodec: the library's keyword texts and the JSON text of single primitive values (numbers
// in the invariant culture, floating values always with a decimal mark, quoted and escaped
// strings, keywords), the date literal "\/Date(milliseconds[+-hhmm])\/" shared with the text
// parser, the primitive-type tests and the conversions between date ticks and epoch
// milliseconds. Stateless; any thread.
#pragma once

#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/TimeSpan.h"
#include "platform/runtime/System/TypeCode.h"

#include <cstdint>
#include <string>

namespace Runtime
{
class Class;
}

namespace System
{
class Object;
class String;
class Uri;
struct Decimal;
struct DateTimeOffset;
struct Guid;
namespace IO
{
class TextWriter;
}
} // namespace System

namespace Json
{
class JsonUniqueId;

class JsonCodec
{
public:
    static constexpr const char* TrueText = "true";
    static constexpr const char* FalseText = "false";
    static constexpr const char* NullText = "null";
    static constexpr const char* UndefinedText = "undefined";
    static constexpr const char* PositiveInfinityText = "Infinity";
    static constexpr const char* NegativeInfinityText = "-Infinity";
    static constexpr const char* NotANumberText = "NaN";
    static constexpr int64_t EpochTicks = 621355968000000000;

    // The date literal as written: the inner texts (after unescaping) are "/Date(" and ")/".
    static constexpr const char* DatePrefixText = "\"\\/Date(";
    static constexpr const char* DateSuffixText = ")\\/\"";
    static constexpr const char16_t* DateInnerPrefix = u"/Date(";
    static constexpr const char16_t* DateInnerSuffix = u")/";
    // The word before a constructor's name; the emitter writes it with one space after it.
    static constexpr const char* ConstructorKeyword = "new";
    static constexpr const char* DecimalMarkSuffix = ".0";

    static System::String* BoolText(bool value);
    static System::String* CharText(char16_t value);
    static System::String* EnumText(System::Object* enumValue);
    static System::String* Int32Text(int32_t value);
    static System::String* Int16Text(int16_t value);
    static System::String* UInt16Text(uint16_t value);
    static System::String* UInt32Text(uint32_t value);
    static System::String* Int64Text(int64_t value);
    static System::String* UInt64Text(uint64_t value);
    static System::String* ByteText(uint8_t value);
    static System::String* SByteText(int8_t value);
    static System::String* SingleText(float value);
    static System::String* DoubleText(double value);
    static System::String* DecimalText(const System::Decimal& value);
    static System::String* GuidText(const System::Guid& value);
    static System::String* IdentifierText(JsonUniqueId* value);
    static System::String* TimeSpanText(System::TimeSpan value);
    static System::String* UriText(System::Uri* value);
    static System::String* StringText(const System::String* value);
    static System::String* DelimitedStringText(const System::String* value, char16_t delimiter);
    static System::String* DateTimeText(System::DateTime value);
    static System::String* DateTimeOffsetText(const System::DateTimeOffset& value);
    static System::String* ValueText(System::Object* value);

    // ASCII forms of the number texts for writers that write straight to their sink.
    static std::string DoubleAscii(double value);
    static std::string SingleAscii(float value);
    static std::string DecimalAscii(const System::Decimal& value);

    static std::string EnsureFloatMark(std::string text, double value);
    static std::string EnsureDecimalMark(std::string text);
    static void WriteDateLiteral(System::IO::TextWriter* sink, System::DateTime value);
    static void WriteDateLiteralWithOffset(System::IO::TextWriter* sink, System::DateTime value, System::TimeSpan offset,
                                           System::DateTimeKind kind);
    static System::TimeSpan LocalUtcOffset(System::DateTime value);
    static int64_t ToUniversalTicks(System::DateTime value);
    static int64_t ToUniversalTicksWithOffset(System::DateTime value, System::TimeSpan offset);
    static int64_t ToEpochMillisecondsWithOffset(System::DateTime value, System::TimeSpan offset);
    static int64_t ToEpochMilliseconds(System::DateTime value);
    static int64_t ToEpochMillisecondsOptionalUtc(System::DateTime value, bool convertToUtc);
    static int64_t UniversalTicksToEpochMilliseconds(int64_t ticks);
    // Raises ArgumentOutOfRangeException outside the date range.
    static System::DateTime FromEpochMilliseconds(int64_t milliseconds);

    static bool IsPrimitiveTypeCode(System::TypeCode code);
    static bool IsPrimitiveType(const Runtime::Class* type);
    static bool IsPrimitiveValue(System::Object* value);
};
} // namespace Json
