// Reads arbitrary UTF-8 bytes with the compact JSON reader, then writes and reads the value twice:
// after one pass (which turns a number like 1E+20, written without a point, into the integer 0)
// the text must stay the same. Any crash, hang or sanitizer report is a finding.
#include "fuzz/JsonFuzzSetup.h"

#include "game/framework/pay/CompactJson.h"
#include "platform/runtime/System/String.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeJsonFuzzing();
    if (!initialized || size > 1 << 16)
        return 0;
    System::String* text = System::String::NewUtf8(reinterpret_cast<const char*>(data), static_cast<int32_t>(size));
    System::Object* value = CompactJson::Parse(text);
    System::String* written = CompactJson::Write(value);
    System::String* again = CompactJson::Write(CompactJson::Parse(written));
    System::String* third = CompactJson::Write(CompactJson::Parse(again));
    if (again->ToUtf8() != third->ToUtf8())
        std::abort();
    return 0;
}
