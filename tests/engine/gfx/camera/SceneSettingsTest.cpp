// The scene settings manager: its stored layout (blob, padding, both pointer tables), a blob
// that does not parse loading as null and a real one loading and written back, damaged counts
// refused within the bytes left, the remap order and the type tree.
#include "engine/gfx/camera/SceneSettings.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/Object.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/serialize/ConversionTable.h"
#include "engine/serialize/CopySerializedData.h"
#include "engine/serialize/GenerateIDFunctor.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/ReferenceRemapTransfer.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "engine/serialize/TypeTree.h"
#include "engine/serialize/TypeTreeBuildTransfer.h"
#include "engine/serialize/TypeTreeNode.h"
#include "engine/serialize/TypeTreeNodeRef.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/gfx/mesh/MeshTransferUtility.h"
#include "engine/serialize/SerializedFile.h"
#include "tools/occlusion/OcclusionBlobWriter.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using Nuvra::SceneSettings;

namespace
{
// Scene settings stored without "m_PVSData" (only the objects table).
class StoredTablesOnly : public Nuvra::LevelGameManager
{
public:
    // The class has an ID of its own so that it can be produced, but the test writes it to the
    // file under the ID of SceneSettings. The reader then meets scene settings whose stored type
    // lacks the blob.
    static constexpr int32_t kClassID = 319;
    StoredTablesOnly(MemLabel label, ObjectCreationMode mode) : Nuvra::LevelGameManager(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override
    {
        Nuvra::LevelGameManager::TransferFields(transfer);
        TransferVectorField(transfer, "m_PVSObjectsArray", objects, 0, 0, 12, false,
                            [](Transfer& t, int32_t& id) { TransferPPtr(t, "data", "PPtr<Renderer>", id); });
    }
    static void RegisterClassRecord()
    {
        RegisterClassWithBase(kClassID, Nuvra::LevelGameManager::kClassID, &Nuvra::LevelGameManager::RegisterClassRecord,
                              "StoredTablesOnly", int32_t(sizeof(StoredTablesOnly)),
                              &ProduceObjectOfClass<StoredTablesOnly>, false);
    }
    std::vector<int32_t> objects;
};

// Makes scene settings objects, feeds them hand-built byte streams and destroys them after each
// test.
class SceneSettingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The class registry outlives a single test, so it is filled just once. The inner check
        // avoids registering the callbacks again when the classes are already known but scene
        // settings are not.
        if (FindClassByID(SceneSettings::kClassID) == nullptr)
        {
            if (FindClassByID(28) == nullptr)
            {
                RegisterCoreClassCallbacks();
                RegisterGfxClassCallbacks();
            }
            InitializeClassRegistry();
        }
        RegisterDefaultConversions();
    }
    void TearDown() override
    {
        for (SceneSettings* settings : made)
            DestroySingleObject(settings);
    }
    // The fixture keeps the pointer and destroys the object in TearDown, so a test must not
    // destroy it itself.
    SceneSettings* Make()
    {
        made.push_back(static_cast<SceneSettings*>(
            Nuvra::Object::Produce(SceneSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
        return made.back();
    }
    // Reads `bytes` into a fresh object; answers where the read stopped.
    size_t Read(SceneSettings& settings, const std::vector<uint8_t>& bytes)
    {
        MemoryCacheReader source(bytes.data(), bytes.size());
        StreamReadTransfer transfer(0, kMemDefault);
        // Limits the cursor to exactly these bytes. A stored count can then be compared with what
        // is left in the stream.
        transfer.GetCursor().Begin(source, 0, bytes.size());
        settings.TransferFields(transfer);
        return transfer.GetCursor().End();
    }
    std::vector<SceneSettings*> made;
};

// Writes the lowest byte first, so 5 becomes 05 00 00 00.
void AppendStored32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int k = 0; k < 4; ++k)
        out.push_back(uint8_t(value >> (8 * k)));
}

// A stored pointer takes 12 bytes: a four-byte file ID and an eight-byte path ID. The instance ID
// goes into the first and the path ID stays 0; the tests rely on reading the same number back.
void AppendStoredPPtr(std::vector<uint8_t>& out, int32_t instanceID)
{
    AppendStored32(out, uint32_t(instanceID));
    AppendStored32(out, 0);
    AppendStored32(out, 0);
}

std::vector<int32_t> Ids(const DynamicArray<int32_t>& ids)
{
    return std::vector<int32_t>(ids.begin(), ids.end());
}

// A five-byte blob (three bytes of padding), renderers {7, 8}, portal {9}.
std::vector<uint8_t> StoredScene()
{
    // The stream is 56 bytes long: blob size at 0, blob at 4 to 8, padding at 9 to 11, renderer
    // count at 12, renderers at 16 to 39, portal count at 40, portal at 44 to 55. The test for
    // damaged counts patches it at 0, 12 and 40, so a change here must be carried over there.
    std::vector<uint8_t> bytes;
    AppendStored32(bytes, 5);
    for (uint8_t b : {1, 2, 3, 4, 5})
        bytes.push_back(b);
    bytes.insert(bytes.end(), 3, 0);
    AppendStored32(bytes, 2);
    AppendStoredPPtr(bytes, 7);
    AppendStoredPPtr(bytes, 8);
    AppendStored32(bytes, 1);
    AppendStoredPPtr(bytes, 9);
    return bytes;
}
} // namespace

TEST_F(SceneSettingsTest, ABlobThatDoesNotParseLoadsAsNullAndBothTablesStay)
{
    SceneSettings* settings = Make();
    const std::vector<uint8_t> bytes = StoredScene();
    // All 56 bytes are consumed although the blob is no occlusion data. Its stored size and
    // padding move the cursor on, so the tables behind it are still read from the right place.
    EXPECT_EQ(Read(*settings, bytes), bytes.size());
    EXPECT_EQ(Ids(settings->GetPVSObjectsArray()), (std::vector<int32_t>{7, 8}));
    EXPECT_EQ(Ids(settings->GetPVSPortalsArray()), (std::vector<int32_t>{9}));
    EXPECT_FALSE(settings->HasOcclusionData());

    // Written back with an empty blob.
    DynamicArray<uint8_t> written;
    // The five bytes were not kept after failing to parse, so a size of 0 is written. An empty
    // blob needs no padding, and the renderer count follows directly at offset 4.
    ASSERT_TRUE(WriteObjectToBuffer(*settings, written, 0));
    std::vector<uint8_t> expected;
    AppendStored32(expected, 0);
    AppendStored32(expected, 2);
    AppendStoredPPtr(expected, 7);
    AppendStoredPPtr(expected, 8);
    AppendStored32(expected, 1);
    AppendStoredPPtr(expected, 9);
    EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), expected);
}

// Loads a blob made by the occlusion writer and expects the same stream back, byte for byte.
TEST_F(SceneSettingsTest, AnOcclusionBlobLoadsAndIsWrittenBackAsItsBytes)
{
    OcclusionBlobWriter writer;
    writer.AddObject(0, OcclusionBlobWriter::CenteredBox(0, 0, 5, 1, 1, 1));
    writer.AddOccluder(OcclusionBlobWriter::CenteredBox(0, 0, 2, 3, 3, 0.1f));
    const std::vector<uint8_t> blob = writer.Write();
    std::vector<uint8_t> bytes;
    AppendStored32(bytes, uint32_t(blob.size()));
    // No padding is added, which is correct as long as the blob's size is a multiple of four. With
    // any other size the read would look for the renderer count too far on.
    bytes.insert(bytes.end(), blob.begin(), blob.end());
    AppendStored32(bytes, 1);
    AppendStoredPPtr(bytes, 7);
    AppendStored32(bytes, 0);
    SceneSettings* settings = Make();
    EXPECT_EQ(Read(*settings, bytes), bytes.size());
    EXPECT_TRUE(settings->HasOcclusionData());
    DynamicArray<uint8_t> written;
    ASSERT_TRUE(WriteObjectToBuffer(*settings, written, 0));
    EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), bytes);

    // A later read with an empty blob unloads it.
    std::vector<uint8_t> empty;
    // Three zero counts: no blob, no renderers, no portals. A blob stored as empty replaces the
    // loaded one, whereas a field absent from the stored type leaves it alone, as the next test
    // shows.
    AppendStored32(empty, 0);
    AppendStored32(empty, 0);
    AppendStored32(empty, 0);
    Read(*settings, empty);
    EXPECT_FALSE(settings->HasOcclusionData());
}

TEST_F(SceneSettingsTest, ASafeReadWithoutTheBlobKeepsTheLoadedData)
{
    // The registration lasts beyond this test, so a repeated run in the same process must skip it.
    if (FindClassByID(StoredTablesOnly::kClassID) == nullptr)
    {
        RegisterClassCallback(StoredTablesOnly::kClassID, &StoredTablesOnly::RegisterClassRecord, nullptr, nullptr,
                              nullptr);
        InitializeClassRegistry();
    }
    OcclusionBlobWriter writer;
    writer.AddObject(0, OcclusionBlobWriter::CenteredBox(0, 0, 5, 1, 1, 1));
    const std::vector<uint8_t> blob = writer.Write();
    SceneSettings* settings = Make();
    // Loads the data directly and without a stream, so that the object already has something to
    // lose when the file is read.
    settings->SetOcclusionBlob(blob.data(), blob.size());
    ASSERT_TRUE(settings->HasOcclusionData());

    auto* stored = static_cast<StoredTablesOnly*>(
        Nuvra::Object::Produce(StoredTablesOnly::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SerializedFileBuilder builder;
    // Stores the object under the ID of SceneSettings but with the fields of StoredTablesOnly, so
    // the file holds no "m_PVSData".
    builder.AddObject(1, *stored, SceneSettings::kClassID);
    std::vector<uint8_t> file = builder.Build();
    DestroySingleObject(stored);
    SerializedFile* serialized = new SerializedFile();
    ASSERT_EQ(serialized->OpenForReading(new MemoryCacheReader(file.data(), file.size()), "sceneData",
                                         ResourceImageGroup(), 0, 0, -1),
              0);
    // The stored type differs from the current one, so fields are matched by name. Nothing matches
    // the blob, and the data loaded before must survive.
    serialized->ReadObject(1, 1, false, *settings);
    serialized->Release();
    EXPECT_TRUE(settings->HasOcclusionData());
}

// Overwrites one stored count at a time with a value the stream cannot satisfy. The read has to
// treat it as empty and not allocate or read by it.
TEST_F(SceneSettingsTest, CountsTheBytesLeftCannotHoldReadAsEmpty)
{
    struct Case
    {
        const char* what;
        size_t offset;
        uint32_t count;
    };
    // Examples from the 56-byte stream: after the renderer count 40 bytes are left, but 7
    // renderers need 7 x 12 = 84. After the portal count 12 are left, but 2 portals need 24. For
    // 2^31 - 1 renderers the product with 12 no longer fits into 32 bits, so a check that
    // multiplies in that width could be fooled.
    const Case cases[] = {
        {"blob larger than the stream", 0, 1000},
        {"negative blob size", 0, 0x80000000u},
        {"more renderers than bytes for them", 12, 7},
        {"renderer count of 2^31 - 1", 12, 0x7FFFFFFF},
        {"more portals than bytes for them", 40, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Starts from an undamaged copy, so that each case has exactly one wrong count.
        std::vector<uint8_t> bytes = StoredScene();
        for (int k = 0; k < 4; ++k)
            bytes[c.offset + size_t(k)] = uint8_t(c.count >> (8 * k));
        SceneSettings* settings = Make();
        Read(*settings, bytes);
        // Where a read goes on after a refused blob is not pinned down here; the tables just must
        // not hold more than the two renderers and one portal stored.
        EXPECT_LE(settings->GetPVSObjectsArray().size(), 2u);
        EXPECT_LE(settings->GetPVSPortalsArray().size(), 1u);
        if (c.offset == 12)
        {
            EXPECT_TRUE(settings->GetPVSObjectsArray().empty());
        }
        if (c.offset == 40)
        {
            // The renderers come before the damaged portal count and have been read by then, so
            // they stay.
            EXPECT_EQ(Ids(settings->GetPVSObjectsArray()), (std::vector<int32_t>{7, 8}));
            EXPECT_TRUE(settings->GetPVSPortalsArray().empty());
        }
    }

    // A stream that ends inside the blob.
    std::vector<uint8_t> cut = StoredScene();
    // Six bytes are the blob size and the first two of its five bytes. Nothing is left for the
    // tables, so both come out empty.
    cut.resize(6);
    SceneSettings* settings = Make();
    Read(*settings, cut);
    EXPECT_TRUE(settings->GetPVSObjectsArray().empty());
    EXPECT_TRUE(settings->GetPVSPortalsArray().empty());
}

TEST_F(SceneSettingsTest, RemapVisitsRenderersThenPortals)
{
    SceneSettings* settings = Make();
    Read(*settings, StoredScene());
    // Notes each ID in the order visited and answers with the ID plus 100, so 7 becomes 107 and a
    // replaced entry is easy to recognise.
    struct Recorder : GenerateIDFunctor
    {
        int32_t GenerateInstanceID(int32_t instanceID, uint32_t) override
        {
            visited.push_back(instanceID);
            return instanceID + 100;
        }
        std::vector<int32_t> visited;
    } recorder;
    // The second argument decides whether the answers are written back into the object.
    ReferenceRemapTransfer remap(0, true);
    remap.SetFunctor(&recorder);
    settings->TransferFields(remap);
    EXPECT_EQ(recorder.visited, (std::vector<int32_t>{7, 8, 9}));
    EXPECT_EQ(Ids(settings->GetPVSObjectsArray()), (std::vector<int32_t>{107, 108}));
    EXPECT_EQ(Ids(settings->GetPVSPortalsArray()), (std::vector<int32_t>{109}));

    // A remap that does not write back leaves the tables.
    ReferenceRemapTransfer look(0, false);
    // The recorder would answer 207 and 208 this time. Finding 107 and 108 afterwards shows that
    // the answers were dropped.
    look.SetFunctor(&recorder);
    settings->TransferFields(look);
    EXPECT_EQ(Ids(settings->GetPVSObjectsArray()), (std::vector<int32_t>{107, 108}));
}

TEST_F(SceneSettingsTest, TypeTreeNamesTheStoredFieldsInOrder)
{
    SceneSettings* settings = Make();
    TypeTree tree;
    TypeTreeBuildTransfer::BuildObjectTypeTree(*settings, tree, 0);
    EXPECT_STREQ(tree.Root().Type(), "SceneSettings");
    struct Node
    {
        int32_t depth;
        const char* name;
        const char* type;
    };
    // Listed depth first, parents before their children. Each pointer has its file ID and path ID
    // one level below it, matching the 12 bytes that the other tests store.
    const Node expected[] = {
        {1, "m_PVSData", "vector"},          {2, "Array", "Array"},          {3, "size", "int"},
        {3, "data", "UInt8"},                {1, "m_PVSObjectsArray", "vector"}, {2, "Array", "Array"},
        {3, "size", "int"},                  {3, "data", "PPtr<Renderer>"},  {4, "m_FileID", "int"},
        {4, "m_PathID", "SInt64"},           {1, "m_PVSPortalsArray", "vector"}, {2, "Array", "Array"},
        {3, "size", "int"},                  {3, "data", "PPtr<OcclusionPortal>"}, {4, "m_FileID", "int"},
        {4, "m_PathID", "SInt64"},
    };
    // The extra node is the root, which is checked separately above. An assertion is used because
    // the loop below indexes nodes by the length of the expected list.
    ASSERT_EQ(tree.GetNodeCount(), int32_t(std::size(expected)) + 1);
    for (size_t k = 0; k < std::size(expected); ++k)
    {
        // Node 0 is the root, so entry k of the list belongs to node k + 1.
        const TypeTreeNodeRef node(&tree, int32_t(k) + 1);
        SCOPED_TRACE(expected[k].name);
        EXPECT_EQ(node.Depth(), expected[k].depth);
        EXPECT_STREQ(node.Name(), expected[k].name);
        EXPECT_STREQ(node.Type(), expected[k].type);
    }
    // The blob is padded to four bytes after its array.
    EXPECT_NE(TypeTreeNodeRef(&tree, 1).MetaFlags() & uint32_t(kTypeTreeAlignBytesFlag | kTypeTreeAnyChildUsesAlignBytesFlag),
              0u);
}
