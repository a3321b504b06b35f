// One headless frame through a camera: the render manager culls and renders an off-screen camera
// into a 128 x 128 render texture. The scene: our "Standard" on a cube turned 45 degrees and on a
// plane under it, a directional light from the left (the main light of the base pass), a red point
// light of range 3 low over the plane's right side (an additive pass per object it reaches) and
// the render settings' six-pass sky of ours behind everything. The frame is written as
// "camera-frame.png".
#include "engine/ui/imgui/BuiltinTexture2D.h"
#include "apps/player/FrameFileWriter.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/lighting/RenderSettings.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/MeshFilter.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"
#include "tests/engine/gfx/camera/CameraTestSupport.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"
#include "tests/engine/gfx/lighting/LightTestSupport.h"
#include "tests/engine/gfx/renderers/gles/FrameTestSupport.h"
#include "tools/builtin/BuiltinShaderTexts.h"
#include "tools/builtin/PrimitiveMeshes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr int kSize = 128;

Quaternionf Looking(const Vector3f& direction)
{
    Quaternionf rotation;
    EXPECT_TRUE(LookRotationToQuaternion(direction, Vector3f(0, 1, 0), rotation));
    return rotation;
}

struct Rgb
{
    int r, g, b;
    int Sum() const { return r + g + b; }
};

// Rows bottom-up, as read back.
Rgb At(const std::vector<uint8_t>& pixels, int x, int y)
{
    const uint8_t* p = &pixels[size_t((y * kSize + x) * 4)];
    return Rgb{p[0], p[1], p[2]};
}

class CameraRenderingGLESTest : public testing::Test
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
    void TearDown() override { device->InvalidateState(); }

    Nuvra::GameObject& Place(const char* name, const Vector3f& position, const Quaternionf& rotation)
    {
        Nuvra::GameObject& go = scene.MakeGameObject(name);
        go.GetTransform().SetPositionAndRotation(position, rotation);
        return go;
    }
    MeshRenderer& AddMesh(Nuvra::GameObject& go, Mesh& mesh, Nuvra::Material& material)
    {
        scene.Add<MeshFilter>(go).SetSharedMesh(&mesh);
        MeshRenderer& renderer = scene.Add<MeshRenderer>(go);
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(material.GetInstanceID(), 0);
        return renderer;
    }

    CameraTestScene scene;
    GfxDeviceGLES* device = nullptr;
};

TEST_F(CameraRenderingGLESTest, ALitCubeAndPlaneOverTheSky)
{
    Shader* standard = MakeFrameTestShader(FindBuiltinShaderText("Standard.shader"));
    Shader* skyShader = MakeFrameTestShader(FindBuiltinShaderText("Skybox-6Sided.shader"));
    ASSERT_TRUE(standard->IsSupported());
    ASSERT_TRUE(skyShader->IsSupported());
    Nuvra::Material* paint = Nuvra::Material::CreateMaterial(standard, 0);
    Nuvra::Material* sky = Nuvra::Material::CreateMaterial(skyShader, 0);
    auto* cube = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    auto* plane = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    BuildCubeMesh(*cube);
    BuildPlaneMesh(*plane, 8.0f, 16);

    auto* settings = static_cast<Nuvra::RenderSettings*>(
        Nuvra::Object::Produce(Nuvra::RenderSettings::kClassID, 0, kMemDefault, kCreateObjectDefault));
    settings->m_SkyboxMaterial = sky->GetInstanceID();
    settings->m_AmbientMode = Nuvra::RenderSettings::kAmbientFlat;
    settings->m_AmbientSkyColor = ColorRGBAf(0.25f, 0.25f, 0.25f, 1.0f);
    settings->m_AmbientIntensity = 1.0f;
    settings->UpdateAmbientProbe();
    SetManagerInContext(ManagerContext::kRenderSettings, settings);

    Nuvra::GameObject& cubeObject = Place("cube", Vector3f(0, 0.75f, 0), EulerToQuaternion(Vector3f(0, 0.785398f, 0)));
    cubeObject.GetTransform().SetLocalScale(Vector3f(1.5f, 1.5f, 1.5f));
    AddMesh(cubeObject, *cube, *paint);
    AddMesh(Place("plane", Vector3f(0, 0, 0), Quaternionf(0, 0, 0, 1)), *plane, *paint);

    // Travelling right, down and away: the cube's left face towards the camera takes it, its right
    // face is turned away.
    Light& sun = scene.Add<Light>(Place("sun", Vector3f(0, 5, 0), Looking(Vector3f(1.0f, -0.6f, 0.3f))));
    sun.SetType(kLightDirectional);
    sun.SetColor(ColorRGBAf(1.0f, 1.0f, 0.9f, 1.0f));
    sun.SetIntensity(0.6f);
    sun.RefreshTransform();
    Light& lamp = scene.Add<Light>(Place("lamp", Vector3f(2.4f, 0.4f, -1.2f), Quaternionf(0, 0, 0, 1)));
    lamp.SetType(kLightPoint);
    lamp.SetColor(ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f));
    lamp.SetIntensity(2.0f);
    lamp.SetRange(2.0f);
    lamp.SetRenderMode(kLightRenderModeImportant);
    lamp.RefreshTransform();

    Nuvra::RenderTexture* target = Nuvra::CreateRenderTextureObject();
    target->SetWidth(kSize);
    target->SetHeight(kSize);
    target->SetDepthFormat(2);
    Nuvra::GameObject& eye = Place("camera", Vector3f(0, 3.0f, -7.0f), Looking(Vector3f(0, -0.3f, 1.0f)));
    Nuvra::Camera& camera = scene.Add<Nuvra::Camera>(eye);
    camera.SetTargetTexture(target);
    camera.SetClearFlags(Nuvra::Camera::kClearSkybox);
    camera.SetFar(100.0f);
    FlushPendingRendererUpdates(true);

    device->BeginFrame();
    Nuvra::GetRenderManager().RenderOffscreenCameras();
    ASSERT_TRUE(Nuvra::RenderTexture::SetActive(target, 0, -1, 0));
    std::vector<uint8_t> pixels(kSize * kSize * 4, 0);
    ImageReference image(kSize, kSize, kSize * 4, 4, pixels.data());
    EXPECT_TRUE(device->ReadbackImage(image, 0, 0, kSize, kSize, 0, 0));
    Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
    device->EndFrame();

    std::string writeError;
    const std::string file = (std::filesystem::current_path() / "camera-frame.png").string();
    EXPECT_TRUE(WritePngRGBA(file, kSize, kSize, pixels.data(), writeError)) << writeError;

    // The cube's two faces either side of its front edge, at the height of its middle.
    int cubeX = 0;
    int cubeY = 0;
    {
        Vector3f screen;
        ASSERT_TRUE(camera.WorldToScreenPoint(Vector3f(0, 0.75f, 0), screen));
        cubeX = int(screen.x);
        cubeY = int(screen.y);
    }
    const Rgb litFace = At(pixels, cubeX - 8, cubeY);
    const Rgb farFace = At(pixels, cubeX + 8, cubeY);
    EXPECT_GT(litFace.Sum(), farFace.Sum() + 150) << "lit " << litFace.Sum() << " far " << farFace.Sum();
    EXPECT_GT(farFace.Sum(), 60) << "the ambient keeps the far face visible";

    // The plane under the lamp is red; the plane as far to the left is not.
    Vector3f nearLamp;
    Vector3f farFromLamp;
    ASSERT_TRUE(camera.WorldToScreenPoint(Vector3f(2.4f, 0.0f, -1.2f), nearLamp));
    ASSERT_TRUE(camera.WorldToScreenPoint(Vector3f(-2.4f, 0.0f, -1.2f), farFromLamp));
    const Rgb tinted = At(pixels, int(nearLamp.x), int(nearLamp.y));
    const Rgb plain = At(pixels, int(farFromLamp.x), int(farFromLamp.y));
    EXPECT_GT(tinted.r - tinted.g, 80) << tinted.r << " " << tinted.g << " " << tinted.b;
    EXPECT_LT(std::abs(plain.r - plain.g), 30) << plain.r << " " << plain.g << " " << plain.b;

    // The sky in both upper corners: bluer than red, as the sky shader's gradient is.
    for (const int x : {1, kSize - 2})
    {
        const Rgb corner = At(pixels, x, kSize - 2);
        EXPECT_GT(corner.b, corner.r + 20) << "corner " << x;
        EXPECT_GT(corner.b, 150) << "corner " << x;
    }

    // A camera drawing into the target's own surfaces leaves the texture when they are released.
    RenderSurfaceBase* colors[] = {target->GetColorSurface()};
    Nuvra::RenderTexture* owners[] = {target};
    camera.SetTargetTexture(nullptr);
    camera.SetTargetBuffers(target, 1, colors, target->GetDepthSurface(), owners);
    {
        ConsoleCapture console;
        target->Release();
        EXPECT_TRUE(console.Contains("Releasing render texture that is set as Camera.targetTexture!"));
    }
    EXPECT_EQ(camera.GetTargetTexture(), nullptr);

    SetManagerInContext(ManagerContext::kRenderSettings, nullptr);
    scene.DestroyObjects();
    DestroySingleObject(target);
    DestroySingleObject(settings);
    DestroySingleObject(plane);
    DestroySingleObject(cube);
    DestroySingleObject(sky);
    DestroySingleObject(paint);
    DestroySingleObject(skyShader);
    DestroySingleObject(standard);
}
} // namespace
