#include "engine/serialize/StreamReadTransfer.h"

#include "SerializeTestSupport.h"

#include "tests/engine/core/Objects/TransformTestHelpers.h"

#include "engine/core/Objects/Transform.h"
#include "engine/serialize/MemoryCacherReadBlocks.h"
#include "engine/serialize/SwappedStreamReadTransfer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

// One value of every fixed size, a string and values after it, as a class's transfer lists them.
struct MixedFields
{
    bool flag = false;
    int8_t small = 0;
    uint16_t half = 0;
    int32_t whole = 0;
    uint64_t wide = 0;
    float single = 0;
    double twice = 0;
    EngineString name;
    int16_t afterName = 0;
    uint32_t last = 0;

    void TransferFields(Transfer& t)
    {
        TransferField(t, "flag", flag);
        TransferField(t, "small", small);
        TransferField(t, "half", half);
        TransferField(t, "whole", whole);
        TransferField(t, "wide", wide);
        TransferField(t, "single", single);
        TransferField(t, "twice", twice);
        TransferField(t, "m_Name", name);
        TransferField(t, "afterName", afterName);
        TransferFieldAs(t, "last", "UInt32", last);
    }
    bool operator==(const MixedFields& o) const
    {
        return flag == o.flag && small == o.small && half == o.half && whole == o.whole && wide == o.wide &&
               single == o.single && twice == o.twice && name == o.name && afterName == o.afterName &&
               last == o.last;
    }
};

MixedFields SampleFields()
{
    MixedFields f;
    f.flag = true;
    f.small = -5;
    f.half = 0xBEEF;
    f.whole = -123456789;
    f.wide = 0x0102030405060708ull;
    f.single = 1.5f;
    f.twice = -2.25;
    f.name = "abcde";
    f.afterName = 77;
    f.last = 0xCAFEF00Du;
    return f;
}

// The fields written after `pad` bytes, so that the object starts at `pad` in the stream.
Bytes WriteMixedAfter(size_t pad, MixedFields fields)
{
    return WriteStream([&](Transfer& t) {
        for (size_t i = 0; i < pad; ++i)
        {
            uint8_t zero = 0;
            TransferField(t, "pad", zero);
        }
        fields.TransferFields(t);
    });
}

// One transfer reads object after object: after a damaged object (reported, the rest zeros) the
// reused transfer reads the next one as a new transfer would, under the flags, label and images
// it was given for it.
TEST(StreamReadTransferTest, AReusedTransferReadsTheNextObjectAfreshAfterADamagedOne)
{
    const MixedFields expected = SampleFields();
    // The second object starts 3 bytes after a multiple of 4, as it was written.
    Bytes bytes = WriteMixedAfter(0, expected);
    bytes.resize((bytes.size() + 3) & ~size_t(3));
    const size_t secondStart = bytes.size();
    const Bytes second = WriteMixedAfter(3, expected);
    bytes.insert(bytes.end(), second.begin(), second.end());
    MemoryCacheReader source(bytes.data(), bytes.size());

    ConsoleCapture console;
    StreamReadTransfer transfer(kTransferOmitHierarchyLinks, kMemPermanent);
    ResourceImageGroup images;
    images.images[ResourceImageGroup::kNormalImage] = reinterpret_cast<ResourceImage*>(&images);
    transfer.GetCursor().SetResourceImages(images);
    // The first object cut short inside its string: damaged.
    transfer.GetCursor().Begin(source, 0, 20);
    MixedFields damaged;
    damaged.TransferFields(transfer);
    EXPECT_TRUE(transfer.GetCursor().IsOutOfRange());
    transfer.GetCursor().End();
    EXPECT_EQ(1u, CountOccurrences(console.Text(), kOutOfBoundsText));

    transfer.Reuse(kTransferSerializedFileIO, kMemDefault);
    EXPECT_EQ(uint32_t(kTransferSerializedFileIO), transfer.GetFlags());
    EXPECT_EQ(kMemDefault, transfer.GetMemLabel());
    EXPECT_EQ(nullptr, transfer.GetCursor().GetResourceImages().images[ResourceImageGroup::kNormalImage]);
    transfer.GetCursor().Begin(source, secondStart + 3, second.size() - 3);
    MixedFields read;
    read.TransferFields(transfer);
    EXPECT_FALSE(transfer.GetCursor().IsOutOfRange());
    EXPECT_EQ(bytes.size(), transfer.GetCursor().End());
    EXPECT_TRUE(read == expected);
    EXPECT_EQ(1u, CountOccurrences(console.Text(), kOutOfBoundsText));
}

// The field helpers copy values straight from the locked block when it holds them; values that
// straddle a block end, strings and the alignment after them must come out as stored from every
// start offset, with blocks of 8 and of 12 bytes.
TEST(StreamReadTransferTest, FieldsStraddlingBlockEndsReadAsStored)
{
    const MixedFields expected = SampleFields();
    for (const size_t blockSize : {size_t(8), size_t(12)})
        for (size_t pad = 0; pad < 2 * blockSize; ++pad)
        {
            const Bytes bytes = WriteMixedAfter(pad, expected);
            SplitBlocks blocks(bytes, blockSize);
            MemoryCacherReadBlocks source(blocks.Blocks(), bytes.size(), blockSize);
            StreamReadTransfer transfer(0);
            transfer.GetCursor().Begin(source, pad, bytes.size() - pad);
            MixedFields read;
            read.TransferFields(transfer);
            EXPECT_EQ(bytes.size(), transfer.GetCursor().End()) << "block " << blockSize << " pad " << pad;
            EXPECT_TRUE(read == expected) << "block " << blockSize << " pad " << pad;
        }
}

// An object followed by other bytes of the stream: a value that runs past the object's end is
// not taken from the bytes after it; it and every later value read as zero, reported once.
TEST(StreamReadTransferTest, ValuesPastTheObjectsEndAreRefusedNotReadFromTheNextObject)
{
    const Bytes bytes = {1, 0, 0, 0, 2, 0, 3, 0, 9, 9, 9, 9, 9, 9, 9, 9};
    struct Read
    {
        int32_t first = -1;
        int16_t second = -1;
        int64_t third = -1;
        bool flag = true;
    };
    for (const size_t size : {size_t(4), size_t(6), size_t(7)})
    {
        ConsoleCapture console;
        MemoryCacheReader source(bytes.data(), bytes.size());
        StreamReadTransfer transfer(0);
        transfer.GetCursor().Begin(source, 0, size);
        Read r;
        TransferField(transfer, "first", r.first);
        TransferField(transfer, "second", r.second);
        TransferField(transfer, "third", r.third);
        TransferField(transfer, "flag", r.flag);
        EXPECT_EQ(1, r.first) << size;
        EXPECT_EQ(size >= 6 ? 2 : 0, r.second) << size;
        EXPECT_EQ(0, r.third) << size;
        EXPECT_FALSE(r.flag) << size;
        EXPECT_TRUE(transfer.GetCursor().IsOutOfRange()) << size;
        transfer.GetCursor().End();
        EXPECT_EQ(1u, CountOccurrences(console.Text(), kOutOfBoundsText)) << size;
    }
}

// Any stored byte other than 0 is true; the byte-swapped read reverses what the plain read
// copies as stored.
TEST(StreamReadTransferTest, BoolsAndByteOrderThroughTheFieldHelpers)
{
    const Bytes bytes = {2, 0, 0x12, 0x34, 0x56, 0x78};
    bool a = false, b = true;
    uint32_t value = 0;
    const auto fields = [&](Transfer& t) {
        TransferField(t, "a", a);
        TransferField(t, "b", b);
        TransferField(t, "value", value);
    };
    EXPECT_EQ(bytes.size(), ReadStream(bytes, fields));
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(0x78563412u, value);
    EXPECT_EQ(bytes.size(), ReadStream<SwappedStreamReadTransfer>(bytes, fields));
    EXPECT_EQ(0x12345678u, value);
}

TEST(StreamReadTransferTest, ByteExamplesReadBack)
{
    EngineString name("unchanged");
    int32_t after = 0;
    const Bytes abc = {3, 0, 0, 0, 'a', 'b', 'c', 0, 9, 0, 0, 0};
    EXPECT_EQ(abc.size(), ReadStream(abc, [&](Transfer& t) {
                  TransferField(t, "m_Name", name);
                  TransferField(t, "after", after);
              }));
    EXPECT_EQ("abc", std::string(name.c_str()));
    EXPECT_EQ(9, after);
}

TEST(StreamReadTransferTest, PersistentPointersFromFileIdentifiersOrInstanceIDs)
{
    PersistentManagerHooks hooks = {};
    hooks.serializedObjectIdentifierToInstanceID = [](int32_t fileID, int64_t pathID) {
        return fileID == 1 && pathID == 5 ? 42 : -1;
    };
    ScopedPersistentManagerHooks scoped(hooks);
    const Bytes fileOne = {1, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0};
    int32_t instanceID = 0;
    const auto pointer = [&](Transfer& t) { TransferPPtr(t, "m_Target", "PPtr<Object>", instanceID); };
    EXPECT_EQ(12u, ReadStream(fileOne, pointer, kTransferSerializedFileIO));
    EXPECT_EQ(42, instanceID);

    // Without file IO the int32 is the instance ID and the eight bytes after it are passed over.
    const Bytes raw = {0xF6, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(12u, ReadStream(raw, pointer));
    EXPECT_EQ(-10, instanceID);
}

TEST(StreamReadTransferTest, TypelessDataOfSizeZeroDoesNotAlign)
{
    const Bytes bytes = {0, 0, 0, 0, 3, 0, 0, 0, 7, 8, 9, 0, 1, 0};
    int32_t first = -1, second = -1;
    uint8_t raw[3] = {};
    int16_t tail = 0;
    EXPECT_EQ(bytes.size(), ReadStream(bytes, [&](Transfer& t) {
                  auto& read = static_cast<StreamReadTransfer&>(t);
                  read.TransferTypelessData(first);
                  read.TransferTypelessDataBytes(first, nullptr);
                  read.TransferTypelessData(second);
                  read.TransferTypelessDataBytes(second, raw);
                  TransferField(t, "tail", tail);
              }));
    EXPECT_EQ(0, first);
    EXPECT_EQ(3, second);
    EXPECT_EQ(9, raw[2]);
    EXPECT_EQ(1, tail);
}

// A stored count beyond the object's bytes (or negative) is refused before anything is sized:
// the container comes back empty, the damage is reported and shows in the end position.
TEST(StreamReadTransferTest, CountsLargerThanTheBytesLeftAreRefused)
{
    const struct
    {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"huge array", {0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0}},
        {"negative array", {0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0}},
        {"array one past the end", {5, 0, 0, 0, 1, 2, 3, 4}},
    };
    for (const auto& c : cases)
    {
        ConsoleCapture console;
        DynamicArray<int32_t> ids(kMemDefault);
        ids.PushBack(3);
        int32_t following = -1;
        const size_t end = ReadStream(c.bytes, [&](Transfer& t) {
            TransferPPtrArray(t, "ids", "PPtr<Object>", ids);
            TransferField(t, "following", following);
        });
        EXPECT_EQ(0u, ids.size()) << c.what;
        EXPECT_EQ(0, following) << c.what;
        EXPECT_NE(c.bytes.size(), end) << c.what;
        // The object is the whole stream: its end and the stream's end fail once, the reads after
        // the refusal add nothing.
        EXPECT_EQ(2u, CountOccurrences(console.Text(), kOutOfBoundsText)) << c.what;
    }

    const Bytes longString = {0x00, 0x00, 0x00, 0x40, 'a', 'b', 'c', 0};
    ConsoleCapture console;
    EngineString text("old");
    EXPECT_NE(longString.size(), ReadStream(longString, [&](Transfer& t) { TransferField(t, "m_Name", text); }));
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(2u, CountOccurrences(console.Text(), kOutOfBoundsText));
}

// Arrays whose count and elements lie in the locked block are taken in place; arrays that cross
// block ends go through the reader's own count and element reads. Both read what was stored,
// from every start offset; an array whose count fits the bytes left at one byte an element but
// not at its width reads the elements that are there and zeros after them, reported once.
TEST(StreamReadTransferTest, ArrayFieldsInOneBlockOrAcrossBlocksReadAlike)
{
    struct Arrays
    {
        std::vector<int32_t> wide;
        std::vector<uint16_t> narrow;
        int32_t after = 0;
        void TransferFields(Transfer& t)
        {
            TransferArrayField(t, "wide", wide);
            TransferArrayField(t, "narrow", narrow);
            TransferField(t, "after", after);
        }
    };
    Arrays stored;
    stored.wide = {-1, 2, 300000, 4};
    stored.narrow = {7, 0xFFFF, 9};
    stored.after = 55;
    for (const size_t blockSize : {size_t(0), size_t(8), size_t(12)})
        for (size_t pad = 0; pad < 16; ++pad)
        {
            const Bytes bytes = WriteStream([&](Transfer& t) {
                for (size_t i = 0; i < pad; ++i)
                {
                    uint8_t zero = 0;
                    TransferField(t, "pad", zero);
                }
                stored.TransferFields(t);
            });
            // Block size 0: the whole stream in one range.
            const size_t splitSize = blockSize == 0 ? 4 : blockSize;
            SplitBlocks blocks(bytes, splitSize);
            MemoryCacherReadBlocks split(blocks.Blocks(), bytes.size(), splitSize);
            MemoryCacheReader whole(bytes.data(), bytes.size());
            CacheReaderBase& source = blockSize == 0 ? static_cast<CacheReaderBase&>(whole) : split;
            StreamReadTransfer transfer(0);
            transfer.GetCursor().Begin(source, pad, bytes.size() - pad);
            Arrays read;
            read.narrow = {1, 2, 3, 4, 5, 6};
            read.TransferFields(transfer);
            EXPECT_EQ(bytes.size(), transfer.GetCursor().End()) << "block " << blockSize << " pad " << pad;
            EXPECT_EQ(read.wide, stored.wide) << "block " << blockSize << " pad " << pad;
            EXPECT_EQ(read.narrow, stored.narrow) << "block " << blockSize << " pad " << pad;
            EXPECT_EQ(read.after, stored.after) << "block " << blockSize << " pad " << pad;
        }

    // Three elements announced, eight bytes left.
    const Bytes shortRun = {3, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0};
    ConsoleCapture console;
    std::vector<int32_t> values = {9};
    MemoryCacheReader source(shortRun.data(), shortRun.size());
    StreamReadTransfer transfer(0);
    transfer.GetCursor().Begin(source, 0, shortRun.size());
    TransferArrayField(transfer, "values", values);
    EXPECT_TRUE(transfer.GetCursor().IsOutOfRange());
    transfer.GetCursor().End();
    EXPECT_EQ(values, (std::vector<int32_t>{1, 2, 0}));
    EXPECT_EQ(2u, CountOccurrences(console.Text(), kOutOfBoundsText));
}

// An array of strings as a class would hold it.
void TransferStrings(Transfer& transfer, std::vector<EngineString>& strings)
{
    if (!transfer.BeginField("m_Strings", "vector", 0))
        return;
    int32_t size = int32_t(strings.size());
    if (transfer.BeginArray(size, 0))
    {
        if (transfer.IsReading())
            strings.resize(size_t(size));
        for (EngineString& s : strings)
            TransferField(transfer, "data", s);
        transfer.EndArray();
    }
    transfer.EndField();
}

// A memory source that counts the work asked of it.
class CountingMemoryReader : public MemoryCacheReader
{
public:
    CountingMemoryReader(const void* data, size_t length) : MemoryCacheReader(data, length) {}
    void LockBlock(int32_t index, uint8_t*& begin, uint8_t*& end) override
    {
        ++locks;
        MemoryCacheReader::LockBlock(index, begin, end);
    }
    void ReadDirect(void* destination, size_t position, size_t size) override
    {
        directBytes += size;
        MemoryCacheReader::ReadDirect(destination, position, size);
    }
    size_t locks = 0;
    size_t directBytes = 0;
};

// Reading n strings fetches each block of the stream a bounded number of times and copies no
// byte more than once: the work grows with the bytes, not with their square.
TEST(StreamReadTransferTest, StringArraysReadInLinearTime)
{
    for (size_t count : {1000u, 10000u})
    {
        std::vector<EngineString> strings;
        for (size_t i = 0; i < count; ++i)
            strings.push_back(EngineString("string number ") + std::to_string(i).c_str());
        const Bytes bytes = WriteStream([&](Transfer& t) { TransferStrings(t, strings); });
        CountingMemoryReader source(bytes.data(), bytes.size());
        StreamReadTransfer transfer(0, kMemDefault);
        transfer.GetCursor().Begin(source, 0, bytes.size());
        std::vector<EngineString> read;
        TransferStrings(transfer, read);
        EXPECT_EQ(bytes.size(), transfer.GetCursor().End());
        EXPECT_EQ(strings, read);
        const size_t blocks = (bytes.size() + MemoryCacheReader::kBlockSize - 1) / MemoryCacheReader::kBlockSize;
        EXPECT_LE(source.locks, 2 * blocks + 2) << count << " strings";
        EXPECT_LE(source.directBytes, bytes.size()) << count << " strings";
    }
}

// Write, read into a fresh object, write again: the same bytes, the same state.
TEST(StreamReadTransferTest, EngineObjectsRoundTripByteExact)
{
    TestThing* target = CreateTestObject<TestThing>();
    TestThing* source = CreateTestObject<TestThing>();
    source->SetName("Source thing");
    source->m_Count = -1234567;
    source->m_Target = target;
    const Bytes written = WriteStream([&](Transfer& t) { source->TransferFields(t); });

    TestThing* copy = CreateTestObject<TestThing>();
    EXPECT_EQ(written.size(), ReadStream(written, [&](Transfer& t) { copy->TransferFields(t); }));
    EXPECT_STREQ("Source thing", copy->GetName());
    EXPECT_EQ(-1234567, copy->m_Count);
    EXPECT_EQ(target, copy->m_Target.Get());
    EXPECT_EQ(written, WriteStream([&](Transfer& t) { copy->TransferFields(t); }));
    for (TestThing* thing : {target, source, copy})
        DestroySingleObject(thing);

    TransformTestScene scene;
    Nuvra::Transform* transform = scene.Make("Moved");
    transform->SetLocalPosition(Vector3f(1.5f, -2.0f, 3.25f));
    transform->SetLocalScale(Vector3f(2.0f, 2.0f, 0.5f));
    const uint32_t flags = kTransferOmitHierarchyLinks;
    const Bytes transformBytes = WriteStream([&](Transfer& t) { transform->TransferFields(t); }, flags);
    EXPECT_EQ(size_t(4 * (4 + 3 + 3)), transformBytes.size());
    Nuvra::Transform* other = scene.MakeBare();
    EXPECT_EQ(transformBytes.size(),
              ReadStream(transformBytes, [&](Transfer& t) { other->TransferFields(t); }, flags));
    EXPECT_EQ(transform->GetLocalPosition().x, other->GetLocalPosition().x);
    EXPECT_EQ(transform->GetLocalPosition().z, other->GetLocalPosition().z);
    EXPECT_EQ(transformBytes, WriteStream([&](Transfer& t) { other->TransferFields(t); }, flags));
}
} // namespace
