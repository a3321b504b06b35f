/*
 * These tests cover the terrain data object: its list of users, its stored form in current and
 * older layouts, and its handling of bad content. Most of them write an object to bytes, read
 * those into a freshly produced copy and compare the two. Older layouts are imitated by changing
 * versions in the type tree or leaving a field out of both tree and bytes, as the two must
 * describe the same data for the safe read to work. The default conversions have to be registered
 * before such a read.
 */
#include "tests/engine/modules/terrain/TerrainTestSupport.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/ObjectFieldBytes.h"
#include "tests/engine/serialize/SafeReadTestSupport.h"

#include "engine/core/Objects/Transfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>

using Nuvra::TerrainData;

namespace
{
// Users are kept as instance IDs. They are added here in the order b, a, c with one repeat, so
// neither the sorting nor the single entry can come from the insertion order.
TEST(TerrainDataTest, UsersStaySortedOnceEachAndAreToldInAscendingOrder)
{
    TerrainTestScene scene;
    TerrainData* data = scene.Data(1);
    // Three users; the one made first has the highest (least negative) ID.
    Nuvra::GameObject* a = scene.Object("a");
    Nuvra::GameObject* b = scene.Object("b");
    Nuvra::GameObject* c = scene.Object("c");
    // The listener records what it is told, and these objects have no terrain component, so it
    // shows that notification does not depend on one.
    for (Nuvra::GameObject* go : {a, b, c})
        AddComponentWithClassID(*go, TerrainChangeListener::kClassID, nullptr, nullptr, nullptr);
    EXPECT_TRUE(data->AddUser(*b));
    EXPECT_TRUE(data->AddUser(*a));
    EXPECT_FALSE(data->AddUser(*a)) << "a second add keeps one entry";
    EXPECT_TRUE(data->AddUser(*c));
    EXPECT_EQ(data->GetUsers().size(), 3u);
    EXPECT_TRUE(std::is_sorted(data->GetUsers().begin(), data->GetUsers().end()));
    EXPECT_TRUE(data->HasUser(*b));

    Nuvra::GameObject* stranger = scene.Object("stranger");
    EXPECT_FALSE(data->RemoveUser(*stranger));
    EXPECT_EQ(data->GetUsers().size(), 3u);

    // The log is shared by the listeners, so it is emptied before each notification that is
    // counted.
    TerrainChangeListener::Log().clear();
    data->NotifyUsers(Nuvra::kTerrainFlushNow);
    ASSERT_EQ(TerrainChangeListener::Log().size(), 3u) << "users without a terrain component are told too";
    std::vector<int32_t> order;
    for (const auto& entry : TerrainChangeListener::Log())
    {
        order.push_back(entry.first);
        EXPECT_EQ(entry.second, 8);
    }
    // The user list is sorted, so equality with it proves the ascending order as well.
    EXPECT_EQ(order, data->GetUsers());

    // A user that went away is skipped.
    const int32_t gone = c->GetInstanceID();
    // The object is destroyed without being removed as a user first, so the notification meets an
    // ID that no longer leads to an object.
    DestroyObjectHighLevel(c, true);
    TerrainChangeListener::Log().clear();
    data->NotifyUsers(Nuvra::kTerrainDataDestroyed);
    EXPECT_EQ(TerrainChangeListener::Log().size(), 2u);
    EXPECT_TRUE(data->HasUser(*a));
    (void)gone;
}

TEST(TerrainDataTest, TheStoredFormReadsBackAndAnEmptySplatDatabaseTakesTwentyFourBytes)
{
    TerrainTestScene scene;
    TerrainData* data = scene.Data(2, Vector3f(3, 70, 4));
    data->GetSplatDatabase().m_BaseMapResolution = 256;
    Nuvra::TreeInstance tree;
    tree.position = Vector3f(0.25f, 0.5f, 0.75f);
    tree.color = ColorRGBA32(1, 2, 3, 4);
    tree.index = 0;
    // The instance below uses index 0, so a prototype has to exist for it to be valid.
    data->GetTreeDatabase().GetPrototypes().push_back(Nuvra::TreePrototype{0, 0.5f});
    data->GetTreeDatabase().GetInstances().push_back(tree);
    const std::vector<uint8_t> bytes = WriteObjectFields(*data);

    TerrainData* copy = scene.Keep(
        static_cast<TerrainData*>(Nuvra::Object::Produce(TerrainData::kClassID, 0, kMemTerrain, kCreateObjectDefault)));
    // Reading must use up exactly the bytes written; a field missed or read at the wrong size
    // would shift the end.
    EXPECT_EQ(ReadObjectFields(bytes, *copy), bytes.size());
    const Nuvra::Heightmap& h = copy->GetHeightmap();
    ASSERT_TRUE(h.IsValid()) << h.GetInvalidReason();
    EXPECT_EQ(h.GetWidth(), 65);
    EXPECT_EQ(h.GetScale().y, 70.0f);
    EXPECT_EQ(h.GetHeights(), data->GetHeightmap().GetHeights());
    EXPECT_EQ(h.PatchError(0, 0, 2), data->GetHeightmap().PatchError(0, 0, 2));
    EXPECT_EQ(copy->GetSplatDatabase().m_BaseMapResolution, 256);
    ASSERT_EQ(copy->GetTreeDatabase().GetInstances().size(), 1u);
    EXPECT_EQ(copy->GetTreeDatabase().GetInstances()[0].color.b, 3);
    EXPECT_EQ(copy->GetTreeDatabase().GetPrototypes()[0].bendFactor, 0.5f);

    // The splat database alone: two empty arrays, three ints, two bools, two bytes of padding.
    Nuvra::SplatDatabase splats(nullptr);
    DynamicArray<uint8_t> out;
    MemoryCacheWriter sink(out);
    StreamWriteTransfer writer(0);
    writer.GetCursor().Begin(sink);
    splats.Transfer(writer);
    // Writing is completed before the size is looked at, so that it covers everything sent to the
    // sink.
    EXPECT_TRUE(writer.GetCursor().CompleteWriting());
    EXPECT_EQ(out.size(), 24u);
}

// Version 1 ignores the stored switch and derives it from whether a prototype object is set;
// version 2 keeps the stored value. The same bytes are read under both versions.
TEST(TerrainDataTest, DetailPrototypesStoredAtVersionOneTakeTheMeshSwitchFromTheirPrototype)
{
    TerrainTestScene scene;
    RegisterDefaultConversions();
    for (const int16_t version : {int16_t(1), int16_t(2)})
    {
        TerrainData* stored = scene.Data(0);
        Nuvra::DetailPrototype prototype;
        prototype.usePrototypeMesh = 1; // no prototype object: version 1 reads 0
        prototype.minWidth = 3;
        stored->GetDetailDatabase().m_DetailPrototypes.push_back(prototype);
        TypeTree tree;
        BuildStoredTree(*stored, "TerrainData", tree);
        // The prototype's node lies somewhere inside the tree, so it is found by type name; the
        // versions of the other nodes stay as they are.
        for (int32_t i = 0; i < tree.GetNodeCount(); ++i)
            if (std::strcmp(tree.NodeRef(i).Type(), "DetailPrototype") == 0)
                tree.GetNode(i).m_Version = version;
        const DynamicArray<uint8_t> bytes = WriteStoredBytes(*stored, "TerrainData");
        TerrainData* read = scene.Keep(
            static_cast<TerrainData*>(Nuvra::Object::Produce(TerrainData::kClassID, 0, kMemTerrain, kCreateObjectDefault)));
        const SafeReadOutcome outcome = SafeReadStored(*read, "TerrainData", tree, bytes, 0);
        EXPECT_FALSE(outcome.failed);
        ASSERT_EQ(read->GetDetailDatabase().m_DetailPrototypes.size(), 1u);
        const Nuvra::DetailPrototype& back = read->GetDetailDatabase().m_DetailPrototypes[0];
        EXPECT_EQ(back.minWidth, 3.0f);
        EXPECT_EQ(back.usePrototypeMesh, version == 1 ? 0 : 1) << version;
        // The heightmap being valid shows that the conversion did not disturb the rest of the
        // object.
        EXPECT_TRUE(read->GetHeightmap().IsValid());
    }
}

// A stored form of an older layout: the writer and the type-tree builder leave the named field out.
template <class Base>
class SkippingTransfer : public Base
{
public:
    // The name is kept as a pointer, not copied, so the string has to outlive the transfer; the
    // string literals used here do. The remaining arguments go to the base class unchanged.
    template <class... Args>
    SkippingTransfer(const char* skipped, Args&&... args) : Base(std::forward<Args>(args)...), m_Skipped(skipped)
    {
    }
    // Returning false leaves the field out, and the base class does not hear of it. The match is
    // by name alone, so a field of that name is skipped at whatever depth it occurs.
    bool BeginField(const char* name, const char* typeName, uint32_t metaFlags) override
    {
        if (std::strcmp(name, m_Skipped) == 0)
            return false;
        return Base::BeginField(name, typeName, metaFlags);
    }

private:
    const char* m_Skipped;
};

// A field missing from the stored form must keep the value the new object was produced with, while
// the other field takes its stored value.
TEST(TerrainDataTest, AStoredFormWithoutPatchSamplesOrAlphamapResolutionKeepsTheDefaults)
{
    TerrainTestScene scene;
    RegisterDefaultConversions();
    struct Case
    {
        const char* missing;
        int patchSamples;
        int alphamapResolution;
    };
    // With m_PatchSamples missing, the default 8 stays and 64 is read; with m_AlphamapResolution
    // missing, 16 is read and the default 512 stays.
    for (const Case& c : {Case{"m_PatchSamples", 8, 64}, Case{"m_AlphamapResolution", 16, 512}})
    {
        SCOPED_TRACE(c.missing);
        TerrainData* stored = scene.Data(0);
        // Both stored values differ from the defaults, so a kept default cannot be mistaken for a
        // value that was read.
        stored->GetDetailDatabase().m_PatchSamples = 16;
        stored->GetSplatDatabase().m_AlphamapResolution = 64;
        TypeTree tree;
        {
            // The builder here and the writer below must skip the same field, or the tree would no
            // longer describe the bytes.
            SkippingTransfer<TypeTreeBuildTransfer> builder(c.missing, tree, 0);
            builder.BeginField("Base", "TerrainData", 0);
            stored->TransferFields(builder);
            builder.EndField();
        }
        DynamicArray<uint8_t> bytes;
        {
            MemoryCacheWriter sink(bytes);
            SkippingTransfer<StreamWriteTransfer> writer(c.missing, 0);
            writer.GetCursor().Begin(sink);
            writer.BeginField("Base", "TerrainData", 0);
            stored->TransferFields(writer);
            writer.EndField();
            // Fatal, since reading an incomplete buffer would say nothing about the missing field.
            ASSERT_TRUE(writer.GetCursor().CompleteWriting());
        }
        TerrainData* read = scene.Keep(
            static_cast<TerrainData*>(Nuvra::Object::Produce(TerrainData::kClassID, 0, kMemTerrain, kCreateObjectDefault)));
        const SafeReadOutcome outcome = SafeReadStored(*read, "TerrainData", tree, bytes, 0);
        EXPECT_FALSE(outcome.failed);
        EXPECT_EQ(outcome.end, bytes.size());
        EXPECT_EQ(read->GetDetailDatabase().m_PatchSamples, c.patchSamples);
        EXPECT_EQ(read->GetSplatDatabase().m_AlphamapResolution, c.alphamapResolution);
        EXPECT_TRUE(read->GetHeightmap().IsValid());
    }
}

// With a single prototype, 0 is the one valid index. Of the five trees, those with 1, -1 and 1 are
// removed and two remain.
TEST(TerrainDataTest, TheConsistencyCheckRemovesTreesOfUnknownPrototypesAndClampsPositions)
{
    TerrainTestScene scene;
    TerrainData* data = scene.Data(0);
    data->GetTreeDatabase().GetPrototypes().push_back(Nuvra::TreePrototype{});
    for (const int32_t index : {0, 1, -1, 1, 0})
    {
        Nuvra::TreeInstance tree;
        tree.index = index;
        // x lies below the range 0 to 1 and y above it, while z lies inside and must come through
        // unchanged.
        tree.position = Vector3f(-0.5f, 1.5f, 0.25f);
        data->GetTreeDatabase().GetInstances().push_back(tree);
    }
    LogCapture log;
    data->CheckConsistency();
    const auto& trees = data->GetTreeDatabase().GetInstances();
    ASSERT_EQ(trees.size(), 2u);
    EXPECT_EQ(trees[0].position.x, 0.0f);
    EXPECT_EQ(trees[0].position.y, 1.0f);
    EXPECT_EQ(trees[0].position.z, 0.25f);
    // Three trees were removed but index 1 occurs twice, so two messages are expected.
    ASSERT_EQ(log.Messages().size(), 2u);
    // Once per distinct index, in ascending order.
    EXPECT_EQ(log.Messages()[0].text, "Tree removed: invalid prototype -1");
    EXPECT_EQ(log.Messages()[1].text, "Tree removed: invalid prototype 1");
}

// Makes the stored sample count disagree with the resolution and checks that reading survives it,
// that the load step reports it once, and that height sampling then refuses the data.
TEST(TerrainDataTest, AStoredHeightmapThatDisagreesWithItsResolutionIsRefusedWithOneError)
{
    TerrainTestScene scene;
    TerrainData* data = scene.Data(1);
    std::vector<uint8_t> bytes = WriteObjectFields(*data);
    // The sample count after the name and the two databases: find it by its value (33 * 33) and
    // claim one sample fewer than the resolution needs, keeping the bytes that follow.
    const int32_t stored = 33 * 33;
    // The first match is taken as the count, so no earlier field may hold the same four bytes.
    auto at = std::search(bytes.begin(), bytes.end(), reinterpret_cast<const uint8_t*>(&stored),
                          reinterpret_cast<const uint8_t*>(&stored) + 4);
    ASSERT_NE(at, bytes.end());
    const size_t offset = size_t(at - bytes.begin());
    // The count drops from 1089 to 1087. Samples take two bytes, so two of them make four bytes
    // and the data after them keeps its four-byte alignment.
    const int32_t shorter = stored - 2;
    std::copy(reinterpret_cast<const uint8_t*>(&shorter), reinterpret_cast<const uint8_t*>(&shorter) + 4,
              bytes.begin() + long(offset));
    bytes.erase(bytes.begin() + long(offset + 4), bytes.begin() + long(offset + 8)); // two samples, 4 bytes

    TerrainData* copy = scene.Keep(
        static_cast<TerrainData*>(Nuvra::Object::Produce(TerrainData::kClassID, 0, kMemTerrain, kCreateObjectDefault)));
    ReadObjectFields(bytes, *copy);
    EXPECT_FALSE(copy->GetHeightmap().IsValid());
    // Begins after the read, so the single error counted is the one from the load step.
    LogCapture log;
    copy->OnAfterLoad(0);
    int errors = 0;
    for (const CapturedMessage& m : log.Messages())
        errors += (m.mode & kLogError) != 0;
    EXPECT_EQ(errors, 1);
    ASSERT_FALSE(log.Messages().empty());
    EXPECT_NE(log.Messages()[0].text.find("heightmap"), std::string::npos) << log.Messages()[0].text;

    // A terrain drawing it gets no renderer set.
    Nuvra::Terrain* terrain = scene.TerrainOf(copy);
    EXPECT_TRUE(terrain->GetRendererSets().empty());
    float height = 0;
    // The position lies within the terrain's area, so the refusal comes from the invalid
    // heightmap.
    EXPECT_FALSE(Nuvra::GetTerrainManager()->SampleHeight(copy, Vector3f(0, 0, 0), Vector3f(1, 0, 1), height));
}
} // namespace
