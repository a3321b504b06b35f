// System::Net::HttpWebRequest ("System.Net.HttpWebRequest"): a GET of one address over libcurl
// (redirects followed, http and https only), or a POST of the body given (Method "POST", with its
// ContentType). https servers are checked against the system's authorities, or only those of the
// CertificateAuthorityFile when one is set (a setting of the caller; peer and host checks are
// never turned off). GetResponse starts the transfer once and blocks
// until the answer's head is there: an HTTP status of 400 or more raises WebException
// (ProtocolError, "The remote server returned an error: (<status>) <reason>."), no answer raises
// WebException (ConnectFailure, the transport's text), an aborted request RequestCanceled. The
// body is then read through the response's stream while it arrives. Abort stops the transfer at
// any time. The transfer's limits (a total time-out in milliseconds, a cap on the body's bytes;
// none by default) are set before the first call; a transfer they end fails with a text that
// names the limit. Any attached thread.
#pragma once

#include "platform/runtime/System/Net/WebRequest.h"

#include <cstdint>
#include <memory>

namespace System
{
template <class T>
class ArrayOf;
}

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
    // The longest the whole transfer may take; -1 (the default) is no bound.
    int32_t get_Timeout() const { return m_Timeout; }
    void set_Timeout(int32_t milliseconds) { m_Timeout = milliseconds; }
    // The most body bytes the transfer may bring; 0 (the default) is no bound.
    int64_t get_MaximumResponseBytes() const { return m_MaximumResponseBytes; }
    void set_MaximumResponseBytes(int64_t bytes) { m_MaximumResponseBytes = bytes; }
    // "GET" (the default) or "POST"; any other raises NotSupportedException.
    String* get_Method() const { return m_Method; }
    void set_Method(String* method);
    String* get_ContentType() const { return m_ContentType; }
    void set_ContentType(String* contentType) { m_ContentType = contentType; }
    // The bytes a POST sends (null: none); kept, not copied, until the transfer starts.
    void SetRequestBody(ArrayOf<uint8_t>* body) { m_Body = body; }
    // A PEM file of the only authorities trusted for this request; null: the system's own.
    String* get_CertificateAuthorityFile() const { return m_CaFile; }
    void set_CertificateAuthorityFile(String* path) { m_CaFile = path; }
    void Finalize() override;

    static void RegisterClass(Runtime::ClassBuilder<HttpWebRequest>& builder);

private:
    // The transfer, started by the first call; null once aborted.
    std::shared_ptr<internal::CurlTransfer> StartTransfer();

    String* m_Url = nullptr;
    // null is "GET".
    String* m_Method = nullptr;
    String* m_ContentType = nullptr;
    ArrayOf<uint8_t>* m_Body = nullptr;
    String* m_CaFile = nullptr;
    // The key of the transfer the first GetResponse started (CurlTransfer::Keep), 0 before;
    // dropped by Abort and the finalizer.
    int64_t m_Transfer = 0;
    bool m_Aborted = false;
    int32_t m_Timeout = -1;
    int64_t m_MaximumResponseBytes = 0;
};
} // namespace System::Net
