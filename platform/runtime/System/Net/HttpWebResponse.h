// System::Net::HttpWebResponse ("System.Net.HttpWebResponse"): the answer of an HttpWebRequest:
// status code (0 for a file address), the announced length and one stream over the body (the
// same stream for every GetResponseStream). Close closes that stream and stops the transfer.
// Any attached thread.
#pragma once

#include "platform/runtime/System/Net/WebResponse.h"

#include <memory>

namespace System::Net::internal
{
class CurlTransfer;
}

namespace System::Net
{
class WebConnectionStream;

class HttpWebResponse final : public WebResponse
{
public:
    HttpWebResponse() {}

    IO::Stream* GetResponseStream() override;
    void Close() override;
    int64_t get_ContentLength() const override { return m_ContentLength; }
    int32_t get_StatusCode() const { return m_StatusCode; }

    static HttpWebResponse* Over(const std::shared_ptr<internal::CurlTransfer>& transfer, int32_t statusCode,
                                 int64_t contentLength);

    static void RegisterClass(Runtime::ClassBuilder<HttpWebResponse>& builder);

private:
    WebConnectionStream* m_Stream = nullptr;
    int32_t m_StatusCode = 0;
    int64_t m_ContentLength = -1;
};
} // namespace System::Net
