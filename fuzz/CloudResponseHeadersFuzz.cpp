// Response-header texts of web requests over arbitrary bytes: the first byte chooses an error
// text (none, or the bytes up to the first line feed); the parse never fails, keeps only upper-
// cased names without a line feed, and a status without an error is never 0.
#include "host/CloudWebServicesManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string error;
    const bool withError = (data[0] & 1) != 0;
    if (withError)
    {
        const size_t end = text.find('\n');
        error = text.substr(0, end);
        text = end == std::string::npos ? std::string() : text.substr(end + 1);
    }
    Nuvra::CloudHeaderMap headers;
    uint32_t status = 0;
    Nuvra::ParseResponseHeaders(text, headers, status, withError ? error.c_str() : nullptr);
    if (!withError && status == 0)
        std::abort();
    for (const auto& entry : headers)
    {
        for (char c : entry.first)
        {
            if ((c >= 'a' && c <= 'z') || c == '\n')
                std::abort();
        }
    }
    Nuvra::CloudServiceRequest request;
    request.responseHeaders = headers;
    request.requestHeaders["if-none-match"] = "x";
    request.CheckEntityTag();
    return 0;
}
