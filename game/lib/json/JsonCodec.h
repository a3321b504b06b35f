// JsonCodec: the library's keyword texts and the JSON text of single primitive values (numbers
// in the invariant culture, floating values always with a decimal mark, quoted and escaped
// strings, keywords), the date literal "\/Date(milliseconds[+-hhmm])\/" shared with the text
// parser, the primitive-type tests and the conversions between date ticks and epoch
// milliseconds. Stateless; any thread.
#pragma once

#include "game/lib/json/JsonTokenKind.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/TimeSpan.h"
#include "platform/runtime/System/TypeCode.h"

#include <cstdint>
#include <string>
#include <type_traits>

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
class JsonMapperSettings;
class JsonUniqueId;
class JsonValueConverter;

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
    // The short way to DoubleAscii's digits: false (text untouched) for values it leaves to the
    // round-trip format.
    static bool ShortFixedDoubleAscii(double value, std::string& text);
    static constexpr int32_t kDoublePrecisionDigits = 15;
    // DoubleAscii's text written into buffer, which holds at least kNumberAsciiCapacity
    // characters (no terminator); returns the length. No allocation on the short way.
    static constexpr int32_t kNumberAsciiCapacity = 64;
    static int32_t DoubleAsciiInto(double value, char* buffer);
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

    // The game's entry points. Serializing returns the text; reading returns the value read
    // (null for a JSON null). Errors of the mapper, the parser and the emitter reach the caller
    // unchanged after the reader or writer is released; anything but a comment after the value
    // raises JsonMappingError. A converter array with no elements counts as none.
    static System::String* Serialize(System::Object* value);
    static System::String* SerializeFormatted(System::Object* value, WriterFormatting formatting);
    static System::String* SerializeWithConverters(System::Object* value, System::ArrayOf<JsonValueConverter*>* converters);
    static System::String* SerializeFormattedWithConverters(System::Object* value, WriterFormatting formatting,
                                                            System::ArrayOf<JsonValueConverter*>* converters);
    static System::String* SerializeWithSettings(System::Object* value, WriterFormatting formatting, JsonMapperSettings* settings);

    static System::Object* Deserialize(System::String* text);
    static System::Object* DeserializeUsingSettings(System::String* text, JsonMapperSettings* settings);
    static System::Object* DeserializeAs(System::String* text, Runtime::Class* type);
    static System::Object* DeserializeWithConverters(System::String* text, Runtime::Class* type,
                                                     System::ArrayOf<JsonValueConverter*>* converters);
    static System::Object* DeserializeWithSettings(System::String* text, Runtime::Class* type, JsonMapperSettings* settings);

    // T a class pointer (C*): null stays null, another class raises InvalidCastException. T a
    // value type: the unboxed value; a JSON null raises NullReferenceException.
    template <class T>
    static T Deserialize(System::String* text)
    {
        return DeserializeWithSettings<T>(text, nullptr);
    }
    template <class T>
    static T DeserializeWithSettings(System::String* text, JsonMapperSettings* settings)
    {
        return Runtime::Unbox<T>(DeserializeWithSettings(text, ResultClass<T>(), settings));
    }
    template <class T>
    static T DeserializeWithConverters(System::String* text, System::ArrayOf<JsonValueConverter*>* converters)
    {
        return Runtime::Unbox<T>(DeserializeWithConverters(text, ResultClass<T>(), converters));
    }
    template <class T>
    static T DeserializeLike(System::String* text, const T& /*sample*/)
    {
        return Deserialize<T>(text);
    }

    static void FillObject(System::String* text, System::Object* target);
    static void FillObjectWithSettings(System::String* text, System::Object* target, JsonMapperSettings* settings);

    // The XML forms: the XML converter claims no type, so these map the node object and the
    // document type like any other record.
    static System::String* XmlNodeToText(System::Object* node);
    static System::String* XmlNodeToTextFormatted(System::Object* node, WriterFormatting formatting);
    static System::String* XmlNodeToTextOmitRoot(System::Object* node, WriterFormatting formatting, bool omitRootObject);
    static System::Object* TextToXmlDocument(System::String* text);
    static System::Object* TextToXmlDocumentNamed(System::String* text, System::String* rootElementName);
    static System::Object* TextToXmlDocumentFlagged(System::String* text, System::String* rootElementName,
                                                    bool writeArrayAttribute);

private:
    template <class T>
    static Runtime::Class* ResultClass()
    {
        if constexpr (std::is_pointer_v<T>)
            return Runtime::ClassOf<std::remove_cv_t<std::remove_pointer_t<T>>>();
        else
            return Runtime::ClassOf<T>();
    }
};
} // namespace Json
