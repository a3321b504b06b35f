/*
 * Checks how GameUtil turns numbers into text ids, ids into texts and values into formatted texts,
 * how TextUtil resolves @id@ markers, and how server errors become tips. The first test compares
 * bare ids and installs no text source. The fixture's test uses a source that echoes the id it is
 * asked for, so a result shows which id was looked up, and the last two tests fill a small table
 * of texts. The source is shared state in TextUtil, so it must be in place before a table of cases
 * is built and gone once its owner dies.
 */
#include "game/framework/TextUtil.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/Boxing.h"
#include "tests/game/framework/EchoTextSource.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

TEST(GameUtilTextTest, ValuesMapToTheirTextIds)
{
    struct Case
    {
        const char* what;
        // Holds the result already: the call runs while the table is built, and the loop only
        // compares.
        uint32_t id;
        uint32_t expected;
    };
    // Most rows sit at the edge of a rule. With 20350Or20702, 254 gives 20350 + 254 = 20604 but
    // 255 gives 20702, while the plain 20350 form adds 255 as well and gives 20605. Attribute ids
    // restart at 29: 29 gives 20041 and 54 gives 20041 + 25 = 20066, the same id range that 1
    // starts. In the pair rows the second number counts only when the first is 1, as in 69900 + 9
    // = 69909. An expected 0 means there is no text for the value.
    const Case cases[] = {
        {"20947", GameUtil::GetTextIdPlus20947(3), 20950},
        {"20350or20702 255", GameUtil::GetTextIdPlus20350Or20702(255), 20702},
        {"20350or20702 254", GameUtil::GetTextIdPlus20350Or20702(254), 20604},
        {"20350", GameUtil::GetTextIdPlus20350(255), 20605},
        {"20961", GameUtil::GetTextIdPlus20961(1), 20962},
        {"grade", GameUtil::GetGradeTextId(5), 20194},
        {"69961", GameUtil::GetTextIdPlus69961(4), 69965},
        {"21140", GameUtil::GetTextIdPlus21140(7), 21147},
        {"69986", GameUtil::GetTextIdPlus69986(1), 69987},
        {"prefix 0", GameUtil::GetPrefixTextId(0), 0},
        {"prefix 3", GameUtil::GetPrefixTextId(3), 69503},
        {"below9 8", GameUtil::GetTextIdBelow9(8), 20471},
        {"below9 9", GameUtil::GetTextIdBelow9(9), 59001},
        {"attribute 1", GameUtil::GetAttributeNameId(1), 20041},
        {"attribute 29", GameUtil::GetAttributeNameId(29), 20041},
        {"attribute 54", GameUtil::GetAttributeNameId(54), 20066},
        {"attribute 55", GameUtil::GetAttributeNameId(55), 20069},
        {"attribute 57", GameUtil::GetAttributeNameId(57), 21110},
        {"attribute 58", GameUtil::GetAttributeNameId(58), 0},
        {"code 29", GameUtil::GetCodeTextId(29), 100604},
        {"code 34", GameUtil::GetCodeTextId(34), 100601},
        {"code 36", GameUtil::GetCodeTextId(36), 0},
        {"code 37", GameUtil::GetCodeTextId(37), 69999},
        {"code 50", GameUtil::GetCodeTextId(50), 0},
        {"code 51", GameUtil::GetCodeTextId(51), 100610},
        {"pair 3", GameUtil::GetPairTextId(3, 9), 69899},
        {"pair 1", GameUtil::GetPairTextId(1, 9), 69909},
        {"pair2 2", GameUtil::GetPairText2Id(2, 9), 69950},
        {"pair2 1", GameUtil::GetPairText2Id(1, 9), 69959},
        {"tier 0", GameUtil::GetTierTextId(0), 20394},
        {"tier 15", GameUtil::GetTierTextId(15), 20393},
        {"tier 16", GameUtil::GetTierTextId(16), 36210},
        {"tier2 0", GameUtil::GetTierText2Id(0), 20000},
        {"tier2 1", GameUtil::GetTierText2Id(1), 26001},
        {"tier2 16", GameUtil::GetTierText2Id(16), 36230},
        {"tier3 0", GameUtil::GetTierText3Id(0), 20000},
        {"tier3 15", GameUtil::GetTierText3Id(15), 26044},
        {"tier3 16", GameUtil::GetTierText3Id(16), 36225},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.id, c.expected) << c.what;
}

namespace
{
// Installs the echo source for the life of one test.
class GameUtilEchoTest : public testing::Test
{
protected:
    // TextUtil is given the address of a member. Members are built before the constructor body
    // runs and destroyed after the destructor body, so the pointer is valid from the set here to
    // the reset below.
    GameUtilEchoTest() { TextUtil::SetTextSource(&m_Source); }
    ~GameUtilEchoTest() override { TextUtil::SetTextSource(nullptr); }
    static std::string Utf8(System::String* text) { return System::String::ToUtf8(text); }

private:
    // The prefix makes id 20041 read as #20041, so a text that was looked up cannot be mistaken
    // for the empty result.
    EchoTextSource m_Source{"#"};
};
} // namespace

TEST_F(GameUtilEchoTest, TextFormsGiveTheTextOfTheirIdAndEmptyOutsideTheirRules)
{
    struct Case
    {
        const char* what;
        System::String* text;
        const char* expected;
    };
    // Values whose id is 0, such as attribute 58 and code 36, give an empty text. Tier 0 is empty
    // too although GetTierText2Id(0) is 20000, so the text form has a rule of its own.
    // GetIndexText treats 8 and -1 like index 0, whereas GetTypeText2 covers 0 to 6 as 220234 + n
    // and is empty at 7. In FormatTypedText the number and the flag choose the format, and a null
    // argument is accepted where the format has no placeholder.
    const Case cases[] = {
        {"attribute 29", GameUtil::GetAttributeName(29), "#20041"},
        {"attribute 58", GameUtil::GetAttributeName(58), ""},
        {"prefix 0", GameUtil::GetPrefixText(0), ""},
        {"20350or20702", GameUtil::GetTextPlus20350Or20702(255), "#20702"},
        {"below9", GameUtil::GetTextBelow9(9), "#59001"},
        {"tier2 0", GameUtil::GetTierText2(0), ""},
        {"tier2 2", GameUtil::GetTierText2(2), "#26002"},
        {"index 0", GameUtil::GetIndexText(0), "#20080"},
        {"index 4", GameUtil::GetIndexText(4), "#980085"},
        {"index 7", GameUtil::GetIndexText(7), "#21654"},
        {"index 8", GameUtil::GetIndexText(8), "#20080"},
        {"index -1", GameUtil::GetIndexText(-1), "#20080"},
        {"type 4", GameUtil::GetTypeText(4), "#22006"},
        {"type 5", GameUtil::GetTypeText(5), "#22005"},
        {"type 100", GameUtil::GetTypeText(100), "#22001"},
        {"type 0", GameUtil::GetTypeText(0), ""},
        {"type2 0", GameUtil::GetTypeText2(0), "#220234"},
        {"type2 6", GameUtil::GetTypeText2(6), "#220240"},
        {"type2 7", GameUtil::GetTypeText2(7), ""},
        {"code 36", GameUtil::GetCodeText(36), ""},
        {"pair", GameUtil::GetPairText(4, 1), "#69899"},
        // The texts of these ids hold no placeholder: the format is the text itself.
        {"typed 0", GameUtil::FormatTypedText(0, Runtime::Box<int32_t>(5), false), "#21303"},
        {"typed 1 set", GameUtil::FormatTypedText(1, nullptr, true), "#21288"},
        {"typed 2 clear", GameUtil::FormatTypedText(2, nullptr, false), "#21631"},
        {"typed 3", GameUtil::FormatTypedText(3, nullptr, true), ""},
        {"flags none", GameUtil::GetFirstFlagText(0), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8(c.text), c.expected) << c.what;
}

TEST(GameUtilTextTest, MarkersFlagsAndTypedTextsFillTheirFormats)
{
    // Declared before the table, because the calls in the table read the texts as it is built.
    InstalledTexts installed;
    // Id 8 is left out, so that a well-formed marker with an unknown id can be tried. Text 21395
    // is the frame into which the name of the flag is put.
    installed.source.texts = {{21395, u"flag: {0}"}, {21054, u"first"}, {21058, u"fifth"}, {21069, u"sixteenth"},
                              {21288, u"got {0}"},   {20040, u"might"}, {7, u"seven"}};
    struct Case
    {
        const char* what;
        System::String* text;
        std::u16string expected;
    };
    // Flag n is bit n - 1 with text 21053 + n: 0x10 is flag 5 with text 21058, and 0x8000 is flag
    // 16 with 21069. When both bits are set, the lowest wins. A marker is digits between two @
    // signs whose number fits 32 bits; 4294967296 is 2^32, one too many. Anything else comes back
    // unchanged, but a valid marker with an unknown id gives an empty text.
    const Case cases[] = {
        {"flag 1", GameUtil::GetFirstFlagText(0x0001), u"flag: first"},
        {"flag 5 before 16", GameUtil::GetFirstFlagText(0x8010), u"flag: fifth"},
        {"flag 16", GameUtil::GetFirstFlagText(0x8000), u"flag: sixteenth"},
        {"typed", GameUtil::FormatTypedText(1, Runtime::Box<int32_t>(12), true), u"got 12"},
        {"marker", TextUtil::ResolveTextKey(Text16(u"@20040@")), u"might"},
        {"marker 7", TextUtil::ResolveTextKey(Text16(u"@7@")), u"seven"},
        {"missing id", TextUtil::ResolveTextKey(Text16(u"@8@")), u""},
        {"two", TextUtil::ResolveTextKey(Text16(u"@@")), u"@@"},
        {"empty number", TextUtil::ResolveTextKey(Text16(u"@@@")), u"@@@"},
        {"letters", TextUtil::ResolveTextKey(Text16(u"@12a@")), u"@12a@"},
        {"negative", TextUtil::ResolveTextKey(Text16(u"@-1@")), u"@-1@"},
        {"too large", TextUtil::ResolveTextKey(Text16(u"@4294967296@")), u"@4294967296@"},
        {"no end", TextUtil::ResolveTextKey(Text16(u"@20040")), u"@20040"},
        {"plain", TextUtil::ResolveTextKey(Text16(u"plain")), u"plain"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Units(c.text), c.expected) << c.what;
    // Compares the pointer itself, since null must come back as null and not as an empty text.
    EXPECT_EQ(TextUtil::ResolveTextKey(nullptr), nullptr);
}

TEST(GameUtilTextTest, ServerErrorsShowTheirMessageAsANetworkTip)
{
    InstalledTexts installed;
    // These are the texts the codes lead to: 2 to 21665, 6 to 21748, 7 and 9 both to 21669, and 14
    // to 210556.
    installed.source.texts = {{21665, u"two"}, {21669, u"seven"}, {210556, u"fourteen"}, {21748, u"six"}};
    struct Case
    {
        int32_t code;
        // An empty tip means that no tip at all may be shown for the code, not that a blank one
        // is.
        std::u16string tip;
    };
    const Case cases[] = {{2, u"two"}, {6, u"six"}, {7, u"seven"}, {9, u"seven"}, {14, u"fourteen"}, {1, u""}, {15, u""}};
    for (const Case& c : cases)
    {
        // The list of tips is static and grows with each one shown, so it is emptied first and the
        // size check below counts this code's tips only.
        InstalledTexts::s_Tips.clear();
        GameUtil::ShowServerError(c.code);
        if (c.tip.empty())
        {
            EXPECT_TRUE(InstalledTexts::s_Tips.empty()) << c.code;
            continue;
        }
        // ASSERT ends the test here if no tip came, because reading element 0 of an empty vector
        // would be undefined.
        ASSERT_EQ(InstalledTexts::s_Tips.size(), 1u) << c.code;
        // This 7 is expected for every code in the table, so it does not come from the error code,
        // even where that is also 7.
        EXPECT_EQ(InstalledTexts::s_Tips[0].first, 7);
        EXPECT_EQ(InstalledTexts::s_Tips[0].second, c.tip);
    }
}
