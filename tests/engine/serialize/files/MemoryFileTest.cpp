/*
 * Checks file objects that read and write through reference-counted memory data. Files opened on
 * the same data see each other's bytes, while each keeps its own position and access mode. The
 * seek test writes no bytes, since the data's size is what bounds a seek.
 */
#include "engine/serialize/files/MemoryFile.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Files/FileAccessorHandler.h"
#include "engine/serialize/files/SingleBlockMemoryFileData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
TEST(MemoryFileTest, ModesGateReadsAndWrites)
{
    MemoryFile writer(nullptr, kFileWrite, kMemFile);
    ASSERT_TRUE(writer.IsOpen());
    // The 99 is a marker that the call has to overwrite.
    uint64_t count = 99;
    EXPECT_TRUE(writer.Write(5, "hello", &count));
    EXPECT_EQ(count, 5u);
    EXPECT_EQ(writer.Position(), 5u);
    char got[8] = {};
    EXPECT_FALSE(writer.ReadAt(0, 5, got, &count)); // write-only

    MemoryFile reader(writer.GetData(), kFileRead, kMemFile);
    EXPECT_EQ(writer.GetData()->GetRefCount(), 2);
    EXPECT_FALSE(reader.Write(1, "x", &count));
    EXPECT_FALSE(reader.SetLength(0));
    // Eight bytes are asked for and five exist: the read succeeds with the smaller count.
    EXPECT_TRUE(reader.Read(8, got, &count));
    EXPECT_EQ(count, 5u);
    EXPECT_EQ(std::string(got, 5), "hello");
    EXPECT_EQ(reader.Position(), 5u);
    // At or past the end: nothing read, still a success, position kept.
    count = 99;
    EXPECT_TRUE(reader.ReadAt(9, 1, got, &count));
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(reader.Position(), 5u);

    MemoryFile both(writer.GetData(), kFileReadWrite, kMemFile);
    // Writing at the end extends the shared data from 5 to 6 bytes.
    EXPECT_TRUE(both.WriteAt(5, 1, "!", &count));
    EXPECT_TRUE(both.ReadAt(4, 2, got, &count));
    EXPECT_EQ(std::string(got, 2), "o!");

    EXPECT_TRUE(reader.Close());
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_FALSE(reader.Read(1, got, &count));
    EXPECT_EQ(reader.Size(), 0u);
    // Three files shared the data; closing the reader gave back its reference.
    EXPECT_EQ(writer.GetData()->GetRefCount(), 2);
}

TEST(MemoryFileTest, SeekTargetsAndLimits)
{
    SingleBlockMemoryFileData* data = SingleBlockMemoryFileData::Create(kMemFile, 100);
    ASSERT_NE(data, nullptr);
    data->SetSize(100);
    MemoryFile file(data, kFileRead, kMemFile);
    data->Release(); // the file's reference keeps it

    // The cases depend on their order, each starting from the position the last one left: 40 - 15
    // gives 25, then 25 - 26 fails and stays at 25. End offsets count backwards, so 10 gives 100 -
    // 10 = 90.
    const struct
    {
        int64_t offset;
        int origin;
        bool ok;
        uint64_t position; // after the seek
    } cases[] = {
        {10, kSeekEnd, true, 90},
        {0, kSeekEnd, true, 100},
        {101, kSeekBegin, false, 100},
        {40, kSeekBegin, true, 40},
        {-15, kSeekCurrent, true, 25},
        {-26, kSeekCurrent, false, 25}, // before the start
        {-1, kSeekEnd, false, 25},      // past the end
        {7, 0, true, 7},                       // unknown origins count from the beginning
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << " origin " << c.origin);
        EXPECT_EQ(file.Seek(c.offset, c.origin), c.ok);
        EXPECT_EQ(file.Position(), c.position);
    }
}
} // namespace
