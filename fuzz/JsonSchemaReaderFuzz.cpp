// Reads arbitrary text (UTF-8) as a schema document. A schema that was read is flattened into
// its check model and written as compact text; when it can be written, that text must read
// back into a schema that writes the same text again. Managed errors of the first read and of
// the first write (a schema may hold a kind set without a type name) are expected outcomes; an
// error after them, a mismatch, a crash, a hang or a sanitizer report is a finding.
#include "fuzz/JsonFuzzSetup.h"

#include "game/lib/json/JsonTextEmitter.h"
#include "game/lib/json/schema/SchemaCheckModel.h"
#include "game/lib/json/schema/SchemaDocument.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/Globalization/CultureInfo.h"
#include "platform/runtime/System/IO/TextWriter.h"
#include "platform/runtime/System/String.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
std::string CompactSchemaText(Json::SchemaDocument* schema)
{
    System::IO::StringWriter* sink =
        Runtime::New<System::IO::StringWriter>(System::Globalization::CultureInfo::GetInvariantCulture());
    schema->WriteTo(Runtime::New<Json::JsonTextEmitter>(sink));
    return sink->ToString()->ToUtf8();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeJsonFuzzing();
    if (!initialized || size > 1 << 20)
        return 0;
    System::String* text = System::String::NewUtf8(reinterpret_cast<const char*>(data), static_cast<int32_t>(size));
    Json::SchemaDocument* schema = nullptr;
    std::string written;
    try
    {
        schema = Json::SchemaDocument::Parse(text);
        Runtime::New<Json::SchemaCheckModelBuilder>()->Build(schema);
        written = CompactSchemaText(schema);
    }
    catch (System::Exception*)
    {
        return 0;
    }
    try
    {
        Json::SchemaDocument* again = Json::SchemaDocument::Parse(System::String::NewUtf8(written.c_str()));
        if (CompactSchemaText(again) != written)
            std::abort();
    }
    catch (System::Exception*)
    {
        std::abort();
    }
    return 0;
}
