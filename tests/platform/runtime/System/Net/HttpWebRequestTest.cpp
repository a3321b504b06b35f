// Web requests against the project's loopback HTTP server only (127.0.0.1, ephemeral port).
#include "platform/runtime/System/Net/HttpWebRequest.h"

#include "platform/runtime/Class.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/AsyncCallback.h"
#include "platform/runtime/System/AsyncResult.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/IAsyncResult.h"
#include "platform/runtime/System/IO/Stream.h"
#include "platform/runtime/System/Net/HttpWebResponse.h"
#include "platform/runtime/System/Net/WebException.h"
#include "platform/runtime/System/Net/WebTransfers.h"
#include "platform/runtime/System/Net/internal/CurlTransfer.h"
#include "platform/runtime/System/NotSupportedException.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/internal/WorkerCallDelegate.h"
#include "tests/support/HeldResolver.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using System::Net::HttpWebResponse;
using System::Net::WebException;
using System::Net::WebExceptionStatus;
using System::Net::WebRequest;

namespace
{
class HttpWebRequestTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { System::RegisterClassLibrary(); }
};

System::String* WebText(const std::string& text)
{
    return System::String::NewUtf8(text.c_str());
}

// The whole body through BeginRead / EndRead in reads of at most `chunk` bytes.
std::string ReadWholeBody(System::IO::Stream* stream, int32_t chunk, int32_t& largest)
{
    auto* buffer = System::ArrayOf<uint8_t>::New(chunk);
    std::string body;
    largest = 0;
    for (;;)
    {
        System::IAsyncResult* read = stream->BeginRead(buffer, 0, chunk, nullptr, nullptr);
        const int32_t n = stream->EndRead(read);
        if (n == 0)
            return body;
        largest = std::max(largest, n);
        body.append(reinterpret_cast<const char*>(buffer->Data()), static_cast<size_t>(n));
    }
}

// A read chain as a content download runs it: each completion ends its read and, holding its
// own lock, begins the next one. What ran, in order, is noted ("r" a read of bytes, "end", "x" an
// unrelated queued call).
struct ChainedReads
{
    System::IO::Stream* stream = nullptr;
    System::ArrayOf<uint8_t>* buffer = nullptr;
    std::mutex lock;
    std::vector<std::string> ran;
    std::string body;
    std::atomic<int> ended{0};
    std::atomic<int> blockerStarted{0};
    std::atomic<int> blockerReleased{0};
    bool inBegin = false;
    bool ranInsideBegin = false;
    bool synchronous = false;
    // The first completion also reads once more without a completion and waits for it there.
    bool waitInside = false;
} gChain;

void QueueUnrelatedCall();

// Waits (bounded) for the flag to be set.
bool WaitForFlag(const std::atomic<int>& flag)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (flag.load() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    return flag.load() != 0;
}

void OnChainedRead(System::IAsyncResult* result)
{
    std::lock_guard<std::mutex> guard(gChain.lock);
    gChain.ranInsideBegin |= gChain.inBegin;
    gChain.synchronous |= result->get_CompletedSynchronously();
    const int32_t n = gChain.stream->EndRead(result);
    if (n < 1)
    {
        gChain.ran.push_back("end");
        gChain.ended.store(1);
        return;
    }
    gChain.ran.push_back("r");
    gChain.body.append(reinterpret_cast<const char*>(gChain.buffer->Data()), static_cast<size_t>(n));
    if (gChain.ran.size() == 1 && gChain.waitInside)
    {
        const int32_t more = gChain.stream->EndRead(
            gChain.stream->BeginRead(gChain.buffer, 0, gChain.buffer->GetLength(), nullptr, nullptr));
        gChain.body.append(reinterpret_cast<const char*>(gChain.buffer->Data()), static_cast<size_t>(more));
    }
    else if (gChain.ran.size() == 1)
        QueueUnrelatedCall();
    gChain.inBegin = true;
    gChain.stream->BeginRead(gChain.buffer, 0, gChain.buffer->GetLength(),
                             static_cast<System::AsyncCallback*>(System::Delegate::Of<&OnChainedRead>(
                                 Runtime::ClassOf<System::AsyncCallback>(), nullptr)),
                             nullptr);
    gChain.inBegin = false;
}

void UnrelatedCall()
{
    std::lock_guard<std::mutex> guard(gChain.lock);
    gChain.ran.push_back("x");
}

// Holds one of the two workers until released.
void BlockingCall()
{
    gChain.blockerStarted.store(1);
    WaitForFlag(gChain.blockerReleased);
}

void QueueWorkerCall(System::Delegate* call)
{
    System::AsyncResult::BeginTyped(call, nullptr, nullptr);
}

void QueueUnrelatedCall()
{
    QueueWorkerCall(System::Delegate::Of<&UnrelatedCall>(
        Runtime::ClassOf<Runtime::internal::WorkerCallDelegate>(), nullptr));
}

std::atomic<int> gWebResponses{0};
void CountWebResponse(System::IAsyncResult*)
{
    gWebResponses.fetch_add(1);
}
} // namespace

// A body larger than one read arrives whole through the asynchronous response and reads; the
// completion callback runs; each read takes at most the count asked for.
TEST_F(HttpWebRequestTest, StreamsTheBodyInBoundedReads)
{
    LoopbackHttpServer server;
    std::string body(100000, '\0');
    for (size_t i = 0; i < body.size(); ++i)
        body[i] = static_cast<char>(i * 7 + 3);
    server.Add("/pack.bin", {200, "OK", {}, body, true, -1, -1, 0, {}, {}});
    WebRequest* request = WebRequest::Create(WebText(server.Url("/pack.bin?44000.5")));
    gWebResponses = 0;
    auto* callback = static_cast<System::AsyncCallback*>(
        System::Delegate::Of<&CountWebResponse>(Runtime::ClassOf<System::AsyncCallback>(), nullptr));
    System::IAsyncResult* pending = request->BeginGetResponse(callback, nullptr);
    auto* response = static_cast<HttpWebResponse*>(request->EndGetResponse(pending));
    EXPECT_EQ(response->get_StatusCode(), 200);
    EXPECT_EQ(response->get_ContentLength(), 100000);
    int32_t largest = 0;
    EXPECT_EQ(ReadWholeBody(response->GetResponseStream(), 10240, largest), body);
    EXPECT_LE(largest, 10240);
    EXPECT_GT(largest, 0);
    response->Close();
    for (int i = 0; i < 2000 && gWebResponses.load() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(gWebResponses.load(), 1);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].path, "/pack.bin?44000.5");
}

// Reads begun by read completions, with the bytes already there, run one after another on the
// worker that ran the completion, after it returned (a completion that holds a lock while it
// begins the next read does not deadlock) and never inside BeginRead; after 64 such reads the
// next goes through the queue behind a call queued meanwhile, so other calls are not starved.
TEST_F(HttpWebRequestTest, ReadsBegunByCompletionsRunOnTheirWorkerInOrderAndYieldToTheQueue)
{
    ASSERT_TRUE(System::Net::AbortRunningTransfers(5000));
    // What an earlier run of this test left (a repeated run starts from it otherwise).
    gChain.ran.clear();
    gChain.body.clear();
    gChain.ended.store(0);
    gChain.blockerStarted.store(0);
    gChain.blockerReleased.store(0);
    gChain.inBegin = false;
    gChain.ranInsideBegin = false;
    gChain.synchronous = false;
    gChain.waitInside = false;
    LoopbackHttpServer server;
    std::string body(100 * 1000 + 1, '\0');
    for (size_t i = 0; i < body.size(); ++i)
        body[i] = static_cast<char>(i * 13 + 5);
    server.Add("/chain.bin", {200, "OK", {}, body, true, -1, -1, 0, {}, {}});
    System::Net::WebResponse* response = WebRequest::Create(WebText(server.Url("/chain.bin")))->GetResponse();
    // The whole body in the transfer's buffer before the first read.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (System::Net::RunningTransferCount() != 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_EQ(System::Net::RunningTransferCount(), 0);
    // One worker held, so everything else runs on the other, in the order it is handed over.
    QueueWorkerCall(System::Delegate::Of<&BlockingCall>(
        Runtime::ClassOf<Runtime::internal::WorkerCallDelegate>(), nullptr));
    ASSERT_TRUE(WaitForFlag(gChain.blockerStarted));
    System::IO::Stream* stream = response->GetResponseStream();
    auto* buffer = System::ArrayOf<uint8_t>::New(1000);
    gChain.stream = stream;
    gChain.buffer = buffer;
    stream->BeginRead(buffer, 0, 1000,
                      static_cast<System::AsyncCallback*>(
                          System::Delegate::Of<&OnChainedRead>(Runtime::ClassOf<System::AsyncCallback>(), nullptr)),
                      nullptr);
    const bool ended = WaitForFlag(gChain.ended);
    gChain.blockerReleased.store(1);
    ASSERT_TRUE(ended);
    std::lock_guard<std::mutex> guard(gChain.lock);
    EXPECT_EQ(gChain.body, body);
    EXPECT_FALSE(gChain.ranInsideBegin);
    EXPECT_FALSE(gChain.synchronous);
    // 101 reads of bytes (the last of one byte), then the end; the unrelated call queued by the
    // first completion runs after the first read and the 64 chained to it.
    std::vector<std::string> expected(101, "r");
    expected.insert(expected.begin() + 65, "x");
    expected.push_back("end");
    EXPECT_EQ(gChain.ran, expected);
    response->Close();

    // A completion that waits for a read of its own (begun without a completion) gets it.
    System::Net::WebResponse* again = WebRequest::Create(WebText(server.Url("/chain.bin")))->GetResponse();
    gChain.stream = again->GetResponseStream();
    gChain.ran.clear();
    gChain.body.clear();
    gChain.ended.store(0);
    gChain.waitInside = true;
    gChain.lock.unlock();
    gChain.stream->BeginRead(buffer, 0, 1000,
                             static_cast<System::AsyncCallback*>(System::Delegate::Of<&OnChainedRead>(
                                 Runtime::ClassOf<System::AsyncCallback>(), nullptr)),
                             nullptr);
    const bool endedAgain = WaitForFlag(gChain.ended);
    gChain.lock.lock();
    gChain.waitInside = false;
    ASSERT_TRUE(endedAgain);
    EXPECT_EQ(gChain.body, body);
    again->Close();
}

// The transfer's buffer hands the body back whole and in order over block edges, whether the
// reader keeps up or finds the whole body buffered (reads smaller and larger than a block).
TEST_F(HttpWebRequestTest, BodiesComeBackWholeOverBufferBlockEdges)
{
    struct Case
    {
        size_t bytes;
        int32_t readBytes;
        bool bufferedFirst;
    };
    const Case cases[] = {{1, 10240, true},           {256 * 1024, 10240, true}, {256 * 1024 + 1, 7777, true},
                          {700001, 300000, true},     {700001, 7777, false},     {1100000, 10240, true}};
    LoopbackHttpServer server;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.bytes) + " bytes in reads of " + std::to_string(c.readBytes));
        ASSERT_TRUE(System::Net::AbortRunningTransfers(5000));
        std::string body(c.bytes, '\0');
        for (size_t i = 0; i < body.size(); ++i)
            body[i] = static_cast<char>((i * 31) ^ (i >> 9));
        const std::string path = "/blocks" + std::to_string(c.bytes) + (c.bufferedFirst ? "b" : "a") + ".bin";
        server.Add(path, {200, "OK", {}, body, true, -1, -1, 0, {}, {}});
        const auto transfer = System::Net::internal::CurlTransfer::Start(server.Url(path));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (c.bufferedFirst && System::Net::RunningTransferCount() != 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        std::string got;
        std::vector<uint8_t> buffer(static_cast<size_t>(c.readBytes));
        int32_t copied = 0;
        std::string error;
        do
        {
            ASSERT_TRUE(transfer->Read(buffer.data(), c.readBytes, copied, error)) << error;
            ASSERT_LE(copied, c.readBytes);
            got.append(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(copied));
        } while (copied > 0);
        EXPECT_TRUE(got == body) << got.size() << " bytes back";
    }
}

// Failures come out as WebException with their status: an HTTP error status, a refused
// connection, a body cut short (after the bytes that did arrive), an aborted request.
TEST_F(HttpWebRequestTest, FailuresRaiseWebExceptionWithTheirStatus)
{
    LoopbackHttpServer server;
    server.Add("/short.bin", [] {
        LoopbackHttpServer::Route route{200, "OK", {}, std::string(500, 'x'), true, -1, -1, 0, {}, {}};
        route.claimedLength = 2000;
        return route;
    }());
    try
    {
        WebRequest::Create(WebText(server.Url("/missing.bin")))->GetResponse();
        ADD_FAILURE() << "a 404 gave a response";
    }
    catch (WebException* exception)
    {
        EXPECT_EQ(exception->get_Status(), WebExceptionStatus::ProtocolError);
        EXPECT_EQ(exception->GetHttpStatus(), 404);
        EXPECT_EQ(System::String::ToUtf8(exception->GetMessage()), "The remote server returned an error: (404) Not Found.");
    }

    // A port nothing listens on: bind one, note it, close it.
    int port = 0;
    {
        LoopbackHttpServer closed(0, 1);
        port = closed.Port();
    }
    try
    {
        WebRequest::Create(WebText("http://127.0.0.1:" + std::to_string(port) + "/x"))->GetResponse();
        ADD_FAILURE() << "a refused connection gave a response";
    }
    catch (WebException* exception)
    {
        EXPECT_EQ(exception->get_Status(), WebExceptionStatus::ConnectFailure);
    }

    System::Net::WebResponse* response = WebRequest::Create(WebText(server.Url("/short.bin")))->GetResponse();
    System::IO::Stream* stream = response->GetResponseStream();
    auto* buffer = System::ArrayOf<uint8_t>::New(4096);
    int32_t got = 0;
    try
    {
        for (int32_t n = stream->Read(buffer, 0, 4096); n > 0; n = stream->Read(buffer, 0, 4096))
            got += n;
        ADD_FAILURE() << "a body cut short ended as if whole";
    }
    catch (WebException* exception)
    {
        EXPECT_EQ(exception->get_Status(), WebExceptionStatus::ReceiveFailure);
    }
    EXPECT_EQ(got, 500);

    server.Add("/held.bin", [] {
        LoopbackHttpServer::Route route{200, "OK", {}, std::string(1000, 'y'), true, -1, -1, 0, {}, {}};
        route.holdAfter = 10;
        return route;
    }());
    WebRequest* held = WebRequest::Create(WebText(server.Url("/held.bin")));
    System::IO::Stream* heldStream = held->GetResponse()->GetResponseStream();
    EXPECT_EQ(heldStream->Read(buffer, 0, 4096), 10);
    held->Abort();
    EXPECT_THROW(heldStream->Read(buffer, 0, 4096), WebException*);
    server.Release();
}

// Only http, https and file addresses are requested; a file address reads the file.
TEST_F(HttpWebRequestTest, RefusesOtherSchemesAndReadsFileAddresses)
{
    EXPECT_THROW(WebRequest::Create(WebText("ftp://127.0.0.1/x")), System::NotSupportedException*);
    EXPECT_THROW(WebRequest::Create(WebText("gopher://127.0.0.1/x")), System::NotSupportedException*);
    const std::string path = ::testing::TempDir() + "web-request-file.txt";
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("local list", file);
    std::fclose(file);
    System::Net::WebResponse* response = WebRequest::Create(WebText("file://" + path))->GetResponse();
    int32_t largest = 0;
    EXPECT_EQ(ReadWholeBody(response->GetResponseStream(), 4, largest), "local list");
    EXPECT_THROW(WebRequest::Create(WebText("file://" + path + ".absent"))->GetResponse(), WebException*);
    std::remove(path.c_str());
}

// At quit every transfer still running is aborted and its thread awaited: one held by a server
// that stops sending after a few bytes ends at once, none is left running.
TEST_F(HttpWebRequestTest, RunningTransfersAreAbortedAndAwaitedAtQuit)
{
    // An earlier case's aborted transfer may still be ending on its thread under load.
    ASSERT_TRUE(System::Net::AbortRunningTransfers(5000));
    EXPECT_EQ(System::Net::RunningTransferCount(), 0);
    EXPECT_TRUE(System::Net::AbortRunningTransfers(0)) << "nothing running";
    LoopbackHttpServer server;
    server.Add("/held.bin", [] {
        LoopbackHttpServer::Route route;
        route.body = std::string(4000, 'h');
        route.holdAfter = 10;
        return route;
    }());
    server.Hold();
    const auto transfer = System::Net::internal::CurlTransfer::Start(server.Url("/held.bin"));
    EXPECT_EQ(transfer->WaitForHead().status, 200);
    EXPECT_EQ(System::Net::RunningTransferCount(), 1);
    // The server holds the rest of the body until released below: only the abort ends the
    // transfer within the wait's limit, a guard against a hang.
    EXPECT_TRUE(System::Net::AbortRunningTransfers(30000));
    EXPECT_EQ(System::Net::RunningTransferCount(), 0);
    EXPECT_TRUE(transfer->IsAborted());
    server.Release();
}

// A transfer aborted at quit while its host's lookup is held ends with its resolver thread: the
// abort waits for the lookup's answer and leaves no thread of the resolver behind.
TEST_F(HttpWebRequestTest, AbortedTransferStillResolvingEndsWithItsResolverThread)
{
    ASSERT_TRUE(System::Net::AbortRunningTransfers(5000));
    LoopbackHttpServer server;
    server.Add("/list.txt", [] {
        LoopbackHttpServer::Route route;
        route.body = "never asked for";
        return route;
    }());
    HeldResolver::Hold();
    const auto transfer = System::Net::internal::CurlTransfer::Start(
        "http://" + std::string(HeldResolver::kName) + ":" + std::to_string(server.Port()) + "/list.txt");
    const pid_t resolver = HeldResolver::WaitForLookup(5000);
    ASSERT_NE(resolver, 0);
    std::thread answer([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        HeldResolver::Release();
    });
    const bool ended = System::Net::AbortRunningTransfers(5000);
    EXPECT_TRUE(HeldResolver::LookupReturned()) << "the abort returned while resolver thread " << resolver
                                                << " was still in its lookup";
    // A guard against a hang: the thread ends once its lookup has returned.
    EXPECT_TRUE(HeldResolver::ThreadEnds(resolver, 10000)) << "resolver thread " << resolver << " outlived the abort";
    HeldResolver::Release();
    answer.join();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(transfer->IsAborted());
    EXPECT_TRUE(server.Requests().empty());
}
