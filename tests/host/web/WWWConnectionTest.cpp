// The HTTP transport of web requests against the project's own loopback server.
#include "host/web/WWWConnection.h"
#include "host/web/iPhoneWWW.h"
#include "tests/support/HeldResolver.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

namespace
{
using Route = LoopbackHttpServer::Route;

std::string DataText(const WWW* request)
{
    return std::string(reinterpret_cast<const char*>(request->GetData()), request->GetSize());
}

// Releases the request at the end of the scope.
struct HeldRequest
{
    explicit HeldRequest(WWW* made) : request(static_cast<iPhoneWWW*>(made)) {}
    ~HeldRequest()
    {
        if (request != nullptr)
            request->Release();
    }
    iPhoneWWW* operator->() const { return request; }
    iPhoneWWW* request;
};

HeldRequest Fetch(const std::string& url, const std::string* post = nullptr, const WWW::Headers& headers = {})
{
    WWW* made = iPhoneWWW::Make(url.c_str(), post != nullptr ? post->data() : nullptr,
                                post != nullptr ? static_cast<int>(post->size()) : -1, headers, true);
    return HeldRequest(made);
}

// Pumps the transfers until the condition holds (at most five seconds).
template <class Condition>
bool PumpUntil(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        PumpWWWConnections();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A port on 127.0.0.1 that nothing listens on.
int ClosedLoopbackPort()
{
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}
} // namespace

TEST(WWWConnectionTest, GetDeliversBodyStatusAndHeadersInOrder)
{
    LoopbackHttpServer server;
    Route page;
    page.body = "hello loopback";
    page.headers = {{"X-First", "1"}, {"Content-Type", "text/plain; charset=utf-8"}};
    server.Add("/page", page);
    InstallWWWTransport();
    HeldRequest request(WWW::Create(server.Url("/page?q=1").c_str(), nullptr, -1, {{"Accept", "text/plain"}}));
    request->WaitUntilDone();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->GetError(), nullptr);
    EXPECT_EQ(DataText(request.request), "hello loopback");
    EXPECT_EQ(request->GetResponseHeaders(), "Status: HTTP/1.1 200 OK\nX-First: 1\n"
                                             "Content-Type: text/plain; charset=utf-8\nContent-Length: 14\n"
                                             "Connection: close\n");
    EXPECT_FLOAT_EQ(request->GetProgress(), 1.0f);
    EXPECT_EQ(request->GetExpectedLength(), 14u);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/page?q=1");
    EXPECT_EQ(requests[0].Header("X-Nuvra-Version"), "5.2.5f1");
    EXPECT_EQ(requests[0].Header("Accept"), "text/plain");
    WWW::SetFactory(nullptr);
}

TEST(WWWConnectionTest, PostSendsItsLengthAndAnEmptyPostGoesAsGet)
{
    LoopbackHttpServer server;
    server.Add("/form", Route{});
    const std::string body = "name=a+b&k=v";
    {
        HeldRequest request = Fetch(server.Url("/form"), &body, {{"Content-Type", "application/x-www-form-urlencoded"}});
        request->WaitUntilDone();
        EXPECT_FLOAT_EQ(request->GetUploadProgress(), 1.0f);
    }
    const std::string empty;
    Fetch(server.Url("/form"), &empty)->WaitUntilDone();
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].Header("Content-Length"), std::to_string(body.size()));
    EXPECT_EQ(requests[0].body, body);
    EXPECT_EQ(requests[1].method, "GET");
}

TEST(WWWConnectionTest, HttpErrorIsDoneBeforeTheBodyEnds)
{
    LoopbackHttpServer server;
    Route missing;
    missing.status = 404;
    missing.reason = "Gone Fishing";
    missing.body = "first half|second half";
    missing.holdAfter = 11;
    server.Add("/missing", missing);
    HeldRequest request = Fetch(server.Url("/missing"));
    ASSERT_TRUE(PumpUntil([&] { return request->IsDone(); }));
    // The reason comes from the standard table, not from the server.
    ASSERT_NE(request->GetError(), nullptr);
    EXPECT_STREQ(request->GetError(), "404: Not Found");
    EXPECT_EQ(request->GetConnectionDataLength() <= 11u, true);
    server.Release();
    ASSERT_TRUE(PumpUntil([&] { return request->GetConnection()->isFinished(); }));
    EXPECT_EQ(std::string(static_cast<const char*>(request->GetConnectionData()), request->GetConnectionDataLength()),
              missing.body);
}

TEST(WWWConnectionTest, CredentialsAnswerOneChallengeAndNeverShow)
{
    LoopbackHttpServer server;
    Route secret;
    secret.body = "the secret";
    secret.requiredAuthorization = "Basic dXNlcjpwYXNz";
    server.Add("/secret", secret);
    {
        HeldRequest request = Fetch(server.Url("/secret?a=1#frag", "user:pass"));
        EXPECT_EQ(request->GetURL(), server.Url("/secret?a=1#frag"));
        EXPECT_STREQ(GetWWWConnectionURL(request->GetConnection()), server.Url("/secret?a=1#frag").c_str());
        request->WaitUntilDone();
        EXPECT_EQ(request->GetError(), nullptr);
        EXPECT_EQ(DataText(request.request), "the secret");
        EXPECT_EQ(request->GetConnection()->retryCount(), 1);
    }
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    bool sent = true;
    requests[0].Header("Authorization", &sent);
    EXPECT_FALSE(sent);
    EXPECT_EQ(requests[1].Header("Authorization"), "Basic dXNlcjpwYXNz");
    EXPECT_EQ(requests[1].path, "/secret?a=1");

    // A wrong password is tried once; the second challenge is the error.
    {
        HeldRequest request = Fetch(server.Url("/secret", "user:wrong"));
        request->WaitUntilDone();
        ASSERT_NE(request->GetError(), nullptr);
        EXPECT_STREQ(request->GetError(), "401: Unauthorized");
        EXPECT_EQ(request->GetConnection()->retryCount(), 2);
    }
    EXPECT_EQ(server.Requests().size(), 4u);

    // Without credentials the first challenge is the error.
    Fetch(server.Url("/secret"))->WaitUntilDone();
    EXPECT_EQ(server.Requests().size(), 5u);

    // A failure's text names no credential either.
    const std::string refused = "http://user:hunter2@127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/x";
    HeldRequest failed = Fetch(refused);
    failed->WaitUntilDone();
    ASSERT_NE(failed->GetError(), nullptr);
    EXPECT_EQ(std::string(failed->GetError()).find("hunter2"), std::string::npos) << failed->GetError();
    EXPECT_EQ(failed->GetURL().find("hunter2"), std::string::npos);
}

TEST(WWWConnectionTest, UnknownLengthKeepsProgressZeroUntilDone)
{
    LoopbackHttpServer server;
    Route stream;
    stream.sendLength = false;
    stream.body = std::string(4000, 'x');
    stream.holdAfter = 1000;
    server.Add("/stream", stream);
    HeldRequest request = Fetch(server.Url("/stream"));
    ASSERT_TRUE(PumpUntil([&] { return request->GetConnectionDataLength() > 0; }));
    EXPECT_FALSE(request->IsDone());
    EXPECT_FLOAT_EQ(request->GetProgress(), 0.0f);
    server.Release();
    request->WaitUntilDone();
    EXPECT_FLOAT_EQ(request->GetProgress(), 1.0f);
    EXPECT_EQ(request->GetSize(), 4000u);
}

TEST(WWWConnectionTest, LyingLengthReservesOnlyTheCapAndACutBodyFails)
{
    LoopbackHttpServer server;
    Route liar;
    liar.claimedLength = 4000000000LL;
    liar.body = "short";
    server.Add("/liar", liar);
    HeldRequest request = Fetch(server.Url("/liar"));
    request->WaitUntilDone();
    EXPECT_NE(request->GetError(), nullptr);
    EXPECT_LE(request->GetConnection()->data().capacity(), NuvraWWWConnectionDelegate::kMaxReserve);
    EXPECT_EQ(std::string(static_cast<const char*>(request->GetConnectionData()), request->GetConnectionDataLength()),
              "short");
}

TEST(WWWConnectionTest, HeadersWithLineBreaksAreDroppedAndRedirectsAreFollowed)
{
    LoopbackHttpServer server;
    Route target;
    target.body = "moved here";
    server.Add("/new", target);
    Route redirect;
    redirect.redirectTo = "/new";
    server.Add("/old", redirect);
    Route away;
    away.redirectTo = "ftp://127.0.0.1/file";
    server.Add("/away", away);
    HeldRequest request =
        Fetch(server.Url("/old"), nullptr, {{"X-Good", "1"}, {"X-Bad", "a\r\nInjected: yes"}, {"X\nName", "v"}});
    request->WaitUntilDone();
    EXPECT_EQ(request->GetError(), nullptr);
    EXPECT_EQ(DataText(request.request), "moved here");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& seen : requests)
    {
        bool found = false;
        EXPECT_EQ(seen.Header("X-Good"), "1");
        seen.Header("X-Bad", &found);
        EXPECT_FALSE(found);
        seen.Header("Injected", &found);
        EXPECT_FALSE(found);
    }
    // Only http and https are followed.
    HeldRequest elsewhere = Fetch(server.Url("/away"));
    elsewhere->WaitUntilDone();
    EXPECT_NE(elsewhere->GetError(), nullptr);
}

TEST(WWWConnectionTest, CancelAfterDoneChangesNothingAndAbortEndsTheTransfer)
{
    LoopbackHttpServer server;
    Route page;
    page.body = "complete";
    server.Add("/page", page);
    Route slow;
    slow.body = std::string(100000, 's');
    slow.holdAfter = 10;
    server.Add("/slow", slow);
    HeldRequest done = Fetch(server.Url("/page"));
    done->WaitUntilDone();
    done->Cancel();
    EXPECT_FALSE(done->GetConnection()->shouldAbort());
    EXPECT_EQ(done->GetError(), nullptr);
    EXPECT_EQ(DataText(done.request), "complete");

    HeldRequest aborted = Fetch(server.Url("/slow"));
    ASSERT_TRUE(PumpUntil([&] { return aborted->GetConnectionDataLength() > 0; }));
    aborted->Cancel();
    server.Release();
    aborted->WaitUntilDone();
    EXPECT_TRUE(aborted->IsDone());
    EXPECT_EQ(aborted->GetError(), nullptr);
    EXPECT_LT(aborted->GetConnectionDataLength(), slow.body.size());
}

WWWTransferLimits TestLimits(const std::string& url)
{
    WWWTransferLimits limits;
    limits.maxBytes = url.find("/capped/") != std::string::npos ? 1000 : 0;
    limits.totalMilliseconds = url.find("/timed/") != std::string::npos ? 300 : 0;
    return limits;
}

// Each transfer's cap and total time come from the installed chooser: a stated length past the
// cap, a body without one that grows past it, and a server that holds its body past the time
// each end the transfer with the limit named; what stays inside them is delivered whole.
TEST(WWWConnectionTest, TransfersEndAtTheirByteCapAndTotalTime)
{
    LoopbackHttpServer server;
    Route small;
    small.body = std::string(1000, 's');
    server.Add("/capped/small", small);
    Route stated;
    stated.body = std::string(5000, 'b');
    server.Add("/capped/stated", stated);
    Route unstated = stated;
    unstated.sendLength = false;
    server.Add("/capped/unstated", unstated);
    Route held;
    held.body = std::string(100, 'h');
    held.holdAfter = 10;
    server.Add("/timed/held", held);
    server.Add("/free", stated);
    SetWWWLimitChooser(&TestLimits);
    InstallWWWTransport();

    struct Case
    {
        const char* path;
        const char* error; // a fragment; null: delivered whole
    };
    const Case cases[] = {
        {"/capped/small", nullptr},
        {"/capped/stated", "the response is larger than its cap of 1000 bytes"},
        {"/capped/unstated", "the response is larger than its cap of 1000 bytes"},
        {"/free", nullptr},
        // Last: the server holds its one thread until released.
        {"/timed/held", "(limits: 300 ms in all, 60 s idle)"},
    };
    for (const Case& c : cases)
    {
        HeldRequest request = Fetch(server.Url(c.path));
        request->WaitUntilDone();
        if (c.error == nullptr)
        {
            EXPECT_EQ(request->GetError(), nullptr) << c.path << ": " << request->GetError();
            continue;
        }
        ASSERT_NE(request->GetError(), nullptr) << c.path;
        EXPECT_NE(std::string(request->GetError()).find(c.error), std::string::npos) << c.path << ": " << request->GetError();
        EXPECT_LE(request->GetConnectionDataLength(), 1000u) << c.path;
    }
    server.Release();
    SetWWWLimitChooser(nullptr);
}

// Releasing the connections at quit ends a transfer still resolving its host with its resolver
// thread: a held lookup keeps the release waiting until it is answered, never leaves the thread
// behind.
TEST(WWWConnectionTest, ReleaseEndsATransferStillResolvingWithItsResolverThread)
{
    LoopbackHttpServer server;
    Route page;
    page.body = "never asked for";
    server.Add("/page", page);
    InstallWWWTransport();
    HeldResolver::Hold();
    HeldRequest request =
        Fetch("http://" + std::string(HeldResolver::kName) + ":" + std::to_string(server.Port()) + "/page");
    pid_t resolver = 0;
    ASSERT_TRUE(PumpUntil([&] { return (resolver = HeldResolver::WaitForLookup(0)) != 0; }));
    // Answers the lookup a while after the release began, so a release that does not wait for
    // the resolver returns with it still alive.
    std::thread answer([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        HeldResolver::Release();
    });
    ReleaseWWWConnections();
    EXPECT_TRUE(HeldResolver::LookupReturned()) << "the release returned while resolver thread " << resolver
                                                << " was still in its lookup";
    // A guard against a hang: the thread ends once its lookup has returned.
    EXPECT_TRUE(HeldResolver::ThreadEnds(resolver, 10000)) << "resolver thread " << resolver << " outlived the release";
    HeldResolver::Release();
    answer.join();
    EXPECT_TRUE(server.Requests().empty());
}

TEST(WWWConnectionTest, ADestroyedRequestsCallbacksChangeNothing)
{
    LoopbackHttpServer server;
    Route slow;
    slow.body = std::string(5000, 'd');
    slow.holdAfter = 100;
    server.Add("/slow", slow);
    WWW* made = iPhoneWWW::Make(server.Url("/slow").c_str(), nullptr, -1, {}, true);
    auto* request = static_cast<iPhoneWWW*>(made);
    ASSERT_TRUE(PumpUntil([&] { return request->GetConnectionDataLength() > 0; }));
    void* stale = request;
    EXPECT_TRUE(iPhoneWWW::IsRegistered(request));
    made->Release();
    EXPECT_FALSE(iPhoneWWW::IsRegistered(static_cast<iPhoneWWW*>(stale)));
    // Late callbacks find it unregistered and touch nothing.
    WWWOnHTTPError(stale, 500, "Internal Server Error");
    WWWOnResponse(stale, 200, 10, "Status: HTTP/1.1 200 OK\n");
    WWWOnData(stale, reinterpret_cast<const uint8_t*>("x"), 1, 1, 1);
    WWWOnUpload(stale, 1, 2);
    WWWOnFail(stale, "gone");
    WWWOnFinish(stale);
    server.Release();
    for (int i = 0; i < 20; ++i)
        PumpWWWConnections();
}

TEST(WWWConnectionTest, WrongClassesFailTheirAssertions)
{
    RegisterNuvraObjectClass("NotADelegate", [] { return std::make_shared<NSObject>(); });
    SetWWWDelegateClassName("NotADelegate");
    try
    {
        NuvraWWWConnectionDelegate::newDelegateWithCStringURL("http://127.0.0.1/", nullptr);
        ADD_FAILURE() << "no assertion";
    }
    catch (const NSException& exception)
    {
        EXPECT_EQ(exception.reason, "You MUST subclass NuvraWWWConnectionDelegate");
    }
    SetWWWDelegateClassName("NuvraWWWConnectionDelegate");
    SetWWWRequestProviderClassName("NotADelegate");
    try
    {
        NuvraWWWConnectionDelegate::newRequestForHTTPMethod("GET", "http://127.0.0.1/", {});
        ADD_FAILURE() << "no assertion";
    }
    catch (const NSException& exception)
    {
        EXPECT_EQ(exception.reason, "You MUST implement NuvraWWWRequestProvider protocol");
    }
    SetWWWRequestProviderClassName("NuvraWWWRequestDefaultProvider");
    EXPECT_STREQ(WWWReasonPhrase(404), "Not Found");
    EXPECT_EQ(StripURLCredentials("https://a:b%40c@host:8/p?q#f"), "https://host:8/p?q#f");
    std::string user, password;
    StripURLCredentials("http://me:p%40ss@h/", &user, &password);
    EXPECT_EQ(user, "me");
    EXPECT_EQ(password, "p@ss");
    EXPECT_EQ(StripURLCredentials("http://h/a@b"), "http://h/a@b");
}

TEST(WWWConnectionTest, HeaderLinesWithoutATransferAreReadSafely)
{
    // The fuzz harness's road: arbitrary lines on a connection that has no transfer.
    NuvraWWWConnectionDelegate connection;
    const char* lines[] = {"HTTP/1.1 401 Unauthorized\r\n", "WWW-Authenticate: Basic\r\n", "  folded\r\n",
                           "no colon\r\n", "\r\n", "HTTP/1.1\r\n", "\r\n", "HTTP/1.1 200 OK\r\n",
                           "Content-Length: 99999999999999999999\r\n", "\r\n"};
    for (const char* line : lines)
        connection.receiveHeaderLine(line, std::strlen(line));
    EXPECT_EQ(connection.status(), 200);
    EXPECT_EQ(connection.retryCount(), 1);
}
