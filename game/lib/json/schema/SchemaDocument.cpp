#include "game/lib/json/schema/SchemaDocument.h"

#include "game/lib/json/ArgGuard.h"
#include "game/lib/json/JsonTextEmitter.h"
#include "game/lib/json/JsonTextParser.h"
#include "game/lib/json/TextKit.h"
#include "game/lib/json/TypeConversion.h"
#include "game/lib/json/schema/SchemaDocumentReader.h"
#include "game/lib/json/schema/SchemaEmitter.h"
#include "game/lib/json/schema/internal/SchemaKeywords.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Globalization/CultureInfo.h"
#include "platform/runtime/System/Guid.h"
#include "platform/runtime/System/IO/TextReader.h"
#include "platform/runtime/System/IO/TextWriter.h"
#include "platform/runtime/System/String.h"

namespace Json
{
namespace SchemaKeywords
{
System::String* ValueText(System::Object* value)
{
    if (value == nullptr)
        return nullptr;
    if (System::String* text = Runtime::As<System::String>(value))
        return text;
    return Runtime::Cast<System::String>(TypeConversion::ConvertTo(
        value, System::Globalization::CultureInfo::GetInvariantCulture(), Runtime::ClassOf<System::String>()));
}

System::String* RequireText(System::Object* value)
{
    return Runtime::Cast<System::String>(value);
}

bool RequireBoolean(System::Object* value)
{
    if (value == nullptr)
        Runtime::ThrowInvalidCast("A boolean value was expected.");
    return Runtime::Unbox<bool>(value);
}
} // namespace SchemaKeywords

SchemaValueLabels::SchemaValueLabels()
    : m_Values(Runtime::New<TokenList>()), m_Labels(Runtime::New<TextList>())
{
}

int32_t SchemaValueLabels::IndexOf(JsonToken* value) const
{
    for (int32_t i = 0; i < m_Values->GetCount(); ++i)
    {
        if (JsonToken::DeepEquals(m_Values->Get(i), value))
            return i;
    }
    return -1;
}

void SchemaValueLabels::Add(JsonToken* value, System::String* label)
{
    if (Contains(value))
        Runtime::ThrowArgument("A label for an equal value is already present.", "value");
    m_Values->Add(value);
    m_Labels->Add(label);
}

SchemaDocument::SchemaDocument()
    : m_InternalId(System::Guid::NewGuid().ToString("D")), m_AllowExtraMembers(true)
{
}

SchemaDocument* SchemaDocument::Read(JsonReaderBase* reader)
{
    return Read(reader, Runtime::New<SchemaRegistry>());
}

SchemaDocument* SchemaDocument::Read(JsonReaderBase* reader, SchemaRegistry* registry)
{
    ArgGuard::RequireObject(reader, "reader");
    ArgGuard::RequireObject(registry, "registry");
    return Runtime::New<SchemaDocumentReader>(registry)->Read(reader);
}

SchemaDocument* SchemaDocument::Parse(System::String* text)
{
    return Parse(text, Runtime::New<SchemaRegistry>());
}

SchemaDocument* SchemaDocument::Parse(System::String* text, SchemaRegistry* registry)
{
    ArgGuard::RequireObject(text, "json");
    JsonTextParser* parser = Runtime::New<JsonTextParser>(Runtime::New<System::IO::StringReader>(text));
    return Read(parser, registry);
}

void SchemaDocument::WriteTo(JsonWriterBase* writer)
{
    WriteTo(writer, Runtime::New<SchemaRegistry>());
}

void SchemaDocument::WriteTo(JsonWriterBase* writer, SchemaRegistry* registry)
{
    ArgGuard::RequireObject(writer, "writer");
    ArgGuard::RequireObject(registry, "registry");
    Runtime::New<SchemaEmitter>(writer, registry)->WriteSchema(this);
}

System::String* SchemaDocument::ToText()
{
    System::IO::StringWriter* sink = Runtime::New<System::IO::StringWriter>(System::Globalization::CultureInfo::GetInvariantCulture());
    JsonTextEmitter* emitter = Runtime::New<JsonTextEmitter>(sink);
    emitter->SetFormatting(WriterFormatting::Indented);
    WriteTo(emitter);
    return sink->ToString();
}

SchemaRegistry::SchemaRegistry() : m_LoadedSchemas(Runtime::New<SchemaList>())
{
}

SchemaDocument* SchemaRegistry::Find(System::String* id)
{
    for (int32_t i = 0; i < m_LoadedSchemas->GetCount(); ++i)
    {
        SchemaDocument* schema = m_LoadedSchemas->Get(i);
        if (schema->GetId() != nullptr && id != nullptr && System::String::CompareOrdinal(schema->GetId(), id) == 0)
            return schema;
    }
    return nullptr;
}
} // namespace Json
