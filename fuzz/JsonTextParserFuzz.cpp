// Reads arbitrary text (the bytes after the first, as UTF-8) with the JSON text parser to its
// end or its first error. The first byte picks the read: plain tokens, bytes, decimals or dates
// with offset. Managed errors are the expected outcome for most inputs; any crash, hang or
// sanitizer report is a finding.
#include "fuzz/JsonFuzzSetup.h"

#include "game/lib/json/JsonTextParser.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/DateTimeOffset.h"
#include "platform/runtime/System/Decimal.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/IO/TextReader.h"
#include "platform/runtime/System/String.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeJsonFuzzing();
    if (!initialized || size == 0 || size > 1 << 20)
        return 0;
    const uint8_t mode = data[0] % 4;
    System::String* text = System::String::NewUtf8(reinterpret_cast<const char*>(data + 1), static_cast<int32_t>(size - 1));
    Json::JsonTextParser* parser = Runtime::New<Json::JsonTextParser>(Runtime::New<System::IO::StringReader>(text));
    try
    {
        for (int steps = 0; steps < 100000; ++steps)
        {
            bool more = true;
            switch (mode)
            {
            case 0: more = parser->Read(); break;
            case 1: parser->ReadBytes(); break;
            case 2: parser->ReadDecimal(); break;
            default: parser->ReadDateWithOffset(); break;
            }
            if (!more)
                break;
        }
    }
    catch (System::Exception*)
    {
    }
    parser->Close();
    return 0;
}
