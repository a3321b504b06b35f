/*
 * Checks how a managed method is called by name with collected arguments, and how exceptions
 * raised on the way are returned, logged or kept. An invocation is filled first, with its
 * arguments and logging options, and then invoked; the outcome is read from the returned object,
 * the caller's exception slot and the invocation's own exception field. Counters in the test
 * classes show whether a method body ran and whether its locals were destroyed. The last part
 * covers the helpers that raise exceptions with formatted messages.
 */
#include "engine/scripting/ScriptingInvocation.h"

#include "engine/scripting/ScriptingExceptions.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/InvalidOperationException.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/ScriptingTestClasses.h"

#include <gtest/gtest.h>

namespace
{
TEST(ScriptingInvocation, ExceptionUnwindsComesBackInTheSlotAndIsLoggedAgainstTheBlameObject)
{
    LogCapture log;
    ThrowingScript* target = Runtime::New<ThrowingScript>();
    // Reset here because the counter is global; the value 1 after the call shows that unwinding
    // destroyed the guard in the throwing method.
    gGuardDestructions = 0;
    ScriptingInvocation invocation(target, "Fail");
    // Has to be set before Invoke, which does the logging; this is the ID that the captured
    // message carries.
    invocation.objectInstanceIDContextForException = 1234;
    invocation.AddString("boom");
    ScriptingExceptionPtr exception = nullptr;
    EXPECT_EQ(invocation.Invoke(&exception), nullptr);
    ASSERT_NE(exception, nullptr);
    EXPECT_NE(dynamic_cast<System::InvalidOperationException*>(exception), nullptr);
    EXPECT_EQ(System::String::ToUtf8(exception->GetMessage()), "boom");
    // The caller's slot and the invocation hold the same exception object, not two copies.
    EXPECT_EQ(invocation.exception, exception);
    EXPECT_EQ(gGuardDestructions, 1);
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0].instanceID, 1234);
    EXPECT_EQ(log.Messages()[0].mode, 0x20104);
    EXPECT_NE(log.Messages()[0].text.find("boom"), std::string::npos);
}

TEST(ScriptingInvocation, WithoutLoggingTheExceptionIsOnlyKept)
{
    LogCapture log;
    ScriptingInvocation invocation(Runtime::New<ThrowingScript>(), "Fail");
    // Turns off the message only: the call still returns null and the exception stays available on
    // the invocation.
    invocation.logException = 0;
    invocation.AddString("quiet");
    ScriptingExceptionPtr exception = nullptr;
    EXPECT_EQ(invocation.Invoke(&exception), nullptr);
    EXPECT_NE(invocation.exception, nullptr);
    EXPECT_TRUE(log.Messages().empty());
}

TEST(ScriptingInvocation, CleanCallAnswersTheBoxedResultAndClearsTheSlot)
{
    ScriptingInvocation invocation(Runtime::New<ThrowingScript>(), "Answer");
    ScriptingExceptionPtr exception = nullptr;
    ScriptingObjectPtr result = invocation.Invoke(&exception);
    ASSERT_NE(result, nullptr);
    // The int32 result comes back boxed, with its value behind a 16-byte object header, so it is
    // read at offset 16.
    EXPECT_EQ(*reinterpret_cast<int32_t*>(reinterpret_cast<char*>(result) + 16), 42);
    EXPECT_EQ(exception, nullptr);
    EXPECT_EQ(invocation.exception, nullptr);
}

TEST(ScriptingInvocation, CheckedInvokeTrimAndBool)
{
    ThrowingScript* target = Runtime::New<ThrowingScript>();
    gMethodBodyCalls = 0;
    ScriptingInvocation two(target, "Two");
    // One argument for a method that needs another number of them: Check answers false, and
    // InvokeChecked returns null without entering the body, which leaves the counter at 0.
    two.AddInt(1);
    EXPECT_FALSE(two.Check());
    ScriptingExceptionPtr exception = nullptr;
    EXPECT_EQ(two.InvokeChecked(&exception), nullptr);
    EXPECT_EQ(gMethodBodyCalls, 0);

    ScriptingInvocation one(target, "One");
    one.AddInt(1);
    one.AddInt(2);
    one.AddInt(3);
    // Drops the surplus: three arguments become the one that the method takes, so the checked call
    // goes through and the counter rises from 0 to 1.
    one.TrimArguments();
    EXPECT_EQ(one.Arguments().Count(), 1);
    one.InvokeChecked(&exception);
    EXPECT_EQ(gMethodBodyCalls, 1);

    ScriptingInvocation positive(target, "IsPositive");
    positive.AddInt(5);
    EXPECT_TRUE(positive.InvokeReturningBool(&exception));
    ScriptingInvocation negative(target, "IsPositive");
    negative.AddInt(-5);
    EXPECT_FALSE(negative.InvokeReturningBool(&exception));
    LogCapture log;
    ScriptingInvocation failing(target, "FailReturningBool");
    // An exception also gives false, so the slot is what tells a failed call from a method that
    // answered false, as it did for -5.
    EXPECT_FALSE(failing.InvokeReturningBool(&exception));
    EXPECT_NE(exception, nullptr);
}

TEST(ScriptingInvocation, LogScriptingExceptionPutsTheContextDirectlyBeforeTheMessage)
{
    LogCapture log;
    ScriptingExceptionPtr exception = nullptr;
    try
    {
        // Raised and caught for real, so that the exception logged below has its class and its
        // formatted message.
        RaiseArgumentException("bad %s", "value");
    }
    catch (System::Exception* e)
    {
        exception = e;
    }
    ASSERT_NE(exception, nullptr);
    LogScriptingException(exception, 7, "Ctx:");
    ASSERT_EQ(log.Messages().size(), 1u);
    // With a start position of 0, rfind can match at the very beginning only, which makes this a
    // "starts with" check.
    EXPECT_EQ(log.Messages()[0].text.rfind("Ctx:", 0), 0u);
    // The context is joined to the class name with nothing in between, so a caller that wants a
    // space must put it into the context.
    EXPECT_NE(log.Messages()[0].text.find("Ctx:System.ArgumentException: bad value"), std::string::npos)
        << log.Messages()[0].text;
    EXPECT_EQ(log.Messages()[0].instanceID, 7);
}

struct RaiseCase
{
    const char* label;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*raise)();
    const char* fullClassName;
    std::string message;
};

TEST(ScriptingExceptions, RaiseHelpersRaiseTheirClassWithTheFormattedMessage)
{
    // The long case shows the limit on formatted messages: 6000 characters go in and the first
    // 5119 come out.
    const RaiseCase cases[] = {
        {"null", [] { RaiseNullException("n%d", 1); }, "System.NullReferenceException", "n1"},
        {"argument", [] { RaiseArgumentException("a%s", "b"); }, "System.ArgumentException", "ab"},
        {"security", [] { RaiseSecurityException("s"); }, "System.Security.SecurityException", "s"},
        {"engine", [] { RaiseScriptingException("state %d", 3); }, "NuvraEngine.NuvraException", "state 3"},
        {"null object", [] { RaiseNullExceptionObject(nullptr); }, "System.NullReferenceException", ""},
        {"null argument", [] { ThrowIfNullArgument(nullptr); }, "System.NullReferenceException", "(null)"},
        {"long message", [] { RaiseArgumentException("%s", std::string(6000, 'x').c_str()); },
         "System.ArgumentException", std::string(5119, 'x')},
    };
    for (const RaiseCase& c : cases)
    {
        try
        {
            c.raise();
            // A raise helper must not return; without this line a helper that did would pass
            // unnoticed.
            ADD_FAILURE() << c.label << " returned";
        }
        catch (System::Exception* e)
        {
            EXPECT_EQ(GetScriptingObjectClass(e)->GetFullName(), c.fullClassName) << c.label;
            EXPECT_EQ(System::String::ToUtf8(e->GetRawMessage()), c.message) << c.label;
        }
    }
    ScriptingObjectPtr some = CreateScriptingString("x");
    // A non-null argument is handed back unchanged, so the check can be used inside an expression.
    EXPECT_EQ(ThrowIfNullArgument(some), some);
}
} // namespace
