/*
 * Verifies that managed exceptions travel as C++ exceptions: thrown as pointers, matched by base
 * class and carrying their managed class and message. Outer, Middle and Innermost form a call
 * chain whose Guard objects record the unwinding in g_Unwound and put pressure on the collector
 * meanwhile. Further tests cover the throw helpers, creation of exceptions by name, and the null
 * and bounds checks of Runtime::Ref. MessageOf converts messages to UTF-8 for comparison.
 */
#include "platform/runtime/Throw.h"

#include "platform/runtime/GarbageCollector.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/ArgumentNullException.h"
#include "platform/runtime/System/ArgumentOutOfRangeException.h"
#include "platform/runtime/System/Collections/Generic/KeyNotFoundException.h"
#include "platform/runtime/System/IndexOutOfRangeException.h"
#include "platform/runtime/System/InvalidOperationException.h"
#include "platform/runtime/System/MissingMethodException.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/ObjectDisposedException.h"
#include "platform/runtime/System/Security/SecurityException.h"
#include "platform/runtime/System/String.h"
#include "tests/platform/runtime/RuntimeTestClasses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Tests;

namespace
{
// Names of the guards destroyed so far, in order. It outlives the tests, so a test that compares
// it has to clear it first.
std::vector<std::string> g_Unwound;

// Does its work in the destructor, which runs while an exception is passing through. It keeps only
// the pointer to its name, so the name must outlive it; string literals do.
struct Guard
{
    explicit Guard(const char* name) : m_Name(name) {}
    ~Guard()
    {
        g_Unwound.push_back(m_Name);
        // Collections while unwinding must not free the exception in flight.
        for (int i = 0; i < 2000; ++i)
            System::String::NewUtf8("unwinding garbage that fills the heap");
        Runtime::GarbageCollector::Collect();
    }
    const char* m_Name;
};

// Kept out of line, like Middle and Outer, so that the exception has to unwind through three real
// stack frames.
__attribute__((noinline)) void Innermost(int depth)
{
    Guard guard("innermost");
    // This string is destroyed with the frame, before any handler runs, so the exception needs its
    // own copy of the text for the later comparison to hold.
    const std::string message = "argument " + std::to_string(depth) + " is null";
    Runtime::ThrowArgumentNull("value", message.c_str());
}

__attribute__((noinline)) void Middle(int depth)
{
    Guard guard("middle");
    Innermost(depth + 1);
}

__attribute__((noinline)) void Outer()
{
    Guard guard("outer");
    // Middle adds one before passing the depth on, so Innermost receives 2 and the message reads
    // "argument 2 is null".
    Middle(1);
}

std::string MessageOf(System::Exception* exception)
{
    return System::String::ToUtf8(exception->GetMessage());
}
} // namespace

TEST(ThrowTest, ExceptionUnwindsThroughFramesAndIsCaughtAsItsBaseWithItsMessage)
{
    g_Unwound.clear();
    try
    {
        Outer();
        FAIL() << "no exception";
    }
    catch (System::ArgumentException* exception)
    {
        // The handler names a base class, yet the object must still report the exact class that
        // was thrown.
        EXPECT_EQ(Runtime::GetObjectClass(exception), Runtime::ClassOf<System::ArgumentNullException>());
        EXPECT_EQ(MessageOf(exception), "argument 2 is null\nParameter name: value");
        EXPECT_EQ(System::String::ToUtf8(exception->GetStackTrace()), "");
    }
    // Unwinding destroys the innermost frame first, so the names come in reverse order of the
    // calls.
    EXPECT_EQ(g_Unwound, (std::vector<std::string>{"innermost", "middle", "outer"}));

    try
    {
        Outer();
    }
    catch (System::Exception* exception)
    {
        EXPECT_TRUE(Runtime::GetObjectClass(exception)->IsSubclassOf(Runtime::ClassOf<System::ArgumentException>()));
    }
}

TEST(ThrowTest, HelpersRaiseTheirClassWithDefaultOrGivenMessages)
{
    // Both members are plain function pointers. The lambdas capture nothing and so convert to one,
    // and the expected class is looked up only when its row is checked.
    struct Case
    {
        void (*raise)();
        Runtime::Class* (*klass)();
        const char* message;
    };
    const Case cases[] = {
        {[] { Runtime::ThrowNullReference(); }, &Runtime::ClassOf<System::NullReferenceException>,
         "Object reference not set to an instance of an object."},
        {[] { Runtime::ThrowIndexOutOfRange(); }, &Runtime::ClassOf<System::IndexOutOfRangeException>,
         "Index was outside the bounds of the array."},
        {[] { Runtime::ThrowArgumentOutOfRange("index"); }, &Runtime::ClassOf<System::ArgumentOutOfRangeException>,
         "Specified argument was out of the range of valid values.\nParameter name: index"},
        {[] { Runtime::ThrowInvalidOperation("busy"); }, &Runtime::ClassOf<System::InvalidOperationException>, "busy"},
        {[] { Runtime::ThrowKeyNotFound(); }, &Runtime::ClassOf<System::Collections::Generic::KeyNotFoundException>,
         "The given key was not present in the dictionary."},
        {[] { Runtime::ThrowMissingMethod("Game.Player", "Jump"); }, &Runtime::ClassOf<System::MissingMethodException>,
         "Method not found: 'Game.Player.Jump'."},
        {[] { Runtime::Throw(Runtime::New<System::ObjectDisposedException>(System::String::NewUtf8("stream"))); },
         &Runtime::ClassOf<System::ObjectDisposedException>, "Cannot access a disposed object.\nObject name: 'stream'."},
        {[] { Runtime::Throw(nullptr); }, &Runtime::ClassOf<System::NullReferenceException>,
         "Object reference not set to an instance of an object."},
    };
    for (const Case& entry : cases)
    {
        try
        {
            entry.raise();
            // Records the failure without leaving the function, so the remaining rows still run.
            ADD_FAILURE() << "no exception for " << entry.message;
        }
        catch (System::Exception* exception)
        {
            EXPECT_EQ(Runtime::GetObjectClass(exception), entry.klass());
            EXPECT_EQ(MessageOf(exception), entry.message);
        }
    }
}

TEST(ThrowTest, ExceptionsAreCreatedByImageNamespaceAndName)
{
    Runtime::Image* core = Runtime::MetadataRegistry::GetCoreLibrary();
    // Creates the exception and returns it without throwing.
    System::Exception* security = Runtime::CreateException(core, "System.Security", "SecurityException", "denied");
    ASSERT_NE(security, nullptr);
    EXPECT_EQ(Runtime::GetObjectClass(security), Runtime::ClassOf<System::Security::SecurityException>());
    EXPECT_EQ(MessageOf(security), "denied");
    // An empty message stays empty, distinct from none.
    EXPECT_EQ(MessageOf(Runtime::CreateException(core, "System", "NullReferenceException", "")), "");
    // A null message selects the default text, which is built from the full class name.
    EXPECT_EQ(MessageOf(Runtime::CreateException(core, "System", "Exception", nullptr)),
              "Exception of type 'System.Exception' was thrown.");
    EXPECT_EQ(Runtime::CreateException(core, "System", "NoSuchException", "x"), nullptr);
    // String exists in this namespace but is no exception class, so the answer is null, just as
    // for an unknown name above.
    EXPECT_EQ(Runtime::CreateException(core, "System", "String", "x"), nullptr);

    try
    {
        // The class is picked by name at run time, and the typed C++ handler below still has to
        // match it.
        Runtime::RaiseException(core, "System", "InvalidOperationException", "by name");
    }
    catch (System::InvalidOperationException* exception)
    {
        EXPECT_EQ(MessageOf(exception), "by name");
    }
}

TEST(ThrowTest, UseThroughANullCheckedReferenceRaisesNullReferenceException)
{
    // A default Ref holds null. Going through it with an arrow, a star or an index raises, while
    // Get and the test for truth only report the null.
    Runtime::Ref<Animal> none;
    EXPECT_THROW(none->Feed(1), System::NullReferenceException*);
    EXPECT_THROW((void)*none, System::NullReferenceException*);
    Runtime::Ref<System::ArrayOf<int32_t>> noArray;
    EXPECT_THROW((void)noArray[0], System::NullReferenceException*);
    EXPECT_EQ(none.Get(), nullptr);
    EXPECT_FALSE(none);

    Runtime::Ref<Animal> some = Runtime::New<Animal>();
    EXPECT_EQ(some->Feed(3), 3);
    Runtime::Ref<System::ArrayOf<int32_t>> array = System::ArrayOf<int32_t>::New(2);
    array[1] = 7;
    EXPECT_EQ(array[1], 7);
    // The array has two elements, so 2 is the first index past the end; a Ref to an array checks
    // bounds as well as null.
    EXPECT_THROW((void)array[2], System::IndexOutOfRangeException*);
}
