/*
 * Checks how a `PPtr` is written, read, described and remapped by a transfer, and how it resolves
 * to a live object. The transfer tests run the pointer functions against a `RecordingTransfer`,
 * which logs the calls and holds the bytes; a round trip copies the writer's bytes into a second,
 * reading transfer. With `kTransferSerializedFileIO` set, IDs are converted through the
 * process-wide persistent manager hooks, which `ScopedFileMapping` installs for the length of a
 * test. The dereference test works on real objects from `CreateTestObject` instead.
 */
#include "engine/core/Objects/PPtr.h"

#include "engine/core/Objects/ObjectHooks.h"
#include "tests/engine/core/Objects/ObjectTestClasses.h"
#include "tests/engine/core/Objects/RecordingTransfer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Nuvra::Object;
using Strings = std::vector<std::string>;

namespace
{
// A persistent manager that maps instance ID n to (file 1, path 1000 + n) and back.
struct ScopedFileMapping
{
    ScopedFileMapping()
    {
        PersistentManagerHooks hooks{};
        hooks.instanceIDToSerializedObjectIdentifier = [](int32_t id, int32_t& fileID, int64_t& pathID) {
            // A null ID leaves both outputs as the caller passed them. The file case with ID 0
            // expects (0, 0), so the caller has to start them at zero.
            if (id == 0)
                return;
            fileID = 1;
            pathID = 1000 + id;
        };
        hooks.serializedObjectIdentifierToInstanceID = [](int32_t fileID, int64_t pathID) -> int32_t {
            if (fileID == 0 && pathID == 0)
                return 0;
            // Undoes the mapping above for file 1: path 1007 gives 1007 - 1000 + 0 = 7. Other
            // files are shifted by 100000 each, so the same path in file 2 gives 100007.
            return int32_t(pathID - 1000) + 100000 * (fileID - 1);
        };
        SetPersistentManagerHooks(&hooks);
    }
    ~ScopedFileMapping() { SetPersistentManagerHooks(nullptr); }
};

// The expected log of one pointer field: the outer entry with meta flags 0, then two children with
// meta flags 1, each closed by its own "end".
Strings PointerLog(int32_t fileID, int64_t pathID)
{
    return {"begin m_Target PPtr<TestThing> 0", "begin m_FileID int 1", "int32 " + std::to_string(fileID), "end",
            "begin m_PathID SInt64 1", "int64 " + std::to_string(pathID), "end", "end"};
}
} // namespace

TEST(PPtrTransfer, WritesInstanceIDOrFileIdentifiersAndReadsThemBack)
{
    ScopedFileMapping mapping;
    // Outside a file the instance ID itself goes into the file ID slot and the path ID is 0, so
    // -12 is stored as (-12, 0). In a file the mapping applies, and 7 becomes (1, 1007).
    struct Case
    {
        uint32_t flags;
        int32_t instanceID;
        int32_t writtenFileID;
        int64_t writtenPathID;
    };
    const Case kCases[] = {
        {kTransferNoFlags, -12, -12, 0},
        {kTransferNoFlags, 0, 0, 0},
        {kTransferSerializedFileIO, 7, 1, 1007},
        {kTransferSerializedFileIO, 0, 0, 0},
        // The loading-thread flag changes how pointers resolve, not how they are stored.
        {kTransferSerializedFileIO | kTransferLoadingThread, 9, 1, 1009},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << " id " << c.instanceID);
        RecordingTransfer writer(RecordingTransfer::kWrite, c.flags);
        PPtr<TestThing> pointer(c.instanceID);
        TransferPPtr(writer, "m_Target", "PPtr<TestThing>", pointer);
        EXPECT_EQ(writer.log, PointerLog(c.writtenFileID, c.writtenPathID));
        // A 32-bit file ID and a 64-bit path ID, no padding.
        EXPECT_EQ(writer.bytes.size(), 12u);

        RecordingTransfer reader(RecordingTransfer::kRead, c.flags);
        reader.bytes = writer.bytes;
        // Starts at a value that no case expects, so a read that leaves the pointer alone fails
        // even for the null cases.
        PPtr<TestThing> back(555);
        TransferPPtr(reader, "m_Target", "PPtr<TestThing>", back);
        EXPECT_EQ(back.GetInstanceID(), c.instanceID);
        // Both children were consumed, which a field stored after the pointer would depend on.
        EXPECT_EQ(reader.cursor, 12u);
    }
}

TEST(PPtrTransfer, SafeReadOfMissingChildren)
{
    ScopedFileMapping mapping;
    // File: the stored pointer lacks "m_PathID", so (file ID, 0) is converted.
    RecordingTransfer writer(RecordingTransfer::kWrite, kTransferNoFlags);
    int32_t fileID = 1;
    TransferField(writer, "m_FileID", fileID, 1);
    RecordingTransfer fileReader(RecordingTransfer::kRead, kTransferSerializedFileIO);
    fileReader.bytes = writer.bytes;
    fileReader.absent = {"m_PathID"};
    int32_t id = 555;
    TransferPPtrValue(fileReader, id, 0);
    // The conversion gets (1, 0): 0 - 1000 + 100000 * 0 = -1000. The odd result shows that the
    // missing path ID counted as 0 and that the start value 555 was replaced.
    EXPECT_EQ(id, -1000);

    // Not a file: a missing "m_FileID" leaves the instance ID as it was.
    RecordingTransfer plainReader(RecordingTransfer::kRead, kTransferNoFlags);
    plainReader.absent = {"m_FileID", "m_PathID"};
    id = -42;
    TransferPPtrValue(plainReader, id, 0);
    EXPECT_EQ(id, -42);

    // A missing field as a whole is left alone.
    RecordingTransfer missing(RecordingTransfer::kRead, kTransferSerializedFileIO);
    // The file flag is set on purpose: had the conversion run on (0, 0), the pointer would have
    // become 0 instead of keeping -42.
    missing.absent = {"m_Target"};
    PPtr<TestThing> pointer(-42);
    TransferPPtr(missing, "m_Target", "PPtr<TestThing>", pointer);
    EXPECT_EQ(pointer.GetInstanceID(), -42);
}

TEST(PPtrTransfer, TypeTreeAndRemap)
{
    RecordingTransfer tree(RecordingTransfer::kTypeTree, kTransferNoFlags);
    PPtr<TestThing> pointer(-12);
    TransferPPtr(tree, "m_Target", "PPtr<TestThing>", pointer);
    // The type tree pass walks the same two children as a write and logs the current value,
    // without changing the pointer.
    EXPECT_EQ(tree.log, PointerLog(-12, 0));
    EXPECT_EQ(pointer.GetInstanceID(), -12);

    for (bool writeBack : {false, true})
    {
        RecordingTransfer remap(RecordingTransfer::kRemap, kTransferNoFlags);
        // The callback turns -12 into -112; whether that result reaches the pointer depends on
        // `writeBack` alone.
        remap.remap = [](int32_t id, uint32_t) { return id - 100; };
        remap.writeBack = writeBack;
        PPtr<TestThing> target(-12);
        TransferPPtr(remap, "m_Target", "PPtr<TestThing>", target, 0x4000);
        EXPECT_EQ(target.GetInstanceID(), writeBack ? -112 : -12);
        // A remap sees one ID instead of the two children. The meta flags 0x4000 appear in
        // decimal, as 16384, both on the field and in the callback's argument.
        EXPECT_EQ(remap.log,
                  (Strings{"begin m_Target PPtr<TestThing> 16384", "remap -12 16384", "end"}));
    }
}

TEST(PPtrTransfer, ArraysCarryCountThenElements)
{
    DynamicArray<int32_t> ids;
    ids.PushBack(-12);
    ids.PushBack(0);
    ids.PushBack(-16);
    RecordingTransfer writer(RecordingTransfer::kWrite, kTransferNoFlags);
    TransferPPtrArray(writer, "preloadedAssets", "PPtr<Object>", ids);
    // A 4-byte count and three pointers of 12 bytes, 40 bytes together.
    EXPECT_EQ(writer.bytes.size(), 4u + 3u * 12u);
    EXPECT_EQ(writer.log.front(), "begin preloadedAssets vector 0");
    EXPECT_EQ(writer.log[1], "array 3");

    RecordingTransfer reader(RecordingTransfer::kRead, kTransferNoFlags);
    reader.bytes = writer.bytes;
    DynamicArray<int32_t> back;
    // An old element shows that reading replaces the content: appending would give four elements
    // with 99 in front.
    back.PushBack(99);
    TransferPPtrArray(reader, "preloadedAssets", "PPtr<Object>", back);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0], -12);
    EXPECT_EQ(back[1], 0);
    EXPECT_EQ(back[2], -16);

    // Count 0: an empty array and no element read.
    RecordingTransfer emptyWriter(RecordingTransfer::kWrite, kTransferNoFlags);
    DynamicArray<int32_t> none;
    TransferPPtrArray(emptyWriter, "preloadedAssets", "PPtr<Object>", none);
    RecordingTransfer emptyReader(RecordingTransfer::kRead, kTransferNoFlags);
    emptyReader.bytes = emptyWriter.bytes;
    // `back` still holds the three elements read above, so this also proves that a count of 0
    // clears the array.
    TransferPPtrArray(emptyReader, "preloadedAssets", "PPtr<Object>", back);
    EXPECT_TRUE(back.empty());
    EXPECT_EQ(emptyReader.cursor, 4u);

    // The type tree visits one prototype element and leaves the array alone.
    RecordingTransfer tree(RecordingTransfer::kTypeTree, kTransferNoFlags);
    TransferPPtrArray(tree, "preloadedAssets", "PPtr<Object>", none);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(tree.log[2], "begin data PPtr<Object> 0");

    // Remapping applies the caller's meta flags to every element.
    RecordingTransfer remap(RecordingTransfer::kRemap, kTransferNoFlags);
    remap.writeBack = true;
    // With meta 8, -12 becomes -20 and -16 becomes -24. The callback itself keeps 0 as null.
    remap.remap = [](int32_t id, uint32_t meta) { return id == 0 ? 0 : id - int32_t(meta); };
    TransferPPtrArray(remap, "preloadedAssets", "PPtr<Object>", ids, 8);
    EXPECT_EQ(ids[0], -20);
    EXPECT_EQ(ids[1], 0);
    EXPECT_EQ(ids[2], -24);
}

TEST(PPtrDereference, TypedPointerRefusesOtherClasses)
{
    TestThing* thing = CreateTestObject<TestThing>();
    TestGlobalManager* manager = CreateTestObject<TestGlobalManager>();
    PPtr<TestThing> toThing(thing);
    // Building the pointer from an ID does not check the class; the mismatch shows up in `Get`,
    // which returns null.
    PPtr<TestThing> toManager(manager->GetInstanceID());
    PPtr<Object> anything(manager->GetInstanceID());
    EXPECT_EQ(toThing.Get(), thing);
    EXPECT_EQ(toThing->GetInstanceID(), thing->GetInstanceID());
    EXPECT_EQ(toManager.Get(), nullptr);
    EXPECT_EQ(anything.Get(), manager);
    EXPECT_TRUE(toThing.IsValid());
    EXPECT_EQ(PPtr<TestThing>(nullptr).GetInstanceID(), 0);
    // The pointer keeps an ID and looks the object up again, so after this it resolves to null
    // instead of a stale address.
    DestroySingleObject(thing);
    EXPECT_EQ(toThing.Get(), nullptr);
    EXPECT_FALSE(toThing.IsValid());
    DestroySingleObject(manager);
}
