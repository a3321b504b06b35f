/*
 * Exercises the managed StringBuilder through chained calls and compares the outcome as UTF-8
 * text. The fixture registers the class library once, before its first test, and offers two
 * conversions: S makes managed strings from UTF-8 literals, and Text turns the builder's content
 * back into UTF-8. Lengths, indexes and capacities count UTF-16 units, so they can differ from the
 * byte counts of the expected literals.
 */
#include "platform/runtime/System/Text/StringBuilder.h"

#include "platform/runtime/Boxing.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/ArgumentNullException.h"
#include "platform/runtime/System/ArgumentOutOfRangeException.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/FormatException.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

#include <string>

using System::String;
using System::Text::StringBuilder;

namespace
{
class StringBuilderTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { System::RegisterClassLibrary(); }
    static String* S(const char* text) { return String::NewUtf8(text); }
    static std::string Text(StringBuilder* sb) { return String::ToUtf8(sb->ToString()); }
};
} // namespace

TEST_F(StringBuilderTest, AppendsStringsCharsAndInvariantNumbers)
{
    auto* sb = Runtime::New<StringBuilder>();
    sb->Append(S("x="))->Append(int32_t{-42})->Append(u',')->Append(int64_t{9000000000})->Append(u',');
    sb->Append(0.1)->Append(u',')->Append(1.0f / 3.0f)->Append(u',')->Append(true)->Append(u',');
    // The casts pick the overload, since a bare nullptr would not say which pointer type is meant.
    // Both null appends add nothing: "True," is followed directly by the dashes.
    sb->Append(static_cast<String*>(nullptr))->Append(static_cast<System::Object*>(nullptr));
    sb->Append(u'-', 3)->AppendUtf8("\xC3\xA9")->AppendLine();
    EXPECT_EQ(Text(sb), "x=-42,9000000000,0.1,0.3333333,True,---\xC3\xA9\n");
    // The accented letter is two bytes in UTF-8 but one UTF-16 unit, so the length is 41 while the
    // expected literal holds 42 bytes.
    EXPECT_EQ(sb->GetLength(), 41);
}

TEST_F(StringBuilderTest, GrowsByDoublingAndKeepsContent)
{
    auto* sb = Runtime::New<StringBuilder>();
    EXPECT_EQ(sb->GetCapacity(), 16);
    std::string expected;
    for (int32_t i = 0; i < 17; ++i)
    {
        sb->Append(static_cast<char16_t>(u'a' + i));
        expected += static_cast<char>('a' + i);
    }
    EXPECT_EQ(sb->GetCapacity(), 32);
    sb->Append(S(std::string(100, 'z').c_str()));
    // Doubling 32 gives 64, too small for 17 + 100 units, so the capacity becomes exactly the 117
    // needed.
    EXPECT_EQ(sb->GetCapacity(), 117);
    EXPECT_EQ(Text(sb), expected + std::string(100, 'z'));
    // Appending the builder's own text while it grows.
    auto* self = Runtime::New<StringBuilder>(S("abcdefghijklmnop"));
    self->Append(self->ToString());
    EXPECT_EQ(Text(self), "abcdefghijklmnopabcdefghijklmnop");
    // Runs that fill the buffer exactly stay in it; the next unit grows it.
    auto* exact = Runtime::New<StringBuilder>(4);
    exact->Append(u"abc", 3);
    exact->Append(u"d", 1);
    exact->Append(u"xyz", 0);
    EXPECT_EQ(exact->GetCapacity(), 4);
    exact->Append(u'e');
    EXPECT_EQ(exact->GetCapacity(), 8);
    // Five units are in use, so four more make 9; that passes the capacity of 8 and one doubling
    // to 16 is enough.
    exact->Append(u"fghi", 4);
    EXPECT_EQ(exact->GetCapacity(), 16);
    EXPECT_EQ(Text(exact), "abcdefghi");
}

TEST_F(StringBuilderTest, AppendFormatUsesCompositeFormatting)
{
    auto* sb = Runtime::New<StringBuilder>(S("> "));
    // A width of 4 pads the 7 with three spaces on the left, F2 gives two decimals, and doubled
    // braces come out as single literal ones around the third argument.
    sb->AppendFormat(S("{0,4}|{1:F2}|{{{2}}}"), {Runtime::Box(int32_t{7}), Runtime::Box(2.5), S("s")});
    EXPECT_EQ(Text(sb), ">    7|2.50|{s}");
    EXPECT_THROW(sb->AppendFormat(S("{1}"), {Runtime::Box(int32_t{1})}), System::FormatException*);
    EXPECT_THROW(sb->AppendFormat(nullptr, {}), System::ArgumentNullException*);
}

TEST_F(StringBuilderTest, EditsInsertRemoveReplaceAndLength)
{
    auto* sb = Runtime::New<StringBuilder>(S("hello world"));
    // The second position is read after the first insert has run (C++17 evaluates the object
    // expression before the arguments), so it is 12, not 11. Inserting at the length itself is
    // allowed and appends.
    sb->Insert(0, S("["))->Insert(sb->GetLength(), u']');
    EXPECT_EQ(Text(sb), "[hello world]");
    sb->Remove(6, 6);
    EXPECT_EQ(Text(sb), "[hello]");
    sb->Replace(S("l"), S("LL"))->Replace(u'[', u'<');
    EXPECT_EQ(Text(sb), "<heLLLLo]");
    // A null replacement deletes each match; both "LL" pairs go.
    sb->Replace(S("LL"), nullptr);
    EXPECT_EQ(Text(sb), "<heo]");
    EXPECT_EQ(String::ToUtf8(sb->ToString(1, 3)), "heo");
    EXPECT_EQ(sb->GetChar(1), u'h');
    sb->SetLength(2);
    EXPECT_EQ(Text(sb), "<h");
    sb->SetLength(3);
    // Growing the length fills with zero units; the 'e' that stood at index 2 before the cut to 2
    // does not come back.
    EXPECT_EQ(sb->GetChar(2), u'\0');
    sb->Clear();
    EXPECT_EQ(Text(sb), "");
    EXPECT_EQ(sb->GetLength(), 0);
}

TEST_F(StringBuilderTest, BadArgumentsRaise)
{
    auto* sb = Runtime::New<StringBuilder>(S("abc"));
    EXPECT_THROW(sb->Insert(4, S("x")), System::ArgumentOutOfRangeException*);
    EXPECT_THROW(sb->Insert(-1, u'x'), System::ArgumentOutOfRangeException*);
    // Start 2 lies inside "abc", but 2 + 2 ends past the length of 3. ToString(1, 3) below fails
    // on the same sum.
    EXPECT_THROW(sb->Remove(2, 2), System::ArgumentOutOfRangeException*);
    EXPECT_THROW(sb->Remove(-1, 1), System::ArgumentOutOfRangeException*);
    EXPECT_THROW(sb->Remove(0, -1), System::ArgumentOutOfRangeException*);
    EXPECT_THROW(sb->ToString(1, 3), System::ArgumentOutOfRangeException*);
    EXPECT_THROW(sb->Replace(S(""), S("x")), System::ArgumentException*);
    EXPECT_THROW(sb->Replace(nullptr, S("x")), System::ArgumentNullException*);
    EXPECT_THROW(sb->SetLength(-1), System::ArgumentOutOfRangeException*);
    EXPECT_THROW(sb->Append(u'x', -1), System::ArgumentOutOfRangeException*);
    EXPECT_THROW(Runtime::New<StringBuilder>(-1), System::ArgumentOutOfRangeException*);
    // The rejected calls must leave the text as it was, with no partial edit.
    EXPECT_EQ(Text(sb), "abc");
}
