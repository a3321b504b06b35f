// Logging, log callbacks and unhandled exceptions through the API.
#include "engine/core/Threads/Thread.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/api/core/Debug.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <thread>

using namespace NuvraEngine;

namespace
{
// The handlers are plain functions without state, so what they receive goes into globals. These
// keep their contents between tests; a test that reads one has to clear it first.
std::vector<std::string> gMainHandlerCalls;
std::vector<std::string> gAnyThreadHandlerCalls;

// Which handler ran, in order.
std::vector<std::string> gHandlerOrder;

void OnMainThreadLog(System::String* message, System::String*, int32_t)
{
    gMainHandlerCalls.push_back(Utf8(message));
    gHandlerOrder.push_back("main");
}
// May run on a worker thread, and the vectors have no lock. The worker test therefore joins its
// thread before it logs again or reads them.
void OnAnyThreadLog(System::String* message, System::String*, int32_t)
{
    gAnyThreadHandlerCalls.push_back(Utf8(message));
    gHandlerOrder.push_back("any");
}

// Delegate::Of takes the function as a template argument, so a pointer known only at run time has
// to be matched to one of the two instances. Anything but OnMainThreadLog gives the any-thread
// handler.
LogCallback* Handler(void (*function)(System::String*, System::String*, int32_t))
{
    if (function == &OnMainThreadLog)
        return static_cast<LogCallback*>(System::Delegate::Of<&OnMainThreadLog>(Runtime::ClassOf<LogCallback>(), nullptr));
    return static_cast<LogCallback*>(System::Delegate::Of<&OnAnyThreadLog>(Runtime::ClassOf<LogCallback>(), nullptr));
}
} // namespace

TEST_F(ApiTest, NullMessagesAndLevels)
{
    LogCapture log;
    // The one-argument forms of Log and LogError accept null and log a substitute text. LogWarning
    // and the two-argument LogError raise and log nothing, so with the odd level below the capture
    // holds 1 + 1 + 1 = 3 messages.
    Debug::Log(nullptr);
    Debug::LogError(nullptr);
    EXPECT_THROW(Debug::LogWarning(nullptr), System::NullReferenceException*);
    EXPECT_THROW(Debug::LogError(nullptr, nullptr), System::NullReferenceException*);
    // A level outside the usual ones is not refused; the message is logged with a mode of its own.
    Debug::Internal_Log(7, Text("odd level"), nullptr);
    ASSERT_EQ(log.Messages().size(), 3u);
    EXPECT_EQ(log.Messages()[0].text, Utf8(Debug::NullMessageText()));
    EXPECT_EQ(log.Messages()[0].mode, 17408);
    EXPECT_EQ(log.Messages()[1].mode, 16640);
    EXPECT_EQ(log.Messages()[2].mode, 2113536);
}

TEST_F(ApiTest, WorkerThreadLogReachesOnlyAnyThreadHandlers)
{
    gMainHandlerCalls.clear();
    gAnyThreadHandlerCalls.clear();
    LogCallback* main = Handler(&OnMainThreadLog);
    LogCallback* any = Handler(&OnAnyThreadLog);
    Application::add_logMessageReceived(main);
    Application::add_logMessageReceivedOnAnyThread(any);
    std::thread worker([] {
        // The thread must be attached before Text makes a managed string on it, and detached
        // before it ends.
        ScriptingThreadPtr attached = AttachScriptingThread(GetScriptingDomain());
        Debug::Log(Text("from worker"));
        DetachScriptingThread(attached);
    });
    // Joining first fixes the order of the any-thread calls: "from worker" is recorded before
    // "from main" is logged.
    worker.join();
    Debug::Log(Text("from main"));
    Application::remove_logMessageReceived(main);
    Application::remove_logMessageReceivedOnAnyThread(any);
    EXPECT_EQ(gMainHandlerCalls, std::vector<std::string>({"from main"}));
    EXPECT_EQ(gAnyThreadHandlerCalls, std::vector<std::string>({"from worker", "from main"}));
    // With the handlers removed the engine's callback stays and finds nobody.
    Debug::Log(Text("after"));
    EXPECT_EQ(gMainHandlerCalls.size(), 1u);
}

TEST_F(ApiTest, HandlersRunInTheOrderTheyWereAdded)
{
    gHandlerOrder.clear();
    auto* first = Handler(&OnMainThreadLog);
    // Both handlers go on the same event here. They need to be different functions so that
    // gHandlerOrder can tell them apart.
    auto* second = Handler(&OnAnyThreadLog);
    Application::add_logMessageReceived(first);
    Application::add_logMessageReceived(second);
    Debug::Log(Text("ordered"));
    Application::remove_logMessageReceived(first);
    Application::remove_logMessageReceived(second);
    EXPECT_EQ(gHandlerOrder, (std::vector<std::string>{"main", "any"}));
}

TEST_F(ApiTest, DeprecatedRegistrationReplacesTheHandler)
{
    gMainHandlerCalls.clear();
    gAnyThreadHandlerCalls.clear();
    Application::RegisterLogCallback(Handler(&OnMainThreadLog));
    // This registration takes the place of the one before, so "one" reaches only the second
    // handler. The null registration then removes that too, and "two" reaches nobody.
    Application::RegisterLogCallback(Handler(&OnAnyThreadLog));
    Debug::Log(Text("one"));
    Application::RegisterLogCallback(nullptr);
    Debug::Log(Text("two"));
    EXPECT_TRUE(gMainHandlerCalls.empty());
    EXPECT_EQ(gAnyThreadHandlerCalls, std::vector<std::string>({"one"}));
}

TEST_F(ApiTest, ExceptionChainLogsOneErrorPerException)
{
    // Built from the inside out, since each exception takes its inner one at construction.
    auto* innermost = Runtime::New<System::Exception>(Text("innermost"));
    auto* inner = Runtime::New<System::Exception>(Text("inner"), innermost);
    auto* outer = Runtime::New<System::Exception>(Text("outer"), inner);
    LogCapture log;
    // The prefix passed in goes on the outermost exception only; the nested ones get "Inner
    // Exception: " and follow from outer to inner.
    UnhandledExceptionHandler::LogExceptionChain(Text("Unhandled Exception: "), outer);
    ASSERT_EQ(log.Messages().size(), 3u);
    // rfind with position 0 can match only at the start, so a result of 0 means the text begins
    // with the prefix.
    EXPECT_EQ(log.Messages()[0].text.rfind("Unhandled Exception: ", 0), 0u);
    EXPECT_EQ(log.Messages()[1].text.rfind("Inner Exception: ", 0), 0u);
    EXPECT_EQ(log.Messages()[2].text.rfind("Inner Exception: ", 0), 0u);
    EXPECT_NE(log.Messages()[2].text.find("innermost"), std::string::npos);
    for (const CapturedMessage& message : log.Messages())
        EXPECT_EQ(message.mode, 16640);
}

TEST_F(ApiTest, UnhandledExceptionOnTheMainThreadEndsTheProcess)
{
    // EXPECT_EXIT runs the call in a child process, so the exit with code 1 does not end the test
    // run. The empty pattern accepts whatever the child prints.
    EXPECT_EXIT(UnhandledExceptionHandler::HandleException(nullptr, Runtime::New<System::Exception>(Text("boom"))),
                testing::ExitedWithCode(1), "");
    // Not an exception: nothing logged, the process still ends.
    EXPECT_EXIT(UnhandledExceptionHandler::HandleException(nullptr, Text("not an exception")),
                testing::ExitedWithCode(1), "");
}
