// One headless 256 x 256 frame of a terrain through a camera: hills between two flat shelves,
// two splat layers (grass on the negative-x half, rock on the positive-x half, blended in
// between) lit by the demo's sun and flat ambient light, the patches chosen and queued by the
// terrain manager during the camera's cull and drawn by the forward loop with the terrain's
// first-pass material. The frame is written as "terrain-frame.png"; pixels on the two shelves are
// checked against the lighting sum within 2.
#include "engine/ui/imgui/BuiltinTexture2D.h"
#include "apps/player/FrameFileWriter.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/lighting/RenderSettings.h"
#include "engine/gfx/renderers/IntermediateRenderers.h"
#include "engine/gfx/renderloops/SceneShaderWarmUp.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/modules/terrain/DetailDatabase.h"
#include "engine/modules/terrain/Terrain.h"
#include "engine/modules/terrain/TerrainData.h"
#include "engine/modules/terrain/TerrainManager.h"
#include "engine/modules/terrain/TerrainShaderWarmUp.h"
#include "engine/modules/terrain/TreeDatabase.h"
#include "tests/engine/gfx/camera/CameraTestSupport.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"
#include "tests/engine/gfx/lighting/LightTestSupport.h"
#include "tests/engine/gfx/renderers/gles/FrameTestSupport.h"
#include "tools/terrain/TerrainFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr int kSize = 256;

Quaternionf Looking(const Vector3f& direction)
{
    Quaternionf rotation;
    EXPECT_TRUE(LookRotationToQuaternion(direction, Vector3f(0, 1, 0), rotation));
    return rotation;
}

// Flat at 0.1 of the range for u < 0.25 and at 0.3 for u > 0.75; hills between.
float ShelvesAndHills(float u, float v)
{
    if (u < 0.25f)
        return 0.1f;
    if (u > 0.75f)
        return 0.3f;
    const float t = (u - 0.25f) / 0.5f;
    const float hill = std::sin(t * 3.14159265f) * (0.5f + 0.3f * std::sin(v * 9.0f));
    return 0.1f + 0.2f * t + 0.6f * hill;
}

struct Rgb
{
    int r, g, b;
};

Rgb At(const std::vector<uint8_t>& pixels, int x, int y)
{
    const uint8_t* p = &pixels[size_t((y * kSize + x) * 4)];
    return Rgb{p[0], p[1], p[2]};
}

// The device, lighting and terrain classes, manager and shaders of a terrain frame.
GfxDeviceGLES* PrepareTerrainFrame()
{
    GfxDeviceGLES* device = &gles_device_test::Device();
    device->InvalidateState();
    EnsureLightTestEnvironment();
    LoadFrameTestBuiltinResources();
    Nuvra::InitializeBuiltinTextures();
    if (FindClassByID(Nuvra::TerrainData::kClassID) == nullptr)
    {
        Nuvra::RegisterTerrainClassCallbacks();
        InitializeClassRegistry();
    }
    Nuvra::CreateTerrainManager();
    Nuvra::Tools::RegisterTerrainShaders();
    return device;
}

// The demo's sun: a warm white directional light along `direction`.
void AddSun(CameraTestScene& scene, const Vector3f& direction, float intensity)
{
    Light& sun = scene.Add<Light>(scene.MakeGameObject("sun"));
    sun.GetGameObject().GetTransform().SetPositionAndRotation(Vector3f(0, 5, 0), Looking(direction));
    sun.SetType(kLightDirectional);
    sun.SetColor(ColorRGBAf(1.0f, 1.0f, 0.9f, 1.0f));
    sun.SetIntensity(intensity);
    sun.RefreshTransform();
}

// A camera at `position` looking along `direction` into a new 256 x 256 render texture.
Nuvra::Camera& MakeFrameCamera(CameraTestScene& scene, const Vector3f& position, const Vector3f& direction,
                               Nuvra::RenderTexture*& target)
{
    target = Nuvra::CreateRenderTextureObject();
    target->SetWidth(kSize);
    target->SetHeight(kSize);
    target->SetDepthFormat(2);
    Nuvra::GameObject& eye = scene.MakeGameObject("camera");
    eye.GetTransform().SetPositionAndRotation(position, Looking(direction));
    Nuvra::Camera& camera = scene.Add<Nuvra::Camera>(eye);
    camera.SetTargetTexture(target);
    camera.SetClearFlags(Nuvra::Camera::kClearSolidColor);
    camera.SetBackgroundColor(ColorRGBAf(0.2f, 0.3f, 0.5f, 1.0f));
    camera.SetFar(300.0f);
    FlushPendingRendererUpdates(true);
    return camera;
}

// One frame of the off-screen cameras, read back.
std::vector<uint8_t> RenderFrame(GfxDeviceGLES& device, Nuvra::RenderTexture* target)
{
    device.BeginFrame();
    Nuvra::GetRenderManager().RenderOffscreenCameras();
    EXPECT_TRUE(Nuvra::RenderTexture::SetActive(target, 0, -1, 0));
    std::vector<uint8_t> pixels(kSize * kSize * 4, 0);
    ImageReference image(kSize, kSize, kSize * 4, 4, pixels.data());
    EXPECT_TRUE(device.ReadbackImage(image, 0, 0, kSize, kSize, 0, 0));
    Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
    device.EndFrame();
    return pixels;
}

TEST(TerrainFrameGLESTest, AHillyTerrainWithTwoSplatLayersUnderTheSun)
{
    GfxDeviceGLES* device = PrepareTerrainFrame();
    CameraTestScene scene;

    auto* settings = static_cast<Nuvra::RenderSettings*>(
        Nuvra::Object::Produce(Nuvra::RenderSettings::kClassID, 0, kMemDefault, kCreateObjectDefault));
    settings->m_AmbientMode = Nuvra::RenderSettings::kAmbientFlat;
    settings->m_AmbientSkyColor = ColorRGBAf(0.25f, 0.25f, 0.25f, 1.0f);
    settings->m_AmbientIntensity = 1.0f;
    settings->UpdateAmbientProbe();
    SetManagerInContext(ManagerContext::kRenderSettings, settings);

    // 64 x 64 world units, 24 high.
    Nuvra::TerrainData* data = Nuvra::Tools::CreateTerrainData("Frame Terrain", 2, Vector3f(1, 24, 1), ShelvesAndHills);
    const ColorRGBA32 grass(70, 150, 40, 255), rock(150, 120, 100, 255);
    Nuvra::Texture2D* grassTexture = Nuvra::Tools::CreateTestTexture(4, 4, grass);
    Nuvra::Texture2D* rockTexture = Nuvra::Tools::CreateTestTexture(4, 4, rock);
    Nuvra::Tools::AddSplatLayer(*data, grassTexture, 8);
    Nuvra::Tools::AddSplatLayer(*data, rockTexture, 8);
    // Texel (x, y): x along the terrain's x (u), y along z (v).
    Nuvra::Tools::AddAlphaMap(*data, 32, [](int x, int) {
        const int w = std::clamp((x - 8) * 255 / 16, 0, 255);
        return ColorRGBA32(uint8_t(255 - w), uint8_t(w), 0, 0);
    });
    data->OnAfterLoad(0);
    Nuvra::Terrain* terrain = Nuvra::Tools::CreateTerrainObject("Terrain", data, Vector3f(-32, 0, -32));
    terrain->m_MaterialType = 1; // the diffuse shaders
    terrain->SetEnabled(false);
    terrain->SetEnabled(true);
    terrain->m_HeightmapPixelError = 1;

    AddSun(scene, Vector3f(1.0f, -0.6f, 0.3f), 0.6f);

    Nuvra::RenderTexture* target = nullptr;
    Nuvra::Camera& camera = MakeFrameCamera(scene, Vector3f(0, 45, -60), Vector3f(0, -0.6f, 1.0f), target);

    const std::vector<uint8_t> pixels = RenderFrame(*device, target);
    EXPECT_GT(Nuvra::GetTerrainManager()->GetLastDrawnPatchCount(), 0);

    std::string writeError;
    const std::string file = (std::filesystem::current_path() / "terrain-frame.png").string();
    EXPECT_TRUE(WritePngRGBA(file, kSize, kSize, pixels.data(), writeError)) << writeError;

    // On a shelf the normal is straight up: colour = albedo * (ambient + sun * n.l).
    const float ndotl = 0.6f / std::sqrt(1.0f + 0.36f + 0.09f);
    auto expected = [&](const ColorRGBA32& albedo) {
        const float light[3] = {0.25f + 0.6f * ndotl, 0.25f + 0.6f * ndotl, 0.25f + 0.54f * ndotl};
        const uint8_t channels[3] = {albedo.r, albedo.g, albedo.b};
        Rgb out{};
        int* fields[3] = {&out.r, &out.g, &out.b};
        for (int c = 0; c < 3; ++c)
            *fields[c] = int(std::lround(std::min(1.0f, channels[c] / 255.0f * light[c]) * 255.0f));
        return out;
    };
    struct Key
    {
        const char* name;
        Vector3f world;
        ColorRGBA32 albedo;
    };
    const Key keys[] = {
        {"grass shelf", Vector3f(-32 + 6, 0.1f * 24, 0), grass},
        {"rock shelf", Vector3f(-32 + 58, 0.3f * 24, -4), rock},
    };
    for (const Key& key : keys)
    {
        Vector3f screen;
        ASSERT_TRUE(camera.WorldToScreenPoint(key.world, screen)) << key.name;
        const Rgb got = At(pixels, int(screen.x), int(screen.y));
        const Rgb want = expected(key.albedo);
        EXPECT_NEAR(got.r, want.r, 2) << key.name << " at " << screen.x << ", " << screen.y;
        EXPECT_NEAR(got.g, want.g, 2) << key.name;
        EXPECT_NEAR(got.b, want.b, 2) << key.name;
    }
    // The sky colour shows above the terrain's far edge.
    const Rgb sky = At(pixels, kSize / 2, kSize - 4);
    EXPECT_NEAR(sky.b, 128, 2);
    DestroyObjectHighLevel(&terrain->GetGameObject(), true);
    for (Nuvra::Object* object : std::initializer_list<Nuvra::Object*>{data, grassTexture, rockTexture, target})
        DestroyObjectHighLevel(object, true);
}

// Grass details on a flat meadow: waving-grass quads of a bright blade texture scattered by the
// detail database and drawn with the detail renderer's shader. The frame is written as
// "terrain-details-frame.png"; against the same frame without details, grass covers the near
// ground and the sky stays as it was.
TEST(TerrainFrameGLESTest, GrassDetailsStandOnAFlatMeadow)
{
    GfxDeviceGLES* device = PrepareTerrainFrame();
    CameraTestScene scene;

    Nuvra::TerrainData* data = Nuvra::Tools::CreateTerrainData("Meadow", 2, Vector3f(1, 8, 1), Nuvra::Tools::FlatHeight);
    const ColorRGBA32 soil(120, 90, 60, 255), blade(150, 255, 90, 255);
    Nuvra::Texture2D* soilTexture = Nuvra::Tools::CreateTestTexture(4, 4, soil);
    Nuvra::Texture2D* bladeTexture = Nuvra::Tools::CreateTestTexture(8, 8, blade);
    Nuvra::Tools::AddSplatLayer(*data, soilTexture, 8);
    const int grass = Nuvra::Tools::AddDetailTexturePrototype(*data, bladeTexture, Nuvra::kDetailGrass, 1.5f, 2.0f, 1.5f, 2.5f);
    Nuvra::Tools::SetDetailLayer(*data, 8, 8, grass, [](int x, int z) { return (x * 7 + z * 3) % 5 == 0 ? 2 : 1; });
    data->OnAfterLoad(0);
    Nuvra::Terrain* terrain = Nuvra::Tools::CreateTerrainObject("Terrain", data, Vector3f(-32, 0, -32));
    terrain->m_MaterialType = 1;
    terrain->SetEnabled(false);
    terrain->SetEnabled(true);
    terrain->m_DetailObjectDistance = 60;

    AddSun(scene, Vector3f(0.3f, -1.0f, 0.4f), 0.7f);

    Nuvra::RenderTexture* target = nullptr;
    MakeFrameCamera(scene, Vector3f(0, 8, -34), Vector3f(0, -0.35f, 1.0f), target);

    const std::vector<uint8_t> withGrass = RenderFrame(*device, target);
    terrain->m_DrawTreesAndFoliage = false;
    const std::vector<uint8_t> bare = RenderFrame(*device, target);

    std::string writeError;
    const std::string file = (std::filesystem::current_path() / "terrain-details-frame.png").string();
    EXPECT_TRUE(WritePngRGBA(file, kSize, kSize, withGrass.data(), writeError)) << writeError;

    // The lower half shows the meadow: grass covers much of it, greener than the soil.
    int covered = 0, greener = 0;
    for (int y = 8; y < kSize / 2; ++y)
        for (int x = 0; x < kSize; ++x)
        {
            const Rgb a = At(withGrass, x, y), b = At(bare, x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 6)
            {
                ++covered;
                greener += a.g > b.g ? 1 : 0;
            }
        }
    const int total = (kSize / 2 - 8) * kSize;
    EXPECT_GT(covered, total / 10) << covered << " of " << total;
    EXPECT_GT(greener, covered / 2);
    // The sky at the top is untouched.
    const Rgb skyA = At(withGrass, kSize / 2, kSize - 4), skyB = At(bare, kSize / 2, kSize - 4);
    EXPECT_NEAR(skyA.b, skyB.b, 2);
    EXPECT_NEAR(skyA.b, 128, 2);
    DestroyObjectHighLevel(&terrain->GetGameObject(), true);
    for (Nuvra::Object* object : std::initializer_list<Nuvra::Object*>{data, soilTexture, bladeTexture, target})
        DestroyObjectHighLevel(object, true);
}
// Three legacy trees on the grass meadow: two near ones drawn full through their instance
// renderers, a far one as a billboard textured from the tree imposter. The frame is written as
// "terrain-trees-frame.png"; against the same frame without trees, each tree's crown shows green,
// and the ground away from the trees and the sky stay as they were.
TEST(TerrainFrameGLESTest, ThreeTreesOnTheMeadowTheFarOneABillboard)
{
    GfxDeviceGLES* device = PrepareTerrainFrame();
    CameraTestScene scene;

    Nuvra::TerrainData* data = Nuvra::Tools::CreateTerrainData("Wood", 2, Vector3f(1, 8, 1), Nuvra::Tools::FlatHeight);
    const ColorRGBA32 soil(120, 90, 60, 255), blade(150, 255, 90, 255), leaves(40, 160, 50, 255);
    Nuvra::Texture2D* soilTexture = Nuvra::Tools::CreateTestTexture(4, 4, soil);
    Nuvra::Texture2D* bladeTexture = Nuvra::Tools::CreateTestTexture(8, 8, blade);
    Nuvra::Texture2D* leafTexture = Nuvra::Tools::CreateTestTexture(4, 4, leaves);
    Nuvra::Tools::AddSplatLayer(*data, soilTexture, 8);
    const int grass = Nuvra::Tools::AddDetailTexturePrototype(*data, bladeTexture, Nuvra::kDetailGrass, 1.0f, 1.5f, 0.8f, 1.2f);
    Nuvra::Tools::SetDetailLayer(*data, 8, 8, grass, [](int x, int z) { return (x * 5 + z * 3) % 7 == 0 ? 1 : 0; });
    Mesh* treeMesh = Nuvra::Tools::CreateTreeMesh(7.0f, 2.2f);
    Nuvra::GameObject* prefab = Nuvra::Tools::CreateLegacyTreePrefab("Tree", treeMesh, leafTexture);
    const int prototype = Nuvra::Tools::AddTreePrototype(*data, prefab, 0.5f);
    // World (x, z) of the three trees; the terrain's corner is at (-32, -32).
    const Vector3f trees[] = {Vector3f(-5, 0, -14), Vector3f(7, 0, -4), Vector3f(3, 0, 26)};
    for (const Vector3f& t : trees)
        Nuvra::Tools::AddTreeInstance(*data, prototype, Vector3f((t.x + 32) / 64, 0, (t.z + 32) / 64));
    data->OnAfterLoad(0);
    ASSERT_EQ(data->GetTreeDatabase().GetRecords()[0].kind, Nuvra::kTreeKindLegacy);
    Nuvra::Terrain* terrain = Nuvra::Tools::CreateTerrainObject("Terrain", data, Vector3f(-32, 0, -32));
    terrain->m_MaterialType = 1;
    terrain->SetEnabled(false);
    terrain->SetEnabled(true);
    terrain->m_DetailObjectDistance = 60;
    terrain->m_TreeDistance = 200;
    terrain->m_TreeBillboardDistance = 40;
    terrain->m_TreeCrossFadeLength = 10;

    AddSun(scene, Vector3f(0.3f, -1.0f, 0.4f), 0.7f);

    Nuvra::RenderTexture* target = nullptr;
    Nuvra::Camera& camera = MakeFrameCamera(scene, Vector3f(0, 8, -34), Vector3f(0, -0.25f, 1.0f), target);

    // A first frame lets the imposter draw its picture; the second shows it.
    RenderFrame(*device, target);
    const std::vector<uint8_t> withTrees = RenderFrame(*device, target);
    EXPECT_EQ(Nuvra::GetTerrainManager()->GetLastFullTreeCount(), 2u);
    EXPECT_EQ(Nuvra::GetTerrainManager()->GetLastBillboardTreeCount(), 1u);
    terrain->m_TreeDistance = 0;
    const std::vector<uint8_t> bare = RenderFrame(*device, target);
    EXPECT_EQ(Nuvra::GetTerrainManager()->GetLastFullTreeCount(), 0u);

    std::string writeError;
    const std::string file = (std::filesystem::current_path() / "terrain-trees-frame.png").string();
    EXPECT_TRUE(WritePngRGBA(file, kSize, kSize, withTrees.data(), writeError)) << writeError;

    const char* const names[] = {"near tree", "middle tree", "far billboard"};
    for (int i = 0; i < 3; ++i)
    {
        Vector3f screen;
        ASSERT_TRUE(camera.WorldToScreenPoint(trees[i] + Vector3f(0, 3.5f, 0), screen))
            << names[i];
        const Rgb a = At(withTrees, int(screen.x), int(screen.y)), b = At(bare, int(screen.x), int(screen.y));
        EXPECT_GT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 20)
            << names[i] << " at " << screen.x << ", " << screen.y;
        EXPECT_GT(a.g, a.r) << names[i];
        EXPECT_GT(a.g, a.b) << names[i];
    }
    // Ground between the trees and the sky are the frame without trees, within 2.
    Vector3f ground;
    ASSERT_TRUE(camera.WorldToScreenPoint(Vector3f(-14, 0, 6), ground));
    const Rgb groundA = At(withTrees, int(ground.x), int(ground.y)), groundB = At(bare, int(ground.x), int(ground.y));
    EXPECT_NEAR(groundA.r, groundB.r, 2);
    EXPECT_NEAR(groundA.g, groundB.g, 2);
    EXPECT_NEAR(groundA.b, groundB.b, 2);
    const Rgb sky = At(withTrees, 8, kSize - 4);
    EXPECT_NEAR(sky.b, 128, 2);
    EXPECT_NEAR(sky.g, 77, 2);
    DestroyObjectHighLevel(&terrain->GetGameObject(), true);
    for (Nuvra::Object* object : std::initializer_list<Nuvra::Object*>{data, prefab, treeMesh, soilTexture, bladeTexture,
                                                                        leafTexture, target})
        DestroyObjectHighLevel(object, true);
}
// Before a first frame the scene warm-up draws the terrain's materials through a patch of its own
// choice for the camera, its grass through a detail patch and its tree prototype's materials and
// imposter materials through the tree mesh (the latter into a target of the imposter texture's
// kind): the frame's patch draws (the base pass under the sun and the additive pass of a point
// lamp), grass draws, full trees and the imposter's picture then find their programs, vertex
// layout and render states drawn.
TEST(TerrainFrameGLESTest, TheSceneWarmUpDrawsTheProgramsAndLayoutOfTheFramesPatches)
{
    GfxDeviceGLES* device = PrepareTerrainFrame();
    AddSceneShaderWarmUp(&Nuvra::WarmUpTerrainShaders);
    CameraTestScene scene;
    Nuvra::TerrainData* data = Nuvra::Tools::CreateTerrainData("Warm Terrain", 2, Vector3f(1, 24, 1), ShelvesAndHills);
    Nuvra::Texture2D* grassTexture = Nuvra::Tools::CreateTestTexture(4, 4, ColorRGBA32(70, 150, 40, 255));
    Nuvra::Tools::AddSplatLayer(*data, grassTexture, 8);
    Nuvra::Texture2D* bladeTexture = Nuvra::Tools::CreateTestTexture(8, 8, ColorRGBA32(150, 255, 90, 255));
    const int blades = Nuvra::Tools::AddDetailTexturePrototype(*data, bladeTexture, Nuvra::kDetailGrass, 1.5f, 2.0f, 1.5f, 2.5f);
    Nuvra::Tools::SetDetailLayer(*data, 8, 8, blades, [](int x, int z) { return (x + z) % 3 == 0 ? 2 : 0; });
    Nuvra::Texture2D* leafTexture = Nuvra::Tools::CreateTestTexture(4, 4, ColorRGBA32(40, 160, 50, 255));
    Mesh* treeMesh = Nuvra::Tools::CreateTreeMesh(7.0f, 2.2f);
    Nuvra::GameObject* prefab = Nuvra::Tools::CreateLegacyTreePrefab("Tree", treeMesh, leafTexture);
    const int prototype = Nuvra::Tools::AddTreePrototype(*data, prefab, 0.5f);
    Nuvra::Tools::AddTreeInstance(*data, prototype, Vector3f(0.45f, 0, 0.3f));
    Nuvra::Tools::AddTreeInstance(*data, prototype, Vector3f(0.55f, 0, 0.35f));
    data->OnAfterLoad(0);
    Nuvra::Terrain* terrain = Nuvra::Tools::CreateTerrainObject("Terrain", data, Vector3f(-32, 0, -32));
    terrain->m_MaterialType = 1;
    terrain->SetEnabled(false);
    terrain->SetEnabled(true);
    terrain->m_DetailObjectDistance = 120;
    terrain->m_TreeBillboardDistance = 200;
    AddSun(scene, Vector3f(1.0f, -0.6f, 0.3f), 0.6f);
    Light& lamp = scene.Add<Light>(scene.MakeGameObject("lamp"));
    lamp.GetGameObject().GetTransform().SetPosition(Vector3f(0, 10, 0));
    lamp.SetType(kLightPoint);
    lamp.SetRange(60.0f);
    lamp.RefreshTransform();
    Nuvra::RenderTexture* target = nullptr;
    Nuvra::Camera& camera = MakeFrameCamera(scene, Vector3f(0, 12, -40), Vector3f(0, -0.4f, 1.0f), target);

    // As the player does, the warm-up draws into the target the first frame draws into; once
    // without trees, so that the trees' programs are told apart.
    gles_device_test::DrawKeyRecorder recorder(device->GetDispatch());
    const auto warmUp = [&] {
        device->BeginFrame();
        EXPECT_TRUE(Nuvra::RenderTexture::SetActive(target, 0, -1, 0));
        const int made = WarmUpSceneShaders();
        Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
        device->EndFrame();
        return made;
    };
    terrain->m_TreeDistance = 0;
    const int withoutTrees = warmUp();
    EXPECT_GE(withoutTrees, 3) << "the first pass material's base and additive passes, the grass";
    const auto programOf = [](const std::string& key) { return key.substr(0, key.find(" mode")); };
    std::vector<std::string> otherPrograms;
    for (const std::string& key : recorder.Keys())
        otherPrograms.push_back(programOf(key));
    recorder.Clear();
    terrain->m_TreeDistance = 200;
    EXPECT_GT(warmUp(), withoutTrees) << "the tree prototype's materials";
    const std::vector<std::string> warmed = recorder.Keys();
    std::vector<std::string> treePrograms;
    for (const std::string& key : warmed)
        if (std::find(otherPrograms.begin(), otherPrograms.end(), programOf(key)) == otherPrograms.end())
            treePrograms.push_back(programOf(key));
    ASSERT_FALSE(treePrograms.empty());
    recorder.Clear();
    RenderFrame(*device, target);
    EXPECT_EQ(Nuvra::GetTerrainManager()->GetLastFullTreeCount(), 2u);
    EXPECT_GT(Nuvra::GetTerrainManager()->GetLastDrawnPatchCount(), 0);
    EXPECT_EQ(camera.GetIntermediateRenderers().GetCount(), 0) << "nothing the warm-up queued is left";
    ASSERT_FALSE(recorder.Keys().empty());
    // Every draw of the frame: the patches, the grass, the full trees and the imposter's picture of
    // the prototype.
    int treeDraws = 0;
    for (const std::string& key : recorder.Keys())
    {
        treeDraws += std::find(treePrograms.begin(), treePrograms.end(), programOf(key)) != treePrograms.end() ? 1 : 0;
        EXPECT_NE(std::find(warmed.begin(), warmed.end(), key), warmed.end()) << "not warmed: " << key;
    }
    EXPECT_GE(treeDraws, 2 + 1) << "two full trees, the imposter's picture";

    RemoveSceneShaderWarmUp(&Nuvra::WarmUpTerrainShaders);
    DestroyObjectHighLevel(&terrain->GetGameObject(), true);
    for (Nuvra::Object* object : std::initializer_list<Nuvra::Object*>{data, prefab, treeMesh, grassTexture, bladeTexture,
                                                                        leafTexture, target})
        DestroyObjectHighLevel(object, true);
}
} // namespace
