/*
 * Runs HTTP, HTTPS and file transfers on one shared libcurl multi handle and reports them through
 * the WWWOn... callbacks. The start functions build a delegate and a request from factories looked
 * up by class name, and the delegate then puts an easy handle on the pump. The bytes move when
 * PumpWWWConnections or WaitForWWWConnection drives the multi handle: libcurl calls back into the
 * delegate for header lines, body and upload progress, and a finished handle ends in
 * transferEnded. A 401 may restart the transfer once with the credentials taken from the URL. The
 * pump holds raw delegate pointers, so a delegate must leave it through releaseTransfer before it
 * dies.
 */
#include "host/web/WWWConnection.h"

#include "platform/runtime/System/Net/WebAddress.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <unordered_map>

namespace
{
constexpr const char* kDefaultDelegateClassName = "NuvraWWWConnectionDelegate";
constexpr const char* kDefaultProviderClassName = "NuvraWWWRequestDefaultProvider";
constexpr long kMaxRedirects = 20;
constexpr long kConnectTimeoutSeconds = 60;
constexpr long kIdleTimeoutSeconds = 60;
// Null until SetWWWLimitChooser is called; a delegate started before that keeps the limits it
// already had. It is read and written without a lock, unlike the class names.
WWWLimitChooser gLimitChooser = nullptr;

struct ReasonPhrase
{
    int32_t status;
    const char* reason;
};

constexpr ReasonPhrase kReasonPhrases[] = {
    {100, "Continue"},
    {101, "Switching Protocols"},
    {200, "OK"},
    {201, "Created"},
    {202, "Accepted"},
    {203, "Non-Authoritative Information"},
    {204, "No Content"},
    {205, "Reset Content"},
    {206, "Partial Content"},
    {300, "Multiple Choices"},
    {301, "Moved Permanently"},
    {302, "Found"},
    {303, "See Other"},
    {304, "Not Modified"},
    {305, "Use Proxy"},
    {307, "Temporary Redirect"},
    {308, "Permanent Redirect"},
    {400, "Bad Request"},
    {401, "Unauthorized"},
    {402, "Payment Required"},
    {403, "Forbidden"},
    {404, "Not Found"},
    {405, "Method Not Allowed"},
    {406, "Not Acceptable"},
    {407, "Proxy Authentication Required"},
    {408, "Request Timeout"},
    {409, "Conflict"},
    {410, "Gone"},
    {411, "Length Required"},
    {412, "Precondition Failed"},
    {413, "Payload Too Large"},
    {414, "URI Too Long"},
    {415, "Unsupported Media Type"},
    {416, "Range Not Satisfiable"},
    {417, "Expectation Failed"},
    {426, "Upgrade Required"},
    {429, "Too Many Requests"},
    {500, "Internal Server Error"},
    {501, "Not Implemented"},
    {502, "Bad Gateway"},
    {503, "Service Unavailable"},
    {504, "Gateway Timeout"},
    {505, "HTTP Version Not Supported"},
};

// The one multi handle and the transfers on it, main thread only.
struct WWWTransferPump
{
    WWWTransferPump()
    {
        // Global initialisation has to come before the other libcurl calls, which is why
        // startTransfer fetches the pump before it creates its easy handle.
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
    CURLM* multi = nullptr;
    // Maps each running easy handle to its delegate, without owning the delegate. startTransfer
    // adds the entry and releaseTransfer erases it, so an entry means the transfer is still on the
    // multi handle.
    std::unordered_map<CURL*, NuvraWWWConnectionDelegate*> transfers;
};

WWWTransferPump& TransferPump()
{
    // Created on first use and not destroyed, so a delegate that dies during static destruction
    // can still reach the pump from its destructor.
    static WWWTransferPump* s_Pump = new WWWTransferPump;
    return *s_Pump;
}

// The registered factories and the two class names in use. The lock guards all three together; the
// readers copy what they need under it and go on without it.
struct WWWClassNames
{
    std::mutex lock;
    std::map<std::string, NuvraObjectFactory> factories;
    std::string delegateClass = kDefaultDelegateClassName;
    std::string providerClass = kDefaultProviderClassName;
};

WWWClassNames& ClassNames()
{
    static WWWClassNames* s_Names = [] {
        auto* names = new WWWClassNames;
        names->factories["NuvraWWWConnectionDelegate"] = [] {
            return std::shared_ptr<NSObject>(std::make_shared<NuvraWWWConnectionDelegate>());
        };
        names->factories["NuvraWWWConnectionSelfSignedCertDelegate"] = [] {
            return std::shared_ptr<NSObject>(std::make_shared<NuvraWWWConnectionSelfSignedCertDelegate>());
        };
        names->factories["NuvraWWWRequestDefaultProvider"] = [] {
            return std::shared_ptr<NSObject>(std::make_shared<NuvraWWWRequestDefaultProvider>());
        };
        return names;
    }();
    return *s_Names;
}

// Returns null for a name that was not registered or was registered with a null factory. The
// factory runs after the lock is released, so one that registers classes itself does not deadlock
// on this non-recursive mutex.
std::shared_ptr<NSObject> NewObjectOfClass(const std::string& className)
{
    NuvraObjectFactory factory = nullptr;
    {
        WWWClassNames& names = ClassNames();
        std::lock_guard<std::mutex> lock(names.lock);
        auto found = names.factories.find(className);
        if (found != names.factories.end())
            factory = found->second;
    }
    return factory != nullptr ? factory() : nullptr;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Decodes %XX pairs and copies a malformed escape through unchanged. "a%40b" gives 4 * 16 + 0 =
// 64, so "a@b", while "%4" and "%zz" stay as they are. A plus sign is not turned into a space.
std::string PercentDecoded(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0)
        {
            out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
        }
        else
            out.push_back(text[i]);
    }
    return out;
}

bool EqualsIgnoringCase(const std::string& a, const char* b)
{
    const size_t length = std::strlen(b);
    if (a.size() != length)
        return false;
    for (size_t i = 0; i < length; ++i)
    {
        // The casts to unsigned char are needed because tolower is undefined for negative values,
        // which a plain char above 127 can be.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string SchemeOf(const std::string& url)
{
    const size_t colon = url.find("://");
    return colon == std::string::npos ? std::string() : url.substr(0, colon);
}

// The host (and port) of a credential-free URL, lower-cased.
std::string HostOf(const std::string& url)
{
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos)
        return std::string();
    const size_t start = scheme + 3;
    const size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Drops user information if there is some, so the effective URL libcurl reports and the
    // stripped URL of the delegate compare alike. The port stays in: "h:8080" and "h" count as
    // different hosts.
    const size_t at = authority.rfind('@');
    if (at != std::string::npos)
        authority = authority.substr(at + 1);
    for (char& c : authority)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return authority;
}

bool HoldsLineBreak(const std::string& text)
{
    return text.find_first_of("\r\n") != std::string::npos;
}

// Also strips the line ending, so the blank line that closes a header block comes out empty;
// receiveHeaderLine relies on that to see the end of the block.
std::string TrimmedHeaderText(const char* begin, const char* end)
{
    while (begin < end && (*begin == ' ' || *begin == '\t'))
        ++begin;
    while (end > begin && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\r' || end[-1] == '\n'))
        --end;
    return std::string(begin, end);
}

// The user pointer here and in the next two callbacks is the delegate that startTransfer set.
// libcurl takes a return value other than the byte count as a request to stop the transfer.
size_t CurlHeaderLine(char* buffer, size_t size, size_t count, void* user)
{
    return static_cast<NuvraWWWConnectionDelegate*>(user)->receiveHeaderLine(buffer, size * count);
}

size_t CurlBody(char* buffer, size_t size, size_t count, void* user)
{
    return static_cast<NuvraWWWConnectionDelegate*>(user)->receiveData(buffer, size * count);
}

int CurlProgress(void* user, curl_off_t, curl_off_t, curl_off_t ultotal, curl_off_t ulnow)
{
    static_cast<NuvraWWWConnectionDelegate*>(user)->reportUpload(ulnow, ultotal);
    // Zero lets the transfer go on; a nonzero value would make libcurl abort it.
    return 0;
}
} // namespace

// Gives an empty string, not null, for a status outside the table such as 418, so the result can
// go straight into a "%s" or a callback.
const char* WWWReasonPhrase(int32_t status)
{
    for (const ReasonPhrase& entry : kReasonPhrases)
    {
        if (entry.status == status)
            return entry.reason;
    }
    return "";
}

std::string StripURLCredentials(const std::string& url, std::string* user, std::string* password)
{
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos)
        return url;
    const size_t start = scheme + 3;
    const size_t end = std::min(url.find_first_of("/?#", start), url.size());
    const size_t at = url.rfind('@', end == 0 ? 0 : end - 1);
    if (at == std::string::npos || at < start)
        return url;
    const std::string userInfo = url.substr(start, at - start);
    const size_t colon = userInfo.find(':');
    if (user != nullptr)
        *user = PercentDecoded(userInfo.substr(0, colon));
    // Decoding comes after the split at the first colon, so a "%3A" in the user name becomes a
    // colon without moving the boundary.
    if (password != nullptr)
        *password = colon == std::string::npos ? std::string() : PercentDecoded(userInfo.substr(colon + 1));
    return url.substr(0, start) + url.substr(at + 1);
}

void RegisterNuvraObjectClass(const std::string& name, NuvraObjectFactory factory)
{
    WWWClassNames& names = ClassNames();
    std::lock_guard<std::mutex> lock(names.lock);
    // Registering a name again replaces its factory, the built-in ones included; objects already
    // made are not affected.
    names.factories[name] = factory;
}

void SetWWWDelegateClassName(const std::string& name)
{
    WWWClassNames& names = ClassNames();
    std::lock_guard<std::mutex> lock(names.lock);
    names.delegateClass = name;
}

void SetWWWRequestProviderClassName(const std::string& name)
{
    WWWClassNames& names = ClassNames();
    std::lock_guard<std::mutex> lock(names.lock);
    names.providerClass = name;
}

std::shared_ptr<NuvraURLRequest> NuvraWWWRequestDefaultProvider::allocRequestForHTTPMethod(const std::string& method,
                                                                                          const std::string& url,
                                                                                          const WWWHeaderList& headers)
{
    auto request = std::make_shared<NuvraURLRequest>();
    request->url = url;
    request->httpMethod = method;
    request->headerFields = headers;
    return request;
}

NuvraWWWConnectionDelegate::~NuvraWWWConnectionDelegate()
{
    releaseTransfer();
}

std::shared_ptr<NuvraWWWConnectionDelegate> NuvraWWWConnectionDelegate::newDelegateWithURL(const std::string& url,
                                                                                           void* udata)
{
    std::string className;
    {
        WWWClassNames& names = ClassNames();
        std::lock_guard<std::mutex> lock(names.lock);
        className = names.delegateClass;
    }
    // An unregistered name and an object of some other class both end up null here, so one test
    // covers the two cases.
    auto delegate = std::dynamic_pointer_cast<NuvraWWWConnectionDelegate>(NewObjectOfClass(className));
    if (delegate == nullptr)
        NSAssertionHandler::handleFailureInMethod("+[NuvraWWWConnectionDelegate newDelegateWithURL:udata:]", __FILE__,
                                                  __LINE__, "You MUST subclass NuvraWWWConnectionDelegate");
    delegate->initWithURL(url, udata);
    return delegate;
}

std::shared_ptr<NuvraWWWConnectionDelegate> NuvraWWWConnectionDelegate::newDelegateWithCStringURL(const char* url,
                                                                                                  void* udata)
{
    return newDelegateWithURL(url != nullptr ? url : "", udata);
}

std::shared_ptr<NuvraURLRequest> NuvraWWWConnectionDelegate::newRequestForHTTPMethod(const std::string& method,
                                                                                     const std::string& url,
                                                                                     const WWWHeaderList& headers)
{
    std::string className;
    {
        WWWClassNames& names = ClassNames();
        std::lock_guard<std::mutex> lock(names.lock);
        className = names.providerClass;
    }
    // This pointer keeps the provider alive for the call below and drops it on return, so the
    // request must not depend on the provider that made it.
    std::shared_ptr<NSObject> object = NewObjectOfClass(className);
    auto* provider = dynamic_cast<NuvraWWWRequestProvider*>(object.get());
    if (provider == nullptr)
        NSAssertionHandler::handleFailureInMethod("+[NuvraWWWConnectionDelegate newRequestForHTTPMethod:url:headers:]",
                                                  __FILE__, __LINE__,
                                                  "You MUST implement NuvraWWWRequestProvider protocol");
    return provider->allocRequestForHTTPMethod(method, url, headers);
}

void NuvraWWWConnectionDelegate::initWithURL(const std::string& url, void* udata)
{
    m_RetryCount = 0;
    // The credentials are kept apart from the URL and are first sent after a 401 from the same
    // host. m_Host is what receiveHeaderLine compares the answering host with.
    m_URL = StripURLCredentials(url, &m_User, &m_Password);
    m_Host = HostOf(m_URL);
    m_UData = udata;
    if (EqualsIgnoringCase(SchemeOf(m_URL), "http"))
        NSLog("You are using download over http. Currently nuvra adds NSAllowsArbitraryLoads to Info.plist to "
              "simplify transition, but it will be removed soon. Please consider updating to https.");
}

void SetWWWLimitChooser(WWWLimitChooser chooser)
{
    gLimitChooser = chooser;
}

// The limits are chosen once from the request's URL. The retry with credentials enters at
// startTransfer instead and so keeps them.
void NuvraWWWConnectionDelegate::start(std::shared_ptr<NuvraURLRequest> request)
{
    m_Request = std::move(request);
    if (m_Request != nullptr && gLimitChooser != nullptr)
        m_Limits = gLimitChooser(m_Request->url);
    startTransfer();
}

// Sets up one easy handle and queues it; network work waits for the pump. The two early failures
// call WWWOnFail and WWWOnFinish before this returns, so a caller may get both callbacks before it
// holds the delegate.
void NuvraWWWConnectionDelegate::startTransfer()
{
    if (m_Request != nullptr && System::Net::IsWebAddressWithoutHost(m_Request->url))
    {
        WWWOnFail(m_UData, "The URL names no host.");
        finishProcessing();
        return;
    }
    WWWTransferPump& pump = TransferPump();
    CURL* easy = curl_easy_init();
    if (easy == nullptr || m_Request == nullptr)
    {
        if (easy != nullptr)
            curl_easy_cleanup(easy);
        WWWOnFail(m_UData, "The transfer could not be created.");
        finishProcessing();
        return;
    }
    m_Easy = easy;
    // Clears what a previous attempt left behind, since the retry with credentials runs through
    // here again. Starting at -1 lets an upload position of 0 be reported once.
    m_PendingStatus = 0;
    m_PendingHeaders.clear();
    m_LastUploaded = -1;
    // libcurl keeps a pointer into this buffer, so it must not be resized while the handle lives.
    // The zero fill lets transferEnded tell whether a message was written.
    m_ErrorBuffer.assign(CURL_ERROR_SIZE + 1, '\0');
    curl_easy_setopt(easy, CURLOPT_URL, m_Request->url.c_str());
    if (m_Request->httpMethod == "POST")
    {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The explicit size lets the body hold zero bytes. libcurl does not copy POSTFIELDS, so
        // the request and its body must stay unchanged until releaseTransfer.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_Request->httpBody.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, m_Request->httpBody.data());
    }
    else
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_slist* headers = nullptr;
    for (const auto& field : m_Request->headerFields)
    {
        // A name or value that could end the header line is not sent.
        if (HoldsLineBreak(field.first) || HoldsLineBreak(field.second))
            continue;
        // libcurl reads "Name:" with nothing after it as an order to remove that header; "Name;"
        // is its form for sending a header with an empty value.
        const std::string line = field.second.empty() ? field.first + ";" : field.first + ": " + field.second;
        headers = curl_slist_append(headers, line.c_str());
    }
    // Removes the "Expect: 100-continue" header libcurl may add to a larger POST, which could hold
    // the body back while it waits for an interim reply.
    headers = curl_slist_append(headers, "Expect:");
    // libcurl uses the list without copying it, so the delegate keeps it and frees it in
    // releaseTransfer after the easy handle is gone.
    m_HeaderList = headers;
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &CurlHeaderLine);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &CurlProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    // Local files are read through the same transfer ("file://" addresses); redirects stay on the web.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps the credentials from following a redirect to another host.
    curl_easy_setopt(easy, CURLOPT_UNRESTRICTED_AUTH, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    // Together with the next option this ends a transfer that averages under 1 byte per second for
    // 60 seconds, with CURLE_OPERATION_TIMEDOUT. A slow download that keeps moving is not cut by
    // it.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, kIdleTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, m_ErrorBuffer.data());
    if (m_Limits.totalMilliseconds > 0)
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(m_Limits.totalMilliseconds));
    // A stated length past the cap is refused before any body byte; a body without one is
    // counted as it arrives.
    if (m_Limits.maxBytes > 0)
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_Limits.maxBytes));
    if (m_UseCredentials)
    {
        curl_easy_setopt(easy, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        curl_easy_setopt(easy, CURLOPT_USERNAME, m_User.c_str());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, m_Password.c_str());
    }
    pump.transfers[easy] = this;
    curl_multi_add_handle(pump.multi, easy);
}

// Can be called repeatedly, since both members are nulled once freed. The handle leaves the multi
// handle before its own cleanup, as libcurl requires, and the header list goes last because the
// easy handle refers to it.
void NuvraWWWConnectionDelegate::releaseTransfer()
{
    if (m_Easy != nullptr)
    {
        WWWTransferPump& pump = TransferPump();
        CURL* easy = static_cast<CURL*>(m_Easy);
        curl_multi_remove_handle(pump.multi, easy);
        pump.transfers.erase(easy);
        curl_easy_cleanup(easy);
        m_Easy = nullptr;
    }
    if (m_HeaderList != nullptr)
    {
        curl_slist_free_all(static_cast<curl_slist*>(m_HeaderList));
        m_HeaderList = nullptr;
    }
}

// Drops the transfer and the received data without calling WWWOnFail or WWWOnFinish. The transfer
// goes first because libcurl may still point into the request body. The swap gives the buffer's
// memory back, which clear() would not do.
void NuvraWWWConnectionDelegate::cleanup()
{
    releaseTransfer();
    std::vector<uint8_t>().swap(m_Data);
    m_HasData = false;
    m_Request.reset();
}

// Collects one header block at a time and decides at its blank line whether to report it. Interim
// replies, redirects about to be followed and a 401 about to be retried stay hidden from the
// callbacks. It returns the full length on each path, so it does not stop a transfer itself.
size_t NuvraWWWConnectionDelegate::receiveHeaderLine(const char* line, size_t length)
{
    const char* end = line + length;
    if (length >= 5 && std::strncmp(line, "HTTP/", 5) == 0)
    {
        const char* space = static_cast<const char*>(std::memchr(line, ' ', length));
        m_PendingStatus = space != nullptr ? std::atoi(space + 1) : 0;
        // Each redirect hop or interim reply opens with its own status line, so clearing here
        // leaves just the headers of the latest one.
        m_PendingHeaders.clear();
        return length;
    }
    const std::string text = TrimmedHeaderText(line, end);
    if (text.empty())
    {
        // Zero means no status line opened this block, as with trailers after a chunked body, so
        // the response is not reported a second time.
        if (m_PendingStatus == 0)
            return length;
        const int32_t status = m_PendingStatus;
        m_PendingStatus = 0;
        if (status >= 100 && status < 200)
            return length;
        bool hasLocation = false;
        for (const auto& header : m_PendingHeaders)
            hasLocation = hasLocation || EqualsIgnoringCase(header.first, "Location");
        // A redirect status without a Location header cannot be followed, so it falls through and
        // is delivered as the final response.
        if (hasLocation && (status == 301 || status == 302 || status == 303 || status == 307 || status == 308))
            return length; // followed by the transfer
        // A true answer from the hook skips the retry, and the 401 is delivered as it is.
        if (status == 401 && !handleAuthenticationChallenge(false))
        {
            ++m_RetryCount;
            char* effective = nullptr;
            if (m_Easy != nullptr)
                curl_easy_getinfo(static_cast<CURL*>(m_Easy), CURLINFO_EFFECTIVE_URL, &effective);
            // After a redirect the effective URL is that of the last hop, so a 401 from another
            // host does not get this URL's credentials.
            const bool sameHost = effective != nullptr && HostOf(effective) == m_Host;
            if (m_RetryCount == 1 && !m_UseCredentials && !m_User.empty() && !m_Password.empty() && sameHost)
            {
                // The 401 is not delivered. Its body is read and dropped by receiveData, and
                // transferEnded then starts over with credentials; a second 401 finds the count at
                // 2 and is delivered.
                m_RetryWithCredentials = true;
                return length;
            }
        }
        m_Status = status;
        deliverResponse();
        return length;
    }
    // A line that begins with white space continues the previous header: "X-A: one" followed by "
    // two" becomes the value "one two".
    if ((line[0] == ' ' || line[0] == '\t') && !m_PendingHeaders.empty())
    {
        m_PendingHeaders.back().second += " " + text;
        return length;
    }
    const size_t colon = text.find(':');
    if (colon == std::string::npos)
        return length;
    m_PendingHeaders.emplace_back(TrimmedHeaderText(text.data(), text.data() + colon),
                                  TrimmedHeaderText(text.data() + colon + 1, text.data() + text.size()));
    return length;
}

// Builds the header text and reports the response. A status outside 200 to 299 triggers
// WWWOnHTTPError first and WWWOnResponse after it, so an error status still gets both.
void NuvraWWWConnectionDelegate::deliverResponse()
{
    char statusLine[96];
    // The text reads "HTTP/1.1" whatever version the server used. The longest phrase in the table
    // has 29 characters, so the line fits the buffer.
    std::snprintf(statusLine, sizeof(statusLine), "Status: HTTP/1.1 %d %s\n", m_Status, WWWReasonPhrase(m_Status));
    std::string headers = statusLine;
    m_EstimatedLength = 0;
    bool lengthSeen = false;
    for (const auto& header : m_PendingHeaders)
    {
        headers += header.first + ": " + header.second + "\n";
        if (!lengthSeen && EqualsIgnoringCase(header.first, "Content-Length"))
        {
            lengthSeen = true;
            char* parsedEnd = nullptr;
            const long long value = std::strtoll(header.second.c_str(), &parsedEnd, 10);
            // The first Content-Length wins, and the whole value must be a positive number: "512"
            // gives 512, while "12abc" and "-5" give 0, which stands for an unknown length.
            m_EstimatedLength = parsedEnd != header.second.c_str() && *parsedEnd == '\0' && value > 0
                                    ? static_cast<uint64_t>(value)
                                    : 0;
        }
    }
    m_PendingHeaders.clear();
    m_ResponseDelivered = true;
    if (m_Status < 200 || m_Status > 299)
        WWWOnHTTPError(m_UData, m_Status, WWWReasonPhrase(m_Status));
    WWWOnResponse(m_UData, m_Status, m_EstimatedLength, headers.c_str());
}

size_t NuvraWWWConnectionDelegate::receiveData(const char* bytes, size_t length)
{
    // This is the body of the 401 being retried. Claiming it as consumed lets the transfer end
    // with CURLE_OK, which the restart needs, and keeps it out of m_Data.
    if (m_RetryWithCredentials)
        return length;
    if (!m_HasData)
    {
        // A lying Content-Length reserves at most the cap; the buffer grows with the data.
        m_Data.reserve(m_EstimatedLength > 0 ? std::min<uint64_t>(m_EstimatedLength, kMaxReserve) : 1024);
        m_HasData = true;
    }
    // A chunk that would pass the cap is dropped whole. With a cap of 1000 and 900 bytes stored,
    // 100 more are accepted but 200 are not. The flag tells transferEnded this write error from a
    // requested abort.
    if (m_Limits.maxBytes > 0 && m_Data.size() + length > m_Limits.maxBytes)
    {
        m_OverCap = true;
        return 0;
    }
    const auto* chunk = reinterpret_cast<const uint8_t*>(bytes);
    m_Data.insert(m_Data.end(), chunk, chunk + length);
    WWWOnData(m_UData, chunk, length, static_cast<uint32_t>(m_Data.size()),
              static_cast<uint32_t>(m_EstimatedLength));
    // Tested after the chunk was stored and reported, so the chunk that meets the abort flag still
    // reaches WWWOnData.
    if (m_ShouldAbort)
        return 0;
    return length;
}

void NuvraWWWConnectionDelegate::reportUpload(int64_t written, int64_t expected)
{
    // libcurl reports progress far more often than the count changes, so repeated positions are
    // dropped, as are calls without a known upload size, such as those of a GET.
    if (expected <= 0 || written == m_LastUploaded)
        return;
    m_LastUploaded = written;
    WWWOnUpload(m_UData, static_cast<uint32_t>(written), static_cast<uint32_t>(expected));
}

void NuvraWWWConnectionDelegate::transferEnded(int result)
{
    // Must come before startTransfer, which overwrites the handle and the header list. The error
    // buffer belongs to the delegate and stays readable below.
    releaseTransfer();
    if (m_RetryWithCredentials && result == CURLE_OK)
    {
        m_RetryWithCredentials = false;
        m_UseCredentials = true;
        startTransfer();
        return;
    }
    m_RetryWithCredentials = false;
    // An abort asked for by the caller shows up as a write error and finishes without WWWOnFail.
    // Going over the cap gives the same code but counts as a failure, even when an abort was also
    // requested.
    if (result != CURLE_OK && !(m_ShouldAbort && result == CURLE_WRITE_ERROR && !m_OverCap))
    {
        std::string message = !m_ErrorBuffer.empty() && m_ErrorBuffer[0] != '\0'
                                  ? std::string(m_ErrorBuffer.c_str())
                                  : std::string(curl_easy_strerror(static_cast<CURLcode>(result)));
        if (m_OverCap || result == CURLE_FILESIZE_EXCEEDED)
            message = "the response is larger than its cap of " + std::to_string(m_Limits.maxBytes) + " bytes";
        else if (result == CURLE_OPERATION_TIMEDOUT && m_Limits.totalMilliseconds > 0)
            message += " (limits: " + std::to_string(m_Limits.totalMilliseconds) + " ms in all, " +
                       std::to_string(kIdleTimeoutSeconds) + " s idle)";
        WWWOnFail(m_UData, message.c_str());
    }
    finishProcessing();
}

void NuvraWWWConnectionDelegate::finishProcessing()
{
    // Set before the callback, so code called from WWWOnFinish already sees the connection as
    // finished.
    m_Finished = true;
    WWWOnFinish(m_UData);
}

bool NuvraWWWConnectionSelfSignedCertDelegate::handleAuthenticationChallenge(bool serverTrust)
{
    // The server's trust is answered only once it passed the default evaluation, which the
    // transfer performs itself; any other challenge is the base class's.
    return serverTrust;
}

std::shared_ptr<NuvraWWWConnectionDelegate> StartWWWConnectionGet(void* udata, const WWWHeaderList& headers,
                                                                  const char* url)
{
    auto delegate = NuvraWWWConnectionDelegate::newDelegateWithCStringURL(url, udata);
    // The URL comes from the delegate, not the argument, because initWithURL has taken the user
    // and password out of it.
    delegate->start(NuvraWWWConnectionDelegate::newRequestForHTTPMethod("GET", delegate->url(), headers));
    return delegate;
}

std::shared_ptr<NuvraWWWConnectionDelegate> StartWWWConnectionPost(void* udata, const WWWHeaderList& headers,
                                                                   const char* url, const void* data, int length)
{
    auto delegate = NuvraWWWConnectionDelegate::newDelegateWithCStringURL(url, udata);
    auto request = NuvraWWWConnectionDelegate::newRequestForHTTPMethod("POST", delegate->url(), headers);
    const auto* bytes = static_cast<const uint8_t*>(data);
    // Copies the caller's bytes, which may be freed once this function returns. A negative length
    // gives an empty body.
    request->httpBody.assign(bytes, bytes + std::max(length, 0));
    char contentLength[16];
    std::snprintf(contentLength, sizeof(contentLength), "%d", length);
    auto& fields = request->headerFields;
    // Removes Content-Length fields in whatever letter case, so the one appended below is not sent
    // next to a conflicting one.
    fields.erase(std::remove_if(fields.begin(), fields.end(),
                                [](const auto& field) { return EqualsIgnoringCase(field.first, "Content-Length"); }),
                 fields.end());
    fields.emplace_back("Content-Length", contentLength);
    delegate->start(std::move(request));
    return delegate;
}

void DestroyWWWConnection(std::shared_ptr<NuvraWWWConnectionDelegate>& connection)
{
    // Stops the transfer even if other shared pointers still hold the delegate; WWWOnFinish is not
    // called for it.
    if (connection != nullptr)
        connection->cleanup();
    connection.reset();
}

const void* GetWWWConnectionDataBytes(const NuvraWWWConnectionDelegate* connection)
{
    return connection != nullptr && connection->hasData() ? connection->data().data() : nullptr;
}

size_t GetWWWConnectionDataLength(const NuvraWWWConnectionDelegate* connection)
{
    return connection != nullptr ? connection->data().size() : 0;
}

const char* GetWWWConnectionURL(const NuvraWWWConnectionDelegate* connection)
{
    return connection != nullptr ? connection->url().c_str() : "";
}

// The transfer ends when receiveData next takes a chunk and sees the flag, not during this call.
// WWWOnFinish still follows, without WWWOnFail.
void AbortWWWConnection(NuvraWWWConnectionDelegate* connection)
{
    if (connection != nullptr)
        connection->setShouldAbort(true);
}

// Does one non-blocking round of work and then closes the transfers that finished; the delegates'
// callbacks run inside this call.
void PumpWWWConnections()
{
    WWWTransferPump& pump = TransferPump();
    if (pump.transfers.empty())
        return;
    int running = 0;
    curl_multi_perform(pump.multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(pump.multi, &left))
    {
        if (message->msg != CURLMSG_DONE)
            continue;
        // The handle and result are copied out first, because transferEnded removes the handle
        // from the multi handle and the message is not valid after that.
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;
        auto found = pump.transfers.find(easy);
        if (found != pump.transfers.end())
            found->second->transferEnded(result);
    }
}

// Blocks until the connection finishes, while the other transfers on the pump advance too. The
// caller must keep the delegate alive through the callbacks, since it is read again after each
// round.
void WaitForWWWConnection(const NuvraWWWConnectionDelegate* connection)
{
    WWWTransferPump& pump = TransferPump();
    while (connection != nullptr && !connection->isFinished())
    {
        bool transferring = false;
        for (const auto& entry : pump.transfers)
            transferring = transferring || entry.second == connection;
        // A connection that was not started or has been cleaned up would not finish, so without
        // this test the loop would not end. A retry with credentials is back on the pump by now
        // and keeps the wait going.
        if (!transferring)
            return;
        // Sleeps until there is socket activity, for at most 100 ms a round, instead of spinning.
        curl_multi_poll(pump.multi, nullptr, 0, 100, nullptr);
        PumpWWWConnections();
    }
}

void ReleaseWWWConnections()
{
    // A handle left at exit would leave its resolver thread unjoined; cleanup takes it off the pump.
    WWWTransferPump& pump = TransferPump();
    // The delegates are copied out first because cleanup erases entries from the map, which would
    // invalidate the iterator of a loop over it.
    std::vector<NuvraWWWConnectionDelegate*> running;
    for (const auto& entry : pump.transfers)
        running.push_back(entry.second);
    for (NuvraWWWConnectionDelegate* connection : running)
        connection->cleanup();
}
