/*
 * Tests a fixed-capacity list of plain function pointers: registration up to the limit of 32,
 * calls in the order of registration, and removal that closes the gap. The callbacks append a
 * letter to a shared string, so comparing that string checks the number and the order of the calls
 * together. The string must be cleared before each Invoke whose result is checked.
 */
#include "engine/core/Objects/CallbackArray.h"

#include "tests/engine/core/Logging/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string gCalls;
void CallA() { gCalls += 'a'; }
void CallB() { gCalls += 'b'; }
void CallC() { gCalls += 'c'; }
} // namespace

TEST(CallbackArrayTest, ThirtyThirdRegistrationIsReportedAndRefused)
{
    CallbackArray array{};
    for (uint32_t i = 0; i < CallbackArray::kMaxCallback; ++i)
        CallbackArray::Register(array, &CallA);
    // Capture starts once the array is full, so the single message found below belongs to the
    // refused registration.
    ConsoleCapture console;
    CallbackArray::Register(array, &CallB);
    EXPECT_EQ(array.count, 32u);
    ASSERT_EQ(console.scriptLogs.size(), 1u);
    EXPECT_EQ(console.scriptLogs[0].message, "Callback registration failed. Increase kMaxCallback.");
    EXPECT_EQ(console.scriptLogs[0].logType, kLogTypeError);

    gCalls.clear();
    array.Invoke();
    EXPECT_EQ(gCalls, std::string(32, 'a')); // the first 32 still run, the refused one never
}

TEST(CallbackArrayTest, InvokeRunsInRegistrationOrderIncludingDuplicates)
{
    CallbackArray array{};
    CallbackArray::Register(array, &CallB);
    CallbackArray::Register(array, &CallA);
    CallbackArray::Register(array, &CallB);
    gCalls.clear();
    array.Invoke();
    EXPECT_EQ(gCalls, "bab");
}

TEST(CallbackArrayTest, UnregisterRemovesFirstMatchAndKeepsOrder)
{
    struct Case
    {
        const char* registered;
        CallbackArray::Function removed;
        const char* expected;
    };
    const Case cases[] = {
        {"abca", &CallA, "bca"}, // first of two only
        {"abc", &CallB, "ac"},
        {"abc", &CallC, "ab"},   // last slot
        {"ab", &CallC, "ab"},    // absent: nothing
        {"", &CallA, ""},
    };
    for (const Case& c : cases)
    {
        CallbackArray array{};
        // Letters other than a and b select CallC, so the table should use just a, b and c.
        for (const char* p = c.registered; *p != '\0'; ++p)
            CallbackArray::Register(array, *p == 'a' ? &CallA : *p == 'b' ? &CallB : &CallC);
        CallbackArray::Unregister(array, c.removed);
        gCalls.clear();
        array.Invoke();
        EXPECT_EQ(gCalls, c.expected) << "registered " << c.registered;
        // One letter per call means the two sizes agree: "abca" without its first a leaves 3 in
        // both.
        EXPECT_EQ(array.count, gCalls.size());
    }
}
