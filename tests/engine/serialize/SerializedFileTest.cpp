// SerializedFile: header and metadata layout across format versions and byte orders (files made
// by SerializedFileBuilder, a few bytes pinned by hand), object reading through the streamed and
// the safe read, and the refusal of damaged files.
#include "engine/serialize/SerializedFile.h"

#include "engine/core/Files/FileSystem.h"
#include "engine/core/Objects/NamedObject.h"
#include "engine/serialize/ConversionTable.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/StreamWriteTransfer.h"
#include "engine/serialize/MemoryCacheWriter.h"
#include "engine/serialize/TypeTree.h"
#include "engine/serialize/TypeTreeBuildTransfer.h"
#include "tests/engine/core/Objects/ObjectTestClasses.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// The running layout: a named object with values of every width, an aligned bool, an array and a
// persistent pointer.
class FileTestRecord : public Nuvra::NamedObject
{
public:
    // The ID is the key under which the class is registered and produced. The safe-read test also
    // stores FileTestRecordV1 objects under this ID, which is how an older layout meets this
    // class.
    static constexpr int32_t kClassID = 1871;
    FileTestRecord(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    // The safe-read test starts from a filled sample record and expects zero in m_Double and
    // m_Long afterwards, because the stored layout has neither field. Clearing them here is what
    // that expectation rests on.
    void Reset() override
    {
        NamedObject::Reset();
        m_Short = 0;
        m_Int = 0;
        m_Float = 0;
        m_Double = 0;
        m_Long = 0;
        m_Flag = false;
        m_Values.clear();
    }
    // One routine serves writing, reading and building the type tree, so the order of the calls is
    // the stored order. Moving, renaming or retyping a field changes the layout that stored files
    // are compared with.
    void TransferFields(Transfer& transfer) override
    {
        NamedObject::TransferFields(transfer);
        TransferField(transfer, "m_Short", m_Short);
        TransferField(transfer, "m_Int", m_Int);
        TransferField(transfer, "m_Float", m_Float);
        TransferField(transfer, "m_Double", m_Double);
        TransferField(transfer, "m_Long", m_Long);
        TransferField(transfer, "m_Flag", m_Flag);
        // The bool takes one byte, so the stream is padded here before the array's four-byte
        // count. The older layout below aligns at the same place.
        transfer.Align();
        TransferIntArray(transfer, "m_Values", m_Values);
        TransferPPtr(transfer, "m_Other", "PPtr<Object>", m_Other);
    }
    // Static and independent of the record, so that both record layouts store their array in the
    // same form. The vector is the source when writing and the destination when reading.
    static void TransferIntArray(Transfer& transfer, const char* name, std::vector<int32_t>& values)
    {
        // When the field is not entered, the vector keeps its contents and EndField is skipped as
        // well, so that begin and end calls stay paired.
        if (!transfer.BeginField(name, "vector", 0))
            return;
        // The count goes both ways: it starts as the vector's length for writing, and when reading
        // it holds the stored count after BeginArray, which the resize below uses.
        int32_t size = int32_t(values.size());
        if (transfer.BeginArray(size, 0))
        {
            // A type tree describes the element type, not the values. One dummy element is
            // transferred even if the vector is empty, since looping over an empty vector would
            // leave the array without an element node.
            if (transfer.IsBuildingTypeTree())
            {
                int32_t prototype = 0;
                TransferField(transfer, "data", prototype);
            }
            else
            {
                // Room has to be made before the loop, which then fills the elements in place
                // through references. When writing, the vector already has the right length.
                if (transfer.IsReading())
                    values.resize(size_t(size));
                for (int32_t& value : values)
                    TransferField(transfer, "data", value);
            }
            transfer.EndArray();
        }
        transfer.EndField();
    }

    int16_t m_Short = 0;
    int32_t m_Int = 0;
    float m_Float = 0;
    double m_Double = 0;
    int64_t m_Long = 0;
    bool m_Flag = false;
    std::vector<int32_t> m_Values;
    int32_t m_Other = 0;
};

// An older layout of the same class: "m_Int" stored as SInt16, no "m_Double" and no "m_Long".
class FileTestRecordV1 : public Nuvra::NamedObject
{
public:
    // A separate ID lets this layout be registered and produced alongside the current one. The
    // safe-read test overrides it with FileTestRecord's ID when it adds the objects to a file.
    static constexpr int32_t kClassID = 1872;
    FileTestRecordV1(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    // The names are the same as in FileTestRecord, so stored values can be matched to the running
    // fields by name although the types and the set of fields differ.
    void TransferFields(Transfer& transfer) override
    {
        NamedObject::TransferFields(transfer);
        TransferField(transfer, "m_Short", m_Short);
        TransferField(transfer, "m_Int", m_Int);
        TransferField(transfer, "m_Float", m_Float);
        TransferField(transfer, "m_Flag", m_Flag);
        transfer.Align();
        FileTestRecord::TransferIntArray(transfer, "m_Values", m_Values);
    }

    int16_t m_Short = 0;
    // Two bytes here against four in FileTestRecord, which makes the safe read convert the value
    // rather than copy it.
    int16_t m_Int = 0;
    float m_Float = 0;
    bool m_Flag = false;
    std::vector<int32_t> m_Values;
};

// Make calls this for every object, so it has to stand being run many times in one process.
void RegisterFileTestClasses()
{
    RegisterObjectTestClasses();
    // Both record classes are registered together below, so finding the first one is enough to
    // know that the second is there too.
    if (FindClassByID(FileTestRecord::kClassID) != nullptr)
        return;
    // The factory and the size belong to the same type as the ID. Make depends on this match when
    // it casts the produced object to T.
    RegisterClass(FileTestRecord::kClassID, Nuvra::NamedObject::kClassID, "FileTestRecord", sizeof(FileTestRecord),
                  &ProduceObjectOfClass<FileTestRecord>, false);
    RegisterClass(FileTestRecordV1::kClassID, Nuvra::NamedObject::kClassID, "FileTestRecordV1",
                  sizeof(FileTestRecordV1), &ProduceObjectOfClass<FileTestRecordV1>, false);
}

// Lets a unique_ptr hold engine objects, which are destroyed through DestroySingleObject rather
// than by a plain delete.
struct ObjectDeleter
{
    void operator()(Nuvra::Object* object) const
    {
        // Reading can leave an object marked persistent, as the version loop below checks, so the
        // mark is taken off before the object is destroyed.
        object->SetIsPersistent(false);
        DestroySingleObject(object);
    }
};
template <class T>
using ObjectPtr = std::unique_ptr<T, ObjectDeleter>;

// Produces a T through the class registry, the way the engine creates objects by ID. T needs a
// kClassID that is registered with T's own factory, because the static_cast does not check the
// type.
template <class T>
ObjectPtr<T> Make()
{
    // Has to come before Produce, which is given nothing but the class ID to find the factory
    // with.
    RegisterFileTestClasses();
    Nuvra::Object* object = Nuvra::Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    object->Reset();
    return ObjectPtr<T>(static_cast<T*>(object));
}

// The integers have differing bytes, so a missed or doubled byte swap shows: 0x12345678 would come
// back as 0x78563412. The floating-point values are exact in binary, so the tests can compare them
// with plain equality.
ObjectPtr<FileTestRecord> MakeSampleRecord()
{
    ObjectPtr<FileTestRecord> record = Make<FileTestRecord>();
    record->SetName("abc");
    record->m_Short = -2;
    record->m_Int = 0x12345678;
    record->m_Float = 1.5f;
    record->m_Double = -0.25;
    record->m_Long = 0x0102030405060708LL;
    record->m_Flag = true;
    record->m_Values = {7, -8, 9};
    return record;
}

// Uses non-fatal checks, so one run reports every field that differs. Floats are compared exactly
// because a read has to give back the same bits.
void ExpectSameRecord(const FileTestRecord& expected, const FileTestRecord& actual)
{
    EXPECT_STREQ(expected.GetName(), actual.GetName());
    EXPECT_EQ(expected.m_Short, actual.m_Short);
    EXPECT_EQ(expected.m_Int, actual.m_Int);
    EXPECT_EQ(expected.m_Float, actual.m_Float);
    EXPECT_EQ(expected.m_Double, actual.m_Double);
    EXPECT_EQ(expected.m_Long, actual.m_Long);
    EXPECT_EQ(expected.m_Flag, actual.m_Flag);
    EXPECT_EQ(expected.m_Values, actual.m_Values);
}

// Gives the bare field bytes of an object, without header or metadata, for a test that wants to
// alter them before putting them in a file.
std::vector<uint8_t> StreamedBytes(Nuvra::Object& object)
{
    DynamicArray<uint8_t> buffer(kMemSerialization);
    MemoryCacheWriter sink(buffer);
    StreamWriteTransfer writer(kTransferSerializedFileIO);
    writer.GetCursor().Begin(sink);
    object.TransferFields(writer);
    // Ends the write before the buffer is copied out. The cursor may still hold bytes that have
    // not reached the sink, and the copy would then be short.
    writer.GetCursor().CompleteWriting();
    return std::vector<uint8_t>(buffer.begin(), buffer.end());
}

// Reads header fields independently of the host's byte order: bytes 0, 0, 0, 30 give 30. Each byte
// is widened to uint32_t before the shift, so a top byte of 0x80 or more does not shift into an
// int's sign bit. The caller ensures that four bytes exist at the offset.
uint32_t BigEndianAt(const std::vector<uint8_t>& bytes, size_t at)
{
    return (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) | (uint32_t(bytes[at + 2]) << 8) |
           uint32_t(bytes[at + 3]);
}
// Copies the value in the host's own order, which is little-endian on the platforms these tests
// run on. Using memcpy matters because the offsets need not be aligned; the type count in the
// counts test sits at offset 33.
void PutLittleEndian(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    memcpy(&bytes[at], &value, 4);
}
uint32_t LittleEndianAt(const std::vector<uint8_t>& bytes, size_t at)
{
    uint32_t value;
    memcpy(&value, &bytes[at], 4);
    return value;
}

// A file opened over a copy of `bytes` held in memory.
class OpenedFile
{
public:
    // Takes the bytes by value, so a test can go on changing its own vector, or open several
    // damaged variants, without touching a file that is already open.
    explicit OpenedFile(std::vector<uint8_t> bytes, uint32_t options = 0, const char* name = "fixture")
        : m_Bytes(std::move(bytes)), m_File(new SerializedFile())
    {
        // The reader points into m_Bytes, not into the argument, which has been moved from by now.
        // The reader is handed to the file and not deleted here. The last two arguments mean a
        // file that starts at offset 0 with no container size given.
        result = m_File->OpenForReading(new MemoryCacheReader(m_Bytes.data(), m_Bytes.size()), name,
                                        ResourceImageGroup(), options, 0, -1);
    }
    // The body runs before the members are destroyed, so the file is released while the bytes its
    // reader points into still exist.
    ~OpenedFile() { m_File->Release(); }
    SerializedFile* operator->() { return m_File; }
    SerializedFile& operator*() { return *m_File; }

    // The value OpenForReading returned. In these tests 0 is an opened file, -1 a refused one and
    // 1 a format version that is too new.
    int result;

private:
    std::vector<uint8_t> m_Bytes;
    SerializedFile* m_File;
};

// Gives a file with a record at path ID 3 and a TestThing at path ID 10. Several tests rely on 10
// being added last, since its data then ends the object data and growing it by one byte crosses a
// limit.
SerializedFileBuilder SampleBuilder(uint32_t version, bool bigEndian)
{
    SerializedFileBuilder builder;
    builder.SetFormatVersion(version);
    builder.SetBigEndian(bigEndian);
    ObjectPtr<FileTestRecord> record = MakeSampleRecord();
    builder.AddObject(3, *record);
    ObjectPtr<TestThing> thing = Make<TestThing>();
    thing->SetName("thing");
    thing->m_Count = 42;
    builder.AddObject(10, *thing);
    // Both objects are destroyed on return, so the builder must have taken their bytes and layouts
    // in AddObject.
    return builder;
}
} // namespace

// ---- Layout ----

TEST(SerializedFileTest, HeaderIsBigEndianAndObjectTableAlignsPathIDsFromVersion14)
{
    struct Case
    {
        uint32_t version;
        bool bigEndian;
        // Distance from one table entry's path ID to the next.
        uint32_t entryStride;
    };
    // Version 13 needs 4 bytes of path ID, 12 for start, size and type and 4 for two short fields,
    // 20 in all. From version 14 the path ID takes 8, giving 24. Version 15 adds the stripped
    // byte, and 25 is padded to 28 so that the next path ID is aligned.
    const Case cases[] = {{15, false, 28}, {15, true, 28}, {14, false, 24}, {13, false, 20}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "version " << c.version << (c.bigEndian ? " big" : " little"));
        SerializedFileBuilder builder;
        builder.SetFormatVersion(c.version);
        builder.SetBigEndian(c.bigEndian);
        // Sizes of three and two bytes are not multiples of four, so the check of byteSize below
        // shows that the stored size is the real one and not a padded one.
        builder.AddRawObject(1, TestThing::kClassID, {1, 2, 3});
        builder.AddRawObject(2, TestThing::kClassID, {4, 5});
        const std::vector<uint8_t> bytes = builder.Build();

        // The four header words are big-endian whatever the file's byte order: metadata size, file
        // size, version and data offset. The byte at 16 then gives the order of the rest, and the
        // metadata starts at 20.
        EXPECT_EQ(builder.GetMetadataSize(), BigEndianAt(bytes, 0));
        EXPECT_EQ(bytes.size(), BigEndianAt(bytes, 4));
        EXPECT_EQ(c.version, BigEndianAt(bytes, 8));
        EXPECT_EQ(builder.GetDataOffset(), BigEndianAt(bytes, 12));
        EXPECT_EQ(c.bigEndian ? 1 : 0, bytes[16]);
        // "5.2.5f1" and the platform in the file's byte order right after the header.
        EXPECT_EQ(0, memcmp(&bytes[20], "5.2.5f1", 8));
        // The bool picks the row: index 0 holds platform 9 in little-endian form and index 1 in
        // big-endian form.
        const uint8_t platform[2][4] = {{9, 0, 0, 0}, {0, 0, 0, 9}};
        EXPECT_EQ(0, memcmp(&bytes[28], platform[c.bigEndian], 4));

        const uint32_t first = builder.GetObjectEntryOffset(1);
        const uint32_t second = builder.GetObjectEntryOffset(2);
        EXPECT_EQ(c.entryStride, second - first);
        if (c.version >= 14)
        {
            EXPECT_EQ(0u, (first - 20) % 4) << "aligned from the metadata block's start";
        }
        if (c.version == 15 && !c.bigEndian)
        {
            // path ID 1 (8 bytes), start, size 3, type 261, class 261, no script, not stripped, 3 skipped
            const uint8_t entry[] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 5, 1, 0, 0, 5, 1, 0xFF, 0xFF, 0,
                                     0, 0, 0, 2};
            // The entry is compared in two parts, leaving out the four bytes of the object's start
            // at offset 8. That value depends on the builder's layout and is checked through
            // byteStart after opening.
            EXPECT_EQ(0, memcmp(&bytes[first], entry, 8));
            EXPECT_EQ(0, memcmp(&bytes[first + 12], entry + 12, sizeof(entry) - 12));
        }

        // After the raw bytes have been checked, the same file goes through the reader, so builder
        // and reader are not merely shown to agree with each other.
        OpenedFile file(bytes);
        ASSERT_EQ(0, file.result);
        ASSERT_EQ(2u, file->GetObjects().size());
        const ObjectEntry* one = file->FindObject(1);
        const ObjectEntry* two = file->FindObject(2);
        ASSERT_TRUE(one != nullptr && two != nullptr);
        EXPECT_EQ(builder.GetObjectDataOffset(1), one->byteStart);
        EXPECT_EQ(3u, one->byteSize);
        EXPECT_EQ(builder.GetObjectDataOffset(2), two->byteStart);
        EXPECT_EQ(TestThing::kClassID, two->classID);
        // Swapping is relative to the host, so a big-endian file counts as swapped on a
        // little-endian machine.
        EXPECT_EQ(c.bigEndian, file->IsSwapped());
    }
}

TEST(SerializedFileTest, Version8KeepsByteOrderAndMetadataAtTheEnd)
{
    // A 100-byte version-8 file with 30 bytes of metadata: the byte order at offset 70, then 29
    // bytes: "5.2.5f1", platform 9, no types, the skipped word, no objects, no externals, "".
    std::vector<uint8_t> bytes(100, 0xEE);
    // Metadata size 30, file size 100, version 8 and data offset 0. The metadata is found by
    // counting back from the end, 100 - 30 = 70. The 0xEE filling before it would be refused as a
    // byte order if the reader looked there.
    const uint8_t header[20] = {0, 0, 0, 30, 0, 0, 0, 100, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0};
    memcpy(bytes.data(), header, sizeof(header));
    // The parts add up to the 30 bytes the header declares: 1 for the byte order, 8 for the
    // version with its terminator, 4 for the platform, 4 for the type count, 4 skipped, 4 for the
    // object count, 4 for the external count and 1 for the empty string.
    const uint8_t metadata[30] = {0,   '5', '.', '2', '.', '5', 'f', '1', 0, 9, 0, 0, 0, 0, 0,
                                  0,   0,   0,   0,   0,   0,   0,   0,   0, 0, 0, 0, 0, 0, 0};
    memcpy(&bytes[70], metadata, sizeof(metadata));
    {
        OpenedFile file(bytes);
        EXPECT_EQ(0, file.result);
        EXPECT_EQ(9, file->GetTargetPlatform());
        EXPECT_EQ("5.2.5f1", std::string(file->GetEngineVersion().c_str()));
    }
    bytes[70] = 2;
    EXPECT_EQ(-1, OpenedFile(bytes).result) << "byte order other than 0 and 1";

    // Builder-made version-8 files: objects before the metadata, which must not be overlapped.
    SerializedFileBuilder builder = SampleBuilder(8, false);
    std::vector<uint8_t> built = builder.Build();
    EXPECT_EQ(built.size() - builder.GetMetadataSize(), builder.GetMetadataOffset());
    EXPECT_EQ(0, built[builder.GetMetadataOffset()]);
    EXPECT_EQ(0, OpenedFile(built).result);
    // The last object ends right at the metadata; one byte more fails the file.
    const uint32_t sizeField = builder.GetObjectEntryOffset(10) + 8;
    // In a version 8 entry the size follows a 4-byte path ID and a 4-byte start, hence offset 8.
    // Version 15 has it at 12 because its path ID is twice as wide.
    PutLittleEndian(built, sizeField, LittleEndianAt(built, sizeField) + 1);
    EXPECT_EQ(-1, OpenedFile(built).result);
}

// ---- Reading objects back ----

TEST(SerializedFileTest, EveryVersionAndByteOrderReadsObjectsBackThroughTheStreamedRead)
{
    ObjectPtr<FileTestRecord> expected = MakeSampleRecord();
    // Both byte orders run for each version, so the streamed read is tested with and without
    // swapping on every table layout from 8 to 15.
    for (uint32_t version = 8; version <= 15; ++version)
        for (bool bigEndian : {false, true})
        {
            SCOPED_TRACE(testing::Message() << "version " << version << (bigEndian ? " big" : " little"));
            SerializedFileBuilder builder = SampleBuilder(version, bigEndian);
            const std::vector<uint8_t> bytes = builder.Build();
            // The object's first value (the name's length, 3) is stored in the file's byte order.
            EXPECT_EQ(bigEndian ? 3u : 0x03000000u, BigEndianAt(bytes, builder.GetObjectDataOffset(3)));

            OpenedFile file(bytes);
            ASSERT_EQ(0, file.result);
            EXPECT_TRUE(file->TypeTreesPresent());
            EXPECT_EQ(10, file->GetHighestPathID());

            ObjectPtr<FileTestRecord> record = Make<FileTestRecord>();
            // Created after the file is opened, so it sees just what the read logs. A mismatch
            // between stored and consumed size would appear here even if the fields came out
            // right.
            ConsoleCapture console;
            file->ReadObject(3, kSerializedFileReadModePreallocate, true, *record);
            EXPECT_EQ("", console.Text());
            ExpectSameRecord(*expected, *record);
            EXPECT_TRUE(record->IsPersistent());
            // An equal layout is the condition for the streamed read, so this shows that the
            // values above did not arrive through the slower safe read.
            EXPECT_EQ(StoredType::kLayoutEqual, file->GetStoredTypes().at(FileTestRecord::kClassID).comparisonState);

            ObjectPtr<TestThing> thing = Make<TestThing>();
            file->ReadObject(10, 1, false, *thing);
            EXPECT_STREQ("thing", thing->GetName());
            EXPECT_EQ(42, thing->m_Count);
        }
}

TEST(SerializedFileTest, FileOnDiskOpensThroughTheFileReader)
{
    const bool ownsRegistry = GetFileSystem() == nullptr;
    if (ownsRegistry)
        CreateFileSystem();
    // mkdtemp replaces the trailing X characters in place, so it needs a writable string. The
    // returned pointer refers to that string's buffer, which therefore has to live until rmdir.
    std::string folderTemplate = testing::TempDir() + "serialized-file-test-XXXXXX";
    char* folder = mkdtemp(folderTemplate.data());
    ASSERT_NE(nullptr, folder);
    const std::string path = std::string(folder) + "/sample";
    // Enough objects for the data to span several 7168-byte blocks.
    SerializedFileBuilder builder = SampleBuilder(15, true);
    ObjectPtr<TestThing> thing = Make<TestThing>();
    // The names alone take 9490 bytes, 10 of 14 characters, 90 of 15 and 500 of 16, so the data
    // cannot fit in one block. One object is reused for all entries, which works because each
    // AddObject takes the values as they are at that moment.
    for (int i = 0; i < 600; ++i)
    {
        thing->SetName(("thing number " + std::to_string(i)).c_str());
        thing->m_Count = i;
        builder.AddObject(100 + i, *thing);
    }
    ASSERT_TRUE(builder.WriteToFile(path.c_str()));

    SerializedFile* file = new SerializedFile();
    EXPECT_EQ(0, file->OpenForReading(path.c_str(), ResourceImageGroup(), 7168, 0, 0, -1));
    ObjectPtr<FileTestRecord> record = Make<FileTestRecord>();
    file->ReadObject(3, 1, true, *record);
    ExpectSameRecord(*MakeSampleRecord(), *record);
    // Backwards, so that blocks are revisited out of order.
    for (int i = 599; i >= 0; --i)
    {
        file->ReadObject(100 + i, 1, true, *thing);
        EXPECT_EQ(i, thing->m_Count);
        EXPECT_STREQ(("thing number " + std::to_string(i)).c_str(), thing->GetName());
    }
    // The file is released before its path is removed and before the file system it was opened
    // through may be destroyed.
    file->Release();

    unlink(path.c_str());
    rmdir(folder);
    if (ownsRegistry)
        DestroyFileSystem();
}

TEST(SerializedFileTest, FileInsideAContainerIsReadFromItsBaseOffset)
{
    // Version 8 has its metadata at the end and version 15 at the front, so both ways of finding
    // it are tested with a base offset. For version 8 the end has to come from the file's own
    // size, because 50 foreign bytes follow it in the container.
    for (uint32_t version : {8u, 15u})
    {
        SCOPED_TRACE(testing::Message() << "version " << version);
        const std::vector<uint8_t> inner = SampleBuilder(version, false).Build();
        // 36 bytes of something else before the file and 50 after it.
        std::vector<uint8_t> container(36, 0xAB);
        container.insert(container.end(), inner.begin(), inner.end());
        container.insert(container.end(), 50, 0xCD);

        SerializedFile* file = new SerializedFile();
        // The offsets stored in the inner file count from its own first byte, so the reader has to
        // add the base of 36 to each position.
        const int result = file->OpenForReading(new MemoryCacheReader(container.data(), container.size()), "bundle",
                                                ResourceImageGroup(), 0, 36, int64_t(container.size()));
        ASSERT_EQ(0, result);
        ObjectPtr<FileTestRecord> record = Make<FileTestRecord>();
        file->ReadObject(3, 1, true, *record);
        ExpectSameRecord(*MakeSampleRecord(), *record);
        file->Release();

        // A container that claims more than it holds.
        file = new SerializedFile();
        // Keeps the 36 leading bytes and all but the last byte of the inner file, while the call
        // below still passes the full container's size. The open has to notice what the reader
        // really holds.
        std::vector<uint8_t> cut(container.begin(), container.begin() + 36 + long(inner.size()) - 1);
        EXPECT_EQ(-1, file->OpenForReading(new MemoryCacheReader(cut.data(), cut.size()), "bundle",
                                           ResourceImageGroup(), 0, 36, int64_t(container.size())));
        file->Release();
    }
}

TEST(SerializedFileTest, DifferentStoredLayoutIsReadThroughTheSafeRead)
{
    // The safe read turns the stored SInt16 into an int through a registered conversion, so the
    // conversions have to be in place before the first read.
    RegisterDefaultConversions();
    ObjectPtr<FileTestRecordV1> old = Make<FileTestRecordV1>();
    old->SetName("old");
    old->m_Short = 5;
    // Needs both bytes and the sign. Stored as 0xFED4, it would come out as 65236 without sign
    // extension, so a wrong conversion cannot pass unnoticed.
    old->m_Int = -300;
    old->m_Float = 2.5f;
    old->m_Flag = true;
    old->m_Values = {1, 2};
    for (uint32_t version : {9u, 15u})
        for (bool bigEndian : {false, true})
        {
            SCOPED_TRACE(testing::Message() << "version " << version << (bigEndian ? " big" : " little"));
            SerializedFileBuilder builder;
            builder.SetFormatVersion(version);
            builder.SetBigEndian(bigEndian);
            // The third argument stores the object under FileTestRecord's ID while its bytes and
            // layout come from the older class. This is what a file looks like after a class has
            // changed.
            builder.AddObject(1, *old, FileTestRecord::kClassID);
            builder.AddObject(2, *old, FileTestRecord::kClassID);
            OpenedFile file(builder.Build());
            ASSERT_EQ(0, file.result);

            // Two objects share one stored type, so the second read runs after the layouts have
            // already been compared and has to take the safe path again.
            for (int64_t pathID : {1, 2})
            {
                // Starts from a filled record rather than an empty one. Otherwise values left over
                // from before the read could not be told from values that were properly reset.
                ObjectPtr<FileTestRecord> record = MakeSampleRecord();
                ConsoleCapture console;
                file->ReadObject(pathID, 1, true, *record);
                EXPECT_EQ("", console.Text());
                EXPECT_STREQ("old", record->GetName());
                EXPECT_EQ(5, record->m_Short);
                EXPECT_EQ(-300, record->m_Int) << "SInt16 converted to int";
                EXPECT_EQ(2.5f, record->m_Float);
                EXPECT_TRUE(record->m_Flag);
                EXPECT_EQ((std::vector<int32_t>{1, 2}), record->m_Values);
                // Absent from the stored layout: reset, not kept from before the read.
                EXPECT_EQ(0.0, record->m_Double);
                EXPECT_EQ(0, record->m_Long);
            }
            EXPECT_EQ(StoredType::kLayoutDiffers, file->GetStoredTypes().at(FileTestRecord::kClassID).comparisonState);
        }
}

TEST(SerializedFileTest, StreamedReadThatFallsShortReportsTheMismatch)
{
    ObjectPtr<FileTestRecord> record = MakeSampleRecord();
    std::vector<uint8_t> bytes = StreamedBytes(*record);
    const size_t stored = bytes.size();
    // The object now claims four more bytes than its fields use. The fields are intact, so the
    // values can be read in full and just the final position is wrong.
    bytes.insert(bytes.end(), 4, 0);
    TypeTree layout;
    // The layout is built from the running class with the same transfer flags as the bytes, so the
    // stored type compares equal and the object goes through the streamed read, which reports the
    // size difference.
    TypeTreeBuildTransfer::BuildObjectTypeTree(*record, layout, kTransferSerializedFileIO);
    SerializedFileBuilder builder;
    builder.AddRawObject(1, FileTestRecord::kClassID, bytes, &layout);
    OpenedFile file(builder.Build());
    ASSERT_EQ(0, file.result);

    ObjectPtr<FileTestRecord> read = Make<FileTestRecord>();
    ConsoleCapture console;
    file->ReadObject(1, 1, true, *read);
    EXPECT_TRUE(console.Contains(Format("Mismatched serialization in the builtin class 'FileTestRecord'. (Read %d "
                                        "bytes but expected %d bytes)",
                                        int(stored), int(stored + 4))))
        << console.Text();
    // The mismatch is a message, not a failed read: the fields still have their values.
    ExpectSameRecord(*record, *read);
}

// ---- Metadata checks ----

TEST(SerializedFileTest, EngineVersionIsCheckedOnlyForFilesWithoutTypeTrees)
{
    struct Case
    {
        const char* engineVersion;
        bool typeTrees;
        bool withObject;
        uint32_t options;
        int result;
    };
    // If the text holds a line break, the number after it decides: "anything\n2" opens although
    // its text differs, and "5.2.5f1\n3" is refused although its text matches. Type trees, a file
    // without objects or the built-in resources option each let a differing version through.
    const Case cases[] = {
        {"5.2.5f1", false, true, 0, 0},
        {"anything\n2", false, true, 0, 0},
        {"5.2.5f1\n3", false, true, 0, -1},
        {"5.2.5f2", false, true, 0, -1},
        {"5.2.5f2", true, true, 0, 0},
        {"5.2.5f2", false, false, 0, 0},
        {"5.2.5f2", false, true, kSerializedFileBuiltinResources, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << '"' << c.engineVersion << "\" trees " << c.typeTrees);
        // SampleBuilder adds the two objects, while a default builder has none. This is how the
        // case without objects is made.
        SerializedFileBuilder builder = c.withObject ? SampleBuilder(15, false) : SerializedFileBuilder();
        builder.SetEngineVersion(c.engineVersion);
        builder.SetTypeTreesPresent(c.typeTrees);
        ConsoleCapture console;
        OpenedFile file(builder.Build(), c.options, "Data/level0");
        EXPECT_EQ(c.result, file.result);
        const std::string message = Format("Invalid serialized file version. File: \"Data/level0\". Expected version: "
                                           "5.2.5f1. Actual version: %s.",
                                           c.engineVersion);
        // Checks both directions: a refused file logs the message and an accepted file does not.
        EXPECT_EQ(c.result != 0, console.Contains(message)) << console.Text();
        if (c.result != 0)
        {
            EXPECT_FALSE(file->HasObject(3)) << "no object of a failed file";
        }
    }
}

TEST(SerializedFileTest, WithoutTypeTreesObjectsUseTheStreamedReadAndBuiltinObjectsAreHidden)
{
    for (bool bigEndian : {false, true})
    {
        SerializedFileBuilder builder = SampleBuilder(15, bigEndian);
        // Without type trees there is no stored layout to compare, so the bytes are read as the
        // running layout. The record matches here because it was written by the same class.
        builder.SetTypeTreesPresent(false);
        OpenedFile file(builder.Build(), kSerializedFileBuiltinResources);
        ASSERT_EQ(0, file.result);
        EXPECT_FALSE(file->TypeTreesPresent());
        ObjectPtr<FileTestRecord> record = Make<FileTestRecord>();
        file->ReadObject(3, 1, true, *record);
        ExpectSameRecord(*MakeSampleRecord(), *record);
        // The built-in resources option sets these hide flags on objects as they are read; 0x3F is
        // the six lowest bits.
        EXPECT_EQ(0x3Fu, record->GetHideFlags());
    }
}

TEST(SerializedFileTest, WrongPlatformAndTooNewVersionsAreRefused)
{
    SerializedFileBuilder builder = SampleBuilder(15, false);
    builder.SetTargetPlatform(13);
    {
        ConsoleCapture console;
        EXPECT_EQ(-1, OpenedFile(builder.Build()).result);
        EXPECT_TRUE(console.Contains("The file can not be loaded because it was created for another build target "
                                     "that is not compatible with this platform.\nPlease make sure to build "
                                     "AssetBundles using the build target platform that it is used by.\nFile's "
                                     "Build target is: 13\n"))
            << console.Text();
    }

    // The platform goes back to the accepted value first, so the version is the one thing left to
    // refuse.
    builder.SetTargetPlatform(9);
    builder.SetFormatVersion(16);
    EXPECT_EQ(1, OpenedFile(builder.Build()).result);
    // Exactly 20 bytes of version 16: too new before any size check.
    std::vector<uint8_t> header(20, 0);
    // The version is the big-endian word at bytes 8 to 11, so its lowest byte is at 11. All other
    // header words stay zero.
    header[11] = 16;
    EXPECT_EQ(1, OpenedFile(header).result);
    header[11] = 1;
    EXPECT_EQ(-1, OpenedFile(header).result);
}

// ---- Damaged files ----

TEST(SerializedFileTest, EveryTruncationFailsCleanly)
{
    for (uint32_t version : {8u, 10u, 15u})
        for (bool bigEndian : {false, true})
        {
            SCOPED_TRACE(testing::Message() << "version " << version << (bigEndian ? " big" : " little"));
            const std::vector<uint8_t> bytes = SampleBuilder(version, bigEndian).Build();
            // Shows that the uncut file opens, so each failure below comes from the cut alone.
            ASSERT_EQ(0, OpenedFile(bytes).result);
            for (size_t length = 0; length < bytes.size(); ++length)
            {
                // Each length gets its own allocation of exactly that size, so a read past the cut
                // leaves the buffer instead of landing in the rest of the file. Length 0 covers an
                // empty source.
                OpenedFile file(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(length)));
                ASSERT_EQ(-1, file.result) << "length " << length;
                // A failed open must not leave a partly filled table, whatever point the parsing
                // had reached.
                EXPECT_TRUE(file->GetObjects().empty());
            }
        }
}

TEST(SerializedFileTest, ObjectEndingPastTheFileFailsTheWholeFile)
{
    SerializedFileBuilder builder = SampleBuilder(15, false);
    std::vector<uint8_t> bytes = builder.Build();
    // In a version 15 entry the size follows the 8-byte path ID and the 4-byte start.
    const uint32_t sizeField = builder.GetObjectEntryOffset(10) + 12;
    const uint32_t size = LittleEndianAt(bytes, sizeField);
    ASSERT_EQ(bytes.size(), builder.GetObjectDataOffset(10) + size) << "the last object ends the file";
    PutLittleEndian(bytes, sizeField, size + 1);
    OpenedFile file(bytes);
    EXPECT_EQ(-1, file.result);
    // The damage is in object 10, yet object 3 is gone as well: one bad entry discards the whole
    // table.
    EXPECT_FALSE(file->HasObject(3));
    // A start that overflows 32 bits with the size.
    PutLittleEndian(bytes, sizeField, 0xFFFFFFFFu);
    // Added in 32 bits the sum would wrap: a start of 4096 plus 0xFFFFFFFF gives 4095, which looks
    // like an end inside the file. The check has to hold without that wrap.
    EXPECT_EQ(-1, OpenedFile(bytes).result);
}

TEST(SerializedFileTest, CountsLargerThanTheBytesLeftAreRefused)
{
    // Version 13: no alignment inside the table, so every count sits at a known place.
    SerializedFileBuilder builder = SampleBuilder(13, false);
    // Gives an external count of 1, a value that tells its position apart from the zero script
    // count just before it.
    builder.AddExternal("other");
    const std::vector<uint8_t> bytes = builder.Build();
    // The header's 20 bytes, the version text with its terminator, the platform word and one
    // single byte put the type count at offset 33.
    const uint32_t typeCount = 20 + 8 + 4 + 1;
    const uint32_t objectCount = builder.GetObjectEntryOffset(3) - 4;
    // Object 10 is the last entry and version 13 entries take 20 bytes, so the script count
    // follows directly. As it is zero, the external count comes four bytes later.
    const uint32_t scriptCount = builder.GetObjectEntryOffset(10) + 20;
    const uint32_t externalCount = scriptCount + 4;
    // These checks confirm the computed positions. Without them a wrong offset would damage some
    // other field, and the refusals below would prove nothing about counts.
    ASSERT_EQ(2u, LittleEndianAt(bytes, typeCount));
    ASSERT_EQ(2u, LittleEndianAt(bytes, objectCount));
    ASSERT_EQ(0u, LittleEndianAt(bytes, scriptCount));
    ASSERT_EQ(1u, LittleEndianAt(bytes, externalCount));
    // The three values test different mistakes: 0x7FFFFFFF overflows when multiplied by an entry
    // size, 0x00100000 is an ordinary number that is still far too large for this file, and
    // 0x80000000 is negative when read as a signed count.
    for (uint32_t at : {typeCount, objectCount, scriptCount, externalCount})
        for (uint32_t count : {0x7FFFFFFFu, 0x00100000u, 0x80000000u})
        {
            SCOPED_TRACE(testing::Message() << "count at " << at << " = " << count);
            std::vector<uint8_t> damaged = bytes;
            PutLittleEndian(damaged, at, count);
            EXPECT_EQ(-1, OpenedFile(damaged).result);
        }
}

// ---- Object table, externals and class remapping ----

TEST(SerializedFileTest, ObjectTableQueriesExternalsAndClassRemaps)
{
    for (bool bigEndian : {false, true})
    {
        SerializedFileBuilder builder = SampleBuilder(15, bigEndian);
        // The third word has four different bytes, so a missing swap in either byte order changes
        // it.
        const GUID guid = {{1, 2, 0x01020304, 4}};
        // The returned index starts at 1, while GetExternal below starts at 0. The same entry is
        // thus 1 in object references and 0 in the list.
        EXPECT_EQ(1, builder.AddExternal("library/other", guid, 3));
        const int16_t script = builder.AddScriptType({1, 77});
        // Classes 241 and 1012 are stored here, but the file reports 240 and 1011 below, because
        // old class IDs are remapped on loading. Empty data is enough, since these objects are not
        // read.
        builder.AddRawObject(20, 241, {}, nullptr, 0, script);
        builder.AddRawObject(21, 1012, {});
        builder.SetStripped(21, true);
        OpenedFile file(builder.Build());
        ASSERT_EQ(0, file.result);

        EXPECT_TRUE(file->HasObject(3));
        EXPECT_FALSE(file->HasObject(4));
        EXPECT_EQ(-1, file->GetClassID(4));
        EXPECT_EQ(240, file->GetClassID(20));
        EXPECT_EQ(1011, file->GetClassID(21));
        EXPECT_EQ(1, file->FindObject(21)->stripped);
        EXPECT_EQ(21, file->GetHighestPathID());

        std::vector<int64_t> producible;
        file->ListProducibleObjects(producible);
        EXPECT_EQ((std::vector<int64_t>{3, 10}), producible) << "unregistered classes are not producible";

        int32_t classID = 0;
        LocalObjectIdentifier scriptReference;
        MemLabel label = kMemDefault;
        EXPECT_FALSE(file->GetObjectCreationInfo(4, classID, scriptReference, label));
        ASSERT_TRUE(file->GetObjectCreationInfo(3, classID, scriptReference, label));
        EXPECT_EQ(FileTestRecord::kClassID, classID);
        // An object without a script gets the file index -1, which tells it apart from a real
        // reference such as {1, 77}.
        EXPECT_EQ((LocalObjectIdentifier{-1, 0}), scriptReference);
        EXPECT_EQ(kMemBaseObject, label);
        ASSERT_TRUE(file->GetObjectCreationInfo(20, classID, scriptReference, label));
        EXPECT_EQ((LocalObjectIdentifier{1, 77}), scriptReference);

        ASSERT_EQ(1u, file->GetExternalCount());
        // Held as a reference across AddExternalReference on purpose. The last check reads through
        // it again, so the list has to keep its entries in place as it grows; storage that
        // reallocates would leave it dangling.
        const ExternalReference& external = file->GetExternal(0);
        EXPECT_EQ("library/other", std::string(external.pathName.c_str()));
        EXPECT_EQ(3, external.type);
        EXPECT_EQ(0, memcmp(guid.data, external.guid.data, sizeof(guid.data)));

        ExternalReference added;
        added.pathName = "library/added";
        file->AddExternalReference(added);
        EXPECT_EQ(2u, file->GetExternalCount());
        EXPECT_EQ("library/added", std::string(file->GetExternal(1).pathName.c_str()));
        EXPECT_EQ("library/other", std::string(external.pathName.c_str())) << "earlier entries do not move";
    }
}

TEST(SerializedFileTest, OldFilesFindTheScriptReferenceOfBehaviours)
{
    // A behaviour layout: m_GameObject (8 bytes), m_Enabled (1 byte, aligned), m_Script.
    auto behaviourTree = [](int32_t gameObjectSize) {
        TypeTree tree;
        TypeTreeNode& root = tree.GetNode(0);
        root.m_TypeNameOffset = tree.InternName("MonoBehaviour");
        root.m_FieldNameOffset = tree.InternName("Base");
        const struct
        {
            const char* name;
            const char* type;
            // A negative size stands for a field without a fixed length. The position of m_Script
            // is the sum of the sizes before it, so it cannot be worked out once one of them is
            // negative.
            int32_t size;
            uint32_t flags;
        } fields[] = {{"m_GameObject", "PPtr<GameObject>", gameObjectSize, 0},
                      {"m_Enabled", "UInt8", 1, kTypeTreeAlignBytesFlag},
                      {"m_Script", "PPtr<MonoScript>", 8, 0}};
        for (const auto& field : fields)
        {
            const int32_t node = tree.AddChildNode(0);
            tree.GetNode(node).m_TypeNameOffset = tree.InternName(field.type);
            tree.GetNode(node).m_FieldNameOffset = tree.InternName(field.name);
            tree.GetNode(node).m_ByteSize = field.size;
            tree.GetNode(node).m_MetaFlags = field.flags;
        }
        return tree;
    };
    auto build = [&](const TypeTree& tree, int32_t scriptPathID, const char* externalName) {
        SerializedFileBuilder builder;
        // At this version the script reference comes out of the object's own bytes: the stored
        // layout gives the offset of m_Script, and the loader fills the script list from there.
        builder.SetFormatVersion(10);
        builder.AddExternal(externalName);
        // Eight bytes for m_GameObject, one for m_Enabled and three of padding put m_Script at
        // offset 12.
        std::vector<uint8_t> bytes(12, 0);
        // A script pointer is a file index followed by a path ID. File index 1 refers to the
        // external added above, so its name decides what the path ID means.
        const int32_t script[2] = {1, scriptPathID};
        bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(script), reinterpret_cast<const uint8_t*>(script + 2));
        builder.AddRawObject(1, 114, bytes, &tree);
        // Has the same script as object 1, so that the list can be seen to share one entry between
        // them.
        builder.AddRawObject(2, 114, bytes, &tree);
        return builder.Build();
    };

    const TypeTree fixed = behaviourTree(8);
    {
        OpenedFile file(build(fixed, 55, "library/scripts"));
        ASSERT_EQ(0, file.result);
        ASSERT_EQ(1u, file->GetScriptReferences().size()) << "one entry per distinct script";
        EXPECT_EQ((LocalObjectIdentifier{1, 55}), file->GetScriptReferences()[0]);
        // Checked on the second object, whose index has to point at the entry the first one
        // created.
        EXPECT_EQ(0, file->FindObject(2)->scriptTypeIndex);
        EXPECT_EQ(114, file->GetClassID(1));
    }
    {
        // Both the library name and path ID 12000 differ from the case above, and the result is a
        // changed class with no script entry at all.
        OpenedFile file(build(fixed, 12000, "library/nuvra default resources"));
        ASSERT_EQ(0, file.result);
        EXPECT_EQ(218, file->GetClassID(1)) << "the built-in terrain script becomes a Terrain";
        EXPECT_EQ(-1, file->FindObject(1)->scriptTypeIndex);
    }
    {
        ConsoleCapture console;
        // With m_GameObject of unknown size the script cannot be located, and the whole file is
        // refused instead of opening with behaviours that lack a script.
        OpenedFile file(build(behaviourTree(-1), 55, "library/scripts"));
        EXPECT_EQ(-1, file.result);
        EXPECT_TRUE(console.Contains("Script extraction failure"));
    }
}
