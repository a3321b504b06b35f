// Headless frames through the render paths: one scene (our "Standard" on a cube and a plane, a
// directional light, a red point light over the plane, a flat ambient term and the six-pass sky)
// drawn at 128 x 128 by a forward, a deferred-shading and a light pre-pass camera, each into its
// own render texture, written as "render-path-forward.png", "render-path-deferred.png" and
// "render-path-prepass.png" (again with HDR cameras as "render-path-hdr-*.png"). The deferred
// frames must agree with the forward frame within +-8 per channel on 95 % of the pixels. Also: a
// light pre-pass without lights reads a 16 x 16 fake light buffer, white in LDR and black in HDR;
// deferred cameras whose buffers the pool cannot give render forward; a vertex-lit camera draws
// its "Vertex" passes ("render-path-vertex-lit.png"); the built-in light volumes enclose their
// lights; with shadows, the three paths agree whether the sun's shadows are collected in screen
// space or not, and stereo eyes keep each shadow map for the next eye.
#include "engine/ui/imgui/BuiltinTexture2D.h"
#include "apps/player/FrameFileWriter.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/QualitySettings.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/GraphicsSettings.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/effects/CommandBuffer.h"
#include "engine/gfx/renderloops/DeferredRenderLoop.h"
#include "engine/gfx/renderloops/RenderLoopContext.h"
#include "engine/gfx/effects/RenderBufferManager.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/lighting/LightShaderConstants.h"
#include "engine/gfx/lighting/RenderSettings.h"
#include "engine/gfx/lighting/ShadowMapCache.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/MeshFilter.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "tests/engine/gfx/camera/CameraTestSupport.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"
#include "tests/engine/gfx/lighting/LightTestSupport.h"
#include "tests/engine/gfx/renderers/gles/FrameTestSupport.h"
#include "tools/builtin/BuiltinShaderTexts.h"
#include "tools/builtin/PrimitiveMeshes.h"
#include "tools/commandbuffers/CommandStreamWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr int kPathFrameSize = 128;

Quaternionf PathLookingAlong(const Vector3f& direction)
{
    Quaternionf rotation;
    EXPECT_TRUE(LookRotationToQuaternion(direction, Vector3f(0, 1, 0), rotation));
    return rotation;
}

std::vector<uint8_t> ReadBack(GfxDeviceGLES& device, Nuvra::RenderTexture* texture, int width, int height)
{
    std::vector<uint8_t> pixels(size_t(width * height * 4), 0);
    EXPECT_TRUE(Nuvra::RenderTexture::SetActive(texture, 0, -1, 0));
    ImageReference image(width, height, width * 4, 4, pixels.data());
    EXPECT_TRUE(device.ReadbackImage(image, 0, 0, width, height, 0, 0));
    Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
    return pixels;
}

// The share of pixels whose channels all lie within `tolerance` of the other frame's.
double ShareWithin(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int tolerance)
{
    size_t close = 0;
    const size_t count = a.size() / 4;
    for (size_t i = 0; i < count; ++i)
    {
        bool near = true;
        for (int c = 0; c < 3; ++c)
            near = near && std::abs(int(a[i * 4 + c]) - int(b[i * 4 + c])) <= tolerance;
        close += near ? 1 : 0;
    }
    return count != 0 ? double(close) / double(count) : 0.0;
}

// Camera events seen by counting buffers: one plug-in event per camera and event, recording the
// order, the device's draw and set-pass counts and the temporaries taken from the pool at that
// moment.
struct SeenEvent
{
    int camera;
    int event;
    int work;
    int taken;
};
std::vector<SeenEvent> gSeenEvents;

void CountEvent(int id)
{
    const GfxDeviceStats& stats = GetGfxDevice().GetFrameStats();
    gSeenEvents.push_back(SeenEvent{id / 100, id % 100, stats.drawCalls + stats.setPassCalls,
                                    Nuvra::GetRenderBufferManager().GetTakenCount()});
}

void AttachCountingBuffers(Nuvra::CommandBufferEventLists& lists, int owner, int count)
{
    for (int e = 0; e < count; ++e)
    {
        CommandStreamWriter writer;
        writer.IssuePluginEvent(&CountEvent, owner * 100 + e);
        auto* buffer = new Nuvra::RenderingCommandBuffer(writer.Bytes().data(), writer.Size(), "count");
        lists.Add(e, *buffer);
        buffer->Release();
    }
}

std::set<int> EventsOf(int camera)
{
    std::set<int> events;
    for (const SeenEvent& seen : gSeenEvents)
        if (seen.camera == camera)
            events.insert(seen.event);
    return events;
}

class RenderPathsGLESTest : public testing::Test
{
protected:
    void SetUp() override
    {
        device = &gles_device_test::Device();
        device->InvalidateState();
        EnsureLightTestEnvironment();
        GraphicsCaps& caps = GetGraphicsCaps();
        savedDeferred = caps.hasDeferredShading;
        savedPrePass = caps.supportsLightPrePass;
        // As device creation derives it (the test device skips that step).
        caps.FinishDerivedFlags();
        // The device never claims deferred shading; its four colour attachments can run it.
        caps.hasDeferredShading = true;
        LoadFrameTestBuiltinResources();
        static bool texturesReady = false;
        if (!texturesReady)
        {
            Nuvra::InitializeBuiltinTextures();
            texturesReady = true;
        }
        ASSERT_TRUE(caps.supportsLightPrePass);

        standard = MakeFrameTestShader(FindBuiltinShaderText("Standard.shader"));
        skyShader = MakeFrameTestShader(FindBuiltinShaderText("Skybox-6Sided.shader"));
        deferredShader = MakeFrameTestShader(FindBuiltinShaderText("Internal-DeferredShading.shader"));
        reflectionsShader = MakeFrameTestShader(FindBuiltinShaderText("Internal-DeferredReflections.shader"));
        prePassShader = MakeFrameTestShader(FindBuiltinShaderText("Internal-PrePassLighting.shader"));
        for (Shader* shader : {standard, skyShader, deferredShader, reflectionsShader, prePassShader})
            ASSERT_TRUE(shader->IsSupported()) << shader->GetName();
        graphics = static_cast<Nuvra::GraphicsSettings*>(Nuvra::Object::Produce(
            Nuvra::GraphicsSettings::kClassID, 0, kMemDefault, kCreateObjectDefault));
        graphics->GetDeferred().m_Shader = deferredShader->GetInstanceID();
        graphics->GetDeferredReflections().m_Shader = reflectionsShader->GetInstanceID();
        graphics->GetLegacyDeferred().m_Shader = prePassShader->GetInstanceID();
        SetManagerInContext(ManagerContext::kGraphicsSettings, graphics);

        settings = static_cast<Nuvra::RenderSettings*>(
            Nuvra::Object::Produce(Nuvra::RenderSettings::kClassID, 0, kMemDefault, kCreateObjectDefault));
        paint = Nuvra::Material::CreateMaterial(standard, 0);
        sky = Nuvra::Material::CreateMaterial(skyShader, 0);
        settings->m_SkyboxMaterial = sky->GetInstanceID();
        settings->m_AmbientMode = Nuvra::RenderSettings::kAmbientFlat;
        settings->m_AmbientSkyColor = ColorRGBAf(0.25f, 0.25f, 0.25f, 1.0f);
        settings->m_AmbientIntensity = 1.0f;
        settings->UpdateAmbientProbe();
        SetManagerInContext(ManagerContext::kRenderSettings, settings);
    }

    void TearDown() override
    {
        ClearScene();
        SetManagerInContext(ManagerContext::kRenderSettings, nullptr);
        SetManagerInContext(ManagerContext::kGraphicsSettings, nullptr);
        for (Nuvra::Object* object : std::vector<Nuvra::Object*>{settings, graphics, sky, paint})
            if (object != nullptr)
                DestroySingleObject(object);
        for (Shader* shader : {standard, skyShader, deferredShader, reflectionsShader, prePassShader})
            if (shader != nullptr)
                DestroySingleObject(shader);
        GetGraphicsCaps().hasDeferredShading = savedDeferred;
        GetGraphicsCaps().supportsLightPrePass = savedPrePass;
        device->InvalidateState();
    }

    // The scene, its cameras and their targets gone: a test that renders twice starts empty.
    void ClearScene()
    {
        scene.DestroyObjects();
        for (Nuvra::RenderTexture* target : targets)
        {
            target->Release();
            DestroySingleObject(target);
        }
        targets.clear();
        for (Mesh** mesh : {&plane, &cube})
        {
            if (*mesh != nullptr)
                DestroySingleObject(*mesh);
            *mesh = nullptr;
        }
        sun = nullptr;
        lamp = nullptr;
        pathCameras = {};
    }
    Nuvra::GameObject& Place(const char* name, const Vector3f& position, const Quaternionf& rotation)
    {
        Nuvra::GameObject& go = scene.MakeGameObject(name);
        go.GetTransform().SetPositionAndRotation(position, rotation);
        return go;
    }
    void AddMesh(Nuvra::GameObject& go, Mesh& mesh)
    {
        scene.Add<MeshFilter>(go).SetSharedMesh(&mesh);
        MeshRenderer& renderer = scene.Add<MeshRenderer>(go);
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(paint->GetInstanceID(), 0);
    }
    void BuildScene(bool withSun)
    {
        cube = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
        plane = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
        BuildCubeMesh(*cube);
        BuildPlaneMesh(*plane, 8.0f, 16);
        Nuvra::GameObject& cubeObject =
            Place("cube", Vector3f(0, 0.75f, 0), EulerToQuaternion(Vector3f(0, 0.785398f, 0)));
        cubeObject.GetTransform().SetLocalScale(Vector3f(1.5f, 1.5f, 1.5f));
        AddMesh(cubeObject, *cube);
        AddMesh(Place("plane", Vector3f(0, 0, 0), Quaternionf(0, 0, 0, 1)), *plane);
        if (!withSun)
            return;
        Light& sun = scene.Add<Light>(Place("sun", Vector3f(0, 5, 0), PathLookingAlong(Vector3f(1.0f, -0.6f, 0.3f))));
        sun.SetType(kLightDirectional);
        sun.SetColor(ColorRGBAf(1.0f, 1.0f, 0.9f, 1.0f));
        sun.SetIntensity(0.6f);
        sun.RefreshTransform();
        this->sun = &sun;
        // A red point light low over the plane's right side: a light volume in both deferred paths.
        Light& lamp = scene.Add<Light>(Place("lamp", Vector3f(2.4f, 0.4f, -1.2f), Quaternionf(0, 0, 0, 1)));
        lamp.SetType(kLightPoint);
        lamp.SetColor(ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f));
        lamp.SetIntensity(2.0f);
        lamp.SetRange(2.0f);
        lamp.SetRenderMode(kLightRenderModeImportant);
        lamp.RefreshTransform();
        this->lamp = &lamp;
    }
    Nuvra::Camera& MakeCamera(const char* name, int32_t path)
    {
        Nuvra::RenderTexture* target = Nuvra::CreateRenderTextureObject();
        target->SetWidth(kPathFrameSize);
        target->SetHeight(kPathFrameSize);
        target->SetDepthFormat(2);
        targets.push_back(target);
        Nuvra::GameObject& eye = Place(name, Vector3f(0, 3.0f, -7.0f), PathLookingAlong(Vector3f(0, -0.3f, 1.0f)));
        Nuvra::Camera& camera = scene.Add<Nuvra::Camera>(eye);
        camera.SetTargetTexture(target);
        camera.SetClearFlags(Nuvra::Camera::kClearSkybox);
        camera.SetFar(100.0f);
        camera.SetRenderingPath(path);
        return camera;
    }

    // The three frames of one scene, forward, deferred and light pre-pass, with the screen points
    // the checks read.
    struct PathFrames
    {
        std::vector<uint8_t> forward, deferred, prePass;
        size_t lit = 0;
        Vector3f inShadow, open, inLampShadow, lampOpen;
        // Red + green + blue at the pixel offset.
        static int Sum(const std::vector<uint8_t>& pixels, size_t at)
        {
            return int(pixels[at]) + pixels[at + 1] + pixels[at + 2];
        }
        // The green of the pixel at a screen point.
        static int Green(const std::vector<uint8_t>& pixels, const Vector3f& at)
        {
            return int(pixels[size_t((int(at.y) * kPathFrameSize + int(at.x)) * 4 + 1)]);
        }
        // Red over green at a screen point: what the red lamp adds.
        static int RedOverGreen(const std::vector<uint8_t>& pixels, const Vector3f& at)
        {
            const size_t i = size_t((int(at.y) * kPathFrameSize + int(at.x)) * 4);
            return int(pixels[i]) - int(pixels[i + 1]);
        }
    };
    void BuildPathCameras(bool hdr, bool shadowed);
    void RenderPathFrames(const char* prefix, PathFrames& out);
    // A fresh scene and one frame of it.
    void RenderPaths(bool hdr, const char* prefix, bool shadowed, PathFrames& out);

    CameraTestScene scene;
    GfxDeviceGLES* device = nullptr;
    bool savedDeferred = false;
    bool savedPrePass = false;
    Shader* standard = nullptr;
    Shader* skyShader = nullptr;
    Shader* deferredShader = nullptr;
    Shader* reflectionsShader = nullptr;
    Shader* prePassShader = nullptr;
    Nuvra::GraphicsSettings* graphics = nullptr;
    Nuvra::RenderSettings* settings = nullptr;
    Nuvra::Material* paint = nullptr;
    Nuvra::Material* sky = nullptr;
    Mesh* cube = nullptr;
    Mesh* plane = nullptr;
    Light* sun = nullptr;
    Light* lamp = nullptr;
    std::vector<Nuvra::RenderTexture*> targets;
    std::array<Nuvra::Camera*, 3> pathCameras = {};
};

// A fresh scene with the three cameras, forward, deferred and light pre-pass.
void RenderPathsGLESTest::BuildPathCameras(bool hdr, bool shadowed)
{
    ClearScene();
    BuildScene(true);
    if (shadowed)
    {
        // The lamp hangs high up left of the cube and reaches the whole plane: the cube's shadow
        // from it falls to the cube's right.
        sun->SetShadowType(1);
        lamp->SetShadowType(1);
        lamp->GetGameObject().GetTransform().SetPosition(Vector3f(-2.5f, 3.5f, 0.0f));
        lamp->SetRange(10.0f);
        lamp->RefreshTransform();
    }
    Nuvra::Camera& forward = MakeCamera("forward", Nuvra::Camera::kRenderPathForward);
    Nuvra::Camera& deferred = MakeCamera("deferred", Nuvra::Camera::kRenderPathDeferred);
    Nuvra::Camera& prePass = MakeCamera("prepass", Nuvra::Camera::kRenderPathPrePass);
    pathCameras = {&forward, &deferred, &prePass};
    for (Nuvra::Camera* camera : pathCameras)
        camera->SetHDR(hdr);
    // The deferred cameras also combine a depth-normals texture (without changing their frames).
    deferred.SetDepthTextureMode(2);
    prePass.SetDepthTextureMode(2);
    ASSERT_EQ(deferred.CalculateRenderingPath(), Nuvra::Camera::kRenderPathDeferred);
    ASSERT_EQ(prePass.CalculateRenderingPath(), Nuvra::Camera::kRenderPathPrePass);
    FlushPendingRendererUpdates(true);
}

// One frame of the three cameras, written as PNGs under `prefix`.
void RenderPathsGLESTest::RenderPathFrames(const char* prefix, PathFrames& out)
{
    Nuvra::Camera& forward = *pathCameras[0];
    Nuvra::Camera& deferred = *pathCameras[1];
    Nuvra::Camera& prePass = *pathCameras[2];
    const bool hdr = forward.GetHDR();
    device->BeginFrame();
    Nuvra::GetRenderManager().RenderOffscreenCameras();
    EXPECT_GE(GetGlobalShaderState().GetGlobalProperties().FindTexture(
                  ShaderPropertyName::NameToID("_CameraDepthNormalsTexture")),
              0);
    EXPECT_EQ(deferred.GetUsingHDR(), hdr);
    EXPECT_EQ(prePass.GetUsingHDR(), hdr);
    out.forward = ReadBack(*device, forward.GetTargetTexture(), kPathFrameSize, kPathFrameSize);
    out.deferred = ReadBack(*device, deferred.GetTargetTexture(), kPathFrameSize, kPathFrameSize);
    out.prePass = ReadBack(*device, prePass.GetTargetTexture(), kPathFrameSize, kPathFrameSize);
    device->EndFrame();

    const struct
    {
        const char* path;
        const std::vector<uint8_t>* pixels;
    } frames[] = {{"forward", &out.forward}, {"deferred", &out.deferred}, {"prepass", &out.prePass}};
    for (const auto& frame : frames)
    {
        std::string error;
        const std::string file = (std::filesystem::current_path() / (std::string(prefix) + frame.path + ".png")).string();
        EXPECT_TRUE(WritePngRGBA(file, kPathFrameSize, kPathFrameSize, frame.pixels->data(), error)) << error;
    }
    // A pixel of the cube's lit face, and the plane to the right (in the sun's shadow when it casts
    // one) and to the left of the cube.
    Vector3f centre;
    ASSERT_TRUE(forward.WorldToScreenPoint(Vector3f(0, 0.75f, 0), centre));
    out.lit = size_t((int(centre.y) * kPathFrameSize + int(centre.x) - 8) * 4);
    ASSERT_TRUE(forward.WorldToScreenPoint(Vector3f(1.9f, 0.0f, 0.6f), out.inShadow));
    ASSERT_TRUE(forward.WorldToScreenPoint(Vector3f(-1.9f, 0.0f, 0.6f), out.open));
    // Behind the cube from the shadowed lamp, and as far from it in the open.
    ASSERT_TRUE(forward.WorldToScreenPoint(Vector3f(2.4f, 0.0f, 0.0f), out.inLampShadow));
    ASSERT_TRUE(forward.WorldToScreenPoint(Vector3f(0.96f, 0.0f, -3.46f), out.lampOpen));
}

void RenderPathsGLESTest::RenderPaths(bool hdr, const char* prefix, bool shadowed, PathFrames& out)
{
    ASSERT_NO_FATAL_FAILURE(BuildPathCameras(hdr, shadowed));
    RenderPathFrames(prefix, out);
}

TEST_F(RenderPathsGLESTest, ForwardDeferredAndPrePassCamerasAgree)
{
    Shader* combine = MakeFrameTestShader(FindBuiltinShaderText("Internal-CombineDepthNormals.shader"));
    EXPECT_TRUE(combine->IsSupported());
    DestroySingleObject(combine);
    PathFrames frames;
    ASSERT_NO_FATAL_FAILURE(RenderPaths(false, "render-path-", false, frames));
    // The lit face of the cube is lit in every frame (the paths really drew it).
    EXPECT_GT(PathFrames::Sum(frames.forward, frames.lit), 200);
    EXPECT_GT(PathFrames::Sum(frames.deferred, frames.lit), 200);
    EXPECT_GT(PathFrames::Sum(frames.prePass, frames.lit), 200);
    EXPECT_GE(ShareWithin(frames.forward, frames.deferred, 8), 0.95);
    EXPECT_GE(ShareWithin(frames.forward, frames.prePass, 8), 0.95);
}

// In HDR the deferred light accumulates in the camera's target (no final composite) and the
// light pre-pass adds its lights linearly.
TEST_F(RenderPathsGLESTest, ForwardDeferredAndPrePassCamerasAgreeInHDR)
{
    const int format = device->GetDefaultHDRRenderTextureFormat();
    if (format < 0 || !GetGraphicsCaps().renderTextureFormatSupported[format])
        GTEST_SKIP() << "no HDR render textures";
    PathFrames frames;
    ASSERT_NO_FATAL_FAILURE(RenderPaths(true, "render-path-hdr-", false, frames));
    EXPECT_GT(PathFrames::Sum(frames.forward, frames.lit), 200);
    EXPECT_GT(PathFrames::Sum(frames.deferred, frames.lit), 200);
    EXPECT_GT(PathFrames::Sum(frames.prePass, frames.lit), 200);
    EXPECT_GE(ShareWithin(frames.forward, frames.deferred, 8), 0.95);
    EXPECT_GE(ShareWithin(frames.forward, frames.prePass, 8), 0.95);
}

// A quality level with hard shadows to 20 and one cascade, and the collection shader found by
// name (it stays alive for the collection material made from it); undone when it goes.
class ShadowedPaths
{
public:
    ShadowedPaths() : m_Quality(1, 20.0f)
    {
        m_Quality.Level().shadowCascades = 1;
        m_Quality.Level().shadowResolution = 2;
        static Shader* collect = MakeFrameTestShader(FindBuiltinShaderText("Internal-PrePassCollectShadows.shader"));
        m_Mapper = static_cast<ScriptMapper*>(
            Nuvra::Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        if (collect != nullptr)
            m_Mapper->AddShader(collect->GetInstanceID(), collect->GetParsedName());
        SetManagerInContext(ManagerContext::kScriptMapper, m_Mapper);
        m_SavedScreenSpace = GetGraphicsCaps().hasScreenSpaceShadows;
    }
    ~ShadowedPaths()
    {
        GetGraphicsCaps().hasScreenSpaceShadows = m_SavedScreenSpace;
        SetManagerInContext(ManagerContext::kScriptMapper, nullptr);
        DestroySingleObject(m_Mapper);
    }
    ShadowedPaths(const ShadowedPaths&) = delete;
    ShadowedPaths& operator=(const ShadowedPaths&) = delete;

private:
    ShadowQuality m_Quality;
    ScriptMapper* m_Mapper = nullptr;
    bool m_SavedScreenSpace = false;
};

// The sun and the lamp cast hard shadows: the deferred lights sample their maps (the lamp's a
// cube map) as the forward receivers do. Then the sun's map is collected in screen space first
// (the device's choice; the deferred light passes take the collected mask through their
// "SHADOWS_SCREEN" variants): all three frames stay those without collection, at full shadow
// strength, at half of it (the collection applies the strength itself, whatever the last
// receivers left in `_LightShadowData`) and with HDR cameras ("render-path-*shadow-*.png").
TEST_F(RenderPathsGLESTest, ForwardDeferredAndPrePassCamerasAgreeWithAShadowedSun)
{
    ShadowedPaths shadowed;
    ASSERT_TRUE(GetGraphicsCaps().hasShadowMaps);
    const int hdrFormat = device->GetDefaultHDRRenderTextureFormat();
    const bool haveHDR = hdrFormat >= 0 && GetGraphicsCaps().renderTextureFormatSupported[hdrFormat];
    const struct
    {
        float strength;
        bool screenSpace;
        bool hdr;
        const char* prefix;
    } cases[] = {
        {1.0f, false, false, "render-path-shadow-"},
        {1.0f, true, false, "render-path-screen-shadow-"},
        {0.5f, false, false, "render-path-half-shadow-"},
        {0.5f, true, false, "render-path-screen-half-shadow-"},
        {1.0f, false, true, "render-path-hdr-shadow-"},
        {1.0f, true, true, "render-path-hdr-screen-shadow-"},
    };
    const char* const names[3] = {"forward", "deferred", "prepass"};
    PathFrames frames[6];
    for (int k = 0; k < 6; ++k)
    {
        const auto& c = cases[k];
        if (c.hdr && !haveHDR)
            continue;
        GetGraphicsCaps().hasScreenSpaceShadows = c.screenSpace;
        // What a full-strength receiver leaves behind.
        SetBuiltinVectorValue("_LightShadowData", Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
        ASSERT_NO_FATAL_FAILURE(BuildPathCameras(c.hdr, true));
        sun->SetShadowStrength(c.strength);
        lamp->SetShadowStrength(c.strength);
        ASSERT_NO_FATAL_FAILURE(RenderPathFrames(c.prefix, frames[k]));
        const PathFrames& f = frames[k];
        const std::vector<uint8_t>* all[3] = {&f.forward, &f.deferred, &f.prePass};
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_GT(PathFrames::Sum(*all[i], f.lit), 200) << names[i] << ", " << c.prefix;
            for (int j = i + 1; j < 3; ++j)
                EXPECT_GE(ShareWithin(*all[i], *all[j], 8), 0.95) << names[i] << " and " << names[j] << ", " << c.prefix;
            const int inShadow = PathFrames::Green(*all[i], f.inShadow);
            const int open = PathFrames::Green(*all[i], f.open);
            const int inLampShadow = PathFrames::RedOverGreen(*all[i], f.inLampShadow);
            const int lampOpen = PathFrames::RedOverGreen(*all[i], f.lampOpen);
            if (c.strength < 1.0f)
            {
                // Half the sun still reaches the shadow (ambient alone is below a half of the open).
                EXPECT_GT(inShadow * 3, open * 2) << inShadow << " shadowed, " << open << " open, " << names[i]
                                                  << ", " << c.prefix;
                continue;
            }
            // The cube's shadow on the plane, to its right, against the open plane to its left
            // (green: the red lamp also reaches the shadowed side); the lamp's cube map shadows the
            // plane right of the cube.
            EXPECT_LE(inShadow * 3, open * 2) << inShadow << " shadowed, " << open << " open, " << names[i] << ", "
                                              << c.prefix;
            EXPECT_LE(inLampShadow * 3, lampOpen * 2) << inLampShadow << " shadowed from the lamp, " << lampOpen
                                                      << " open, " << names[i] << ", " << c.prefix;
        }
    }
    // Collected or read directly, each path draws the same frame.
    for (const auto& [direct, collected] : {std::pair{0, 1}, std::pair{2, 3}, std::pair{4, 5}})
    {
        if (cases[collected].hdr && !haveHDR)
            continue;
        const PathFrames& a = frames[direct];
        const PathFrames& b = frames[collected];
        EXPECT_GE(ShareWithin(a.forward, b.forward, 8), 0.95) << cases[collected].prefix << "forward";
        EXPECT_GE(ShareWithin(a.deferred, b.deferred, 8), 0.95) << cases[collected].prefix << "deferred";
        EXPECT_GE(ShareWithin(a.prePass, b.prePass, 8), 0.95) << cases[collected].prefix << "prepass";
    }
}

// The eyes of a stereo frame: each camera keeps the shadow maps themselves in its cache, so the
// second eye draws no map and only collects the sun's again; each eye's screen-space texture goes
// back to the pool with its loop (or light), the maps when the stereo frame ends. Both eyes see
// the frame of a mono render ("render-path-stereo-*.png").
TEST_F(RenderPathsGLESTest, StereoEyesKeepTheShadowMapsForTheNextEye)
{
    ShadowedPaths shadowed;
    GetGraphicsCaps().hasScreenSpaceShadows = true;
    ASSERT_NO_FATAL_FAILURE(BuildPathCameras(false, true));
    // The sun's light events, as camera 9 of the counting buffers.
    AttachCountingBuffers(sun->GetCommandBuffers(), 9, Nuvra::kLightEventCount);
    // The deferred cameras' events, as cameras 1 and 2.
    AttachCountingBuffers(pathCameras[1]->GetCommandBuffers(), 1, Nuvra::kCameraEventCount);
    AttachCountingBuffers(pathCameras[2]->GetCommandBuffers(), 2, Nuvra::kCameraEventCount);
    // What a deferred camera's light pass left out of the pool.
    auto lightPassKeeps = [](int camera) {
        int before = 0;
        int after = 0;
        for (const SeenEvent& seen : gSeenEvents)
        {
            if (seen.camera == camera && seen.event == Nuvra::kCameraEventBeforeLighting)
                before = seen.taken;
            if (seen.camera == camera && seen.event == Nuvra::kCameraEventAfterLighting)
                after = seen.taken;
        }
        return after - before;
    };
    auto sunEvents = [](int event) {
        return int(std::count_if(gSeenEvents.begin(), gSeenEvents.end(),
                                 [event](const SeenEvent& seen) { return seen.camera == 9 && seen.event == event; }));
    };
    // What each collection of the sun handed back to the pool while drawing its mask (taken by
    // then): 1 when the map went back.
    auto collectionReleases = []() {
        std::vector<int> kept;
        int before = 0;
        for (const SeenEvent& seen : gSeenEvents)
        {
            if (seen.camera == 9 && seen.event == Nuvra::kLightEventBeforeScreenspaceMask)
                before = seen.taken;
            else if (seen.camera == 9 && seen.event == Nuvra::kLightEventAfterScreenspaceMask)
                kept.push_back(before - seen.taken);
        }
        return kept;
    };
    Nuvra::RenderBufferManager& pool = Nuvra::GetRenderBufferManager();
    const int takenBefore = pool.GetTakenCount();

    gSeenEvents.clear();
    PathFrames mono;
    ASSERT_NO_FATAL_FAILURE(RenderPathFrames("render-path-mono-", mono));
    EXPECT_EQ(sunEvents(Nuvra::kLightEventBeforeShadowMap), 3);
    EXPECT_EQ(sunEvents(Nuvra::kLightEventBeforeScreenspaceMask), 3);
    EXPECT_EQ(collectionReleases(), (std::vector<int>{1, 1, 1})) << "mono: the map back before the receivers";
    // Mono deferred lights hand their maps and masks back after each light (the light pre-pass
    // keeps its light buffer).
    const int monoKeeps[2] = {lightPassKeeps(1), lightPassKeeps(2)};
    EXPECT_EQ(monoKeeps[0], 0);
    EXPECT_EQ(monoKeeps[1], 1);
    for (Nuvra::Camera* camera : pathCameras)
        EXPECT_TRUE(camera->GetShadowMapCache().IsEmpty()) << camera->GetName();
    EXPECT_EQ(pool.GetTakenCount(), takenBefore) << "mono: maps and masks back in the pool";

    for (Nuvra::Camera* camera : pathCameras)
        camera->BeginStereoRendering();
    Nuvra::RenderTexture* sunMaps[3] = {};
    const char* const prefixes[2] = {"render-path-stereo-left-", "render-path-stereo-right-"};
    for (int eye = 0; eye < 2; ++eye)
    {
        gSeenEvents.clear();
        PathFrames frames;
        ASSERT_NO_FATAL_FAILURE(RenderPathFrames(prefixes[eye], frames));
        EXPECT_EQ(sunEvents(Nuvra::kLightEventBeforeShadowMap), eye == 0 ? 3 : 0) << "eye " << eye;
        EXPECT_EQ(sunEvents(Nuvra::kLightEventBeforeScreenspaceMask), 3) << "eye " << eye;
        EXPECT_EQ(collectionReleases(), (std::vector<int>{0, 0, 0})) << "eye " << eye << ": the map stays out";
        // The first eye's lights leave their two maps in the cache; each eye's mask goes back after
        // its light.
        for (int c = 1; c <= 2; ++c)
            EXPECT_EQ(lightPassKeeps(c) - monoKeeps[c - 1], eye == 0 ? 2 : 0) << "camera " << c << ", eye " << eye;
        int kept = 0;
        for (int c = 0; c < 3; ++c)
        {
            ShadowMapCache& cache = pathCameras[size_t(c)]->GetShadowMapCache();
            const CachedShadowMap* map = cache.Find(sun);
            ASSERT_NE(map, nullptr) << pathCameras[size_t(c)]->GetName() << ", eye " << eye;
            EXPECT_FALSE(map->screenSpace) << "the map itself, not the eye's collection";
            if (eye == 0)
                sunMaps[c] = map->texture;
            else
                EXPECT_EQ(map->texture, sunMaps[c]) << "the first eye's map";
            EXPECT_NE(cache.Find(lamp), nullptr) << pathCameras[size_t(c)]->GetName() << ", eye " << eye;
            kept += cache.GetCount();
        }
        EXPECT_EQ(kept, 6);
        EXPECT_EQ(pool.GetTakenCount(), takenBefore + kept) << "eye " << eye << ": only the maps stay out";
        EXPECT_GE(ShareWithin(frames.forward, mono.forward, 8), 0.95) << "eye " << eye;
        EXPECT_GE(ShareWithin(frames.deferred, mono.deferred, 8), 0.95) << "eye " << eye;
        EXPECT_GE(ShareWithin(frames.prePass, mono.prePass, 8), 0.95) << "eye " << eye;
    }
    for (Nuvra::Camera* camera : pathCameras)
    {
        camera->EndStereoRendering();
        EXPECT_FALSE(camera->IsRenderingStereo());
        EXPECT_TRUE(camera->GetShadowMapCache().IsEmpty()) << camera->GetName();
    }
    EXPECT_EQ(pool.GetTakenCount(), takenBefore) << "the frame's end hands the maps back";
    sun->GetCommandBuffers().Clear();
    pathCameras[1]->GetCommandBuffers().Clear();
    pathCameras[2]->GetCommandBuffers().Clear();
}

TEST_F(RenderPathsGLESTest, DeferredCamerasWhoseBuffersThePoolCannotGiveRenderForward)
{
    BuildScene(true);
    Nuvra::Camera& forward = MakeCamera("forward", Nuvra::Camera::kRenderPathForward);
    Nuvra::Camera& deferred = MakeCamera("deferred", Nuvra::Camera::kRenderPathDeferred);
    Nuvra::Camera& prePass = MakeCamera("prepass", Nuvra::Camera::kRenderPathPrePass);
    for (Nuvra::RenderTexture* target : targets)
        ASSERT_TRUE(target->Create());
    FlushPendingRendererUpdates(true);
    // The G-buffer and the normals buffer are 8-bit RGBA (or 10:10:10:2) textures: none can be made.
    // The forward frame keeps its point light: the objects' light lists are made again for it.
    GraphicsCaps& caps = GetGraphicsCaps();
    const bool saved[2] = {caps.renderTextureFormatSupported[0], caps.renderTextureFormatSupported[8]};
    caps.renderTextureFormatSupported[0] = false;
    caps.renderTextureFormatSupported[8] = false;
    device->BeginFrame();
    Nuvra::GetRenderManager().RenderOffscreenCameras();
    caps.renderTextureFormatSupported[0] = saved[0];
    caps.renderTextureFormatSupported[8] = saved[1];
    const std::vector<uint8_t> forwardPixels = ReadBack(*device, forward.GetTargetTexture(), kPathFrameSize, kPathFrameSize);
    const std::vector<uint8_t> deferredPixels = ReadBack(*device, deferred.GetTargetTexture(), kPathFrameSize, kPathFrameSize);
    const std::vector<uint8_t> prePassPixels = ReadBack(*device, prePass.GetTargetTexture(), kPathFrameSize, kPathFrameSize);
    device->EndFrame();
    EXPECT_GE(ShareWithin(forwardPixels, deferredPixels, 8), 0.99);
    EXPECT_GE(ShareWithin(forwardPixels, prePassPixels, 8), 0.99);
}

// A vertex-lit camera draws its opaque and its transparent objects with their "Vertex" passes;
// an object whose shader has no vertex-lit subshader (our "Standard") is not drawn.
TEST_F(RenderPathsGLESTest, AVertexLitCameraDrawsOpaqueAndTransparentObjectsWithTheirVertexPasses)
{
    const std::string text = R"(Shader "Tests/VertexColour" {
Properties { _Color ("Colour", Color) = (1, 0, 0, 1) }
SubShader {
	Pass {
		Tags { "LightMode" = "Vertex" }
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
uniform mediump vec4 _Color;
out mediump vec4 outColor;
void main() { outColor = _Color; }
#endif
"
			}
		}
		Program "fp" { SubProgram "gles3 " { "!!GLES3" } }
	}
}
Fallback Off
})";
    Shader* vertexColour = MakeFrameTestShader(text);
    ASSERT_TRUE(vertexColour->IsSupported());
    Nuvra::Material* red = Nuvra::Material::CreateMaterial(vertexColour, 0);
    Nuvra::Material* blue = Nuvra::Material::CreateMaterial(vertexColour, 0);
    blue->SetColor(ShaderPropertyName::NameToID("_Color"), ColorRGBAf(0, 0, 1, 1));
    blue->SetCustomRenderQueue(3000);
    cube = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    plane = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    BuildCubeMesh(*cube);
    BuildPlaneMesh(*plane, 8.0f, 16);
    auto place = [&](const char* name, const Vector3f& at, Mesh& mesh, Nuvra::Material& material) -> MeshRenderer& {
        Nuvra::GameObject& go = Place(name, at, Quaternionf(0, 0, 0, 1));
        scene.Add<MeshFilter>(go).SetSharedMesh(&mesh);
        MeshRenderer& renderer = scene.Add<MeshRenderer>(go);
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(material.GetInstanceID(), 0);
        return renderer;
    };
    place("opaque", Vector3f(-1.2f, 1.0f, 0), *cube, *red);
    place("transparent", Vector3f(1.2f, 1.0f, 0), *cube, *blue);
    MeshRenderer& standardPlane = place("standard", Vector3f(0, 0, 0), *plane, *paint);
    Nuvra::Camera& camera = MakeCamera("vertex-lit", Nuvra::Camera::kRenderPathVertex);
    auto render = [&]() {
        FlushPendingRendererUpdates(true);
        device->BeginFrame();
        Nuvra::GetRenderManager().RenderOffscreenCameras();
        std::vector<uint8_t> frame = ReadBack(*device, camera.GetTargetTexture(), kPathFrameSize, kPathFrameSize);
        device->EndFrame();
        return frame;
    };
    const std::vector<uint8_t> pixels = render();
    standardPlane.SetEnabled(false);
    const std::vector<uint8_t> withoutPlane = render();
    std::string error;
    EXPECT_TRUE(WritePngRGBA((std::filesystem::current_path() / "render-path-vertex-lit.png").string(), kPathFrameSize,
                             kPathFrameSize, pixels.data(), error))
        << error;
    auto at = [&](const Vector3f& world) {
        Vector3f screen;
        EXPECT_TRUE(camera.WorldToScreenPoint(world, screen));
        const size_t i = size_t((int(screen.y) * kPathFrameSize + int(screen.x)) * 4);
        return std::vector<int>{pixels[i], pixels[i + 1], pixels[i + 2]};
    };
    EXPECT_EQ(at(Vector3f(-1.2f, 1.0f, 0)), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(at(Vector3f(1.2f, 1.0f, 0)), (std::vector<int>{0, 0, 255}));
    // The plane is not drawn: the frame is the one without it.
    EXPECT_EQ(pixels, withoutPlane);
    scene.DestroyObjects();
    DestroySingleObject(red);
    DestroySingleObject(blue);
    DestroySingleObject(vertexColour);
}

// Every face of the point-light volumes lies at least 1 from the centre and faces away from it;
// the spot volume's faces all face out of it (loaded from the built-in resources file).
TEST_F(RenderPathsGLESTest, TheLightVolumesOfTheBuiltinResourcesEncloseTheirLights)
{
    const struct
    {
        const char* name;
        Vector3f inside;
        float inradius;
    } volumes[] = {{"icosahedron.fbx", Vector3f(0, 0, 0), 1.0f},
                   {"icosphere.fbx", Vector3f(0, 0, 0), 1.0f},
                   {"pyramid.fbx", Vector3f(0, 0, 0.75f), 0.0f},
                   {"Cube.fbx", Vector3f(0, 0, 0), 0.5f}};
    for (const auto& volume : volumes)
    {
        auto* mesh = static_cast<Mesh*>(GetBuiltinResourceManager().GetResource(Mesh::kClassID, volume.name));
        ASSERT_NE(mesh, nullptr) << volume.name;
        std::vector<Vector3f> positions(mesh->GetVertexCount());
        mesh->CopyPositionsOut(positions.data());
        std::vector<int32_t> triangles;
        mesh->GetAllTriangles(triangles);
        ASSERT_FALSE(triangles.empty()) << volume.name;
        for (size_t t = 0; t + 2 < triangles.size(); t += 3)
        {
            const Vector3f& a = positions[size_t(triangles[t])];
            const Vector3f n = Normalize(Cross(positions[size_t(triangles[t + 1])] - a, positions[size_t(triangles[t + 2])] - a));
            EXPECT_GE(Dot(n, a - volume.inside), volume.inradius - 1e-4f) << volume.name << " triangle " << t / 3;
        }
    }
}

TEST_F(RenderPathsGLESTest, APrePassWithoutLightsReadsAFakeLightBufferWhiteInLDRAndBlackInHDR)
{
    Nuvra::Camera& camera = MakeCamera("camera", Nuvra::Camera::kRenderPathPrePass);
    RenderLoopContext& context = camera.GetRenderLoopContext();
    for (const bool hdr : {false, true})
    {
        Nuvra::RenderTexture* fake = MakeFakeLightBuffer(context, hdr);
        ASSERT_NE(fake, nullptr);
        EXPECT_EQ(fake->GetWidth(), 16);
        EXPECT_EQ(fake->GetHeight(), 16);
        EXPECT_EQ(context.builtinTextures[8], fake);
        const std::vector<uint8_t> pixels = ReadBack(*device, fake, 16, 16);
        for (const uint8_t value : pixels)
            ASSERT_EQ(value, hdr ? 0 : 255);
    }
    context.ReleaseBuiltinTextures();
}
// Which camera events fire on each path: the forward camera draws its depth and depth-normals
// textures itself; the deferred paths fire their G-buffer, lighting and final-pass events (deferred
// shading also its reflections), never the forward opaque ones when nothing is left over. In HDR
// deferred shading draws no final pass, yet events 8 and 9 fire, back to back.
TEST_F(RenderPathsGLESTest, CommandBufferEventsFireWhereEachPathNamesThem)
{
    const int format = device->GetDefaultHDRRenderTextureFormat();
    const bool hdrReady = format >= 0 && GetGraphicsCaps().renderTextureFormatSupported[format];
    // The forward camera's depth-normals texture takes its shader by name.
    auto* mapper = static_cast<ScriptMapper*>(
        Nuvra::Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerInContext(ManagerContext::kScriptMapper, mapper);
    Shader* depthNormals = MakeFrameTestShader(FindBuiltinShaderText("Camera-DepthNormalTexture.shader"));
    mapper->AddShader(depthNormals->GetInstanceID(), depthNormals->GetParsedName());
    BuildScene(true);
    Nuvra::Camera* cameras[] = {&MakeCamera("forward", Nuvra::Camera::kRenderPathForward),
                                &MakeCamera("deferred", Nuvra::Camera::kRenderPathDeferred),
                                &MakeCamera("prepass", Nuvra::Camera::kRenderPathPrePass),
                                &MakeCamera("deferred-hdr", Nuvra::Camera::kRenderPathDeferred)};
    cameras[0]->SetDepthTextureMode(3);
    cameras[3]->SetHDR(true);
    for (int i = 0; i < 4; ++i)
        AttachCountingBuffers(cameras[i]->GetCommandBuffers(), i, Nuvra::kCameraEventCount);
    FlushPendingRendererUpdates(true);

    gSeenEvents.clear();
    device->BeginFrame();
    Nuvra::GetRenderManager().RenderOffscreenCameras();
    device->EndFrame();

    const std::set<int> common = {12, 13, 14, 15, 16, 17, 18, 19, 20};
    const std::set<int> forward = {0, 1, 2, 3, 10, 11};
    const std::set<int> prePass = {4, 5, 6, 7, 8, 9};
    std::set<int> deferred = prePass;
    deferred.insert({21, 22});
    const struct
    {
        int camera;
        std::set<int> own;
    } table[] = {{0, forward}, {1, deferred}, {2, prePass}, {3, deferred}};
    for (const auto& row : table)
    {
        if (row.camera == 3 && !hdrReady)
            continue;
        std::set<int> expected = common;
        expected.insert(row.own.begin(), row.own.end());
        EXPECT_EQ(EventsOf(row.camera), expected) << "camera " << row.camera;
    }
    for (const SeenEvent& seen : gSeenEvents)
        EXPECT_EQ(std::count_if(gSeenEvents.begin(), gSeenEvents.end(),
                                [&](const SeenEvent& s) { return s.camera == seen.camera && s.event == seen.event; }),
                  1)
            << "camera " << seen.camera << " event " << seen.event;

    // The final pass between events 8 and 9: drawn in LDR, none in HDR.
    for (const int camera : {1, 3})
    {
        if (camera == 3 && !hdrReady)
            continue;
        int before = -1;
        for (size_t i = 0; i < gSeenEvents.size(); ++i)
            if (gSeenEvents[i].camera == camera && gSeenEvents[i].event == 8)
                before = int(i);
        ASSERT_GE(before, 0);
        ASSERT_LT(size_t(before + 1), gSeenEvents.size());
        const SeenEvent& after = gSeenEvents[size_t(before + 1)];
        EXPECT_EQ(after.event, 9) << "camera " << camera;
        if (camera == 1)
            EXPECT_GT(after.work, gSeenEvents[size_t(before)].work) << "the LDR composite";
        else
            EXPECT_EQ(after.work, gSeenEvents[size_t(before)].work) << "no final pass in HDR";
    }
    for (Nuvra::Camera* camera : cameras)
        camera->GetCommandBuffers().Clear();
    SetManagerInContext(ManagerContext::kScriptMapper, nullptr);
    DestroySingleObject(mapper);
    DestroySingleObject(depthNormals);
}
// Our "Standard" without its deferred and pre-pass passes, renamed, in the given queue: a deferred
// path leaves its objects to the forward loop; its shadow-caster pass draws their depth.
std::string ForwardOnlyStandard(const char* queue)
{
    std::string text = FindBuiltinShaderText("Standard.shader");
    const size_t deferred = text.find("\tPass {\n\t\tName \"DEFERRED\"");
    const size_t end = text.rfind("}\nFallback Off");
    EXPECT_TRUE(deferred != std::string::npos && end != std::string::npos && deferred < end);
    text.erase(deferred, end - deferred);
    text.replace(text.find("Shader \"Standard\""), 17, "Shader \"Forward Only\"");
    text.replace(text.find("\"Queue\" = \"Geometry\""), 20, std::string("\"Queue\" = \"") + queue + "\"");
    return text;
}

// The depth passes, counted as the device's draws between two camera events: a deferred camera's
// leftovers between the end of the G-buffer pass (5) and the reflections (21), when the camera
// asks for a depth texture, none without the request and without shadowed receivers; a forward
// camera's depth texture (between 0 and 1) never holds queues from 2501.
TEST_F(RenderPathsGLESTest, DepthPassesTakeDeferredLeftoversAndNeverTransparentQueues)
{
    BuildScene(true);
    Shader* opaqueForward = MakeFrameTestShader(ForwardOnlyStandard("Geometry"));
    Shader* transparentForward = MakeFrameTestShader(ForwardOnlyStandard("Transparent"));
    Nuvra::Material* opaquePaint = Nuvra::Material::CreateMaterial(opaqueForward, 0);
    Nuvra::Material* transparentPaint = Nuvra::Material::CreateMaterial(transparentForward, 0);
    Nuvra::GameObject& leftover = Place("leftover", Vector3f(-2.0f, 0.5f, 0.0f), Quaternionf(0, 0, 0, 1));
    scene.Add<MeshFilter>(leftover).SetSharedMesh(cube);
    MeshRenderer& renderer = scene.Add<MeshRenderer>(leftover);
    renderer.SetMaterialCount(1);
    Nuvra::Camera& deferred = MakeCamera("deferred", Nuvra::Camera::kRenderPathDeferred);
    Nuvra::Camera& forward = MakeCamera("forward", Nuvra::Camera::kRenderPathForward);
    AttachCountingBuffers(deferred.GetCommandBuffers(), 0, Nuvra::kCameraEventCount);
    AttachCountingBuffers(forward.GetCommandBuffers(), 1, Nuvra::kCameraEventCount);

    struct
    {
        const char* name;
        Nuvra::Camera* camera;
        Nuvra::Material* material;
        uint32_t depthMode;
        int from;
        int to;
        int draws = -1;
    } cases[] = {
        {"deferred, opaque leftover, depth texture asked for", &deferred, opaquePaint, 1, 5, 21},
        {"deferred, opaque leftover, no request, no shadowed light", &deferred, opaquePaint, 0, 5, 21},
        {"forward depth texture, without the object", &forward, nullptr, 1, 0, 1},
        {"forward depth texture, opaque queue", &forward, opaquePaint, 1, 0, 1},
        {"forward depth texture, transparent queue", &forward, transparentPaint, 1, 0, 1},
    };
    for (auto& c : cases)
    {
        renderer.SetEnabled(c.material != nullptr);
        if (c.material != nullptr)
            renderer.SetMaterial(c.material->GetInstanceID(), 0);
        deferred.SetEnabled(c.camera == &deferred);
        forward.SetEnabled(c.camera == &forward);
        c.camera->SetDepthTextureMode(c.depthMode);
        FlushPendingRendererUpdates(true);
        gSeenEvents.clear();
        device->BeginFrame();
        Nuvra::GetRenderManager().RenderOffscreenCameras();
        device->EndFrame();
        int from = -1;
        int to = -1;
        for (const SeenEvent& seen : gSeenEvents)
        {
            if (seen.event == c.from)
                from = seen.work;
            if (seen.event == c.to)
                to = seen.work;
        }
        ASSERT_GE(from, 0) << c.name;
        ASSERT_GE(to, 0) << c.name;
        c.draws = to - from;
    }
    EXPECT_GT(cases[0].draws, 0) << cases[0].name;
    EXPECT_EQ(cases[1].draws, 0) << cases[1].name;
    EXPECT_GT(cases[3].draws, cases[2].draws) << cases[3].name;
    EXPECT_EQ(cases[4].draws, cases[2].draws) << cases[4].name;
    deferred.GetCommandBuffers().Clear();
    forward.GetCommandBuffers().Clear();
    scene.DestroyObjects();
    for (Nuvra::Object* object :
         std::initializer_list<Nuvra::Object*>{opaquePaint, transparentPaint, opaqueForward, transparentForward})
        DestroySingleObject(object);
}
} // namespace
