/*
 * Checks the buffer that holds the common strings back to back, and the lookups that turn a text
 * into its address or offset there. The layout is pinned by number, so adding, removing or
 * reordering a name means updating the offsets and totals here. A text that is not in the buffer
 * gives null or -1.
 */
#include "engine/core/Strings/CommonString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(CommonString, NamesSitAtTheirStoredOffsets)
{
    // Offsets count the terminating zeros too: "Array" at 49 takes six bytes, so "Base" follows at
    // 55.
    const struct
    {
        const char* name;
        int offset;
    } cases[] = {
        {"AABB", 0},      {"Array", 49},   {"Base", 55},          {"bool", 76},   {"char", 81},
        {"data", 106},    {"float", 161},  {"int", 222},          {"m_Name", 427}, {"size", 795},
        {"string", 840},  {"TypelessData", 894}, {"UInt8", 928}, {"vector", 981},
        {"m_ScriptingClassIdentifier", 1015},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A copy outside the buffer, so the lookup has to compare text.
        const std::string copy = c.name;
        EXPECT_STREQ(GetCommonStringBufferBegin() + c.offset, c.name);
        EXPECT_EQ(GetCommonStringOffset(copy.c_str()), c.offset);
        EXPECT_EQ(FindCommonString(copy.c_str()), GetCommonStringBufferBegin() + c.offset);
    }
}

TEST(CommonString, BufferIsNinetyNineNamesThenTheEmptyText)
{
    const char* begin = GetCommonStringBufferBegin();
    ASSERT_EQ(GetCommonStringBufferEnd() - begin, 1043);
    // The last name starts at 1015 and takes 27 bytes with its zero, which puts the empty text at
    // 1042. It is a single zero byte, so the buffer ends at 1043, one past the last valid address.
    EXPECT_EQ(GetCommonEmptyString(), begin + 1042);
    EXPECT_STREQ(GetCommonEmptyString(), "");
    EXPECT_TRUE(IsCommonStringAddress(GetCommonEmptyString()));
    EXPECT_FALSE(IsCommonStringAddress(GetCommonStringBufferEnd()));

    // Every name, looked up from a copy, comes back as its own position.
    int count = 0;
    // Each step skips a name and its zero. Stopping before 1042 keeps the empty text out of the
    // count.
    for (int offset = 0; offset < 1042; offset += static_cast<int>(strlen(begin + offset)) + 1)
    {
        const std::string copy = begin + offset;
        ASSERT_FALSE(copy.empty()) << "empty name at " << offset;
        EXPECT_EQ(FindCommonString(copy.c_str()), begin + offset) << copy;
        EXPECT_EQ(GetCommonStringOffset(copy.c_str()), offset) << copy;
        ++count;
    }
    EXPECT_EQ(count, 99);
    EXPECT_STREQ(begin + 1015, "m_ScriptingClassIdentifier");
}

TEST(CommonString, OtherTextsAreNotCommon)
{
    // Mostly near misses: another case, a letter too many, a bare prefix of "AABB", a trailing
    // space.
    for (const char* text : {"aabb", "AABBB", "AAB", "Transform ", "PPtr<Mesh>", "m_name", "zzz", " "})
    {
        SCOPED_TRACE(text);
        const std::string copy = text;
        EXPECT_EQ(FindCommonString(copy.c_str()), nullptr);
        EXPECT_EQ(GetCommonStringOffset(copy.c_str()), -1);
    }
    // Null counts as not found, unlike the empty text below.
    EXPECT_EQ(FindCommonString(nullptr), nullptr);
    EXPECT_EQ(GetCommonStringOffset(nullptr), -1);
    // The empty text is the buffer's last one, found by address and by text.
    EXPECT_EQ(FindCommonString(GetCommonEmptyString()), GetCommonEmptyString());
    EXPECT_EQ(GetCommonStringOffset(GetCommonEmptyString()), 1042);
    const std::string empty;
    EXPECT_EQ(FindCommonString(empty.c_str()), GetCommonEmptyString());
    EXPECT_EQ(GetCommonStringOffset(empty.c_str()), 1042);
}
