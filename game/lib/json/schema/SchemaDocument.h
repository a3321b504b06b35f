// JSON Schema in the style of the early drafts: SchemaDocument holds one schema in memory (value
// kinds, numeric and length bounds, member, pattern-member, item and extra-member schemas,
// allowed values, a base schema to extend). Schemas form a graph of shared objects: nothing is
// copied when a schema is placed in another, and a schema may refer back to an enclosing one.
// SchemaRegistry keeps the schemas known to one reading, writing or generation pass and finds
// them by id; SchemaError is the error of schema checking. One thread at a time.
#pragma once

#include "game/lib/json/tree/JsonToken.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Exception.h"

#include <cstdint>
#include <optional>

namespace System
{
class String;
}

namespace Json
{
class JsonReaderBase;
class JsonWriterBase;
class SchemaDocument;
class SchemaRegistry;

// The kinds of JSON value a schema allows (a bit set).
enum class SchemaTypeFlags : int32_t
{
    // No kind at all. An unset kind is a different state: the schema then holds an empty optional.
    None = 0,
    String = 1,
    Float = 2,
    Integer = 4,
    Boolean = 8,
    Object = 16,
    Array = 32,
    Null = 64,
    // The union of the seven single kinds: 1 + 2 + 4 + 8 + 16 + 32 + 64 = 127. A new kind needs
    // the next free bit, and this value has to grow with it.
    Any = 127,
};

// A scoped enum has no bit operators of its own, so sets are joined through the underlying
// integer. String | Null is 1 | 64 = 65, a value without an enumerator.
inline SchemaTypeFlags operator|(SchemaTypeFlags a, SchemaTypeFlags b)
{
    return static_cast<SchemaTypeFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
// The result is again a flag set and does not convert to bool, so a test compares it with None or
// with the flag asked for. With 65 & 64 the result is Null; with 65 & 4 it is None.
inline SchemaTypeFlags operator&(SchemaTypeFlags a, SchemaTypeFlags b)
{
    return static_cast<SchemaTypeFlags>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}

using SchemaList = System::Collections::Generic::List<SchemaDocument*>;
using SchemaMap = System::Collections::Generic::Dictionary<System::String*, SchemaDocument*>;
using TextList = System::Collections::Generic::List<System::String*>;

// Display labels of values, keyed by token content (deep equality), in the order of adding.
class SchemaValueLabels final : public System::Object
{
public:
    SchemaValueLabels();
    // Counts the values only, which is enough as long as both lists have the same length.
    int32_t Count() const { return m_Values->GetCount(); }
    JsonToken* ValueAt(int32_t index) const { return m_Values->Get(index); }
    // May be null: the reader adds an option without a label that way, and the emitter then leaves
    // the label out.
    System::String* LabelAt(int32_t index) const { return m_Labels->Get(index); }
    // -1 when no value of equal content is present.
    int32_t IndexOf(JsonToken* value) const;
    // Rests on IndexOf, so two separate token objects with the same content count as the same
    // value.
    bool Contains(JsonToken* value) const { return IndexOf(value) >= 0; }
    // A value already present raises ArgumentException.
    void Add(JsonToken* value, System::String* label);

private:
    // Parallel lists: the value and the label at one index belong together. Whatever adds to one
    // must add to the other at the same place, or later labels move to the wrong values.
    TokenList* m_Values;
    TextList* m_Labels;
};

// One schema, with a field for each keyword. A null pointer or an empty optional means that the
// keyword is absent, and the emitter then writes nothing for it; an optional holding false or 0 is
// present and is written. The accessors neither check nor copy, so a list or map handed out is the
// live one and changing it changes the schema. As the graph may contain cycles, code that walks it
// needs its own way to stop.
class SchemaDocument final : public System::Object
{
public:
    SchemaDocument();

    // Has no setter, unlike the id below. The emitter and the registry lookup work with the id,
    // not with this value.
    System::String* GetInternalId() const { return m_InternalId; }
    System::String* GetId() const { return m_Id; }
    // Registries look schemas up by this text, so an id changed during a pass changes which
    // references resolve. The emitter needs an id to write a reference in place of the full
    // schema.
    void SetId(System::String* value) { m_Id = value; }
    System::String* GetTitle() const { return m_Title; }
    void SetTitle(System::String* value) { m_Title = value; }
    // Three states: unset, false and true. Unset and false differ in the written text, as only
    // false produces a member.
    std::optional<bool> GetRequired() const { return m_Required; }
    void SetRequired(std::optional<bool> value) { m_Required = value; }
    std::optional<bool> GetReadOnly() const { return m_ReadOnly; }
    void SetReadOnly(std::optional<bool> value) { m_ReadOnly = value; }
    std::optional<bool> GetHidden() const { return m_Hidden; }
    void SetHidden(std::optional<bool> value) { m_Hidden = value; }
    std::optional<bool> GetTransient() const { return m_Transient; }
    void SetTransient(std::optional<bool> value) { m_Transient = value; }
    System::String* GetDescription() const { return m_Description; }
    void SetDescription(System::String* value) { m_Description = value; }
    // Unset means that the schema has no type keyword. A set of several kinds is written as an
    // array of names, a single kind as one name.
    std::optional<SchemaTypeFlags> GetTypeFlags() const { return m_TypeFlags; }
    void SetTypeFlags(std::optional<SchemaTypeFlags> value) { m_TypeFlags = value; }
    System::String* GetPattern() const { return m_Pattern; }
    void SetPattern(System::String* value) { m_Pattern = value; }
    std::optional<int32_t> GetMinimumLength() const { return m_MinimumLength; }
    void SetMinimumLength(std::optional<int32_t> value) { m_MinimumLength = value; }
    std::optional<int32_t> GetMaximumLength() const { return m_MaximumLength; }
    void SetMaximumLength(std::optional<int32_t> value) { m_MaximumLength = value; }
    std::optional<double> GetDivisibleBy() const { return m_DivisibleBy; }
    void SetDivisibleBy(std::optional<double> value) { m_DivisibleBy = value; }
    std::optional<double> GetMinimum() const { return m_Minimum; }
    void SetMinimum(std::optional<double> value) { m_Minimum = value; }
    std::optional<double> GetMaximum() const { return m_Maximum; }
    void SetMaximum(std::optional<double> value) { m_Maximum = value; }
    // Qualifies the minimum and is stored apart from it, so either can be set without the other.
    std::optional<bool> GetExclusiveMinimum() const { return m_ExclusiveMinimum; }
    void SetExclusiveMinimum(std::optional<bool> value) { m_ExclusiveMinimum = value; }
    std::optional<bool> GetExclusiveMaximum() const { return m_ExclusiveMaximum; }
    void SetExclusiveMaximum(std::optional<bool> value) { m_ExclusiveMaximum = value; }
    std::optional<int32_t> GetMinimumItems() const { return m_MinimumItems; }
    void SetMinimumItems(std::optional<int32_t> value) { m_MinimumItems = value; }
    std::optional<int32_t> GetMaximumItems() const { return m_MaximumItems; }
    void SetMaximumItems(std::optional<int32_t> value) { m_MaximumItems = value; }
    // A list of one stands for a single schema: the reader builds it from a bare object, and the
    // emitter writes it back as a bare object. Longer lists are written as an array, and an empty
    // list is left out like a null one.
    SchemaList* GetItems() const { return m_Items; }
    void SetItems(SchemaList* value) { m_Items = value; }
    SchemaMap* GetMemberSchemas() const { return m_MemberSchemas; }
    void SetMemberSchemas(SchemaMap* value) { m_MemberSchemas = value; }
    // Takes effect in the output only while extra members are allowed; the emitter looks at that
    // switch first and ignores this schema when it is off.
    SchemaDocument* GetExtraMemberSchema() const { return m_ExtraMemberSchema; }
    void SetExtraMemberSchema(SchemaDocument* value) { m_ExtraMemberSchema = value; }
    SchemaMap* GetPatternMemberSchemas() const { return m_PatternMemberSchemas; }
    void SetPatternMemberSchemas(SchemaMap* value) { m_PatternMemberSchemas = value; }
    // A plain bool, so there is no unset state. True is the silent case: the emitter writes a
    // member for false, or for an extra-member schema when there is one.
    bool GetAllowExtraMembers() const { return m_AllowExtraMembers; }
    void SetAllowExtraMembers(bool value) { m_AllowExtraMembers = value; }
    System::String* GetRequires() const { return m_Requires; }
    void SetRequires(System::String* value) { m_Requires = value; }
    TextList* GetIdentity() const { return m_Identity; }
    void SetIdentity(TextList* value) { m_Identity = value; }
    TokenList* GetAllowedValues() const { return m_AllowedValues; }
    void SetAllowedValues(TokenList* value) { m_AllowedValues = value; }
    SchemaValueLabels* GetValueLabels() const { return m_ValueLabels; }
    void SetValueLabels(SchemaValueLabels* value) { m_ValueLabels = value; }
    std::optional<SchemaTypeFlags> GetDisallowedTypes() const { return m_DisallowedTypes; }
    void SetDisallowedTypes(std::optional<SchemaTypeFlags> value) { m_DisallowedTypes = value; }
    JsonToken* GetDefaultValue() const { return m_DefaultValue; }
    void SetDefaultValue(JsonToken* value) { m_DefaultValue = value; }
    // The base is held as a link and not merged in, so the accessors here return just what this
    // schema states itself. Code that wants inherited bounds has to follow the link.
    SchemaDocument* GetExtends() const { return m_Extends; }
    void SetExtends(SchemaDocument* value) { m_Extends = value; }
    System::String* GetFormat() const { return m_Format; }
    void SetFormat(System::String* value) { m_Format = value; }

    // Null arguments raise ArgumentNullException; errors of reading pass through unchanged.
    static SchemaDocument* Read(JsonReaderBase* reader);
    static SchemaDocument* Read(JsonReaderBase* reader, SchemaRegistry* registry);
    static SchemaDocument* Parse(System::String* text);
    static SchemaDocument* Parse(System::String* text, SchemaRegistry* registry);
    void WriteTo(JsonWriterBase* writer);
    void WriteTo(JsonWriterBase* writer, SchemaRegistry* registry);
    // Indented JSON text.
    System::String* ToText();

private:
    // Has no initializer here, unlike the other pointers, so the constructor has to provide it.
    System::String* m_InternalId;
    // Plain pointers to runtime objects that other schemas may share. The class declares no
    // destructor that releases them, and they must not be deleted through a schema.
    System::String* m_Id = nullptr;
    System::String* m_Title = nullptr;
    std::optional<bool> m_Required;
    std::optional<bool> m_ReadOnly;
    std::optional<bool> m_Hidden;
    std::optional<bool> m_Transient;
    System::String* m_Description = nullptr;
    std::optional<SchemaTypeFlags> m_TypeFlags;
    System::String* m_Pattern = nullptr;
    std::optional<int32_t> m_MinimumLength;
    std::optional<int32_t> m_MaximumLength;
    std::optional<double> m_DivisibleBy;
    std::optional<double> m_Minimum;
    std::optional<double> m_Maximum;
    std::optional<bool> m_ExclusiveMinimum;
    std::optional<bool> m_ExclusiveMaximum;
    std::optional<int32_t> m_MinimumItems;
    std::optional<int32_t> m_MaximumItems;
    SchemaList* m_Items = nullptr;
    SchemaMap* m_MemberSchemas = nullptr;
    SchemaDocument* m_ExtraMemberSchema = nullptr;
    SchemaMap* m_PatternMemberSchemas = nullptr;
    // Also without an initializer; the constructor decides whether a new schema allows extra
    // members.
    bool m_AllowExtraMembers;
    System::String* m_Requires = nullptr;
    TextList* m_Identity = nullptr;
    TokenList* m_AllowedValues = nullptr;
    SchemaValueLabels* m_ValueLabels = nullptr;
    std::optional<SchemaTypeFlags> m_DisallowedTypes;
    JsonToken* m_DefaultValue = nullptr;
    SchemaDocument* m_Extends = nullptr;
    System::String* m_Format = nullptr;
};

// The schemas known to one pass, found by id.
class SchemaRegistry : public System::Object
{
public:
    SchemaRegistry();
    // The live list. The reader and the emitter append to it directly, so it grows in the course
    // of a pass.
    SchemaList* GetLoadedSchemas() const { return m_LoadedSchemas; }
    // Replaces the list without a check. The reader and the emitter use it at once, so it must not
    // be null when a pass starts.
    void SetLoadedSchemas(SchemaList* schemas) { m_LoadedSchemas = schemas; }
    // The first loaded schema whose id equals the id ordinally, or null.
    virtual SchemaDocument* Find(System::String* id);

private:
    SchemaList* m_LoadedSchemas;
};

// A schema violation, with the line and position of the offending token (0 when unknown).
class SchemaError final : public System::Exception
{
public:
    // Leaves line and position at 0, the value for an unknown place.
    SchemaError() {}
    // Explicit, so that a message string does not turn into an error by implicit conversion.
    explicit SchemaError(System::String* message, System::Exception* inner = nullptr) : System::Exception(message, inner) {}
    SchemaError(System::String* message, System::Exception* inner, int32_t lineNumber, int32_t linePosition)
        : System::Exception(message, inner), m_LineNumber(lineNumber), m_LinePosition(linePosition)
    {
    }
    int32_t GetLineNumber() const { return m_LineNumber; }
    // Lets the place be filled in after construction, when the code that builds the error does not
    // know it.
    void SetLineNumber(int32_t value) { m_LineNumber = value; }
    int32_t GetLinePosition() const { return m_LinePosition; }
    void SetLinePosition(int32_t value) { m_LinePosition = value; }

private:
    int32_t m_LineNumber = 0;
    int32_t m_LinePosition = 0;
};
} // namespace Json
