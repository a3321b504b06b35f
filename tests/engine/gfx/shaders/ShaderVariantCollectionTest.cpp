// The shader variant collection: its stored layout (entries sorted by shader, the first of two
// entries for one shader kept, keyword texts normalised on writing, keys remapped in place), its
// type tree, and the prewarm's frame bracket on devices that draw nothing.
#include "engine/gfx/shaders/ShaderVariantCollection.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/Object.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/Pass.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/SubShader.h"
#include "engine/serialize/CopySerializedData.h"
#include "engine/serialize/GenerateIDFunctor.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/ReferenceRemapTransfer.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "engine/serialize/TypeTree.h"
#include "engine/serialize/TypeTreeBuildTransfer.h"
#include "engine/serialize/TypeTreeNodeRef.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"
#include "tests/engine/gfx/device/GfxTestDevices.h"
#include "tests/engine/gfx/shaders/ShaderAssetTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using Nuvra::ShaderVariantCollection;

namespace
{
// Appends the lowest byte first, whatever the byte order of the machine: 0x01020304 becomes 04 03
// 02 01.
void AppendWord(std::vector<uint8_t>& out, uint32_t value)
{
    for (int k = 0; k < 4; ++k)
        out.push_back(uint8_t(value >> (8 * k)));
}

// The length word counts the characters without the padding. Padding goes by the size of the whole
// buffer, which works because everything appended before ends on a multiple of 4. "POINT" takes 4
// + 5 + 3 = 12 bytes.
void AppendText(std::vector<uint8_t>& out, const std::string& text)
{
    AppendWord(out, uint32_t(text.size()));
    out.insert(out.end(), text.begin(), text.end());
    while (out.size() % 4 != 0)
        out.push_back(0);
}

// A pointer without a file: the instance ID and a zero path ID.
void AppendPointer(std::vector<uint8_t>& out, int32_t instanceID)
{
    AppendWord(out, uint32_t(instanceID));
    AppendWord(out, 0);
    AppendWord(out, 0);
}

// Keywords stay plain text here, so a test can choose an order of words that the collection itself
// would not write. A pass type of -1 is stored as four bytes of 0xFF.
struct StoredVariant
{
    std::string keywords;
    int32_t passType;
};

// Builds the stored bytes of a collection by hand, both as input for reading and as the expected
// result of writing. Entries and variants keep the order and the duplicates given; sorting and
// dropping are left to the code under test.
std::vector<uint8_t> Collection(const std::vector<std::pair<int32_t, std::vector<StoredVariant>>>& entries)
{
    std::vector<uint8_t> out;
    AppendText(out, "");
    AppendWord(out, uint32_t(entries.size()));
    for (const auto& [shader, variants] : entries)
    {
        // An entry is a 12-byte pointer, a variant count and the variants, each a padded text
        // followed by its pass type.
        AppendPointer(out, shader);
        AppendWord(out, uint32_t(variants.size()));
        for (const StoredVariant& variant : variants)
        {
            AppendText(out, variant.keywords);
            AppendWord(out, uint32_t(variant.passType));
        }
    }
    return out;
}

ShaderVariantCollection* Produce()
{
    return static_cast<ShaderVariantCollection*>(
        Nuvra::Object::Produce(ShaderVariantCollection::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// For well-formed bytes only: it expects the transfer to use up the whole buffer, so a field read
// too short or too long shows even if the values happen to look right.
void Read(ShaderVariantCollection& collection, const std::vector<uint8_t>& bytes)
{
    MemoryCacheReader source(bytes.data(), bytes.size());
    StreamReadTransfer transfer(0, kMemDefault);
    transfer.GetCursor().Begin(source, 0, bytes.size());
    collection.TransferFields(transfer);
    EXPECT_EQ(transfer.GetCursor().End(), bytes.size());
}

// Copies into a standard vector so that the result can be compared directly with the bytes from
// Collection.
std::vector<uint8_t> Write(ShaderVariantCollection& collection)
{
    DynamicArray<uint8_t> bytes;
    EXPECT_TRUE(WriteObjectToBuffer(collection, bytes, 0));
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The null device counting the frame calls and the matrix loads of a prewarm.
class FrameCountingDevice : public ConfigurableGfxDevice
{
public:
    // Each counting override also calls the base device, so that the device's own record of being
    // inside a frame, which the prewarm test reads through IsInsideFrame, stays right.
    void BeginFrame() override
    {
        ++beginFrames;
        ConfigurableGfxDevice::BeginFrame();
    }
    void EndFrame() override
    {
        ++endFrames;
        ConfigurableGfxDevice::EndFrame();
    }
    // Answers from a field, so a test can make the device report a bad state without having to
    // break it.
    bool IsValidState() override { return valid; }
    void SetProjectionMatrix(const Matrix4x4f& matrix) override
    {
        ++projectionLoads;
        ConfigurableGfxDevice::SetProjectionMatrix(matrix);
    }
    // One sum over the three counters: if it is unchanged after a call, none of them moved, as
    // they only count up.
    int Calls() const { return beginFrames + endFrames + projectionLoads; }

    bool valid = true;
    int beginFrames = 0;
    int endFrames = 0;
    int projectionLoads = 0;
};

class ShaderVariantCollectionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The class registry is shared by the whole process, so it is set up only if no earlier
        // test has done so. The callbacks are registered before the registry is initialised, which
        // works from them.
        if (FindClassByID(ShaderVariantCollection::kClassID) == nullptr)
        {
            RegisterCoreClassCallbacks();
            RegisterGfxClassCallbacks();
            InitializeClassRegistry();
        }
    }
};
} // namespace

TEST_F(ShaderVariantCollectionTest, ReadingSortsByShaderKeepsTheFirstEntryAndWritingNormalisesKeywords)
{
    ShaderVariantCollection* collection = Produce();
    // Shader 30 stands on both sides of shader 10, so reading has to move 10 to the front and also
    // choose between two entries for 30. The one with pass type 4 comes first and wins over the
    // one with pass type 1.
    Read(*collection, Collection({{30, {{"SPOT FOG_EXP", 4}}},
                                  {10, {{"POINT", 8}, {"POINT", 8}, {"", -1}}},
                                  {30, {{"DIRECTIONAL", 1}}}}));
    const auto& shaders = collection->GetShaders();
    ASSERT_EQ(shaders.size(), 2u);
    EXPECT_EQ(shaders[0].first, 10);
    EXPECT_EQ(shaders[1].first, 30);
    // Equal variants both stay; the second entry for shader 30 is dropped.
    ASSERT_EQ(shaders[0].second.variants.size(), 3u);
    EXPECT_EQ(shaders[0].second.variants[1].passType, 8);
    EXPECT_EQ(shaders[0].second.variants[2].passType, -1);
    EXPECT_TRUE(shaders[0].second.variants[2].keywords.IsEmpty());
    ASSERT_EQ(shaders[1].second.variants.size(), 1u);
    // The stored text said "SPOT FOG_EXP". Keywords are held as a set, so the order of the words
    // in the text is lost and they come back in the set's own order.
    EXPECT_EQ(ShaderKeywordSet::ToString(shaders[1].second.variants[0].keywords), "FOG_EXP SPOT");

    // The output differs from the input in three ways: 10 comes before 30, the second entry for 30
    // is gone and its keywords are in normal order. The two equal POINT variants are both written.
    EXPECT_EQ(Write(*collection), Collection({{10, {{"POINT", 8}, {"POINT", 8}, {"", -1}}},
                                              {30, {{"FOG_EXP SPOT", 4}}}}));
    DestroySingleObject(collection);
}

TEST_F(ShaderVariantCollectionTest, RemapRewritesTheKeysInPlaceWithoutSorting)
{
    ShaderVariantCollection* collection = Produce();
    Read(*collection, Collection({{10, {{"A", 0}}}, {30, {{"B", 1}}}}));
    // Maps 10 to 50 and anything else to 20, which reverses the order of the two keys; a sort
    // after the remap would therefore show. It also records the IDs it is asked about, to prove
    // that each key is visited once and in order.
    struct Swap : GenerateIDFunctor
    {
        int32_t GenerateInstanceID(int32_t instanceID, uint32_t) override
        {
            visited.push_back(instanceID);
            return instanceID == 10 ? 50 : 20;
        }
        std::vector<int32_t> visited;
    } swap;
    ReferenceRemapTransfer remap(0, true);
    remap.SetFunctor(&swap);
    collection->TransferFields(remap);
    EXPECT_EQ(swap.visited, (std::vector<int32_t>{10, 30}));
    ASSERT_EQ(collection->GetShaders().size(), 2u);
    EXPECT_EQ(collection->GetShaders()[0].first, 50);
    EXPECT_EQ(collection->GetShaders()[1].first, 20);
    // The variants stay with their entry: pass type 1 belonged to shader 30 and is now found under
    // 20.
    EXPECT_EQ(collection->GetShaders()[1].second.variants[0].passType, 1);
    DestroySingleObject(collection);
}

TEST_F(ShaderVariantCollectionTest, DamagedCountsAreBoundedByTheBytesLeft)
{
    // Byte 4 holds the number of entries. The entry's pointer fills bytes 8 to 19, so byte 20
    // holds its number of variants. Each count is damaged in turn in a fresh copy of the bytes.
    for (size_t at : {size_t(4), size_t(20)})
    {
        std::vector<uint8_t> bytes = Collection({{10, {{"A", 0}}}});
        // The largest positive 32-bit signed value: it cannot be turned away merely as negative,
        // and has to be compared with the bytes that remain.
        const uint32_t huge = 0x7FFFFFFF;
        std::memcpy(bytes.data() + at, &huge, 4);
        ShaderVariantCollection* collection = Produce();
        MemoryCacheReader source(bytes.data(), bytes.size());
        // The transfer is set up here and not through Read, which would also expect the whole
        // buffer to be used up; that does not have to hold for damaged bytes.
        StreamReadTransfer transfer(0, kMemDefault);
        transfer.GetCursor().Begin(source, 0, bytes.size());
        {
            ConsoleCapture console;
            collection->TransferFields(transfer);
            EXPECT_TRUE(console.Contains("is corrupted"));
        }
        // A loose limit: the buffer has 36 bytes, so no more than 36 elements may result, against
        // the two thousand million that the count claims.
        EXPECT_LE(collection->GetShaders().size(), bytes.size());
        for (const auto& entry : collection->GetShaders())
            EXPECT_LE(entry.second.variants.size(), bytes.size());
        DestroySingleObject(collection);
    }
}

TEST_F(ShaderVariantCollectionTest, TypeTreeQuotesTheStoredNamesAndTypesInOrder)
{
    ShaderVariantCollection* collection = Produce();
    TypeTree tree;
    TypeTreeBuildTransfer::BuildObjectTypeTree(*collection, tree, 0);
    // The collection is destroyed before the tree is looked at, so the checks below read the tree
    // alone.
    DestroySingleObject(collection);
    EXPECT_STREQ(tree.Root().Type(), "ShaderVariantCollection");
    struct Node
    {
        int32_t depth;
        const char* name;
        const char* type;
    };
    // Nodes in depth-first order, which is also the order of the stored fields; depth 1 is a
    // direct child of the root. A string, a map and a set each hold an Array node with a size and
    // a data element, so the variants' set repeats the pattern of the map around it.
    const std::vector<Node> expected = {
        {1, "m_Name", "string"},      {2, "Array", "Array"},         {3, "size", "int"},
        {3, "data", "char"},          {1, "m_Shaders", "map"},       {2, "Array", "Array"},
        {3, "size", "int"},           {3, "data", "pair"},           {4, "first", "PPtr<Shader>"},
        {5, "m_FileID", "int"},       {5, "m_PathID", "SInt64"},     {4, "second", "ShaderInfo"},
        {5, "variants", "set"},       {6, "Array", "Array"},         {7, "size", "int"},
        {7, "data", "VariantInfo"},   {8, "keywords", "string"},     {9, "Array", "Array"},
        {10, "size", "int"},          {10, "data", "char"},          {8, "passType", "int"},
    };
    // The extra node is the root, checked above. It has index 0, hence the k + 1 in the loop.
    ASSERT_EQ(tree.GetNodeCount(), int32_t(expected.size()) + 1);
    for (size_t k = 0; k < expected.size(); ++k)
    {
        const TypeTreeNodeRef node(&tree, int32_t(k) + 1);
        SCOPED_TRACE(testing::Message() << "node " << k + 1 << " " << expected[k].name);
        EXPECT_EQ(node.Depth(), expected[k].depth);
        EXPECT_STREQ(node.Name(), expected[k].name);
        EXPECT_STREQ(node.Type(), expected[k].type);
    }
}

TEST_F(ShaderVariantCollectionTest, PrewarmBracketsAFrameOnceAndOnlyWhenThereIsSomethingToWarm)
{
    struct Case
    {
        const char* name;
        bool empty;
        bool insideFrame;
        bool valid;
        int beginFrames;
        int endFrames;
    };
    // The null device draws nothing, so no projection is ever loaded.
    const Case cases[] = {
        {"empty collection: no device call", true, false, true, 0, 0},
        {"outside a frame: one frame opened and closed", false, false, true, 1, 1},
        {"inside a frame: the caller's frame is used", false, true, true, 0, 0},
        {"invalid device state: the frame is closed at once", false, false, false, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DestroyGfxDevice();
        // The global device is disposed of by DestroyGfxDevice and not by the test, so it is built
        // in memory from the engine's allocator under the device label instead of with plain new.
        void* memory = AllocateMemory(sizeof(FrameCountingDevice), alignof(FrameCountingDevice), kMemGfxDevice);
        auto* device = new (memory) FrameCountingDevice();
        ASSERT_TRUE(SetGfxDevice(device));
        device->valid = c.valid;
        if (c.insideFrame)
            device->BeginFrame();
        // Taken after the caller's own BeginFrame, so that the difference counts only the frames
        // opened by Prewarm. In the case inside a frame the counter stands at 1 before and after,
        // which gives 0.
        const int before = device->beginFrames;

        ShaderVariantCollection* collection = Produce();
        // No shader is made for ID 10. The entry only has to make the collection non-empty, which
        // is enough for the frame to be opened.
        if (!c.empty)
            Read(*collection, Collection({{10, {{"A", 0}}}}));
        // Saved because keywords are global state: whatever Prewarm does with them, the enabled
        // set must be the same afterwards.
        const ShaderKeywordSet keywords = GetGlobalShaderState().GetEnabledKeywords();
        collection->Prewarm();
        // The mark is set in every case, including the empty collection and the invalid device, so
        // a prewarm that could do nothing is not tried again.
        EXPECT_TRUE(collection->IsPrewarmed());
        EXPECT_EQ(device->beginFrames - before, c.beginFrames);
        EXPECT_EQ(device->endFrames, c.endFrames);
        EXPECT_EQ(device->projectionLoads, 0);
        // A frame opened by the caller must still be open, and one opened by Prewarm must be
        // closed, also when the device state is invalid.
        EXPECT_EQ(device->IsInsideFrame(), c.insideFrame);
        EXPECT_EQ(GetGlobalShaderState().GetEnabledKeywords(), keywords);
        // A second prewarm does nothing at all.
        const int calls = device->Calls();
        collection->Prewarm();
        EXPECT_EQ(device->Calls(), calls);
        DestroySingleObject(collection);
        DestroyGfxDevice();
    }
}

namespace
{
// A device that can run grab passes.
class PrewarmPassTest : public ShaderAssetTest::ShaderAssetFixture
{
protected:
    void SetUp() override
    {
        ShaderAssetFixture::SetUp();
        // Set before the test makes its shader: the last subshader there begins with a grab pass,
        // and the test needs all three subshaders to be kept.
        GraphicsCaps& caps = GetGraphicsCaps();
        caps.supportsRenderTextures = true;
        caps.npotRenderTextures = 2;
        caps.hasGrabPass = true;
    }
    void TearDown() override
    {
        ShaderAssetFixture::TearDown();
        // The capabilities are global, so they go back to default values and the next test does
        // not see grab passes as supported.
        GetGraphicsCaps() = GraphicsCaps();
    }
};
} // namespace

TEST_F(PrewarmPassTest, TheFirstPassOfTheTypeInTheFirstSubshaderWithinTheLODLimit)
{
    using ShaderAssetTest::PassText;
    Shader* shader = MakeShader(ShaderAssetTest::ShaderText(
        "Test/Prewarm", "SubShader { LOD 500 " + PassText("ShadowCaster") + " }\n" +
                            "SubShader { LOD 200 " + PassText() + PassText("ShadowCaster") + PassText("ShadowCaster") +
                            " }\n" + "SubShader { LOD 100 GrabPass { } " + PassText("ForwardBase") + " }"));
    const Marliq::RuntimeShader* runtime = shader->GetRuntimeShader();
    ASSERT_NE(runtime, nullptr);
    // The table below names subshaders by index. If one were dropped in parsing, the later indices
    // would shift and the cases would compare the wrong passes.
    ASSERT_EQ(runtime->GetSubShaderCount(), 3);
    struct Case
    {
        const char* name;
        int32_t passType;
        int32_t maximumLOD;
        // (subshader, pass) expected; (-1, -1) none.
        int subShader;
        int pass;
    };
    // With type 8 and limit 300, LOD 500 is too high, so the search moves to LOD 200 and takes
    // pass 1, the first of its two casters. With type 4 the LOD 200 subshader is allowed but has
    // no such pass, so the search goes on to the last one. At limit 150 only LOD 100 remains.
    const Case cases[] = {
        {"shadow caster above the limit is passed over", 8, 300, 1, 1},
        {"within a higher limit the first subshader has it", 8, 600, 0, 0},
        {"always pass", 0, 300, 1, 0},
        {"forward base only in the last subshader", 4, 300, 2, 1},
        {"the grab pass is found and not passed over", 0, 150, 2, 0},
        {"a type no subshader has", 11, 1000, -1, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Marliq::Pass* found = ShaderVariantCollection::FindPrewarmPass(*runtime, c.passType, c.maximumLOD);
        // A negative index means that no pass is expected, and it must not reach GetSubShader
        // below.
        if (c.subShader < 0)
        {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        EXPECT_EQ(found, runtime->GetSubShader(c.subShader)->GetPass(c.pass));
    }
    // Confirms that the pass found at limit 150 really is the grab pass: the search goes by pass
    // type and does not leave out this kind, so a caller must be ready to receive one.
    EXPECT_EQ(ShaderVariantCollection::FindPrewarmPass(*runtime, 0, 150)->GetKind(), Marliq::Pass::kGrab);
}
