// The web service's text fetch against a loopback HTTP server of the test's own: a good text
// reaches the text hook, a 404, a refused connection and an answer over 1 MB reach the failed
// hook with one (2, 5) report each, and addresses that would leave the service's base address
// are refused before any request. The service's settings come from a source (its extended form
// adds the base address), and its JSON answer, sent to the game root's forwarder, starts the
// fetch only when accepted.
#include "game/net/web/WebServiceEx.h"

#include "host/web/WWWConnection.h"
#include "host/web/iPhoneWWW.h"

#include "game/framework/CoroutineMgr.h"
#include "engine/scripting/api/core/GameObject.h"
#include "game/net/web/WebServiceSource.h"
#include "game/net/web/WwwRequestMgr.h"
#include "game/net/web/WwwServiceForwarder.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"
#include "tests/game/framework/scene/SceneTestHost.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <chrono>
#include <thread>

namespace
{
System::String* WebTestText(const std::string& text)
{
    return System::String::NewUtf8(text.c_str());
}

// Logs every hook and report: "text:<text>", "done", "failed", "error", "report:<category>/<code>:<source>",
// and "status" while logStatus is set.
class RecordingService final : public WebServiceEx
{
public:
    // Status calls stay out of the log by default, so that the fetch tests can compare the whole
    // log without them.
    void OnStatus(System::String*) override
    {
        if (logStatus)
            log.push_back("status");
    }
    void OnDone() override { log.push_back("done"); }
    void OnFailed() override { log.push_back("failed"); }
    void OnText(System::String* text) override { log.push_back("text:" + System::String::ToUtf8(text)); }
    void OnError(System::String*) override { log.push_back("error"); }
    // The fourth argument is left out of the log, so these tests say nothing about a report's
    // message.
    void Report(int32_t category, int32_t code, System::String* source, System::String*) override
    {
        log.push_back("report:" + std::to_string(category) + "/" + std::to_string(code) + ":" +
                      System::String::ToUtf8(source));
    }

    std::vector<std::string> log;
    bool logStatus = false;
};

// A source of fixed settings; the limits and the entry index are the test's to set.
template <class Interface>
class FixedSourceOf : public Interface
{
public:
    System::String* get_Channel() override { return WebTestText("channel"); }
    System::String* get_Session() override { return WebTestText("session"); }
    int32_t get_FirstLimit() override { return firstLimit; }
    int32_t get_SecondLimit() override { return secondLimit; }
    int32_t get_EntryIndex() override { return entryIndex; }
    System::String* get_Version() override { return WebTestText("version"); }

    // The three numbers differ from one another, so a getter wired to the wrong field shows up in
    // the comparison.
    int32_t firstLimit = 10;
    int32_t secondLimit = 20;
    int32_t entryIndex = 3;
};
using FixedSource = FixedSourceOf<WebServiceSource>;

// The extended version differs from the "version" of the shared getters, which lets a test see
// which of the two getters the service read.
class FixedSourceEx final : public FixedSourceOf<WebServiceSourceEx>
{
public:
    System::String* get_ExtendedVersion() override { return WebTestText("version 2"); }
    System::String* get_BaseUrl() override { return WebTestText("http://127.0.0.1:1"); }
    bool get_Extended() override { return true; }
    System::String* get_Extra() override { return WebTestText("extra"); }
};

class WebServiceTest : public SceneTest
{
protected:
    WebServiceTest()
    {
        // The constructor runs once per test, but classes are to be registered once per process,
        // hence the static initialised by a lambda. The service classes come first because the
        // recording class names WebServiceEx as its parent.
        static const bool registered = [] {
            RegisterWebServiceClasses(Runtime::MetadataRegistry::OpenImage("NuvraGameScript.dll"));
            Runtime::RegisterClass<RecordingService, WebServiceEx>(
                Runtime::MetadataRegistry::CreateImage("WebServiceTests.dll"), "Tests", "RecordingService");
            return true;
        }();
        (void)registered;
        InstallWWWTransport();
        // The object is made through the runtime, so its class must be registered by now. Handing
        // it to the manager makes the manager's fetches and answers end up in this log.
        m_Service = Runtime::New<RecordingService>();
        WwwRequestMgr::get_Instance()->set_Service(m_Service);
    }
    ~WebServiceTest() override
    {
        // Dropping the manager gives the next test a new one in its first mode, without this
        // test's service.
        WwwRequestMgr::DestroyInstance();
        DestroyTestObjects();
    }

    // Runs the manager's fetch until it ended; the hooks' log.
    std::vector<std::string> Fetch(const std::string& base, const std::string& path)
    {
        // Without the clearing, a second fetch in the same test would return the entries of the
        // first one too.
        m_Service->log.clear();
        m_Service->set_BaseUrl(WebTestText(base));
        m_Service->set_Path(WebTestText(path));
        CoroutineEx* record = WwwRequestMgr::get_Instance()->StartFetch();
        // The loop is bounded: 2000 rounds of at least 1 ms give a fetch two seconds or more. One
        // that hangs then returns a log without its closing entry, and the comparison fails
        // instead of blocking the run.
        for (int i = 0; i < 2000 && record->get_IsRunning(); ++i)
        {
            // The connections are pumped ahead of the frame, so the coroutine can see in this
            // round what has just arrived.
            PumpWWWConnections();
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return m_Service->log;
    }

    // Frames until the service's log ends in "done" or "failed".
    void PumpUntilEnded()
    {
        // For a fetch started by a message the test holds no coroutine record to ask, so the end
        // is read from the log. On a timeout the function simply returns, and the caller has to
        // check the log.
        for (int i = 0; i < 2000; ++i)
        {
            const std::vector<std::string>& log = m_Service->log;
            if (!log.empty() && (log.back() == "done" || log.back() == "failed"))
                return;
            PumpWWWConnections();
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    RecordingService* m_Service = nullptr;
};
} // namespace

TEST_F(WebServiceTest, AGoodTextReachesTheTextHook)
{
    LoopbackHttpServer server;
    LoopbackHttpServer::Route answer;
    answer.body = "{\"notice\":\"hello\"}";
    server.Add("/notice/today.json", answer);
    const std::string base = server.Url("");
    // The 2/8 report comes ahead of the result and carries the full address. Base and path are
    // joined with one slash: the path "notice/today.json" has none in front, yet the report and
    // the request both show it.
    EXPECT_EQ(Fetch(base, "notice/today.json"),
              (std::vector<std::string>{"report:2/8:" + base + "/notice/today.json", "text:{\"notice\":\"hello\"}", "done"}));
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].path, "/notice/today.json");
}

TEST_F(WebServiceTest, FailuresReachTheFailedHookWithOneReport)
{
    LoopbackHttpServer server;
    LoopbackHttpServer::Route missing;
    missing.status = 404;
    missing.reason = "Not Found";
    missing.body = "none";
    server.Add("/gone.txt", missing);
    LoopbackHttpServer::Route large;
    // One byte over the limit is the smallest body that has to be refused.
    large.body = std::string(WebService::kMaxTextBytes + 1, 'x');
    server.Add("/large.txt", large);
    // A port nothing listens on: bound, never listening.
    const int closed = socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port lets the system choose a free one at bind; getsockname then tells which it
    // was. The socket stays bound until the cases are done, so no other program can take the port
    // and answer in between.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(closed, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    socklen_t length = sizeof(address);
    getsockname(closed, reinterpret_cast<sockaddr*>(&address), &length);
    // The port is stored in network byte order and must be converted before it is printed.
    const std::string refused = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));

    const std::string base = server.Url("");
    struct Case
    {
        const char* label;
        std::string base;
        std::string path;
    };
    const Case cases[] = {{"404", base, "gone.txt"}, {"refused", refused, "x.txt"}, {"over 1 MB", base, "large.txt"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const std::string url = c.base + "/" + c.path;
        // The 2/8 report shows that the address passed the check and the request was begun. The
        // failure then gives the same three entries whatever its cause, and the body "none" of the
        // 404 does not reach the text hook.
        EXPECT_EQ(Fetch(c.base, c.path),
                  (std::vector<std::string>{"report:2/8:" + url, "error", "report:2/5:" + url, "failed"}));
    }
    close(closed);
}

TEST_F(WebServiceTest, AddressesLeavingTheBaseAreRefusedWithoutARequest)
{
    LoopbackHttpServer server;
    const std::string base = server.Url("");
    // Five cases pair a good base with a bad path: a leading slash, a full address, steps above
    // the base, a backslash and a space. The other three have a bad base: empty, without a scheme
    // and without a host.
    const std::pair<std::string, std::string> cases[] = {
        {base, "/127.0.0.2/x"}, {base, "http://127.0.0.2/x"}, {base, "a/../../x"}, {base, "a\\b"},
        {base, "a b"},          {"", "x.txt"},                {"127.0.0.1/x", "y"}, {"http:///x", "y"},
    };
    for (const auto& [serviceBase, path] : cases)
    {
        SCOPED_TRACE(serviceBase + " + " + path);
        const std::vector<std::string> log = Fetch(serviceBase, path);
        ASSERT_EQ(log.size(), 3u);
        // The log opens with "error" where a started fetch has its 2/8 report, so the refusal
        // comes before the request is begun.
        EXPECT_EQ(log[0], "error");
        // Searching backwards from position 0 can match at the start alone, which makes this a
        // prefix test. The address in the report is left open.
        EXPECT_EQ(log[1].rfind("report:2/5:", 0), 0u);
        EXPECT_EQ(log[2], "failed");
    }
    // This has to stay ahead of the query fetch below, which does start a request to the same
    // server.
    EXPECT_TRUE(server.Requests().empty());
    // A query may hold what a path may not.
    EXPECT_EQ(Fetch(base, "list?from=a/../b").front(), "report:2/8:" + base + "/list?from=a/../b");
}

TEST_F(WebServiceTest, DefaultsBusyFlagAndReset)
{
    auto* service = Runtime::New<WebServiceEx>();
    EXPECT_EQ(System::String::ToUtf8(service->get_AcceptedStatus()), WebService::kAcceptedStatus);
    EXPECT_EQ(System::String::ToUtf8(service->get_Path()), "");
    EXPECT_EQ(System::String::ToUtf8(service->get_BaseUrl()), "");
    EXPECT_FALSE(service->IsBusy());
    service->set_Busy(true);
    EXPECT_TRUE(service->IsBusy());
    service->ClearBusy();
    EXPECT_FALSE(service->IsBusy());
    // The runtime's exceptions are thrown as pointers, so the expected type is a pointer as well.
    EXPECT_THROW(service->FetchText()->Reset(), System::Exception*);
    // A rebuilt manager comes with a service of its own, without set_Service being called. The
    // fixture's destructor destroys this second manager.
    WwwRequestMgr::DestroyInstance();
    EXPECT_NE(dynamic_cast<WebServiceEx*>(WwwRequestMgr::get_Instance()->get_Service()), nullptr);
}

TEST_F(WebServiceTest, FillFromTakesTheSourceAndItsExtendedForm)
{
    auto* service = Runtime::New<RecordingService>();
    // FillFrom runs the status hook, and the log below has to show that it did so exactly once.
    service->logStatus = true;
    FixedSource plain;
    service->FillFrom(&plain);
    EXPECT_EQ(System::String::ToUtf8(service->get_Channel()), "channel");
    EXPECT_EQ(System::String::ToUtf8(service->get_Session()), "session");
    EXPECT_EQ(System::String::ToUtf8(service->get_Version()), "version");
    EXPECT_EQ(service->get_FirstLimit(), 10);
    EXPECT_EQ(service->get_SecondLimit(), 20);
    EXPECT_EQ(service->get_EntryIndex(), 3);
    // The plain source leaves what only the extended one offers.
    EXPECT_EQ(System::String::ToUtf8(service->get_BaseUrl()), "");
    EXPECT_FALSE(service->get_Extended());
    EXPECT_EQ(service->log, (std::vector<std::string>{"status"}));

    FixedSourceEx extended;
    extended.entryIndex = 4;
    // The same service is filled again, so this also shows that earlier values are overwritten:
    // the version goes from "version" to "version 2" and the entry index from 3 to 4.
    service->FillFrom(&extended);
    EXPECT_EQ(System::String::ToUtf8(service->get_Version()), "version 2");
    EXPECT_EQ(System::String::ToUtf8(service->get_BaseUrl()), "http://127.0.0.1:1");
    EXPECT_TRUE(service->get_Extended());
    EXPECT_EQ(System::String::ToUtf8(service->get_Extra()), "extra");
    EXPECT_EQ(service->get_EntryIndex(), 4);
}

TEST_F(WebServiceTest, AnAcceptedAnswerAtTheRootStartsTheFetch)
{
    LoopbackHttpServer server;
    LoopbackHttpServer::Route text;
    text.body = "today's notice";
    server.Add("/notice.txt", text);
    // Address and path must be in place before the answer arrives, because the answer itself
    // starts the fetch.
    m_Service->set_BaseUrl(WebTestText(server.Url("")));
    m_Service->set_Path(WebTestText("notice.txt"));
    NuvraEngine::GameObject* root = NewObject("GameRoot");
    root->AddComponent<WwwServiceForwarder>();
    EXPECT_EQ(WwwRequestMgr::get_Instance()->get_Mode(), WwwRequestMgr::kIdleMode);

    // The mode is checked with no frame in between, so the message has to reach the manager and
    // start the fetch within this call. The answer counts as accepted with the status "ok" and the
    // result 1.
    root->SendMessage(WebTestText("OnAnswer"), WebTestText("{\"status\":\"ok\",\"result\":1}"));
    EXPECT_EQ(WwwRequestMgr::get_Instance()->get_Mode(), WwwRequestMgr::kWebServiceMode);
    PumpUntilEnded();
    // The size is asserted first because the next lines index the log. Entry 0 is the report of
    // the request, which the good-text test compares in full.
    ASSERT_EQ(m_Service->log.size(), 3u);
    EXPECT_EQ(m_Service->log[1], "text:today's notice");
    EXPECT_EQ(m_Service->log[2], "done");

    m_Service->log.clear();
    m_Service->logStatus = true;
    // Completion runs the status hook and then the done hook at once, without a fetch or a frame.
    root->SendMessage(WebTestText("OnComplete"));
    EXPECT_EQ(m_Service->log, (std::vector<std::string>{"status", "done"}));
}

TEST_F(WebServiceTest, RefusedOrDamagedAnswersRunTheFailedHookWithoutARequest)
{
    LoopbackHttpServer server;
    m_Service->set_BaseUrl(WebTestText(server.Url("")));
    m_Service->set_Path(WebTestText("notice.txt"));
    // The first cases have a wrong status, a zero result, no result and values of the wrong types.
    // Then come an array instead of an object, a cut-off object and an empty text. The 200000 open
    // brackets would exhaust the stack of a parser that recurses without a depth limit. The last
    // answer would be accepted but for its size: the padding alone fills the limit.
    const std::string cases[] = {
        "{\"status\":\"no\",\"result\":1}",
        "{\"status\":\"ok\",\"result\":0}",
        "{\"status\":\"ok\"}",
        "{\"status\":true,\"result\":\"1\"}",
        "[\"ok\",1]",
        "{\"status\":\"ok\",",
        "",
        std::string(200000, '['),
        "{\"status\":\"ok\",\"result\":1,\"pad\":\"" + std::string(WebService::kMaxTextBytes, 'x') + "\"}",
    };
    for (const std::string& answer : cases)
    {
        // Two of the answers are very long, so the trace shows their first 40 characters.
        SCOPED_TRACE(answer.substr(0, 40));
        m_Service->log.clear();
        // The hook has to run inside this call, since no frame follows before the comparison.
        // Unlike a failed fetch, a refused answer logs no error and no report.
        WwwRequestMgr::get_Instance()->OnAnswer(WebTestText(answer));
        EXPECT_EQ(m_Service->log, (std::vector<std::string>{"failed"}));
    }
    m_Service->log.clear();
    WwwRequestMgr::get_Instance()->OnAnswer(nullptr);
    EXPECT_EQ(m_Service->log, (std::vector<std::string>{"failed"}));
    // These frames give a coroutine started by mistake the chance to run before the requests are
    // counted.
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_TRUE(server.Requests().empty());
}
