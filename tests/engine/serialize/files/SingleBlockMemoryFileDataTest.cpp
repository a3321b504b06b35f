/*
 * Checks memory file data kept in one contiguous buffer, whose capacity is separate from its size.
 * Writes past the capacity grow it to the larger of twice the old capacity and the write's end,
 * while SetSize grows it to just the size asked for.
 */
#include "engine/serialize/files/SingleBlockMemoryFileData.h"

#include "engine/core/Allocator/MemLabel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
TEST(SingleBlockMemoryFileDataTest, GrowsPastItsCapacityAndReadsClip)
{
    SingleBlockMemoryFileData* data = SingleBlockMemoryFileData::Create(kMemFile, 8);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetSize(), 0u);
    EXPECT_EQ(data->GetCapacity(), 8u);
    EXPECT_EQ(data->LockContents(), nullptr);
    data->UnlockContents(nullptr);

    const char text[] = "0123456789";
    EXPECT_EQ(data->WriteBytes(0, 6, text), 6u);
    EXPECT_EQ(data->WriteBytes(6, 4, text + 6), 4u);
    EXPECT_EQ(data->GetSize(), 10u);
    EXPECT_EQ(data->GetCapacity(), 16u); // twice the capacity covers the write

    // The write covers offsets 20 to 59 and leaves 10 to 19 as a gap.
    EXPECT_EQ(data->WriteBytes(20, 40, std::vector<char>(40, 7).data()), 40u);
    EXPECT_EQ(data->GetCapacity(), 60u); // the write's end beats twice 16
    EXPECT_EQ(data->GetSize(), 60u);

    char got[16] = {};
    EXPECT_EQ(data->ReadBytes(8, 16, got), 16u);
    // Twelve bytes are compared: the text's last two and the ten of the gap. The read's last four
    // are sevens.
    EXPECT_EQ(0, memcmp(got, "89\0\0\0\0\0\0\0\0\0\0", 12)); // the gap reads as zeros
    EXPECT_EQ(data->ReadBytes(59, 16, got), 1u);
    EXPECT_EQ(data->ReadBytes(60, 16, got), 0u);

    const char* contents = static_cast<const char*>(data->LockContents());
    ASSERT_NE(contents, nullptr);
    EXPECT_EQ(0, memcmp(contents, text, 10));
    data->UnlockContents(const_cast<char*>(contents));
    data->Release();
}

TEST(SingleBlockMemoryFileDataTest, SetSizeGrowsToExactlyTheSizeWithZeros)
{
    SingleBlockMemoryFileData* data = SingleBlockMemoryFileData::Create(kMemFile, 0);
    ASSERT_NE(data, nullptr);
    data->WriteBytes(0, 3, "abc");
    // Cutting to one byte first shows that the old "bc" does not come back when the size grows.
    ASSERT_TRUE(data->SetSize(1));
    ASSERT_TRUE(data->SetSize(100));
    EXPECT_EQ(data->GetCapacity(), 100u);
    std::vector<char> got(100, 'x');
    EXPECT_EQ(data->ReadBytes(0, 100, got.data()), 100u);
    EXPECT_EQ(got[0], 'a');
    for (size_t i = 1; i < got.size(); ++i)
        ASSERT_EQ(got[i], 0) << "byte " << i;

    EXPECT_FALSE(data->SetSize(UINT64_MAX));
    EXPECT_EQ(data->GetSize(), 100u);
    // The end of this write would wrap round to 1.
    EXPECT_EQ(data->WriteBytes(UINT64_MAX, 2, "ab"), 0u);
    data->Release();
}
} // namespace
