#include "engine/serialize/BlockWriteCursor.h"

#include "SerializeTestSupport.h"

#include "engine/serialize/CacheWriterBase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{
// A sink of small blocks that records its lock calls and can refuse a block.
class SmallBlockSink : public CacheWriterBase
{
public:
    explicit SmallBlockSink(size_t blockSize, int32_t refuseIndex = -1)
        : m_BlockSize(blockSize), m_RefuseIndex(refuseIndex)
    {
    }

    bool CompleteWriting(size_t size) override
    {
        completedSize = size;
        return true;
    }
    void LockBlock(int32_t index, uint8_t*& begin, uint8_t*& end) override
    {
        events.push_back("lock " + std::to_string(index));
        ++locked;
        if (index == m_RefuseIndex)
        {
            begin = end = nullptr;
            return;
        }
        while (blocks.size() <= size_t(index))
            blocks.push_back(std::make_unique<uint8_t[]>(m_BlockSize));
        begin = blocks[size_t(index)].get();
        end = begin + m_BlockSize;
    }
    void UnlockBlock(int32_t index) override
    {
        events.push_back("unlock " + std::to_string(index));
        --locked;
    }
    size_t GetBlockSize() const override { return m_BlockSize; }
    const char* GetStreamName() const override { return "test"; }
    size_t GetLength() const override { return blocks.size() * m_BlockSize; }

    std::vector<uint8_t> Bytes(size_t size) const
    {
        std::vector<uint8_t> out;
        for (size_t i = 0; i < size; ++i)
            out.push_back(blocks[i / m_BlockSize][i % m_BlockSize]);
        return out;
    }

    std::vector<std::unique_ptr<uint8_t[]>> blocks;
    std::vector<std::string> events;
    int locked = 0;
    size_t completedSize = SIZE_MAX;

private:
    size_t m_BlockSize;
    int32_t m_RefuseIndex;
};

TEST(BlockWriteCursorTest, MixedSizesAcrossSmallBlocksComeOutInOrder)
{
    const std::vector<uint8_t> bytes = PatternBytes(300);
    const size_t sizes[] = {1, 2, 4, 8, 4, 2};
    for (size_t first = 0; first < 6; ++first)
    {
        SmallBlockSink sink(8);
        BlockWriteCursor cursor;
        cursor.Begin(sink);
        size_t position = 0;
        for (size_t i = first; position + 8 <= 200; ++i)
        {
            const size_t size = sizes[i % 6];
            cursor.Write(bytes.data() + position, size);
            position += size;
            ASSERT_EQ(position, cursor.GetPosition());
            ASSERT_EQ(1, sink.locked);
        }
        // A bulk write spanning many blocks from an odd position.
        cursor.WriteBytes(bytes.data() + position, 300 - position);
        ASSERT_TRUE(cursor.CompleteWriting());
        EXPECT_EQ(0, sink.locked);
        EXPECT_EQ(300u, sink.completedSize);
        EXPECT_EQ(300u, cursor.GetPosition());
        EXPECT_EQ(bytes, sink.Bytes(300)) << "first size " << sizes[first];
        // Blocks go strictly in order, one locked at a time.
        for (size_t e = 0; e < sink.events.size(); ++e)
        {
            const std::string expected = (e % 2 == 0 ? "lock " : "unlock ") + std::to_string(e / 2);
            ASSERT_EQ(expected, sink.events[e]);
        }
    }
}

TEST(BlockWriteCursorTest, ValueEndingAtBlockEndLocksTheNextBlock)
{
    SmallBlockSink sink(8);
    BlockWriteCursor cursor;
    cursor.Begin(sink);
    const uint32_t value = 0x01020304;
    cursor.Write(&value, 4);
    cursor.Write(&value, 4);
    EXPECT_EQ((std::vector<std::string>{"lock 0", "unlock 0", "lock 1"}), sink.events);
    EXPECT_EQ(8u, cursor.GetPosition());
}

TEST(BlockWriteCursorTest, AlignPadsWithZerosOnlyWhenNeeded)
{
    SmallBlockSink sink(8);
    BlockWriteCursor cursor;
    cursor.Begin(sink);
    cursor.Align();
    EXPECT_EQ(0u, cursor.GetPosition());
    const uint8_t bytes[5] = {9, 9, 9, 9, 9};
    cursor.WriteBytes(bytes, 5);
    cursor.Align();
    EXPECT_EQ(8u, cursor.GetPosition());
    cursor.Align();
    EXPECT_EQ(8u, cursor.GetPosition());
    ASSERT_TRUE(cursor.CompleteWriting());
    EXPECT_EQ((std::vector<uint8_t>{9, 9, 9, 9, 9, 0, 0, 0}), sink.Bytes(8));
}

TEST(BlockWriteCursorTest, BlockTheSinkCannotProvideFailsCompletion)
{
    SmallBlockSink sink(8, 2);
    BlockWriteCursor cursor;
    cursor.Begin(sink);
    const std::vector<uint8_t> bytes = PatternBytes(64);
    cursor.WriteBytes(bytes.data(), bytes.size());
    const uint32_t value = 7;
    cursor.Write(&value, 4);
    EXPECT_FALSE(cursor.CompleteWriting());
}
} // namespace
