/*
 * Writes a graph of schemas as JSON and checks token trees against a schema. WriteSchema registers
 * a schema and then writes its keywords in a fixed order, while nested schemas pass through
 * ReferenceOrWrite, which writes a reference when the id is already registered and otherwise
 * recurses. The registry thus carries the state of a pass, and a schema that leads back to itself
 * needs an id for the recursion to end. The checking helpers run a validating reader over the tree
 * and learn of violations through a handler.
 */
#include "game/lib/json/schema/SchemaEmitter.h"

#include "game/lib/json/ArgGuard.h"
#include "game/lib/json/JsonWriterBase.h"
#include "game/lib/json/schema/SchemaDocumentReader.h"
#include "game/lib/json/schema/SchemaValidatingReader.h"
#include "game/lib/json/schema/internal/SchemaKeywords.h"
#include "game/lib/json/tree/JsonTreeReader.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

namespace Json
{
namespace
{
namespace EK = SchemaKeywords;

// Null leaves the keyword out together with its name; a member name without a value would break
// the object.
void WriteSchemaText(JsonWriterBase* writer, const char* keyword, System::String* value)
{
    if (value == nullptr)
        return;
    writer->WriteMemberName(System::String::NewUtf8(keyword));
    writer->WriteValue(value);
}

// The test is for presence and not for truth, so false and 0 are written when they were set.
template <class T>
void WriteSchemaValue(JsonWriterBase* writer, const char* keyword, const std::optional<T>& value)
{
    if (!value.has_value())
        return;
    writer->WriteMemberName(System::String::NewUtf8(keyword));
    writer->WriteValue(*value);
}

// None, the seven single kinds and Any. WriteKinds uses it both to recognise a value that needs no
// splitting and to split one that does.
constexpr int32_t kDefinedKinds[] = {0, 1, 2, 4, 8, 16, 32, 64, 127};

// The context is the box made by IsValid. Unbox gives a pointer into that box, so the write is
// visible to its owner, and further violations leave it false.
void MarkSchemaInvalid(System::Object* context, System::Object*, SchemaViolationEvent*)
{
    *static_cast<bool*>(Runtime::Unbox(context)) = false;
}
} // namespace

// An event always carries an error, since GetMessage reads through it without a check.
SchemaViolationEvent::SchemaViolationEvent(SchemaError* error) : m_Error(error)
{
    ArgGuard::RequireObject(error, "ex");
}

System::String* SchemaViolationEvent::GetMessage() const
{
    return m_Error->GetMessage();
}

// Only the writer is checked here. The registry is used without a check once writing starts, so it
// must not be null.
SchemaEmitter::SchemaEmitter(JsonWriterBase* writer, SchemaRegistry* registry) : m_Writer(writer), m_Registry(registry)
{
    ArgGuard::RequireObject(writer, "writer");
}

void SchemaEmitter::ReferenceOrWrite(SchemaDocument* schema)
{
    // The match is by id and not by object, so a different schema with a registered id is also
    // written as a reference. A schema without an id is written in full wherever it occurs.
    if (schema->GetId() != nullptr && m_Registry->Find(schema->GetId()) != nullptr)
    {
        m_Writer->OpenObject();
        m_Writer->WriteMemberName(System::String::NewUtf8(EK::Reference));
        m_Writer->WriteValue(schema->GetId());
        m_Writer->CloseObject();
        return;
    }
    WriteSchema(schema);
}

// Writes the schema in full even if it is registered; shortening to a reference is left to
// ReferenceOrWrite.
void SchemaEmitter::WriteSchema(SchemaDocument* schema)
{
    ArgGuard::RequireObject(schema, "schema");
    SchemaList* loaded = m_Registry->GetLoadedSchemas();
    bool known = false;
    // Compares pointers, so the same object is not listed twice, while equal but separate schemas
    // both are.
    for (int32_t i = 0; i < loaded->GetCount() && !known; ++i)
        known = loaded->Get(i) == schema;
    // Must happen before the nested schemas are written. For a schema "node" whose member "next"
    // is itself, the lookup then succeeds and "next" becomes a reference.
    if (!known)
        loaded->Add(schema);

    JsonWriterBase* w = m_Writer;
    w->OpenObject();
    // The id goes first because the reader resolves a reference to an enclosing schema only after
    // it has read that schema's id.
    WriteSchemaText(w, EK::Id, schema->GetId());
    WriteSchemaText(w, EK::Title, schema->GetTitle());
    WriteSchemaText(w, EK::Description, schema->GetDescription());
    WriteSchemaValue(w, EK::Required, schema->GetRequired());
    WriteSchemaValue(w, EK::ReadOnly, schema->GetReadOnly());
    WriteSchemaValue(w, EK::Hidden, schema->GetHidden());
    WriteSchemaValue(w, EK::Transient, schema->GetTransient());
    if (schema->GetTypeFlags().has_value())
        WriteKinds(EK::Type, *schema->GetTypeFlags());
    // False wins over an extra-member schema, as both use the same keyword and it may appear once.
    // If extra members are allowed and have no schema, nothing is written.
    if (!schema->GetAllowExtraMembers())
    {
        w->WriteMemberName(System::String::NewUtf8(EK::AdditionalProperties));
        w->WriteValue(false);
    }
    else if (schema->GetExtraMemberSchema() != nullptr)
    {
        w->WriteMemberName(System::String::NewUtf8(EK::AdditionalProperties));
        ReferenceOrWrite(schema->GetExtraMemberSchema());
    }
    WriteSchemaMap(EK::Properties, schema->GetMemberSchemas());
    WriteSchemaMap(EK::PatternProperties, schema->GetPatternMemberSchemas());
    WriteItems(schema);
    WriteSchemaValue(w, EK::Minimum, schema->GetMinimum());
    WriteSchemaValue(w, EK::Maximum, schema->GetMaximum());
    WriteSchemaValue(w, EK::ExclusiveMinimum, schema->GetExclusiveMinimum());
    WriteSchemaValue(w, EK::ExclusiveMaximum, schema->GetExclusiveMaximum());
    WriteSchemaValue(w, EK::MinimumLength, schema->GetMinimumLength());
    WriteSchemaValue(w, EK::MaximumLength, schema->GetMaximumLength());
    WriteSchemaValue(w, EK::MinimumItems, schema->GetMinimumItems());
    WriteSchemaValue(w, EK::MaximumItems, schema->GetMaximumItems());
    WriteSchemaValue(w, EK::DivisibleBy, schema->GetDivisibleBy());
    WriteSchemaText(w, EK::Format, schema->GetFormat());
    WriteSchemaText(w, EK::Pattern, schema->GetPattern());
    // A list that is present but empty is still written, as an empty array.
    if (TokenList* values = schema->GetAllowedValues())
    {
        w->WriteMemberName(System::String::NewUtf8(EK::Enum));
        w->OpenArray();
        for (int32_t i = 0; i < values->GetCount(); ++i)
            values->Get(i)->WriteTo(w);
        w->CloseArray();
    }
    if (JsonToken* value = schema->GetDefaultValue())
    {
        w->WriteMemberName(System::String::NewUtf8(EK::Default));
        value->WriteTo(w);
    }
    if (SchemaValueLabels* labels = schema->GetValueLabels())
    {
        w->WriteMemberName(System::String::NewUtf8(EK::Options));
        w->OpenArray();
        for (int32_t i = 0; i < labels->Count(); ++i)
        {
            w->OpenObject();
            w->WriteMemberName(System::String::NewUtf8(EK::OptionValue));
            labels->ValueAt(i)->WriteTo(w);
            // Without a label the option holds just its value, a form the reader accepts.
            WriteSchemaText(w, EK::OptionLabel, labels->LabelAt(i));
            w->CloseObject();
        }
        w->CloseArray();
    }
    if (schema->GetDisallowedTypes().has_value())
        WriteKinds(EK::Disallow, *schema->GetDisallowedTypes());
    if (SchemaDocument* base = schema->GetExtends())
    {
        w->WriteMemberName(System::String::NewUtf8(EK::Extends));
        ReferenceOrWrite(base);
    }
    w->CloseObject();
}

// Writes one name for a value with an entry of its own and an array for a union. 127 gives "any"
// and not seven names; 65 has no entry, splits into 1 and 64, and gives ["string","null"].
void SchemaEmitter::WriteKinds(const char* keyword, SchemaTypeFlags flags)
{
    const int32_t value = static_cast<int32_t>(flags);
    System::Collections::Generic::List<int32_t>* kinds = Runtime::New<System::Collections::Generic::List<int32_t>>();
    bool defined = false;
    for (int32_t kind : kDefinedKinds)
        defined = defined || kind == value;
    if (defined)
        kinds->Add(value);
    else
    {
        for (int32_t kind : kDefinedKinds)
        {
            // 0 has to be excluded because (value & 0) == 0 holds for any value, and it has no
            // type name. 127 is excluded so that a split yields single kinds.
            if (kind != 0 && kind != 127 && (value & kind) == kind)
                kinds->Add(kind);
        }
    }
    // Reached when the value has bits outside the known kinds only, such as 128. The test stands
    // before the member name so that no name is left without a value.
    if (kinds->GetCount() == 0)
        return;
    m_Writer->WriteMemberName(System::String::NewUtf8(keyword));
    if (kinds->GetCount() == 1)
    {
        m_Writer->WriteValue(SchemaTypeNames::TypeNameFor(static_cast<SchemaTypeFlags>(kinds->Get(0))));
        return;
    }
    m_Writer->OpenArray();
    for (int32_t i = 0; i < kinds->GetCount(); ++i)
        m_Writer->WriteValue(SchemaTypeNames::TypeNameFor(static_cast<SchemaTypeFlags>(kinds->Get(i))));
    m_Writer->CloseArray();
}

// A null map is left out, whereas an empty one is written as an empty object.
void SchemaEmitter::WriteSchemaMap(const char* keyword, SchemaMap* map)
{
    if (map == nullptr)
        return;
    m_Writer->WriteMemberName(System::String::NewUtf8(keyword));
    m_Writer->OpenObject();
    // Names and schemas are paired by index, which relies on both arrays listing the entries in
    // the same order.
    System::ArrayOf<System::String*>* names = map->GetKeys();
    System::ArrayOf<SchemaDocument*>* schemas = map->GetValues();
    for (int32_t i = 0; i < names->GetLength(); ++i)
    {
        m_Writer->WriteMemberName(names->Data()[i]);
        ReferenceOrWrite(schemas->Data()[i]);
    }
    m_Writer->CloseObject();
}

void SchemaEmitter::WriteItems(SchemaDocument* schema)
{
    SchemaList* items = schema->GetItems();
    if (items == nullptr || items->GetCount() == 0)
        return;
    m_Writer->WriteMemberName(System::String::NewUtf8(EK::Items));
    // One schema is written bare and not as an array, matching the list of one that the reader
    // makes from a bare object.
    if (items->GetCount() == 1)
    {
        ReferenceOrWrite(items->Get(0));
        return;
    }
    m_Writer->OpenArray();
    for (int32_t i = 0; i < items->GetCount(); ++i)
        ReferenceOrWrite(items->Get(i));
    m_Writer->CloseArray();
}

// The checking happens as a side effect of reading: the validating reader pulls tokens from the
// tree, and the handler, if given, hears of violations.
void SchemaCheckHelpers::Validate(JsonToken* token, SchemaDocument* schema, SchemaViolationHandler* handler)
{
    ArgGuard::RequireObject(token, "source");
    ArgGuard::RequireObject(schema, "schema");
    SchemaValidatingReader* reader = Runtime::New<SchemaValidatingReader>(Runtime::New<JsonTreeReader>(token));
    reader->SetSchema(schema);
    if (handler != nullptr)
        reader->AddViolationHandler(handler);
    try
    {
        // The body is empty on purpose; the loop has to reach the end so that the whole tree is
        // checked.
        while (reader->Read())
        {
        }
    }
    catch (...)
    {
        // The reader is closed on failure too, and the same exception then goes on to the caller.
        reader->Close();
        throw;
    }
    reader->Close();
}

// The flag starts true and is boxed so that the handler and this method share one object. The
// handler does not throw, so a violation does not stop the check; other exceptions from Validate
// reach the caller.
bool SchemaCheckHelpers::IsValid(JsonToken* token, SchemaDocument* schema)
{
    System::Object* flag = Runtime::Box(true);
    Validate(token, schema, Runtime::New<SchemaViolationHandler>(flag, &MarkSchemaInvalid));
    return Runtime::Unbox<bool>(flag);
}
} // namespace Json
