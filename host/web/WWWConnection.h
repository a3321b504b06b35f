// The HTTP transport of the engine's web requests, over libcurl: `NuvraWWWConnectionDelegate`
// drives one transfer (one easy handle) for one request (its udata, an `iPhoneWWW`) and reports
// to the engine through the WWWOn* callbacks; `NuvraWWWConnectionSelfSignedCertDelegate` answers
// server-trust challenges itself, under the same verification; `NuvraWWWRequestDefaultProvider`
// builds the request (URL, method, headers). The delegate and provider classes are chosen by
// name ("NuvraWWWConnectionDelegate", "NuvraWWWRequestDefaultProvider") among registered
// factories; a class of the wrong kind fails the platform assertion.
//
// Rules: credentials in the URL are taken out (the request, its URL and every error text go
// without them) and answer one basic-authentication challenge of the same host; a second
// challenge, or one without credentials, is not answered and its 401 becomes the HTTP error.
// TLS peers and host names are verified. "file:" addresses read local files; redirects follow
// http and https only. Status and
// headers reach the engine as "Status: HTTP/1.1 %d %s\n" then "%s: %s\n" per header in received
// order, the reason from the standard table. A header name or value holding CR or LF is dropped.
//
// Limits: each transfer takes at most its body-byte cap and runs at most its total time (both
// chosen by URL through the installed chooser; none without one), beside the connect and idle
// limits; a transfer ended by one fails with an error naming the limit.
//
// Threads: every transfer lives on the one multi handle that `PumpWWWConnections` (the host's
// frame step) and `WaitForWWWConnection` drive on the main thread; all callbacks run there.
#pragma once

#include "platform/ios/Foundation.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using WWWHeaderList = std::vector<std::pair<std::string, std::string>>;

// The bounds of one transfer; 0 is no bound.
struct WWWTransferLimits
{
    uint64_t maxBytes = 0;
    int64_t totalMilliseconds = 0;
};
// Chooses a transfer's limits from its URL (without credentials). Main thread.
using WWWLimitChooser = WWWTransferLimits (*)(const std::string& url);
void SetWWWLimitChooser(WWWLimitChooser chooser);

// The request a provider builds (the URL request of the platform).
class NuvraURLRequest : public NSObject
{
public:
    std::string url;
    std::string httpMethod;
    WWWHeaderList headerFields;
    std::vector<uint8_t> httpBody;
};

// The protocol of request providers.
class NuvraWWWRequestProvider
{
public:
    virtual ~NuvraWWWRequestProvider() = default;
    virtual std::shared_ptr<NuvraURLRequest> allocRequestForHTTPMethod(const std::string& method,
                                                                       const std::string& url,
                                                                       const WWWHeaderList& headers) = 0;
};

class NuvraWWWRequestDefaultProvider : public NSObject, public NuvraWWWRequestProvider
{
public:
    std::shared_ptr<NuvraURLRequest> allocRequestForHTTPMethod(const std::string& method, const std::string& url,
                                                               const WWWHeaderList& headers) override;
};

class NuvraWWWConnectionDelegate : public NSObject
{
public:
    ~NuvraWWWConnectionDelegate() override;

    // The class named by the delegate class name, initialised with the URL and udata.
    static std::shared_ptr<NuvraWWWConnectionDelegate> newDelegateWithURL(const std::string& url, void* udata);
    static std::shared_ptr<NuvraWWWConnectionDelegate> newDelegateWithCStringURL(const char* url, void* udata);
    static std::shared_ptr<NuvraURLRequest> newRequestForHTTPMethod(const std::string& method, const std::string& url,
                                                                    const WWWHeaderList& headers);

    void initWithURL(const std::string& url, void* udata);
    // Starts the transfer of the request on the multi handle.
    void start(std::shared_ptr<NuvraURLRequest> request);
    // Cancels the transfer and drops it and the data.
    void cleanup();

    // A non-server-trust challenge the subclass answers itself (the base answers none).
    virtual bool handleAuthenticationChallenge(bool serverTrust) { return false; }

    void* udata() const { return m_UData; }
    const std::string& url() const { return m_URL; }
    const std::string& user() const { return m_User; }
    const std::string& password() const { return m_Password; }
    bool hasData() const { return m_HasData; }
    const std::vector<uint8_t>& data() const { return m_Data; }
    int32_t status() const { return m_Status; }
    int32_t retryCount() const { return m_RetryCount; }
    bool isFinished() const { return m_Finished; }
    void setShouldAbort(bool abort) { m_ShouldAbort = abort; }
    bool shouldAbort() const { return m_ShouldAbort; }

    // The transfer's events, called by the pump.
    size_t receiveHeaderLine(const char* line, size_t length);
    size_t receiveData(const char* bytes, size_t length);
    void reportUpload(int64_t written, int64_t expected);
    void transferEnded(int result);

    // The largest buffer reserved up front from a Content-Length (the buffer grows past it).
    static constexpr size_t kMaxReserve = size_t(32) << 20;

private:
    void deliverResponse();
    void finishProcessing();
    void startTransfer();
    void releaseTransfer();

    void* m_UData = nullptr;
    std::string m_URL;
    std::string m_User;
    std::string m_Password;
    std::string m_Host;
    int32_t m_Status = 200;
    uint64_t m_EstimatedLength = 0;
    int32_t m_RetryCount = 0;
    std::vector<uint8_t> m_Data;
    bool m_HasData = false;
    bool m_ShouldAbort = false;
    bool m_Finished = false;
    bool m_ResponseDelivered = false;
    // The response being received: status and header lines until its blank line.
    int32_t m_PendingStatus = 0;
    WWWHeaderList m_PendingHeaders;
    // A 401 answered with the URL's credentials: its body is dropped and the transfer repeated.
    bool m_RetryWithCredentials = false;
    bool m_UseCredentials = false;
    int64_t m_LastUploaded = -1;
    WWWTransferLimits m_Limits;
    // The body passed the byte cap: the transfer was ended for it.
    bool m_OverCap = false;
    std::shared_ptr<NuvraURLRequest> m_Request;
    void* m_Easy = nullptr;
    void* m_HeaderList = nullptr;
    std::string m_ErrorBuffer;
};

class NuvraWWWConnectionSelfSignedCertDelegate : public NuvraWWWConnectionDelegate
{
public:
    bool handleAuthenticationChallenge(bool serverTrust) override;
};

// Class registry of the platform's class lookup by name: factories of NSObject subclasses.
using NuvraObjectFactory = std::shared_ptr<NSObject> (*)();
void RegisterNuvraObjectClass(const std::string& name, NuvraObjectFactory factory);
// The delegate and request-provider class names (defaults as above).
void SetWWWDelegateClassName(const std::string& name);
void SetWWWRequestProviderClassName(const std::string& name);

// The reason phrase of a status ("Not Found" for 404), "" for an unknown one.
const char* WWWReasonPhrase(int32_t status);
// The URL without user and password ("" stays ""); user and password, percent-decoded, when
// wanted.
std::string StripURLCredentials(const std::string& url, std::string* user = nullptr, std::string* password = nullptr);

// C entry points used by the request.
std::shared_ptr<NuvraWWWConnectionDelegate> StartWWWConnectionGet(void* udata, const WWWHeaderList& headers,
                                                                  const char* url);
std::shared_ptr<NuvraWWWConnectionDelegate> StartWWWConnectionPost(void* udata, const WWWHeaderList& headers,
                                                                   const char* url, const void* data, int length);
void DestroyWWWConnection(std::shared_ptr<NuvraWWWConnectionDelegate>& connection);
const void* GetWWWConnectionDataBytes(const NuvraWWWConnectionDelegate* connection);
size_t GetWWWConnectionDataLength(const NuvraWWWConnectionDelegate* connection);
const char* GetWWWConnectionURL(const NuvraWWWConnectionDelegate* connection);
void AbortWWWConnection(NuvraWWWConnectionDelegate* connection);

// Drives every transfer once without waiting (the host's frame step).
void PumpWWWConnections();
// Drives the transfers until this one has finished.
void WaitForWWWConnection(const NuvraWWWConnectionDelegate* connection);
// Cleans up every transfer still running (the host's clean-up before exit): their requests stay
// unfinished, without a transfer.
void ReleaseWWWConnections();

// The engine's callbacks (iPhoneWWW.cpp); each does nothing for a request no longer registered.
void WWWOnHTTPError(void* udata, int32_t status, const char* reason);
void WWWOnResponse(void* udata, int32_t status, uint64_t expectedLength, const char* headers);
void WWWOnData(void* udata, const uint8_t* chunk, size_t chunkLength, uint32_t received, uint32_t expected);
void WWWOnUpload(void* udata, uint32_t written, uint32_t expected);
void WWWOnFail(void* udata, const char* error);
void WWWOnFinish(void* udata);
