// System::Net::HttpWebRequest ("System.Net.HttpWebRequest"): a GET of one address over libcurl
// (redirects followed, http and https only). GetResponse starts the transfer once and blocks
// until the answer's head is there: an HTTP status of 400 or more raises WebException
// (ProtocolError, "The remote server returned an error: (<status>) <reason>."), no answer raises
// WebException (ConnectFailure, the transport's text), an aborted request RequestCanceled. The
// body is then read through the response's stream while it arrives. Abort stops the transfer at
// any time. Any attached thread.
#pragma once

#include "platform/runtime/System/Net/WebRequest.h"

#include <cstdint>
#include <memory>

namespace System::Net::internal
{
class CurlTransfer;
}

namespace System::Net
{
class HttpWebRequest final : public WebRequest
{
public:
    HttpWebRequest() {}
    explicit HttpWebRequest(String* url) : m_Url(url) {}

    WebResponse* GetResponse() override;
    // Starts the transfer and queues GetResponse once the head is there (no worker waits).
    IAsyncResult* BeginGetResponse(AsyncCallback* callback, Object* state) override;
    void Abort() override;
    String* get_RequestUri() const override { return m_Url; }
    void Finalize() override;

    static void RegisterClass(Runtime::ClassBuilder<HttpWebRequest>& builder);

private:
    // The transfer, started by the first call; null once aborted.
    std::shared_ptr<internal::CurlTransfer> StartTransfer();

    String* m_Url = nullptr;
    // The key of the transfer the first GetResponse started (CurlTransfer::Keep), 0 before;
    // dropped by Abort and the finalizer.
    int64_t m_Transfer = 0;
    bool m_Aborted = false;
};
} // namespace System::Net
