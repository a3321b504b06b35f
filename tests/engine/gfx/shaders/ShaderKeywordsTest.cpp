/*
 * Checks the registry that gives shader keywords their indices and the bit set that stores
 * keywords by index. New names get the next free index after the built-ins, so the expected
 * numbers hold only because the fixture resets the registry around each test. Log messages pass
 * through a callback into a list shared by the whole file, which the fixture clears first.
 */
#include "engine/gfx/shaders/ShaderKeywords.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/shaders/ShaderKeywordSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> s_KeywordLog;

// Only the registry's messages: other start-up notices may arrive while a test runs.
void CaptureKeywordLog(const char* message, const char*, int)
{
    if (std::string(message).rfind("Maximum number", 0) == 0)
        s_KeywordLog.emplace_back(message);
}

// Every test starts and ends with a fresh registry of the built-ins only.
class ShaderKeywordsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ShaderKeywords::Cleanup();
        // Repeated messages are suppressed, so this record is cleared as well; otherwise a message
        // logged earlier could be missing from the captured list.
        ClearReportedMessages();
        s_KeywordLog.clear();
        m_PreviousCallback = GetScriptLogCallback();
        SetScriptLogCallback(&CaptureKeywordLog, false);
    }
    void TearDown() override
    {
        SetScriptLogCallback(m_PreviousCallback, false);
        ShaderKeywords::Cleanup();
        ClearReportedMessages();
    }

    ScriptLogCallback m_PreviousCallback = nullptr;
};
} // namespace

TEST_F(ShaderKeywordsTest, BuiltinsComeFirstInTableOrderAndNamesAreCaseSensitive)
{
    EXPECT_EQ(ShaderKeywords::Create("SPOT"), 0);
    EXPECT_EQ(ShaderKeywords::Create("SHADOWS_NATIVE"), 11);
    EXPECT_EQ(ShaderKeywords::Create("FOG_EXP"), 21);
    EXPECT_EQ(ShaderKeywords::Create("LOD_FADE_CROSSFADE"), 30);
    // The built-ins take 0 to 30, so "spot", which differs from "SPOT" in case, is new and gets
    // 31.
    EXPECT_EQ(ShaderKeywords::GetCount(), 31);
    EXPECT_EQ(ShaderKeywords::Create("spot"), 31);
    EXPECT_EQ(ShaderKeywords::Create("MY_KEYWORD"), 32);
    EXPECT_EQ(ShaderKeywords::Create("spot"), 31); // existing: unchanged
    EXPECT_EQ(ShaderKeywords::GetCount(), 33);
    EXPECT_EQ(ShaderKeywords::GetName(0), "SPOT");
    EXPECT_EQ(ShaderKeywords::GetName(31), "spot");
    // Indices below zero, past the last slot or not yet handed out give an empty name.
    EXPECT_EQ(ShaderKeywords::GetName(-1), "");
    EXPECT_EQ(ShaderKeywords::GetName(128), "");
    EXPECT_EQ(ShaderKeywords::GetName(33), "");
}

TEST_F(ShaderKeywordsTest, OverflowSharesIndex127AndLogsAllNamesOnce)
{
    // Fills indices 31 to 126 with K1031 to K1126, which leaves one free slot for the next name.
    for (int i = ShaderKeywords::GetCount(); i < 127; ++i)
        EXPECT_EQ(ShaderKeywords::Create(("K" + std::to_string(1000 + i)).c_str()), i);
    EXPECT_EQ(ShaderKeywords::Create("Z_128TH"), 127);
    EXPECT_TRUE(s_KeywordLog.empty());

    // No slot is left for this name, so it gets the last index, which still belongs to "Z_128TH".
    EXPECT_EQ(ShaderKeywords::Create("Z_OVER"), 127);
    ASSERT_EQ(s_KeywordLog.size(), 1u);
    const std::string& message = s_KeywordLog[0];
    EXPECT_EQ(message.rfind("Maximum number (128) of shader keywords exceeded, keyword Z_OVER will be ignored.\n"
                            "You will have to delete some shaders or make them use less keywords.\n"
                            "Keywords used in project now: ",
                            0),
              0u);
    // All 128 names in ascending byte order: capitals before "_", digits before letters.
    const std::string list = message.substr(message.find("now:") + 4);
    std::vector<std::string> names;
    // Each name has one space before it, and "at" stands on that space at the start of every
    // round. The last name runs to the end of the text.
    for (size_t at = 0; at < list.size();)
    {
        ASSERT_EQ(list[at], ' ');
        const size_t end = list.find(' ', at + 1);
        names.push_back(list.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1));
        at = end == std::string::npos ? list.size() : end;
    }
    ASSERT_EQ(names.size(), 128u);
    for (size_t i = 1; i < names.size(); ++i)
        EXPECT_LT(names[i - 1], names[i]);
    EXPECT_EQ(names.front(), "DIRECTIONAL");
    EXPECT_EQ(names.back(), "_EMISSION");

    EXPECT_EQ(ShaderKeywords::Create("Z_OVER"), 127);
    EXPECT_EQ(s_KeywordLog.size(), 1u); // the same message is not logged again
    EXPECT_EQ(ShaderKeywords::GetCount(), 128);
    EXPECT_EQ(ShaderKeywords::GetName(127), "Z_128TH");
}

TEST_F(ShaderKeywordsTest, SetParseToStringAndCount)
{
    struct Case
    {
        const char* text;
        std::vector<int> bits;
    };
    const Case cases[] = {
        {"", {}},
        {"   ", {}},
        {"  FOG_EXP  SPOT ", {21, 0}},
        {"SPOT SPOT", {0}},
        {"POINT\tSPOT", {31}}, // a tab is part of the name
    };
    for (const Case& c : cases)
    {
        ShaderKeywordSet set;
        set.Enable(5); // cleared first
        // Parse drops the bit set before, splits at spaces and registers unknown names. That is
        // how the name with the tab comes to have index 31.
        ShaderKeywordSet::Parse(c.text, set);
        ShaderKeywordSet expected;
        for (int bit : c.bits)
            expected.Enable(bit);
        EXPECT_EQ(set, expected) << c.text;
        EXPECT_EQ(ShaderKeywordSet::Count(set), int(c.bits.size())) << c.text;
    }
    EXPECT_EQ(ShaderKeywords::GetName(31), "POINT\tSPOT");

    ShaderKeywordSet set;
    ShaderKeywordSet::Parse("SPOT FOG_EXP DIRECTIONAL", set);
    // The names are sorted as text, not by index or input order: SPOT has index 0 and still comes
    // last.
    EXPECT_EQ(ShaderKeywordSet::ToString(set), "DIRECTIONAL FOG_EXP SPOT");
    EXPECT_EQ(ShaderKeywordSet::ToString(ShaderKeywordSet()), "");

    ShaderKeywordSet high;
    high.Enable(100);
    high.Enable(63);
    high.Enable(64);
    // An index selects word index / 64 and bit index % 64: 63 is the top bit of word 0, 64 is bit
    // 0 of word 1, and 100 is bit 36 of word 1.
    EXPECT_EQ(high.words[0], uint64_t(1) << 63);
    EXPECT_EQ(high.words[1], (uint64_t(1) << 0) | (uint64_t(1) << 36));
    EXPECT_EQ(ShaderKeywordSet::Count(high), 3);
}
