/*
 * Checks the hashed lookup of common strings against the buffer that holds their text. The table
 * hands back pointers into that buffer, so results are compared as addresses, written as offsets
 * from its beginning. The tests also pin the bucket layout and the hash that picks a bucket.
 */
#include "engine/core/Strings/CommonStringTable.h"

#include "engine/core/Strings/CommonString.h"
#include "engine/core/Strings/ConstantString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
class CommonStringTableTest : public ::testing::Test
{
protected:
    CommonStringTable table;
    const char* begin = GetCommonStringBufferBegin();
};
} // namespace

TEST_F(CommonStringTableTest, BucketsHoldEveryTextOnceInBufferOrder)
{
    size_t total = 0;
    for (uint32_t b = 0; b < CommonStringTable::kBucketCount; ++b)
    {
        const DynamicArray<CommonStringEntry>& bucket = table.GetBucket(b);
        EXPECT_EQ(bucket.capacity(), bucket.size()) << "bucket " << b;
        for (size_t i = 0; i < bucket.size(); ++i)
        {
            EXPECT_EQ(bucket[i].hash, HashCommonString(bucket[i].text));
            EXPECT_EQ(bucket[i].hash % 19u, b);
            if (i > 0)
            {
                // Strictly rising addresses mean buffer order and rule out one position being
                // stored twice in a bucket.
                EXPECT_LT(bucket[i - 1].text, bucket[i].text);
            }
        }
        total += bucket.size();
    }
    EXPECT_EQ(total, 100u);
    // The trailing empty text hashes to 0 and closes bucket 0.
    const DynamicArray<CommonStringEntry>& first = table.GetBucket(0);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.back().text, begin + 1042);
}

TEST_F(CommonStringTableTest, FindsByTextAndKeepsBufferPointers)
{
    const std::string vector = "vector";
    EXPECT_EQ(table.Find(vector.c_str()), begin + 981);
    // One extra letter or a different case is enough to miss: the whole text has to match.
    EXPECT_EQ(table.Find(std::string("vectors").c_str()), nullptr);
    EXPECT_EQ(table.Find(std::string("Vector").c_str()), nullptr);
    EXPECT_EQ(table.Find(std::string("").c_str()), begin + 1042);
    EXPECT_EQ(table.Find(nullptr), nullptr);
    // "Int8" inside "UInt8": returned unchanged by the range test, though it is not a name.
    EXPECT_EQ(table.Find(begin + 929), begin + 929);
    // Every text of the buffer, from a copy.
    for (int offset = 0; offset < kCommonStringBufferSize; offset += int(strlen(begin + offset)) + 1)
        EXPECT_EQ(table.Find(std::string(begin + offset).c_str()), begin + offset) << offset;
    EXPECT_EQ(ConstantString::FindCommonString(&table, std::string("Vector3f").c_str()), begin + 997);
    // Without a table the lookup still has to give the same buffer address.
    EXPECT_EQ(ConstantString::FindCommonString(nullptr, std::string("Vector3f").c_str()), begin + 997);
}

TEST(CommonStringHash, IsTheElfHashOverSignedBytes)
{
    EXPECT_EQ(HashCommonString(""), 0u);
    EXPECT_EQ(HashCommonString("a"), 0x61u);
    // 0x61 shifted left by 4 is 0x610, and adding 0x62 gives 0x672.
    EXPECT_EQ(HashCommonString("ab"), 0x672u);
    // 0x80 counts as -128: h = 0xFFFFFF80, whose top nibble folds back in.
    const uint32_t raw = 0xFFFFFF80u;
    // g is 0xF0000000: removing it from raw leaves 0x0FFFFF80, and folding in g >> 24, which is
    // 0xF0, gives 0x0FFFFF70. An unsigned byte would give just 0x80.
    const uint32_t g = raw & 0xF0000000u;
    EXPECT_EQ(HashCommonString("\x80"), raw ^ g ^ (g >> 24));
}
