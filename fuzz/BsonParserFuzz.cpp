// Reads arbitrary bytes as a BSON document with the BSON parser to its end or its first error;
// the first byte sets the parser's options (root as array, old binary form, date handling).
// Managed errors are the expected outcome for most inputs; any crash, hang or sanitizer report
// is a finding.
#include "fuzz/JsonFuzzSetup.h"

#include "game/lib/json/bson/BsonParser.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/IO/MemoryStream.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeJsonFuzzing();
    if (!initialized || size == 0 || size > 1 << 20)
        return 0;
    const uint8_t options = data[0];
    System::ArrayOf<uint8_t>* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(size - 1));
    if (size > 1)
        std::memcpy(bytes->Data(), data + 1, size - 1);
    Json::BsonParser* parser = Runtime::New<Json::BsonParser>(Runtime::New<System::IO::MemoryStream>(bytes, false),
                                                              (options & 1) != 0, (options >> 2) % 3);
    parser->SetOldBinaryPlain((options & 2) != 0);
    try
    {
        for (int steps = 0; steps < 100000 && parser->Read(); ++steps)
        {
        }
    }
    catch (System::Exception*)
    {
    }
    parser->Close();
    return 0;
}
