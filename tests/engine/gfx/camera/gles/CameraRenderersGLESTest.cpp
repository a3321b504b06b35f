// One headless 256 x 128 scene of the sprite, line, trail, skinned, billboard and LOD-grouped
// renderers, culled and drawn by an off-screen perspective camera through the forward loop: five
// sprites of one texture made in code (top left; the forward loop's batcher collects them into
// one dynamic batch), a line and a trail (bottom left), the
// arm bent by two bones skinned before the camera draws (middle), three billboards of one batch
// that the camera's pre-render steps prepare and the batcher draws in one call (right) and a LOD group of a red level 0 cube and a
// blue level 1 cube (top right) drawn at two distances. The frames are written as
// "camera-renderers-frame.png" (near: level 0) and "camera-renderers-frame-far.png" (level 1).
#include "engine/ui/imgui/BuiltinTexture2D.h"
#include "apps/player/FrameFileWriter.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/lighting/RenderSettings.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/BillboardBatchManager.h"
#include "engine/gfx/renderers/BillboardRenderer.h"
#include "engine/gfx/renderers/LODGroup.h"
#include "engine/gfx/renderers/LineRenderer.h"
#include "engine/gfx/renderers/MeshIntermediateRenderer.h"
#include "engine/gfx/renderers/MeshFilter.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/gfx/renderers/SkinnedMeshRenderer.h"
#include "engine/gfx/renderers/SpriteRenderer.h"
#include "engine/gfx/renderers/TrailRenderer.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "engine/gfx/textures/Sprite.h"
#include "engine/gfx/textures/Texture2D.h"
#include "tests/engine/gfx/camera/CameraTestSupport.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"
#include "tests/engine/gfx/lighting/LightTestSupport.h"
#include "tests/engine/gfx/renderers/SkinnedArmFixture.h"
#include "tests/engine/gfx/renderers/gles/FrameTestSupport.h"
#include "tools/builtin/BuiltinShaderTexts.h"
#include "tools/builtin/PrimitiveMeshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr int kWidth = 256;
constexpr int kHeight = 128;

// A readable texture of a checker of `a` and `b` in 8-pixel squares.
Nuvra::Texture2D* MakeChecker(int size, ColorRGBA32 a, ColorRGBA32 b)
{
    auto* texture = static_cast<Nuvra::Texture2D*>(
        Nuvra::Object::Produce(Nuvra::Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    texture->InitTexture(size, size, kTexFormatRGBA32, false);
    std::vector<ColorRGBA32> pixels(size_t(size * size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            pixels[size_t(y * size + x)] = ((x / 8) + (y / 8)) % 2 == 0 ? a : b;
    texture->SetPixels32(0, pixels.data(), int(pixels.size()));
    texture->Apply(false, false);
    return texture;
}

struct Pixel
{
    int r, g, b;
};

class CameraRenderersGLESTest : public testing::Test
{
protected:
    void SetUp() override
    {
        device = &gles_device_test::Device();
        device->InvalidateState();
        EnsureLightTestEnvironment();
        LoadFrameTestBuiltinResources();
        static bool texturesReady = false;
        if (!texturesReady)
        {
            Nuvra::InitializeBuiltinTextures();
            texturesReady = true;
        }
    }
    void TearDown() override
    {
        SetManagerInContext(ManagerContext::kRenderSettings, nullptr);
        scene.DestroyObjects();
        DestroyBillboardBatchManager();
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
    Shader* ShaderNamed(const char* fileName)
    {
        const char* text = FindBuiltinShaderText(fileName);
        EXPECT_NE(text, nullptr) << fileName;
        Shader* shader = Keep(MakeFrameTestShader(text != nullptr ? text : ""));
        EXPECT_TRUE(shader->IsSupported()) << fileName;
        return shader;
    }
    Nuvra::Material* Coloured(Shader* shader, const ColorRGBAf& color)
    {
        Nuvra::Material* material = Keep(Nuvra::Material::CreateMaterial(shader, 0));
        material->SetColor(ShaderPropertyName::NameToID("_Color"), color);
        return material;
    }
    template <class R>
    R& WithMaterial(R& renderer, const Nuvra::Material& material)
    {
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(material.GetInstanceID(), 0);
        return renderer;
    }
    Nuvra::GameObject& Place(const char* name, const Vector3f& position)
    {
        Nuvra::GameObject& go = scene.MakeGameObject(name);
        go.GetTransform().SetPosition(position);
        return go;
    }

    // Skins what the last cull found visible, then culls and draws every off-screen camera, in
    // the player loop's order; returns the target's pixels (rows bottom-up). The skinning runs
    // with the headless context's default framebuffer bound, which is not complete.
    std::vector<uint8_t> Frame(Nuvra::RenderTexture& target)
    {
        FlushPendingRendererUpdates(true);
        device->BeginFrame();
        Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
        SkinVisibleSkinnedMeshes();
        device->GetFrameStats().ResetFrame();
        Nuvra::GetRenderManager().RenderOffscreenCameras();
        stats = device->GetFrameStats();
        std::vector<uint8_t> pixels(size_t(kWidth * kHeight * 4), 0);
        EXPECT_TRUE(Nuvra::RenderTexture::SetActive(&target, 0, -1, 0));
        ImageReference image(kWidth, kHeight, kWidth * 4, 4, pixels.data());
        EXPECT_TRUE(device->ReadbackImage(image, 0, 0, kWidth, kHeight, 0, 0));
        Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
        device->EndFrame();
        return pixels;
    }
    static void Write(const std::vector<uint8_t>& pixels, const char* name)
    {
        std::string error;
        const std::string file = (std::filesystem::current_path() / name).string();
        EXPECT_TRUE(WritePngRGBA(file, kWidth, kHeight, pixels.data(), error)) << error;
    }
    // The pixel where the camera sees the world point.
    Pixel At(const std::vector<uint8_t>& pixels, const Nuvra::Camera& camera, const Vector3f& point) const
    {
        Vector3f screen;
        EXPECT_TRUE(camera.WorldToScreenPoint(point, screen));
        const int x = std::clamp(int(screen.x), 0, kWidth - 1);
        const int y = std::clamp(int(screen.y), 0, kHeight - 1);
        const uint8_t* p = &pixels[size_t((y * kWidth + x) * 4)];
        return Pixel{p[0], p[1], p[2]};
    }

    CameraTestScene scene;
    GfxDeviceGLES* device = nullptr;
    // The counters of the last frame's camera rendering.
    GfxDeviceStats stats;
    std::vector<Nuvra::Object*> made;
};

TEST_F(CameraRenderersGLESTest, SpritesLinesASkinnedArmBillboardsAndALODGroupThroughACamera)
{
    Shader* spriteShader = ShaderNamed("Sprites-Default.shader");
    Shader* billboardShader = ShaderNamed("Billboard.shader");
    Shader* standardShader = ShaderNamed("Standard.shader");
    Nuvra::Material* spriteMaterial = Keep(Nuvra::Material::CreateMaterial(spriteShader, 0));
    Nuvra::Material* white = Keep(Nuvra::Material::CreateMaterial(standardShader, 0));

    auto* settings = Keep(static_cast<Nuvra::RenderSettings*>(
        Nuvra::Object::Produce(Nuvra::RenderSettings::kClassID, 0, kMemDefault, kCreateObjectDefault)));
    settings->m_AmbientMode = Nuvra::RenderSettings::kAmbientFlat;
    settings->m_AmbientSkyColor = ColorRGBAf(0.6f, 0.6f, 0.6f, 1.0f);
    settings->m_AmbientIntensity = 1.0f;
    settings->UpdateAmbientProbe();
    SetManagerInContext(ManagerContext::kRenderSettings, settings);
    // Travelling away from the camera: it lights the faces turned towards it.
    Nuvra::GameObject& sunObject = Place("sun", Vector3f(0, 5, -5));
    Light& sun = scene.Add<Light>(sunObject);
    sun.SetType(kLightDirectional);
    sun.SetColor(ColorRGBAf(1, 1, 1, 1));
    sun.SetIntensity(0.8f);
    sun.RefreshTransform();

    // ---- Sprites: a 32 x 32 checker cut into one sprite, five renderers ----
    Nuvra::Texture2D* checker = Keep(MakeChecker(32, ColorRGBA32(255, 160, 0, 255), ColorRGBA32(40, 40, 200, 255)));
    auto* sprite = Keep(static_cast<Nuvra::Sprite*>(
        Nuvra::Object::Produce(Nuvra::Sprite::kClassID, 0, kMemSprites, kCreateObjectDefault)));
    sprite->m_Rect = Rectf(0, 0, 32, 32);
    sprite->m_PixelsToUnits = 32.0f;
    sprite->m_RD.texture = checker->GetInstanceID();
    sprite->m_RD.textureRect = Rectf(0, 0, 32, 32);
    sprite->m_RD.uvTransform = Vector4f(32, 16, 32, 16);
    sprite->m_RD.vertices = {SpriteVertex{{-0.5f, -0.5f, 0}, {}}, SpriteVertex{{0.5f, -0.5f, 0}, {}},
                             SpriteVertex{{0.5f, 0.5f, 0}, {}}, SpriteVertex{{-0.5f, 0.5f, 0}, {}}};
    sprite->m_RD.indices = {0, 2, 1, 0, 3, 2};
    sprite->OnAfterLoad(0);
    for (int i = 0; i < 5; ++i)
    {
        Nuvra::GameObject& go = Place("sprite", Vector3f(-7.0f + 1.3f * float(i), 2.5f, 0));
        go.GetTransform().SetRotation(EulerToQuaternion(Vector3f(0, 0, 0.2f * float(i))));
        SpriteRenderer& renderer = WithMaterial(scene.Add<SpriteRenderer>(go), *spriteMaterial);
        renderer.SetSprite(sprite->GetInstanceID());
        renderer.SetColor(ColorRGBAf(1, 1, 1, 1.0f - 0.15f * float(i)));
    }

    // ---- A line and a trail, on the sprite material ----
    LineRenderer& line = WithMaterial(scene.Add<LineRenderer>(scene.MakeGameObject("line")), *spriteMaterial);
    const Vector3f points[] = {Vector3f(-7.5f, -0.5f, 0), Vector3f(-5.5f, -3.0f, 0), Vector3f(-3.5f, -0.5f, 0)};
    line.SetPositions(points, 3);
    line.SetWidths(0.5f, 0.1f);
    line.SetColors(ColorRGBA32(255, 0, 0, 255), ColorRGBA32(255, 255, 0, 255));

    Nuvra::GameObject& trailObject = scene.MakeGameObject("trail");
    TrailRenderer& trail = WithMaterial(scene.Add<TrailRenderer>(trailObject), *spriteMaterial);
    trail.Reset();
    WithMaterial(trail, *spriteMaterial);
    trail.m_Time = 1000.0f;
    trail.m_StartWidth = 0.6f;
    trail.m_EndWidth = 0.05f;
    trail.m_Colors[0] = ColorRGBA32(0, 255, 255, 255);
    trail.m_Colors[1] = ColorRGBA32(0, 200, 255, 255);
    trail.m_Colors[2] = ColorRGBA32(0, 120, 255, 255);
    trail.m_Colors[3] = ColorRGBA32(120, 0, 255, 255);
    trail.m_Colors[4] = ColorRGBA32(255, 0, 255, 0);
    for (int step = 0; step <= 12; ++step)
    {
        const float t = float(step) / 12.0f;
        trailObject.GetTransform().SetPosition(Vector3f(-3.0f + 2.5f * t, -2.2f + 1.2f * std::sin(t * 6.0f), 0));
        trail.OnTransformChanged();
        trail.UpdateTrail(0.1f * float(step));
    }
    ASSERT_GT(trail.GetPointCount(), 5);

    // ---- The arm, bent at the elbow by its second bone ----
    Mesh* arm = Keep(MakeSkinnedArm(false));
    Nuvra::GameObject& armRoot = Place("arm", Vector3f(-0.5f, -0.5f, 0));
    Nuvra::GameObject& shoulder = scene.MakeGameObject("shoulder");
    Nuvra::GameObject& elbow = scene.MakeGameObject("elbow");
    shoulder.GetTransform().SetParent(&armRoot.GetTransform(), 0);
    elbow.GetTransform().SetParent(&shoulder.GetTransform(), 0);
    shoulder.GetTransform().SetLocalRotation(EulerToQuaternion(Vector3f(0, 0, 0.3f)));
    elbow.GetTransform().SetLocalPosition(Vector3f(1, 0, 0));
    elbow.GetTransform().SetLocalRotation(EulerToQuaternion(Vector3f(0, 0, 1.2f)));
    SkinnedMeshRenderer& skinned = WithMaterial(scene.Add<SkinnedMeshRenderer>(armRoot), *white);
    skinned.SetMesh(arm->GetInstanceID());
    const int32_t bones[] = {shoulder.GetTransform().GetInstanceID(), elbow.GetTransform().GetInstanceID()};
    skinned.SetBones(bones, 2);
    skinned.SetQuality(2);
    skinned.OnAfterLoad(0);

    // ---- Billboards: one asset on the billboard shader, three renderers ----
    Nuvra::Texture2D* leaves = Keep(MakeChecker(32, ColorRGBA32(30, 200, 60, 255), ColorRGBA32(10, 120, 30, 255)));
    Nuvra::Material* billboardMaterial = Keep(Nuvra::Material::CreateMaterial(billboardShader, 0));
    billboardMaterial->SetTexture(ShaderPropertyName::NameToID("_MainTex"), leaves);
    auto* asset = Keep(static_cast<BillboardAsset*>(
        Nuvra::Object::Produce(BillboardAsset::kClassID, 0, kMemRenderer, kCreateObjectDefault)));
    asset->width = 1.2f;
    asset->height = 2.0f;
    asset->bottom = -1.0f;
    asset->imageTexCoords = {Vector4f(0, 0, 1, 1)};
    asset->rotated = {0};
    asset->vertices = {Vector2f(0, 0), Vector2f(1, 0), Vector2f(1, 1), Vector2f(0.5f, 1.3f), Vector2f(0, 1)};
    asset->indices = {0, 1, 2, 0, 2, 4, 4, 2, 3};
    asset->material = billboardMaterial->GetInstanceID();
    std::vector<BillboardRenderer*> trees;
    for (int i = 0; i < 3; ++i)
    {
        Nuvra::GameObject& go = Place("tree", Vector3f(2.0f + 1.5f * float(i), -1.5f + 0.8f * float(i % 2), 0));
        go.GetTransform().SetLocalScale(Vector3f(1.0f + 0.3f * float(i), 1.0f + 0.3f * float(i), 1));
        trees.push_back(&scene.Add<BillboardRenderer>(go));
        trees.back()->SetBillboard(asset->GetInstanceID());
    }

    // ---- A LOD group of size 4: a red cube for level 0 (to about 5.77 units at fov 60), a blue
    // one for level 1 ----
    auto* cube = Keep(static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault)));
    BuildCubeMesh(*cube);
    Nuvra::GameObject& groupObject = Place("lod group", Vector3f(5.5f, 2.2f, 0));
    const ColorRGBAf levelColours[2] = {ColorRGBAf(1, 0, 0, 1), ColorRGBAf(0, 0, 1, 1)};
    std::vector<LOD> lods(2);
    lods[0].screenRelativeHeight = 0.6f;
    lods[1].screenRelativeHeight = 0.05f;
    for (int level = 0; level < 2; ++level)
    {
        Nuvra::GameObject& go = scene.MakeGameObject(level == 0 ? "lod0" : "lod1");
        go.GetTransform().SetParent(&groupObject.GetTransform(), 0);
        go.GetTransform().SetLocalScale(Vector3f(1.2f, 1.2f, 1.2f));
        scene.Add<MeshFilter>(go).SetSharedMesh(cube);
        MeshRenderer& renderer = WithMaterial(scene.Add<MeshRenderer>(go), *Coloured(standardShader, levelColours[level]));
        lods[size_t(level)].renderers.push_back(renderer.GetInstanceID());
    }
    LODGroup& group = scene.Add<LODGroup>(groupObject);
    group.SetSize(4.0f);
    FlushPendingRendererUpdates(true);
    group.SetLODs(lods.data(), 2);
    group.Register();

    // ---- The camera: perspective, fov 60, 7 units before the scene looking down +Z ----
    Nuvra::RenderTexture* target = Keep(Nuvra::CreateRenderTextureObject());
    target->SetWidth(kWidth);
    target->SetHeight(kHeight);
    target->SetDepthFormat(2);
    Nuvra::Camera& camera = scene.Add<Nuvra::Camera>(Place("camera", Vector3f(0, 0, -7)));
    camera.SetTargetTexture(target);
    camera.SetClearFlags(Nuvra::Camera::kClearSolidColor);
    camera.SetBackgroundColor(ColorRGBAf(0.12f, 0.12f, 0.14f, 1.0f));
    camera.SetFov(60.0f);
    camera.SetFar(100.0f);

    // The first frame finds the arm visible, so the next one skins it before drawing.
    Frame(*target);
    // Two one-frame renderers of one material and two meshes, collected into one batch: the
    // unskinned arm as a bar (far left) and a small cube (bottom middle), each its own mesh.
    Nuvra::Material* green = Coloured(standardShader, ColorRGBAf(0.2f, 1, 0.2f, 1));
    Matrix4x4f barMatrix;
    barMatrix.SetTranslate(Vector3f(-7.5f, 0.8f, 0));
    Matrix4x4f cubeMatrix;
    cubeMatrix.SetScale(Vector3f(0.8f, 0.8f, 0.8f));
    cubeMatrix.SetPosition(Vector3f(0.6f, -3.2f, 0));
    AddMeshIntermediateRenderer(barMatrix, arm, green->GetInstanceID(), 0, kShadowCastingOff, false, 0,
                                &camera.GetIntermediateRenderers());
    AddMeshIntermediateRenderer(cubeMatrix, cube, green->GetInstanceID(), 0, kShadowCastingOff, false, 0,
                                &camera.GetIntermediateRenderers());
    const std::vector<uint8_t> far = Frame(*target);
    // The forward loop collects the sprites of one material and the billboards of one batch
    // material: the three billboards draw in one call, the five sprites in two dynamic batches
    // (the line, drawn back to front among them, splits the run into two and three).
    EXPECT_EQ(stats.dynamicBatches, 2);
    EXPECT_EQ(stats.dynamicBatchedDraws, 5);
    EXPECT_EQ(stats.drawCalls, 9) << "LOD cube, arm, two one-frame meshes, billboards, two sprite batches, line, trail";
    EXPECT_EQ(GetVisibleSkinnedMeshCount(), 1);
    EXPECT_TRUE(skinned.WasLastSkinOnGPU()) << "skinned through transform feedback";
    ASSERT_NE(trees[0]->GetBatchMaterial(), nullptr) << "the camera's pre-render steps give the batch material";

    // The group 3 units nearer: 4 from the camera selects level 0.
    groupObject.GetTransform().SetPosition(Vector3f(1.5f, 1.5f, -3.0f));
    const std::vector<uint8_t> near = Frame(*target);
    Write(near, "camera-renderers-frame.png");
    Write(far, "camera-renderers-frame-far.png");

    const Pixel background = At(far, camera, Vector3f(7.5f, -3.5f, 0));
    EXPECT_NEAR(background.r, 31, 4);
    EXPECT_NEAR(background.b, 36, 4);
    const Pixel firstSprite = At(far, camera, Vector3f(-7.0f - 0.375f, 2.5f - 0.375f, 0));
    EXPECT_GT(firstSprite.r, 200) << "the checker's orange";
    EXPECT_LT(firstSprite.b, 60);
    const Pixel lineMiddle = At(far, camera, Vector3f(-5.5f, -2.95f, 0));
    EXPECT_GT(lineMiddle.r, 200) << "the line's red to yellow";
    EXPECT_LT(lineMiddle.b, 60);
    const Pixel trailNearHead = At(far, camera, Vector3f(-3.0f + 2.5f * 0.75f, -2.2f + 1.2f * std::sin(4.5f), 0));
    EXPECT_GT(trailNearHead.b, 150) << "the trail's cyan near its head";
    EXPECT_GT(trailNearHead.g, 100);
    // The arm in lit white, its forearm turned 1.5 radians from x: a point 0.6 along it from the
    // elbow.
    const Pixel upperArm = At(far, camera, Vector3f(-0.5f + 0.4f * std::cos(0.3f), -0.5f + 0.4f * std::sin(0.3f), 0));
    EXPECT_GT(upperArm.r, 150) << "the arm";
    EXPECT_NEAR(upperArm.r, upperArm.b, 20);
    const Vector3f elbowAt(-0.5f + std::cos(0.3f), -0.5f + std::sin(0.3f), 0);
    const Pixel forearm = At(far, camera, elbowAt + Vector3f(0.6f * std::cos(1.5f), 0.6f * std::sin(1.5f), 0));
    EXPECT_GT(forearm.r, 150) << "the bent forearm";
    EXPECT_NEAR(forearm.r, forearm.b, 20);
    for (const Vector3f& lit : {Vector3f(-5.8f, 0.8f, 0), Vector3f(0.6f, -3.2f, 0)})
    {
        const Pixel p = At(far, camera, lit);
        EXPECT_GT(p.g, 150) << "a one-frame mesh at " << lit.x;
        EXPECT_LT(p.r, 120) << lit.x;
    }
    for (const Vector3f& empty : {Vector3f(-7.5f, 1.3f, 0), Vector3f(2.1f, -3.2f, 0)})
        EXPECT_NEAR(At(far, camera, empty).g, background.g, 6) << "nothing of the other mesh at " << empty.x;
    const Pixel tree = At(far, camera, Vector3f(2.0f, -1.5f + 0.3f, 0));
    EXPECT_GT(tree.g, 100) << "a billboard's green";
    EXPECT_LT(tree.r, 80);

    const Pixel farLevel = At(far, camera, Vector3f(5.5f, 2.2f, 0));
    EXPECT_GT(farLevel.b, 200) << "level 1 at 7 units";
    EXPECT_LT(farLevel.r, 40);
    const Pixel nearLevel = At(near, camera, Vector3f(1.5f, 1.5f, -3.0f));
    EXPECT_GT(nearLevel.r, 200) << "level 0 at 4 units";
    EXPECT_LT(nearLevel.b, 40);
    const Pixel leftBehind = At(near, camera, Vector3f(5.5f, 2.2f, 0));
    EXPECT_NEAR(leftBehind.b, background.b, 6) << "nothing left where the group was";
}
} // namespace
