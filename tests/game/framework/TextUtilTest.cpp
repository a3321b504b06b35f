#include "game/framework/TextUtil.h"

#include "game/framework/ColorTable.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/System/Collections/Generic/KeyNotFoundException.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/game/framework/FrameworkTestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

using System::String;

namespace
{
// Resolves code 1 to "<parameter>", code 2 to a value holding a placeholder itself, code 3 to
// the empty text, codes 4 to 6 to values that hold placeholders (their own, each other's), and
// fails on every other code.
bool ResolveTestValues(String*& value, int32_t code, int32_t parameter, System::ArrayOf<System::Object*>* args)
{
    switch (code)
    {
    case 1: value = Text16(u"<" + Units(String::NewUtf8(std::to_string(parameter).c_str())) + u">"); return true;
    case 2: value = Text16(u"%1&5%"); return true;
    case 3: value = String::GetEmpty(); return true;
    case 4: value = Text16(u"%4%%4%"); return true;
    case 5: value = Text16(u"%6%%6%"); return true;
    case 6: value = Text16(u"%5%%5%"); return true;
    default: return false;
    }
}

System::ArrayOf<String*>* Texts(std::initializer_list<std::u16string> texts)
{
    auto* array = System::ArrayOf<String*>::New(static_cast<int32_t>(texts.size()));
    int32_t i = 0;
    for (const std::u16string& text : texts)
        array->At(i++) = Text16(text);
    return array;
}
} // namespace

TEST(TextUtilTest, PlaceholdersNeedANumericCharacterAfterTheOpeningPercent)
{
    struct Case
    {
        std::u16string text;
        int32_t position;
        int32_t start;
    };
    const Case cases[] = {
        {u"no marks", 0, -1},
        {u"50% off", 0, -1},
        {u"a%b%1%", 0, 3},
        {u"%7%", 0, 0},
        {u"%7%", 1, -1},
        {u"end %", 0, -1},
        // Other numerals count as numeric characters too (Arabic-Indic digit one, Roman numeral one).
        {u"x%\u0661%", 0, 1},
        {u"x%\u2160%", 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextUtil::FindPlaceholderStart(Text16(c.text), c.position), c.start);
}

TEST(TextUtilTest, ExpansionRewritesTheLineEscapeAndKeepsWhatItCannotFill)
{
    struct Case
    {
        std::u16string text;
        std::u16string expanded;
    };
    // No placeholder code is known to the resolver yet: placeholders stay as written.
    const Case cases[] = {
        {u"plain", u"plain"},
        {u"", u""},
        {u"one\\ntwo\\n", u"one\ntwo\n"},
        {u"100% sure", u"100% sure"},
        {u"got %1&2% of %3%\\n", u"got %1&2% of %3%\n"},
        // Unpaired surrogates pass through unchanged.
        {u"\xD800x\xDC00", u"\xD800x\xDC00"},
    };
    for (const Case& c : cases)
    {
        String* result = TextUtil::ExpandPlaceholders(Text16(c.text), nullptr, -1);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(Units(result), c.expanded);
    }
    // The escape is found at every place in texts of every length up to 40 units; texts without
    // a mark come back as they are.
    for (size_t length = 1; length <= 40; ++length)
    {
        const std::u16string plain(length, u'a');
        String* unmarked = Text16(plain);
        EXPECT_EQ(TextUtil::ExpandPlaceholders(unmarked, nullptr, -1), unmarked) << length;
        for (size_t at = 0; at + 2 <= length; ++at)
        {
            std::u16string marked = plain;
            marked.replace(at, 2, u"\\n");
            std::u16string expanded = plain.substr(0, length - 1);
            expanded[at] = u'\n';
            EXPECT_EQ(Units(TextUtil::ExpandPlaceholders(Text16(marked), nullptr, -1)), expanded) << length << " " << at;
        }
    }
    // Nothing to scan: the same text comes back.
    String* text = Text16(u"a\\nb");
    EXPECT_EQ(TextUtil::ExpandPlaceholders(text, nullptr, 4), text);
    EXPECT_THROW(TextUtil::ExpandPlaceholders(nullptr, nullptr, -1), System::NullReferenceException*);
}

TEST(TextUtilTest, ResolvedPlaceholdersAreFilledOnceAndAFailureStopsTheRest)
{
    InstalledTexts installed;
    TextUtil::SetValueResolver(&ResolveTestValues);
    struct Case
    {
        std::u16string text;
        std::u16string expanded;
    };
    const Case cases[] = {
        {u"a %1&7% b", u"a <7> b"},
        // Both occurrences take the value in one step.
        {u"%1&2% and %1&2%", u"<2> and <2>"},
        // A value holding a placeholder is not expanded again.
        {u"[%2%] %1%", u"[%1&5%] <0>"},
        // The resolver fails on the first: the second stays as written; the escape is still
        // rewritten.
        {u"%9% then %1&3%\\n", u"%9% then %1&3%\n"},
        {u"x%3%y%1&4%", u"xy<4>"},
        {u"% 1% %1&x%", u"% 1% <0>"},
        {u"%1&-3%%1", u"<-3>%1"},
        // Values that hold their own placeholder, or each other's, are never scanned: the
        // expansion ends (rescanning them would double the text at every step).
        {u"%4%%4%", u"%4%%4%%4%%4%"},
        {u"%5%%6%", u"%6%%6%%5%%5%"},
        {u"%5% %5% %6%", u"%6%%6% %6%%6% %5%%5%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Units(TextUtil::ExpandPlaceholders(Text16(c.text), nullptr, -1)), c.expanded);
    // Text up to the start position is never scanned.
    EXPECT_EQ(Units(TextUtil::ExpandPlaceholders(Text16(u"%1%%1%"), nullptr, 1)), u"%1%<0>");
}

// Kind 112 is the caller's argument n; any other code fails.
bool ResolveArguments(String*& value, int32_t code, int32_t parameter, System::ArrayOf<System::Object*>* args)
{
    if (code != TextUtil::kArgumentKind || args == nullptr || parameter < 0 || parameter >= args->GetLength())
        return false;
    value = dynamic_cast<String*>(args->At(parameter));
    return true;
}

// A format text whose caller passes too few arguments (or none) keeps the placeholders it cannot
// fill as written, fills the rest, never throws, and names its text id once in the log.
TEST(TextUtilTest, APlaceholderWithoutItsArgumentStaysAndItsTextIdIsLoggedOnce)
{
    InstalledTexts installed;
    TextUtil::SetValueResolver(&ResolveArguments);
    installed.source.texts = {{21270, u"Buy %112&0%?"}, {21271, u"%112&1% of %112&0%, %112&1%"}};
    const auto args = [](std::initializer_list<const char*> values) {
        auto* array = System::ArrayOf<System::Object*>::New(static_cast<int32_t>(values.size()));
        int32_t i = 0;
        for (const char* value : values)
            array->At(i++) = String::NewUtf8(value);
        return array;
    };
    LogCapture log;
    struct Case
    {
        uint32_t id;
        System::ArrayOf<System::Object*>* args;
        std::u16string shown;
    };
    const Case cases[] = {
        {21270, args({"Iron Blade"}), u"Buy Iron Blade?"},
        {21270, nullptr, u"Buy %112&0%?"},
        {21270, args({}), u"Buy %112&0%?"},
        {21271, args({"Iron Blade"}), u"%112&1% of Iron Blade, %112&1%"},
        {21271, args({"Iron Blade"}), u"%112&1% of Iron Blade, %112&1%"},
        {21271, args({"a", "b"}), u"b of a, b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Units(TextUtil::GetText(c.id, c.args)), c.shown) << c.id;
    std::vector<std::string> warnings;
    for (const CapturedMessage& message : log.Messages())
        if (message.text.rfind("Text ", 0) == 0)
            warnings.push_back(message.text);
    EXPECT_EQ(warnings, (std::vector<std::string>{"Text 21270: no argument for %112&0%",
                                                  "Text 21271: no argument for %112&1%"}));
}

// A shared text in the composite form is formatted with the caller's arguments after its own
// placeholders are filled; a text that does not format shows as it is, its id logged once.
TEST(TextUtilTest, FormattedTextsFillCompositeMarkersAndShowABadFormatAsItIs)
{
    InstalledTexts installed;
    TextUtil::SetValueResolver(&ResolveArguments);
    installed.source.texts = {{20146, u"{0}/{1}"},     {21270, u"%112&0% has {1:D3}"}, {21271, u"{0} of {1"},
                              {21272, u"{0} of {2}"}, {21273, u"{{ plain }}"},        {21274, u"no markers"}};
    const auto args = [](std::initializer_list<System::Object*> values) {
        auto* array = System::ArrayOf<System::Object*>::New(static_cast<int32_t>(values.size()));
        int32_t i = 0;
        for (System::Object* value : values)
            array->At(i++) = value;
        return array;
    };
    LogCapture log;
    struct Case
    {
        uint32_t id;
        System::ArrayOf<System::Object*>* args;
        std::u16string shown;
    };
    const Case cases[] = {
        {20146, args({Runtime::Box<int64_t>(3), Runtime::Box<uint32_t>(9)}), u"3/9"},
        {20146, nullptr, u"{0}/{1}"},
        {21270, args({String::NewUtf8("Ayla"), Runtime::Box<int32_t>(7)}), u"Ayla has 007"},
        {21271, args({Runtime::Box<int32_t>(1), Runtime::Box<int32_t>(2)}), u"{0} of {1"},
        {21271, args({Runtime::Box<int32_t>(1), Runtime::Box<int32_t>(2)}), u"{0} of {1"},
        {21272, args({Runtime::Box<int32_t>(1), Runtime::Box<int32_t>(2)}), u"{0} of {2}"},
        {21273, args({}), u"{ plain }"},
        {21274, args({Runtime::Box<int32_t>(1)}), u"no markers"},
        {8, args({Runtime::Box<int32_t>(1)}), u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Units(TextUtil::GetFormattedText(c.id, c.args)), c.shown) << c.id;
    std::vector<std::string> warnings;
    for (const CapturedMessage& message : log.Messages())
        if (message.text.rfind("Text ", 0) == 0)
            warnings.push_back(message.text.substr(0, message.text.find(": not a format: ")));
    EXPECT_EQ(warnings, (std::vector<std::string>{"Text 21271", "Text 21272"}));
    // The format form on its own: formatted, or the format as written.
    EXPECT_EQ(Units(TextUtil::FormatOrKeep(String::NewUtf8("{0} of {1}"),
                                           {Runtime::Box<int32_t>(1), Runtime::Box<int32_t>(2)})),
              u"1 of 2");
    System::String* stray = String::NewUtf8("{0} of {1");
    EXPECT_EQ(TextUtil::FormatOrKeep(stray, {Runtime::Box<int32_t>(1), Runtime::Box<int32_t>(2)}), stray);
}

TEST(TextUtilTest, TextsComeFromTheInstalledSource)
{
    EXPECT_EQ(Units(TextUtil::GetText(59001)), u"");
    // The table's own lookups too (a contact row's class label before start-up installs a source).
    EXPECT_EQ(Units(TextUtil::GetCode102Text(2)), u"");
    EXPECT_EQ(Units(TextUtil::GetCode103Text(0)), u"");
    InstalledTexts installed;
    installed.source.texts = {{59001, u"nine"}, {59003, u"two"}, {59009, u"eight"}, {20189, u"g0"}, {20193, u"g4"},
                              {7, u"a\\nb"}};
    EXPECT_EQ(Units(TextUtil::GetText(7)), u"a\nb");
    EXPECT_EQ(installed.source.voices, std::vector<uint32_t>{7});
    EXPECT_EQ(Units(TextUtil::GetText(8)), u"");
    EXPECT_EQ(Units(TextUtil::GetText(0)), u"");
    EXPECT_EQ(installed.source.voices, std::vector<uint32_t>{7});
    // A text without placeholders or escapes plays its voice as well.
    EXPECT_EQ(Units(TextUtil::GetText(59001)), u"nine");
    EXPECT_EQ(installed.source.voices, (std::vector<uint32_t>{7, 59001}));

    EXPECT_EQ(Units(TextUtil::GetCode102Text(9)), u"nine");
    EXPECT_EQ(Units(TextUtil::GetCode102Text(2)), u"two");
    EXPECT_EQ(Units(TextUtil::GetCode102Text(8)), u"eight");
    EXPECT_EQ(Units(TextUtil::GetCode102Text(0)), u"");
    EXPECT_EQ(Units(TextUtil::GetCode102Text(10)), u"");
    EXPECT_EQ(Units(TextUtil::GetCode103Text(0)), u"g0");
    EXPECT_EQ(Units(TextUtil::GetCode103Text(4)), u"g4");
    EXPECT_EQ(Units(TextUtil::GetCode103Text(5)), u"");
    // Unlike GetText, a missing id of these two raises the table's error.
    EXPECT_THROW(TextUtil::GetCode102Text(1), System::Collections::Generic::KeyNotFoundException*);

    TextUtil::voiceId = 0;
    TextUtil::StopTextVoice();
    TextUtil::voiceId = 1203;
    TextUtil::StopTextVoice();
    EXPECT_EQ(installed.source.stopped, std::vector<uint16_t>{1203});
    EXPECT_EQ(TextUtil::voiceId, 0);
}

TEST(TextUtilTest, ColouredFragmentsTagEveryColourButThePlainOne)
{
    const NuvraEngine::Color plain = ColorTable::Entry(1);
    const NuvraEngine::Color white = ColorTable::Entry(0);
    String* comma = Text16(u", ");
    struct Case
    {
        String* result;
        std::u16string expected;
    };
    const Case cases[] = {
        {TextUtil::AppendColored(Text16(u"a"), Text16(u"b"), comma, plain), u"a, b"},
        {TextUtil::AppendColored(String::GetEmpty(), Text16(u"b"), comma, plain), u"b"},
        {TextUtil::AppendColored(Text16(u"a"), Text16(u"b"), comma, white), u"a, <color=#FFFFFFFF>b</color>"},
        {TextUtil::AppendColored(nullptr, Text16(u"b"), comma, ColorTable::Entry(53)), u"<color=#FF0000FF>b</color>"},
        {TextUtil::AppendColoredLine(Text16(u"a"), Text16(u"b"), ColorTable::Entry(49)), u"a\n<color=#000000A7>b</color>"},
        {TextUtil::AppendColoredLine(Text16(u"a"), String::GetEmpty(), white), u"a\n"},
        {TextUtil::AppendColoredLine(String::GetEmpty(), Text16(u"b"), plain), u"b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Units(c.result), c.expected);
}

TEST(TextUtilTest, BlockedWordsAreMaskedByAtMostFourCharacters)
{
    TextUtil::SetBlockedWords(Texts({u"badder", u"", u"xy", u"ab"}));
    TextUtil::SetBlockedWords2(Texts({u"q"}));
    EXPECT_EQ(Units(TextUtil::MaskBlockedWords(Text16(u"badder xy badderq"))), u"**** ** ****q");
    // An empty word (skipped) neither masks nor blocks anything.
    EXPECT_EQ(Units(TextUtil::MaskBlockedWords(Text16(u"abab"))), u"****");
    EXPECT_EQ(Units(TextUtil::MaskBlockedWords2(Text16(u"qxq"))), u"*x*");
    EXPECT_FALSE(TextUtil::IsFreeOfBlockedWords(Text16(u"oxyo")));
    EXPECT_TRUE(TextUtil::IsFreeOfBlockedWords(Text16(u"q")));
    TextUtil::SetBlockedWords(nullptr);
    TextUtil::SetBlockedWords2(nullptr);
    EXPECT_EQ(Units(TextUtil::MaskBlockedWords(Text16(u"xy"))), u"xy");
    EXPECT_TRUE(TextUtil::IsFreeOfBlockedWords(Text16(u"xy")));
}

TEST(TextUtilTest, NamesAreCheckedForPatternLengthAndForbiddenWords)
{
    InstalledTexts installed;
    installed.source.texts = {{TextUtil::kNameTooLongTip, u"too long"}, {TextUtil::kNameInvalidTip, u"invalid"}};
    installed.source.forbidden = {{u"", 0}, {u"boss", 1}, {u"gm", 0}};
    struct Case
    {
        std::u16string name;
        bool accepted;
        std::u16string tip;
    };
    const Case cases[] = {
        {u"abcdefg", true, u""},
        {u"名字", true, u""},
        {u"abcdefgh", false, u"too long"},
        {u"", false, u"invalid"},
        {u"a b", false, u"invalid"},
        {u"a.b", false, u"invalid"},
        {u"a$", false, u"invalid"},
        {u"a\tb", false, u"invalid"},
        {u"thegm", false, u"invalid"},
        // Row 2 is flagged, but the plain check reads every row.
        {u"bossy", false, u"invalid"},
    };
    for (const Case& c : cases)
    {
        InstalledTexts::s_Tips.clear();
        EXPECT_EQ(TextUtil::CheckName(Text16(c.name)), c.accepted) << c.name.size();
        if (c.tip.empty())
        {
            EXPECT_TRUE(InstalledTexts::s_Tips.empty());
        }
        else
        {
            ASSERT_EQ(InstalledTexts::s_Tips.size(), 1u);
            EXPECT_EQ(InstalledTexts::s_Tips[0].first, TextUtil::kTipStyle);
            EXPECT_EQ(InstalledTexts::s_Tips[0].second, c.tip);
        }
    }
    InstalledTexts::s_Tips.clear();
    EXPECT_FALSE(TextUtil::ContainsForbiddenNameUnflagged(Texts({u"bossy", u"x"})));
    EXPECT_TRUE(TextUtil::ContainsForbiddenNameUnflagged(Texts({u"bossy", u"gmx"})));
    EXPECT_EQ(InstalledTexts::s_Tips.size(), 1u);
    EXPECT_TRUE(TextUtil::IsInvalidName(nullptr));
    EXPECT_EQ(Units(TextUtil::GetCommonText(0)), u"Notice");
    EXPECT_EQ(Units(TextUtil::GetCommonText(7)), u"Retry");
}

TEST(TextUtilTest, ColorizePutsTheTextInsideAColourTag)
{
    EXPECT_EQ(Units(TextUtil::Colorize(Text16(u"Hi"), 1.0f, 0.0f, 0.0f, 1.0f)), u"<color=#FF0000FF>Hi</color>");
    EXPECT_EQ(Units(TextUtil::Colorize(Text16(u""), 0.0f, 0.5f, 1.0f, 0.0f)), u"<color=#007FFF00></color>");
    EXPECT_EQ(Units(TextUtil::Colorize(nullptr, 0.0f, 0.0f, 0.0f, 0.0f)), u"<color=#00000000></color>");
}
