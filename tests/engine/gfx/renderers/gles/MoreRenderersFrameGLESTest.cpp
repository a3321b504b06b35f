// One headless 256 x 128 frame of the sprite, line, trail, skinned and billboard renderers drawn
// through `BaseRenderer::Render` (and their batched draws) on the OpenGL ES device, with our own
// "Sprites/Default" and "Nuvra/Billboard" shaders: five sprites of a texture made in code in one
// batch (top left), a line and a trail (bottom left), the arm bent by two bones skinned on the GPU
// through transform feedback (middle; its CPU skin gives the same vertices within 1e-5) and three
// billboards in one batch (right). The frame is written as "renderers-more-frame.png".
#include "engine/ui/imgui/BuiltinTexture2D.h"
#include "apps/player/FrameFileWriter.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/gles/DataBufferGLES.h"
#include "engine/gfx/gles/DrawBufferGLES.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/image/RenderTargetUtilities.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/lighting/LightShaderConstants.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/materials/PropertyBlock.h"
#include "engine/gfx/renderers/BillboardBatchManager.h"
#include "engine/gfx/renderers/BillboardRenderer.h"
#include "engine/gfx/renderers/LineRenderer.h"
#include "engine/gfx/renderers/SkinnedMeshRenderer.h"
#include "engine/gfx/renderers/SpriteRenderer.h"
#include "engine/gfx/renderers/TrailRenderer.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "engine/gfx/textures/Sprite.h"
#include "engine/gfx/textures/Texture2D.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"
#include "tests/engine/gfx/renderers/RendererTestSupport.h"
#include "tests/engine/gfx/renderers/SkinnedArmFixture.h"
#include "tools/builtin/BuiltinShaderTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Builds one small scene by hand, draws it into a render texture and checks a few pixels of what
// is read back. The scene is made first, then pending renderer updates and billboard batches are
// brought up to date, the target is bound, the arms are skinned, and only then are the material
// passes applied and the draws issued. The fixture shares one device with other tests, so it
// invalidates the device's cached state before and after. Objects made outside the scene are kept
// in a list and destroyed in reverse. The constants here fix the scale of 16 pixels to a world
// unit used by all the pixel checks.
constexpr int kFrameWidth = 256;
constexpr int kFrameHeight = 128;

// Gives null when no built-in text has this file name, so the test can assert on the result.
Shader* ShaderFromText(const char* fileName)
{
    const char* text = FindBuiltinShaderText(fileName);
    if (text == nullptr)
        return nullptr;
    auto* shader = static_cast<Shader*>(Nuvra::Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
    shader->SetScript(EngineString(text));
    return shader;
}

// A readable texture of a 2 x 2 checker of `a` and `b` in 8-pixel squares.
Nuvra::Texture2D* CheckerTexture(int size, ColorRGBA32 a, ColorRGBA32 b)
{
    auto* texture = static_cast<Nuvra::Texture2D*>(
        Nuvra::Object::Produce(Nuvra::Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    texture->InitTexture(size, size, kTexFormatRGBA32, false);
    std::vector<ColorRGBA32> pixels(size_t(size * size));
    // The parity of the square's column plus row picks the colour. Pixel (4, 4) is in square (0,
    // 0) and gets `a`, (12, 4) is in (1, 0) and gets `b`, and (9, 9) is in (1, 1) and gets `a`
    // again.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            pixels[size_t(y * size + x)] = ((x / 8) + (y / 8)) % 2 == 0 ? a : b;
    texture->SetPixels32(0, pixels.data(), int(pixels.size()));
    texture->Apply(false, false);
    return texture;
}

// Copies a skinned vertex buffer back from the device. The cast holds only for buffers made by the
// OpenGL ES device. Values start at -999 and stay so where there is no buffer or the map fails.
std::vector<float> ReadSkinBuffer(VertexBuffer* vertexBuffer, size_t floats)
{
    std::vector<float> out(floats, -999.0f);
    DataBufferGLES* buffer = static_cast<VertexBufferGLES*>(vertexBuffer)->state.buffer;
    if (buffer == nullptr)
        return out;
    // The range is in bytes, hence four for each float.
    if (const void* mapped = buffer->Map(0, floats * 4, GL_MAP_READ_BIT))
        std::memcpy(out.data(), mapped, floats * 4);
    buffer->Unmap();
    return out;
}

// Rows follow each other without padding, four bytes a pixel: (12, 100) starts at byte (100 * 256
// + 12) * 4 = 102448.
const uint8_t* FramePixel(const std::vector<uint8_t>& pixels, int x, int y)
{
    return &pixels[size_t((y * kFrameWidth + x) * 4)];
}

class MoreRenderersFrameGLESTest : public testing::Test
{
protected:
    void SetUp() override
    {
        device = &gles_device_test::Device();
        // Earlier users of the shared device may have left GL state that its cache does not match.
        device->InvalidateState();
        EnsureRendererTestEnvironment();
        // SetUp runs for each test, but the built-in textures are to be made once in the process.
        static bool texturesReady = false;
        if (!texturesReady)
        {
            Nuvra::InitializeBuiltinTextures();
            texturesReady = true;
        }
    }
    void TearDown() override
    {
        // Renderers go before the batch manager and before the assets they refer to.
        scene.DestroyObjects();
        DestroyBillboardBatchManager();
        // Reverse order of creation destroys a user before what it uses: the sprite before its
        // texture, a material before its shader.
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            DestroySingleObject(*it);
        device->InvalidateState();
    }
    template <class T>
    T* Keep(T* object)
    {
        made.push_back(object);
        return object;
    }
    // Applies the material's first pass in the active subshader and returns the channel map that
    // the draws need. It changes device state, so it belongs directly before the draws that use
    // it. The result is null when the shader has no runtime form.
    const ChannelMap* Pass(Nuvra::Material& material)
    {
        Marliq::RuntimeShader* runtime = material.GetShader()->GetRuntimeShader();
        return runtime != nullptr ? material.SetPass(0, GetGlobalShaderState(), runtime->GetActiveSubShaderIndex())
                                  : nullptr;
    }

    RendererTestScene scene;
    GfxDeviceGLES* device = nullptr;
    std::vector<Nuvra::Object*> made;
};

TEST_F(MoreRenderersFrameGLESTest, SpritesALineATrailASkinnedArmAndBillboards)
{
    Shader* spriteShader = Keep(ShaderFromText("Sprites-Default.shader"));
    Shader* billboardShader = Keep(ShaderFromText("Billboard.shader"));
    Shader* standardShader = Keep(ShaderFromText("Standard.shader"));
    ASSERT_NE(spriteShader, nullptr);
    ASSERT_NE(billboardShader, nullptr);
    ASSERT_TRUE(spriteShader->IsSupported());
    ASSERT_TRUE(billboardShader->IsSupported());
    Nuvra::Material* spriteMaterial = Keep(Nuvra::Material::CreateMaterial(spriteShader, 0));
    Nuvra::Material* standard = Keep(Nuvra::Material::CreateMaterial(standardShader, 0));

    Matrix4x4f projection;
    // 16 x 8 units on 256 x 128 pixels, so both axes have the same scale.
    projection.SetOrtho(-8.0f, 8.0f, -4.0f, 4.0f, 0.1f, 100.0f);
    Matrix4x4f view;
    // The view is the inverse of `cameraToWorld`: the camera stands at z = 10, which puts objects
    // at z = 0 at a depth of 10, well inside the 0.1 to 100 range.
    view.SetTranslate(Vector3f(0, 0, -10));
    Matrix4x4f cameraToWorld;
    cameraToWorld.SetTranslate(Vector3f(0, 0, 10));

    // ---- Sprites: a 32 x 32 checker cut into one sprite, five renderers ----
    Nuvra::Texture2D* checker = Keep(CheckerTexture(32, ColorRGBA32(255, 160, 0, 255), ColorRGBA32(40, 40, 200, 255)));
    auto* sprite = Keep(static_cast<Nuvra::Sprite*>(
        Nuvra::Object::Produce(Nuvra::Sprite::kClassID, 0, kMemSprites, kCreateObjectDefault)));
    sprite->m_Rect = Rectf(0, 0, 32, 32);
    // 32 pixels at 32 to the unit make a sprite one unit wide, or 16 pixels of the frame.
    sprite->m_PixelsToUnits = 32.0f;
    sprite->m_RD.texture = checker->GetInstanceID();
    sprite->m_RD.textureRect = Rectf(0, 0, 32, 32);
    // Scale and offset from vertex position to texels: -0.5 * 32 + 16 = 0 and 0.5 * 32 + 16 = 32,
    // the edges of the texture. The vertices below therefore leave their own coordinates empty.
    sprite->m_RD.uvTransform = Vector4f(32, 16, 32, 16);
    sprite->m_RD.vertices = {SpriteVertex{{-0.5f, -0.5f, 0}, {}}, SpriteVertex{{0.5f, -0.5f, 0}, {}},
                             SpriteVertex{{0.5f, 0.5f, 0}, {}}, SpriteVertex{{-0.5f, 0.5f, 0}, {}}};
    sprite->m_RD.indices = {0, 2, 1, 0, 3, 2};
    // Called once all the fields are filled in and before any renderer takes the sprite.
    sprite->OnAfterLoad(0);
    std::vector<SpriteBatchInstance> sprites;
    // From left to right the sprites turn from 0 to 0.8 radians and fade from alpha 1 to 0.4. With
    // 5 * 6 = 30 indices they stay far below the batch limit.
    for (int i = 0; i < 5; ++i)
    {
        Nuvra::GameObject& go = scene.MakeGameObject("sprite");
        go.GetTransform().SetPosition(Vector3f(-7.0f + 1.3f * float(i), 2.5f, 0));
        go.GetTransform().SetRotation(EulerToQuaternion(Vector3f(0, 0, 0.2f * float(i))));
        SpriteRenderer& renderer = scene.Add<SpriteRenderer>(go);
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(spriteMaterial->GetInstanceID(), 0);
        renderer.SetSprite(sprite->GetInstanceID());
        renderer.SetColor(ColorRGBAf(1, 1, 1, 1.0f - 0.15f * float(i)));
        // Placement, sprite and colour are set before the world matrix is read for the batch.
        sprites.push_back(SpriteBatchInstance{&renderer, renderer.GetTransformInfo().worldMatrix});
    }

    // ---- A line and a trail ----
    Nuvra::GameObject& lineObject = scene.MakeGameObject("line");
    LineRenderer& line = scene.Add<LineRenderer>(lineObject);
    const Vector3f points[] = {Vector3f(-7.5f, -0.5f, 0), Vector3f(-5.5f, -3.0f, 0), Vector3f(-3.5f, -0.5f, 0)};
    line.SetPositions(points, 3);
    line.SetWidths(0.5f, 0.1f);
    line.SetColors(ColorRGBA32(255, 0, 0, 255), ColorRGBA32(255, 255, 0, 255));
    // No camera object exists here, so the line and the trail are handed the view matrix directly.
    line.GetParameters().cameraMatrix = view;

    Nuvra::GameObject& trailObject = scene.MakeGameObject("trail");
    TrailRenderer& trail = scene.Add<TrailRenderer>(trailObject);
    // Comes before the widths and colours, so that it cannot undo them.
    trail.Reset();
    trail.m_StartWidth = 0.6f;
    trail.m_EndWidth = 0.05f;
    trail.m_Colors[0] = ColorRGBA32(0, 255, 255, 255);
    trail.m_Colors[1] = ColorRGBA32(0, 200, 255, 255);
    trail.m_Colors[2] = ColorRGBA32(0, 120, 255, 255);
    trail.m_Colors[3] = ColorRGBA32(120, 0, 255, 255);
    trail.m_Colors[4] = ColorRGBA32(255, 0, 255, 0);
    trail.GetParameters().cameraMatrix = view;
    // Thirteen positions along a sine wave, x running from -3 to -0.5. Each move is reported
    // before the update, whose argument grows by 0.1 a step.
    for (int step = 0; step <= 12; ++step)
    {
        const float t = float(step) / 12.0f;
        trailObject.GetTransform().SetPosition(Vector3f(-3.0f + 2.5f * t, -3.0f + 1.2f * std::sin(t * 6.0f), 0));
        trail.OnTransformChanged();
        trail.UpdateTrail(0.1f * float(step));
    }
    ASSERT_GT(trail.GetPointCount(), 5);

    // ---- The arm, bent at the elbow, skinned on the GPU; a twin skinned on the CPU ----
    Mesh* arm = Keep(MakeSkinnedArm(false));
    // Builds a renderer on a root with a shoulder below it and an elbow below the shoulder. The
    // bends add up along the chain: 0.3 radians at the shoulder and 1.2 at the elbow turn the
    // forearm by 1.5.
    auto makeArm = [&](float x) -> SkinnedMeshRenderer& {
        Nuvra::GameObject& root = scene.MakeGameObject("arm");
        Nuvra::GameObject& shoulder = scene.MakeGameObject("shoulder");
        Nuvra::GameObject& elbow = scene.MakeGameObject("elbow");
        root.GetTransform().SetPosition(Vector3f(x, -2.0f, 0));
        shoulder.GetTransform().SetParent(&root.GetTransform(), 0);
        elbow.GetTransform().SetParent(&shoulder.GetTransform(), 0);
        // Local values are set after the parenting, so they are relative to the new parents.
        shoulder.GetTransform().SetLocalRotation(EulerToQuaternion(Vector3f(0, 0, 0.3f)));
        elbow.GetTransform().SetLocalPosition(Vector3f(1, 0, 0));
        elbow.GetTransform().SetLocalRotation(EulerToQuaternion(Vector3f(0, 0, 1.2f)));
        SkinnedMeshRenderer& renderer = scene.Add<SkinnedMeshRenderer>(root);
        renderer.SetMesh(arm->GetInstanceID());
        // The mesh's bone weights index this list, so the order matters: shoulder 0, elbow 1.
        const int32_t bones[] = {shoulder.GetTransform().GetInstanceID(), elbow.GetTransform().GetInstanceID()};
        renderer.SetBones(bones, 2);
        renderer.SetQuality(2);
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(standard->GetInstanceID(), 0);
        // Runs when mesh, bones and material are all in place.
        renderer.OnAfterLoad(0);
        return renderer;
    };
    // Both arms have the same pose and place, so their skinned vertices can be compared one to
    // one.
    SkinnedMeshRenderer& gpuArm = makeArm(-1.0f);
    SkinnedMeshRenderer& cpuArm = makeArm(-1.0f);
    ASSERT_TRUE(gpuArm.CanSkinOnGPU());

    // ---- Billboards: one asset on the billboard shader, three renderers in one batch ----
    Nuvra::Texture2D* leaves = Keep(CheckerTexture(32, ColorRGBA32(30, 200, 60, 255), ColorRGBA32(10, 120, 30, 255)));
    Nuvra::Material* billboardMaterial = Keep(Nuvra::Material::CreateMaterial(billboardShader, 0));
    billboardMaterial->SetTexture(ShaderPropertyName::NameToID("_MainTex"), leaves);
    auto* asset = Keep(static_cast<BillboardAsset*>(
        Nuvra::Object::Produce(BillboardAsset::kClassID, 0, kMemRenderer, kCreateObjectDefault)));
    asset->width = 1.2f;
    asset->height = 2.0f;
    asset->bottom = -1.0f;
    asset->imageTexCoords = {Vector4f(0, 0, 1, 1)};
    asset->rotated = {0};
    // Corners are given as fractions of the billboard, and the fourth vertex rises above the top
    // edge at 1.3.
    asset->vertices = {Vector2f(0, 0), Vector2f(1, 0), Vector2f(1, 1), Vector2f(0.5f, 1.3f), Vector2f(0, 1)};
    // Two triangles make the square and the third, 4-2-3, puts the peak on it.
    asset->indices = {0, 1, 2, 0, 2, 4, 4, 2, 3};
    asset->material = billboardMaterial->GetInstanceID();
    std::vector<BillboardBatchEntry> trees;
    // The renderers stand at x = 3.5, 5 and 6.5, with the middle one 0.8 higher, at scales 1, 1.3
    // and 1.6.
    for (int i = 0; i < 3; ++i)
    {
        Nuvra::GameObject& go = scene.MakeGameObject("tree");
        const Vector3f at(3.5f + 1.5f * float(i), -0.5f + 0.8f * float(i % 2), 0);
        go.GetTransform().SetPosition(at);
        go.GetTransform().SetLocalScale(Vector3f(1.0f + 0.3f * float(i), 1.0f + 0.3f * float(i), 1));
        BillboardRenderer& renderer = scene.Add<BillboardRenderer>(go);
        renderer.SetBillboard(asset->GetInstanceID());
        trees.push_back(BillboardBatchEntry{&renderer, at});
    }
    FlushPendingRendererUpdates(true);
    // The billboard work needs the flushed renderer state and the camera. Groups are refreshed
    // after that, and the batch material is asked for last.
    GetBillboardBatchManager().PrepareForCamera(cameraToWorld);
    BillboardRenderer::RefreshGroups();
    for (const BillboardBatchEntry& tree : trees)
        tree.renderer->GetTransformInfo();
    ASSERT_NE(trees[0].renderer->GetBatchMaterial(), nullptr);

    // ---- The frame ----
    Nuvra::RenderTexture* target = Keep(Nuvra::CreateRenderTextureObject());
    target->SetWidth(kFrameWidth);
    target->SetHeight(kFrameHeight);
    target->SetDepthFormat(0);
    device->BeginFrame();
    // Bound before the viewport and the clear, since both act on the current target.
    ASSERT_TRUE(Nuvra::RenderTexture::SetActive(target, 0, -1, 0));
    device->SetViewport(RectInt{0, 0, kFrameWidth, kFrameHeight});
    device->Clear(kGfxClearAll, ColorRGBAf(0.12f, 0.12f, 0.14f, 1.0f), 1.0f, 0);
    device->SetProjectionMatrix(projection);
    device->SetViewMatrix(view);

    // Skinned before the cameras draw, with the frame's target bound.
    gpuArm.BecameVisible();
    // Only `gpuArm` was made visible, so the twin is left for the explicit CPU skin below.
    SkinVisibleSkinnedMeshes();
    EXPECT_TRUE(gpuArm.WasLastSkinOnGPU());
    ASSERT_TRUE(cpuArm.SkinNow());
    // Skinning may still be under way after SkinNow, so the buffer is read only after this wait.
    cpuArm.WaitForSkin();
    EXPECT_FALSE(cpuArm.WasLastSkinOnGPU());
    // Six floats for each skinned vertex.
    const size_t floats = size_t(arm->GetVertexCount()) * 6;
    const std::vector<float> gpuVertices = ReadSkinBuffer(gpuArm.GetSkinVertexBuffer(), floats);
    const std::vector<float> cpuVertices = ReadSkinBuffer(cpuArm.GetSkinVertexBuffer(), floats);
    for (size_t i = 0; i < floats; ++i)
        ASSERT_NEAR(gpuVertices[i], cpuVertices[i], 1e-5f) << "float " << i;


    // Applied after the skinning, because transform feedback runs with a program of its own.
    const ChannelMap* spritePass = Pass(*spriteMaterial);
    ASSERT_NE(spritePass, nullptr);
    SpriteRenderer::RenderBatched(sprites.data(), int(sprites.size()), *spritePass);
    // Applied again so that the line and the trail start from the material's state and not from
    // what the sprite batch left behind.
    spritePass = Pass(*spriteMaterial);
    line.Render(0, *spritePass);
    trail.Render(0, *spritePass);

    // "Standard" is lit: a white ambient term and no light leave the albedo as it is.
    for (const char* name : {"nuvra_SHAr", "nuvra_SHAg", "nuvra_SHAb"})
        SetBuiltinVectorValue(name, Vector4f(0.0f, 0.0f, 0.0f, 1.0f));
    SetBuiltinVectorValue("_LightColor0", Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
    // The lighting values are set before this pass is applied, so that the arm is drawn with them.
    const ChannelMap* armPass = Pass(*standard);
    ASSERT_NE(armPass, nullptr);
    // The root's place at (-1, -2) reaches the arm through this matrix.
    device->SetWorldMatrix(gpuArm.GetTransformInfo().worldMatrix);
    gpuArm.Render(0, *armPass);

    // Uses the material the renderer supplies for batches, not the asset's material directly.
    const ChannelMap* treePass = Pass(*trees[0].renderer->GetBatchMaterial());
    ASSERT_NE(treePass, nullptr);
    BillboardRenderer::RenderBatched(trees.data(), int(trees.size()), *treePass, true);

    std::vector<uint8_t> pixels(size_t(kFrameWidth * kFrameHeight * 4), 0);
    ImageReference image(kFrameWidth, kFrameHeight, kFrameWidth * 4, 4, pixels.data());
    EXPECT_TRUE(device->ReadbackImage(image, 0, 0, kFrameWidth, kFrameHeight, 0, 0));
    // The target is released only after the readback, which reads from it.
    Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
    device->EndFrame();
    std::string writeError;
    const std::string file = (std::filesystem::current_path() / "renderers-more-frame.png").string();
    EXPECT_TRUE(WritePngRGBA(file, kFrameWidth, kFrameHeight, pixels.data(), writeError)) << writeError;

    // World (x, y) to the pixel (rows bottom-up).
    auto at = [&](float x, float y) {
        // For example (-7.25, 2.25) gives 0.75 / 16 * 256 = 12 and 6.25 / 8 * 128 = 100.
        return FramePixel(pixels, int((x + 8.0f) / 16.0f * kFrameWidth), int((y + 4.0f) / 8.0f * kFrameHeight));
    };
    const uint8_t* background = at(7.5f, 3.5f);
    // The clear colour's red is 0.12 * 255 = 30.6, about 31.
    EXPECT_NEAR(background[0], 31, 3);
    // A quarter unit left of and below the centre lies in the checker's square (1, 1), whose even
    // sum picks orange. This sprite is neither turned nor faded.
    const uint8_t* firstSprite = at(-7.0f - 0.25f, 2.5f - 0.25f);
    EXPECT_GT(firstSprite[0], 200) << "the checker's orange";
    // Just above the line's middle point at y = -3. Halfway from red to yellow, red stays full and
    // blue stays at zero.
    const uint8_t* lineMiddle = at(-5.5f, -2.95f);
    EXPECT_GT(lineMiddle[0], 200) << "the line's red to yellow";
    EXPECT_LT(lineMiddle[2], 60);
    // The upper arm rises at 0.3 radians, so 0.3 along x its axis is about 0.09 up, close to the
    // point sampled.
    const uint8_t* shoulder = at(-1.0f + 0.3f, -2.0f + 0.1f);
    EXPECT_GT(shoulder[0], 200) << "the arm in white";
    EXPECT_GT(shoulder[2], 200);
    // Both greens of the checker pass, 200 and 120 against 100, with reds of 30 and 10, so it does
    // not matter which square is hit.
    const uint8_t* tree = at(3.5f, -0.5f + 0.3f);
    EXPECT_GT(tree[1], 100) << "a billboard's green";
    EXPECT_LT(tree[0], 80);
}
} // namespace
