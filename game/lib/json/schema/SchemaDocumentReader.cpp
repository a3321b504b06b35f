/*
 * Turns the tokens of a JSON reader into a graph of SchemaDocument objects by recursive descent.
 * BuildSchema consumes one object: it either resolves a leading reference through the registry or
 * pushes a new schema and hands its members to ReadKeyword, whose nested keywords lead back to
 * BuildSchema. The helpers share one reader and one rule: they start on the first token of a value
 * and finish on its last, so that the next Read gives the following member or the end of the
 * enclosing object. The stack and m_CurrentSchema follow the nesting and have to change together.
 */
#include "game/lib/json/schema/SchemaDocumentReader.h"

#include "game/lib/json/JsonErrors.h"
#include "game/lib/json/JsonReaderBase.h"
#include "game/lib/json/TextKit.h"
#include "game/lib/json/TypeConversion.h"
#include "game/lib/json/schema/internal/SchemaKeywords.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Globalization/CultureInfo.h"
#include "platform/runtime/System/String.h"

#include <string>
#include <unordered_map>
#include <utility>

namespace Json
{
namespace
{
namespace K = SchemaKeywords;

// Searched in both directions, so names and flags must each stay unique. Only single kinds and Any
// have an entry; a union such as String | Null (65) has none.
constexpr std::pair<const char*, SchemaTypeFlags> kSchemaTypeNames[] = {
    {"string", SchemaTypeFlags::String}, {"object", SchemaTypeFlags::Object}, {"integer", SchemaTypeFlags::Integer},
    {"number", SchemaTypeFlags::Float},  {"null", SchemaTypeFlags::Null},     {"boolean", SchemaTypeFlags::Boolean},
    {"array", SchemaTypeFlags::Array},   {"any", SchemaTypeFlags::Any},
};

// Maps a keyword to its case number in ReadKeyword. Built at the first call and shared by later
// ones.
const std::unordered_map<std::string, int>& SchemaKeywordTable()
{
    static const std::unordered_map<std::string, int> s_Table = [] {
        // The position in this array is the case label in ReadKeyword: Type is 0, Items is 5,
        // Extends is 28. Add a keyword at the end; one put in the middle shifts the meaning of the
        // cases after it.
        const char* names[] = {K::Type, K::Id, K::Title, K::Description, K::Properties, K::Items,
                               K::AdditionalProperties, K::PatternProperties, K::Required, K::Requires,
                               K::Identity, K::Minimum, K::Maximum, K::ExclusiveMinimum, K::ExclusiveMaximum,
                               K::MaximumLength, K::MinimumLength, K::MaximumItems, K::MinimumItems,
                               K::DivisibleBy, K::Disallow, K::Default, K::Hidden, K::ReadOnly, K::Format,
                               K::Pattern, K::Options, K::Enum, K::Extends};
        std::unordered_map<std::string, int> table(29);
        // The bound is the length of the array above and has to be raised with it, or a new last
        // keyword is skipped as unknown.
        for (int i = 0; i < 29; ++i)
            table.emplace(names[i], i);
        return table;
    }();
    return s_Table;
}

// Marked noreturn so that functions with a result can end in a call to it without a return
// statement.
[[noreturn]] void FailSchemaRead(const char* format, std::initializer_list<System::Object*> args)
{
    Runtime::Throw(Runtime::New<System::Exception>(TextKit::FormatText(format, args)));
}

// Boxes the kind as an integer, so messages show its number and not its name.
System::Object* SchemaTokenKindBox(JsonTokenKind kind)
{
    return Runtime::Box(static_cast<int32_t>(kind));
}

// Unboxing needs the exact type, while a bound may arrive as another numeric type, such as an
// integer for 5. It is therefore converted first, with the invariant culture so that the device's
// language settings do not change the result.
double ReadDouble(System::Object* value)
{
    return Runtime::Unbox<double>(TypeConversion::ConvertTo(
        value, System::Globalization::CultureInfo::GetInvariantCulture(), Runtime::ClassOf<double>()));
}

// The same conversion for lengths and item counts, which are stored as 32-bit integers.
int32_t ReadInt32(System::Object* value)
{
    return Runtime::Unbox<int32_t>(TypeConversion::ConvertTo(
        value, System::Globalization::CultureInfo::GetInvariantCulture(), Runtime::ClassOf<int32_t>()));
}
} // namespace

// The comparison is exact, including case: "string" gives String, "String" raises the error. A
// null name matches no entry and ends in the same error.
SchemaTypeFlags SchemaTypeNames::TypeFlagsFor(System::String* name)
{
    const std::string text = System::String::ToUtf8(name);
    for (const auto& entry : kSchemaTypeNames)
    {
        if (name != nullptr && text == entry.first)
            return entry.second;
    }
    FailSchemaRead("Invalid JSON schema type: {0}", {name});
}

// Compares for equality and does not test bits, so a caller must split a union into single kinds
// first, as the emitter does.
System::String* SchemaTypeNames::TypeNameFor(SchemaTypeFlags flags)
{
    for (const auto& entry : kSchemaTypeNames)
    {
        if (entry.second == flags)
            return System::String::NewUtf8(entry.first);
    }
    Runtime::ThrowInvalidOperation("Sequence contains no matching element");
}

// The registry belongs to the caller and outlives the read: schemas already in it can be
// referenced, and those read here are added to it.
SchemaDocumentReader::SchemaDocumentReader(SchemaRegistry* registry)
    : m_Reader(nullptr), m_Stack(Runtime::New<SchemaList>()), m_Registry(registry), m_CurrentSchema(nullptr)
{
}

SchemaDocument* SchemaDocumentReader::Read(JsonReaderBase* reader)
{
    m_Reader = reader;
    // A fresh reader has no token yet. A reader already inside a larger document stays where it
    // is, and its current token must then open the schema object.
    if (reader->TokenKind() == JsonTokenKind::None)
        reader->Read();
    return BuildSchema();
}

// Called before any member is read, so that a nested reference can find this schema while it is
// still being filled. For {"id":"node","properties":{"next":{"$ref":"node"}}} the id is set before
// the properties are read, and "next" receives the very same object. With the id after the
// properties, the lookup would not find it.
void SchemaDocumentReader::Push(SchemaDocument* schema)
{
    m_CurrentSchema = schema;
    m_Stack->Add(schema);
    // Pop does not undo this; a finished schema remains available to later references.
    m_Registry->GetLoadedSchemas()->Add(schema);
}

// Needs a preceding Push, since an empty stack would give index -1.
SchemaDocument* SchemaDocumentReader::Pop()
{
    const int32_t last = m_Stack->GetCount() - 1;
    SchemaDocument* popped = m_Stack->Get(last);
    m_Stack->RemoveAt(last);
    // With two schemas on the stack, last is 1 and the enclosing schema at index 0 becomes
    // current. With one, last is 0 and nothing is current.
    m_CurrentSchema = last > 0 ? m_Stack->Get(last - 1) : nullptr;
    return popped;
}

bool SchemaDocumentReader::AtEndOf(JsonTokenKind endKind) const
{
    return m_Reader->TokenKind() == endKind;
}

// Enters on StartObject and leaves on the matching EndObject, for an empty object, a reference and
// a full schema alike.
SchemaDocument* SchemaDocumentReader::BuildSchema()
{
    if (m_Reader->TokenKind() != JsonTokenKind::StartObject)
        FailSchemaRead("Expected object while parsing schema object, got {0}.", {SchemaTokenKindBox(m_Reader->TokenKind())});
    m_Reader->Read();
    if (m_Reader->TokenKind() == JsonTokenKind::EndObject)
    {
        // An empty object is a schema without constraints. It still goes through Push, so it is
        // registered like any other.
        Push(Runtime::New<SchemaDocument>());
        return Pop();
    }
    // The name has to be kept before the reader moves on to the value, as the reader holds one
    // token at a time.
    System::String* name = K::ValueText(m_Reader->Value());
    m_Reader->Read();
    // Tested for the first member only. A later "$ref" reaches ReadKeyword, which has no entry for
    // it and skips it.
    if (name != nullptr && System::String::ToUtf8(name) == K::Reference)
    {
        System::String* reference = K::RequireText(m_Reader->Value());
        // Runs to the end of the reference object and drops its other members. A nested object is
        // refused, because its EndObject would be taken for the end of the reference.
        while (m_Reader->Read() && m_Reader->TokenKind() != JsonTokenKind::EndObject)
        {
            if (m_Reader->TokenKind() == JsonTokenKind::StartObject)
                FailSchemaRead("Found StartObject within the schema reference with the Id '{0}'", {reference});
        }
        // The result is the registered object itself, neither copied nor pushed, so a change to it
        // shows wherever it is referenced.
        SchemaDocument* found = m_Registry->Find(reference);
        if (found == nullptr)
            FailSchemaRead("Could not resolve schema reference for Id '{0}'.", {reference});
        return found;
    }
    Push(Runtime::New<SchemaDocument>());
    for (;;)
    {
        // Comes before the Read below because the first member was already taken in while looking
        // for a reference.
        ReadKeyword(name);
        if (!m_Reader->Read() || m_Reader->TokenKind() == JsonTokenKind::EndObject)
            return Pop();
        name = K::ValueText(m_Reader->Value());
        m_Reader->Read();
    }
}

// Expects the reader on the value of the named member. The scalar cases use that token as it is;
// the others consume the nested value up to its last token.
void SchemaDocumentReader::ReadKeyword(System::String* name)
{
    const auto& table = SchemaKeywordTable();
    auto found = name == nullptr ? table.end() : table.find(System::String::ToUtf8(name));
    if (found == table.end())
    {
        // Moves past nested content too; otherwise the members inside an unknown object would be
        // taken for keywords of this schema.
        m_Reader->Skip();
        return;
    }
    // Taken before nested schemas are read, which change m_CurrentSchema for a time. The value is
    // likewise taken now, before the reader moves.
    SchemaDocument* current = m_CurrentSchema;
    System::Object* value = m_Reader->Value();
    switch (found->second)
    {
    case 0: current->SetTypeFlags(ReadTypeFlags()); break;
    case 1: current->SetId(K::RequireText(value)); break;
    case 2: current->SetTitle(K::RequireText(value)); break;
    case 3: current->SetDescription(K::RequireText(value)); break;
    // The map is read first and attached afterwards. By then each nested Push has had its Pop, and
    // m_CurrentSchema is this schema again.
    case 4: { SchemaMap* map = ReadSchemaMap(false); m_CurrentSchema->SetMemberSchemas(map); break; }
    case 5: ReadItems(); break;
    case 6: ReadExtraMembers(); break;
    case 7: { SchemaMap* map = ReadSchemaMap(true); m_CurrentSchema->SetPatternMemberSchemas(map); break; }
    case 8: current->SetRequired(K::RequireBoolean(value)); break;
    case 9: current->SetRequires(K::RequireText(value)); break;
    case 10: ReadIdentity(); break;
    case 11: current->SetMinimum(ReadDouble(value)); break;
    case 12: current->SetMaximum(ReadDouble(value)); break;
    case 13: current->SetExclusiveMinimum(K::RequireBoolean(value)); break;
    case 14: current->SetExclusiveMaximum(K::RequireBoolean(value)); break;
    case 15: current->SetMaximumLength(ReadInt32(value)); break;
    case 16: current->SetMinimumLength(ReadInt32(value)); break;
    case 17: current->SetMaximumItems(ReadInt32(value)); break;
    case 18: current->SetMinimumItems(ReadInt32(value)); break;
    case 19: current->SetDivisibleBy(ReadDouble(value)); break;
    // Takes the same forms as the type keyword: one name or an array of names.
    case 20: current->SetDisallowedTypes(ReadTypeFlags()); break;
    case 21: current->SetDefaultValue(JsonToken::ReadFrom(m_Reader)); break;
    // A default can be any JSON value, so it is kept as a token tree and not converted.
    case 22: current->SetHidden(K::RequireBoolean(value)); break;
    case 23: current->SetReadOnly(K::RequireBoolean(value)); break;
    case 24: current->SetFormat(K::RequireText(value)); break;
    case 25: current->SetPattern(K::RequireText(value)); break;
    case 26: ReadValueLabels(); break;
    case 27: ReadAllowedValues(); break;
    // Accepts one schema object or a reference to one; BuildSchema raises an error for an array.
    case 28: { SchemaDocument* base = BuildSchema(); current->SetExtends(base); break; }
    default: break;
    }
}

// Accepts one name or an array of names. For ["string","null"] the flags grow from 0 to 1 and then
// to 1 | 64 = 65; a repeated name changes nothing.
std::optional<SchemaTypeFlags> SchemaDocumentReader::ReadTypeFlags()
{
    const JsonTokenKind kind = m_Reader->TokenKind();
    if (kind == JsonTokenKind::StartArray)
    {
        SchemaTypeFlags flags = SchemaTypeFlags::None;
        while (m_Reader->Read() && m_Reader->TokenKind() != JsonTokenKind::EndArray)
        {
            if (m_Reader->TokenKind() != JsonTokenKind::String)
                FailSchemaRead("Expected JSON schema type string token, got {0}.", {SchemaTokenKindBox(m_Reader->TokenKind())});
            flags = flags | SchemaTypeNames::TypeFlagsFor(K::RequireText(m_Reader->Value()));
        }
        return flags;
    }
    if (kind == JsonTokenKind::String)
        return SchemaTypeNames::TypeFlagsFor(K::RequireText(m_Reader->Value()));
    FailSchemaRead("Expected array or JSON schema type string token, got {0}.", {SchemaTokenKindBox(kind)});
}

// Serves both member names and patterns; the flag only selects the error message. Patterns are
// stored as text and not checked here.
SchemaMap* SchemaDocumentReader::ReadSchemaMap(bool patterns)
{
    SchemaMap* map = Runtime::New<SchemaMap>();
    if (m_Reader->TokenKind() != JsonTokenKind::StartObject)
    {
        if (patterns)
            FailSchemaRead("Expected StartObject token.", {});
        FailSchemaRead("Expected StartObject token while parsing schema properties, got {0}.", {SchemaTokenKindBox(m_Reader->TokenKind())});
    }
    while (m_Reader->Read() && m_Reader->TokenKind() != JsonTokenKind::EndObject)
    {
        System::String* name = K::ValueText(m_Reader->Value());
        m_Reader->Read();
        // Checked before the schema is built, so a second definition of a name is refused before
        // it can reach the registry.
        if (name == nullptr || map->ContainsKey(name))
            FailSchemaRead("Property {0} has already been defined in schema.", {name});
        map->Add(name, BuildSchema());
    }
    return map;
}

// A single object becomes a list of one, the same shape as an array holding one schema.
void SchemaDocumentReader::ReadItems()
{
    SchemaDocument* current = m_CurrentSchema;
    SchemaList* items = Runtime::New<SchemaList>();
    current->SetItems(items);
    const JsonTokenKind kind = m_Reader->TokenKind();
    if (kind == JsonTokenKind::StartObject)
    {
        items->Add(BuildSchema());
        return;
    }
    if (kind != JsonTokenKind::StartArray)
        FailSchemaRead("Expected array or JSON schema object token, got {0}.", {SchemaTokenKindBox(kind)});
    while (m_Reader->Read() && m_Reader->TokenKind() != JsonTokenKind::EndArray)
        items->Add(BuildSchema());
}

// A boolean sets the switch; anything else must be a schema object. Reading a schema leaves the
// switch as it was.
void SchemaDocumentReader::ReadExtraMembers()
{
    SchemaDocument* current = m_CurrentSchema;
    if (m_Reader->TokenKind() == JsonTokenKind::Boolean)
    {
        current->SetAllowExtraMembers(K::RequireBoolean(m_Reader->Value()));
        return;
    }
    SchemaDocument* extra = BuildSchema();
    current->SetExtraMemberSchema(extra);
}

// A single name is stored as a list of one, so users of the identity deal with one shape.
void SchemaDocumentReader::ReadIdentity()
{
    TextList* identity = Runtime::New<TextList>();
    m_CurrentSchema->SetIdentity(identity);
    const JsonTokenKind kind = m_Reader->TokenKind();
    if (kind == JsonTokenKind::String)
    {
        identity->Add(K::RequireText(m_Reader->Value()));
        return;
    }
    if (kind != JsonTokenKind::StartArray)
        FailSchemaRead("Expected array or JSON property name string token, got {0}.", {SchemaTokenKindBox(kind)});
    while (m_Reader->Read() && m_Reader->TokenKind() != JsonTokenKind::EndArray)
    {
        if (m_Reader->TokenKind() != JsonTokenKind::String)
            FailSchemaRead("Exception JSON property name string token, got {0}.", {SchemaTokenKindBox(m_Reader->TokenKind())});
        identity->Add(K::RequireText(m_Reader->Value()));
    }
}

void SchemaDocumentReader::ReadAllowedValues()
{
    if (m_Reader->TokenKind() != JsonTokenKind::StartArray)
        FailSchemaRead("Expected StartArray token while parsing enum values, got {0}.", {SchemaTokenKindBox(m_Reader->TokenKind())});
    TokenList* values = Runtime::New<TokenList>();
    m_CurrentSchema->SetAllowedValues(values);
    // ReadFrom takes in nested arrays whole. In [[1],2] the inner EndArray is consumed with the
    // first value, and the loop sees just the outer one.
    while (m_Reader->Read() && m_Reader->TokenKind() != JsonTokenKind::EndArray)
        values->Add(JsonToken::ReadFrom(m_Reader));
}

// Each option is an object with a value and, if wanted, a label, in either order. Other members
// are errors here, unlike unknown schema keywords.
void SchemaDocumentReader::ReadValueLabels()
{
    SchemaValueLabels* labels = Runtime::New<SchemaValueLabels>();
    m_CurrentSchema->SetValueLabels(labels);
    if (m_Reader->TokenKind() != JsonTokenKind::StartArray)
        FailSchemaRead("Expected array token, got {0}.", {SchemaTokenKindBox(m_Reader->TokenKind())});
    while (m_Reader->Read() && m_Reader->TokenKind() != JsonTokenKind::EndArray)
    {
        if (m_Reader->TokenKind() != JsonTokenKind::StartObject)
            FailSchemaRead("Expect object token, got {0}.", {SchemaTokenKindBox(m_Reader->TokenKind())});
        // Declared inside the loop so that an option without a value or label does not take over
        // those of the option before it.
        JsonToken* value = nullptr;
        System::String* label = nullptr;
        while (m_Reader->Read() && m_Reader->TokenKind() != JsonTokenKind::EndObject)
        {
            System::String* member = K::ValueText(m_Reader->Value());
            m_Reader->Read();
            const std::string text = System::String::ToUtf8(member);
            if (member != nullptr && text == K::OptionValue)
                value = JsonToken::ReadFrom(m_Reader);
            else if (member != nullptr && text == K::OptionLabel)
                label = K::RequireText(m_Reader->Value());
            else
                FailSchemaRead("Unexpected property in JSON schema option: {0}.", {member});
        }
        if (value == nullptr)
            FailSchemaRead("No value specified for JSON schema option.", {});
        // Add would raise ArgumentException for a duplicate; testing first gives the same kind of
        // error as the other structural faults.
        if (labels->Contains(value))
            FailSchemaRead("Duplicate value in JSON schema option collection: {0}", {value});
        labels->Add(value, label);
    }
}
} // namespace Json
