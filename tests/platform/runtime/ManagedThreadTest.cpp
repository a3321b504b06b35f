/*
 * Checks how threads attach to the runtime, how an attached thread's stack keeps objects alive and
 * where unhandled exceptions go. In the collection test, the worker and the main thread take turns
 * through an atomic stage: 0 while the list is built, 1 when it is ready, 2 when the collections
 * are done. Handlers outlive a test, so a test that installs one sets it back to null.
 */
#include "platform/runtime/ManagedThread.h"

#include "platform/runtime/Domain.h"
#include "platform/runtime/GarbageCollector.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"
#include "tests/platform/runtime/RuntimeTestClasses.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

using namespace Tests;

TEST(ManagedThreadTest, TheMainThreadIsAttachedToTheRootDomain)
{
    Runtime::ManagedThread* main = Runtime::ManagedThread::GetCurrent();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->IsMain());
    EXPECT_TRUE(Runtime::ManagedThread::IsMainThread());
    EXPECT_EQ(main->GetDomain(), Runtime::Domain::GetRoot());
    EXPECT_STREQ(Runtime::Domain::GetRoot()->GetName(), "Test Domain");
    // Attaching a thread that is already attached returns its existing object instead of a second
    // one.
    EXPECT_EQ(Runtime::ManagedThread::Attach(Runtime::Domain::GetRoot()), main);
    // The empty handler swallows any error reported while the main thread is asked to detach. That
    // request has no effect, as the last check shows.
    Runtime::ManagedRuntime::SetErrorHandler([](const char*) {});
    Runtime::ManagedThread::Detach(main);
    Runtime::ManagedRuntime::SetErrorHandler(nullptr);
    EXPECT_EQ(Runtime::ManagedThread::GetCurrent(), main);
}

TEST(ManagedThreadTest, AnAttachedThreadsStackKeepsItsObjectsAliveAcrossCollections)
{
    // Only the stage is atomic. The plain variables are written by the worker and read after the
    // join, which orders those accesses.
    std::atomic<int> stage{0};
    bool attachedBefore = true;
    bool attachedDuring = false;
    bool notMain = false;
    std::string seenAfterCollection;
    bool detachedAfter = false;

    std::thread worker([&] {
        attachedBefore = Runtime::ManagedThread::GetCurrent() != nullptr;
        Runtime::ManagedThread* thread = Runtime::ManagedThread::Attach(Runtime::Domain::GetRoot());
        attachedDuring = thread != nullptr && Runtime::ManagedThread::GetCurrent() == thread;
        notMain = !Runtime::ManagedThread::IsMainThread();
        // Only this thread's stack refers to the list.
        auto* volatile names = System::ArrayOf<System::String*>::New(200);
        // The list pointer is volatile, so it stays in this frame, where the collector can find it
        // while the thread waits. The strings are held by the list alone.
        for (int32_t i = 0; i < 200; ++i)
            names->At(i) = System::String::NewUtf8(("worker " + std::to_string(i)).c_str());
        // Storing 1 tells the main thread that the list is complete; collecting starts only after
        // that.
        stage.store(1);
        // Waits in a blocking call, where the collector's stop signal can be taken.
        while (stage.load() != 2)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The last of the 200 strings, index 199, should still read "worker 199".
        seenAfterCollection = System::String::ToUtf8(names->At(199));
        // Exceptions work on attached threads too.
        try
        {
            Runtime::ThrowInvalidOperation("worker");
        }
        catch (System::Exception* exception)
        {
            seenAfterCollection += "/" + System::String::ToUtf8(exception->GetMessage());
        }
        Runtime::ManagedThread::Detach(thread);
        detachedAfter = Runtime::ManagedThread::GetCurrent() == nullptr;
    });

    // The main thread polls instead of joining, because the worker will not end until the stage
    // becomes 2.
    while (stage.load() != 1)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (int i = 0; i < 3; ++i)
    {
        // Garbage to reuse freed memory if the worker's strings were wrongly collected.
        for (int j = 0; j < 2000; ++j)
            System::String::NewUtf8("main thread garbage");
        Runtime::GarbageCollector::Collect();
    }
    stage.store(2);
    worker.join();

    EXPECT_FALSE(attachedBefore);
    EXPECT_TRUE(attachedDuring);
    EXPECT_TRUE(notMain);
    // The part before the slash was read from the list after the collections, the part after it
    // comes from the caught exception.
    EXPECT_EQ(seenAfterCollection, "worker 199/worker");
    EXPECT_TRUE(detachedAfter);
}

namespace
{
// The handler is a plain function without captures, so it leaves its result in a global.
System::Exception* g_Reported = nullptr;

void CatchUnhandled(System::Exception* exception)
{
    g_Reported = exception;
}
} // namespace

TEST(ManagedThreadTest, UnhandledExceptionsGoToTheDomainsHandler)
{
    Runtime::Domain* domain = Runtime::Domain::GetRoot();
    System::Exception* exception = Runtime::New<System::Exception>(System::String::NewUtf8("lost"));
    // The function is bound as a template argument and needs no target object, hence the null.
    domain->SetUnhandledExceptionHandler(System::Delegate::Of<&CatchUnhandled>(Runtime::ClassOf<TestAction>(), nullptr));
    domain->ReportUnhandledException(exception);
    EXPECT_EQ(g_Reported, exception);

    domain->SetUnhandledExceptionHandler(nullptr);
    // A lambda passed as a plain function pointer cannot capture, but it can reach a static.
    static std::string s_Message;
    Runtime::ManagedRuntime::SetErrorHandler([](const char* message) { s_Message = message; });
    // With the domain's handler gone, the same exception reaches the runtime's error handler as
    // text: a prefix, the full class name and the message.
    domain->ReportUnhandledException(exception);
    Runtime::ManagedRuntime::SetErrorHandler(nullptr);
    EXPECT_EQ(s_Message, "Unhandled exception: System.Exception: lost");
}
