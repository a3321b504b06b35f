/*
 * Checks skinning on the GPU against a plain CPU calculation, together with the pose buffers,
 * shader programs and pooled buffers behind it. The fixture uploads three source vertices with
 * their two-bone influences; a test fills the pose buffer with UpdateSkinPoseBuffer, passes a
 * request to SkinOnGPU, reads the destination back and compares it with SkinOnCPU. The pose has to
 * be updated before the request, because the update settles the bone capacity and upload method
 * that select the program. Limits in the graphics caps steer the choice of method, so some tests
 * change them and the fixture puts them back.
 */
#include "engine/gfx/gles/skinning/TransformFeedbackSkinning.h"

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/gfx/device/GPUSkinPoseBuffer.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/device/RenderTargetSetup.h"
#include "engine/gfx/gles/DataBufferGLES.h"
#include "engine/gfx/gles/DrawBufferGLES.h"
#include "engine/gfx/gles/FramebufferGLES.h"
#include "engine/gfx/gles/GLDispatchGLES.h"
#include "engine/gfx/gles/GraphicsCapsGLES.h"
#include "engine/gfx/gles/skinning/TFMethod.h"
#include "engine/gfx/gles/skinning/TFProgramCache.h"
#include "engine/gfx/gles/skinning/TransformFeedbackSkinPoseBuffer.h"
#include "engine/gfx/gles/skinning/UniformBufferTFMethod.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace gles_device_test;

namespace
{
// Forty bytes without padding: 12 for the position, 12 for the normal and 16 for the tangent.
// Output skinned with mask 0x83 has the same layout, which lets SkinOnCPU return this type as
// well.
struct SourceVertex
{
    float position[3];
    float normal[3];
    // The fourth component is a sign that skinning copies through; only the first three are
    // transformed.
    float tangent[4];
};

// One element of the influence stream, weights before indices. The bonesPerVertex of 2 in Request
// has to match the length of these arrays.
struct TwoBoneInfluence
{
    float weights[2];
    uint32_t indices[2];
};

const SourceVertex kVertices[3] = {
    {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f}},
    {{0.0f, 2.0f, -1.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, -1.0f}},
    {{0.5f, -1.5f, 3.0f}, {0.6f, 0.8f, 0.0f}, {0.0f, 0.0f, 1.0f, 1.0f}},
};
// One vertex follows a single bone, one blends unevenly and one names the bones in reverse order,
// so ignored indices change a result. Vertex 1 goes to (-1, 2, 2) under bone 0 and to (-2, 4.5,
// -1) under bone 1, which blend to (-1.75, 3.875, -0.25).
const TwoBoneInfluence kInfluences[3] = {
    {{1.0f, 0.0f}, {0, 1}},
    {{0.25f, 0.75f}, {0, 1}},
    {{0.5f, 0.5f}, {1, 0}},
};

// The scale in bone 1 makes the final normalisation matter: the normal (0, 0, 1) of vertex 1
// blends to a length of 0.25 * 1 + 0.75 * 2 = 1.75 before it is brought back to one.
std::vector<Matrix4x4f> TwoBones()
{
    std::vector<Matrix4x4f> bones(2);
    // A quarter turn about z, then moved; and a uniform scale by 2, then moved.
    bones[0].SetPositionAndBasis(Vector3f(1.0f, 2.0f, 3.0f), Vector3f(0.0f, 1.0f, 0.0f), Vector3f(-1.0f, 0.0f, 0.0f),
                                 Vector3f(0.0f, 0.0f, 1.0f));
    bones[1].SetScale(Vector3f(2.0f, 2.0f, 2.0f));
    bones[1].SetPosition(Vector3f(-2.0f, 0.5f, 1.0f));
    return bones;
}

// A zero vector would give NaN, which fails a later EXPECT_NEAR. None of the blends of these
// vertices and bones cancels to zero; keep that so when changing the data.
Vector3f Normalized(const Vector3f& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return Vector3f(v.x / length, v.y / length, v.z / length);
}

// The skinned vertex as the CPU computes it: the weighted sum of the bone transforms (weights
// after the first only when positive).
SourceVertex SkinOnCPU(const SourceVertex& in, const TwoBoneInfluence& influence, const std::vector<Matrix4x4f>& bones)
{
    Vector3f position(0, 0, 0), normal(0, 0, 0), tangent(0, 0, 0);
    for (int i = 0; i < 2; ++i)
    {
        const float w = influence.weights[i];
        // The same test as in the shader, written so that NaN is skipped too. Vertex 0 takes this
        // path with its second weight of 0, while the first bone counts whatever its weight.
        if (i > 0 && !(w > 0.0f))
            continue;
        const Matrix4x4f& bone = bones[influence.indices[i]];
        // MultiplyPoint3 applies the bone's translation and MultiplyVector3 leaves it out,
        // matching the 1.0 and 0.0 that the shader puts in the fourth component of positions and
        // directions.
        const Vector3f p = bone.MultiplyPoint3(Vector3f(in.position[0], in.position[1], in.position[2]));
        const Vector3f n = bone.MultiplyVector3(Vector3f(in.normal[0], in.normal[1], in.normal[2]));
        const Vector3f t = bone.MultiplyVector3(Vector3f(in.tangent[0], in.tangent[1], in.tangent[2]));
        position = Vector3f(position.x + p.x * w, position.y + p.y * w, position.z + p.z * w);
        normal = Vector3f(normal.x + n.x * w, normal.y + n.y * w, normal.z + n.z * w);
        tangent = Vector3f(tangent.x + t.x * w, tangent.y + t.y * w, tangent.z + t.z * w);
    }
    // Normalised once, after the blend, as the shader does. Normalising per bone would lose the
    // larger pull of the scaled bone and give another direction.
    normal = Normalized(normal);
    tangent = Normalized(tangent);
    return SourceVertex{{position.x, position.y, position.z},
                        {normal.x, normal.y, normal.z},
                        {tangent.x, tangent.y, tangent.z, in.tangent[3]}};
}

// Keeps a frame open around each test and drops the device afterwards. A test may change the caps
// or replace the pose buffer, since TearDown restores the former and deletes whichever pose buffer
// is current.
class TransformFeedbackSkinning : public testing::Test
{
protected:
    void SetUp() override
    {
        device = &Device();
        device->BeginFrame();
        // Skinning draws (rasterisation discarded) still need a complete render target.
        SurfaceDescription desc;
        desc.width = 16;
        desc.height = 16;
        target = device->CreateRenderColorSurface(device->CreateTextureID(), desc);
        RenderTargetSetup setup;
        setup.color[0] = target;
        setup.colorCount = 1;
        device->SetRenderTargets(setup);
        // Copied by value before a test can touch the limits, because GetGraphicsCapsGLES returns
        // a reference to the live settings.
        caps = GetGraphicsCapsGLES();
        maxTextureSize = GetGraphicsCaps().maxTextureSize;
        source = device->CreateVertexBuffer();
        device->UpdateVertexBuffer(source, 0, 0, sizeof(kVertices), kVertices, 0);
        influences = device->CreateVertexBuffer();
        device->UpdateVertexBuffer(influences, 0, 0, sizeof(kInfluences), kInfluences, 0);
        destination = device->CreateVertexBuffer();
        // Room for the widest output used here, three vertices of 40 bytes. Runs that capture only
        // positions fill the first 36 of these 120 bytes.
        device->UpdateVertexBuffer(destination, 3, 0, 3 * 40, nullptr, 0);
        pose = static_cast<TransformFeedbackSkinPoseBuffer*>(device->CreateGPUSkinPoseBuffer());
    }
    void TearDown() override
    {
        GetGraphicsCapsGLES() = caps;
        GetGraphicsCaps().maxTextureSize = maxTextureSize;
        device->DeleteGPUSkinPoseBuffer(pose);
        device->DeleteVertexBuffer(source);
        device->DeleteVertexBuffer(influences);
        device->DeleteVertexBuffer(destination);
        // The back buffer surfaces take over first, so that the test's surface is no longer the
        // current target when it is destroyed.
        RenderTargetSetup back;
        back.color[0] = device->GetBackBufferColorSurface();
        back.depth = device->GetBackBufferDepthSurface();
        back.colorCount = 1;
        device->SetRenderTargets(back);
        device->DestroyRenderSurface(target);
        device->EndFrame();
        // The buffer pool and the skinning programs live with the device: the next test starts
        // with a fresh one.
        DropDevice();
    }

    // Describes the three fixture vertices as one skinning request. With runNow false the request
    // only joins the queue; with true it runs the whole batch, including requests queued earlier.
    // The pose pointer is read here, so call this again after replacing the pose buffer.
    GPUSkinningInputs Request(uint32_t mask, bool runNow) const
    {
        GPUSkinningInputs inputs{};
        inputs.source = VertexStreamSource{source, sizeof(SourceVertex), 0, 0};
        inputs.skinStream = influences;
        inputs.pose = pose;
        inputs.vertexCount = 3;
        inputs.bonesPerVertex = 2;
        inputs.channelMask = mask;
        inputs.runNow = runNow;
        return inputs;
    }

    // Returns the first floats of the destination. Elements start at -999, which no expected
    // vertex comes near, so a missing buffer or a failed mapping shows up as a mismatch instead of
    // as plausible zeros.
    std::vector<float> ReadDestination(size_t floats) const
    {
        DataBufferGLES* buffer = static_cast<VertexBufferGLES*>(destination)->state.buffer;
        std::vector<float> out(floats, -999.0f);
        if (buffer == nullptr)
            return out;
        if (const void* mapped = buffer->Map(0, floats * 4, GL_MAP_READ_BIT))
            std::memcpy(out.data(), mapped, floats * 4);
        buffer->Unmap();
        return out;
    }

    // Compares all three vertices with the CPU result. The flag must agree with the mask of the
    // last request, as it sets the stride: 10 floats with normal and tangent at offsets 3 and 6,
    // or 3 floats for positions alone. Vertex 2 therefore starts at float 20 or at float 6.
    void ExpectSkinned(const std::vector<Matrix4x4f>& bones, bool withNormalAndTangent)
    {
        const std::vector<float> out = ReadDestination(3 * (withNormalAndTangent ? 10 : 3));
        for (int v = 0; v < 3; ++v)
        {
            const SourceVertex expected = SkinOnCPU(kVertices[v], kInfluences[v], bones);
            const float* got = out.data() + v * (withNormalAndTangent ? 10 : 3);
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(got[i], expected.position[i], 1e-5f) << "vertex " << v << " position " << i;
            if (!withNormalAndTangent)
                continue;
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(got[3 + i], expected.normal[i], 1e-5f) << "vertex " << v << " normal " << i;
            // Four components here, so the sign in the last one is checked too; it is -1 for
            // vertex 1.
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(got[6 + i], expected.tangent[i], 1e-5f) << "vertex " << v << " tangent " << i;
        }
    }

    GfxDeviceGLES* device = nullptr;
    GraphicsCapsGLES caps;
    int maxTextureSize = 0;
    VertexBuffer* source = nullptr;
    VertexBuffer* influences = nullptr;
    VertexBuffer* destination = nullptr;
    // Some tests delete this and create another under changed limits, so it must point at a live
    // pose buffer again before the test ends.
    TransformFeedbackSkinPoseBuffer* pose = nullptr;
    RenderSurfaceBase* target = nullptr;
};

// Two bones are held in a capacity of 8. Mask 0x83 selects position, normal and tangent, hence 12
// + 12 + 16 = 40 bytes per vertex.
TEST_F(TransformFeedbackSkinning, TwoBoneVerticesMatchTheCPUProductWithPositionNormalAndTangentCaptured)
{
    ASSERT_NE(pose, nullptr);
    const std::vector<Matrix4x4f> bones = TwoBones();
    device->UpdateSkinPoseBuffer(pose, bones.data(), 2);
    EXPECT_EQ(pose->GetBoneCount(), 8);
    EXPECT_EQ(SkinnedVertexStride(0x83), 40);
    // Empties the GL error flags first, so that an error seen after SkinOnGPU was raised by that
    // call.
    while (glGetError() != 0) {}
    device->SkinOnGPU(Request(0x83, true), destination);
    EXPECT_EQ(glGetError(), 0u);
    EXPECT_EQ(PendingSkinJobCount(), 0u);
    ExpectSkinned(bones, true);
}

TEST_F(TransformFeedbackSkinning, SkinningWithTheIncompleteDefaultFramebufferBoundStillWritesAndKeepsIt)
{
    ASSERT_NE(pose, nullptr);
    // The headless context's default framebuffer is incomplete, as before any camera binds a target.
    RenderTargetSetup back;
    back.color[0] = device->GetBackBufferColorSurface();
    back.depth = device->GetBackBufferDepthSurface();
    back.colorCount = 1;
    device->SetRenderTargets(back);
    GLDispatchGLES& dispatch = device->GetDispatch();
    // Puts the targets just set into effect before the query, so that the recorded name is the one
    // skinning has to restore.
    device->GetFramebufferManager().ApplyPending();
    const uint32_t bound = dispatch.GetBoundFramebuffer(0);
    // The premise of the test: with a complete framebuffer bound, the runs below would pass
    // without showing anything about the incomplete case.
    ASSERT_FALSE(dispatch.CheckFramebufferStatus(bound, 0));
    const std::vector<Matrix4x4f> bones = TwoBones();
    device->UpdateSkinPoseBuffer(pose, bones.data(), 2);
    // The second run starts from the state the first one left, so a binding that was wrongly kept
    // or remembered has a chance to show.
    for (int run = 0; run < 2; ++run)
    {
        device->UpdateVertexBuffer(destination, 3, 0, 3 * 40, nullptr, 0);
        while (glGetError() != 0) {}
        device->SkinOnGPU(Request(0x83, true), destination);
        EXPECT_EQ(glGetError(), 0u) << "run " << run;
        ExpectSkinned(bones, true);
        EXPECT_EQ(dispatch.GetBoundFramebuffer(0), bound) << "the default framebuffer is bound again";
    }
}

// The upload path must not affect the result. Each case sets limits that lead to one method, then
// confirms the method by its kind before trusting the positions.
TEST_F(TransformFeedbackSkinning, EachUploadMethodGivesTheSamePositions)
{
    struct Case
    {
        const char* name;
        int maxVertexUniformComponents;
        bool uniformBuffers;
        int expectedKind;
    };
    // Two bones take a capacity of 8, and the uniform array spends three vec4 on each: 8 * 3 * 4 =
    // 96 components. That fits in 1024 but not in 40, which leaves the uniform buffer if it is
    // enabled and the texture if not.
    const Case cases[] = {
        {"uniform array", 1024, false, TFMethod::kUniform},
        {"uniform buffer", 40, true, TFMethod::kUniformBuffer},
        {"texture", 40, false, TFMethod::kTexture},
    };
    std::vector<Matrix4x4f> bones = TwoBones();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GetGraphicsCapsGLES().maxVertexUniformComponents = c.maxVertexUniformComponents;
        GetGraphicsCapsGLES().useUniformBufferSkinning = c.uniformBuffers;
        // A fresh pose buffer chooses its method from the limits of the moment.
        device->DeleteGPUSkinPoseBuffer(pose);
        pose = static_cast<TransformFeedbackSkinPoseBuffer*>(device->CreateGPUSkinPoseBuffer());
        // The texture method cycles through three textures: upload and skin more than three times.
        for (int round = 0; round < 4; ++round)
        {
            // Moving a bone each round exposes stale uploads. At vertex 1, with weight 0.75 on
            // this bone, y goes from 3.875 in round 0 to 4.625 in round 1.
            bones[1].SetPosition(Vector3f(-2.0f, 0.5f + static_cast<float>(round), 1.0f));
            device->UpdateSkinPoseBuffer(pose, bones.data(), 2);
            ASSERT_NE(pose->GetMethod(), nullptr);
            EXPECT_EQ(pose->GetMethod()->GetKind(), c.expectedKind);
            device->SkinOnGPU(Request(kSkinChannelPosition, true), destination);
            ExpectSkinned(bones, false);
        }
    }
}

// First the rounding on one pose buffer, then the moment when growth forces a change of method.
// Later updates depend on the method left by earlier ones, so their order matters.
TEST_F(TransformFeedbackSkinning, CapacitiesRoundUpToEightAndAMethodThatCannotServeTheNewCapacityIsReplaced)
{
    std::vector<Matrix4x4f> bones(136);
    for (Matrix4x4f& bone : bones)
        bone.SetIdentity();
    // The rows run on the same pose buffer, so capacity is seen to shrink as well as grow: 16
    // falls to 8 for a single bone and to 0 for none. Exact multiples such as 16 and 136 stay as
    // they are.
    const struct
    {
        int bones;
        int capacity;
    } table[] = {{9, 16}, {16, 16}, {1, 8}, {0, 0}, {136, 136}};
    for (const auto& row : table)
    {
        device->UpdateSkinPoseBuffer(pose, bones.data(), row.bones);
        EXPECT_EQ(pose->GetBoneCount(), row.capacity) << row.bones << " bones";
    }

    // With 1024 vertex uniform components the uniform array serves capacities below 82.
    GetGraphicsCapsGLES().maxVertexUniformComponents = 1024;
    GetGraphicsCapsGLES().useUniformBufferSkinning = false;
    // A new pose buffer is needed because the old one already holds a method, and a method that
    // can serve the capacity is kept whatever the limits now say.
    device->DeleteGPUSkinPoseBuffer(pose);
    pose = static_cast<TransformFeedbackSkinPoseBuffer*>(device->CreateGPUSkinPoseBuffer());
    device->UpdateSkinPoseBuffer(pose, bones.data(), 80);
    EXPECT_EQ(pose->GetMethod()->GetKind(), TFMethod::kUniform);
    // 88 bones need 88 * 12 = 1056 components, more than the 1024 available, while the 80 before
    // them needed 960. With uniform buffers off, the texture method takes over.
    device->UpdateSkinPoseBuffer(pose, bones.data(), 88);
    EXPECT_EQ(pose->GetMethod()->GetKind(), TFMethod::kTexture);
    // A method that still serves the capacity stays.
    device->UpdateSkinPoseBuffer(pose, bones.data(), 80);
    EXPECT_EQ(pose->GetMethod()->GetKind(), TFMethod::kTexture);
}

// Follows the program count and the queue length side by side: a program is made when a request is
// passed in, even if the request itself waits.
TEST_F(TransformFeedbackSkinning, EqualKeysShareAProgramAndOtherCapacitiesBuildTheirOwn)
{
    std::vector<Matrix4x4f> bones(136);
    for (Matrix4x4f& bone : bones)
        bone.SetIdentity();
    // Empties the cache so that the counts below are absolute.
    ReleaseSkinningPrograms(device->GetDispatch());
    EXPECT_EQ(TFProgramCache::Get().Count(), 0u);

    device->UpdateSkinPoseBuffer(pose, bones.data(), 8);
    device->SkinOnGPU(Request(kSkinChannelPosition, false), destination);
    device->SkinOnGPU(Request(kSkinChannelPosition, false), destination);
    EXPECT_EQ(TFProgramCache::Get().Count(), 1u);
    EXPECT_EQ(PendingSkinJobCount(), 2u) << "requests wait until one runs the batch";
    // The requests of a pose buffer that goes are dropped with it.
    TransformFeedbackSkinPoseBuffer* other =
        static_cast<TransformFeedbackSkinPoseBuffer*>(device->CreateGPUSkinPoseBuffer());
    device->UpdateSkinPoseBuffer(other, bones.data(), 8);
    GPUSkinningInputs request = Request(kSkinChannelPosition, false);
    // The other pose buffer has the same capacity and method, so its request maps to the program
    // already cached; the total of 2 further down confirms that it added none.
    request.pose = other;
    device->SkinOnGPU(request, destination);
    EXPECT_EQ(PendingSkinJobCount(), 3u);
    device->DeleteGPUSkinPoseBuffer(other);
    EXPECT_EQ(PendingSkinJobCount(), 2u);

    device->UpdateSkinPoseBuffer(pose, bones.data(), 136);
    // The larger capacity changes the key and so adds the second program. As this request runs the
    // batch, the two still waiting leave the queue with it.
    device->SkinOnGPU(Request(kSkinChannelPosition, true), destination);
    EXPECT_EQ(TFProgramCache::Get().Count(), 2u);
    EXPECT_EQ(PendingSkinJobCount(), 0u);
    EXPECT_NE(TFProgramCache::Get().Find(TFProgramCache::Key(1, 2, pose->GetMethod()->GetKind(), 136)), nullptr);
    // The key packs its fields side by side: mask from bit 0, bones per vertex from bit 16, method
    // kind from bit 19 and capacity from bit 25. This example comes to 131 + 131072 + 524288 +
    // 536870912 = 537526403.
    EXPECT_EQ(TFProgramCache::Key(0x83, 2, 1, 16), 0x83ull + (2ull << 16) + (1ull << 19) + (16ull << 25));
}

// The caps are raised to claim room for the 4096 * 12 = 49152 components needed, so the uniform
// array is chosen although the driver will refuse it.
TEST_F(TransformFeedbackSkinning, ARequestWhoseProgramFailsIsReportedAndNeverRun)
{
    // A uniform array far beyond the driver's limits: the program cannot be built.
    GetGraphicsCapsGLES().maxVertexUniformComponents = 1 << 24;
    std::vector<Matrix4x4f> bones(4096);
    for (Matrix4x4f& bone : bones)
        bone.SetIdentity();
    device->UpdateSkinPoseBuffer(pose, bones.data(), 4096);
    ASSERT_EQ(pose->GetMethod()->GetKind(), TFMethod::kUniform);
    // Snapshots of the cache size and of the destination, to show that the failed request changes
    // neither.
    const size_t programs = TFProgramCache::Get().Count();
    const std::vector<float> before = ReadDestination(9);

    ConsoleCapture console;
    device->SkinOnGPU(Request(kSkinChannelPosition, true), destination);
    // Drivers may reject an oversized uniform array when compiling or only when linking, so either
    // message is accepted.
    EXPECT_TRUE(console.Contains("ERROR: Unable to compile Transform Feedback vertex shader!\n") ||
                console.Contains("ERROR: Unable to link Transform Feedback shader!\n"))
        << console.Text();
    EXPECT_EQ(PendingSkinJobCount(), 0u);
    EXPECT_EQ(TFProgramCache::Get().Count(), programs) << "nothing is cached for a failed key";
    EXPECT_EQ(ReadDestination(9), before);
}

// Drives the method directly, without a pose buffer. Buffers are told apart by address: the same
// pointer means the pool handed the old one back.
TEST_F(TransformFeedbackSkinning, AUniformBufferPoseReturnsItsPreviousBufferToThePool)
{
    GetGraphicsCapsGLES().maxVertexUniformComponents = 40;
    GetGraphicsCapsGLES().useUniformBufferSkinning = true;
    // A size no other test's buffers come near, so the pool has no other buffer to offer.
    constexpr int kFloats = 12 * 1000;
    UniformBufferTFMethod method;
    method.BeginUpdate(kFloats);
    method.EndUpdate();
    const DataBufferGLES* first = method.GetBuffer();
    ASSERT_NE(first, nullptr);

    // Not used by a draw: it goes back to the free list and serves the next update.
    DataBufferPoolGLES& pool = DataBufferPoolGLES::Get();
    // The pool is shared, so pending buffers are counted relative to this value.
    const size_t pending = pool.PendingCount();
    method.BeginUpdate(kFloats);
    method.EndUpdate();
    EXPECT_EQ(method.GetBuffer(), first);
    EXPECT_EQ(pool.PendingCount(), pending);

    // Used by a draw: it waits in the pending list and a new buffer takes its place.
    method.AfterDraw();
    // After a draw the GPU may still be reading the first buffer, so this update must not write
    // into it.
    method.BeginUpdate(kFloats);
    method.EndUpdate();
    EXPECT_NE(method.GetBuffer(), first);
    EXPECT_EQ(pool.PendingCount(), pending + 1);
}

// Pure text generation, so it needs neither the fixture nor a device. The comparison is exact,
// spaces included; any edit to the generated source has to be repeated here.
TEST(TransformFeedbackSkinningShader, TheTextureMethodShaderForFourBonesWithNormalsAndTangents)
{
    // Each bone is a texture row of three texels, read at their centres near 1/6, 1/2 and 5/6. For
    // bone 1 of 16 the row coordinate is 1/16 + 1/32 = 0.09375, the middle of the second row. The
    // three texels become matrix columns, which is why the vector stands on the left of each
    // product.
    const std::string expected =
        "#version 300 es\n\nconst int max_bone_count = 16;\nconst highp float max_bone_count_inv = 1.0 / "
        "float(max_bone_count); \nconst highp float half_texel = 0.5 * max_bone_count_inv; \n"
        "layout(location=0) in vec3 in_vertex;\n"
        "layout(location=2) in vec3 in_normal;\n"
        "layout(location=3) in vec4 in_tangent;\n"
        "layout(location=4) in ivec4 in_boneIndices;\n"
        "layout(location=5) in vec4  in_boneWeights;\n"
        "out vec3 out_pos;\nout vec3 out_normal;\nout vec4 out_tangent;\n\n"
        "uniform sampler2D bones;\n"
        "#define GET_MATRIX(idx) mat4("
        "textureLod(bones, vec2(0.166, (float(idx) * max_bone_count_inv) + half_texel), 0.0), "
        "textureLod(bones, vec2(0.5, (float(idx) * max_bone_count_inv) + half_texel), 0.0), "
        "textureLod(bones, vec2(0.833, (float(idx) * max_bone_count_inv) + half_texel), 0.0) "
        ", vec4(0.0, 0.0, 0.0, 1.0))\n\nvoid main(void)\n{\n\tvec4 inpos = vec4(in_vertex.xyz, 1.0);\n"
        " mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices.x) * in_boneWeights[0];\n"
        "\tif(in_boneWeights[1] > 0.0)\n\t\tlocalToWorldMatrix += GET_MATRIX(in_boneIndices.y) * in_boneWeights[1] ;\n "
        "\tif(in_boneWeights[2] > 0.0)\n\t\tlocalToWorldMatrix += GET_MATRIX(in_boneIndices.z) * in_boneWeights[2] ;\n "
        "\tif(in_boneWeights[3] > 0.0)\n\t\tlocalToWorldMatrix += GET_MATRIX(in_boneIndices.w) * in_boneWeights[3] ;\n "
        "\tout_pos = (inpos * localToWorldMatrix).xyz;\n\tgl_Position = vec4(out_pos.xyz, 1.0);\n"
        "\tout_normal = normalize( ( vec4(in_normal.xyz, 0.0) * localToWorldMatrix)).xyz;\n"
        "\tout_tangent = vec4( normalize( ( vec4(in_tangent.xyz, 0.0) * localToWorldMatrix)).xyz, in_tangent.w);\n"
        "}\n";
    EXPECT_EQ(GenerateSkinningVertexShader(16, 4, 0x83, TFMethod::kTexture), expected);

    // With one bone the index is a plain int and there is no blend, so the weights attribute
    // disappears, and mask 0x1 leaves out the normal. In the uniform array bone 2 would start at
    // element 2 * 3 = 6.
    const std::string oneBone = GenerateSkinningVertexShader(8, 1, 0x1, TFMethod::kUniform);
    EXPECT_NE(oneBone.find("layout(location=4) in int in_boneIndices;\n"), std::string::npos);
    EXPECT_NE(oneBone.find("uniform vec4 bones[max_bone_count*3];\n#define GET_MATRIX(idx) mat4( bones[int(idx)*3 + 0]"),
              std::string::npos);
    EXPECT_NE(oneBone.find(" mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices);\n"), std::string::npos);
    EXPECT_EQ(oneBone.find("in_boneWeights"), std::string::npos);
    EXPECT_EQ(oneBone.find("out_normal"), std::string::npos);
}
} // namespace
