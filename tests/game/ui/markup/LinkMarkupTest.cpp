// Link markup: the parse of every kind into link records over the final display text, links
// that end the parse (no kind, values that do not parse), a text past the match limit left
// plain, and the link text's storage and its clicks handed to the installed (hub's) handler.
#include "game/ui/LinkMarkup.h"

#include "game/ui/LinkText.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Text/RegularExpressions/Regex.h"
#include "tests/support/ScannedRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using System::String;
using System::Collections::Generic::List;

namespace
{
ScannedRows<LinkInfo> g_ClickedLinks;

void RecordClickedLink(const LinkInfo& link)
{
    g_ClickedLinks.push_back(link);
}

std::string LinkUtf8(String* text)
{
    return text == nullptr ? "<null>" : String::ToUtf8(text);
}

// "kind start-end 'words' args... [u]" of every link, the display text first.
std::vector<std::string> Describe(const char* text)
{
    String* display = nullptr;
    List<LinkInfo>* links = LinkMarkup::Parse(String::NewUtf8(text), display);
    std::vector<std::string> out{LinkUtf8(display)};
    for (int32_t i = 0; i < links->GetCount(); ++i)
    {
        const LinkInfo link = links->Get(i);
        std::string line = std::to_string(static_cast<int>(link.kind)) + " " + std::to_string(link.start) + "-" +
                           std::to_string(link.end) + " '" + LinkUtf8(link.text) + "'";
        for (int32_t a = 0; a < link.args->GetLength(); ++a)
            if (link.args->At(a) != LinkInfo::kUnsetArg)
                line += " " + std::to_string(link.args->At(a));
        if (link.underlined)
            line += " u";
        if (link.index != i)
            line += " index " + std::to_string(link.index);
        out.push_back(line);
    }
    return out;
}

class LinkMarkupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_ClickedLinks.clear();
        LinkText::SetClickHandler(&RecordClickedLink);
    }
    void TearDown() override
    {
        LinkText::SetClickHandler(nullptr);
        System::Text::RegularExpressions::Regex::SetMatchLimit(
            System::Text::RegularExpressions::Regex::kDefaultMatchLimit);
    }
};
} // namespace

TEST_F(LinkMarkupTest, ParsesEveryKindOverTheFinalDisplayText)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"plain words", {"plain words"}},
        {"Join [[5,42|the legion]]!", {"Join the legion!", "5 5-15 'the legion' 42"}},
        {"[[1,1,-2,3|shop]] and [[2,7,8|_hall]]",
         {"shop and hall", "1 0-4 'shop' 1 -2 3", "2 9-13 'hall' 7 8 u"}},
        {"x[[3,1,2,3,4,5,6,7|seven]]y[[4,9,10|four]]",
         {"xsevenyfour", "3 1-6 'seven' 1 2 3 4 5 6 7", "4 7-11 'four' 9 10"}},
        {"[[6,1|a]][[7,2|b]][[8,3|c]][[9,-2147483648|d]]",
         {"abcd", "6 0-1 'a' 1", "7 1-2 'b' 2", "8 2-3 'c' 3", "9 3-4 'd' -2147483648"}},
        // The same markup twice: both replaced at once, one record.
        {"[[5,1|go]] or [[5,1|go]]", {"go or go", "5 0-2 'go' 1"}},
        // A link of no kind ends the parse: the earlier link stays, the rest stays as written.
        {"[[5,1|a]] [[0,1|none]] [[5,2|b]]", {"a [[0,1|none]] [[5,2|b]]", "5 0-1 'a' 1"}},
        {"[[5,1,2|too many]]", {"[[5,1,2|too many]]"}},
        // Values that do not fit a 32-bit integer, or are digits of another script, end it too.
        {"[[5,1|a]] [[5,2147483648|big]] [[5,3|c]]", {"a [[5,2147483648|big]] [[5,3|c]]", "5 0-1 'a' 1"}},
        {"[[6,\xd9\xa3|arabic three]]", {"[[6,\xd9\xa3|arabic three]]"}},
        {"[[5,1|]]", {"", "5 0-0 '' 1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Describe(c.text), c.expected) << c.text;

    // A kind-5 link fills one value; the other nine hold int32 max.
    String* display = nullptr;
    const LinkInfo link = LinkMarkup::Parse(String::NewUtf8("[[5,7|x]]"), display)->Get(0);
    EXPECT_EQ(link.args->At(0), 7);
    for (int32_t a = 1; a < LinkInfo::kArgCount; ++a)
        EXPECT_EQ(link.args->At(a), 2147483647);

    List<LinkInfo>* none = LinkMarkup::Parse(nullptr, display);
    EXPECT_EQ(none->GetCount(), 0);
    EXPECT_EQ(display, nullptr);
}

TEST_F(LinkMarkupTest, ATextPastTheMatchLimitIsLeftPlain)
{
    // Many link openings without a close (a lone ']' at the end): each start scans the rest.
    std::string text = "[[5,1|kept]] ";
    for (int i = 0; i < 200; ++i)
        text += "[[5,1|open ";
    text += "]";
    String* input = String::NewUtf8(text.c_str());
    System::Text::RegularExpressions::Regex::SetMatchLimit(500);
    String* display = nullptr;
    List<LinkInfo>* links = LinkMarkup::Parse(input, display);
    EXPECT_EQ(links->GetCount(), 0);
    EXPECT_EQ(display, input);

    System::Text::RegularExpressions::Regex::SetMatchLimit(System::Text::RegularExpressions::Regex::kDefaultMatchLimit);
    links = LinkMarkup::Parse(input, display);
    ASSERT_EQ(links->GetCount(), 1);
    EXPECT_EQ(LinkUtf8(links->Get(0).text), "kept");
}

TEST_F(LinkMarkupTest, LinkTextKeepsItsLinksAndHandsClicksToTheHub)
{
    auto* linkText = Runtime::New<LinkText>();
    EXPECT_EQ(LinkUtf8(linkText->GetText()), "");
    EXPECT_EQ(linkText->GetLinks(), nullptr);

    // Without markup the text is kept as given and there are no links.
    linkText->SetText(String::NewUtf8("no links"));
    EXPECT_FALSE(linkText->HasLinks());
    EXPECT_EQ(LinkUtf8(linkText->GetText()), "no links");
    linkText->OnLinkClicked(0);
    EXPECT_TRUE(g_ClickedLinks.empty());

    linkText->SetText(String::NewUtf8("[[4,3,5|open]] [[5,9|_more]]"));
    ASSERT_TRUE(linkText->HasLinks());
    EXPECT_EQ(LinkUtf8(linkText->GetText()), "open more");
    linkText->OnLinkClicked(1);
    linkText->OnLinkClicked(-1);
    linkText->OnLinkClicked(2);
    ASSERT_EQ(g_ClickedLinks.size(), 1u);
    EXPECT_EQ(g_ClickedLinks[0].kind, LinkKind::Kind5);
    EXPECT_EQ(g_ClickedLinks[0].args->At(0), 9);
    EXPECT_TRUE(g_ClickedLinks[0].underlined);

    // SetLink replaces an entry inside the list only.
    LinkInfo changed = linkText->GetLinks()->Get(0);
    changed.start = 40;
    linkText->SetLink(0, changed);
    linkText->SetLink(2, changed);
    linkText->SetLink(-1, changed);
    EXPECT_EQ(linkText->GetLinks()->Get(0).start, 40);
    EXPECT_EQ(linkText->GetLinks()->Get(1).start, 5);
    EXPECT_EQ(linkText->GetLinks()->GetCount(), 2);

    // The empty text is stored without parsing: the links of the text before stay.
    linkText->SetText(String::GetEmpty());
    EXPECT_EQ(LinkUtf8(linkText->GetText()), "");
    EXPECT_TRUE(linkText->HasLinks());

    // Without a handler a click goes nowhere.
    LinkText::SetClickHandler(nullptr);
    linkText->OnLinkClicked(0);
    EXPECT_EQ(g_ClickedLinks.size(), 1u);
}
