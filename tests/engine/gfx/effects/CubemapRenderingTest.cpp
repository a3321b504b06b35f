// Cube filtering and rendering to a cubemap on the counting device: the blend's mips and faces,
// the blur's missing inputs and its gloss-chain result, and the cubemap render's refusals and its
// face mask of 0 that still puts the camera and the device back.
#include "engine/gfx/effects/CubemapRendering.h"

#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/effects/ImageFilters.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/effects/RenderBufferManager.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/textures/Cubemap.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "tests/engine/gfx/camera/CameraTestSupport.h"
#include "tests/engine/gfx/camera/CountingDeviceSupport.h"
#include "tests/engine/gfx/renderers/RendererLogCapture.h"
#include "tests/engine/gfx/shaders/ShaderAssetTestSupport.h"

#include <gtest/gtest.h>

using Nuvra::RenderTexture;

namespace
{
// Fixture that starts with no filter shaders loaded, so a test can check the refusal first, then
// call AddFilterShaders and check the same call succeeding. The counting device records quads, and
// the tests use those counts as the number of faces drawn.
class CubemapRenderingTest : public CountingDeviceFixture
{
protected:
    void TearDown() override
    {
        // The filter materials are made on first use; each test starts without them.
        Nuvra::CleanupCubemapFilterMaterials();
        CountingDeviceFixture::TearDown();
    }
    // Each shader gets a single pass, so one face at one level costs one quad and the expected
    // counts are plain products.
    void AddFilterShaders()
    {
        for (const char* name : {"Hidden/CubeBlur", "Hidden/CubeCopy", "Hidden/CubeBlend"})
            AddShader(ShaderAssetTest::ShaderText(name, "SubShader { " + ShaderAssetTest::PassText() + " }"));
    }
    RenderTexture* Cube(int size)
    {
        RenderTexture* texture = Keep(Nuvra::CreateRenderTextureObject());
        // 4 is the cube dimension, the value the temporary pool also gives its cube textures; a
        // plain temporary has 2.
        texture->SetDimension(4);
        texture->SetWidth(size);
        texture->SetHeight(size);
        texture->SetMipMap(true);
        return texture;
    }
};
} // namespace

TEST_F(CubemapRenderingTest, BlendDrawsEveryMipOfEveryFace)
{
    // A side of 128 with mips gives 8 levels, 128 down to 1, so a full blend is 8 * 6 = 48 quads.
    RenderTexture* a = Cube(128);
    RenderTexture* b = Cube(128);
    RenderTexture* target = Cube(128);
    EXPECT_FALSE(Nuvra::CubemapBlend(a, b, target, 0.5f)) << "no shader";
    EXPECT_EQ(device->quads, 0);
    AddFilterShaders();
    // A blend factor above 1 does not make the call fail, and the whole chain is still drawn.
    EXPECT_TRUE(Nuvra::CubemapBlend(a, b, target, 2.0f));
    EXPECT_EQ(device->quads, 8 * 6);
    EXPECT_EQ(RenderTexture::GetActive(), nullptr) << "back to the back buffer";
}

TEST_F(CubemapRenderingTest, BlurNeedsBothTexturesAndShadersAndReportsTheFullChain)
{
    // A side of 8 gives four levels, numbered 0 to 3 (8, 4, 2, 1); the counts in the table rest on
    // this size.
    RenderTexture* source = Cube(8);
    RenderTexture* destination = Cube(8);
    // -1 means the blur could not run at all. It differs from 0, which a run returns when it
    // leaves out faces or levels.
    EXPECT_EQ(Nuvra::CubemapBlur(source, nullptr, 0, 0x3F, 0, 0xFFFFFFFFu, true), -1);
    EXPECT_EQ(Nuvra::CubemapBlur(source, destination, 0, 0x3F, 0, 0xFFFFFFFFu, true), -1) << "no shaders";
    AddFilterShaders();
    // The result is 1 when six faces and the full level range are covered, with or without gloss,
    // else 0. Mask 0x1F has five bits set, so it gives 5 * 8 = 40 quads and 0. A last level of
    // 0xFFFFFFFF is cut to the real last level, 3. Mask 0 is a valid request that draws nothing.
    struct Case
    {
        uint32_t faceMask, firstMip, lastMip;
        bool gloss;
        int32_t result;
        int quads;
    } cases[] = {
        // Blur levels 1-3 (6 faces each), copies of levels 0 and 2, gloss levels 1-3.
        {0x3F, 0, 0xFFFFFFFFu, true, 1, 6 * (3 + 2 + 3)},
        {0x1F, 0, 0xFFFFFFFFu, true, 0, 5 * (3 + 2 + 3)},
        // Without the gloss chain: the odd levels 1 and 3 are copied back.
        {0x3F, 0, 0xFFFFFFFFu, false, 1, 6 * (3 + 2)},
        // The chain stops at level 2: not the 1 x 1 level.
        {0x3F, 0, 2, true, 0, 6 * (2 + 1)},
        {0, 0, 0xFFFFFFFFu, true, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.faceMask);
        device->quads = 0;
        EXPECT_EQ(Nuvra::CubemapBlur(source, destination, 0, c.faceMask, c.firstMip, c.lastMip, c.gloss), c.result);
        EXPECT_EQ(device->quads, c.quads);
        EXPECT_EQ(RenderTexture::GetActive(), nullptr);
    }
}

TEST_F(CubemapRenderingTest, RenderToCubemapRefusesOtherTargetsAndRestoresTheCamera)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    Nuvra::Camera& camera = scene.MakeCamera("camera");
    // Path and field of view get known values because rendering a cube face needs its own view
    // settings; the checks after the render show that these came back.
    camera.SetRenderingPath(Nuvra::Camera::kRenderPathDeferred);
    camera.SetFov(60.0f);

    RenderTexture* flat = Keep(Nuvra::CreateRenderTextureObject());
    EXPECT_FALSE(camera.RenderToCubemap(flat, 0x3F));
    EXPECT_FALSE(camera.RenderToCubemap(nullptr, 0x3F));
    // The flat texture and the null one are refused for different reasons, so each message is
    // expected exactly once.
    EXPECT_EQ(log.Count("Render texture must be a cubemap"), 1);
    EXPECT_EQ(log.Count("A valid Cubemap texture or render texture must be provided"), 1);
    // Cubemaps: readable, in ARGB32 or RGB24.
    Nuvra::Cubemap* locked = Keep(Nuvra::CreateCubemapObject());
    ASSERT_TRUE(locked->Init(16, 16, kTexFormatARGB32, 0, 6, 1));
    // Each cubemap breaks one rule: this one has an accepted format but is not readable, while the
    // other has only the wrong format.
    locked->SetIsReadable(false);
    Nuvra::Cubemap* half = Keep(Nuvra::CreateCubemapObject());
    ASSERT_TRUE(half->Init(16, 16, kTexFormatRGBAHalf, 0, 6, 1));
    // Taken before the refused calls, so the later comparison shows that they return before any
    // target is bound.
    const int switches = device->targetSwitches;
    EXPECT_FALSE(camera.RenderToCubemap(locked, 0x3F));
    EXPECT_FALSE(camera.RenderToCubemap(half, 0x3F));
    EXPECT_EQ(log.Count("Unable to render to cubemap, make sure it's marked as'Readable'"), 1);
    EXPECT_EQ(log.Count("Unsupported cubemap format - needs to be ARGB32 or RGB24"), 1);
    EXPECT_EQ(device->targetSwitches, switches) << "nothing rendered";

    // A scale of 5 is easy to tell from identity or a camera projection, so reading 5 back at (0,
    // 0) shows that the device's own matrix was restored.
    Matrix4x4f projection;
    projection.SetScale(Vector3f(5, 5, 5));
    device->SetProjectionMatrix(projection);
    const Nuvra::Camera::MatrixState before = camera.GetMatrixState();
    RenderTexture* cube = Cube(16);
    const int quadsBefore = device->quads;
    // No face bit is set, so the call succeeds and copies nothing, yet its saving and restoring
    // still run.
    EXPECT_TRUE(camera.RenderToCubemap(cube, 0));
    EXPECT_EQ(device->quads, quadsBefore);
    EXPECT_EQ(camera.GetFov(), 60.0f);
    EXPECT_EQ(camera.GetRenderingPath(), Nuvra::Camera::kRenderPathDeferred);
    // Putting back an equal value would not be enough: the aspect, like the view matrix below,
    // must still be derived by the camera and not fixed by an explicit setting.
    EXPECT_TRUE(camera.IsAspectImplicit());
    EXPECT_EQ(camera.GetTargetTexture(), nullptr);
    EXPECT_TRUE(camera.IsWorldToCameraImplicit());
    EXPECT_EQ(camera.GetMatrixState().worldToCamera.Get(0, 3), before.worldToCamera.Get(0, 3));
    EXPECT_EQ(device->GetProjectionMatrix().Get(0, 0), 5.0f);
    // A winding flip left on would reverse culling for later draws.
    EXPECT_FALSE(device->GetInvertWinding());
    EXPECT_EQ(Nuvra::GetRenderBufferManager().GetTakenCount(), 0) << "the temporary went back";

    // The same cube and mask succeeded just above, so the refusal comes from the capability alone.
    caps.supportsRenderToCubemap = false;
    EXPECT_FALSE(camera.RenderToCubemap(cube, 0));
}

// One object on +Z and one on +Y show which way a face looks. Face 4 renders the first and face 2
// the second; the opposite faces 5 and 3, and the sideways face 0, render neither.
TEST_F(CubemapRenderingTest, EachFaceLooksAlongItsOwnAxis)
{
    Shader* plain = MakeShader(ShaderAssetTest::ShaderText("Tests/Plain", "SubShader { " + ShaderAssetTest::PassText() + " }"));
    Nuvra::Material* material = Keep(Nuvra::Material::CreateMaterial(plain, 0));
    // A face reaches the cube through a copy with this shader's material, which is the one quad
    // counted per call, even for a face that sees nothing.
    AddShader(ShaderAssetTest::ShaderText("Hidden/BlitCopy", "SubShader { " + ShaderAssetTest::PassText() + " }"));
    Keep(Nuvra::GetBlitCopyMaterial());
    Nuvra::Camera& camera = scene.MakeCamera("camera");
    // Ahead of the camera along +Z, and above it along +Y.
    CountingRenderer& ahead = scene.MakeRendererAt("ahead", Vector3f(0, 0, 10));
    CountingRenderer& above = scene.MakeRendererAt("above", Vector3f(0, 10, 0));
    for (CountingRenderer* renderer : {&ahead, &above})
    {
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(material->GetInstanceID(), 0);
    }
    // Applies the pending renderer changes before the first cull.
    FlushPendingRendererUpdates(true);
    RenderTexture* cube = Cube(16);
    struct Case
    {
        int face;
        int ahead, above;
    } cases[] = {{4, 1, 0}, {5, 0, 0}, {2, 0, 1}, {3, 0, 0}, {0, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.face);
        ahead.renders = 0;
        above.renders = 0;
        const int quads = device->quads;
        // One bit per face: face 4 becomes mask 0x10.
        EXPECT_TRUE(camera.RenderToCubemap(cube, 1u << c.face));
        EXPECT_EQ(ahead.renders, c.ahead);
        EXPECT_EQ(above.renders, c.above);
        EXPECT_EQ(device->quads, quads + 1) << "the face copied into the cube";
    }
}
