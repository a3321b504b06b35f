// Parses arbitrary text (UTF-8) into a token tree, writes the tree as compact text and parses
// that again: the second tree must be deep-equal to the first and hash alike, and a clone must
// equal both. Managed errors from the first parse are the expected outcome for most inputs; an
// error after it, a mismatch, a crash, a hang or a sanitizer report is a finding.
#include "fuzz/JsonFuzzSetup.h"

#include "game/lib/json/tree/JsonToken.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeJsonFuzzing();
    if (!initialized || size > 1 << 20)
        return 0;
    System::String* text = System::String::NewUtf8(reinterpret_cast<const char*>(data), static_cast<int32_t>(size));
    Json::JsonToken* first = nullptr;
    try
    {
        first = Json::JsonToken::Parse(text);
    }
    catch (System::Exception*)
    {
        return 0;
    }
    try
    {
        // Comments and undefined values have no place a compact text can keep them in every
        // position, so the round trip is checked for what the tree holds.
        System::String* compact = first->ToText(Json::WriterFormatting::Compact);
        Json::JsonToken* second = Json::JsonToken::Parse(compact);
        if (!Json::JsonToken::DeepEquals(first, second) || first->DeepHash() != second->DeepHash())
            std::abort();
        if (!Json::JsonToken::DeepEquals(first, first->Clone()))
            std::abort();
    }
    catch (System::Exception*)
    {
        std::abort();
    }
    return 0;
}
