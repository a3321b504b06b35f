// The skinned humanoid walking under its Animator: two instances in the same pose, one skinned on
// the GPU (transform feedback), one on the job path, both match the positions computed from the
// Animator's pose within 1e-4.
#include "engine/gfx/gles/GfxDeviceGLES.h"
#include "engine/gfx/gles/DataBufferGLES.h"
#include "engine/gfx/gles/DrawBufferGLES.h"
#include "engine/gfx/renderers/SkinnedMeshRenderer.h"
#include "engine/modules/animation/QuorvinAnimation.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"
#include "tests/engine/modules/animation/clips/SkinnedHumanoidScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
// Reads the three floats at the start of each vertex back from the GL buffer. A missing vertex
// buffer or data buffer gives an empty list, which the caller's size checks turn into a test
// failure.
std::vector<Vector3f> ReadSkinnedPositions(VertexBuffer* vertexBuffer, int32_t vertices, int32_t stride)
{
    std::vector<Vector3f> out;
    DataBufferGLES* buffer = vertexBuffer != nullptr ? static_cast<VertexBufferGLES*>(vertexBuffer)->state.buffer : nullptr;
    if (buffer == nullptr)
        return out;
    const size_t bytes = size_t(vertices) * size_t(stride);
    // The vector starts zeroed, so without a mapping the positions read below are all zero.
    std::vector<uint8_t> copy(bytes);
    if (const void* mapped = buffer->Map(0, bytes, GL_MAP_READ_BIT))
        std::memcpy(copy.data(), mapped, bytes);
    buffer->Unmap();
    for (int32_t v = 0; v < vertices; ++v)
    {
        const auto* p = reinterpret_cast<const float*>(copy.data() + size_t(v) * size_t(stride));
        out.emplace_back(p[0], p[1], p[2]);
    }
    return out;
}

// Compares axis by axis, not by distance. A NaN on either side makes its comparison false, so a
// broken position cannot pass.
bool Within(const Vector3f& a, const Vector3f& b, float tolerance)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance;
}
} // namespace

TEST(AnimatorSkinGLESTest, TheWalkingHumanoidSkinsOnTheGPUAsOnTheJobPath)
{
    GfxDeviceGLES& device = gles_device_test::Device();
    device.InvalidateState();
    LoadAnimationModule();
    {
        // The scene has its own block so that its objects are destroyed before
        // UnloadAnimationModule runs.
        SkinnedHumanoidScene scene;
        ASSERT_TRUE(scene.ready);
        // The instances stand two units apart, yet one list of expected positions serves both:
        // skinned positions are relative to the renderer's own game object.
        SkinnedMeshRenderer& gpu = scene.Add(-1.0f);
        SkinnedMeshRenderer& cpu = scene.Add(1.0f);
        for (SkinnedMeshRenderer* renderer : {&gpu, &cpu})
            ASSERT_EQ(SkinnedHumanoidScene::AnimatorOf(*renderer).SetTrigger(uint32_t(AnimatorStringToHash("Walk"))),
                      kParameterDone);
        // Nine frames of 0.1 s give 0.9 s, enough for the trigger's transition to end; the state
        // check below confirms that Walk is the current state.
        for (int i = 0; i < 9; ++i)
            scene.Frame();
        Animator& animator = SkinnedHumanoidScene::AnimatorOf(cpu);
        AnimatorStateInfo state;
        ASSERT_TRUE(animator.GetCurrentAnimatorStateInfo(0, state));
        EXPECT_EQ(state.m_NameID, AnimatorStringToHash("Walk"));

        // The mesh's own first stream and the positions the pose gives.
        std::unique_ptr<SkinMeshInfo> info = cpu.PrepareSkin(SkinnedMeshRenderer::kPrepareKeepSkinBuffer);
        ASSERT_NE(info, nullptr);
        ASSERT_TRUE(cpu.IsBoundToAnimator());
        const int32_t vertices = info->vertexCount;
        const int32_t stride = info->stride;
        // Computed from the job-path instance's Animator. It holds for the GPU instance too, as
        // both got the same trigger and the same frames.
        const std::vector<Vector3f> expected =
            ReferenceSkinnedPositions(animator, *scene.assets.mesh, static_cast<const uint8_t*>(info->source), stride);
        // Released only after the reference is computed, because `source` was read through it, and
        // before either renderer skins for real.
        info.reset();
        ASSERT_EQ(expected.size(), size_t(vertices));

        ASSERT_TRUE(gpu.CanSkinOnGPU());
        device.BeginFrame();
        // The GPU instance is skinned as part of the visible set, so it has to be marked visible
        // before the batch runs.
        gpu.BecameVisible();
        SkinVisibleSkinnedMeshes();
        EXPECT_TRUE(gpu.WasLastSkinOnGPU());
        // Skinning this renderer on its own takes the job path. The wait must come before its
        // buffer is read, or the jobs could still be writing.
        ASSERT_TRUE(cpu.SkinNow());
        cpu.WaitForSkin();
        EXPECT_FALSE(cpu.WasLastSkinOnGPU());
        const std::vector<Vector3f> onGPU = ReadSkinnedPositions(gpu.GetSkinVertexBuffer(), vertices, stride);
        const std::vector<Vector3f> onJobs = ReadSkinnedPositions(cpu.GetSkinVertexBuffer(), vertices, stride);
        device.EndFrame();
        // These checks keep the loop below from indexing past a list that came back empty.
        ASSERT_EQ(onGPU.size(), expected.size());
        ASSERT_EQ(onJobs.size(), expected.size());
        for (size_t v = 0; v < expected.size(); ++v)
        {
            ASSERT_TRUE(Within(onGPU[v], expected[v], 1e-4f)) << "GPU vertex " << v;
            ASSERT_TRUE(Within(onJobs[v], expected[v], 1e-4f)) << "job vertex " << v;
        }
    }
    UnloadAnimationModule();
    device.InvalidateState();
}
