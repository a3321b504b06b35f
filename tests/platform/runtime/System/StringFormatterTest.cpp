/*
 * Checks composite formatting in the style of .NET's String.Format, then the splitting, searching,
 * replacing and casing helpers of the same class. Formatting is driven by a table of formats over
 * one shared argument list, while malformed formats must all raise FormatException with a fixed
 * message. Results are turned into UTF-8 so that they compare with plain literals.
 */
#include "platform/runtime/System/StringFormatter.h"

#include "platform/runtime/Boxing.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/FormatException.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

#include <string>

using System::String;
using System::StringFormatter;

namespace
{
class StringFormatterTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { System::RegisterClassLibrary(); }
};

std::string Utf8(const String* s)
{
    return String::ToUtf8(s);
}
} // namespace

TEST_F(StringFormatterTest, CompositeFormatting)
{
    struct Case
    {
        const char* format;
        const char* expected;
    };
    // The formats refer to these by position: 0 is 42, 1 is "ab", 2 is 3.14159, 3 is null and 4 is
    // 255.
    System::Object* args[] = {Runtime::Box(int32_t{42}), String::NewUtf8("ab"), Runtime::Box(3.14159), nullptr,
                              Runtime::Box(255)};
    // Doubled braces are literal, so "{{{0}}}" reads as "{{", "{0}", "}}" and gives "{42}". The
    // format applies before the width: D3 turns 42 into "042", then width 4 gives " 042". A width
    // never cuts text, as "{1,1}" still gives "ab", and a negative one aligns left. Null formats
    // as empty text but is still padded.
    const Case cases[] = {
        {"{0}", "42"},
        {"{0,5}|{1,-5}|", "   42|ab   |"},
        {"{{x}} {{{0}}}", "{x} {42}"},
        {"{2:F2} {2}", "3.14 3.14159"},
        {"{4:X4} {4:x}", "00FF ff"},
        {"[{3}] [{3,3}]", "[] [   ]"},
        {"{0 , 4:D3}", " 042"},
        {"{1,1}", "ab"},
        {"no items", "no items"},
        {"{0:N0}{1}", "42ab"},
        {"{2,-8:E1}!", "3.1E+000!"},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.format);
        EXPECT_EQ(Utf8(StringFormatter::Format(String::NewUtf8(entry.format),
                                               {args[0], args[1], args[2], args[3], args[4]})),
                  entry.expected);
    }
}

TEST_F(StringFormatterTest, MalformedFormatsRaise)
{
    // "{-1}" belongs here, as a minus sign cannot start an index. It must give this message, not
    // the out-of-range one below.
    const char* formats[] = {"{0", "}", "{", "{a}", "{0,}", "{0,-}", "{0:F2", "{-1}", "a}b", "{0:{}"};
    for (const char* format : formats)
    {
        SCOPED_TRACE(format);
        try
        {
            StringFormatter::Format(String::NewUtf8(format), {Runtime::Box(1)});
            ADD_FAILURE() << "no exception";
        }
        catch (System::FormatException* e)
        {
            EXPECT_EQ(Utf8(e->GetMessage()), "Input string was not in a correct format.");
        }
    }
    try
    {
        // Well formed, but with one argument the only valid index is 0, so the message differs
        // from that of a malformed format.
        StringFormatter::Format("{1}", {Runtime::Box(1)});
        ADD_FAILURE() << "no exception";
    }
    catch (System::FormatException* e)
    {
        EXPECT_EQ(Utf8(e->GetMessage()),
                  "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
    }
    // The cast selects the String overload, as the call above shows that a plain literal is
    // accepted too.
    EXPECT_THROW(StringFormatter::Format(static_cast<const String*>(nullptr), {}), System::ArgumentException*);
}

TEST_F(StringFormatterTest, StringOperations)
{
    String* text = String::NewUtf8("  a,b,,c  ");
    const char16_t comma = u',';
    // Trimming leaves "a,b,,c", and the two adjacent commas yield an empty third part.
    auto* parts = StringFormatter::Split(StringFormatter::Trim(text), &comma, 1);
    ASSERT_EQ(parts->GetLength(), 4);
    EXPECT_EQ(Utf8(parts->At(2)), "");
    EXPECT_EQ(Utf8(parts->At(3)), "c");
    // With the last argument true, empty parts are dropped. The untrimmed text gives "  a", "b"
    // and "c  ".
    EXPECT_EQ(StringFormatter::Split(text, &comma, 1, true)->GetLength(), 3);
    EXPECT_EQ(Utf8(StringFormatter::Join(String::NewUtf8("-"), parts)), "a-b--c");
    // The scan runs left to right without overlap: "aa" at 0 becomes "b" and the remaining "a" is
    // kept.
    EXPECT_EQ(Utf8(StringFormatter::Replace(String::NewUtf8("aaa"), String::NewUtf8("aa"), String::NewUtf8("b"))), "ba");
    // A null replacement deletes the matches, whereas an empty search text is refused below.
    EXPECT_EQ(Utf8(StringFormatter::Replace(String::NewUtf8("abc"), String::NewUtf8("b"), nullptr)), "ac");
    EXPECT_THROW(StringFormatter::Replace(text, String::GetEmpty(), nullptr), System::ArgumentException*);
    EXPECT_EQ(StringFormatter::IndexOf(String::NewUtf8("hello"), String::NewUtf8("lo")), 3);
    EXPECT_EQ(StringFormatter::IndexOf(String::NewUtf8("hello"), String::NewUtf8("")), 0);
    // The start index is included in the search: 'l' stands at 2 and 3, and a search from 3 finds
    // the second.
    EXPECT_EQ(StringFormatter::IndexOf(String::NewUtf8("hello"), u'l', 3), 3);
    EXPECT_EQ(StringFormatter::LastIndexOf(String::NewUtf8("hello"), u'l'), 3);
    EXPECT_TRUE(StringFormatter::StartsWith(String::NewUtf8("hello"), String::NewUtf8("he")));
    // A suffix longer than the text must give false without reading before its start.
    EXPECT_FALSE(StringFormatter::EndsWith(String::NewUtf8("lo"), String::NewUtf8("hello")));
    // C3 A9 and C3 89 are the UTF-8 forms of small and capital e with acute, so casing must reach
    // beyond ASCII.
    EXPECT_EQ(Utf8(StringFormatter::ToUpperInvariant(String::NewUtf8("abc\xC3\xA9z"))), "ABC\xC3\x89Z");
    EXPECT_EQ(Utf8(StringFormatter::ToLowerInvariant(String::NewUtf8("ABC\xC3\x89Z"))), "abc\xC3\xA9z");
    EXPECT_EQ(Utf8(StringFormatter::Concat({String::NewUtf8("a"), nullptr, String::NewUtf8("b")})), "ab");
}
