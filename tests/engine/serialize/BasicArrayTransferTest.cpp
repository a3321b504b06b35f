// Arrays of basic values handed over as one run (`TransferArrayField`, `TransferArrayElements`):
// every transfer kind must give what the loop of "data" element fields gives — the same bytes,
// the same type tree, the same values in both byte orders, the same conversions of elements stored
// as another type, and the same reports and positions on damaged data.
#include "SafeReadTestSupport.h"
#include "ConsoleTextTestSupport.h"
#include "SerializeTestSupport.h"

#include "engine/serialize/MemoryCacherReadBlocks.h"
#include "engine/serialize/SwappedStreamReadTransfer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

// The element loop the run replaces.
template <class Container>
void TransferByElement(Transfer& transfer, const char* name, Container& values)
{
    using Value = typename Container::value_type;
    if (!transfer.BeginField(name, "vector", 0))
        return;
    const bool building = transfer.IsBuildingTypeTree();
    int32_t size = building ? 1 : int32_t(values.size());
    if (transfer.BeginArray(size, 0))
    {
        if (building)
        {
            Value prototype{};
            TransferField(transfer, "data", prototype);
        }
        else
        {
            if (transfer.IsReading())
                values.assign(size_t(size < 0 ? 0 : size), Value());
            for (size_t i = 0; i < values.size(); ++i)
                TransferField(transfer, "data", values.data()[i]);
        }
        transfer.EndArray();
    }
    transfer.EndField();
}

// A record whose vector fields go through the element loop or as one run, as it is told.
struct EitherWayRecord
{
    bool byElement = false;
    template <class Container>
    void Visit(Transfer& transfer, const char* name, Container& values)
    {
        if (byElement)
            TransferByElement(transfer, name, values);
        else
            TransferArrayField(transfer, name, values);
    }
};

// A contiguous run of bools (`std::vector<bool>` has no storage to point at).
struct Flags
{
    using value_type = bool;
    std::vector<uint8_t> storage;
    size_t size() const { return storage.size(); }
    bool empty() const { return storage.empty(); }
    bool* data() { return reinterpret_cast<bool*>(storage.data()); }
    void assign(size_t count, bool value) { storage.assign(count, value ? 1 : 0); }
    void resize(size_t count) { storage.resize(count); }
    bool operator==(const Flags& other) const { return storage == other.storage; }
};

struct Arrays : EitherWayRecord
{
    int32_t before = 0;
    std::vector<int32_t> ints;
    Flags flags;
    std::vector<uint8_t> bytes;
    std::vector<int16_t> halves;
    std::vector<float> floats;
    std::vector<double> doubles;
    std::vector<uint64_t> wides;
    int32_t after = 0;

    void TransferFields(Transfer& transfer)
    {
        TransferField(transfer, "m_Before", before);
        Visit(transfer, "m_Ints", ints);
        Visit(transfer, "m_Flags", flags);
        Visit(transfer, "m_Bytes", bytes);
        transfer.Align();
        Visit(transfer, "m_Halves", halves);
        transfer.Align();
        Visit(transfer, "m_Floats", floats);
        Visit(transfer, "m_Doubles", doubles);
        Visit(transfer, "m_Wides", wides);
        TransferField(transfer, "m_After", after);
    }
    bool SameValues(const Arrays& o) const
    {
        return before == o.before && ints == o.ints && flags == o.flags && bytes == o.bytes && halves == o.halves &&
               floats == o.floats && doubles == o.doubles && wides == o.wides && after == o.after;
    }
};

Arrays MakeArrays(size_t count, bool byElement)
{
    Arrays a;
    a.byElement = byElement;
    a.before = 0x11223344;
    for (size_t i = 0; i < count; ++i)
    {
        a.ints.push_back(int32_t(0x01020304 * (i + 1)) - 7);
        a.flags.storage.push_back(i % 2 == 0 ? 1 : 0);
        a.bytes.push_back(uint8_t(0xA0 + i));
        a.halves.push_back(int16_t(-300 + int(i)));
        a.floats.push_back(1.5f + float(i));
        a.doubles.push_back(-2.25 * double(i + 1));
        a.wides.push_back(0x0102030405060708ull + i);
    }
    a.after = -5;
    return a;
}

bool SameNodes(const TypeTree& a, const TypeTree& b)
{
    if (!TypeTreeEquals(a, b) || a.GetNodeCount() != b.GetNodeCount())
        return false;
    for (int32_t i = 0; i < a.GetNodeCount(); ++i)
        if (a.GetNodes()[i].m_IsArray != b.GetNodes()[i].m_IsArray || a.GetNodes()[i].m_MetaFlags != b.GetNodes()[i].m_MetaFlags)
            return false;
    return true;
}

class BasicArrayTransferTest : public SafeReadTest
{
};

// Sizes 0, 1 and several; streamed and safe reads over blocks of 4, 8, 12 and 4096 bytes (the
// runs cross block ends, span whole blocks, or lie in one block), and the swapped and safe reads
// of the same data in the other byte order.
TEST_F(BasicArrayTransferTest, RunsWriteReadAndDescribeExactlyAsTheirElementLoops)
{
    for (const size_t count : {size_t(0), size_t(1), size_t(5), size_t(23)})
    {
        Arrays run = MakeArrays(count, false);
        Arrays loop = MakeArrays(count, true);
        const DynamicArray<uint8_t> stored = WriteStoredBytes(run, "Arrays");
        const DynamicArray<uint8_t> storedByLoop = WriteStoredBytes(loop, "Arrays");
        ASSERT_EQ(Bytes(storedByLoop.begin(), storedByLoop.end()), Bytes(stored.begin(), stored.end())) << count;
        TypeTree tree;
        TypeTree treeByLoop;
        BuildStoredTree(run, "Arrays", tree);
        BuildStoredTree(loop, "Arrays", treeByLoop);
        EXPECT_TRUE(SameNodes(tree, treeByLoop)) << count;

        const Bytes bytes(stored.begin(), stored.end());
        for (const size_t blockSize : {size_t(4), size_t(8), size_t(12), size_t(4096)})
        {
            SplitBlocks blocks(bytes, blockSize);
            MemoryCacherReadBlocks source(blocks.Blocks(), bytes.size(), blockSize);
            StreamReadTransfer reader(0);
            reader.GetCursor().Begin(source, 0, bytes.size());
            Arrays read = MakeArrays(2, false);
            reader.BeginField("Base", "Arrays", 0);
            read.TransferFields(reader);
            reader.EndField();
            EXPECT_EQ(bytes.size(), reader.GetCursor().End()) << count << " block " << blockSize;
            EXPECT_FALSE(reader.GetCursor().IsOutOfRange());
            EXPECT_TRUE(read.SameValues(run)) << count << " block " << blockSize;

            SafeReadTransfer safeReader(0);
            safeReader.Begin(tree.Root(), source, 0, bytes.size());
            Arrays safeRead = MakeArrays(2, false);
            safeReader.BeginField("Base", "Arrays", 0);
            safeRead.TransferFields(safeReader);
            safeReader.EndField();
            EXPECT_FALSE(safeReader.HasFailed());
            safeReader.End();
            EXPECT_TRUE(safeRead.SameValues(run)) << count << " safe, block " << blockSize;
        }

        Arrays safe = MakeArrays(2, false);
        EXPECT_EQ(bytes.size(), SafeReadStored(safe, "Arrays", tree, stored, 0).end) << count;
        EXPECT_TRUE(safe.SameValues(run)) << count;

        DynamicArray<uint8_t> swapped = stored;
        SwapStoredBytes(tree, swapped);
        const Bytes swappedBytes(swapped.begin(), swapped.end());
        Arrays swappedRead = MakeArrays(2, false);
        EXPECT_EQ(bytes.size(), ReadStream<SwappedStreamReadTransfer>(swappedBytes, [&](Transfer& t) {
                      t.BeginField("Base", "Arrays", 0);
                      swappedRead.TransferFields(t);
                      t.EndField();
                  }));
        EXPECT_TRUE(swappedRead.SameValues(run)) << count;
        Arrays swappedSafe = MakeArrays(2, false);
        EXPECT_EQ(bytes.size(), SafeReadStored(swappedSafe, "Arrays", tree, swapped, kTransferSwapBytes).end);
        EXPECT_TRUE(swappedSafe.SameValues(run)) << count;
    }
}

// Bools stored as bytes other than 0 and 1 read as true, as single bool fields do.
TEST_F(BasicArrayTransferTest, StoredFlagBytesReadAsBoolsInEveryRead)
{
    Arrays flagged = MakeArrays(3, false);
    TypeTree tree;
    BuildStoredTree(flagged, "Arrays", tree);
    DynamicArray<uint8_t> stored = WriteStoredBytes(flagged, "Arrays");
    // m_Before, m_Ints (count and three values), then the flags' count and bytes.
    const size_t flagsAt = 4 + 4 + 3 * 4 + 4;
    stored[flagsAt] = 0x7F;
    stored[flagsAt + 2] = 0x80;
    const Bytes bytes(stored.begin(), stored.end());
    const Flags expected = [] {
        Flags f;
        f.storage = {1, 0, 1};
        return f;
    }();
    for (const bool byElement : {false, true})
    {
        Arrays streamed = MakeArrays(0, byElement);
        ReadStream(bytes, [&](Transfer& t) {
            t.BeginField("Base", "Arrays", 0);
            streamed.TransferFields(t);
            t.EndField();
        });
        EXPECT_EQ(expected.storage, streamed.flags.storage) << byElement;
        Arrays safe = MakeArrays(0, byElement);
        SafeReadStored(safe, "Arrays", tree, stored, 0);
        EXPECT_EQ(expected.storage, safe.flags.storage) << byElement;
    }
}

// Stored arrays of another element type: converted element by element, or left alone when no
// conversion exists, exactly as the element loop reads them.
struct StoredOther
{
    std::vector<int16_t> ints;
    std::vector<float> doubles;
    std::vector<int32_t> floats;
    std::vector<double> kept;
    void TransferFields(Transfer& transfer)
    {
        TransferArrayField(transfer, "m_Ints", ints);
        transfer.Align();
        TransferArrayField(transfer, "m_Doubles", doubles);
        TransferArrayField(transfer, "m_Floats", floats);
        TransferArrayField(transfer, "m_Kept", kept);
    }
};

struct Asked : EitherWayRecord
{
    std::vector<int32_t> ints;
    std::vector<double> doubles;
    std::vector<float> floats;
    std::vector<int64_t> kept;
    void TransferFields(Transfer& transfer)
    {
        Visit(transfer, "m_Ints", ints);
        Visit(transfer, "m_Doubles", doubles);
        Visit(transfer, "m_Floats", floats);
        Visit(transfer, "m_Kept", kept);
    }
};

TEST_F(BasicArrayTransferTest, ElementsStoredAsAnotherTypeAreConvertedOneByOne)
{
    StoredOther stored;
    stored.ints = {-2, 7, 0x7FFF};
    stored.doubles = {0.5f, -3.25f};
    stored.floats = {3, -16777217};
    stored.kept = {1.0, 2.0};
    TypeTree tree;
    BuildStoredTree(stored, "Other", tree);
    DynamicArray<uint8_t> bytes = WriteStoredBytes(stored, "Other");
    DynamicArray<uint8_t> swapped = bytes;
    SwapStoredBytes(tree, swapped);
    for (const bool swap : {false, true})
    {
        size_t ends[2] = {};
        for (const bool byElement : {false, true})
        {
            Asked asked;
            asked.byElement = byElement;
            const SafeReadOutcome outcome =
                SafeReadStored(asked, "Other", tree, swap ? swapped : bytes, swap ? uint32_t(kTransferSwapBytes) : 0u);
            EXPECT_FALSE(outcome.failed);
            ends[byElement] = outcome.end;
            EXPECT_EQ((std::vector<int32_t>{-2, 7, 0x7FFF}), asked.ints) << swap << byElement;
            EXPECT_EQ((std::vector<double>{0.5, -3.25}), asked.doubles) << swap << byElement;
            EXPECT_EQ((std::vector<float>{3.0f, -16777216.0f}), asked.floats) << swap << byElement;
            // "double" to "SInt64" has no conversion: the elements keep their (new) defaults.
            EXPECT_EQ((std::vector<int64_t>{0, 0}), asked.kept) << swap << byElement;
        }
        EXPECT_EQ(ends[1], ends[0]) << swap;
    }
}

// Damaged arrays: a count the object cannot hold, an object that ends inside the run, a stream
// shorter than the object. The run reads the same values, logs the same reports and ends at the
// same position as the element loop.
TEST_F(BasicArrayTransferTest, DamagedArraysReadAndReportAsTheirElementLoops)
{
    struct Case
    {
        int32_t count;
        size_t objectSize;
        size_t streamSize;
    };
    // The stored array: count, then six ints (28 bytes), then other bytes of the stream.
    const Case cases[] = {
        {6, 28, 40},  // intact
        {6, 14, 40},  // the object ends inside the third element
        {6, 28, 18},  // the stream ends inside the fourth element
        {40, 28, 40}, // a count the object cannot hold
        {-3, 28, 40}, // a negative count
    };
    for (const Case& c : cases)
    {
        Bytes bytes(40, 0x5A);
        memcpy(bytes.data(), &c.count, 4);
        for (int32_t i = 0; i < 6; ++i)
        {
            const int32_t value = 100 + i;
            memcpy(bytes.data() + 4 + 4 * i, &value, 4);
        }
        bytes.resize(c.streamSize);
        for (const bool swappedRead : {false, true})
        {
            std::vector<int32_t> results[2];
            std::string reports[2];
            size_t ends[2] = {};
            for (const bool byElement : {false, true})
            {
                ConsoleCapture console;
                MemoryCacheReader source(bytes.data(), bytes.size());
                StreamReadTransfer plain(0);
                SwappedStreamReadTransfer swapped(0);
                StreamReadTransfer& reader = swappedRead ? swapped : plain;
                reader.GetCursor().Begin(source, 0, c.objectSize);
                std::vector<int32_t>& values = results[byElement];
                values = {9};
                if (byElement)
                    TransferByElement(reader, "m_Values", values);
                else
                    TransferArrayField(reader, "m_Values", values);
                int32_t behind = -1;
                TransferField(reader, "m_Behind", behind);
                values.push_back(behind);
                ends[byElement] = reader.GetCursor().End();
                reports[byElement] = WithoutAllocatorNotice(console.Text());
            }
            const std::string label = std::to_string(c.count) + "/" + std::to_string(c.objectSize) + "/" +
                                      std::to_string(c.streamSize) + (swappedRead ? " swapped" : "");
            EXPECT_EQ(results[1], results[0]) << label;
            EXPECT_EQ(reports[1], reports[0]) << label;
            EXPECT_EQ(ends[1], ends[0]) << label;
            if (c.objectSize == 14 && !swappedRead)
            {
                // Two whole elements, then zeros, reported.
                EXPECT_EQ((std::vector<int32_t>{100, 101, 0, 0, 0, 0, 0}), results[0]);
                EXPECT_GE(CountOccurrences(reports[0], kOutOfBoundsText), 1u);
            }
        }
    }
}

// The safe read of a stored count the object cannot hold refuses the array, as the loop does.
TEST_F(BasicArrayTransferTest, SafeReadRefusesACountTheObjectCannotHold)
{
    Arrays stored = MakeArrays(3, false);
    TypeTree tree;
    BuildStoredTree(stored, "Arrays", tree);
    DynamicArray<uint8_t> bytes = WriteStoredBytes(stored, "Arrays");
    const int32_t huge = 1000;
    memcpy(bytes.data() + 4, &huge, 4);
    SafeReadOutcome outcomes[2];
    Arrays reads[2] = {MakeArrays(1, false), MakeArrays(1, true)};
    std::string reports[2];
    for (int byElement = 0; byElement < 2; ++byElement)
    {
        ConsoleCapture console;
        outcomes[byElement] = SafeReadStored(reads[byElement], "Arrays", tree, bytes, 0);
        reports[byElement] = WithoutAllocatorNotice(console.Text());
    }
    EXPECT_TRUE(outcomes[0].failed);
    EXPECT_EQ(outcomes[1].failed, outcomes[0].failed);
    EXPECT_EQ(outcomes[1].end, outcomes[0].end);
    EXPECT_TRUE(reads[0].SameValues(reads[1]));
    EXPECT_EQ(reports[1], reports[0]);
    EXPECT_GE(CountOccurrences(reports[0], kOutOfBoundsText), 1u);
}
} // namespace
