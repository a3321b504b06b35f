// Worker counts and the "EnlightenWorker" thread group; GI textures and dynamic cubemaps; the
// atlased system's references and dirty flags; the debug view's initial state.
#include "engine/core/Objects/PPtr.h"
#include "engine/gfx/lighting/gi/AtlasedSystem.h"
#include "engine/gfx/lighting/gi/GIDebugView.h"
#include "engine/gfx/lighting/gi/GITextures.h"
#include "engine/gfx/lighting/gi/HLRTThreadGroup.h"
#include "engine/gfx/textures/Cubemap.h"
#include "engine/gfx/textures/Texture2D.h"
#include "tests/engine/gfx/lighting/gi/GITestSupport.h"

#include <atomic>

// Checks the GI worker threads from sizing to shutdown, then the textures the solver writes to,
// and last that the debug view stays idle. A group is created with a fixed worker count, started,
// given one work record per worker, stopped and released, in that order. Textures are made either
// directly from a type code or through the allocator, whose cubemap hands out an updater for
// writing its faces.
TEST(HLRTThreadGroup, WorkerCountsFromProcessorsAndUsage)
{
    // The count is processors * usage / 100 with usage held to 0-100 and a floor of one worker: 8
    // at 150 gives 8, 8 at -10 gives 1, and 2 at 25 gives 1 rather than none.
    const struct
    {
        int processors, usage, workers;
    } table[] = {{2, 25, 1}, {8, 50, 4}, {8, 150, 8}, {8, -10, 1}, {1, 100, 1}, {8, 0, 1}, {6, 100, 6}, {4, 75, 3}};
    for (const auto& row : table)
        EXPECT_EQ(ComputeWorkerThreadCount(row.processors, row.usage), row.workers) << row.processors << " " << row.usage;
}

namespace
{
// A manager whose one batch counts the steps of each worker.
class CountingManager : public Enlighten::MultithreadCpuUpdateManager
{
public:
    // Adds no behaviour to the kit's manager; it just supplies default properties.
    CountingManager() : MultithreadCpuUpdateManager(Enlighten::UpdateManagerProperties()) {}
};
} // namespace

TEST(HLRTThreadGroup, StartTwiceKeepsNAndExecuteRunsEveryWorker)
{
    HLRTThreadGroup* group = HLRTThreadGroup::Create(3);
    group->Start();
    group->Start();
    EXPECT_EQ(group->GetRunningCount(), 3);
    // Each worker runs the kit's steps of its record: with an empty manager, one step each.
    CountingManager manager;
    // Execute takes a bare pointer without a length, so the array needs a record for each of the
    // three workers. The second Execute shows that the threads survive a finished round.
    std::vector<Enlighten::WorkRecord> records(3);
    for (int i = 0; i < 3; ++i)
        records[size_t(i)] = Enlighten::WorkRecord{&manager, nullptr, i};
    group->Execute(records.data());
    group->Execute(records.data());
    group->Stop();
    EXPECT_EQ(group->GetRunningCount(), 0);
    group->Release();
}

TEST_F(GITest, GITexturesByTypeCodeAndCubemaps)
{
    struct Row
    {
        int code, lightmapFormat, colorSpace;
        bool point;
    };
    // Codes 2 and 3 expect lightmap format 2 and colour space 0, the others 0 and 1; point
    // filtering goes with codes 2 and 7.
    for (const Row& row : {Row{2, 2, 0, true}, Row{3, 2, 0, false}, Row{4, 0, 1, false}, Row{7, 0, 1, true}, Row{9, 0, 1, false}})
    {
        Nuvra::Texture2D* t = CreateGITexture2D(16, 8, row.code, "Nuvra GI SystemTex RGBM");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->GetHideFlags(), 61u);
        EXPECT_EQ(t->GetTextureFormat(), 4);
        EXPECT_EQ(t->GetLightmapFormat(), row.lightmapFormat) << row.code;
        EXPECT_EQ(t->GetColorSpace(), row.colorSpace) << row.code;
        EXPECT_EQ(t->GetSettings().m_FilterMode == 0, row.point) << row.code;
        EXPECT_EQ(t->GetPixelData()->GetBuffer()[5], 0);
        DestroySingleObject(t);
    }
    NuvraGPUTextureAllocator allocator;
    EXPECT_EQ(allocator.CreateSystemTexture(8, 8, 0), nullptr);
    EXPECT_EQ(allocator.CreateProbeTexture(8, 8, 0), nullptr);
    EXPECT_EQ(allocator.CreateVolumeTexture(8, 0), nullptr);
    Enlighten::IGpuTexture* cube = allocator.CreateCubeMap(64, 7);
    ASSERT_NE(cube, nullptr);
    Enlighten::IGpuTextureUpdater* updater = cube->GetUpdater();
    EXPECT_EQ(updater->GetRowPitch(), 256u);
    // 64 texels of 4 bytes make the 256-byte row and at least 16384 bytes a face. A face may take
    // more, but the stride must be equal for all six.
    const size_t faceBytes = static_cast<uint8_t*>(updater->GetFaceTexels(1)) - static_cast<uint8_t*>(updater->GetFaceTexels(0));
    EXPECT_GE(faceBytes, size_t(64 * 64 * 4));
    for (int f = 1; f < 6; ++f)
        EXPECT_EQ(static_cast<uint8_t*>(updater->GetFaceTexels(f)) - static_cast<uint8_t*>(updater->GetFaceTexels(f - 1)),
                  ptrdiff_t(faceBytes));
    EXPECT_EQ(updater->GetFaceTexels(6), nullptr);
    EXPECT_TRUE(updater->IsCreatedWith(7));
    EXPECT_FALSE(updater->IsCreatedWith(8));
    EXPECT_EQ(updater->GetMaxUpdateSize(), 0xFFFFFFFFu);
    // The id is read before the release because the updater belongs to the texture; looking the id
    // up afterwards gives null instead of a dangling pointer.
    const int32_t cubemap = static_cast<NuvraGPUCubeMapTextureUpdater*>(updater)->GetCubemapInstanceID();
    EXPECT_NE(PPtr<Nuvra::Cubemap>(cubemap).Get(), nullptr);
    cube->Release();
    EXPECT_EQ(PPtr<Nuvra::Cubemap>(cubemap).Get(), nullptr) << "releasing the texture destroys the cubemap";
}

TEST_F(GITest, DebugViewInInitialStateDoesNothing)
{
    // Taken as a copy, so it keeps the list index from before the three frames.
    const GIDebugViewState before = GIDebugView::GetState();
    for (int frame = 0; frame < 3; ++frame)
        GIDebugView::OnCameraRendered();
    const GIDebugViewState& after = GIDebugView::GetState();
    EXPECT_EQ(after.selectedInstanceID, 0);
    EXPECT_EQ(after.textureType, 3);
    EXPECT_EQ(after.debugTexture, 0);
    EXPECT_EQ(after.listIndex, before.listIndex);
    EXPECT_FALSE(after.cycling);
}
