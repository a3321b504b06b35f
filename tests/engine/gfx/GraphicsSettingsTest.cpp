// The graphics settings manager: construction and editor-reset values, its stored layout through
// the streamed write and read (bytes, type tree, a damaged array count), its reading from a
// built serialized file in either byte order and from an older layout without the arrays, the
// warm-up of its preloaded collections, the render-path materials and the class hooks.
#include "engine/gfx/GraphicsSettings.h"
#include "engine/gfx/renderloops/RenderPathShaders.h"

#include "engine/serialize/CopySerializedData.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/ObjectHooks.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/shaders/ShaderVariantCollection.h"
#include "engine/serialize/ConversionTable.h"
#include "engine/serialize/CopySerializedData.h"
#include "engine/serialize/GenerateIDFunctor.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/ReferenceRemapTransfer.h"
#include "engine/serialize/SerializedFile.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "engine/serialize/TypeTree.h"
#include "engine/serialize/TypeTreeBuildTransfer.h"
#include "engine/serialize/TypeTreeNode.h"
#include "engine/serialize/TypeTreeNodeRef.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"
#include "tests/engine/gfx/shaders/ShaderAssetTestSupport.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

using Nuvra::BuiltinShaderSettings;
using Nuvra::GraphicsSettings;

namespace
{
// An older stored layout: the deferred and legacy shaders only, no reflections and no arrays.
class OldGraphicsSettings : public Nuvra::GlobalGameManager
{
public:
    // An ID of its own lets this class be registered next to the current one; the test that stores
    // it passes the current class's ID to the builder instead.
    static constexpr int32_t kClassID = 317;
    OldGraphicsSettings(MemLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override
    {
        GlobalGameManager::TransferFields(transfer);
        // One below the version 4 that the current class writes, as the type tree test checks.
        transfer.SetVersion(3);
        // Both fields go through the same code, and comparing the pointer picks the stored name.
        // The order of the list is the stored order.
        for (auto* field : {&deferred, &legacy})
        {
            if (transfer.BeginField(field == &deferred ? "m_Deferred" : "m_LegacyDeferred", "BuiltinShaderSettings",
                                    0))
            {
                field->TransferFields(transfer);
                transfer.EndField();
            }
        }
    }
    static void RegisterClassRecord()
    {
        RegisterClassWithBase(kClassID, GlobalGameManager::kClassID, &GlobalGameManager::RegisterClassRecord,
                              "OldGraphicsSettings", int32_t(sizeof(OldGraphicsSettings)),
                              &ProduceObjectOfClass<OldGraphicsSettings>, false);
    }
    // Neither field uses the constructed mode 1, so a reader that skipped a field and kept its
    // default would be noticed.
    BuiltinShaderSettings deferred{2, 40};
    BuiltinShaderSettings legacy{0, 0};
};

// File identifiers for instance IDs: written as (0, id * 10), read back as the ID.
void ToFileIdentifier(int32_t instanceID, int32_t& fileID, int64_t& pathID)
{
    // The factor makes a stored path ID differ from the instance ID: 11 is stored as 110, so a
    // value that missed the translation back shows up. Widening to 64 bits before multiplying
    // keeps large IDs from overflowing.
    fileID = 0;
    pathID = int64_t(instanceID) * 10;
}
// Undoes ToFileIdentifier: (0, 110) gives 11 and the null pair (0, 0) gives 0. A pointer into
// another file also resolves to 0, since the tests write file ID 0 only.
int32_t FromFileIdentifier(int32_t fileID, int64_t pathID)
{
    return fileID == 0 ? int32_t(pathID / 10) : 0;
}

template <class T>
T* Produce()
{
    // The cast is unchecked and relies on T::kClassID being registered for T itself, which is why
    // the fixture registers the classes before a test body runs. The caller has to destroy the
    // object.
    return static_cast<T*>(Nuvra::Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// Shaders 11, 12, 0 with modes 0, 2, 3; always-included {21, 22}; preloaded {31}.
void Fill(GraphicsSettings& settings)
{
    // The modes 0, 2 and 3 all avoid the constructed value 1, and the null shader in the third
    // setting covers an empty pointer. ExpectFilled repeats these values, so the two must change
    // together.
    settings.GetDeferred() = BuiltinShaderSettings{0, 11};
    settings.GetDeferredReflections() = BuiltinShaderSettings{2, 12};
    settings.GetLegacyDeferred() = BuiltinShaderSettings{3, 0};
    settings.GetAlwaysIncludedShaders().PushBack(21);
    settings.GetAlwaysIncludedShaders().PushBack(22);
    settings.GetPreloadedShaders().PushBack(31);
}

void ExpectFilled(const GraphicsSettings& settings)
{
    EXPECT_EQ(settings.GetDeferred().m_Mode, 0);
    EXPECT_EQ(settings.GetDeferred().m_Shader, 11);
    EXPECT_EQ(settings.GetDeferredReflections().m_Mode, 2);
    EXPECT_EQ(settings.GetDeferredReflections().m_Shader, 12);
    EXPECT_EQ(settings.GetLegacyDeferred().m_Mode, 3);
    EXPECT_EQ(settings.GetLegacyDeferred().m_Shader, 0);
    // Copying into a std::vector compares length, order and values in one step and prints both
    // lists on failure.
    EXPECT_EQ(std::vector<int32_t>(settings.GetAlwaysIncludedShaders().begin(),
                                   settings.GetAlwaysIncludedShaders().end()),
              (std::vector<int32_t>{21, 22}));
    EXPECT_EQ(std::vector<int32_t>(settings.GetPreloadedShaders().begin(), settings.GetPreloadedShaders().end()),
              (std::vector<int32_t>{31}));
}

void ExpectConstructed(const BuiltinShaderSettings& settings)
{
    // Mode 1 without a shader is what construction leaves, and also what a field missing from the
    // stored data must still hold after a read.
    EXPECT_EQ(settings.m_Mode, 1);
    EXPECT_EQ(settings.m_Shader, 0);
}

std::vector<uint8_t> WriteFields(Nuvra::Object& object)
{
    DynamicArray<uint8_t> bytes;
    // A failed write is recorded but does not end the test; the caller then compares whatever
    // bytes were produced.
    EXPECT_TRUE(WriteObjectToBuffer(object, bytes, 0));
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void Append32(std::vector<uint8_t>& out, uint32_t value)
{
    // Lowest byte first, whatever the machine's own order: 2 becomes 02 00 00 00.
    for (int k = 0; k < 4; ++k)
        out.push_back(uint8_t(value >> (8 * k)));
}

// A pointer without a file: the instance ID and a zero path ID.
void AppendPPtr(std::vector<uint8_t>& out, int32_t instanceID)
{
    // Twelve bytes in all: four for the ID and two zero words for the 64-bit path ID.
    Append32(out, uint32_t(instanceID));
    Append32(out, 0);
    Append32(out, 0);
}

class GraphicsSettingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Another fixture of this executable may have registered the engine's classes first.
        if (FindClassByID(OldGraphicsSettings::kClassID) == nullptr)
        {
            // The registry is shared by the whole process. Registering the core and graphics
            // classes is skipped when another fixture has done it, while the older layout's class
            // is known to this fixture alone and still has to be added.
            if (FindClassByID(GraphicsSettings::kClassID) == nullptr)
            {
                RegisterCoreClassCallbacks();
                RegisterGfxClassCallbacks();
            }
            RegisterClassCallback(OldGraphicsSettings::kClassID, &OldGraphicsSettings::RegisterClassRecord, nullptr,
                                  nullptr, nullptr);
            // Runs after the callbacks above have been added, also when the engine's classes were
            // registered earlier, so that the registry takes in the new class.
            InitializeClassRegistry();
        }
        // Stands outside the check above, so it runs before each test of the fixture and not just
        // the first.
        RegisterDefaultConversions();
    }
};
} // namespace

TEST_F(GraphicsSettingsTest, ConstructionValuesAndEditorResetOfTheModes)
{
    const ClassRecord* record = FindClassByID(GraphicsSettings::kClassID);
    ASSERT_NE(record, nullptr);
    // The literal 30 is used instead of kClassID, so changing the constant by accident fails here.
    EXPECT_EQ(ClassIDFromName("GraphicsSettings"), 30);
    EXPECT_TRUE(IsDerivedFrom(30, 6));

    GraphicsSettings* settings = Produce<GraphicsSettings>();
    EXPECT_EQ(settings->GetClassID(), 30);
    EXPECT_STREQ(settings->GetName(), "GraphicsSettings");
    ExpectConstructed(settings->GetDeferred());
    ExpectConstructed(settings->GetDeferredReflections());
    ExpectConstructed(settings->GetLegacyDeferred());
    EXPECT_EQ(settings->GetAlwaysIncludedShaders().size(), 0u);
    EXPECT_EQ(settings->GetPreloadedShaders().size(), 0u);

    // The object-model reset leaves everything; the editor reset only the modes.
    Fill(*settings);
    settings->Reset();
    // Called directly, without a load before it, to show that this hook does not touch the values
    // either.
    settings->OnAfterLoad(0);
    ExpectFilled(*settings);
    // The three modes go from 0, 2 and 3 to 1, while the shader references and both arrays stay as
    // filled.
    settings->SmartReset();
    EXPECT_EQ(settings->GetDeferred().m_Mode, 1);
    EXPECT_EQ(settings->GetDeferredReflections().m_Mode, 1);
    EXPECT_EQ(settings->GetLegacyDeferred().m_Mode, 1);
    EXPECT_EQ(settings->GetDeferred().m_Shader, 11);
    EXPECT_EQ(settings->GetDeferredReflections().m_Shader, 12);
    EXPECT_EQ(settings->GetAlwaysIncludedShaders().size(), 2u);
    EXPECT_EQ(settings->GetPreloadedShaders().size(), 1u);
    DestroySingleObject(settings);
}

TEST_F(GraphicsSettingsTest, ManagerContextSlotSix)
{
    // Needs an empty slot at the start, so a test that puts a manager into the context has to
    // destroy it again, as this one does below.
    EXPECT_EQ(Nuvra::GetGraphicsSettingsPtr(), nullptr);
    GraphicsSettings* settings = Produce<GraphicsSettings>();
    SetManagerInContext(ManagerContext::kGraphicsSettings, settings);
    EXPECT_EQ(Nuvra::GetGraphicsSettingsPtr(), settings);
    EXPECT_EQ(&Nuvra::GetGraphicsSettings(), settings);
    // Destroying the manager clears its slot.
    DestroySingleObject(settings);
    EXPECT_EQ(Nuvra::GetGraphicsSettingsPtr(), nullptr);
}

TEST_F(GraphicsSettingsTest, StreamedLayoutRoundTripsAndRemapVisitsEveryPointer)
{
    GraphicsSettings* stored = Produce<GraphicsSettings>();
    Fill(*stored);
    const std::vector<uint8_t> bytes = WriteFields(*stored);

    // The expected bytes are spelled out by hand, so a change of layout cannot hide behind a write
    // and a read that changed together. Each shader setting takes 4 + 12 = 16 bytes, and each
    // array is a 4-byte count followed by 12 bytes per pointer: 48 + 28 + 16 = 92 bytes.
    std::vector<uint8_t> expected;
    Append32(expected, 0);
    AppendPPtr(expected, 11);
    Append32(expected, 2);
    AppendPPtr(expected, 12);
    Append32(expected, 3);
    AppendPPtr(expected, 0);
    Append32(expected, 2);
    AppendPPtr(expected, 21);
    AppendPPtr(expected, 22);
    Append32(expected, 1);
    AppendPPtr(expected, 31);
    EXPECT_EQ(bytes, expected);

    GraphicsSettings* loaded = Produce<GraphicsSettings>();
    {
        MemoryCacheReader source(bytes.data(), bytes.size());
        StreamReadTransfer transfer(0, kMemDefault);
        transfer.GetCursor().Begin(source, 0, bytes.size());
        loaded->TransferFields(transfer);
        // Ending exactly at the size shows that the read consumed all the bytes and did not run
        // past them.
        EXPECT_EQ(transfer.GetCursor().End(), bytes.size());
    }
    ExpectFilled(*loaded);

    // The remap sees the three shaders, then both arrays, in order, and writes the answers back.
    struct Recorder : GenerateIDFunctor
    {
        int32_t GenerateInstanceID(int32_t instanceID, uint32_t) override
        {
            visited.push_back(instanceID);
            // Null stays null and any other ID moves by 100, so a rewritten reference is easy to
            // tell from an untouched one.
            return instanceID == 0 ? 0 : instanceID + 100;
        }
        std::vector<int32_t> visited;
    } recorder;
    ReferenceRemapTransfer remap(0, true);
    remap.SetFunctor(&recorder);
    loaded->TransferFields(remap);
    // The 0 is the legacy setting's null shader: null references are passed to the functor as
    // well.
    EXPECT_EQ(recorder.visited, (std::vector<int32_t>{11, 12, 0, 21, 22, 31}));
    EXPECT_EQ(loaded->GetDeferred().m_Shader, 111);
    EXPECT_EQ(loaded->GetAlwaysIncludedShaders()[1], 122);
    EXPECT_EQ(loaded->GetPreloadedShaders()[0], 131);
    // The mode is a plain integer, so the remap must leave it alone.
    EXPECT_EQ(loaded->GetDeferred().m_Mode, 0);
    DestroySingleObject(loaded);

    // A damaged count (2^31 - 1 always-included shaders) is refused without a huge allocation.
    std::vector<uint8_t> damaged = bytes;
    const uint32_t huge = 0x7FFFFFFF;
    // Offset 48 is where the first array's count lies, right after the three 16-byte shader
    // settings.
    std::memcpy(damaged.data() + 48, &huge, 4);
    GraphicsSettings* refused = Produce<GraphicsSettings>();
    {
        MemoryCacheReader source(damaged.data(), damaged.size());
        StreamReadTransfer transfer(0, kMemDefault);
        transfer.GetCursor().Begin(source, 0, damaged.size());
        refused->TransferFields(transfer);
    }
    // Only an upper bound is checked: the array may hold no more elements than the data has bytes,
    // 92 here. How many elements survive the damaged count is left open.
    EXPECT_LE(refused->GetAlwaysIncludedShaders().size(), damaged.size());
    DestroySingleObject(refused);
    DestroySingleObject(stored);
}

TEST_F(GraphicsSettingsTest, TypeTreeQuotesTheStoredNamesAndTypesInOrder)
{
    GraphicsSettings* settings = Produce<GraphicsSettings>();
    // The arrays are filled with two elements and one, yet the tree describes the element of each
    // array just once, so the counts must not affect the node list.
    Fill(*settings);
    TypeTree tree;
    TypeTreeBuildTransfer::BuildObjectTypeTree(*settings, tree, 0);
    DestroySingleObject(settings);

    EXPECT_EQ(tree.Root().Version(), 4);
    EXPECT_STREQ(tree.Root().Type(), "GraphicsSettings");
    struct Node
    {
        int32_t depth;
        const char* name;
        const char* type;
        int32_t byteSize; // -1: not checked (records, arrays)
        uint32_t metaFlags;
    };
    // The list is in depth-first order, parent before children, and leaves out the root, which is
    // checked above.
    std::vector<Node> expected;
    // Each setting adds five nodes: the record, its mode, its pointer and the pointer's two parts.
    for (const char* name : {"m_Deferred", "m_DeferredReflections", "m_LegacyDeferred"})
    {
        expected.push_back({1, name, "BuiltinShaderSettings", -1, 0});
        expected.push_back({2, "m_Mode", "int", 4, 0});
        expected.push_back({2, "m_Shader", "PPtr<Shader>", -1, 0});
        expected.push_back({3, "m_FileID", "int", 4, 1});
        expected.push_back({3, "m_PathID", "SInt64", 8, 1});
    }
    // std::pair deduces const char* for both literals, which gives the two entries the same type
    // despite their different lengths; the braced list needs that. Each array adds six nodes.
    for (auto [name, element] : {std::pair{"m_AlwaysIncludedShaders", "PPtr<Shader>"},
                                 std::pair{"m_PreloadedShaders", "PPtr<ShaderVariantCollection>"}})
    {
        expected.push_back({1, name, "vector", -1, 0});
        expected.push_back({2, "Array", "Array", -1, 0});
        expected.push_back({3, "size", "int", 4, 0});
        expected.push_back({3, "data", element, -1, 0});
        expected.push_back({4, "m_FileID", "int", 4, 1});
        expected.push_back({4, "m_PathID", "SInt64", 8, 1});
    }
    // 3 * 5 + 2 * 6 = 27 expected nodes plus the root make 28. The test stops on a mismatch,
    // because the loop below looks up tree nodes by index.
    ASSERT_EQ(tree.GetNodeCount(), int32_t(expected.size()) + 1);
    for (size_t k = 0; k < expected.size(); ++k)
    {
        const Node& want = expected[k];
        // Shifted by one because node 0 is the root.
        const TypeTreeNodeRef node(&tree, int32_t(k) + 1);
        SCOPED_TRACE(testing::Message() << "node " << k + 1 << " " << want.name);
        EXPECT_EQ(node.Depth(), want.depth);
        EXPECT_STREQ(node.Name(), want.name);
        EXPECT_STREQ(node.Type(), want.type);
        if (want.byteSize >= 0)
        {
            EXPECT_EQ(node.ByteSize(), want.byteSize);
        }
        // The two alignment flags are masked out, so the comparison covers the remaining flags
        // only, such as the 1 on both parts of a pointer.
        EXPECT_EQ(node.MetaFlags() & ~uint32_t(kTypeTreeAlignBytesFlag | kTypeTreeAnyChildUsesAlignBytesFlag),
                  want.metaFlags);
    }
}

namespace
{
// Reads path ID 1 of `bytes` into a fresh GraphicsSettings.
GraphicsSettings* ReadBack(const std::vector<uint8_t>& bytes)
{
    SerializedFile* file = new SerializedFile();
    // The copy lives until the function returns, past the file's release, so the memory behind the
    // reader stays valid for the whole read.
    std::vector<uint8_t> copy = bytes;
    const int opened = file->OpenForReading(new MemoryCacheReader(copy.data(), copy.size()), "mainData",
                                            ResourceImageGroup(), 0, 0, -1);
    // ASSERT_EQ cannot be used here because it returns without a value. After a failed open the
    // caller still gets a constructed object, so its checks fail on values and not on a null
    // pointer.
    EXPECT_EQ(opened, 0);
    GraphicsSettings* object = Produce<GraphicsSettings>();
    if (opened == 0)
        file->ReadObject(1, 1, false, *object);
    file->Release();
    return object;
}

// Installs the two identifier translations for the lifetime of the object and puts the earlier
// hooks back afterwards, also when a failed assertion leaves the test early.
class ScopedFileIdentifierHooks
{
public:
    ScopedFileIdentifierHooks() : m_Previous(GetPersistentManagerHooks())
    {
        // Starting from the previous set keeps the other hooks in place; only the two translations
        // are replaced.
        PersistentManagerHooks hooks = m_Previous;
        hooks.instanceIDToSerializedObjectIdentifier = &ToFileIdentifier;
        hooks.serializedObjectIdentifierToInstanceID = &FromFileIdentifier;
        SetPersistentManagerHooks(&hooks);
    }
    ~ScopedFileIdentifierHooks() { SetPersistentManagerHooks(&m_Previous); }

private:
    PersistentManagerHooks m_Previous;
};
} // namespace

TEST_F(GraphicsSettingsTest, ReadFromBuiltFileInEitherByteOrder)
{
    ScopedFileIdentifierHooks hooks;
    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        GraphicsSettings* stored = Produce<GraphicsSettings>();
        Fill(*stored);
        SerializedFileBuilder builder;
        builder.SetBigEndian(bigEndian);
        // Path ID 1 is the one that ReadBack asks for, so the two have to agree.
        builder.AddObject(1, *stored);
        const std::vector<uint8_t> bytes = builder.Build();
        // Destroyed before the read, so the values checked below can only come from the built
        // bytes.
        DestroySingleObject(stored);

        GraphicsSettings* loaded = ReadBack(bytes);
        ExpectFilled(*loaded);
        DestroySingleObject(loaded);
    }
}

TEST_F(GraphicsSettingsTest, OlderLayoutWithoutArraysKeepsConstructedValues)
{
    ScopedFileIdentifierHooks hooks;
    OldGraphicsSettings* old = Produce<OldGraphicsSettings>();
    SerializedFileBuilder builder;
    // Stores the older field layout under the current class's ID, so the file looks like one
    // written for GraphicsSettings before the other fields existed.
    builder.AddObject(1, *old, GraphicsSettings::kClassID);
    const std::vector<uint8_t> bytes = builder.Build();
    DestroySingleObject(old);

    GraphicsSettings* loaded = ReadBack(bytes);
    // The stored fields must arrive although the layouts differ. The shader travels as path ID 400
    // and comes back as 40.
    EXPECT_EQ(loaded->GetDeferred().m_Mode, 2);
    EXPECT_EQ(loaded->GetDeferred().m_Shader, 40);
    EXPECT_EQ(loaded->GetLegacyDeferred().m_Mode, 0);
    // This setting and both arrays are absent from the stored layout, so they must keep what
    // construction gave them.
    ExpectConstructed(loaded->GetDeferredReflections());
    EXPECT_EQ(loaded->GetAlwaysIncludedShaders().size(), 0u);
    EXPECT_EQ(loaded->GetPreloadedShaders().size(), 0u);
    DestroySingleObject(loaded);
}

namespace
{
class GraphicsSettingsShadersTest : public ShaderAssetTest::ShaderAssetFixture
{
protected:
    Shader* ShaderWithPasses(const char* name, int passes)
    {
        std::string body = "SubShader { ";
        for (int i = 0; i < passes; ++i)
            body += ShaderAssetTest::PassText();
        // The outer text is added here, so the loop only appends passes: for 2 the body is
        // "SubShader { ", two passes and the closing brace.
        return MakeShader(ShaderAssetTest::ShaderText(name, body + " }"));
    }
};
} // namespace

TEST_F(GraphicsSettingsShadersTest, RenderPathMaterialsNeedTheMinimumPassesAndFollowTheShader)
{
    Shader* two = ShaderWithPasses("Test/TwoPasses", 2);
    // It has as many passes as the first shader, so switching between them below depends on the
    // shader alone and not on the pass count.
    Shader* otherTwo = ShaderWithPasses("Test/OtherTwoPasses", 2);
    Shader* one = ShaderWithPasses("Test/OnePass", 1);

    // Too few passes: reported with the minimum, the slot untouched; missing shaders are silent.
    struct Case
    {
        const char* name;
        int32_t reference;
        int minimum;
        const char* message;
    };
    // The last two rows ask for one pass only, so it is the missing shader and not the minimum
    // that refuses them.
    const Case refused[] = {
        {"one pass for the deferred lighting", one->GetInstanceID(), 2,
         "This custom render path shader needs to have at least 2 passes."},
        {"two passes where three are drawn", two->GetInstanceID(), 3,
         "This custom render path shader needs to have at least 3 passes."},
        {"no shader", 0, 1, nullptr},
        {"a reference nothing resolves", 987654, 1, nullptr},
    };
    for (const Case& c : refused)
    {
        SCOPED_TRACE(c.name);
        Nuvra::Material* slot = nullptr;
        // A new capture for each case keeps the message of one row from being counted in the next.
        ConsoleCapture console;
        EXPECT_EQ(Nuvra::PrepareRenderPathMaterial(c.reference, slot, c.minimum), nullptr);
        EXPECT_EQ(slot, nullptr);
        if (c.message != nullptr)
        {
            // Stops on any other count, since the next line reads the first entry.
            ASSERT_EQ(console.scriptLogs.size(), 1u);
            EXPECT_EQ(console.scriptLogs[0].message, c.message);
        }
        else
        {
            EXPECT_TRUE(console.scriptLogs.empty());
        }
    }

    // Exactly the minimum yields a material of the shader, made once and then re-targeted.
    Nuvra::Material* slot = nullptr;
    EXPECT_EQ(Nuvra::PrepareRenderPathMaterial(two->GetInstanceID(), slot, 2), two);
    ASSERT_NE(slot, nullptr);
    Keep(slot);
    // Remembers the address, so the checks below can tell a re-targeted material from a newly made
    // one.
    Nuvra::Material* made = slot;
    EXPECT_EQ(made->GetShader(), two);
    EXPECT_EQ(made->GetHideFlags(), 61u);
    EXPECT_EQ(Nuvra::PrepareRenderPathMaterial(otherTwo->GetInstanceID(), slot, 2), otherTwo);
    EXPECT_EQ(slot, made);
    EXPECT_EQ(made->GetShader(), otherTwo);
    // A shader refused later leaves the material made from the accepted one.
    {
        // The shader with one pass is below the minimum of 2, so a message like the one checked
        // above is expected; capturing it keeps the focus on the slot.
        ConsoleCapture console;
        EXPECT_EQ(Nuvra::PrepareRenderPathMaterial(one->GetInstanceID(), slot, 2), nullptr);
    }
    EXPECT_EQ(slot, made);
    EXPECT_EQ(made->GetShader(), otherTwo);
}

TEST_F(GraphicsSettingsShadersTest, WarmUpPrewarmsTheCollectionsThatResolveAndSkipsTheRest)
{
    GraphicsSettings* settings = Keep(Produce<GraphicsSettings>());
    auto* collection = Keep(Produce<Nuvra::ShaderVariantCollection>());
    auto* later = Keep(Produce<Nuvra::ShaderVariantCollection>());
    // The null and the unresolvable reference each stand before a good one, so a warm-up that
    // stopped at the first failure would leave a later collection cold.
    settings->GetPreloadedShaders().PushBack(0);
    settings->GetPreloadedShaders().PushBack(collection->GetInstanceID());
    settings->GetPreloadedShaders().PushBack(987654);
    settings->GetPreloadedShaders().PushBack(later->GetInstanceID());
    ConsoleCapture console;
    settings->WarmUpPreloadedShaders();
    EXPECT_TRUE(collection->IsPrewarmed());
    EXPECT_TRUE(later->IsPrewarmed());
    // Skipped references must also be silent: neither script logs nor console lines may appear.
    EXPECT_TRUE(console.scriptLogs.empty());
    EXPECT_TRUE(console.lines.empty());
}

TEST_F(GraphicsSettingsShadersTest, TheClassHooksCreateAndDestroyTheRenderManager)
{
    // Starts from a state without a render manager, whatever ran earlier in this process.
    Nuvra::CleanupRenderManager();
    EXPECT_EQ(Nuvra::GetRenderManagerPtr(), nullptr);
    GraphicsSettings::InitializeClass();
    Nuvra::RenderManager* manager = Nuvra::GetRenderManagerPtr();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(&Nuvra::GetRenderManager(), manager);
    GraphicsSettings::CleanupClass();
    EXPECT_EQ(Nuvra::GetRenderManagerPtr(), nullptr);
    // Code without the hooks still gets one.
    EXPECT_NE(&Nuvra::GetRenderManager(), nullptr);
}
