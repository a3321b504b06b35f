/*
 * Checks the small helpers beside the serializer: Base64 output in pieces, the character buffer,
 * escaping, value comparison, argument checks, text functions, the two-way map and the cache. Most
 * tests call a helper directly and compare its text, or pass a lambda to Outcome, which names the
 * error raised or gives an empty text when there is none. The cache test is the one that uses
 * threads: its creator counts its runs in a shared atomic, and the test resets that counter
 * between phases.
 */
#include "game/lib/json/ArgGuard.h"
#include "game/lib/json/Base64ChunkWriter.h"
#include "game/lib/json/CharAccumulator.h"
#include "game/lib/json/CopyOnWriteCache.h"
#include "game/lib/json/JsonTextEscaper.h"
#include "game/lib/json/TextKit.h"
#include "game/lib/json/TwoWayMap.h"
#include "game/lib/json/ValueSupport.h"
#include "platform/runtime/Domain.h"
#include "platform/runtime/ManagedThread.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/IO/TextWriter.h"
#include "tests/game/lib/json/JsonTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
using JsonTest::Outcome;
using JsonTest::Str;
using JsonTest::Utf8;

// The values follow i * 7 + 1 and wrap at 256: they start 1, 8, 15, and the byte at index 57 is
// 400 - 256 = 144. The expected Base64 texts below depend on this pattern.
System::ArrayOf<uint8_t>* CountingBytes(int32_t count)
{
    System::ArrayOf<uint8_t>* bytes = System::ArrayOf<uint8_t>::New(count);
    for (int32_t i = 0; i < count; ++i)
        (*bytes)[i] = static_cast<uint8_t>(i * 7 + 1);
    return bytes;
}

TEST(Base64ChunkWriterTest, PiecesAddUpToTheWholeText)
{
    System::IO::StringWriter* piecewise = Json::TextKit::NewInvariantWriter(16);
    Json::Base64ChunkWriter* chunks = Runtime::New<Json::Base64ChunkWriter>(piecewise);
    System::ArrayOf<uint8_t>* two = CountingBytes(2);
    chunks->Append(two, 0, 1);
    // Base64 turns three bytes into four characters, so a single byte is held back and nothing is
    // written yet.
    EXPECT_EQ(Utf8(piecewise->ToString()), "");
    chunks->Append(two, 1, 1);
    // Finish writes the bytes held back together with their padding. Without it the last group
    // would be missing.
    chunks->Finish();
    System::IO::StringWriter* whole = Json::TextKit::NewInvariantWriter(16);
    Json::Base64ChunkWriter* once = Runtime::New<Json::Base64ChunkWriter>(whole);
    once->Append(two, 0, 2);
    once->Finish();
    EXPECT_EQ(Utf8(piecewise->ToString()), Utf8(whole->ToString()));
    EXPECT_EQ(Utf8(whole->ToString()), "AQg=");

    System::IO::StringWriter* long58 = Json::TextKit::NewInvariantWriter(128);
    Json::Base64ChunkWriter* writer = Runtime::New<Json::Base64ChunkWriter>(long58);
    writer->Append(CountingBytes(58), 0, 58);
    // 58 bytes are 19 full groups and one byte over. The groups give 19 * 4 = 76 characters at
    // once, and the last byte waits for Finish.
    EXPECT_EQ(long58->ToString()->GetLength(), 76);
    writer->Finish();
    const std::string text = Utf8(long58->ToString());
    ASSERT_EQ(text.size(), 80u);
    // The remaining byte is 144, which encodes to "kA" and two padding marks.
    EXPECT_EQ(text.substr(76), "kA==");
    EXPECT_EQ(text, Utf8(System::Convert::ToBase64String(CountingBytes(58))));

    EXPECT_EQ(Outcome([&] { writer->Append(nullptr, 0, 0); }), "ArgumentNullException");
    EXPECT_EQ(Outcome([&] { writer->Append(two, -1, 1); }), "ArgumentOutOfRangeException");
    // Index 1 and count 2 would end at 3, behind the two bytes of the array.
    EXPECT_EQ(Outcome([&] { writer->Append(two, 1, 2); }), "ArgumentOutOfRangeException");
}

TEST(CharAccumulatorTest, GrowthAndRewind)
{
    Json::CharAccumulator* empty = Runtime::New<Json::CharAccumulator>();
    EXPECT_EQ(empty->GetCapacity(), 0);
    // A full buffer grows to twice its capacity plus one: (0 + 1) * 2 = 2, (2 + 1) * 2 = 6 and (6
    // + 1) * 2 = 14. A buffer of 4 accordingly grows to 10 at its fifth character.
    const int32_t capacities[] = {2, 2, 6, 6, 6, 6, 14};
    for (int32_t expected : capacities)
    {
        empty->Append(u'x');
        EXPECT_EQ(empty->GetCapacity(), expected);
    }
    Json::CharAccumulator* four = Runtime::New<Json::CharAccumulator>(4);
    for (char16_t c : std::u16string(u"abcd"))
        four->Append(c);
    EXPECT_EQ(four->GetCapacity(), 4);
    four->Append(u'e');
    EXPECT_EQ(four->GetCapacity(), 10);
    // Setting the position back keeps the buffer. The next character overwrites the first one, and
    // the text ends at the new position, so the old "bcde" is not part of it.
    four->SetPosition(0);
    four->Append(u'z');
    EXPECT_EQ(Utf8(four->ToText()), "z");
    four->Clear();
    EXPECT_EQ(Utf8(four->ToText()), "");
    // Clear gives up the buffer as well, in contrast to setting the position to 0.
    EXPECT_EQ(four->GetCapacity(), 0);
    // SetPosition accepts a position beyond the empty buffer. The error appears at the next use,
    // and its type differs between reading and appending.
    four->SetPosition(3);
    EXPECT_EQ(Outcome([&] { four->ToText(); }), "ArgumentOutOfRangeException");
    EXPECT_EQ(Outcome([&] { four->Append(u'q'); }), "IndexOutOfRangeException");
}

TEST(JsonTextEscaperTest, EscapesByDelimiter)
{
    const char16_t raw[] = {u'a', 0, 11, u'"', u'\'', u'\\', 127, 0x85, 0x2028, u'\n'};
    // The length is passed explicitly, because the second character is a zero and would end a
    // terminated text.
    System::String* text = System::String::NewUtf16(raw, 10);
    // Character 11 has no short form and is written with four hex digits, while the newline
    // becomes \n. 127 stays as it is, but 0x85 and 0x2028 are escaped. The apostrophe stays, since
    // the delimiter is a double quote.
    EXPECT_EQ(Utf8(Json::JsonTextEscaper::ToEscapedText(text)),
              "\"a\\u0000\\u000b\\\"'\\\\\x7f\\u0085\\u2028\\n\"");
    // With the apostrophe as delimiter the roles of the two quotes are swapped. The last argument
    // leaves out the surrounding delimiters.
    EXPECT_EQ(Utf8(Json::JsonTextEscaper::ToEscapedText(text, u'\'', false)),
              "a\\u0000\\u000b\"\\'\\\\\x7f\\u0085\\u2028\\n");
    EXPECT_EQ(Utf8(Json::JsonTextEscaper::ToEscapedText(Str(""))), "\"\"");
    // Escapes at both ends around characters next to the escaped ones that stay as they are.
    const char16_t plain[] = {0xE9, 0x2027, 0x202A, 0x84, 0x86, 0x7F, 0x20};
    // 0x2027, 0x202A, 0x84 and 0x86 sit directly beside escaped characters, so a range check that
    // is off by one would show here.
    const char16_t edges[] = {0x2029, u'x', 0xE9, 0x2027, 0x202A, 0x84, 0x86, 0x7F, 0x20, u'\t'};
    EXPECT_EQ(Utf8(Json::JsonTextEscaper::ToEscapedText(System::String::NewUtf16(edges, 10))),
              "\"\\u2029x" + Utf8(System::String::NewUtf16(plain, 7)) + "\\t\"");
    EXPECT_EQ(Utf8(Json::TextKit::UnicodeEscape(0xABCD)), "\\uabcd");
    EXPECT_EQ(Utf8(Json::TextKit::UnicodeEscape(0x1F)), "\\u001f");
}

TEST(ValueSupportTest, SameValueAcrossNumericTypes)
{
    struct SameCase
    {
        System::Object* a;
        System::Object* b;
        bool same;
    };
    // Integers compare across widths, and float compares with double by a tolerance that grows
    // with the values: 1000000.0 and 1000000.5 count as the same. An integer and a floating-point
    // number are never the same in these cases, not even 1 and 1.0, nor are a text and a
    // character.
    const SameCase cases[] = {
        {nullptr, nullptr, true},
        {Runtime::Box(int32_t{1}), nullptr, false},
        {Runtime::Box(int32_t{1}), Runtime::Box(int64_t{1}), true},
        {Runtime::Box(0.0f), Runtime::Box(0.0), true},
        {Runtime::Box(1.0f), Runtime::Box(1.0), true},
        {Runtime::Box(1000000.0), Runtime::Box(1000000.5f), true},
        {Runtime::Box(int32_t{1}), Runtime::Box(1.0), false},
        {Str("a"), Str("a"), true},
        {Str("a"), Runtime::Box(u'a'), false},
    };
    for (const SameCase& c : cases)
        EXPECT_EQ(Json::ValueSupport::SameValue(c.a, c.b), c.same)
            << Utf8(Json::ValueSupport::ToValueText(c.a)) << " / " << Utf8(Json::ValueSupport::ToValueText(c.b));
    EXPECT_EQ(Utf8(Json::ValueSupport::ToValueText(Str("x"))), "'x'");
    System::String* prefix = nullptr;
    System::String* local = nullptr;
    Json::ValueSupport::SplitQualifiedName(Str("xs:int"), prefix, local);
    EXPECT_EQ(Utf8(prefix), "xs");
    EXPECT_EQ(Utf8(local), "int");
    // A colon at the very start or end does not separate a prefix, so both texts give null.
    EXPECT_EQ(Json::ValueSupport::PrefixOf(Str(":int")), nullptr);
    EXPECT_EQ(Json::ValueSupport::PrefixOf(Str("xs:")), nullptr);
    System::ArrayOf<uint8_t>* shortBytes = CountingBytes(2);
    System::ArrayOf<uint8_t>* longBytes = CountingBytes(3);
    System::ArrayOf<uint8_t>* otherBytes = CountingBytes(3);
    (*otherBytes)[1] = 0;
    // The two arrays agree in their first two bytes, and the shorter one sorts first.
    EXPECT_EQ(Json::ValueSupport::CompareBytes(shortBytes, longBytes), -1);
    // With equal lengths the first different byte decides, here 8 against 0.
    EXPECT_EQ(Json::ValueSupport::CompareBytes(longBytes, otherBytes), 1);
    EXPECT_EQ(Json::ValueSupport::CompareBytes(longBytes, CountingBytes(3)), 0);
    // The two numberings run in opposite directions, so 0 and 2 change places. 3 lies outside the
    // range and is refused.
    EXPECT_EQ(Json::ValueSupport::ToXmlDateMode(0), 2);
    EXPECT_EQ(Json::ValueSupport::ToXmlDateMode(2), 0);
    EXPECT_EQ(Outcome([] { Json::ValueSupport::ToXmlDateMode(3); }), "ArgumentOutOfRangeException");
    auto* names = Json::EnumSupport::MemberNames(Runtime::ClassOf<System::DateTimeKind>());
    // Names and values are listed in the same order, so an index into one list also fits the
    // other.
    ASSERT_EQ(names->GetCount(), 3);
    EXPECT_EQ(Utf8(names->Get(2)), "Local");
    auto* values = Json::EnumSupport::MemberValues(Runtime::ClassOf<System::DateTimeKind>());
    EXPECT_EQ(Runtime::Unbox<System::DateTimeKind>(values->Get(1)), System::DateTimeKind::Utc);
    EXPECT_EQ(Outcome([] { Json::EnumSupport::MemberNames(Runtime::ClassOf<int32_t>()); }), "ArgumentException");
    EXPECT_EQ(Json::NumberSupport::DigitCount(9), 1);
    // 9 and 10 sit on either side of the step to a second digit, and the largest int32_t has ten.
    EXPECT_EQ(Json::NumberSupport::DigitCount(10), 2);
    EXPECT_EQ(Json::NumberSupport::DigitCount(2147483647), 10);
}

TEST(ArgGuardTest, ChecksAndTheirErrors)
{
    EXPECT_EQ(Outcome([] { Json::ArgGuard::RequireObject(nullptr, "value"); }), "ArgumentNullException");
    EXPECT_EQ(Outcome([] { Json::ArgGuard::RequireVisibleText(nullptr, "v"); }), "ArgumentNullException");
    EXPECT_EQ(Outcome([] { Json::ArgGuard::RequireVisibleText(Str(""), "v"); }), "ArgumentException");
    EXPECT_EQ(Outcome([] { Json::ArgGuard::RequireVisibleText(Str(" \t"), "v"); }), "ArgumentException");
    // Blanks around visible text are accepted. The empty outcome means that no error was raised.
    EXPECT_EQ(Outcome([] { Json::ArgGuard::RequireVisibleText(Str(" a "), "v"); }), "");
    EXPECT_EQ(Outcome([] { Json::ArgGuard::RequireAbove0(0, "n"); }), "ArgumentOutOfRangeException");
    EXPECT_EQ(Outcome([] { Json::ArgGuard::RequireAbove0(1, "n"); }), "");
    // A negative number passes the check for zero, while the check for values above 0 refuses it.
    EXPECT_EQ(Outcome([] { Json::ArgGuard::RequireNonZero(-1, "n"); }), "");
    EXPECT_EQ(Outcome([] { Json::ArgGuard::RequireAtMost0(0, "n", "m"); }), "");
    EXPECT_EQ(Outcome([] { Json::ArgGuard::RequireAtMost0(1, "n", "m"); }), "ArgumentOutOfRangeException");
    EXPECT_EQ(Outcome([] { Json::ArgGuard::RequireEnumType(Runtime::ClassOf<int32_t>(), "t"); }), "ArgumentException");
    // Outcome gives no access to the message, so the error is caught here by hand. ADD_FAILURE
    // fails the test if nothing is raised.
    try
    {
        Json::ArgGuard::RequireAbove0(-3, "count");
        ADD_FAILURE() << "no error";
    }
    catch (System::ArgumentOutOfRangeException* error)
    {
        // The message carries the refused value on a line of its own.
        EXPECT_NE(Utf8(error->GetMessage()).find("\nActual value was -3."), std::string::npos);
    }
}

TEST(TextKitTest, LineAndSuffixHelpers)
{
    // An empty text is not blank for IsBlank, which wants at least one white-space character.
    // IsEmptyOrBlank accepts both.
    EXPECT_FALSE(Json::TextKit::IsBlank(Str("")));
    EXPECT_TRUE(Json::TextKit::IsEmptyOrBlank(Str("")));
    EXPECT_TRUE(Json::TextKit::IsBlank(Str(" \t")));
    // The suffix is recognised regardless of case and of trailing blanks, and the text then comes
    // back unchanged, blanks included.
    EXPECT_EQ(Utf8(Json::TextKit::WithSuffix(Str("file.JSON"), Str(".json"))), "file.JSON");
    EXPECT_EQ(Utf8(Json::TextKit::WithSuffix(Str("file.json  "), Str(".json"))), "file.json  ");
    EXPECT_EQ(Utf8(Json::TextKit::WithSuffix(Str("ab"), Str(".json"))), "ab.json");
    // When the suffix is missing it is appended after the trailing blanks, which are not trimmed.
    EXPECT_EQ(Utf8(Json::TextKit::WithSuffix(Str("a    "), Str(".json"))), "a    .json");
    EXPECT_EQ(Utf8(Json::TextKit::Shorten(Str("0123456789"), 10, Str("..."))), "0123456789");
    // The text has 11 characters and the limit is 10, so 10 - 3 = 7 remain beside the marker.
    // These are "abc" and four blanks. The blanks are trimmed before the marker is added.
    EXPECT_EQ(Utf8(Json::TextKit::Shorten(Str("abc    wxyz"), 10, Str("..."))), "abc...");
    // A limit of 3 leaves no room for any text beside a marker of three characters, so it is
    // refused.
    EXPECT_EQ(Outcome([] { Json::TextKit::Shorten(Str("abcd"), 3, Str("...")); }), "ArgumentException");
    // Line ends are normalised to a plain newline on the way.
    EXPECT_EQ(Utf8(Json::TextKit::IndentLines(Str("a\r\nb"), 2)), "  a\n  b");
    EXPECT_EQ(Outcome([] { Json::TextKit::IndentLines(Str("a"), 0); }), "ArgumentException");
    // The line numbers are right-aligned to a width of four.
    EXPECT_EQ(Utf8(Json::TextKit::NumberEachLine(Str("x\ny\nz"))), "   1: x\n   2: y\n   3: z");
    EXPECT_EQ(Utf8(Json::TextKit::JoinLines(Str(""), Str("|"))), "");
    EXPECT_EQ(Utf8(Json::TextKit::JoinLines(Str("a\nb"), Str("|"))), "a|b");
    EXPECT_EQ(Utf8(Json::TextKit::LowerFirst(Str("ABC"))), "aBC");
    EXPECT_EQ(Utf8(Json::TextKit::LowerFirst(Str("a"))), "a");
    std::string seen;
    Json::TextKit::WhenPresent(Str("x"), [&](System::String* t) { seen += "present:" + Utf8(t); },
                               [&](System::String*) { seen += "absent"; });
    Json::TextKit::WhenPresent(Str(""), [&](System::String*) { seen += "!"; }, [&](System::String*) { seen += ",absent"; });
    // The callback for an absent text may be left out, and then nothing happens.
    Json::TextKit::WhenPresent(nullptr, [&](System::String*) { seen += "!"; });
    EXPECT_EQ(seen, "present:x,absent");
}

TEST(TwoWayMapTest, RefusesDuplicatesOnEitherSide)
{
    auto* map = Runtime::New<Json::TwoWayMap<System::String*, int32_t>>();
    map->Add(Str("a"), 1);
    // A pair is refused if either side is already taken, even when the other side is new.
    EXPECT_EQ(Outcome([&] { map->Add(Str("b"), 1); }), "ArgumentException");
    EXPECT_EQ(Outcome([&] { map->Add(Str("a"), 2); }), "ArgumentException");
    System::String* left = nullptr;
    // The refused pairs left nothing behind: neither 2 nor "b" can be found afterwards.
    EXPECT_FALSE(map->LookupLeft(2, left));
    EXPECT_EQ(left, nullptr);
    EXPECT_TRUE(map->LookupLeft(1, left));
    EXPECT_EQ(Utf8(left), "a");
    int32_t right = 0;
    EXPECT_FALSE(map->LookupRight(Str("b"), right));
}

// Atomic, because two threads run the creator at the same time.
std::atomic<int> g_CacheCreatorRuns{0};

// The run is counted before the error is raised, so failed runs count too. Odd keys give null and
// even keys give their decimal text.
System::String* NullForOddKeys(const int32_t& key)
{
    ++g_CacheCreatorRuns;
    if (key < 0)
        Runtime::ThrowInvalidOperation("negative key");
    return key % 2 == 0 ? System::String::NewUtf8(std::to_string(key).c_str()) : nullptr;
}

TEST(CopyOnWriteCacheTest, KeepsNullsRetriesFailuresAndTakesConcurrentAdditions)
{
    using Cache = Json::CopyOnWriteCache<int32_t, System::String*>;
    EXPECT_EQ(Outcome([] { Runtime::New<Cache>(nullptr); }), "ArgumentNullException");
    Cache* cache = Runtime::New<Cache>(&NullForOddKeys);
    g_CacheCreatorRuns = 0;
    EXPECT_EQ(cache->Fetch(1), nullptr);
    EXPECT_EQ(cache->Fetch(1), nullptr);
    // The second Fetch did not run the creator again, so a null result is kept like any other.
    EXPECT_EQ(g_CacheCreatorRuns, 1);
    EXPECT_EQ(Outcome([&] { cache->Fetch(-1); }), "InvalidOperationException");
    EXPECT_EQ(Outcome([&] { cache->Fetch(-1); }), "InvalidOperationException");
    // One run for key 1 and two for key -1: a failure is not stored, and the next Fetch tries
    // again.
    EXPECT_EQ(g_CacheCreatorRuns, 3);

    constexpr int kPerThread = 200;
    auto addRange = [cache](int first) {
        // The creator makes runtime strings, so the thread is attached to the runtime before its
        // first Fetch and detached at its end.
        Runtime::ManagedThread* thread = Runtime::ManagedThread::Attach(Runtime::Domain::GetRoot());
        for (int i = 0; i < kPerThread; ++i)
            cache->Fetch(first + i * 2);
        Runtime::ManagedThread::Detach(thread);
    };
    // One thread adds even keys and the other odd ones, so the keys interleave without overlapping
    // and additions compete for the same table.
    std::thread a(addRange, 1000);
    std::thread b(addRange, 1001);
    a.join();
    b.join();
    // Both threads have ended, so the counter can be reset. Reading all 400 keys from 1000 to 1399
    // without a run shows that no addition was lost to the other thread's copy.
    g_CacheCreatorRuns = 0;
    for (int i = 0; i < kPerThread * 2; ++i)
        cache->Fetch(1000 + i);
    EXPECT_EQ(g_CacheCreatorRuns, 0);
    EXPECT_EQ(Utf8(cache->Fetch(1002)), "1002");
}
} // namespace
