// Maps arbitrary text (UTF-8) into a record with lists, a dictionary, a nested list of records
// and an untyped member through the typed entry point, as texts from servers, downloads and saved
// preferences arrive. JsonReadError and JsonMappingError are the expected failures, beside the
// conversion errors the text parser lets through for malformed numbers, escapes and dates
// (format, overflow, out-of-range date) and the token tree's refusal of a repeated member name
// in an untyped object (argument errors); any other managed error, a record that does not write back to text that maps again, a crash, a hang or
// a sanitizer report is a finding.
#include "fuzz/JsonFuzzSetup.h"

#include "game/lib/json/JsonCodec.h"
#include "game/lib/json/JsonErrors.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/FormatException.h"
#include "platform/runtime/System/OverflowException.h"
#include "platform/runtime/System/String.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
class FuzzRecord final : public System::Object
{
public:
    System::String* Name = nullptr;
    int32_t Count = 0;
    double Ratio = 0.0;
    System::Collections::Generic::List<int32_t>* Numbers = nullptr;
    System::Collections::Generic::List<FuzzRecord*>* Children = nullptr;
    System::Collections::Generic::Dictionary<System::String*, double>* Values = nullptr;
    System::Object* Extra = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<FuzzRecord>& builder)
    {
        builder.Field("Name", &FuzzRecord::Name, Runtime::kFieldPublic);
        builder.Field("Count", &FuzzRecord::Count, Runtime::kFieldPublic);
        builder.Field("Ratio", &FuzzRecord::Ratio, Runtime::kFieldPublic);
        builder.Field("Numbers", &FuzzRecord::Numbers, Runtime::kFieldPublic);
        builder.Field("Children", &FuzzRecord::Children, Runtime::kFieldPublic);
        builder.Field("Values", &FuzzRecord::Values, Runtime::kFieldPublic);
        builder.Field("Extra", &FuzzRecord::Extra, Runtime::kFieldPublic);
    }
};

bool InitializeMapperFuzzing()
{
    if (!InitializeJsonFuzzing())
        return false;
    Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("JsonMapperFuzz.dll");
    Runtime::RegisterClass<FuzzRecord, System::Object>(image, "Fuzz", "FuzzRecord");
    return true;
}

bool IsExpectedFailure(System::Exception* error)
{
    return dynamic_cast<Json::JsonReadError*>(error) != nullptr || dynamic_cast<Json::JsonMappingError*>(error) != nullptr ||
           dynamic_cast<System::FormatException*>(error) != nullptr ||
           dynamic_cast<System::OverflowException*>(error) != nullptr ||
           dynamic_cast<System::ArgumentException*>(error) != nullptr;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeMapperFuzzing();
    if (!initialized || size > 1 << 20)
        return 0;
    System::String* text = System::String::NewUtf8(reinterpret_cast<const char*>(data), static_cast<int32_t>(size));
    FuzzRecord* record = nullptr;
    try
    {
        record = Json::JsonCodec::Deserialize<FuzzRecord*>(text);
    }
    catch (System::Exception* error)
    {
        if (!IsExpectedFailure(error))
        {
            std::fprintf(stderr, "unexpected %s: %s\n", Runtime::GetObjectClass(error)->GetName(),
                         System::String::ToUtf8(error->GetMessage()).c_str());
            std::abort();
        }
        return 0;
    }
    try
    {
        System::String* written = Json::JsonCodec::Serialize(record);
        FuzzRecord* again = Json::JsonCodec::Deserialize<FuzzRecord*>(written);
        System::String* rewritten = Json::JsonCodec::Serialize(again);
        if (!System::String::Equals(rewritten, written))
        {
            std::fprintf(stderr, "written:   %s\nrewritten: %s\n", System::String::ToUtf8(written).c_str(),
                         System::String::ToUtf8(rewritten).c_str());
            std::abort();
        }
    }
    catch (System::Exception* error)
    {
        std::fprintf(stderr, "error after the first read: %s\n", System::String::ToUtf8(error->GetMessage()).c_str());
        std::abort();
    }
    return 0;
}
