/*
 * Checks Regex matching over UTF-16 text, its errors for bad patterns and null arguments, and its
 * use from several threads at once. Patterns and inputs are built from char16_t literals, so
 * unpaired surrogates can be tested directly. The threaded test ends by collecting the expressions
 * it created and running their finalizers.
 */
#include "platform/runtime/System/Text/RegularExpressions/Regex.h"

#include "platform/runtime/Domain.h"
#include "platform/runtime/GarbageCollector.h"
#include "platform/runtime/ManagedThread.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/ArgumentNullException.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using System::String;
using System::Text::RegularExpressions::Regex;

namespace
{
class RegexTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { System::RegisterClassLibrary(); }
    // Passes the units on unchanged with their count, with no detour through UTF-8.
    static String* U(const std::u16string& units)
    {
        return String::NewUtf16(units.data(), static_cast<int32_t>(units.size()));
    }
};
} // namespace

TEST_F(RegexTest, MatchesAnywhereWithUnicodeClasses)
{
    struct Case
    {
        std::u16string pattern;
        std::u16string input;
        bool matches;
    };
    // The classes follow Unicode: \w accepts Chinese characters and \d accepts U+0663, an
    // Arabic-Indic digit. U+1F600 takes two UTF-16 units yet counts as one character for the dot
    // in "^.$". Matching is a search, so "abc" is found inside "xxabcxx" unless anchored.
    const Case cases[] = {
        {u"abc", u"xxabcxx", true},
        {u"^abc$", u"xxabcxx", false},
        {u"^\\w+$", u"名字abc", true},
        {u"^\\w+$", u"a b", false},
        {u"\\d", u"\u0663", true},
        {u"[\\s\\p{P}]", u"name", false},
        {u"[\\s\\p{P}]", u"na,me", true},
        {u"^.$", u"\U0001F600", true},
        {u"", u"", true},
        // An unpaired surrogate is no failure; it simply matches nothing of the pattern.
        {u"x", u"\xD800x", true},
        {u"^\\w$", u"\xD800", false},
    };
    for (const Case& c : cases)
    {
        Regex* regex = Runtime::New<Regex>(U(c.pattern));
        EXPECT_EQ(regex->IsMatch(U(c.input)), c.matches) << String::ToUtf8(U(c.pattern));
        // The static form takes the input first and the pattern second, and must agree with the
        // instance.
        EXPECT_EQ(Regex::IsMatch(U(c.input), U(c.pattern)), c.matches);
    }
}

TEST_F(RegexTest, BadPatternsAndNullArgumentsRaise)
{
    EXPECT_THROW(Runtime::New<Regex>(U(u"(ab")), System::ArgumentException*);
    EXPECT_THROW(Runtime::New<Regex>(static_cast<String*>(nullptr)), System::ArgumentNullException*);
    Regex* regex = Runtime::New<Regex>(U(u"a+"));
    EXPECT_THROW(regex->IsMatch(nullptr), System::ArgumentNullException*);
    EXPECT_EQ(String::ToUtf8(regex->ToString()), "a+");
    try
    {
        Runtime::New<Regex>(U(u"[z-a]"));
        FAIL();
    }
    catch (System::ArgumentException* e)
    {
        // Searching backwards from position 0 can only match at the start, so this tests the
        // prefix alone and leaves the rest of the message free.
        EXPECT_EQ(String::ToUtf8(e->GetMessage()).rfind("parsing \"[z-a]\" - ", 0), 0u);
    }
}

TEST_F(RegexTest, ThreadsShareCompiledPatternsAndFinalizeThem)
{
    std::atomic<int32_t> matches{0};
    std::vector<std::thread> workers;
    for (int32_t t = 0; t < 4; ++t)
    {
        workers.emplace_back([&matches, t] {
            // Each worker attaches before it creates its first managed object and detaches after
            // its last use of one.
            Runtime::ManagedThread* thread = Runtime::ManagedThread::Attach(Runtime::Domain::GetRoot());
            for (int32_t i = 0; i < 200; ++i)
            {
                // Two patterns shared by every thread, one of each thread's own.
                const std::u16string own = u"^t" + std::u16string(1, static_cast<char16_t>(u'0' + t)) + u"$";
                // Both shared patterns match "abc", so each round adds one here whichever is
                // chosen.
                if (Regex::IsMatch(U(u"abc"), U(i % 2 == 0 ? u"b" : u"c$")))
                    ++matches;
                // For thread 2 the pattern is "^t2$" and characters 1 and 2 of it, "t2", are the
                // input, so this matches as well. A new Regex is left behind in each round for the
                // collector.
                if (Runtime::New<Regex>(U(own))->IsMatch(U(own.substr(1, 2))))
                    ++matches;
            }
            Runtime::ManagedThread::Detach(thread);
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    // Read only after every join, so the count is final: 4 threads, 200 rounds and 2 matches give
    // 1600.
    EXPECT_EQ(matches.load(), 4 * 200 * 2);
    // The instances left to the collector give their patterns back when finalized.
    Runtime::GarbageCollector::Collect();
    // Follows the collection, which is what finds the unreachable expressions whose finalizers are
    // to run.
    Runtime::GarbageCollector::RunPendingFinalizers();
}
