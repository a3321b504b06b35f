// A headless 128 x 128 frame with a real-time shadow: our "Standard" on a cube turned 45 degrees
// and on a plane under it, a directional light with hard shadows from the left, a quality level
// with shadows. The cube's shadow falls on the plane to its right; the frame is written as
// "camera-shadow-frame.png". Where the device collects directional shadows in screen space, the
// forward camera renders its depth texture for them and the map holds one tile per cascade.
#include "engine/ui/imgui/BuiltinTexture2D.h"
#include "apps/player/FrameFileWriter.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/QualitySettings.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/effects/CommandBuffer.h"
#include "engine/gfx/effects/RenderBufferManager.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/shadows/ShadowMaps.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/camera/CullResults.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/lighting/RenderSettings.h"
#include "engine/gfx/lighting/ShadowMapCache.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/MeshFilter.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "tests/engine/gfx/camera/CameraTestSupport.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"
#include "tests/engine/gfx/lighting/LightTestSupport.h"
#include "tests/engine/gfx/renderers/gles/FrameTestSupport.h"
#include "tools/builtin/BuiltinShaderTexts.h"
#include "tools/builtin/PrimitiveMeshes.h"
#include "tools/commandbuffers/CommandStreamWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Renders small scenes on the GLES device and checks their shadows by pixel brightness, by the
// prepared shadow map job and by the order of recorded events. The fixture installs its own
// quality settings before a test and puts the earlier ones back after it; a test that calls
// BuildScene ends with DestroyScene. The pixel tests render through the render manager, read the
// target back and find points by projecting them with the camera. The job tests cull and prepare a
// map themselves, and wait for the job's fence before reading it. Tests that change the global
// graphics caps restore them from a copy.
constexpr int kShadowFrameSize = 128;

// The direction need not have unit length: the callers pass vectors such as (1, -0.6, 0.3). A
// failed conversion is reported with EXPECT, because the ASSERT macros of gtest return without a
// value and so cannot stand in a function that returns one.
Quaternionf LookingAlong(const Vector3f& direction)
{
    Quaternionf rotation;
    EXPECT_TRUE(LookRotationToQuaternion(direction, Vector3f(0, 1, 0), rotation));
    return rotation;
}

// Filled in the order in which the events run. It is a global because the plugin event callback is
// a plain function that receives nothing but an int. A test clears it just before the render it
// wants to observe.
std::vector<int> gLightEvents;

void RecordLightEvent(int eventIndex)
{
    gLightEvents.push_back(eventIndex);
}

// One buffer per light event, each recording its event's index.
void AttachLightEventRecorders(Light& light)
{
    for (int e = 0; e < Nuvra::kLightEventCount; ++e)
    {
        CommandStreamWriter writer;
        writer.IssuePluginEvent(&RecordLightEvent, e);
        // The creating reference is released only after Add, as the buffer still has to be there
        // when the light's events run during a later render.
        auto* buffer = new Nuvra::RenderingCommandBuffer(writer.Bytes().data(), writer.Size(), "light event");
        light.GetCommandBuffers().Add(e, *buffer);
        buffer->Release();
    }
}

// The sum of red, green and blue, 0 to 765, at the pixel a world point projects to. Alpha is left
// out. The callers pick points that the camera sees directly, since nothing here tests whether
// another surface covers the point.
int BrightnessAt(const std::vector<uint8_t>& pixels, const Nuvra::Camera& camera, const Vector3f& world)
{
    Vector3f screen;
    EXPECT_TRUE(camera.WorldToScreenPoint(world, screen));
    const int x = int(screen.x);
    const int y = int(screen.y);
    EXPECT_TRUE(x >= 0 && x < kShadowFrameSize && y >= 0 && y < kShadowFrameSize);
    // Screen y is the row index without a flip, so row 0 of the readback has to be the row of
    // screen y 0. Pixel (64, 32) starts at byte (32 * 128 + 64) * 4 = 16640.
    const uint8_t* p = &pixels[size_t((y * kShadowFrameSize + x) * 4)];
    return int(p[0]) + int(p[1]) + int(p[2]);
}

// Holds the quality settings by value and the scene's assets by raw pointer. TearDown undoes only
// what SetUp did; the assets belong to the test between BuildScene and DestroyScene.
class CameraShadowsGLESTest : public testing::Test
{
protected:
    CameraShadowsGLESTest() : quality(kMemBaseObject, kCreateObjectDefault) {}

    void SetUp() override
    {
        device = &gles_device_test::Device();
        device->InvalidateState();
        EnsureLightTestEnvironment();
        LoadFrameTestBuiltinResources();
        // SetUp runs before each test, but the built-in textures are initialised once per process,
        // hence the static flag.
        static bool texturesReady = false;
        if (!texturesReady)
        {
            Nuvra::InitializeBuiltinTextures();
            texturesReady = true;
        }
        quality.Reset();
        // The current level after the reset is the last default one.
        Nuvra::QualitySetting& level = quality.GetLevel(quality.GetLevelCount() - 1);
        // These values are the baseline that single tests override before they call BuildScene.
        // The distance of 20 covers the whole scene: the far corner (4, 0, 4) of the plane is
        // about 12.1 from the camera at (0, 3, -7).
        level.shadows = 1;
        level.shadowDistance = 20.0f;
        level.shadowCascades = 1;
        level.shadowResolution = 2;
        // Remembered before it is replaced, so that TearDown can put it back. The context then
        // points at a member of this fixture, and that pointer must not outlive the test.
        previousQuality = GetManagerPtrFromContext(ManagerContext::kQualitySettings);
        SetManagerInContext(ManagerContext::kQualitySettings, &quality);
    }
    void TearDown() override
    {
        SetManagerInContext(ManagerContext::kQualitySettings, previousQuality);
        device->InvalidateState();
    }

    Nuvra::GameObject& Place(const char* name, const Vector3f& position, const Quaternionf& rotation)
    {
        Nuvra::GameObject& go = scene.MakeGameObject(name);
        go.GetTransform().SetPositionAndRotation(position, rotation);
        return go;
    }
    void AddMesh(Nuvra::GameObject& go, Mesh& mesh, Nuvra::Material& material)
    {
        scene.Add<MeshFilter>(go).SetSharedMesh(&mesh);
        MeshRenderer& renderer = scene.Add<MeshRenderer>(go);
        // The slot count is set first, so that slot 0 exists when the material is assigned to it.
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(material.GetInstanceID(), 0);
    }

    // The scene of the frame: a lit cube over a plane, the sun (or a spot or point light) with hard
    // shadows, a camera drawing into a render texture of the given size.
    Nuvra::Camera& BuildScene(int targetSize, int lightType = kLightDirectional)
    {
        const bool spotLight = lightType == kLightSpot;
        const bool pointLight = lightType == kLightPoint;
        standard = MakeFrameTestShader(FindBuiltinShaderText("Standard.shader"));
        EXPECT_TRUE(standard->IsSupported());
        paint = Nuvra::Material::CreateMaterial(standard, 0);
        cube = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
        plane = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
        BuildCubeMesh(*cube);
        BuildPlaneMesh(*plane, 8.0f, 16);
        settings = static_cast<Nuvra::RenderSettings*>(
            Nuvra::Object::Produce(Nuvra::RenderSettings::kClassID, 0, kMemDefault, kCreateObjectDefault));
        settings->m_AmbientMode = Nuvra::RenderSettings::kAmbientFlat;
        settings->m_AmbientSkyColor = ColorRGBAf(0.25f, 0.25f, 0.25f, 1.0f);
        settings->m_AmbientIntensity = 1.0f;
        // Called after the mode, colour and intensity are set, so that the probe is made from
        // them. The ambient is what keeps a shadowed pixel above black; the tests check for that.
        settings->UpdateAmbientProbe();
        SetManagerInContext(ManagerContext::kRenderSettings, settings);

        // Scaled to 1.5 and raised by 0.75, the cube stands on the plane with its top at 1.5.
        // Turned by 45 degrees it has an edge towards the camera, and its corners lie 0.75 * 1.414
        // = 1.06 from the axis. Its left front face is therefore the plane x + z = -1.06, which
        // the point light test samples.
        Nuvra::GameObject& cubeObject =
            Place("cube", Vector3f(0, 0.75f, 0), EulerToQuaternion(Vector3f(0, 0.785398f, 0)));
        cubeObject.GetTransform().SetLocalScale(Vector3f(1.5f, 1.5f, 1.5f));
        AddMesh(cubeObject, *cube, *paint);
        AddMesh(Place("plane", Vector3f(0, 0, 0), Quaternionf(0, 0, 0, 1)), *plane, *paint);

        // Travelling right, down and a little away: the shadow falls to the cube's right.
        // A spot light shines the same way from up left of the cube; a point light hangs up left
        // of it, so that its shadow falls to the cube's right as well.
        const Vector3f direction(1.0f, -0.6f, 0.3f);
        // The spot light's place is the cube's centre minus five times the direction: (0, 0.75, 0)
        // - 5 * (1, -0.6, 0.3) = (-5, 3.75, -1.5). Its axis thus runs through the centre of the
        // cube, and a change of the direction needs a new position. For the directional light only
        // the rotation matters.
        const Vector3f position = spotLight    ? Vector3f(-5.0f, 3.75f, -1.5f)
                                  : pointLight ? Vector3f(-2.5f, 3.5f, 0.0f)
                                               : Vector3f(0, 5, 0);
        Light& sun = scene.Add<Light>(Place("sun", position, LookingAlong(direction)));
        sun.SetType(lightType);
        sun.SetRange(pointLight ? 10.0f : 15.0f);
        sun.SetSpotAngle(70.0f);
        // Asks for full per-pixel treatment of the light. The spot light test relies on the
        // additive pass that this brings.
        if (spotLight || pointLight)
            sun.SetRenderMode(kLightRenderModeImportant);
        light = &sun;
        sun.SetColor(ColorRGBAf(1.0f, 1.0f, 0.9f, 1.0f));
        sun.SetIntensity(pointLight ? 1.5f : 1.0f);
        sun.SetShadowType(1);
        sun.RefreshTransform();

        target = Nuvra::CreateRenderTextureObject();
        target->SetWidth(targetSize);
        target->SetHeight(targetSize);
        target->SetDepthFormat(2);
        // The view line drops 0.3 per unit of depth, so over the cube's axis, 7 units ahead, it is
        // at 3 - 2.1 = 0.9, a little above the cube's centre.
        Nuvra::GameObject& eye = Place("camera", Vector3f(0, 3.0f, -7.0f), LookingAlong(Vector3f(0, -0.3f, 1.0f)));
        Nuvra::Camera& camera = scene.Add<Nuvra::Camera>(eye);
        camera.SetTargetTexture(target);
        camera.SetClearFlags(Nuvra::Camera::kClearSolidColor);
        camera.SetBackgroundColor(ColorRGBAf(0.1f, 0.1f, 0.3f, 1.0f));
        camera.SetFar(100.0f);
        // The renderers were only just added; their pending updates are applied here so that the
        // first cull already finds them in place.
        FlushPendingRendererUpdates(true);
        return camera;
    }
    // Users go before what they use: the render settings leave the context before they are
    // destroyed, the scene's objects go before the target, meshes and material they refer to, and
    // the material goes before its shader. The camera reference from BuildScene and `light` are
    // invalid afterwards.
    void DestroyScene()
    {
        SetManagerInContext(ManagerContext::kRenderSettings, nullptr);
        scene.DestroyObjects();
        target->Release();
        DestroySingleObject(target);
        DestroySingleObject(settings);
        DestroySingleObject(plane);
        DestroySingleObject(cube);
        DestroySingleObject(paint);
        DestroySingleObject(standard);
    }

    Nuvra::QualitySettings quality;
    Nuvra::Object* previousQuality = nullptr;
    Shader* standard = nullptr;
    Nuvra::Material* paint = nullptr;
    Mesh* cube = nullptr;
    Mesh* plane = nullptr;
    Nuvra::RenderSettings* settings = nullptr;
    Nuvra::RenderTexture* target = nullptr;
    // Belongs to `scene`. Kept so that a test can switch the shadow type between two renders or
    // attach command buffers.
    Light* light = nullptr;
    CameraTestScene scene;
    GfxDeviceGLES* device = nullptr;
};

TEST_F(CameraShadowsGLESTest, ACubeShadowsThePlaneUnderADirectionalLight)
{
    Nuvra::Camera& camera = BuildScene(kShadowFrameSize);

    Nuvra::RenderBufferManager& pool = Nuvra::GetRenderBufferManager();
    // Compared with the count after the render, so that the check concerns this frame alone,
    // whatever was taken before it.
    const int takenBefore = pool.GetTakenCount();
    device->BeginFrame();
    Nuvra::GetRenderManager().RenderOffscreenCameras();
    ASSERT_TRUE(Nuvra::RenderTexture::SetActive(target, 0, -1, 0));
    std::vector<uint8_t> pixels(kShadowFrameSize * kShadowFrameSize * 4, 0);
    ImageReference image(kShadowFrameSize, kShadowFrameSize, kShadowFrameSize * 4, 4, pixels.data());
    // The readback takes its pixels from the active render texture, so it stands between the two
    // SetActive calls and before the end of the frame.
    EXPECT_TRUE(device->ReadbackImage(image, 0, 0, kShadowFrameSize, kShadowFrameSize, 0, 0));
    Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
    device->EndFrame();

    std::string writeError;
    const std::string file = (std::filesystem::current_path() / "camera-shadow-frame.png").string();
    EXPECT_TRUE(WritePngRGBA(file, kShadowFrameSize, kShadowFrameSize, pixels.data(), writeError)) << writeError;

    // The plane right of the cube lies in its shadow; as far to the left it is lit.
    const int shadowed = BrightnessAt(pixels, camera, Vector3f(1.9f, 0.0f, 0.6f));
    // Going back along the light from (1.9, 0, 0.6) by 1.9 lengths of (1, -0.6, 0.3) gives (0,
    // 1.14, 0.03), which is inside the cube, so the first point is shadowed. From x = -1.9 the
    // same way leads further left, away from the cube.
    const int lit = BrightnessAt(pixels, camera, Vector3f(-1.9f, 0.0f, 0.6f));
    // At most two thirds as bright, written with integers: for a lit sum of 300 the shadowed one
    // may reach 200. A ratio holds up better than fixed colours when the shading changes slightly.
    EXPECT_LE(shadowed * 3, lit * 2) << "shadowed " << shadowed << " lit " << lit;
    EXPECT_GT(shadowed, 60) << "the ambient still lights the shadow";
    // Nearer the camera, beside the shadow, the plane is lit on both sides.
    const int nearRight = BrightnessAt(pixels, camera, Vector3f(2.2f, 0.0f, -2.0f));
    // From (2.2, 0, -2) the way back to the light keeps z at -2 or less, while the cube reaches
    // only to z = -1.06. The point therefore has to stay above the two thirds that count as
    // shadow.
    EXPECT_GT(nearRight * 3, lit * 2) << "near right " << nearRight << " lit " << lit;

    // The map went back to the pool with the camera's cache after the render.
    EXPECT_TRUE(camera.GetShadowMapCache().IsEmpty());
    EXPECT_EQ(pool.GetTakenCount(), takenBefore);

    DestroyScene();
}

// The frame's pixels, rendered once.
std::vector<uint8_t> RenderFrame(GfxDeviceGLES& device, Nuvra::RenderTexture& target)
{
    // Takes whatever state the light has at the call, so a test can render the same scene twice
    // and compare. The target is read before it is deactivated and before the frame ends.
    device.BeginFrame();
    Nuvra::GetRenderManager().RenderOffscreenCameras();
    EXPECT_TRUE(Nuvra::RenderTexture::SetActive(&target, 0, -1, 0));
    std::vector<uint8_t> pixels(kShadowFrameSize * kShadowFrameSize * 4, 0);
    ImageReference image(kShadowFrameSize, kShadowFrameSize, kShadowFrameSize * 4, 4, pixels.data());
    EXPECT_TRUE(device.ReadbackImage(image, 0, 0, kShadowFrameSize, kShadowFrameSize, 0, 0));
    Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
    device.EndFrame();
    return pixels;
}

TEST_F(CameraShadowsGLESTest, ASpotLightsAdditivePassIsShadowedToo)
{
    Nuvra::Camera& camera = BuildScene(kShadowFrameSize, kLightSpot);
    const Vector3f inShadow(1.9f, 0.0f, 0.6f);
    const Vector3f open(-1.9f, 0.0f, 0.6f);
    // The same scene is rendered without and with the shadow, so that the falloff and the cone of
    // the light are alike in both frames and a difference at a point comes from the shadow.
    light->SetShadowType(0);
    const std::vector<uint8_t> plain = RenderFrame(*device, *target);
    light->SetShadowType(1);
    const std::vector<uint8_t> shadowed = RenderFrame(*device, *target);
    std::string writeError;
    const std::string file = (std::filesystem::current_path() / "camera-spot-shadow-frame.png").string();
    EXPECT_TRUE(WritePngRGBA(file, kShadowFrameSize, kShadowFrameSize, shadowed.data(), writeError)) << writeError;
    const int before = BrightnessAt(plain, camera, inShadow);
    const int after = BrightnessAt(shadowed, camera, inShadow);
    // At most three quarters of the unshadowed brightness, for example 150 of 200. The line from
    // the point to the light passes x = 0 at a height of about 1.03, inside the cube.
    EXPECT_LE(after * 4, before * 3) << "behind the cube: " << before << " unshadowed, " << after << " shadowed";
    // The tolerance of 12 is for the sum of three channels, so about 4 for each.
    EXPECT_NEAR(BrightnessAt(shadowed, camera, open), BrightnessAt(plain, camera, open), 12) << "in the open";
    DestroyScene();
}

TEST_F(CameraShadowsGLESTest, APointLightsCubeMapShadowsThePlane)
{
    Nuvra::Camera& camera = BuildScene(kShadowFrameSize, kLightPoint);
    // Right of the cube, on the line from the light over its top; behind the camera's side of it,
    // out of the shadow.
    const Vector3f inShadow(2.4f, 0.0f, 0.0f);
    const Vector3f open(-2.5f, 0.0f, -2.5f);
    light->SetShadowType(0);
    const std::vector<uint8_t> plain = RenderFrame(*device, *target);
    light->SetShadowType(1);
    Nuvra::RenderBufferManager& pool = Nuvra::GetRenderBufferManager();
    // Counted after the unshadowed frame and before the shadowed one, so that the comparison at
    // the end covers the frame that needs the cube map.
    const int takenBefore = pool.GetTakenCount();
    const std::vector<uint8_t> shadowed = RenderFrame(*device, *target);
    std::string writeError;
    const std::string file = (std::filesystem::current_path() / "camera-point-shadow-frame.png").string();
    EXPECT_TRUE(WritePngRGBA(file, kShadowFrameSize, kShadowFrameSize, shadowed.data(), writeError)) << writeError;
    const int lit = BrightnessAt(plain, camera, inShadow);
    const int dark = BrightnessAt(shadowed, camera, inShadow);
    // The line from (2.4, 0, 0) to the light at (-2.5, 3.5, 0) is about 0.96 high at the cube's
    // right corner, x = 1.06, and reaches 1.5 only at x = 0.3. Between the two it runs through the
    // cube.
    EXPECT_LE(dark * 3, lit * 2) << "behind the cube: " << lit << " unshadowed, " << dark << " shadowed";
    EXPECT_GT(dark, 30) << "the ambient still lights the shadow";
    EXPECT_NEAR(BrightnessAt(shadowed, camera, open), BrightnessAt(plain, camera, open), 12) << "in the open";
    // The cube's top and its left face towards the camera, both facing the light, do not shadow
    // themselves (the left face meets the light at a slant).
    for (const Vector3f& litFace : {Vector3f(0.0f, 1.5f, -0.2f), Vector3f(-0.53f, 0.9f, -0.53f),
                                    Vector3f(-0.3f, 0.5f, -0.76f), Vector3f(-0.76f, 1.2f, -0.3f),
                                    Vector3f(-0.45f, 1.3f, -0.61f), Vector3f(-0.61f, 0.3f, -0.45f)})
        EXPECT_NEAR(BrightnessAt(shadowed, camera, litFace), BrightnessAt(plain, camera, litFace), 12)
            << "lit face at " << litFace.x << ", " << litFace.y << ", " << litFace.z;
    EXPECT_EQ(pool.GetTakenCount(), takenBefore) << "the cube map went back to the pool";
    DestroyScene();
}

// "Standard" under another name, its subshader tagged with the given render type.
Shader* MakeReplacementShader(const char* renderType)
{
    std::string text = FindBuiltinShaderText("Standard.shader");
    // 10 is the length of "Standard" with its two quotes. Only the first match is replaced, which
    // is meant to be the shader's name; if the text has no match, std::string::replace throws
    // out_of_range.
    text.replace(text.find("\"Standard\""), 10, "\"Tests/Replacement\"");
    const std::string opaque = "\"RenderType\" = \"Opaque\"";
    text.replace(text.find(opaque), opaque.size(), std::string("\"RenderType\" = \"") + renderType + "\"");
    return MakeFrameTestShader(text);
}

TEST_F(CameraShadowsGLESTest, CastersUnderAReplacementShaderDrawItsCasterPass)
{
    Nuvra::Camera& camera = BuildScene(kShadowFrameSize);
    Shader* matching = MakeReplacementShader("Opaque");
    Shader* other = MakeReplacementShader("Transparent");
    // The plane and the cube with 0.1 to spare below the plane and above the cube's top at 1.5.
    const MinMaxAABB receivers(Vector3f(-4, -0.1f, -4), Vector3f(4, 1.6f, 4));
    // One way of culling and the shader that the casters should be drawn with. The paint's shader
    // is tagged "Opaque", so with the tag "RenderType" the "Transparent" replacement has no
    // matching subshader and its casters drop out.
    struct Case
    {
        Shader* replacement;
        const char* tag;
        // The shader of every caster part, or null for no caster at all.
        Shader* drawnWith;
    };
    const Case cases[] = {
        {nullptr, "", standard},
        {matching, "RenderType", matching},
        {other, "RenderType", nullptr},
        // No tag: the replacement's first subshader, whatever the material's tags.
        {other, "", other},
    };
    for (const Case& c : cases)
    {
        CullResults results;
        camera.CullWithReplacement(c.replacement, EngineString(c.tag), results);
        ASSERT_EQ(results.activeLights.shadowedLights.size(), 1u);
        // `shadowedLights` holds indices into `lights`, not lights; the assertion before it makes
        // sure that index 0 exists.
        const ActiveLight& sun = results.activeLights.lights[size_t(results.activeLights.shadowedLights[0])];
        ShadowMapJobHeader* job = PrepareShadowMap(results, sun, receivers);
        ASSERT_NE(job, nullptr);
        // The casters and their parts are filled by the preparation behind this fence, so nothing
        // of them may be read earlier.
        SyncFence(job->preparationFence);
        if (c.drawnWith == nullptr)
            EXPECT_TRUE(job->casters.empty()) << c.tag;
        else
        {
            EXPECT_FALSE(job->casters.empty()) << c.tag;
            for (const ShadowMapCasterPart& part : job->casterParts)
            {
                EXPECT_EQ(part.shader, c.drawnWith) << c.tag;
                // A replacement changes the shader only; the part keeps the object's own material.
                EXPECT_EQ(part.material, paint);
                int passIndex = -1;
                // The expected pass is looked up in the shader that should be used, at the
                // subshader the part chose, so a pass taken from the material's own shader would
                // show up here.
                EXPECT_EQ(part.pass, c.drawnWith->GetShadowCasterPass(part.subShader, passIndex));
                EXPECT_EQ(part.passIndex, passIndex);
            }
        }
        // The map renders with the parts as chosen.
        device->BeginFrame();
        Nuvra::RenderTexture* map = RenderShadowMap(*job, GetGlobalShaderState().GetEnabledKeywords());
        Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
        device->EndFrame();
        ASSERT_NE(map, nullptr);
        // The map is a temporary from the pool and the caller has to give it back. It is
        // deactivated before that, and the job is released only after the map has been rendered
        // from it.
        Nuvra::GetRenderBufferManager().ReleaseTempBuffer(map);
        job->Release();
        results.SyncJobs();
    }
    DestroySingleObject(other);
    DestroySingleObject(matching);
    DestroyScene();
}

TEST_F(CameraShadowsGLESTest, TheCollectionAndDepthNormalsShadersBuildOnTheDevice)
{
    for (const char* file : {"Internal-PrePassCollectShadows.shader", "Camera-DepthNormalTexture.shader"})
    {
        Shader* shader = MakeFrameTestShader(FindBuiltinShaderText(file));
        ASSERT_NE(shader, nullptr) << file;
        EXPECT_TRUE(shader->IsSupported()) << file;
        DestroySingleObject(shader);
    }
}

TEST_F(CameraShadowsGLESTest, ScreenSpaceShadowsMakeAForwardCameraRenderItsDepth)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    // The caps are global to the process. The copy is written back at the end so that the forced
    // value does not reach other tests.
    const GraphicsCaps saved = caps;
    caps.hasScreenSpaceShadows = true;
    ASSERT_TRUE(caps.hasShadowMaps);
    Nuvra::Camera& camera = BuildScene(kShadowFrameSize);
    // The camera has not asked for a depth texture itself, so the depth events recorded below can
    // come only from the need of the shadows.
    ASSERT_EQ(camera.GetDepthTextureMode(), 0u);
    AttachLightEventRecorders(*light);
    // The camera's depth texture events (100 + event) show that it drew its depth.
    for (const int e : {Nuvra::kCameraEventBeforeDepthTexture, Nuvra::kCameraEventAfterDepthTexture})
    {
        CommandStreamWriter writer;
        // The offset of 100 keeps the camera's events apart from the light's, which are recorded
        // in the same list as 0 to 3.
        writer.IssuePluginEvent(&RecordLightEvent, 100 + e);
        auto* buffer = new Nuvra::RenderingCommandBuffer(writer.Bytes().data(), writer.Size(), "depth event");
        camera.GetCommandBuffers().Add(e, *buffer);
        buffer->Release();
    }
    gLightEvents.clear();
    // The collection shader by name; it stays alive for the collection material made from it.
    static Shader* collect = MakeFrameTestShader(FindBuiltinShaderText("Internal-PrePassCollectShadows.shader"));
    auto* mapper = static_cast<ScriptMapper*>(
        Nuvra::Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    mapper->AddShader(collect->GetInstanceID(), collect->GetParsedName());
    // Installed just for the render, as the collection shader is looked up by name through the
    // mapper.
    SetManagerInContext(ManagerContext::kScriptMapper, mapper);
    device->BeginFrame();
    Nuvra::GetRenderManager().RenderOffscreenCameras();
    device->EndFrame();
    SetManagerInContext(ManagerContext::kScriptMapper, nullptr);
    DestroySingleObject(mapper);
    // The order matters as much as the set: the mask is collected from the camera's depth and the
    // map, so both have to be complete before events 2 and 3.
    EXPECT_EQ(gLightEvents, (std::vector<int>{100, 101, 0, 1, 2, 3}))
        << "the camera's depth, then around the map, then around its screen-space mask";
    light->GetCommandBuffers().Clear();
    camera.GetCommandBuffers().Clear();
    EXPECT_EQ(camera.GetDepthTexture(), nullptr) << "released after the render";
    caps = saved;
    DestroyScene();
}

TEST_F(CameraShadowsGLESTest, TwoCascadesOnA2048MapAreTwo1024Tiles)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    const GraphicsCaps saved = caps;
    caps.hasScreenSpaceShadows = true;
    // Fixed values, so that the map size computed below does not depend on the memory or the
    // texture limit of the device that runs the test. The limit of 4096 leaves room for a 2048
    // map.
    caps.graphicsMemorySize = 1024.0f;
    caps.maxRenderTextureSize = 4096;
    quality.GetLevel(quality.GetLevelCount() - 1).shadowCascades = 2;
    quality.GetLevel(quality.GetLevelCount() - 1).shadowResolution = 3;
    Nuvra::Camera& camera = BuildScene(300);
    CullResults results;
    camera.Cull(results);
    ASSERT_TRUE(results.isCulled);
    ASSERT_EQ(results.activeLights.shadowedLights.size(), 1u);
    const ActiveLight& sun = results.activeLights.lights[size_t(results.activeLights.shadowedLights[0])];
    MinMaxAABB receivers(Vector3f(-4, -0.1f, -4), Vector3f(4, 1.6f, 4));
    ShadowMapJobHeader* job = PrepareShadowMap(results, sun, receivers);
    ASSERT_NE(job, nullptr);
    SyncFence(job->preparationFence);
    // 300 * 3.8 = 1140 pixels -> 2048 wide, half as high for two cascades.
    EXPECT_EQ(job->cascadeCount, 2);
    EXPECT_EQ(job->width, 2048);
    EXPECT_EQ(job->height, 1024);
    EXPECT_EQ(job->columns, 2);
    EXPECT_EQ(job->rows, 1);
    EXPECT_EQ(job->tileWidth, 1024);
    EXPECT_EQ(job->tileHeight, 1024);
    EXPECT_TRUE(job->cascades[0].valid);
    // Cascade 1's matrix maps into the right half of the map.
    const Matrix4x4f& second = job->worldToShadow[1];
    const Vector3f centre(0, 0.75f, 0);
    // The first row of the matrix applied to the cube's centre gives u. There is no division by w,
    // since a directional light projects without perspective. The two tiles share the width, so
    // tile 1 begins at 1024 / 2048 = 0.5.
    const float u = second.Get(0, 0) * centre.x + second.Get(0, 1) * centre.y + second.Get(0, 2) * centre.z +
                    second.Get(0, 3);
    EXPECT_GE(u, 0.5f);
    job->Release();

    // An orthographic camera gets one cascade whatever the level says.
    camera.SetOrthographic(true);
    CullResults orthographic;
    camera.Cull(orthographic);
    const ActiveLight& again =
        orthographic.activeLights.lights[size_t(orthographic.activeLights.shadowedLights[0])];
    ShadowMapJobHeader* single = PrepareShadowMap(orthographic, again, receivers);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->cascadeCount, 1);
    // One cascade fills the whole map, so the height is no longer halved.
    EXPECT_EQ(single->height, single->width);
    single->Release();
    results.SyncJobs();
    orthographic.SyncJobs();
    caps = saved;
    DestroyScene();
}
// What the map holds when the light's command buffers of event 0 run: the map has been made
// active and cleared, so the bound framebuffer's depth clear value is the map's depth.
float gDepthClearAtMapStart = -1.0f;
// -1 means that the callback has not run; the test requires at least 0 afterwards.
int gDrawsAtMapStart = -1;
int gDrawsAtMapEnd = -1;

void RecordMapClear(int eventIndex)
{
    // The draw counter is sampled at both events, so the difference is the number of draws made
    // into the map between them.
    const GfxDeviceStats& stats = GetGfxDevice().GetFrameStats();
    if (eventIndex == Nuvra::kLightEventBeforeShadowMap)
    {
        glGetFloatv(GL_DEPTH_CLEAR_VALUE, &gDepthClearAtMapStart);
        gDrawsAtMapStart = stats.drawCalls;
    }
    else
        gDrawsAtMapEnd = stats.drawCalls;
}

TEST_F(CameraShadowsGLESTest, CastersOutsideEveryCascadeStillGiveAMapClearedToDepthOne)
{
    Nuvra::Camera& camera = BuildScene(kShadowFrameSize);
    CullResults results;
    camera.Cull(results);
    ASSERT_EQ(results.activeLights.shadowedLights.size(), 1u);
    const ActiveLight& sun = results.activeLights.lights[size_t(results.activeLights.shadowedLights[0])];
    ShadowMapJobHeader* job = PrepareShadowMap(results, sun, MinMaxAABB(Vector3f(-4, -0.1f, -4), Vector3f(4, 1.6f, 4)));
    ASSERT_NE(job, nullptr);
    SyncFence(job->preparationFence);
    // There must be casters to begin with; otherwise a map without draws would say nothing about
    // the masks.
    ASSERT_FALSE(job->casters.empty());
    // A mask of 0 takes the caster out of every cascade. It is written after the fence, so that
    // the preparation cannot overwrite it.
    for (ShadowMapCaster& caster : job->casters)
        caster.cascadeMask = 0;
    for (const int e : {Nuvra::kLightEventBeforeShadowMap, Nuvra::kLightEventAfterShadowMap})
    {
        CommandStreamWriter writer;
        writer.IssuePluginEvent(&RecordMapClear, e);
        auto* buffer = new Nuvra::RenderingCommandBuffer(writer.Bytes().data(), writer.Size(), "map clear");
        light->GetCommandBuffers().Add(e, *buffer);
        buffer->Release();
    }
    // Sets a wrong clear depth directly in GL. The callback reads 1 only if rendering the map sets
    // the clear value itself.
    glClearDepthf(0.25f);
    device->BeginFrame();
    Nuvra::RenderTexture* map = RenderShadowMap(*job, GetGlobalShaderState().GetEnabledKeywords());
    device->EndFrame();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetName(), std::string("Shadowmap"));
    EXPECT_FLOAT_EQ(gDepthClearAtMapStart, 1.0f);
    EXPECT_GE(gDrawsAtMapStart, 0);
    EXPECT_EQ(gDrawsAtMapEnd, gDrawsAtMapStart) << "no caster drawn";
    Nuvra::GetRenderBufferManager().ReleaseTempBuffer(map);
    light->GetCommandBuffers().Clear();
    job->Release();
    results.SyncJobs();
    DestroyScene();
}
} // namespace
