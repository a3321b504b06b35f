// Skinned mesh renderers: the active blend shapes and their frame factors (a weight past the last
// frame takes the last frame), the influence counts by quality (values without a layout skin with
// four bones), the GPU choice (never with active blend shapes), an arm bent by two bones skinned
// in the per-frame pass into the renderer's buffer, the same bytes from the pass with any number
// of workers as from skinning on the calling thread, the mesh data a request frees under the
// mesh's label, bone-index and weight-index errors, the bounds from the bones, and the stored
// record.
#include "engine/gfx/renderers/SkinnedMeshRenderer.h"

#include "engine/core/Allocator/BaseAllocator.h"
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/gfx/device/GPUSkinPoseBuffer.h"
#include "engine/gfx/device/GeometryJobData.h"
#include "tests/engine/gfx/device/CpuBufferDevice.h"
#include "tests/engine/gfx/renderers/RecordRoundTrip.h"
#include "tests/engine/gfx/renderers/RendererLogCapture.h"
#include "tests/engine/gfx/renderers/RendererTestSupport.h"
#include "tests/engine/gfx/renderers/SkinnedArmFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A CPU-buffer device with pose buffers, which counts its GPU skinning requests.
class SkinningTestDevice : public CpuBufferDevice
{
public:
    GPUSkinPoseBuffer* CreateGPUSkinPoseBuffer() override { return new GPUSkinPoseBuffer(); }
    void DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer* buffer) override { delete buffer; }
    void SkinOnGPU(const GPUSkinningInputs&, VertexBuffer*) override { ++gpuSkins; }
    int gpuSkins = 0;
};

// A ribbon of 2 x `columns` vertices along x over `bones` bones (bind pose b at x = b), four
// influences a vertex, with normals and tangents as asked: tangents without normals go through
// the general loops, the other sets through the kernels.
Mesh* MakeSkinnedRibbon(int columns, int bones, bool normals, bool tangents)
{
    auto* mesh = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    std::vector<Vector3f> positions;
    std::vector<Vector3f> normalValues;
    std::vector<Vector4f> tangentValues;
    std::vector<BoneInfluence> weights;
    std::vector<uint16_t> indices;
    for (int i = 0; i < columns; ++i)
    {
        const float x = float(bones - 1) * float(i) / float(columns - 1);
        const int bone = std::min(int(x), bones - 4);
        const float t = x - float(bone);
        for (int side = 0; side < 2; ++side)
        {
            positions.emplace_back(x, side == 0 ? -0.3f : 0.3f, 0.1f * float(i % 3));
            normalValues.emplace_back(0.0f, 0.6f, -0.8f);
            tangentValues.emplace_back(0.8f, 0.0f, 0.6f, side == 0 ? 1.0f : -1.0f);
            weights.push_back(BoneInfluence{{0.5f * (1.0f - t), 0.3f * t + 0.2f, 0.2f, 0.1f + 0.2f * (1.0f - t)},
                                            {bone, bone + 1, bone + 2, bone + 3}});
        }
        if (i + 1 < columns)
        {
            const uint16_t v = uint16_t(i * 2);
            const uint16_t quad[] = {v, uint16_t(v + 1), uint16_t(v + 3), v, uint16_t(v + 3), uint16_t(v + 2)};
            indices.insert(indices.end(), quad, quad + 6);
        }
    }
    mesh->SetVertices(positions.data(), uint32_t(positions.size()));
    mesh->SetBoneWeights(weights.data(), uint32_t(weights.size()));
    if (normals)
        mesh->SetNormals(normalValues.data(), uint32_t(normalValues.size()));
    if (tangents)
        mesh->SetTangents(tangentValues.data(), uint32_t(tangentValues.size()));
    mesh->SetSubMeshIndices16(indices.data(), uint32_t(indices.size()), 0, kPrimitiveTriangles);
    std::vector<Matrix4x4f> bind(static_cast<size_t>(bones));
    for (int b = 0; b < bones; ++b)
        bind[size_t(b)].SetTranslate(Vector3f(-float(b), 0, 0));
    mesh->SetBindposes(bind.data(), uint32_t(bind.size()));
    mesh->RecalculateBounds();
    return mesh;
}

// Positions of `count` vertices of `stride` bytes, shifted from 0 by the frames applied: the z of
// vertex 0 after ApplyBlendShapes.
float BlendedZ(const std::vector<float>& fullWeights, const std::vector<int>& frameCounts,
               const std::vector<float>& weights)
{
    BlendShapeData data;
    int frame = 0;
    for (size_t c = 0; c < frameCounts.size(); ++c)
    {
        MeshBlendShapeChannel channel;
        channel.frameIndex = frame;
        channel.frameCount = frameCounts[c];
        data.channels.push_back(channel);
        for (int f = 0; f < frameCounts[c]; ++f, ++frame)
        {
            MeshBlendShape shape;
            shape.firstVertex = uint32_t(data.vertices.size());
            shape.vertexCount = 1;
            data.shapes.push_back(shape);
            // Frame f of a channel moves z by 10^f, so factors show apart.
            data.vertices.push_back(BlendShapeVertex{Vector3f(0, 0, std::pow(10.0f, float(f))), {}, {}, 0});
        }
    }
    data.fullWeights = fullWeights;
    Vector3f vertex(0, 0, 0);
    Vector3f out(0, 0, 0);
    SkinMeshInfo info;
    info.source = reinterpret_cast<const uint8_t*>(&vertex);
    info.stride = 12;
    info.vertexCount = 1;
    info.blendShapes = &data;
    info.blendWeights = weights;
    info.activeBlendShapes = int(weights.size());
    ApplyBlendShapes(info, reinterpret_cast<uint8_t*>(&out));
    return out.z;
}

TEST(SkinnedBlendShapeTest, FrameFactorsOfOneAndTwoFrameChannels)
{
    struct Case
    {
        std::vector<float> fullWeights;
        std::vector<int> frames;
        float weight;
        float z;
    };
    const Case cases[] = {
        {{100}, {1}, 50, 0.5f},      // one frame: w / full weight
        {{100}, {1}, 150, 1.0f},     // clamped to 1, not 1.5
        {{50, 100}, {2}, 75, 0.5f + 0.5f * 10.0f},  // halfway between the frames
        {{50, 100}, {2}, 25, 0.5f},  // below the first frame: the first alone
        {{50, 100}, {2}, 150, 10.0f},  // past the last frame: the last frame, whole
        {{100}, {1}, 0.00005f, 0.0f},  // too small to count
    };
    for (const Case& c : cases)
        EXPECT_NEAR(BlendedZ(c.fullWeights, c.frames, {c.weight}), c.z, 1e-5f) << "weight " << c.weight;
}

class SkinnedMeshRendererTest : public testing::Test
{
protected:
    void SetUp() override
    {
        void* memory = AllocateMemory(sizeof(SkinningTestDevice), alignof(SkinningTestDevice), kMemGfxDevice);
        DestroyGfxDevice();
        device = new (memory) SkinningTestDevice();
        SetGfxDevice(device);
    }
    void TearDown() override
    {
        scene.DestroyObjects();
        for (Nuvra::Object* object : made)
            DestroySingleObject(object);
        DestroyGfxDevice();
    }

    // The arm's renderer with bones at (0, 0, 0) and (1, 0, 0) under `root`.
    SkinnedMeshRenderer& MakeArm(bool blendShape)
    {
        Mesh* mesh = MakeSkinnedArm(blendShape);
        made.push_back(mesh);
        Nuvra::GameObject& root = scene.MakeGameObject("arm");
        Nuvra::GameObject& shoulder = scene.MakeGameObject("shoulder");
        Nuvra::GameObject& elbow = scene.MakeGameObject("elbow");
        shoulder.GetTransform().SetParent(&root.GetTransform(), true);
        elbow.GetTransform().SetParent(&shoulder.GetTransform(), true);
        elbow.GetTransform().SetLocalPosition(Vector3f(1, 0, 0));
        this->elbow = &elbow.GetTransform();
        SkinnedMeshRenderer& renderer = scene.Add<SkinnedMeshRenderer>(root);
        renderer.SetMesh(mesh->GetInstanceID());
        const int32_t bones[] = {shoulder.GetTransform().GetInstanceID(), elbow.GetTransform().GetInstanceID()};
        renderer.SetBones(bones, 2);
        renderer.OnAfterLoad(0);
        return renderer;
    }
    // The skinned first stream as floats.
    std::vector<float> SkinnedFloats(SkinnedMeshRenderer& renderer)
    {
        auto* buffer = static_cast<CpuBufferDevice::CpuVertexBuffer*>(renderer.GetSkinVertexBuffer());
        std::vector<float> floats(buffer->bytes.size() / 4);
        std::memcpy(floats.data(), buffer->bytes.data(), floats.size() * 4);
        return floats;
    }

    RendererTestScene scene;
    SkinningTestDevice* device = nullptr;
    Nuvra::Transform* elbow = nullptr;
    std::vector<Nuvra::Object*> made;
};

TEST_F(SkinnedMeshRendererTest, ActiveBlendShapesAndTheirWeights)
{
    SkinnedMeshRenderer& renderer = MakeArm(false);
    BlendShapeData& shapes = renderer.GetMesh()->GetWritableBlendShapes();
    shapes.channels.resize(4);
    renderer.SetMesh(renderer.GetMesh()->GetInstanceID());
    renderer.OnAfterLoad(0);
    renderer.SetBlendShapeWeight(2, 50.0f);
    EXPECT_EQ(renderer.GetActiveBlendShapeCount(), 3);
    EXPECT_EQ(renderer.GetBlendShapeWeight(2), 50.0f);
    EXPECT_EQ(renderer.GetBlendShapeWeight(7), 0.0f);
    RendererLogCapture log;
    renderer.SetBlendShapeWeight(uint32_t(-1), 1.0f);
    EXPECT_EQ(log.Count("Array index (-1) is out of bounds (size=4)"), 1);
}

TEST_F(SkinnedMeshRendererTest, InfluenceCountsByQuality)
{
    SkinnedMeshRenderer& renderer = MakeArm(false);
    const int cases[][2] = {{1, 1}, {2, 2}, {4, 4}, {3, 4}, {-5, 4}, {7, 4}};
    for (const auto& c : cases)
    {
        renderer.SetQuality(c[0]);
        EXPECT_EQ(renderer.GetBonesPerVertex(), c[1]) << "quality " << c[0];
    }
    // Two bones renormalise the first two weights.
    Mesh& mesh = *renderer.GetMesh();
    std::vector<BoneInfluence> weights(mesh.GetVertexCount(), BoneInfluence{{0.5f, 0.3f, 0.2f, 0.0f}, {0, 1, 0, 0}});
    mesh.SetBoneWeights(weights.data(), uint32_t(weights.size()));
    const auto* two = static_cast<const BoneInfluence2*>(mesh.GetSkinData(2));
    ASSERT_NE(two, nullptr);
    EXPECT_FLOAT_EQ(two[0].weight[0], 0.625f);
    EXPECT_FLOAT_EQ(two[0].weight[1], 0.375f);
}

TEST_F(SkinnedMeshRendererTest, TheGPUSkinsUnlessBlendShapesAreActive)
{
    SkinnedMeshRenderer& renderer = MakeArm(true);
    ASSERT_TRUE(renderer.CanSkinOnGPU());
    std::unique_ptr<SkinMeshInfo> info = renderer.PrepareSkin(SkinnedMeshRenderer::kPrepareAllowGPU);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->gpu);
    renderer.SetBlendShapeWeight(0, 40.0f);
    info = renderer.PrepareSkin(SkinnedMeshRenderer::kPrepareAllowGPU);
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->gpu);
    EXPECT_EQ(info->activeBlendShapes, 1);
}

TEST_F(SkinnedMeshRendererTest, TheArmBentByItsElbowIsSkinnedInTheFramePass)
{
    CreateJobScheduler(2);
    SkinnedMeshRenderer& renderer = MakeArm(true);
    renderer.SetQuality(2);
    renderer.SetBlendShapeWeight(0, 50.0f);
    elbow->SetLocalRotation(EulerToQuaternion(Vector3f(0, 0, 1.5707964f)));
    renderer.BecameVisible();
    ASSERT_TRUE(renderer.IsInVisibleList());
    EXPECT_EQ(GetVisibleSkinnedMeshCount(), 1);
    SkinVisibleSkinnedMeshes();
    renderer.WaitForSkin();
    DestroyJobScheduler();
    EXPECT_FALSE(renderer.WasLastSkinOnGPU());
    const VertexStreamInfo& stream = renderer.GetMesh()->GetVertexData().GetStream(0);
    ASSERT_EQ(stream.stride, 24);
    const std::vector<float> floats = SkinnedFloats(renderer);
    ASSERT_EQ(floats.size(), size_t(renderer.GetMesh()->GetVertexCount()) * 6);
    // The tip (x = 2, y = -0.2) turns a quarter about the elbow: (1.2, 1, z); the bulge moved z by
    // half of -1; the normal stays (0, 0, -1).
    const size_t tip = size_t(kArmSegments * 2) * 6;
    EXPECT_NEAR(floats[tip + 0], 1.2f, 1e-5f);
    EXPECT_NEAR(floats[tip + 1], 1.0f, 1e-5f);
    EXPECT_NEAR(floats[tip + 2], -0.5f, 1e-5f);
    EXPECT_NEAR(floats[tip + 5], -1.0f, 1e-5f);
    // The shoulder end does not move.
    EXPECT_NEAR(floats[0], 0.0f, 1e-6f);
    EXPECT_NEAR(floats[1], -0.2f, 1e-6f);

    renderer.BecameInvisible();
    EXPECT_FALSE(renderer.IsInVisibleList());
}

TEST_F(SkinnedMeshRendererTest, TheFramePassSkinsTheSameBytesWithAnyWorkerCount)
{
    // CPU skins only: a device without pose buffers.
    CpuBufferDevice::CreateGlobal();
    constexpr int kBones = 6;
    Mesh* full = MakeSkinnedRibbon(40, kBones, true, true);
    Mesh* normalsOnly = MakeSkinnedRibbon(33, kBones, true, false);
    Mesh* tangentsOnly = MakeSkinnedRibbon(21, kBones, false, true);
    Mesh* positionsOnly = MakeSkinnedRibbon(17, kBones, false, false);
    Mesh* arm = MakeSkinnedArm(true);
    made.insert(made.end(), {full, normalsOnly, tangentsOnly, positionsOnly, arm});
    struct Case
    {
        Mesh* mesh;
        int quality;
        bool rootBone;
        bool missingBone;
        float blendWeight;
    };
    const Case cases[] = {
        {full, 4, false, false, 0},        {full, 2, false, false, 0},         {full, 1, false, false, 0},
        {normalsOnly, 4, false, false, 0}, {tangentsOnly, 4, false, false, 0}, {positionsOnly, 2, false, false, 0},
        {full, 4, true, false, 0},         {full, 4, false, true, 0},          {arm, 2, false, false, 50},
        {arm, 4, true, false, 0},
    };
    // Three chains of bones, bent apart; each carries every case.
    std::vector<std::vector<Nuvra::Transform*>> chains(3);
    std::vector<SkinnedMeshRenderer*> renderers;
    for (size_t c = 0; c < chains.size(); ++c)
    {
        Nuvra::Transform* parent = &scene.MakeGameObject("chain").GetTransform();
        parent->SetPosition(Vector3f(float(c), 0.5f * float(c), 0));
        for (int b = 0; b < kBones; ++b)
        {
            Nuvra::Transform& bone = scene.MakeGameObject("bone").GetTransform();
            bone.SetParent(parent, true);
            bone.SetLocalPosition(Vector3f(b == 0 ? 0.0f : 1.0f, 0, 0));
            chains[c].push_back(&bone);
            parent = &bone;
        }
        Nuvra::Transform& root = scene.MakeGameObject("root").GetTransform();
        root.SetPosition(Vector3f(2, -1, 3));
        root.SetRotation(EulerToQuaternion(Vector3f(0.3f, -0.2f, 0.7f)));
        for (const Case& k : cases)
        {
            Nuvra::GameObject& go = scene.MakeGameObject("skinned");
            go.GetTransform().SetPosition(Vector3f(0, float(renderers.size()), 1));
            SkinnedMeshRenderer& renderer = scene.Add<SkinnedMeshRenderer>(go);
            renderer.SetMesh(k.mesh->GetInstanceID());
            std::vector<int32_t> bones;
            for (Nuvra::Transform* bone : chains[c])
                bones.push_back(bone->GetInstanceID());
            if (k.missingBone)
                bones[2] = 0;
            renderer.SetBones(bones.data(), int(bones.size()));
            renderer.SetQuality(k.quality);
            if (k.rootBone)
                renderer.SetRootBone(root.GetInstanceID());
            renderer.OnAfterLoad(0);
            if (k.blendWeight != 0)
                renderer.SetBlendShapeWeight(0, k.blendWeight);
            renderer.BecameVisible();
            renderers.push_back(&renderer);
        }
    }
    auto pose = [&](float bend) {
        for (size_t c = 0; c < chains.size(); ++c)
            for (size_t b = 0; b < chains[c].size(); ++b)
                chains[c][b]->SetLocalRotation(
                    EulerToQuaternion(Vector3f(0.1f * float(b), bend * float(c + 1), 0.05f + 0.2f * float(b))));
    };
    auto bytes = [](SkinnedMeshRenderer& renderer) {
        return static_cast<CpuBufferDevice::CpuVertexBuffer*>(renderer.GetSkinVertexBuffer())->bytes;
    };
    // The reference: every request skinned on this thread, its matrices made when it was prepared.
    const float bends[] = {0.4f, -0.9f};
    std::vector<std::vector<std::vector<uint8_t>>> expected(2);
    for (int frame = 0; frame < 2; ++frame)
    {
        pose(bends[frame]);
        for (SkinnedMeshRenderer* renderer : renderers)
        {
            std::unique_ptr<SkinMeshInfo> info = renderer->PrepareSkin(0);
            ASSERT_NE(info, nullptr);
            std::vector<uint8_t> out(size_t(info->stride) * size_t(info->vertexCount));
            info->destination = out.data();
            DeformSkinnedMesh(*info);
            expected[frame].push_back(out);
        }
    }
    for (int workers : {-1, 0, 1, 2, 4})
    {
        if (workers >= 0)
            CreateJobScheduler(workers);
        for (int frame = 0; frame < 2; ++frame)
        {
            pose(bends[frame]);
            SkinVisibleSkinnedMeshes();
            for (size_t i = 0; i < renderers.size(); ++i)
            {
                renderers[i]->WaitForSkin();
                ASSERT_FALSE(renderers[i]->WasLastSkinOnGPU());
                EXPECT_EQ(bytes(*renderers[i]), expected[size_t(frame)][i])
                    << "renderer " << i << ", frame " << frame << ", " << workers << " workers";
            }
        }
        DestroyJobScheduler();
    }
}

namespace
{
// A CPU-buffer device that writes down, in order, each skin buffer's storage ('s') and each hand-over
// of jobs to the workers (their count).
class HandOverRecordingDevice : public CpuBufferDevice
{
public:
    void UpdateVertexBuffer(VertexBuffer* buffer, int usage, int mode, size_t size, const void* data,
                            uint32_t flags) override
    {
        events += 's';
        CpuBufferDevice::UpdateVertexBuffer(buffer, usage, mode, size, data, flags);
    }
    void ExecuteAsync(GeometryJobFunction function, GeometryJobData* const* jobs, int count) override
    {
        events += std::to_string(count);
        CpuBufferDevice::ExecuteAsync(function, jobs, count);
    }
    std::string events;
};
} // namespace

// With no renderer able to skin on the GPU, the frame pass prepares each renderer just before it
// submits it: the first batch (one job a worker) goes to the workers once its renderers are
// prepared, before the later renderers' skin buffers are even given storage; the batches double
// as before, and a renderer with nothing to skin is passed over.
TEST_F(SkinnedMeshRendererTest, ACPUOnlyFramePassHandsTheFirstJobsOverBeforeItPreparesTheRest)
{
    DestroyGfxDevice();
    void* memory = AllocateMemory(sizeof(HandOverRecordingDevice), alignof(HandOverRecordingDevice), kMemGfxDevice);
    auto* recording = new (memory) HandOverRecordingDevice();
    SetGfxDevice(recording);
    CreateJobScheduler(2);
    Mesh* ribbon = MakeSkinnedRibbon(12, 4, true, true);
    made.push_back(ribbon);
    std::vector<int32_t> bones;
    for (int b = 0; b < 4; ++b)
    {
        Nuvra::Transform& bone = scene.MakeGameObject("bone").GetTransform();
        bone.SetPosition(Vector3f(float(b), 0.1f * float(b), 0));
        bones.push_back(bone.GetInstanceID());
    }
    std::vector<SkinnedMeshRenderer*> renderers;
    for (int i = 0; i < 8; ++i)
    {
        SkinnedMeshRenderer& renderer = scene.Add<SkinnedMeshRenderer>(scene.MakeGameObject("skinned"));
        renderer.SetMesh(ribbon->GetInstanceID());
        // The fourth renderer's bones are missing: it skins nothing.
        if (i != 3)
            renderer.SetBones(bones.data(), int(bones.size()));
        else
            renderer.SetBones(std::vector<int32_t>(bones.size(), 0).data(), int(bones.size()));
        renderer.OnAfterLoad(0);
        ASSERT_FALSE(renderer.CanSkinOnGPU());
        renderer.BecameVisible();
        renderers.push_back(&renderer);
    }
    recording->events.clear();
    SkinVisibleSkinnedMeshes();
    for (SkinnedMeshRenderer* renderer : renderers)
        renderer->WaitForSkin();
    EXPECT_EQ(recording->events, "ss2ssss4s1");
    // A steady frame: the buffers have their storage.
    recording->events.clear();
    SkinVisibleSkinnedMeshes();
    for (SkinnedMeshRenderer* renderer : renderers)
        renderer->WaitForSkin();
    EXPECT_EQ(recording->events, "241");
    DestroyJobScheduler();
    for (size_t i = 0; i < renderers.size(); ++i)
    {
        EXPECT_EQ(renderers[i]->GetSkinVertexBuffer() != nullptr, i != 3) << "renderer " << i;
        EXPECT_FALSE(renderers[i]->WasLastSkinOnGPU()) << "renderer " << i;
    }
}

namespace
{
// A CPU-buffer device whose geometry jobs run only when their fence is waited on, as a worker
// that has not reached them yet would.
class LateJobDevice : public CpuBufferDevice
{
public:
    void ExecuteAsync(GeometryJobFunction function, GeometryJobData* const* jobs, int count) override
    {
        for (int i = 0; i < count; ++i)
            waiting.push_back({function, jobs[i]});
    }
    void WaitOnAsyncFence(uint32_t fence) override
    {
        for (size_t i = 0; i < waiting.size(); ++i)
            if (waiting[i].job->fence == fence)
            {
                const Waiting job = waiting[i];
                waiting.erase(waiting.begin() + std::ptrdiff_t(i));
                // No job scheduler: the job runs here.
                GfxDevice::ExecuteAsync(job.function, &job.job, 1);
                break;
            }
        GfxDevice::WaitOnAsyncFence(fence);
    }

    struct Waiting
    {
        GeometryJobFunction function;
        GeometryJobData* job;
    };
    std::vector<Waiting> waiting;
};

// The late device in place of the test's own.
LateJobDevice& UseLateJobDevice()
{
    DestroyGfxDevice();
    void* memory = AllocateMemory(sizeof(LateJobDevice), alignof(LateJobDevice), kMemGfxDevice);
    auto* late = new (memory) LateJobDevice();
    SetGfxDevice(late);
    return *late;
}
} // namespace

// Two renderers of one mesh, four and two influences a vertex: the second one's first skin builds
// the mesh's two-influence layout, which copies the mesh's data while the first one's job of the
// last frame still holds it. The first renderer's new request, prepared before that, keeps the
// data it was prepared from until its own job has run; the job skins the same bytes as a skin on
// this thread.
TEST_F(SkinnedMeshRendererTest, ARequestKeepsTheMeshDataItWasPreparedFromUntilItsJobHasRun)
{
    LateJobDevice* late = &UseLateJobDevice();
    SkinnedMeshRenderer& four = MakeArm(false);
    four.SetQuality(4);
    elbow->SetLocalRotation(EulerToQuaternion(Vector3f(0, 0, 0.7f)));
    Nuvra::GameObject& other = scene.MakeGameObject("other arm");
    SkinnedMeshRenderer& two = scene.Add<SkinnedMeshRenderer>(other);
    two.SetMesh(four.GetMeshID());
    two.SetBones(four.GetBones().data(), int(four.GetBones().size()));
    two.SetQuality(2);
    two.OnAfterLoad(0);

    four.BecameVisible();
    SkinVisibleSkinnedMeshes();
    ASSERT_EQ(late->waiting.size(), 1u) << "the first frame's job has not run";
    two.BecameVisible();
    SkinVisibleSkinnedMeshes();
    ASSERT_EQ(late->waiting.size(), 2u);
    four.WaitForSkin();
    two.WaitForSkin();

    for (SkinnedMeshRenderer* renderer : {&four, &two})
    {
        std::unique_ptr<SkinMeshInfo> info = renderer->PrepareSkin(SkinnedMeshRenderer::kPrepareKeepSkinBuffer);
        ASSERT_NE(info, nullptr);
        std::vector<uint8_t> expected(size_t(info->stride) * size_t(info->vertexCount));
        info->destination = expected.data();
        DeformSkinnedMesh(*info);
        EXPECT_EQ(static_cast<CpuBufferDevice::CpuVertexBuffer*>(renderer->GetSkinVertexBuffer())->bytes, expected)
            << renderer->GetBonesPerVertex() << " influences";
    }
}

// A request prepared from the mesh data that the mesh then copies (a change while the request
// holds it) has the last reference to the old data: dropping the request frees that block, which
// the mesh allocated under "VertexData", back under that label.
TEST_F(SkinnedMeshRendererTest, ARequestHoldingTheLastReferenceFreesTheMeshDataUnderItsLabel)
{
    SkinnedMeshRenderer& renderer = MakeArm(false);
    Mesh& mesh = *renderer.GetMesh();
    std::unique_ptr<SkinMeshInfo> info = renderer.PrepareSkin(SkinnedMeshRenderer::kPrepareKeepSkinBuffer);
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->retained, nullptr);
    BaseAllocator* vertexData = GetMemoryManager().GetAllocator(kMemVertexData);
    const int blocks = vertexData->GetNumberOfAllocations();
    std::vector<Vector3f> positions(mesh.GetVertexCount());
    mesh.CopyPositionsOut(positions.data());
    mesh.SetVertices(positions.data(), uint32_t(positions.size()));
    ASSERT_GT(vertexData->GetNumberOfAllocations(), blocks) << "the mesh copied the data the request holds";
    ASSERT_EQ(info->retained->GetRefCount(), 1);
    // The copy's blocks are as many as the old data's, which go now.
    info.reset();
    EXPECT_EQ(vertexData->GetNumberOfAllocations(), blocks);
}

// A renderer's request with an active blend shape is still waiting for its job when a script
// clears the mesh, as a camera's callback may before the renderer is drawn. The job applies the
// blend shapes the request was prepared with to the vertices it was prepared from: the same bytes
// as a skin on this thread before the clear.
TEST_F(SkinnedMeshRendererTest, ARequestKeepsTheBlendShapesItWasPreparedWithUntilItsJobHasRun)
{
    LateJobDevice& late = UseLateJobDevice();
    SkinnedMeshRenderer& renderer = MakeArm(true);
    renderer.SetBlendShapeWeight(0, 60.0f);
    elbow->SetLocalRotation(EulerToQuaternion(Vector3f(0, 0, 0.7f)));
    std::vector<uint8_t> expected;
    {
        std::unique_ptr<SkinMeshInfo> info = renderer.PrepareSkin(SkinnedMeshRenderer::kPrepareKeepSkinBuffer);
        ASSERT_NE(info, nullptr);
        expected.resize(size_t(info->stride) * size_t(info->vertexCount));
        info->destination = expected.data();
        DeformSkinnedMesh(*info);
    }
    renderer.BecameVisible();
    SkinVisibleSkinnedMeshes();
    ASSERT_EQ(late.waiting.size(), 1u) << "the job has not run";
    renderer.GetMesh()->Clear(true);
    renderer.WaitForSkin();
    EXPECT_EQ(static_cast<CpuBufferDevice::CpuVertexBuffer*>(renderer.GetSkinVertexBuffer())->bytes, expected);
}

TEST_F(SkinnedMeshRendererTest, BadBoneIndicesAndMissingBonesSkinNothing)
{
    SkinnedMeshRenderer& renderer = MakeArm(false);
    const int32_t one[] = {renderer.GetBones()[0]};
    renderer.SetBones(one, 1);
    EXPECT_EQ(renderer.PrepareSkin(0), nullptr);

    SkinnedMeshRenderer& broken = MakeArm(false);
    Mesh& mesh = *broken.GetMesh();
    std::vector<BoneInfluence> weights(mesh.GetVertexCount(), BoneInfluence{{1, 0, 0, 0}, {5, 0, 0, 0}});
    mesh.SetBoneWeights(weights.data(), uint32_t(weights.size()));
    RendererLogCapture log;
    EXPECT_EQ(broken.PrepareSkin(0), nullptr);
    EXPECT_EQ(log.Count("Bone influences do not match bones."), 1);
}

TEST_F(SkinnedMeshRendererTest, BoundsEncloseTheBonesBoxesInTheRootSpace)
{
    SkinnedMeshRenderer& renderer = MakeArm(false);
    elbow->SetLocalRotation(EulerToQuaternion(Vector3f(0, 0, 1.5707964f)));
    renderer.TransformChanged();
    const TransformInfo& info = renderer.GetTransformInfo();
    // Bone 1's vertices (x 0.8 … 2 in bind space) now reach up to y = 1.
    EXPECT_NEAR(info.worldAABB.GetMax().y, 1.0f, 1e-4f);
    EXPECT_NEAR(info.worldAABB.GetMin().x, 0.0f, 1e-4f);
    EXPECT_EQ(info.transformType & 2, 2);
}

TEST_F(SkinnedMeshRendererTest, UpdatingWhenOffscreenTakesTheBonesBoxesOverStaleStoredBounds)
{
    SkinnedMeshRenderer& renderer = MakeArm(false);
    Nuvra::Transform& root = renderer.GetGameObjectPtr()->GetTransform();
    root.SetPosition(Vector3f(5, 0, 0));
    elbow->SetLocalRotation(EulerToQuaternion(Vector3f(0, 0, 1.5707964f)));
    // Stored bounds that the bent arm has left behind.
    renderer.SetLocalAABB(AABB(Vector3f(0, 0, 0), Vector3f(0.1f, 0.1f, 0.1f)));
    renderer.TransformChanged();
    EXPECT_NEAR(renderer.GetTransformInfo().worldAABB.GetMax().y, 0.1f, 1e-4f) << "the stored bounds";

    renderer.SetUpdateWhenOffscreen(true);
    renderer.TransformChanged();
    const TransformInfo& info = renderer.GetTransformInfo();
    EXPECT_NEAR(info.worldAABB.GetMax().y, 1.0f, 1e-4f);
    EXPECT_NEAR(info.worldAABB.GetMin().x, 5.0f, 1e-4f);
    EXPECT_NEAR(info.worldAABB.GetMin().y, -0.2f, 1e-4f);
    // The local bounds are the same box about the root.
    EXPECT_NEAR(info.localAABB.GetMin().x, 0.0f, 1e-4f);
    EXPECT_NEAR(info.localAABB.GetMax().y, 1.0f, 1e-4f);
}

TEST_F(SkinnedMeshRendererTest, TheRecordKeepsMeshBonesWeightsAndBounds)
{
    SkinnedMeshRenderer& renderer = MakeArm(true);
    renderer.SetQuality(2);
    renderer.SetUpdateWhenOffscreen(true);
    renderer.SetBlendShapeWeight(0, 33.0f);
    renderer.SetLocalAABB(AABB(Vector3f(1, 2, 3), Vector3f(4, 5, 6)));
    for (const RecordForm& form : kRecordForms)
    {
        SkinnedMeshRenderer* copy = ReadBackRecord<SkinnedMeshRenderer>(renderer, form);
        ASSERT_NE(copy, nullptr);
        // The mesh and bones are objects of this run: their references read back as none.
        EXPECT_EQ(copy->GetBones().size(), 2u);
        EXPECT_EQ(copy->GetStoredAABB(), renderer.GetStoredAABB());
        EXPECT_EQ(copy->GetBonesPerVertex(), 2);
        copy->SetMesh(renderer.GetMesh()->GetInstanceID());
        EXPECT_EQ(copy->GetBlendShapeWeight(0), 33.0f);
        DestroySingleObject(copy);
    }
}
} // namespace
