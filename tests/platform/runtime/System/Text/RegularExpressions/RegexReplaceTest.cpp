/*
 * Checks the static Regex::Replace with a table of inputs, covering group references, empty
 * matches and non-ASCII text, then a result much longer than its input and a null replacement.
 */
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentNullException.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Text/RegularExpressions/Regex.h"

#include <gtest/gtest.h>

TEST(RegexReplaceTest, ReplacesEveryMatchWithGroups)
{
    // This test has no fixture, so it registers the class library itself before creating any
    // managed object.
    System::RegisterClassLibrary();
    using System::String;
    using System::Text::RegularExpressions::Regex;
    struct Case
    {
        const char* input;
        const char* pattern;
        const char* replacement;
        const char* expected;
    };
    // In a replacement, $1 and $2 insert groups and $$ gives one dollar sign. "a*" matches empty
    // input once, so one "-" results.
    const Case cases[] = {
        {"A.B, Lib, Version=1.2.3.4, Culture=neutral", ", Version=\\d+\\.\\d+\\.\\d+\\.\\d+", "",
         "A.B, Lib, Culture=neutral"},
        {"aaa", "a", "bb", "bbbbbb"},
        {"no match", "x+", "y", "no match"},
        {"key=value", "(\\w+)=(\\w+)", "$2=$1", "value=key"},
        {"cost 5", "\\d", "$$", "cost $"},
        {"", "a*", "-", "-"},
        {"名字", "字", "前", "名前"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Regex::Replace(String::NewUtf8(c.input), String::NewUtf8(c.pattern), String::NewUtf8(c.replacement))
                      ->ToUtf8(),
                  c.expected)
            << c.input;
    // Output longer than the first guess.
    std::string many(200, 'a');
    // Each of the 200 letters grows to three, giving 600 units.
    EXPECT_EQ(Regex::Replace(String::NewUtf8(many.c_str()), String::NewUtf8("a"), String::NewUtf8("xyz"))->GetLength(), 600);
    // Unlike StringFormatter::Replace, a null replacement is refused here, not treated as empty.
    EXPECT_THROW(Regex::Replace(String::NewUtf8("a"), String::NewUtf8("a"), nullptr), System::ArgumentNullException*);
}
