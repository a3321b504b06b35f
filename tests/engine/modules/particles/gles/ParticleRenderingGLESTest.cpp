// A burst of 100 particles from a cone, drawn by the particle renderer as camera-facing quads
// (gathered with the child's and sorted by distance), through the forward loop of an off-screen camera into a 128 x 128 render
// texture on Mesa; the frame is kept as "particles-frame.png". A child system without a renderer
// of its own is drawn by its parent's renderer in the same frame.
#include "engine/ui/imgui/BuiltinTexture2D.h"
#include "apps/player/FrameFileWriter.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/renderloops/SceneShaderWarmUp.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "engine/modules/particles/ParticleSystem.h"
#include "engine/modules/particles/ParticleSystemRenderer.h"
#include "engine/modules/particles/ParticlesClassRegistration.h"
#include "tests/engine/gfx/camera/CameraTestSupport.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"
#include "tests/engine/gfx/renderers/gles/FrameTestSupport.h"
#include "tools/builtin/BuiltinShaderTexts.h"
#include "tools/builtin/PrimitiveMeshes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr int kSize = 128;

struct Rgb
{
    int r, g, b;
    int Sum() const { return r + g + b; }
};

Rgb At(const std::vector<uint8_t>& pixels, int x, int y)
{
    x = std::clamp(x, 0, kSize - 1);
    y = std::clamp(y, 0, kSize - 1);
    const uint8_t* p = &pixels[size_t((y * kSize + x) * 4)];
    return Rgb{p[0], p[1], p[2]};
}

class ParticleRenderingGLESTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The particle classes join the renderer test environment's registration.
        static bool registered = false;
        if (!registered)
        {
            registered = true;
            RegisterParticlesClassCallbacks();
        }
    }
    void SetUp() override
    {
        device = &gles_device_test::Device();
        device->InvalidateState();
        EnsureRendererTestEnvironment();
        ParticleSystem::InitializeClass();
        LoadFrameTestBuiltinResources();
        static bool texturesReady = false;
        if (!texturesReady)
        {
            // "white" and the other default textures of material properties.
            Nuvra::InitializeBuiltinTextures();
            texturesReady = true;
        }
        SetIsWorldPlaying(true);
    }
    void TearDown() override
    {
        scene.DestroyObjects();
        if (target != nullptr)
            DestroySingleObject(target);
        target = nullptr;
        device->InvalidateState();
    }

    // One frame of the system on this thread, as the frame update steps it.
    static void StepOnce(ParticleSystem& system, float dt)
    {
        system.GetState().deferSubEmission = false;
        system.PreUpdate(false, dt);
        system.Update(system.GetBuffer(), false, false, 0, dt);
        system.FinishUpdate();
    }

    // An effect at `position` with a renderer of its own in `material`: one burst of `count`
    // still particles of `size`, stepped once.
    ParticleSystem& MakeBurst(Nuvra::Material& material, const Vector3f& position, uint16_t count, float size,
                              const ColorRGBA32& color)
    {
        Nuvra::GameObject& go = scene.MakeGameObject("Burst");
        go.GetTransform().SetPosition(position);
        ParticleSystem& system = scene.Add<ParticleSystem>(go);
        system.GetRenderer()->SetMaterialCount(1);
        system.GetRenderer()->SetMaterial(material.GetInstanceID(), 0);
        system.initial.maxNumParticles = std::max<int32_t>(system.initial.maxNumParticles, count);
        system.shape.enabled = false;
        system.emission.rate.SetScalar(0.0f);
        system.emission.m_BurstCount = 1;
        system.emission.burstCounts[0] = count;
        system.initial.startSpeed.SetScalar(0.0f);
        system.initial.startSize.SetScalar(size);
        system.initial.startColor.maxColor = color.GetUInt32();
        system.Stop();
        system.Play();
        StepOnce(system, 0.03f);
        return system;
    }

    // The frame drew one batched draw of `renderers` renderers sharing `particles` quads.
    void ExpectOneBatchedDraw(int renderers, int particles) const
    {
        const GfxDeviceStats& stats = device->GetFrameStats();
        EXPECT_EQ(stats.dynamicBatches, 1);
        EXPECT_EQ(stats.dynamicBatchedDraws, renderers);
        EXPECT_EQ(stats.dynamicBatchedPrimitives, 2 * particles);
        EXPECT_EQ(stats.dynamicBatchedVertices, 4 * particles);
    }

    // A camera at `position` turned by `rotation` draws the scene into a 128 x 128 render texture
    // cleared to `background`; the pixels read back (rows bottom-up).
    Nuvra::Camera& RenderFrame(const Vector3f& position, const Quaternionf& rotation, const ColorRGBAf& background,
                               std::vector<uint8_t>& pixels)
    {
        target = Nuvra::CreateRenderTextureObject();
        target->SetWidth(kSize);
        target->SetHeight(kSize);
        target->SetDepthFormat(2);
        Nuvra::GameObject& eye = scene.MakeGameObject("Eye");
        eye.GetTransform().SetPositionAndRotation(position, rotation);
        Nuvra::Camera& camera = scene.Add<Nuvra::Camera>(eye);
        camera.SetTargetTexture(target);
        camera.SetClearFlags(Nuvra::Camera::kClearSolidColor);
        camera.SetBackgroundColor(background);
        camera.SetFar(100.0f);
        FlushPendingRendererUpdates(true);
        device->BeginFrame();
        Nuvra::GetRenderManager().RenderOffscreenCameras();
        pixels.assign(kSize * kSize * 4, 0);
        EXPECT_TRUE(Nuvra::RenderTexture::SetActive(target, 0, -1, 0));
        ImageReference image(kSize, kSize, kSize * 4, 4, pixels.data());
        EXPECT_TRUE(device->ReadbackImage(image, 0, 0, kSize, kSize, 0, 0));
        Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
        device->EndFrame();
        return camera;
    }

    CameraTestScene scene;
    GfxDeviceGLES* device = nullptr;
    Nuvra::RenderTexture* target = nullptr;
};

TEST_F(ParticleRenderingGLESTest, ABurstFromAConeDrawnAsSortedBillboards)
{
    Shader* shader = MakeFrameTestShader(FindBuiltinShaderText("Particle-AlphaBlended.shader"));
    ASSERT_TRUE(shader->IsSupported());
    Nuvra::Material* material = Nuvra::Material::CreateMaterial(shader, 0);

    // The effect rises from the origin: the cone's axis turned from +z to +y.
    Nuvra::GameObject& effect = scene.MakeGameObject("Effect");
    Quaternionf up;
    ASSERT_TRUE(LookRotationToQuaternion(Vector3f(0, 1, 0), Vector3f(0, 0, 1), up));
    effect.GetTransform().SetRotation(up);
    ParticleSystem& system = scene.Add<ParticleSystem>(effect);
    ParticleSystemRenderer* renderer = system.GetRenderer();
    ASSERT_NE(renderer, nullptr);
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(material->GetInstanceID(), 0);
    renderer->m_SortMode = ParticleSystemRenderer::kSortByDistance;
    system.GetSettings().randomSeed = 2024;
    system.initial.ResetSeed(system.GetSettings());
    system.shape.ResetSeed(system.GetSettings());
    system.initial.startSpeed.SetScalar(3.0f);
    system.initial.startSize.SetScalar(0.35f);
    system.initial.startLifetime.SetScalar(5.0f);
    system.initial.startColor.maxColor = ColorRGBA32(255, 160, 40, 255).GetUInt32();
    system.emission.rate.SetScalar(0.0f);
    system.emission.m_BurstCount = 1;
    system.emission.burstCounts[0] = 100;
    system.Stop();
    system.Play();

    // A child effect without a renderer: drawn by the parent's, in blue, off to the right.
    Nuvra::GameObject& childObject = scene.MakeGameObject("Child");
    childObject.GetTransform().SetParent(effect.GetTransformPtr());
    childObject.GetTransform().SetPosition(Vector3f(2.2f, 0.5f, 0));
    ParticleSystem& child = scene.Add<ParticleSystem>(childObject);
    DestroyObjectHighLevel(child.GetRenderer(), true);
    ASSERT_EQ(child.GetRenderer(), nullptr);
    child.shape.enabled = false;
    child.emission.rate.SetScalar(0.0f);
    child.emission.m_BurstCount = 1;
    child.emission.burstCounts[0] = 1;
    child.initial.startSpeed.SetScalar(0.0f);
    child.initial.startSize.SetScalar(0.8f);
    child.initial.startColor.maxColor = ColorRGBA32(40, 80, 255, 255).GetUInt32();
    child.Stop();
    child.Play();

    for (int frame = 0; frame < 20; ++frame)
        for (ParticleSystem* s : {&system, &child})
            StepOnce(*s, 0.03f);
    ASSERT_EQ(system.GetParticleCount(), 100u);
    ASSERT_EQ(child.GetParticleCount(), 1u);
    EXPECT_EQ(renderer->CountRenderedParticles(), 101u);

    Quaternionf looking;
    ASSERT_TRUE(LookRotationToQuaternion(Vector3f(0, -2.5f, 6.0f), Vector3f(0, 1, 0), looking));
    std::vector<uint8_t> pixels;
    Nuvra::Camera& camera = RenderFrame(Vector3f(0, 4.0f, -6.0f), looking, ColorRGBAf(0.05f, 0.05f, 0.1f, 1.0f), pixels);
    std::string writeError;
    const std::string file = (std::filesystem::current_path() / "particles-frame.png").string();
    EXPECT_TRUE(WritePngRGBA(file, kSize, kSize, pixels.data(), writeError)) << writeError;

    // Orange where particles are, the clear colour in the corners, the child's blue spot.
    int orange = 0;
    for (size_t i = 0; i < system.GetParticleCount(); ++i)
    {
        const Vector3f world = system.GetState().localToWorld.MultiplyPoint3(system.GetBuffer().position[i]);
        Vector3f screen;
        if (!camera.WorldToScreenPoint(world, screen))
            continue;
        const Rgb p = At(pixels, int(screen.x), int(screen.y));
        if (p.r > p.b + 60 && p.r > 90)
            ++orange;
    }
    EXPECT_GT(orange, 60);
    const Rgb corner = At(pixels, 1, kSize - 2);
    EXPECT_LT(corner.Sum(), 80);
    Vector3f childScreen;
    ASSERT_TRUE(camera.WorldToScreenPoint(child.GetState().localToWorld.GetPosition(), childScreen));
    const Rgb blue = At(pixels, int(childScreen.x), int(childScreen.y));
    EXPECT_GT(blue.b, blue.r + 60) << blue.r << " " << blue.g << " " << blue.b;

    scene.DestroyObjects();
    DestroySingleObject(material);
    DestroySingleObject(shader);
}
// Two effects with renderers of their own in one material: the forward loop may hand them to one
// batched draw (they share a chunk); both show.
TEST_F(ParticleRenderingGLESTest, TwoRenderersOfOneMaterialBothDraw)
{
    Shader* shader = MakeFrameTestShader(FindBuiltinShaderText("Particle-Additive.shader"));
    ASSERT_TRUE(shader->IsSupported());
    Nuvra::Material* material = Nuvra::Material::CreateMaterial(shader, 0);
    std::vector<ParticleSystem*> systems;
    for (const float x : {-1.5f, 1.5f})
    {
        ParticleSystem& system = MakeBurst(*material, Vector3f(x, 0, 0), 3, 1.0f, ColorRGBA32(60, 255, 60, 255));
        ASSERT_EQ(system.GetParticleCount(), 3u);
        systems.push_back(&system);
    }
    device->GetFrameStats().ResetFrame();
    std::vector<uint8_t> pixels;
    Nuvra::Camera& camera = RenderFrame(Vector3f(0, 0, -6.0f), Quaternionf(0, 0, 0, 1), ColorRGBAf(0, 0, 0, 1), pixels);
    for (ParticleSystem* system : systems)
    {
        Vector3f screen;
        ASSERT_TRUE(camera.WorldToScreenPoint(system->GetState().localToWorld.GetPosition(), screen));
        const Rgb p = At(pixels, int(screen.x), int(screen.y));
        EXPECT_GT(p.g, 100) << p.r << " " << p.g << " " << p.b;
    }
    // One shared draw of both: 6 particles, 12 triangles, 24 vertices.
    ExpectOneBatchedDraw(2, 6);
    scene.DestroyObjects();
    DestroySingleObject(material);
    DestroySingleObject(shader);
}
// Batched runs stay within one chunk: renderers of 3000, 2000 and 1000 particles, drawn back to
// front, share one draw of 5000 and the last draws alone; only the shared draw counts as batched.
TEST_F(ParticleRenderingGLESTest, BatchedRunsStayWithinAChunk)
{
    Shader* shader = MakeFrameTestShader(FindBuiltinShaderText("Particle-Additive.shader"));
    ASSERT_TRUE(shader->IsSupported());
    Nuvra::Material* material = Nuvra::Material::CreateMaterial(shader, 0);
    struct Effect
    {
        uint16_t count;
        float z;
    };
    for (const Effect e : {Effect{3000, 3.0f}, Effect{2000, 2.0f}, Effect{1000, 1.0f}})
    {
        ParticleSystem& system =
            MakeBurst(*material, Vector3f(0, 0, e.z), e.count, 0.01f, ColorRGBA32(255, 255, 255, 255));
        ASSERT_EQ(system.GetParticleCount(), e.count);
    }
    device->GetFrameStats().ResetFrame();
    std::vector<uint8_t> pixels;
    RenderFrame(Vector3f(0, 0, -6.0f), Quaternionf(0, 0, 0, 1), ColorRGBAf(0, 0, 0, 1), pixels);
    ExpectOneBatchedDraw(2, 5000);
    scene.DestroyObjects();
    DestroySingleObject(material);
    DestroySingleObject(shader);
}
// Render mode 4: an instance of a cube mesh per particle, in the particles' colour.
TEST_F(ParticleRenderingGLESTest, MeshParticlesDrawTheirMesh)
{
    Shader* shader = MakeFrameTestShader(FindBuiltinShaderText("Particle-AlphaBlended.shader"));
    ASSERT_TRUE(shader->IsSupported());
    Nuvra::Material* material = Nuvra::Material::CreateMaterial(shader, 0);
    auto* cube = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    BuildCubeMesh(*cube);
    Nuvra::GameObject& go = scene.MakeGameObject("Cubes");
    ParticleSystem& system = scene.Add<ParticleSystem>(go);
    ParticleSystemRenderer& renderer = *system.GetRenderer();
    renderer.SetMaterialCount(1);
    renderer.SetMaterial(material->GetInstanceID(), 0);
    renderer.m_RenderMode = ParticleSystemRenderer::kRenderMesh;
    renderer.m_Meshes[0] = cube->GetInstanceID();
    renderer.RebuildMeshCache();
    ASSERT_EQ(renderer.GetCachedMeshCount(), 1);
    system.shape.enabled = false;
    system.emission.rate.SetScalar(0.0f);
    system.emission.m_BurstCount = 1;
    system.emission.burstCounts[0] = 2;
    system.initial.startSpeed.SetScalar(0.0f);
    system.initial.startSize.SetScalar(1.5f);
    system.initial.startColor.maxColor = ColorRGBA32(40, 255, 40, 255).GetUInt32();
    system.Stop();
    system.Play();
    StepOnce(system, 0.03f);
    ASSERT_EQ(system.GetParticleCount(), 2u);
    EXPECT_TRUE(system.GetBuffer().HasAxisOfRotation());

    std::vector<uint8_t> pixels;
    Nuvra::Camera& camera = RenderFrame(Vector3f(0, 0, -6.0f), Quaternionf(0, 0, 0, 1), ColorRGBAf(0, 0, 0, 1), pixels);
    Vector3f screen;
    ASSERT_TRUE(camera.WorldToScreenPoint(Vector3f(0, 0, 0), screen));
    const Rgb middle = At(pixels, int(screen.x), int(screen.y));
    EXPECT_GT(middle.g, 60) << middle.r << " " << middle.g << " " << middle.b;
    EXPECT_LT(At(pixels, 2, 2).Sum(), 30);
    scene.DestroyObjects();
    DestroySingleObject(material);
    DestroySingleObject(cube);
    DestroySingleObject(shader);
}
// The scene warm-up draws each live particle renderer's material over one quad in the billboard
// layout, so that the frame's particle draws find their program, vertex layout and render state
// drawn before; a renderer of meshes is left to its frame.
TEST_F(ParticleRenderingGLESTest, TheSceneWarmUpDrawsTheProgramsAndLayoutOfTheFramesParticles)
{
    AddSceneShaderWarmUp(&WarmUpParticleShaders);
    Shader* shader = MakeFrameTestShader(FindBuiltinShaderText("Particle-AlphaBlended.shader"));
    ASSERT_TRUE(shader->IsSupported());
    Nuvra::Material* material = Nuvra::Material::CreateMaterial(shader, 0);
    MakeBurst(*material, Vector3f(0, 0, 0), 3, 1.0f, ColorRGBA32(255, 160, 40, 255));
    ParticleSystem& meshes = MakeBurst(*material, Vector3f(1, 0, 0), 1, 1.0f, ColorRGBA32(255, 160, 40, 255));
    meshes.GetRenderer()->m_RenderMode = ParticleSystemRenderer::kRenderMesh;

    // The warm-up draws into a target like the one the frame draws into, as the player's does.
    Nuvra::RenderTexture* warmTarget = Nuvra::CreateRenderTextureObject();
    warmTarget->SetWidth(kSize);
    warmTarget->SetHeight(kSize);
    warmTarget->SetDepthFormat(2);
    gles_device_test::DrawKeyRecorder recorder(device->GetDispatch());
    device->BeginFrame();
    ASSERT_TRUE(Nuvra::RenderTexture::SetActive(warmTarget, 0, -1, 0));
    EXPECT_EQ(WarmUpSceneShaders(), 1) << "one pass of the billboard renderer's material";
    Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
    device->EndFrame();
    DestroySingleObject(warmTarget);
    const std::vector<std::string> warmed = recorder.Keys();
    recorder.Clear();
    meshes.GetRenderer()->SetEnabled(false);
    std::vector<uint8_t> pixels;
    RenderFrame(Vector3f(0, 0, -6.0f), Quaternionf(0, 0, 0, 1), ColorRGBAf(0, 0, 0, 1), pixels);
    ASSERT_FALSE(recorder.Keys().empty());
    for (const std::string& key : recorder.Keys())
        EXPECT_NE(std::find(warmed.begin(), warmed.end(), key), warmed.end()) << "not warmed: " << key;

    RemoveSceneShaderWarmUp(&WarmUpParticleShaders);
    scene.DestroyObjects();
    DestroySingleObject(material);
    DestroySingleObject(shader);
}
} // namespace
