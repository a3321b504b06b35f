// The library's converters. BsonObjectIdentifierConverter and KeyValueEntryConverter are the
// contract provider's built-in converters (object identifiers as bytes, key/value pairs as an
// object of "Key" and "Value"). RegularExpressionConverter writes expressions with their
// options (BSON regular-expression elements with BSON readers and writers, an object of
// "Pattern" and "Options" elsewhere). DateTextConverter writes dates as texts of a pattern;
// DateConstructorConverter writes dates as the constructor
// new Date(milliseconds since 1970-01-01 UTC). EnumNameConverter writes enumeration values as
// member names (EnumMemberNameAnnotation renames a member) and reads names in any case or
// numbers. TokenValueConverter turns the token-tree values of a self-serialising type's bag
// into requested types. Converters without options are stateless; EnumNameConverter builds
// one name map per enumeration under a lock.
#pragma once

#include "game/lib/json/mapping/JsonValueConverter.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Serialization/IFormatterConverter.h"
#include "platform/runtime/System/TypeCode.h"

#include <cstdint>
#include <mutex>

namespace System
{
class String;
struct DateTime;
struct Decimal;
namespace Globalization
{
class CultureInfo;
}
}

namespace Json
{
class BsonObjectIdentifierConverter final : public JsonValueConverter
{
public:
    void ConvertToJson(JsonWriterBase* writer, System::Object* value, JsonMapper* mapper) override;
    // Only a bytes token: anything else raises JsonMappingError.
    System::Object* ConvertFromJson(JsonReaderBase* reader, Runtime::Class* targetType, System::Object* existingValue,
                                    JsonMapper* mapper) override;
    bool CanConvert(Runtime::Class* type) override;
};

class KeyValueEntryConverter final : public JsonValueConverter
{
public:
    static constexpr const char* KeyName = "Key";
    static constexpr const char* ValueName = "Value";
    void ConvertToJson(JsonWriterBase* writer, System::Object* value, JsonMapper* mapper) override;
    // The first member is the key, the second the value, whatever their names.
    System::Object* ConvertFromJson(JsonReaderBase* reader, Runtime::Class* targetType, System::Object* existingValue,
                                    JsonMapper* mapper) override;
    bool CanConvert(Runtime::Class* type) override;
};

class RegularExpressionConverter final : public JsonValueConverter
{
public:
    static constexpr const char* PatternName = "Pattern";
    static constexpr const char* OptionsName = "Options";
    void ConvertToJson(JsonWriterBase* writer, System::Object* value, JsonMapper* mapper) override;
    System::Object* ConvertFromJson(JsonReaderBase* reader, Runtime::Class* targetType, System::Object* existingValue,
                                    JsonMapper* mapper) override;
    bool CanConvert(Runtime::Class* type) override;
    // The BSON options text: i, m, s, the fixed "u", then x.
    static System::String* BsonOptionsText(int32_t options);
    // The options of "/pattern/options" split at the last '/'.
    static int32_t OptionsOfBsonText(System::String* options);
};

// Claims the date-time and date-time-with-offset types and their optional forms.
class DateValueConverterBase : public JsonValueConverter
{
public:
    bool CanConvert(Runtime::Class* type) override;
};

class DateConstructorConverter final : public DateValueConverterBase
{
public:
    // Non-date values raise the general exception.
    void ConvertToJson(JsonWriterBase* writer, System::Object* value, JsonMapper* mapper) override;
    // Shape errors raise the general exception; the reader stays on the offending token.
    System::Object* ConvertFromJson(JsonReaderBase* reader, Runtime::Class* targetType, System::Object* existingValue,
                                    JsonMapper* mapper) override;
};

// Writes dates as texts of a pattern and reads them back. `dateStyles` (DateTimeStyles flags,
// default RoundtripKind) are used for reading; AdjustToUniversal or AssumeUniversal also make
// writing convert to UTC. Without a pattern, dates are written in the ISO round-trip pattern
// and read free-form; without a culture, the current one is used. Options are set before use.
class DateTextConverter final : public DateValueConverterBase
{
public:
    static constexpr const char* DefaultPattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss.FFFFFFFK";

    int32_t GetDateStyles() const { return m_DateStyles; }
    void SetDateStyles(int32_t styles) { m_DateStyles = styles; }
    // An empty text when no pattern is set; setting an empty text removes the pattern.
    System::String* GetDateFormat() const;
    void SetDateFormat(System::String* pattern);
    // The current culture when none is set.
    System::Globalization::CultureInfo* GetCulture() const;
    void SetCulture(System::Globalization::CultureInfo* culture) { m_Culture = culture; }

    // Non-date values raise the general exception.
    void ConvertToJson(JsonWriterBase* writer, System::Object* value, JsonMapper* mapper) override;
    // Null into a plain date and tokens other than strings raise the general exception; a text
    // that does not parse raises the class library's FormatException.
    System::Object* ConvertFromJson(JsonReaderBase* reader, Runtime::Class* targetType, System::Object* existingValue,
                                    JsonMapper* mapper) override;

private:
    int32_t m_DateStyles = 128;
    System::String* m_DateFormat = nullptr;
    System::Globalization::CultureInfo* m_Culture = nullptr;
};

// The JSON name of one enumeration member. The registry keeps no annotations on enumeration
// members, so the annotation sits on the enumeration type and names its member.
class EnumMemberNameAnnotation final : public System::Attribute
{
public:
    EnumMemberNameAnnotation(System::String* memberName, System::String* value) : m_MemberName(memberName), m_Value(value) {}
    System::String* GetMemberName() const { return m_MemberName; }
    System::String* GetValue() const { return m_Value; }

private:
    System::String* m_MemberName;
    System::String* m_Value;
};

// Member names to JSON names of one enumeration, both sides compared ignoring case.
class EnumNameMap final : public System::Object
{
public:
    EnumNameMap();
    // A pair whose member name or JSON name is present raises ArgumentException.
    void Add(System::String* memberName, System::String* jsonName);
    System::String* JsonNameOf(System::String* memberName) const;
    System::String* MemberNameOf(System::String* jsonName) const;
    bool HasJsonName(System::String* jsonName) const { return MemberNameOf(jsonName) != nullptr; }

private:
    System::Collections::Generic::List<System::String*>* m_MemberNames;
    System::Collections::Generic::List<System::String*>* m_JsonNames;
};

class EnumNameConverter final : public JsonValueConverter
{
public:
    EnumNameConverter();
    bool GetCamelCaseNames() const { return m_CamelCaseNames; }
    void SetCamelCaseNames(bool value) { m_CamelCaseNames = value; }
    void ConvertToJson(JsonWriterBase* writer, System::Object* value, JsonMapper* mapper) override;
    System::Object* ConvertFromJson(JsonReaderBase* reader, Runtime::Class* targetType, System::Object* existingValue,
                                    JsonMapper* mapper) override;
    bool CanConvert(Runtime::Class* type) override;
    EnumNameMap* NameMapFor(Runtime::Class* enumType);

private:
    System::Collections::Generic::Dictionary<System::Object*, EnumNameMap*>* m_NameMaps;
    bool m_CamelCaseNames = false;
    std::mutex m_Lock;
};

class TokenValueConverter final : public System::Object, public System::Serialization::IFormatterConverter
{
public:
    // A null mapper raises ArgumentNullException.
    explicit TokenValueConverter(JsonMapper* mapper);
    // A token mapped into the type; anything but a token raises ArgumentException.
    System::Object* ConvertTo(System::Object* value, Runtime::Class* type) override;
    System::Object* ConvertToCode(System::Object* value, System::TypeCode code) override;
    bool ToBoolean(System::Object* value) override;
    uint8_t ToByte(System::Object* value);
    char16_t ToChar(System::Object* value);
    System::DateTime ToDateTime(System::Object* value);
    System::Decimal ToDecimal(System::Object* value);
    double ToDouble(System::Object* value) override;
    int16_t ToInt16(System::Object* value);
    int32_t ToInt32(System::Object* value) override;
    int64_t ToInt64(System::Object* value) override;
    int8_t ToSByte(System::Object* value);
    float ToSingle(System::Object* value);
    System::String* ToText(System::Object* value) override;
    uint16_t ToUInt16(System::Object* value);
    uint32_t ToUInt32(System::Object* value);
    uint64_t ToUInt64(System::Object* value);

private:
    System::Object* PlainValue(System::Object* value, Runtime::Class* type);
    JsonMapper* m_Mapper;
};
} // namespace Json
