// The LOD group's stored layout: the streamed bytes round-trip, a stored count beyond the bytes
// reads as empty, and version-1 data (elements "LODStruct50" with a per-LOD fade mode) read by
// the safe read from a built file converts its first fade mode.
#include "engine/gfx/renderers/LODGroup.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/gfx/mesh/MeshTransferUtility.h"
#include "engine/serialize/ConversionTable.h"
#include "engine/serialize/CopySerializedData.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "tests/engine/gfx/renderers/RendererTestSupport.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// A LOD group as version 1 stored it.
class StoredOldLODGroup : public Nuvra::Component
{
public:
    // The old layout has a class ID of its own so that it can be registered beside LODGroup. The
    // file builder is later told to store the object under LODGroup's ID instead.
    static constexpr int32_t kClassID = 318;
    // The fade mode sits between height and width, and the transfer below visits the fields in
    // this same order.
    struct OldLOD
    {
        float height = 0.0f;
        int32_t fadeMode = 0;
        float width = 0.0f;
        std::vector<int32_t> renderers;
    };
    StoredOldLODGroup(MemLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override
    {
        Component::TransferFields(transfer);
        transfer.SetVersion(1);
        TransferField(transfer, "m_Size", size);
        TransferField(transfer, "m_FadeMode", fadeMode);
        TransferVectorField(transfer, "m_LODs", lods, 0, 0, 16, false, [](Transfer& t, OldLOD& lod) {
            // When BeginField returns false the element is left alone and EndField is not called,
            // since the two calls must pair up.
            if (!t.BeginField("data", "LODStruct50", 0))
                return;
            TransferField(t, "screenRelativeHeight", lod.height);
            TransferField(t, "fadeMode", lod.fadeMode);
            TransferField(t, "fadeTransitionWidth", lod.width);
            TransferVectorField(t, "renderers", lod.renderers, 0, 0, 12, false, [](Transfer& r, int32_t& id) {
                if (!r.BeginField("data", "LODRenderer", 0))
                    return;
                TransferPPtr(r, "renderer", "PPtr<Renderer>", id);
                r.EndField();
            });
            t.EndField();
        });
    }
    static void RegisterClassRecord()
    {
        // The base class's registration callback is passed along with its ID, and the produce
        // function is what builds this type when an object is requested by class ID.
        RegisterClassWithBase(kClassID, Component::kClassID, &Component::RegisterClassRecord, "StoredOldLODGroup",
                              int32_t(sizeof(StoredOldLODGroup)), &ProduceObjectOfClass<StoredOldLODGroup>, false);
    }

    // The version-one test leaves this default untouched and expects 2.0 back after the read.
    float size = 2.0f;
    int32_t fadeMode = 0;
    std::vector<OldLOD> lods;
};

class LODGroupStoredLayoutTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // SetUp runs before each test while the class registry outlives the fixture, so
        // registration is skipped once the ID is known.
        if (FindClassByID(StoredOldLODGroup::kClassID) == nullptr)
        {
            RegisterClassCallback(StoredOldLODGroup::kClassID, &StoredOldLODGroup::RegisterClassRecord, nullptr,
                                  nullptr, nullptr);
            InitializeClassRegistry();
        }
        RegisterDefaultConversions();
    }
    // Makes an object from T's class ID and records it for TearDown. The cast is unchecked, so
    // kClassID must be the ID registered for T.
    template <class T>
    T& Produce()
    {
        T* object = static_cast<T*>(Nuvra::Object::Produce(T::kClassID, 0, kMemDefault, kCreateObjectDefault));
        made.push_back(object);
        return *object;
    }
    void TearDown() override
    {
        // Objects go in reverse order of creation. TearDown runs before the fixture's members are
        // destroyed, so the scene still exists here.
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            DestroySingleObject(*it);
    }
    // Streams the bytes straight into the group's fields and returns the position where the cursor
    // stopped, which a caller can compare with the buffer size.
    size_t Read(LODGroup& group, const DynamicArray<uint8_t>& bytes)
    {
        MemoryCacheReader source(bytes.data(), bytes.size());
        StreamReadTransfer transfer(0, kMemDefault);
        transfer.GetCursor().Begin(source, 0, bytes.size());
        group.TransferFields(transfer);
        return transfer.GetCursor().End();
    }

    RendererTestScene scene;
    std::vector<Nuvra::Object*> made;
};

TEST_F(LODGroupStoredLayoutTest, StreamedBytesRoundTripAndABadCountReadsEmpty)
{
    LODGroup& stored = Produce<LODGroup>();
    std::vector<LOD> lods(2);
    lods[0].screenRelativeHeight = 0.5f;
    lods[0].fadeTransitionWidth = 0.25f;
    // The test makes no renderers for these ids; 7 and 9 are compared purely as stored numbers.
    lods[0].renderers = {7, 9};
    lods[1].screenRelativeHeight = 0.125f;
    stored.SetLODs(lods.data(), 2);
    stored.SetLocalReferencePoint(Vector3f(1, 2, 3));
    stored.SetSize(4.0f);
    stored.SetFadeMode(LODGroup::kFadeModeCrossFade);
    stored.SetAnimateCrossFading(true);
    DynamicArray<uint8_t> bytes(kMemTempAlloc);
    ASSERT_TRUE(WriteObjectToBuffer(stored, bytes, 0));

    LODGroup& loaded = Produce<LODGroup>();
    // Stopping exactly at the end shows that reading consumed what writing produced; a field
    // handled on one side alone would shift the position.
    EXPECT_EQ(Read(loaded, bytes), bytes.size());
    EXPECT_EQ(loaded.GetLocalReferencePoint(), Vector3f(1, 2, 3));
    EXPECT_EQ(loaded.GetSize(), 4.0f);
    EXPECT_EQ(loaded.GetFadeMode(), LODGroup::kFadeModeCrossFade);
    EXPECT_TRUE(loaded.GetAnimateCrossFading());
    ASSERT_EQ(loaded.GetLODs().size(), 2u);
    EXPECT_EQ(loaded.GetLODs()[0].fadeTransitionWidth, 0.25f);
    EXPECT_EQ(loaded.GetLODs()[0].renderers, (std::vector<int32_t>{7, 9}));
    EXPECT_EQ(loaded.GetLODs()[1].screenRelativeHeight, 0.125f);
    EXPECT_TRUE(loaded.GetEnabled());

    // The LOD count sits 56 bytes before the end (two LODs of 36 and 12 bytes, the enabled flag
    // padded to 4); claiming a million LODs, the array reads as empty.
    const size_t countOffset = bytes.size() - 56;
    int32_t count = 0;
    std::memcpy(&count, bytes.data() + countOffset, 4);
    // Confirms that the offset hits the count before it is overwritten: 4 bytes of count, 36 and
    // 12 of LODs and 4 of flag make 56. The first LOD takes 36 because height, width and renderer
    // count use 12 and its two references 12 each.
    ASSERT_EQ(count, 2);
    const int32_t huge = 1000000;
    std::memcpy(bytes.data() + countOffset, &huge, 4);
    LODGroup& damaged = Produce<LODGroup>();
    // The returned position is ignored, since after a rejected count it need not match the size.
    Read(damaged, bytes);
    EXPECT_TRUE(damaged.GetLODs().empty());
}

TEST_F(LODGroupStoredLayoutTest, VersionOneFadeModesConvertFromTheFirstLOD)
{
    // The first LOD's mode decides when it is not 0: 1 becomes SpeedTree and 2 becomes cross-fade.
    // With 0 there, the group's own stored mode 1 is kept.
    const struct
    {
        int32_t oldFirst;
        int32_t stored;
        int32_t want;
    } cases[] = {{1, 0, LODGroup::kFadeModeSpeedTree}, {2, 0, LODGroup::kFadeModeCrossFade}, {0, 1, 1}};
    for (const auto& c : cases)
    {
        StoredOldLODGroup& old = Produce<StoredOldLODGroup>();
        old.fadeMode = c.stored;
        old.lods.resize(2);
        old.lods[0] = {0.5f, c.oldFirst, 0.1f, {}};
        // The second LOD has mode 2 in each case. A conversion that took the last LOD's mode would
        // give cross-fade in the first case instead of SpeedTree.
        old.lods[1] = {0.2f, 2, 0.3f, {}};
        SerializedFileBuilder builder;
        // The old fields are stored under the current class ID, so ReadObject meets version-1 data
        // for a LODGroup and has to convert it.
        builder.AddObject(1, old, LODGroup::kClassID);
        // The buffer must stay alive until Release, because the reader is built on its pointer.
        std::vector<uint8_t> file = builder.Build();
        SerializedFile* serialized = new SerializedFile();
        ASSERT_EQ(serialized->OpenForReading(new MemoryCacheReader(file.data(), file.size()), "lodData",
                                             ResourceImageGroup(), 0, 0, -1),
                  0);
        LODGroup& group = Produce<LODGroup>();
        serialized->ReadObject(1, 1, false, group);
        serialized->Release();
        EXPECT_EQ(group.GetFadeMode(), c.want) << c.oldFirst;
        ASSERT_EQ(group.GetLODs().size(), 2u);
        // Height and width stood on either side of the old per-LOD mode, so both values together
        // show that skipping it did not shift its neighbours.
        EXPECT_EQ(group.GetLODs()[1].screenRelativeHeight, 0.2f);
        EXPECT_EQ(group.GetLODs()[1].fadeTransitionWidth, 0.3f);
        EXPECT_EQ(group.GetSize(), 2.0f);
    }
}
} // namespace
