// Reflection probes without a device: the stored versions and the consistency clamps, the render
// requests and the manager's queues, the probe selection and blend factors for renderers, and the
// sharing of cached render-texture sets.
#include "engine/gfx/lighting/ReflectionProbe.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/gfx/lighting/ReflectionProbes.h"
#include "engine/serialize/ConversionTable.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"
#include "tests/engine/gfx/lighting/LightTestSupport.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// A probe as an older version stored it.
class StoredVersionProbe : public ReflectionProbe
{
public:
    // An ID of its own lets the registry produce this class next to the plain ReflectionProbe.
    static constexpr int32_t kClassID = 316;
    StoredVersionProbe(MemLabel label, ObjectCreationMode mode) : ReflectionProbe(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override
    {
        // The base class transfers its fields first. Setting the version afterwards makes the
        // stored one win over whatever the base class set.
        ReflectionProbe::TransferFields(transfer);
        transfer.SetVersion(storedVersion);
    }
    static void RegisterClassRecord()
    {
        RegisterClassWithBase(kClassID, ReflectionProbe::kClassID, &ReflectionProbe::RegisterClassRecord,
                              "StoredVersionProbe", int32_t(sizeof(StoredVersionProbe)),
                              &ProduceObjectOfClass<StoredVersionProbe>, false);
    }
    // Read while the object is being written, so a test has to set it before adding the object to
    // a file.
    int32_t storedVersion = 1;
};

// Safe to call before each test: the extra class is registered only once, and the registry is
// initialized again after its callback has been added.
void EnsureProbeEnvironment()
{
    EnsureLightTestEnvironment();
    if (FindClassByID(StoredVersionProbe::kClassID) == nullptr)
    {
        RegisterClassCallback(StoredVersionProbe::kClassID, &StoredVersionProbe::RegisterClassRecord, nullptr, nullptr,
                              nullptr);
        InitializeClassRegistry();
    }
    RegisterDefaultConversions();
    CreateReflectionProbes();
}

// Makes a probe without a game object. The caller owns it and ends it with DestroySingleObject,
// unlike the probes of MakeProbe, which go away with the scene.
template <class T>
T& ProduceProbe()
{
    return *static_cast<T*>(static_cast<Nuvra::Behaviour*>(
        Nuvra::Object::Produce(T::kClassID, 0, kMemDefault, kCreateObjectDefault)));
}

// The tests share one probe manager that outlives them. Counts are therefore compared with a value
// taken at the start of the test, and TearDown removes the probes from the culling data.
class ReflectionProbeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        EnsureProbeEnvironment();
        manager = GetReflectionProbes();
    }
    void TearDown() override
    {
        // Destroy first, then rebuild: in the other order the culling data would still be built
        // from the probes about to go.
        scene.DestroyObjects();
        manager->RebuildCullingData();
    }
    // `size` is the full edge length, so a size of 4 at x = -2 covers -4 to 0. The fields are
    // written directly, and the selection tests call RebuildCullingData before they select.
    ReflectionProbe& MakeProbe(const Vector3f& position, const Vector3f& size, int32_t importance = 1,
                               int32_t mode = ReflectionProbe::kModeBaked)
    {
        Nuvra::GameObject& go = scene.MakeGameObject("probe");
        go.GetTransform().SetPosition(position);
        ReflectionProbe& probe = scene.Add<ReflectionProbe>(go);
        probe.m_BoxSize = size;
        probe.m_Importance = importance;
        probe.m_Mode = mode;
        return probe;
    }
    // Selects without an anchor, by the bounds alone.
    ReflectionProbePair Select(const AABB& bounds, int32_t usage) const
    {
        ReflectionProbePair out;
        manager->SelectProbesForRenderer(bounds, 0, usage, out);
        return out;
    }

    LightTestScene scene;
    ReflectionProbes* manager = nullptr;
};

// The first part writes a probe under an older or current version and reads it back; the second
// checks the clamps one row at a time.
TEST_F(ReflectionProbeTest, StoredVersionsAndConsistencyClamps)
{
    for (int32_t version : {1, 2})
    {
        SCOPED_TRACE(version);
        StoredVersionProbe& stored = ProduceProbe<StoredVersionProbe>();
        stored.storedVersion = version;
        stored.m_IntensityMultiplier = 0.5f;
        SerializedFileBuilder builder;
        // The object is filed under the plain probe's class ID, so it can be read into an ordinary
        // ReflectionProbe while keeping the version chosen above.
        builder.AddObject(1, stored, ReflectionProbe::kClassID);
        // The reader gets a pointer into this buffer, which stays alive until the file has been
        // released.
        std::vector<uint8_t> bytes = builder.Build();
        SerializedFile* file = new SerializedFile();
        ASSERT_EQ(file->OpenForReading(new MemoryCacheReader(bytes.data(), bytes.size()), "probe", ResourceImageGroup(),
                                       0, 0, -1),
                  0);
        ReflectionProbe& loaded = ProduceProbe<ReflectionProbe>();
        file->ReadObject(1, 1, false, loaded);
        file->Release();
        // Version 1 intensities are converted on load along the linear to sRGB curve: 1.055 x
        // 0.5^(1 / 2.4) - 0.055 = 0.7354. Version 2 values come back unchanged.
        EXPECT_NEAR(loaded.m_IntensityMultiplier, version == 1 ? 0.7354f : 0.5f, 1e-4f);
        DestroySingleObject(&loaded);
        DestroySingleObject(&stored);
    }

    struct Case
    {
        int32_t resolution;
        float nearClip, farClip;
        int32_t wantResolution;
        float wantNear, wantFar;
    };
    // Resolution is at least 2, the near plane at least 0.01, and the far plane at least 0.00001
    // beyond the near one. The last row shows the order: near rises from 0.001 to 0.01 first, and
    // far is then measured against the raised value.
    const Case cases[] = {
        {0, 0.3f, 0.3f, 2, 0.3f, 0.3f + 0.00001f},
        {1, 0.01f, 50.0f, 2, 0.01f, 50.0f},
        {64, 0.001f, 0.005f, 64, 0.01f, 0.01f + 0.00001f},
    };
    for (const Case& c : cases)
    {
        ReflectionProbe& probe = ProduceProbe<ReflectionProbe>();
        probe.m_Resolution = c.resolution;
        probe.m_NearClip = c.nearClip;
        probe.m_FarClip = c.farClip;
        // Negative in each row, so that the clamp to 0 is checked along with the others.
        probe.m_IntensityMultiplier = -2.0f;
        probe.CheckConsistency();
        EXPECT_EQ(probe.m_Resolution, c.wantResolution);
        EXPECT_FLOAT_EQ(probe.m_NearClip, c.wantNear);
        EXPECT_FLOAT_EQ(probe.m_FarClip, c.wantFar);
        EXPECT_EQ(probe.m_IntensityMultiplier, 0.0f);
        DestroySingleObject(&probe);
    }
}

TEST_F(ReflectionProbeTest, RenderRequestsQueueOnceWhilePending)
{
    ReflectionProbe& probe = MakeProbe(Vector3f(0, 0, 0), Vector3f(4, 4, 4), 1, ReflectionProbe::kModeRealtime);
    probe.m_RefreshMode = ReflectionProbe::kRefreshViaScripting;
    // The manager may already hold entries, so the counts below are relative to this one.
    const size_t before = manager->GetTimeSlicedCount();
    probe.RequestRender(ReflectionProbe::kTimeSlicingAllFacesAtOnce);
    EXPECT_EQ(manager->GetTimeSlicedCount(), before + 3) << "render, filter, finish";
    // The request is dropped although it asks for another slicing mode: the pending flag alone
    // decides.
    probe.RequestRender(ReflectionProbe::kTimeSlicingIndividualFaces);
    EXPECT_EQ(manager->GetTimeSlicedCount(), before + 3) << "a pending render queues nothing";
    EXPECT_TRUE(probe.m_RenderPending);

    ReflectionProbe& faces = MakeProbe(Vector3f(0, 0, 0), Vector3f(4, 4, 4), 1, ReflectionProbe::kModeRealtime);
    faces.RequestRender(ReflectionProbe::kTimeSlicingIndividualFaces);
    // Six single faces, then filter and finish, make 8 entries on top of the 3 from the first
    // probe.
    EXPECT_EQ(manager->GetTimeSlicedCount(), before + 3 + 8);
    // Packs an entry into one number, with the face mask in the low 8 bits and the kind above. The
    // faces give 1 to 32 with kind 0; filter and finish cover all six faces, 63, giving 63 + 256 =
    // 319 and 63 + 512 = 575.
    std::vector<int32_t> masks;
    for (const ProbeUpdateEntry& e : manager->GetTimeSliced())
        if (e.probe == &faces)
            masks.push_back(e.faceMask | e.kind << 8);
    EXPECT_EQ(masks, (std::vector<int32_t>{1, 2, 4, 8, 16, 32, 63 | 1 << 8, 63 | 2 << 8}));

    // Without realtime probes allowed by a quality level the steps wait; leaving drops them.
    manager->Update();
    // 3 + 8 entries are still waiting after the update.
    EXPECT_EQ(manager->GetTimeSlicedCount(), before + 11);
    // Disabling a probe removes only its own 8 entries. It also leaves the culling list and clears
    // the pending flag.
    faces.SetEnabled(false);
    EXPECT_EQ(manager->GetTimeSlicedCount(), before + 3);
    EXPECT_EQ(faces.m_CullingIndex, -1);
    EXPECT_FALSE(faces.m_RenderPending);
    probe.SetEnabled(false);
    EXPECT_EQ(manager->GetTimeSlicedCount(), before);
}

TEST_F(ReflectionProbeTest, SelectionAndBlendFactors)
{
    // Half size 1, so it spans -1 to 1 and has volume 8, the divisor for the shares below.
    const AABB renderer(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    // No cube probe: the default blend data, an infinite box.
    manager->RebuildCullingData();
    ReflectionProbePair out = Select(renderer, 1);
    EXPECT_TRUE(std::isinf(out.probes[0].boxExtents[0]));
    EXPECT_EQ(out.blendFactor, 0.0f);

    // One probe covering the left half of the renderer: usage 1 takes it whole, usage 2 the share.
    ReflectionProbe& left = MakeProbe(Vector3f(-2, 0, 0), Vector3f(4, 4, 4));
    // Done after each added or edited probe, so that the next selection works from the current
    // values.
    manager->RebuildCullingData();
    out = Select(renderer, 1);
    EXPECT_EQ(out.probes[0].boxCenter[0], -2.0f);
    EXPECT_TRUE(std::isinf(out.probes[1].boxExtents[0])) << "the second entry is the default";
    EXPECT_EQ(out.blendFactor, 1.0f);
    out = Select(renderer, 2);
    // The probe covers x from -4 to 0, which overlaps the renderer by 1 x 2 x 2 = 4 of its volume
    // 8.
    EXPECT_NEAR(out.blendFactor, 0.5f, 1e-5f);

    // Two equal-importance probes, neither inside the other: the larger overlap first and
    // w0 / (w0 + w1).
    MakeProbe(Vector3f(2.5f, 0, 0), Vector3f(4, 4, 4));
    manager->RebuildCullingData();
    out = Select(AABB(Vector3f(0.6f, 0, 0), Vector3f(1, 1, 1)), 1);
    // The renderer now spans x from -0.4 to 1.6. The new probe starts at 0.5 and overlaps by 1.1,
    // the left one ends at 0 and overlaps by 0.4. That gives 4.4 and 1.6, and a factor of 4.4 / 6
    // = 0.733.
    const float w0 = 1.1f * 2.0f * 2.0f, w1 = 0.4f * 2.0f * 2.0f;
    EXPECT_EQ(out.probes[0].boxCenter[0], 2.5f);
    EXPECT_EQ(out.probes[1].boxCenter[0], -2.0f);
    EXPECT_NEAR(out.blendFactor, w0 / (w0 + w1), 1e-5f);

    // A more important probe wins whatever the overlap.
    left.m_Importance = 5;
    manager->RebuildCullingData();
    out = Select(AABB(Vector3f(0.6f, 0, 0), Vector3f(1, 1, 1)), 1);
    EXPECT_EQ(out.probes[0].boxCenter[0], -2.0f);
    // With unequal importance the factor is the winner's share of the renderer, 1.6 / 8 = 0.2, and
    // the overlap of the other probe no longer counts.
    EXPECT_NEAR(out.blendFactor, w1 / 8.0f, 1e-5f);

    // A box-projected probe's box grows to hold the renderer.
    left.m_BoxProjection = true;
    manager->RebuildCullingData();
    out = Select(AABB(Vector3f(0.6f, 0, 0), Vector3f(1, 3, 1)), 1);
    // A w of 1 marks the probe as box projected.
    EXPECT_EQ(out.probes[0].probePosition.w, 1.0f);
    // The probe's own box ends at y = 2 and the renderer reaches 3, so the top edge moves up to 3.
    EXPECT_NEAR(out.probes[0].boxCenter[1] + out.probes[0].boxExtents[1], 3.0f, 1e-5f);
}

// The anchored probe is nowhere near the renderer, while the other one encloses it completely. The
// anchor still wins, with a full factor even under usage 2.
TEST_F(ReflectionProbeTest, AnAnchorOnACubeProbeAlwaysUsesIt)
{
    ReflectionProbe& far = MakeProbe(Vector3f(50, 0, 0), Vector3f(2, 2, 2));
    MakeProbe(Vector3f(0, 0, 0), Vector3f(4, 4, 4));
    manager->RebuildCullingData();
    ReflectionProbePair out;
    // The anchor is given as the instance ID of the transform, not of the probe.
    manager->SelectProbesForRenderer(AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)),
                                     far.GetTransform().GetInstanceID(), 2, out);
    EXPECT_EQ(out.probes[0].boxCenter[0], 50.0f);
    EXPECT_EQ(out.blendFactor, 1.0f);
}

TEST_F(ReflectionProbeTest, RenderTextureSetsAreSharedWhenFree)
{
    ReflectionProbe& a = MakeProbe(Vector3f(0, 0, 0), Vector3f(2, 2, 2), 1, ReflectionProbe::kModeRealtime);
    ReflectionProbe& b = MakeProbe(Vector3f(5, 0, 0), Vector3f(2, 2, 2), 1, ReflectionProbe::kModeRealtime);
    ReflectionProbe& other = MakeProbe(Vector3f(9, 0, 0), Vector3f(2, 2, 2), 1, ReflectionProbe::kModeRealtime);
    // Sizes of their own in every run: the cache keeps the sets of earlier runs.
    static int32_t run = 0;
    // Each run uses two resolutions, 102 and 103 in the first and 104 and 105 in the next, so the
    // step is 2.
    run += 2;
    a.m_Resolution = b.m_Resolution = 100 + run;
    other.m_Resolution = 101 + run;
    const size_t before = manager->GetRenderTextureSets().size();
    // The set stays in use until its `free` flag is set, which is why the second probe of the same
    // resolution gets another one.
    ProbeRenderTextureSet* first = manager->AcquireRenderTextureSet(a);
    ProbeRenderTextureSet* overlapping = manager->AcquireRenderTextureSet(b);
    EXPECT_NE(first, overlapping) << "renders at the same time take two sets";
    // The test frees the sets by hand; no probe is rendered here.
    first->free = true;
    overlapping->free = true;
    // Both sets fit and are free, and the one created first is taken.
    EXPECT_EQ(manager->AcquireRenderTextureSet(b), first) << "one after the other share the first";
    // `overlapping` is free at this point, but its resolution is one smaller, so a third set is
    // added.
    ProbeRenderTextureSet* larger = manager->AcquireRenderTextureSet(other);
    EXPECT_NE(larger, overlapping);
    EXPECT_EQ(manager->GetRenderTextureSets().size(), before + 3);
    // The sets stay in the manager's cache after the test, so none is left marked as in use.
    for (ProbeRenderTextureSet* set : {first, overlapping, larger})
        set->free = true;
}
} // namespace
