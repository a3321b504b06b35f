/*
 * Turns values of a few special types into JSON and back: BSON object identifiers, key/value
 * pairs, regular expressions, dates and enumerations. Each converter's CanConvert tells which
 * types it takes; ConvertToJson then writes one whole value, and ConvertFromJson starts with the
 * reader on the value's first token and leaves it on the last. Two converters switch to a native
 * form when the writer or reader is a BSON one. The enumeration converter keeps a locked cache of
 * name maps, the shared state here that changes while converting. A further class, at the end,
 * turns tree tokens into plain values for self-serialising types.
 */
#include "game/lib/json/mapping/StandardConverters.h"

#include "game/lib/json/JsonCodec.h"
#include "game/lib/json/JsonErrors.h"
#include "game/lib/json/JsonReaderBase.h"
#include "game/lib/json/JsonWriterBase.h"
#include "game/lib/json/TextKit.h"
#include "game/lib/json/TypeConversion.h"
#include "game/lib/json/TypeFacts.h"
#include "game/lib/json/bson/BsonEmitter.h"
#include "game/lib/json/bson/BsonNodes.h"
#include "game/lib/json/bson/BsonParser.h"
#include "game/lib/json/mapping/JsonMapper.h"
#include "game/lib/json/tree/JsonTokens.h"
#include "game/lib/json/tree/JsonTreeReader.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/MemberInfo.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Char.h"
#include "platform/runtime/System/DateTimeOffset.h"
#include "platform/runtime/System/Decimal.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/Globalization/CultureInfo.h"
#include "platform/runtime/System/Globalization/DateTimeStyles.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Text/RegularExpressions/Regex.h"
#include "platform/runtime/System/TimeZoneInfo.h"
#include "platform/runtime/System/Type.h"

#include <string>

namespace Json
{
namespace
{
// Gives error messages a printable name even for a null type. The temporary from GetFullName lives
// until the end of the full expression, so its characters are still valid while NewUtf8 reads
// them.
System::String* ConverterTypeText(const Runtime::Class* type)
{
    return System::String::NewUtf8(type == nullptr ? "{null}" : type->GetFullName().c_str());
}

// The kind is boxed as a plain int32, so messages built from it carry the number of the token
// kind, not its name.
System::Object* ConverterKindBox(JsonTokenKind kind)
{
    return Runtime::Box(static_cast<int32_t>(kind));
}

// Raises the general exception, unlike ThrowMappingError, so a handler that catches just mapping
// errors does not see these. Being noreturn, it lets a value-returning function end in this call,
// as the default case of EnumNameConverter::ConvertFromJson does.
[[noreturn]] void ThrowConverterError(const char* format, std::initializer_list<System::Object*> args)
{
    Runtime::Throw(Runtime::New<System::Exception>(TextKit::FormatText(format, args)));
}

// Conversions of JSON scalars go through this culture so that the device's language settings
// cannot change how a number is read.
System::Globalization::CultureInfo* Invariant()
{
    return System::Globalization::CultureInfo::GetInvariantCulture();
}

// Reads a stored field by name through the value's runtime class. The value must not be null; a
// class without the field raises a mapping error that names both.
System::Object* ReadFieldOf(System::Object* value, const char* name)
{
    const Runtime::Field* field = value->GetClass()->FindField(name);
    if (field == nullptr)
        ThrowMappingError("The type '{0}' has no member '{1}'.", {ConverterTypeText(value->GetClass()), System::String::NewUtf8(name)});
    return TypeFacts::ReadMember(Runtime::MemberInfo(field), value);
}

// Maps a type code to the class that TypeConversion needs as its target. Codes without a case of
// their own fall to System::Object.
Runtime::Class* ClassOfCode(System::TypeCode code)
{
    switch (code)
    {
    case System::TypeCode::Boolean: return Runtime::ClassOf<bool>();
    case System::TypeCode::Char: return Runtime::ClassOf<char16_t>();
    case System::TypeCode::SByte: return Runtime::ClassOf<int8_t>();
    case System::TypeCode::Byte: return Runtime::ClassOf<uint8_t>();
    case System::TypeCode::Int16: return Runtime::ClassOf<int16_t>();
    case System::TypeCode::UInt16: return Runtime::ClassOf<uint16_t>();
    case System::TypeCode::Int32: return Runtime::ClassOf<int32_t>();
    case System::TypeCode::UInt32: return Runtime::ClassOf<uint32_t>();
    case System::TypeCode::Int64: return Runtime::ClassOf<int64_t>();
    case System::TypeCode::UInt64: return Runtime::ClassOf<uint64_t>();
    case System::TypeCode::Single: return Runtime::ClassOf<float>();
    case System::TypeCode::Double: return Runtime::ClassOf<double>();
    case System::TypeCode::Decimal: return Runtime::ClassOf<System::Decimal>();
    case System::TypeCode::DateTime: return Runtime::ClassOf<System::DateTime>();
    case System::TypeCode::String: return Runtime::ClassOf<System::String>();
    default: return Runtime::ClassOf<System::Object>();
    }
}

// The object/object pair serves just as a way to reach the open generic definition, which pairs of
// all key and value types share.
Runtime::Class* KeyValueDefinition()
{
    return Runtime::ClassOf<System::Collections::Generic::KeyValuePair<System::Object*, System::Object*>>()
        ->GetGenericDefinition();
}
} // namespace

// ---- object identifiers ----

void BsonObjectIdentifierConverter::ConvertToJson(JsonWriterBase* writer, System::Object* value, JsonMapper* mapper)
{
    (void)mapper;
    // BSON has a native object identifier type, so a BSON emitter gets the bytes through its own
    // call. Other writers receive them as an ordinary byte value, which ConvertFromJson accepts
    // back if the reader reports it as a Bytes token.
    System::ArrayOf<uint8_t>* bytes = Runtime::Unbox<BsonObjectIdentifier*>(value)->GetBytes();
    if (auto* emitter = dynamic_cast<BsonEmitter*>(writer))
        emitter->WriteObjectIdentifier(bytes);
    else
        writer->WriteValue(bytes);
}

System::Object* BsonObjectIdentifierConverter::ConvertFromJson(JsonReaderBase* reader, Runtime::Class* targetType,
                                                               System::Object* existingValue, JsonMapper* mapper)
{
    (void)targetType;
    (void)existingValue;
    (void)mapper;
    // The kind is checked before the cast below, so a wrong token gives a mapping error with its
    // kind instead of a failed cast.
    if (reader->TokenKind() != JsonTokenKind::Bytes)
        ThrowMappingError("Expected bytes for an object identifier but got token {0}.", {ConverterKindBox(reader->TokenKind())});
    return Runtime::New<BsonObjectIdentifier>(Runtime::Cast<System::ArrayOf<uint8_t>>(reader->Value()));
}

// Matches by identity, so a class derived from the identifier type is not taken.
bool BsonObjectIdentifierConverter::CanConvert(Runtime::Class* type)
{
    return type == Runtime::ClassOf<BsonObjectIdentifier>();
}

// ---- key/value pairs ----

void KeyValueEntryConverter::ConvertToJson(JsonWriterBase* writer, System::Object* value, JsonMapper* mapper)
{
    // Both fields are read before the object is opened, so a missing field raises its error before
    // anything of this pair has been written. The same constants name the stored fields and the
    // JSON members.
    System::Object* key = ReadFieldOf(value, KeyName);
    System::Object* entryValue = ReadFieldOf(value, ValueName);
    writer->OpenObject();
    writer->WriteMemberName(System::String::NewUtf8(KeyName));
    // Key and value go back through the mapper, so either may itself be a record, a list or
    // another pair.
    mapper->SerializeCore(writer, key);
    writer->WriteMemberName(System::String::NewUtf8(ValueName));
    mapper->SerializeCore(writer, entryValue);
    writer->CloseObject();
}

// Members are taken by position: the key first, then the value, with the names stepped over and
// not compared. The order written by ConvertToJson is therefore part of the format, and changing
// one side means changing the other.
System::Object* KeyValueEntryConverter::ConvertFromJson(JsonReaderBase* reader, Runtime::Class* targetType,
                                                        System::Object* existingValue, JsonMapper* mapper)
{
    (void)existingValue;
    Runtime::Class* keyType = targetType->GetGenericArgument(0);
    Runtime::Class* valueType = targetType->GetGenericArgument(1);
    // The reader stands on the opening of the object. The first Read reaches the member name and
    // the second its value, where DeserializeCore has to start.
    reader->Read();
    reader->Read();
    System::Object* key = mapper->DeserializeCore(reader, keyType);
    // DeserializeCore leaves the reader on the last token of the key, so two more steps are needed
    // to pass the second name and reach its value.
    reader->Read();
    reader->Read();
    System::Object* value = mapper->DeserializeCore(reader, valueType);
    // Moves onto the closing token of the object, where the caller expects the reader to be after
    // a complete value.
    reader->Read();
    // A zeroed pair with both members stored (the pair type has no constructor of its own).
    System::Object* pair = TypeFacts::DefaultOf(targetType);
    // Writes into the boxed pair itself, so the object returned below carries both members.
    TypeFacts::WriteMember(Runtime::MemberInfo(targetType->FindField(KeyName)), pair, key);
    TypeFacts::WriteMember(Runtime::MemberInfo(targetType->FindField(ValueName)), pair, value);
    return pair;
}

// Comparing generic definitions accepts a pair of whatever key and value types. The first two
// tests keep other types from being asked for a definition.
bool KeyValueEntryConverter::CanConvert(Runtime::Class* type)
{
    return type->IsValueType() && type->IsGenericInstance() && type->GetGenericDefinition() == KeyValueDefinition();
}

// ---- regular expressions ----

namespace RegexFlags = System::Text::RegularExpressions::RegexOptions;

// Builds the BSON option letters, which that format wants in alphabetical order, so the order of
// these tests matters. The letter u is added whatever the options are: IgnoreCase with Singleline
// gives "isu", and no options give "u". Options without a letter here are lost in BSON, while the
// JSON form keeps the whole number.
System::String* RegularExpressionConverter::BsonOptionsText(int32_t options)
{
    std::string text;
    if ((options & RegexFlags::IgnoreCase) != 0)
        text += 'i';
    if ((options & RegexFlags::Multiline) != 0)
        text += 'm';
    if ((options & RegexFlags::Singleline) != 0)
        text += 's';
    text += 'u';
    if ((options & RegexFlags::ExplicitCapture) != 0)
        text += 'x';
    return System::String::NewUtf8(text.c_str());
}

// The reverse of BsonOptionsText. Order and repeats make no difference because the flags are or-ed
// together, null text gives 0, and letters without a case, such as the u that BsonOptionsText
// adds, are skipped: "isu" gives IgnoreCase and Singleline.
int32_t RegularExpressionConverter::OptionsOfBsonText(System::String* options)
{
    int32_t flags = 0;
    for (int32_t i = 0; options != nullptr && i < options->GetLength(); ++i)
    {
        switch (options->GetChars()[i])
        {
        case u'i': flags |= RegexFlags::IgnoreCase; break;
        case u'm': flags |= RegexFlags::Multiline; break;
        case u's': flags |= RegexFlags::Singleline; break;
        case u'x': flags |= RegexFlags::ExplicitCapture; break;
        default: break;
        }
    }
    return flags;
}

// Writes one of two forms by the kind of writer: the native BSON regex, or an object holding the
// pattern and then the options as a number. ConvertFromJson reads that object by position, so the
// order of the two members must stay.
void RegularExpressionConverter::ConvertToJson(JsonWriterBase* writer, System::Object* value, JsonMapper* mapper)
{
    (void)mapper;
    auto* regex = Runtime::Unbox<System::Text::RegularExpressions::Regex*>(value);
    if (auto* emitter = dynamic_cast<BsonEmitter*>(writer))
    {
        emitter->WriteRegex(regex->GetPattern(), BsonOptionsText(regex->GetOptions()));
        return;
    }
    writer->OpenObject();
    writer->WriteMemberName(System::String::NewUtf8(PatternName));
    writer->WriteValue(regex->GetPattern());
    writer->WriteMemberName(System::String::NewUtf8(OptionsName));
    writer->WriteValue(regex->GetOptions());
    writer->CloseObject();
}

System::Object* RegularExpressionConverter::ConvertFromJson(JsonReaderBase* reader, Runtime::Class* targetType,
                                                            System::Object* existingValue, JsonMapper* mapper)
{
    (void)targetType;
    (void)existingValue;
    (void)mapper;
    using System::Text::RegularExpressions::Regex;
    // The type of the reader, not the token, picks the form. A BSON parser delivers the whole
    // expression as one string: delimiter, pattern, delimiter, option letters.
    if (dynamic_cast<BsonParser*>(reader) != nullptr)
    {
        auto* text = Runtime::Cast<System::String>(reader->Value());
        const char16_t* chars = text->GetChars();
        // The delimiter is whatever character the text starts with.
        const char16_t delimiter = chars[0];
        int32_t last = text->GetLength() - 1;
        // Searching from the end lets the pattern contain the delimiter. For "/a/b/i" the search
        // stops at index 4, which gives the pattern "a/b" and the options "i". It stops at index 0
        // at the latest.
        while (last > 0 && chars[last] != delimiter)
            --last;
        // The pattern lies between the two delimiters, so its length is last - 1. The guard keeps
        // that from becoming negative when no second delimiter was found and last is 0.
        System::String* pattern = System::String::NewUtf16(chars + 1, last > 1 ? last - 1 : 0);
        System::String* options = System::String::NewUtf16(chars + last + 1, text->GetLength() - last - 1);
        return Runtime::New<Regex>(pattern, OptionsOfBsonText(options));
    }
    // In the object form the first Read reaches a member name and the second its value; the name
    // is not checked. The pair of Reads after the pattern does the same for the options.
    reader->Read();
    reader->Read();
    auto* pattern = Runtime::Cast<System::String>(reader->Value());
    reader->Read();
    reader->Read();
    // The reader may have boxed the number as another integer type, so it is converted to int32
    // before being unboxed as one.
    const int32_t options =
        Runtime::Unbox<int32_t>(TypeConversion::ConvertTo(reader->Value(), Invariant(), Runtime::ClassOf<int32_t>()));
    // Steps onto the closing token of the object.
    reader->Read();
    return Runtime::New<Regex>(pattern, options);
}

bool RegularExpressionConverter::CanConvert(Runtime::Class* type)
{
    return type == Runtime::ClassOf<System::Text::RegularExpressions::Regex>();
}

// ---- dates ----

bool DateValueConverterBase::CanConvert(Runtime::Class* type)
{
    // Nullable dates are accepted as well, which is why the ConvertFromJson methods of the date
    // converters have to deal with null tokens.
    Runtime::Class* plain = TypeFacts::IsNullableOf(type) ? TypeFacts::StripNullable(type) : type;
    return plain == Runtime::ClassOf<System::DateTime>() || plain == Runtime::ClassOf<System::DateTimeOffset>();
}

// Writes a date as a constructor call with one argument, the milliseconds. A DateTimeOffset is
// first turned into its UTC time, so 12:00 at +02:00 and 10:00 at +00:00 on the same day write the
// same number. A null or a value of another type raises an error before anything is written.
void DateConstructorConverter::ConvertToJson(JsonWriterBase* writer, System::Object* value, JsonMapper* mapper)
{
    (void)mapper;
    int64_t milliseconds = 0;
    if (value != nullptr && value->GetClass() == Runtime::ClassOf<System::DateTime>())
        milliseconds = JsonCodec::ToEpochMilliseconds(Runtime::Unbox<System::DateTime>(value));
    else if (value != nullptr && value->GetClass() == Runtime::ClassOf<System::DateTimeOffset>())
        milliseconds = JsonCodec::ToEpochMilliseconds(Runtime::Unbox<System::DateTimeOffset>(value).GetUtcDateTime());
    else
        ThrowConverterError("Expected date object value.", {});
    writer->OpenConstructor(System::String::NewUtf8(JsonWriterBase::DateConstructorName));
    writer->WriteValue(milliseconds);
    writer->CloseConstructor();
}

// Accepts null for nullable targets, or exactly the form that ConvertToJson writes: constructor
// start with the expected name, one integer, constructor end. Each step checks its token, so a
// missing or additional argument raises an error.
System::Object* DateConstructorConverter::ConvertFromJson(JsonReaderBase* reader, Runtime::Class* targetType,
                                                          System::Object* existingValue, JsonMapper* mapper)
{
    (void)existingValue;
    (void)mapper;
    const bool optional = TypeFacts::IsNullableOf(targetType);
    Runtime::Class* plain = optional ? TypeFacts::StripNullable(targetType) : targetType;
    if (reader->TokenKind() == JsonTokenKind::Null)
    {
        if (!optional)
            ThrowConverterError("Cannot convert null value to {0}.", {ConverterTypeText(targetType)});
        return nullptr;
    }
    // As gives null for a value that is not a string, so the check below can report such a token
    // instead of failing in a cast.
    auto* name = Runtime::As<System::String>(reader->Value());
    if (reader->TokenKind() != JsonTokenKind::StartConstructor || name == nullptr ||
        !name->EqualsAscii(JsonWriterBase::DateConstructorName))
        ThrowConverterError("Unexpected token or value when parsing date. Token: {0}, Value: {1}",
                            {ConverterKindBox(reader->TokenKind()), reader->Value()});
    reader->Read();
    if (reader->TokenKind() != JsonTokenKind::Integer)
        ThrowConverterError("Unexpected token parsing date. Expected Integer, got {0}.", {ConverterKindBox(reader->TokenKind())});
    const System::DateTime date = JsonCodec::FromEpochMilliseconds(
        Runtime::Unbox<int64_t>(TypeConversion::ConvertTo(reader->Value(), Invariant(), Runtime::ClassOf<int64_t>())));
    reader->Read();
    if (reader->TokenKind() != JsonTokenKind::EndConstructor)
        ThrowConverterError("Unexpected token parsing date. Expected EndConstructor, got {0}.",
                            {ConverterKindBox(reader->TokenKind())});
    // The JSON holds just the instant, so a DateTimeOffset comes back with offset zero, whatever
    // offset it had when written.
    if (plain == Runtime::ClassOf<System::DateTimeOffset>())
        return Runtime::Box(System::DateTimeOffset::Create(date, System::TimeSpan::FromTicks(0)));
    return Runtime::Box(date);
}

// Shows an unset format as a string instead of null; the converter's own code tests the field for
// null.
System::String* DateTextConverter::GetDateFormat() const
{
    return m_DateFormat != nullptr ? m_DateFormat : System::String::NewUtf8("");
}

// An empty pattern is stored as null, so the rest of the class has a single state for "no format
// set" and needs one null test to detect it.
void DateTextConverter::SetDateFormat(System::String* pattern)
{
    m_DateFormat = pattern != nullptr && pattern->GetLength() == 0 ? nullptr : pattern;
}

// Without a culture of its own the converter asks for the current one on each call, so a later
// change of the current culture affects later reads.
System::Globalization::CultureInfo* DateTextConverter::GetCulture() const
{
    return m_Culture != nullptr ? m_Culture : System::Globalization::CultureInfo::GetCurrentCulture();
}

// Writes the date as text with the set format, or with DefaultPattern when none is set. The
// value's exact class decides the branch, and anything else, null included, raises an error.
void DateTextConverter::ConvertToJson(JsonWriterBase* writer, System::Object* value, JsonMapper* mapper)
{
    (void)mapper;
    // Either of the two style flags is enough to have dates written in universal time.
    const bool toUniversal = (m_DateStyles & (System::Globalization::kAdjustToUniversal |
                                              System::Globalization::kAssumeUniversal)) != 0;
    const std::string pattern = m_DateFormat != nullptr ? m_DateFormat->ToUtf8() : std::string(DefaultPattern);
    std::string text;
    if (value != nullptr && value->GetClass() == Runtime::ClassOf<System::DateTime>())
    {
        System::DateTime date = Runtime::Unbox<System::DateTime>(value);
        // A date already marked as UTC is left alone, so it is not shifted a second time.
        if (toUniversal && date.GetKind() != System::DateTimeKind::Utc)
            date = System::TimeZoneInfo::ToUniversalTime(date);
        text = date.ToUtf8(pattern.c_str());
    }
    else if (value != nullptr && value->GetClass() == Runtime::ClassOf<System::DateTimeOffset>())
    {
        System::DateTimeOffset date = Runtime::Unbox<System::DateTimeOffset>(value);
        // Keeps the instant but drops the offset: 12:00 at +02:00 becomes 10:00 at +00:00.
        if (toUniversal)
            date = System::DateTimeOffset::Create(date.GetUtcDateTime(), System::TimeSpan::FromTicks(0));
        text = date.ToUtf8(pattern.c_str());
    }
    else
        ThrowConverterError("Unexpected value when converting date. Expected DateTime or DateTimeOffset, got {0}.",
                            {ConverterTypeText(value == nullptr ? nullptr : value->GetClass())});
    writer->WriteValue(System::String::NewUtf8(text.c_str()));
}

// Reads a date from a string token. With a format set the text must match it exactly; without one
// the general parser is used, and DefaultPattern plays no part in reading. The style flags go to
// the parser in both cases.
System::Object* DateTextConverter::ConvertFromJson(JsonReaderBase* reader, Runtime::Class* targetType,
                                                   System::Object* existingValue, JsonMapper* mapper)
{
    (void)existingValue;
    (void)mapper;
    const bool optional = TypeFacts::IsNullableOf(targetType);
    Runtime::Class* plain = optional ? TypeFacts::StripNullable(targetType) : targetType;
    if (reader->TokenKind() == JsonTokenKind::Null)
    {
        if (!optional)
            ThrowConverterError("Cannot convert null value to {0}.", {ConverterTypeText(targetType)});
        return nullptr;
    }
    if (reader->TokenKind() != JsonTokenKind::String)
        ThrowConverterError("Unexpected token parsing date. Expected String, got {0}.",
                            {ConverterKindBox(reader->TokenKind())});
    auto* text = Runtime::Cast<System::String>(reader->Value());
    // For a nullable target an empty string counts as no date. For a plain date it goes on to the
    // parser like other text.
    if (optional && text->GetLength() == 0)
        return nullptr;
    System::Globalization::CultureInfo* culture = GetCulture();
    if (plain == Runtime::ClassOf<System::DateTimeOffset>())
    {
        if (m_DateFormat != nullptr)
            return Runtime::Box(System::DateTimeOffset::ParseExact(text, m_DateFormat, culture, m_DateStyles));
        return Runtime::Box(System::DateTimeOffset::Parse(text, culture, m_DateStyles));
    }
    if (m_DateFormat != nullptr)
        return Runtime::Box(System::DateTime::ParseExact(text, m_DateFormat, culture, m_DateStyles));
    return Runtime::Box(System::DateTime::Parse(text, culture, m_DateStyles));
}

// ---- enumeration names ----

EnumNameMap::EnumNameMap()
    : m_MemberNames(Runtime::New<System::Collections::Generic::List<System::String*>>()),
      m_JsonNames(Runtime::New<System::Collections::Generic::List<System::String*>>())
{
}

namespace
{
// Linear search that compares character by character in invariant lower case and returns the first
// match, or -1 for none or for a null name. Lengths are compared first, which also keeps the
// character loop within both strings.
int32_t IndexIgnoringCase(System::Collections::Generic::List<System::String*>* names, System::String* name)
{
    if (name == nullptr)
        return -1;
    for (int32_t i = 0; i < names->GetCount(); ++i)
    {
        System::String* candidate = names->Get(i);
        if (candidate->GetLength() != name->GetLength())
            continue;
        bool same = true;
        for (int32_t c = 0; same && c < name->GetLength(); ++c)
            same = System::Char::ToLowerInvariant(candidate->GetChars()[c]) ==
                   System::Char::ToLowerInvariant(name->GetChars()[c]);
        if (same)
            return i;
    }
    return -1;
}
} // namespace

// The two lists are parallel: the same index holds the two names of one member. Both sides are
// checked before either list grows, so a refused entry leaves them the same length. Names that
// differ just by case count as duplicates.
void EnumNameMap::Add(System::String* memberName, System::String* jsonName)
{
    if (IndexIgnoringCase(m_MemberNames, memberName) >= 0 || IndexIgnoringCase(m_JsonNames, jsonName) >= 0)
        Runtime::ThrowArgument("The value is already present on its side of the two-way map.");
    m_MemberNames->Add(memberName);
    m_JsonNames->Add(jsonName);
}

// The lookup ignores case and gives null for an unknown name; callers then fall back to the text
// they already have.
System::String* EnumNameMap::JsonNameOf(System::String* memberName) const
{
    const int32_t at = IndexIgnoringCase(m_MemberNames, memberName);
    return at < 0 ? nullptr : m_JsonNames->Get(at);
}

System::String* EnumNameMap::MemberNameOf(System::String* jsonName) const
{
    const int32_t at = IndexIgnoringCase(m_JsonNames, jsonName);
    return at < 0 ? nullptr : m_MemberNames->Get(at);
}

EnumNameConverter::EnumNameConverter()
    : m_NameMaps(Runtime::New<System::Collections::Generic::Dictionary<System::Object*, EnumNameMap*>>())
{
}

// Returns the name map of an enumeration, building it on first use. The lock is held through
// lookup and build, so two threads cannot build or store the same map at once. Callers read the
// map after the lock is released, which works because it is not changed once stored.
EnumNameMap* EnumNameConverter::NameMapFor(Runtime::Class* enumType)
{
    System::Object* key = enumType->GetTypeObject();
    std::lock_guard<std::mutex> guard(m_Lock);
    EnumNameMap* map = nullptr;
    if (m_NameMaps->TryGetValue(key, map))
        return map;
    map = Runtime::New<EnumNameMap>();
    for (int32_t i = 0; i < enumType->GetEnumMemberCount(); ++i)
    {
        System::String* name = System::String::NewUtf8(enumType->GetEnumMember(i)->name);
        System::String* jsonName = name;
        int32_t annotations = 0;
        // The annotations sit on the enumeration type and name the member they belong to, so the
        // whole list is searched for each member. This match is case-sensitive. Without an
        // annotation the member's own name serves as its JSON name.
        for (int32_t a = 0; a < enumType->GetAttributeCount(); ++a)
        {
            auto* annotation = Runtime::As<EnumMemberNameAnnotation>(enumType->GetAttributeAt(a));
            if (annotation != nullptr && System::String::Equals(annotation->GetMemberName(), name))
            {
                ++annotations;
                jsonName = annotation->GetValue();
            }
        }
        if (annotations > 1)
            Runtime::ThrowInvalidOperation("Sequence contains more than one element");
        // Two members must not share a JSON name, since reading could not tell them apart.
        // Checking here gives an error that names the enumeration, ahead of the general one from
        // Add.
        if (map->HasJsonName(jsonName))
            ThrowConverterError("Enum name '{0}' already exists on enum '{1}'.",
                                {jsonName, System::String::NewUtf8(enumType->GetName())});
        map->Add(name, jsonName);
    }
    // Stored after the loop has finished, so an enumeration that raised an error leaves no
    // half-filled map and is tried again on the next call.
    m_NameMaps->Set(key, map);
    return map;
}

void EnumNameConverter::ConvertToJson(JsonWriterBase* writer, System::Object* value, JsonMapper* mapper)
{
    (void)mapper;
    if (value == nullptr)
    {
        writer->WriteNull();
        return;
    }
    // The member's name, or the number when no member has the value.
    System::String* text = JsonCodec::EnumText(value);
    const int64_t number = Runtime::Unbox<int64_t>(TypeConversion::ConvertTo(value, Invariant(), Runtime::ClassOf<int64_t>()));
    // The first member with this number wins, so when several members share a value they are all
    // written under the name declared first.
    for (int32_t i = 0; i < value->GetClass()->GetEnumMemberCount(); ++i)
        if (value->GetClass()->GetEnumMember(i)->value == number)
        {
            text = System::String::NewUtf8(value->GetClass()->GetEnumMember(i)->name);
            break;
        }
    // A text starting with a digit or a minus sign means that no member has the value, so the
    // value itself goes to the writer: an unnamed 7 is not sent through the name map. Empty text
    // is treated the same way by standing in u'0'.
    const char16_t first = text->GetLength() > 0 ? text->GetChars()[0] : u'0';
    if (System::Char::IsNumber(first) || first == u'-')
    {
        writer->WriteValue(value);
        return;
    }
    System::String* name = NameMapFor(value->GetClass())->JsonNameOf(text);
    // Text that is not a single known member name has no entry in the map and is written as it
    // stands.
    if (name == nullptr)
        name = text;
    // Applied after the mapping, so names taken from annotations are changed too.
    if (m_CamelCaseNames)
        name = TextKit::LowerFirst(name);
    writer->WriteValue(name);
}

System::Object* EnumNameConverter::ConvertFromJson(JsonReaderBase* reader, Runtime::Class* targetType,
                                                   System::Object* existingValue, JsonMapper* mapper)
{
    (void)existingValue;
    (void)mapper;
    const bool optional = TypeFacts::IsNullableOf(targetType);
    Runtime::Class* plain = optional ? TypeFacts::StripNullable(targetType) : targetType;
    switch (reader->TokenKind())
    {
    case JsonTokenKind::Null:
        if (!optional)
            ThrowConverterError("Cannot convert null value to {0}.", {ConverterTypeText(targetType)});
        return nullptr;
    case JsonTokenKind::String:
    {
        auto* text = Runtime::Cast<System::String>(reader->Value());
        // A known JSON name is replaced by the member name that the conversion understands. Other
        // text is passed on unchanged, so the conversion decides whether to accept it. The
        // underlying type is used because a nullable type has no members of its own.
        System::String* member = NameMapFor(plain)->MemberNameOf(text);
        return TypeConversion::ConvertTo(member != nullptr ? member : text, Invariant(), plain);
    }
    case JsonTokenKind::Integer: return TypeConversion::ConvertOrCoerce(reader->Value(), Invariant(), plain);
    default:
        ThrowConverterError("Unexpected token when parsing enum. Expected String or Integer, got {0}.",
                            {ConverterKindBox(reader->TokenKind())});
    }
}

bool EnumNameConverter::CanConvert(Runtime::Class* type)
{
    // A nullable enumeration is judged by its underlying type.
    Runtime::Class* plain = TypeFacts::IsNullableOf(type) ? TypeFacts::StripNullable(type) : type;
    return plain->IsEnum();
}

// ---- token values of self-serialising types ----

TokenValueConverter::TokenValueConverter(JsonMapper* mapper) : m_Mapper(mapper)
{
    if (mapper == nullptr)
        Runtime::ThrowArgumentNull("serializer");
}

// Runs the mapper over a reader made from the token, so whole objects and arrays can be converted,
// not just scalars. Null and values that are not tokens raise argument errors.
System::Object* TokenValueConverter::ConvertTo(System::Object* value, Runtime::Class* type)
{
    if (value == nullptr)
        Runtime::ThrowArgumentNull("value");
    auto* token = Runtime::As<JsonToken>(value);
    if (token == nullptr)
        Runtime::ThrowArgument("Value is not a JToken.", "value");
    return m_Mapper->DeserializeCore(token->CreateReader(), type);
}

System::Object* TokenValueConverter::ConvertToCode(System::Object* value, System::TypeCode code)
{
    if (value == nullptr)
        Runtime::ThrowArgumentNull("value");
    // A value token is unwrapped first; other objects are handed to the conversion as they are.
    // PlainValue is stricter and refuses them.
    if (auto* token = Runtime::As<JsonValueToken>(value))
        value = token->Value();
    return TypeConversion::ConvertTo(value, Invariant(), ClassOfCode(code));
}

// Common path of the typed conversions below: takes the value out of a scalar token and converts
// it with the invariant culture. Object and array tokens, like non-tokens, end in an invalid cast.
System::Object* TokenValueConverter::PlainValue(System::Object* value, Runtime::Class* type)
{
    if (value == nullptr)
        Runtime::ThrowArgumentNull("value");
    auto* token = Runtime::As<JsonValueToken>(value);
    if (token == nullptr)
        Runtime::ThrowInvalidCast();
    return TypeConversion::ConvertTo(token->Value(), Invariant(), type);
}

// In each of these methods the class given to PlainValue and the type given to Unbox must agree,
// because the result is boxed as exactly that class.
bool TokenValueConverter::ToBoolean(System::Object* value) { return Runtime::Unbox<bool>(PlainValue(value, Runtime::ClassOf<bool>())); }
uint8_t TokenValueConverter::ToByte(System::Object* value) { return Runtime::Unbox<uint8_t>(PlainValue(value, Runtime::ClassOf<uint8_t>())); }
char16_t TokenValueConverter::ToChar(System::Object* value) { return Runtime::Unbox<char16_t>(PlainValue(value, Runtime::ClassOf<char16_t>())); }
System::DateTime TokenValueConverter::ToDateTime(System::Object* value) { return Runtime::Unbox<System::DateTime>(PlainValue(value, Runtime::ClassOf<System::DateTime>())); }
System::Decimal TokenValueConverter::ToDecimal(System::Object* value) { return Runtime::Unbox<System::Decimal>(PlainValue(value, Runtime::ClassOf<System::Decimal>())); }
double TokenValueConverter::ToDouble(System::Object* value) { return Runtime::Unbox<double>(PlainValue(value, Runtime::ClassOf<double>())); }
int16_t TokenValueConverter::ToInt16(System::Object* value) { return Runtime::Unbox<int16_t>(PlainValue(value, Runtime::ClassOf<int16_t>())); }
int32_t TokenValueConverter::ToInt32(System::Object* value) { return Runtime::Unbox<int32_t>(PlainValue(value, Runtime::ClassOf<int32_t>())); }
int64_t TokenValueConverter::ToInt64(System::Object* value) { return Runtime::Unbox<int64_t>(PlainValue(value, Runtime::ClassOf<int64_t>())); }
int8_t TokenValueConverter::ToSByte(System::Object* value) { return Runtime::Unbox<int8_t>(PlainValue(value, Runtime::ClassOf<int8_t>())); }
float TokenValueConverter::ToSingle(System::Object* value) { return Runtime::Unbox<float>(PlainValue(value, Runtime::ClassOf<float>())); }
// Strings are reference objects, so the class asked for is System::String while the unboxed type
// is a pointer to it.
System::String* TokenValueConverter::ToText(System::Object* value) { return Runtime::Unbox<System::String*>(PlainValue(value, Runtime::ClassOf<System::String>())); }
uint16_t TokenValueConverter::ToUInt16(System::Object* value) { return Runtime::Unbox<uint16_t>(PlainValue(value, Runtime::ClassOf<uint16_t>())); }
uint32_t TokenValueConverter::ToUInt32(System::Object* value) { return Runtime::Unbox<uint32_t>(PlainValue(value, Runtime::ClassOf<uint32_t>())); }
uint64_t TokenValueConverter::ToUInt64(System::Object* value) { return Runtime::Unbox<uint64_t>(PlainValue(value, Runtime::ClassOf<uint64_t>())); }
} // namespace Json
