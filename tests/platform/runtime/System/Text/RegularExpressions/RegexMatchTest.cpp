// Match enumeration with capture groups, and the match limit that turns runaway backtracking
// into RegexMatchTimeoutException.
#include "platform/runtime/System/Text/RegularExpressions/Match.h"

#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentOutOfRangeException.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Text/RegularExpressions/Regex.h"
#include "platform/runtime/System/Text/RegularExpressions/RegexMatchTimeoutException.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using System::String;
using System::Text::RegularExpressions::Match;
using System::Text::RegularExpressions::Regex;
using System::Text::RegularExpressions::RegexMatchTimeoutException;

namespace
{
class RegexMatchTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { System::RegisterClassLibrary(); }
    // The match limit is static and shared by all expressions, so it is put back after each test.
    // Without this, the limit of 10000 or 1 left by the backtracking test would make later matches
    // time out.
    void TearDown() override { Regex::SetMatchLimit(Regex::kDefaultMatchLimit); }
    static String* T(const char* text) { return String::NewUtf8(text); }
    static std::string S(String* text) { return String::ToUtf8(text); }
};
} // namespace

TEST_F(RegexMatchTest, EnumeratesMatchesWithTheirGroups)
{
    auto* regex = Runtime::New<Regex>(T("(\\d+)(x)?"));
    std::vector<std::string> seen;
    // A failed match ends the enumeration: NextMatch returns one instead of null, so the loop
    // tests get_Success.
    for (Match* m = regex->Match(T("a12x b7 c")); m->get_Success(); m = m->NextMatch())
    {
        // Each entry reads value@index:group1, then "+x" or "-" for the optional group. In "a12x
        // b7 c" the first match starts at 1 and takes the x, giving "12x@1:12+x". The second
        // starts at 6 without one, giving "7@6:7-".
        seen.push_back(S(m->get_Value()) + "@" + std::to_string(m->get_Index()) + ":" + S(m->GetGroup(1)->get_Value()) +
                       (m->GetGroup(2)->get_Success() ? "+x" : "-"));
        // Group 0 is the whole match, so two captures make three. The optional group counts even
        // when it took no part.
        EXPECT_EQ(m->GetGroupCount(), 3);
        // Numbers outside the groups give failed, empty groups.
        EXPECT_FALSE(m->GetGroup(3)->get_Success());
        EXPECT_FALSE(m->GetGroup(-1)->get_Success());
        EXPECT_EQ(S(m->GetGroup(9)->get_Value()), "");
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"12x@1:12+x", "7@6:7-"}));

    Match* none = regex->Match(T("abc"));
    EXPECT_FALSE(none->get_Success());
    // Compares pointers: failure is reported with one shared object, whose NextMatch returns
    // itself, so stepping past the end stays there.
    EXPECT_EQ(none, Match::Empty());
    EXPECT_EQ(S(none->get_Value()), "");
    EXPECT_EQ(none->GetGroupCount(), 1);
    EXPECT_EQ(none->NextMatch(), none);
}

TEST_F(RegexMatchTest, EmptyMatchesAdvanceAndStartPositionIsChecked)
{
    auto* regex = Runtime::New<Regex>(T("b*"));
    std::vector<int32_t> starts;
    // Index and length are packed into one number: "bb" at 1 gives 1 * 10 + 2 = 12. After an empty
    // match the search has to move on, or this loop would never end.
    for (Match* m = regex->Match(T("abb")); m->get_Success(); m = m->NextMatch())
        starts.push_back(m->get_Index() * 10 + m->get_Length());
    // Empty at 0, "bb" at 1, empty at the end.
    EXPECT_EQ(starts, (std::vector<int32_t>{0, 12, 30}));

    // The end of the text is a valid start, where "b*" still matches emptily. One position further
    // is refused.
    EXPECT_EQ(regex->Match(T("abb"), 3)->get_Index(), 3);
    EXPECT_THROW(regex->Match(T("abb"), 4), System::ArgumentOutOfRangeException*);
    EXPECT_THROW(regex->Match(T("abb"), -1), System::ArgumentOutOfRangeException*);
}

TEST_F(RegexMatchTest, RunawayBacktrackingRaisesTimeoutInEveryOperation)
{
    // Nested quantifiers over a text that almost matches: exponential backtracking.
    auto* regex = Runtime::New<Regex>(T("^(a+)+$"));
    String* input = T("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab");
    // Set after the expression was built, so the limit must take effect when matching, not when
    // compiling. The final 'b' makes each way of dividing the run of a's fail, which soon uses up
    // 10000 steps.
    Regex::SetMatchLimit(10000);
    EXPECT_EQ(Regex::GetMatchLimit(), 10000u);
    try
    {
        regex->Match(input);
        FAIL() << "no timeout";
    }
    catch (RegexMatchTimeoutException* e)
    {
        // The exception must carry the very String object that was passed in, while the pattern is
        // compared by its text.
        EXPECT_EQ(e->GetInput(), input);
        EXPECT_EQ(S(e->GetPattern()), "^(a+)+$");
    }
    EXPECT_THROW(regex->IsMatch(input), RegexMatchTimeoutException*);
    EXPECT_THROW(regex->Replace(input, T("x")), RegexMatchTimeoutException*);
    // Under the limit the same expression answers.
    EXPECT_TRUE(regex->IsMatch(T("aaaa")));
    // Zero is not kept but raised to 1, the smallest limit.
    Regex::SetMatchLimit(0);
    EXPECT_EQ(Regex::GetMatchLimit(), 1u);
}
