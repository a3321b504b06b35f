// Response headers from a server: arbitrary bytes go line by line (split at LF, as the transfer
// hands them over) through the transport's header-line reader of a connection without transfer,
// and as one text through the script side's header parser and charset choice. Managed errors are
// expected for some inputs; any crash, hang or sanitizer report is a finding.
#include "host/web/WWWConnection.h"
#include "engine/scripting/api/web/WWW.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
bool InitializeHeaderFuzzing()
{
    if (!Runtime::ManagedRuntime::Initialize("Header Fuzz Domain"))
        return false;
    System::RegisterClassLibrary();
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeHeaderFuzzing();
    if (!initialized || size > 1 << 16)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    NuvraWWWConnectionDelegate connection;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        connection.receiveHeaderLine(text.data() + start, end - start);
        start = end;
    }
    connection.receiveHeaderLine("\r\n", 2);
    try
    {
        NuvraEngine::WWW::ParseResponseHeaders(System::String::NewUtf8(text.data(), static_cast<int32_t>(text.size())));
    }
    catch (System::Exception*)
    {
    }
    return 0;
}
