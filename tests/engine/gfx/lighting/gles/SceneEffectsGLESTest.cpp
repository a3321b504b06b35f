// Projectors, halos and lens flares drawn by a camera on the OpenGL ES device (128 x 128 render
// texture): a projector throws our cookie (a white cross on a checker) onto a lit plane, kept as
// "projector-frame.png"; a red point lamp with a halo and a lens flare on a camera with a flare
// layer, over black, kept as "flare-frame.png".
#include "engine/ui/imgui/BuiltinTexture2D.h"
#include "apps/player/FrameFileWriter.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/camera/CullResults.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/lighting/Flare.h"
#include "engine/gfx/lighting/FlareLayer.h"
#include "engine/gfx/lighting/FlareManager.h"
#include "engine/gfx/lighting/Halo.h"
#include "engine/gfx/lighting/HaloManager.h"
#include "engine/gfx/lighting/LensFlare.h"
#include "engine/gfx/lighting/Projector.h"
#include "engine/gfx/lighting/RenderSettings.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/MeshFilter.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/gfx/renderloops/SceneShaderWarmUp.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "tests/engine/gfx/camera/CameraTestSupport.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"
#include "tests/engine/gfx/lighting/LightTestSupport.h"
#include "tests/engine/gfx/renderers/gles/FrameTestSupport.h"
#include "tools/builtin/BuiltinShaderTexts.h"
#include "tools/builtin/PrimitiveMeshes.h"
#include "tools/lighting/SceneEffectsWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Draws projectors, halos and lens flares through the engine's own cameras and checks them by
// brightness at a few projected points rather than by whole images. The fixture provides a grey
// ambient light, the effect shaders and one shared render target; Render then flushes pending
// updates, draws a frame, reads it back and saves it. Tests usually draw twice, with the effect
// and without it, and compare the same pixels. Two tests skip the picture and count draws instead,
// one with hand-made cull results and one through the scene warm-up.
constexpr int kEffectsFrameSize = 128;

// The up vector must not be parallel to the direction. The default fails for a view straight down,
// which is why the projector test passes +z as up.
Quaternionf EffectsLooking(const Vector3f& direction, const Vector3f& up = Vector3f(0, 1, 0))
{
    Quaternionf rotation;
    EXPECT_TRUE(LookRotationToQuaternion(direction, up, rotation));
    return rotation;
}

// Adds red, green and blue, 0 to 765. Coordinates are clamped, so a point that projects outside
// the frame reads the nearest edge pixel instead of memory past the buffer.
int PixelSum(const std::vector<uint8_t>& pixels, int x, int y)
{
    x = std::clamp(x, 0, kEffectsFrameSize - 1);
    y = std::clamp(y, 0, kEffectsFrameSize - 1);
    const uint8_t* p = &pixels[size_t((y * kEffectsFrameSize + x) * 4)];
    return p[0] + p[1] + p[2];
}

// The red byte alone, with the same clamping as PixelSum.
int PixelRed(const std::vector<uint8_t>& pixels, int x, int y)
{
    return pixels[size_t((std::clamp(y, 0, kEffectsFrameSize - 1) * kEffectsFrameSize + std::clamp(x, 0, kEffectsFrameSize - 1)) * 4)];
}

// Scene objects belong to scene, assets and the target to owned, while settings and mapper are
// deleted by name. The effect shaders belong to none of these: they stay alive for the whole
// process.
class SceneEffectsGLESTest : public testing::Test
{
protected:
    void SetUp() override
    {
        device = &gles_device_test::Device();
        device->InvalidateState();
        EnsureLightTestEnvironment();
        LoadFrameTestBuiltinResources();
        // Initialises the built-in textures for the first test of this fixture and not again,
        // since TearDown does not remove them.
        static bool texturesReady = false;
        if (!texturesReady)
        {
            Nuvra::InitializeBuiltinTextures();
            texturesReady = true;
        }
        mapper = static_cast<ScriptMapper*>(
            Nuvra::Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInContext(ManagerContext::kScriptMapper, mapper);
        // The flare and halo materials are made once and kept for the process, as their shaders
        // are here.
        static const std::vector<Shader*> kept = [] {
            // Filled on the first SetUp and left out of owned on purpose: destroying these shaders
            // with a test would leave the lasting materials pointing at nothing.
            std::vector<Shader*> shaders;
            for (const char* file : {"Internal-Flare.shader", "Internal-Halo.shader", "Internal-BlitCopy.shader"})
                shaders.push_back(MakeFrameTestShader(FindBuiltinShaderText(file)));
            return shaders;
        }();
        // The mapper is new for each test, so the kept shaders have to be registered again each
        // time.
        for (Shader* shader : kept)
            mapper->AddShader(shader->GetInstanceID(), shader->GetParsedName());
        settings = static_cast<Nuvra::RenderSettings*>(
            Nuvra::Object::Produce(Nuvra::RenderSettings::kClassID, 0, kMemDefault, kCreateObjectDefault));
        settings->m_AmbientMode = Nuvra::RenderSettings::kAmbientFlat;
        // Dim grey rather than black, so that the plane is visible outside the cookie and the
        // projector's share can be measured against it.
        settings->m_AmbientSkyColor = ColorRGBAf(0.3f, 0.3f, 0.3f, 1);
        settings->m_AmbientIntensity = 1.0f;
        settings->UpdateAmbientProbe();
        SetManagerInContext(ManagerContext::kRenderSettings, settings);
        // Needs the settings object finished and registered, as the steps above have done.
        settings->ApplyHaloTexture();
        CreateHaloManager();
        // Outside play a flare reaches full brightness in a single update, which the lamp test
        // counts on because it draws one frame before checking.
        SetIsWorldPlaying(false);
        target = Nuvra::CreateRenderTextureObject();
        target->SetWidth(kEffectsFrameSize);
        target->SetHeight(kEffectsFrameSize);
        target->SetDepthFormat(2);
        owned.push_back(target);
    }
    // Components go first, then the context entries are cleared before the managers behind them
    // are deleted. The assets follow in reverse, so a material goes before the shader it was made
    // from.
    void TearDown() override
    {
        scene.DestroyObjects();
        SetManagerInContext(ManagerContext::kRenderSettings, nullptr);
        SetManagerInContext(ManagerContext::kScriptMapper, nullptr);
        DestroySingleObject(settings);
        DestroySingleObject(mapper);
        for (auto it = owned.rbegin(); it != owned.rend(); ++it)
            DestroySingleObject(*it);
        device->InvalidateState();
    }

    Nuvra::GameObject& Place(const char* name, const Vector3f& position, const Quaternionf& rotation)
    {
        Nuvra::GameObject& go = scene.MakeGameObject(name);
        go.GetTransform().SetPositionAndRotation(position, rotation);
        return go;
    }
    // The demo's flare over a 128-pixel atlas of its own, both owned by the test; null when the
    // atlas cannot be filled.
    Flare* MakeDemoFlare()
    {
        auto* atlas = static_cast<Nuvra::Texture2D*>(
            Nuvra::Object::Produce(Nuvra::Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
        // Handed over before it is filled, so that the atlas is still destroyed when filling fails
        // and null is returned.
        owned.push_back(atlas);
        if (!Nuvra::Tools::FillFlareAtlas(*atlas, 128))
            return nullptr;
        Flare* flare =
            static_cast<Flare*>(Nuvra::Object::Produce(Flare::kClassID, 0, kMemDefault, kCreateObjectDefault));
        Nuvra::Tools::FillDemoFlare(*flare, atlas);
        // Placed after its atlas, so that the reverse walk in TearDown destroys the flare first.
        owned.push_back(flare);
        return flare;
    }
    // Draws into the shared target over black, so any brightness in a frame without geometry comes
    // from an effect. An identity rotation looks down +z.
    Nuvra::Camera& MakeCamera(const Vector3f& position, const Quaternionf& rotation)
    {
        Nuvra::Camera& camera = scene.Add<Nuvra::Camera>(Place("camera", position, rotation));
        camera.SetTargetTexture(target);
        camera.SetClearFlags(Nuvra::Camera::kClearSolidColor);
        camera.SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
        camera.SetFar(100.0f);
        return camera;
    }
    // One frame of the off-screen cameras, read back and kept as a PNG.
    std::vector<uint8_t> Render(const char* fileName)
    {
        // Objects added or changed since the last frame must reach the renderer scene before the
        // cameras cull.
        FlushPendingRendererUpdates(true);
        device->BeginFrame();
        Nuvra::GetRenderManager().RenderOffscreenCameras();
        EXPECT_TRUE(Nuvra::RenderTexture::SetActive(target, 0, -1, 0));
        // Starts as zeros, so a failed readback gives a black picture and not stray memory.
        std::vector<uint8_t> pixels(kEffectsFrameSize * kEffectsFrameSize * 4, 0);
        ImageReference image(kEffectsFrameSize, kEffectsFrameSize, kEffectsFrameSize * 4, 4, pixels.data());
        EXPECT_TRUE(device->ReadbackImage(image, 0, 0, kEffectsFrameSize, kEffectsFrameSize, 0, 0));
        // Unbinds the target, so that the next call starts without it being active.
        Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
        device->EndFrame();
        std::string error;
        const std::string file = (std::filesystem::current_path() / fileName).string();
        EXPECT_TRUE(WritePngRGBA(file, kEffectsFrameSize, kEffectsFrameSize, pixels.data(), error)) << error;
        return pixels;
    }
    // Gives pixel coordinates that index the readback directly, with no vertical flip. A failed
    // projection is reported here, not at the caller's pixel check.
    Vector3f Screen(const Nuvra::Camera& camera, const Vector3f& world)
    {
        Vector3f screen;
        EXPECT_TRUE(camera.WorldToScreenPoint(world, screen));
        return screen;
    }

    CameraTestScene scene;
    GfxDeviceGLES* device = nullptr;
    ScriptMapper* mapper = nullptr;
    Nuvra::RenderSettings* settings = nullptr;
    // Also listed in owned, which does the destroying; this pointer is for convenience.
    Nuvra::RenderTexture* target = nullptr;
    std::vector<Nuvra::Object*> owned;
};

// Compares three points of one frame, then the centre once more with the plane's layer ignored,
// which shows that the extra light came from the projector.
TEST_F(SceneEffectsGLESTest, AProjectorThrowsItsCookieOntoThePlane)
{
    Shader* standard = MakeFrameTestShader(FindBuiltinShaderText("Standard.shader"));
    Shader* projectorShader = MakeFrameTestShader(FindBuiltinShaderText("Projector-Light.shader"));
    owned.insert(owned.end(), {standard, projectorShader});
    ASSERT_TRUE(projectorShader->IsSupported());
    Nuvra::Material* paint = Nuvra::Material::CreateMaterial(standard, 0);
    Nuvra::Material* light = Nuvra::Material::CreateMaterial(projectorShader, 0);
    auto* cookie = static_cast<Nuvra::Texture2D*>(
        Nuvra::Object::Produce(Nuvra::Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    ASSERT_TRUE(Nuvra::Tools::FillProjectorCookie(*cookie, 64));
    light->SetTexture(ShaderPropertyName::NameToID("_ShadowTex"), cookie);
    light->SetColor(ShaderPropertyName::NameToID("_Color"), ColorRGBAf(1.0f, 0.9f, 0.6f, 1));
    auto* plane = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    BuildPlaneMesh(*plane, 8.0f, 16);
    owned.insert(owned.end(), {paint, light, cookie, plane});

    Nuvra::GameObject& ground = Place("plane", Vector3f(0, 0, 0), Quaternionf(0, 0, 0, 1));
    scene.Add<MeshFilter>(ground).SetSharedMesh(plane);
    MeshRenderer& renderer = scene.Add<MeshRenderer>(ground);
    renderer.SetMaterialCount(1);
    renderer.SetMaterial(paint->GetInstanceID(), 0);

    // Straight down from 4 units, 30 degrees: a square of about 2.1 units on the plane.
    Nuvra::GameObject& source = Place("projector", Vector3f(0, 4, 0), EffectsLooking(Vector3f(0, -1, 0), Vector3f(0, 0, 1)));
    Projector& projector = scene.Add<Projector>(source);
    // Gives the projector its material and frustum, after the component has already joined the
    // scene.
    Nuvra::Tools::FillProjector(projector, light);
    // Join again: the queue is taken when the projector joins.
    projector.SetEnabled(false);
    // The first join happened before FillProjector supplied the material, so without this the
    // projector would keep the queue it took then.
    projector.SetEnabled(true);
    ASSERT_EQ(projector.CalculateRenderQueue(), 3000);

    // From (0, 5, -5) along (0, -1, 1) the view passes through the origin, so the middle of the
    // cookie lands in the middle of the frame.
    Nuvra::Camera& camera = MakeCamera(Vector3f(0, 5, -5), EffectsLooking(Vector3f(0, -1, 1)));
    const std::vector<uint8_t> pixels = Render("projector-frame.png");

    const Vector3f centre = Screen(camera, Vector3f(0, 0, 0));
    // Half the side of the lit square is 4 * tan(15°), about 1.07. So x = 2.5 is well outside it,
    // while the point at (0.55, 0.55) below is inside but off the arms of the cross.
    const Vector3f outside = Screen(camera, Vector3f(2.5f, 0, 0));
    const Vector3f checker = Screen(camera, Vector3f(0.55f, 0, 0.55f));
    const int lit = PixelSum(pixels, int(centre.x), int(centre.y));
    const int plain = PixelSum(pixels, int(outside.x), int(outside.y));
    EXPECT_GT(plain, 60) << "the ambient lights the plane";
    // The projector adds to the ambient light already on the plane, so the lit point is judged
    // against the unlit one and not by an absolute value.
    EXPECT_GT(lit, plain + 120) << "lit " << lit << " plain " << plain;
    EXPECT_LT(PixelSum(pixels, int(checker.x), int(checker.y)), lit - 60) << "the cross is brighter than the checker";

    // Ignoring the plane's layer leaves it as it was.
    projector.m_IgnoreLayers = 1u << ground.GetLayer();
    const std::vector<uint8_t> ignored = Render("projector-ignored.png");
    // The centre is compared with another spot on the plane, so some difference is allowed. The
    // limit of 40 stays well under the 120 that the cookie had to add.
    EXPECT_LT(std::abs(PixelSum(ignored, int(centre.x), int(centre.y)) - plain), 40);
}

// Which renderers of a cull the projector draws, and which of their slots: counted by the test's
// renderers (a unit box each).
TEST_F(SceneEffectsGLESTest, AProjectorDrawsTheSlotsOfVisibleRenderersInItsFrustum)
{
    Shader* standard = MakeFrameTestShader(FindBuiltinShaderText("Standard.shader"));
    Shader* projectorShader = MakeFrameTestShader(FindBuiltinShaderText("Projector-Light.shader"));
    // Tagged to ignore projectors.
    Shader* particles = MakeFrameTestShader(FindBuiltinShaderText("Particle-AlphaBlended.shader"));
    owned.insert(owned.end(), {standard, projectorShader, particles});
    Nuvra::Material* paint = Nuvra::Material::CreateMaterial(standard, 0);
    Nuvra::Material* ignoring = Nuvra::Material::CreateMaterial(particles, 0);
    Nuvra::Material* light = Nuvra::Material::CreateMaterial(projectorShader, 0);
    owned.insert(owned.end(), {paint, ignoring, light});

    // The projector at the origin looking down +z; the camera beside it.
    Projector& projector = scene.Add<Projector>(Place("projector", Vector3f(0, 0, 0), Quaternionf(0, 0, 0, 1)));
    Nuvra::Tools::FillProjector(projector, light);
    Nuvra::Camera& camera = MakeCamera(Vector3f(0, 0, -1), Quaternionf(0, 0, 0, 1));
    // Makes a box renderer whose material slots follow the order of the vector. The slot number is
    // what the renderer later reports as its subset.
    auto renderer = [&](const char* name, const Vector3f& at, int layer, std::vector<Nuvra::Material*> slots) {
        CountingRenderer& r = scene.MakeRendererAt(name, at, layer);
        r.SetMaterialCount(int(slots.size()));
        for (size_t i = 0; i < slots.size(); ++i)
            r.SetMaterial(slots[i]->GetInstanceID(), int(i));
        return &r;
    };
    // The slot that ignores projectors comes first, so a last subset of 1 together with a single
    // render shows that slot 0 was skipped.
    CountingRenderer* inside = renderer("inside", Vector3f(0, 0, 5), 0, {ignoring, paint});
    // At depth 5 a 30 degree frustum reaches about 5 * tan(15°) = 1.34 to the side, and this box
    // starts at x = 7.5.
    CountingRenderer* outside = renderer("outside", Vector3f(8, 0, 5), 0, {paint});
    // Well inside the frustum, where at depth 6 the reach is about 1.6, so its layer alone can
    // keep it out.
    CountingRenderer* ignored = renderer("ignored", Vector3f(0, 0.2f, 6), 9, {paint});
    projector.m_IgnoreLayers = 1u << 9;
    CullResults cull;
    // The cull result is filled by hand with all three renderers, visible or not, so whatever is
    // left out was left out by the projector.
    for (CountingRenderer* r : {inside, outside, ignored})
    {
        VisibleNode node;
        node.transformInfo = r->GetTransformInfo();
        node.renderer = r;
        cull.nodes.PushBack(node);
    }
    Marliq::PropertySheet& globals = GetGlobalShaderState().GetGlobalProperties();
    // The projector is drawn here without the camera's own render loop, so the current camera is
    // set by hand, and cleared again at the end.
    Nuvra::GetRenderManager().SetCurrentCamera(&camera);
    device->BeginFrame();
    // The first argument is the render queue, the same 3000 that the cookie test finds for this
    // shader.
    projector.RenderRenderable(3000, camera, &cull, globals);
    // The counters are never reset, so the later checks for 1 mean that the calls in between drew
    // nothing more.
    EXPECT_EQ(inside->renders, 1) << "one pass, the slot whose shader ignores projectors left out";
    EXPECT_EQ(inside->lastSubset, 1);
    EXPECT_EQ(outside->renders, 0);
    EXPECT_EQ(ignored->renders, 0);

    // A replacement shader, or a camera that does not see the projector's layer: nothing.
    cull.replacementShader = standard;
    projector.RenderRenderable(3000, camera, &cull, globals);
    // Taken back before the culling mask is tried, so that each call has one reason to draw
    // nothing.
    cull.replacementShader = nullptr;
    camera.SetCullingMask(~(1u << projector.GetGameObject().GetLayer()));
    projector.RenderRenderable(3000, camera, &cull, globals);
    EXPECT_EQ(inside->renders, 1);
    // Without a material nothing either.
    camera.SetCullingMask(~0u);
    // The mask is open again at this point, which leaves the missing material as the only thing
    // that stops the draw.
    projector.SetMaterial(nullptr);
    projector.RenderRenderable(3000, camera, &cull, globals);
    EXPECT_EQ(inside->renders, 1);
    device->EndFrame();
    Nuvra::GetRenderManager().SetCurrentCamera(nullptr);
}

// The lamp carries both effects. The first frame shows them together and the second the halo
// alone, so light at the mirrored point can be put down to the flare.
TEST_F(SceneEffectsGLESTest, ARedLampWithAHaloAndALensFlare)
{
    Flare* flare = MakeDemoFlare();
    ASSERT_NE(flare, nullptr);

    Nuvra::Camera& camera = MakeCamera(Vector3f(0, 0, 0), Quaternionf(0, 0, 0, 1));
    // The lens flare is drawn for a camera that carries this layer component.
    scene.Add<FlareLayer>(camera.GetGameObject());
    // Off the centre of the view, so that the lamp and its mirror image fall on different pixels.
    const Vector3f lampAt(1.5f, 1.0f, 8.0f);
    Nuvra::GameObject& lampObject = Place("lamp", lampAt, Quaternionf(0, 0, 0, 1));
    Light& lamp = scene.Add<Light>(lampObject);
    lamp.SetType(kLightPoint);
    lamp.SetColor(ColorRGBAf(1, 0.1f, 0.1f, 1));
    lamp.SetRange(2.0f);
    lamp.SetDrawHalo(true);
    // The two handles mark "none" differently: 0 for a halo, -1 for a flare.
    ASSERT_NE(lamp.GetHaloHandle(), 0);
    LensFlare& lens = scene.Add<LensFlare>(lampObject);
    Nuvra::Tools::FillLensFlare(lens, flare);
    // Brings the flare's registration up to date with the fields just filled in; the handle is
    // checked after it.
    lens.Refresh();
    ASSERT_NE(lens.GetHandle(), -1);

    const std::vector<uint8_t> pixels = Render("flare-frame.png");
    const Vector3f light = Screen(camera, lampAt);
    // Position 2 of the flare line: the light mirrored through the centre.
    const Vector3f mirrored(float(kEffectsFrameSize) - light.x, float(kEffectsFrameSize) - light.y, 0);
    EXPECT_GT(PixelRed(pixels, int(light.x), int(light.y)), 200);
    // A light at pixel (80, 76) of 128 would be mirrored to (48, 52). There is no geometry in the
    // scene, so brightness there has to come from an effect.
    EXPECT_GT(PixelSum(pixels, int(mirrored.x), int(mirrored.y)), 120);
    EXPECT_GT(GetFlareManager().GetBrightness(camera, lens.GetHandle()), 0.99f) << "full after one update outside play";

    // Without the flare the halo alone: red around the lamp, nothing at the mirrored point.
    lens.SetEnabled(false);
    const std::vector<uint8_t> haloOnly = Render("halo-frame.png");
    const int r = PixelRed(haloOnly, int(light.x), int(light.y));
    EXPECT_GT(r, 100);
    // The same pixel had to pass 120 with the flare on, so the limit of 20 shows that the halo
    // does not reach this far.
    EXPECT_LT(PixelSum(haloOnly, int(mirrored.x), int(mirrored.y)), 20);
    const uint8_t* p = &haloOnly[size_t((int(light.y) * kEffectsFrameSize + int(light.x)) * 4)];
    // The lamp has ten times as much red as green. A halo drawn without the lamp's colour would
    // have the two about equal and fail here.
    EXPECT_GT(p[0], p[1] + 40) << "the halo is the lamp's red";
}

// The scene warm-up draws the lamp's halo once and each flare texture once, however many sources
// share it, in each of its two transparent stages (first, and again before the overlays), outside
// any frame and with the caller's matrices kept.
TEST_F(SceneEffectsGLESTest, TheSceneWarmUpDrawsTheHaloAndEachFlareTextureOnceAStage)
{
    Flare* flare = MakeDemoFlare();
    ASSERT_NE(flare, nullptr);

    Nuvra::GameObject& lampObject = Place("lamp", Vector3f(0, 0, 5), Quaternionf(0, 0, 0, 1));
    Light& lamp = scene.Add<Light>(lampObject);
    lamp.SetType(kLightPoint);
    lamp.SetDrawHalo(true);
    ASSERT_NE(lamp.GetHaloHandle(), 0);
    // Two separate sources with one flare asset, and so one texture: the case in which the warm-up
    // must not draw twice.
    for (const char* name : {"first flare", "second flare"})
    {
        LensFlare& lens = scene.Add<LensFlare>(Place(name, Vector3f(1, 0, 5), Quaternionf(0, 0, 0, 1)));
        Nuvra::Tools::FillLensFlare(lens, flare);
        lens.Refresh();
        ASSERT_NE(lens.GetHandle(), -1);
    }
    // Called directly, ahead of the baseline taken below, so this draw is not part of the later
    // count.
    EXPECT_EQ(GetFlareManager().DrawWarmUp(), 1) << "two sources of one flare texture";

    Matrix4x4f view;
    // A translation rather than the identity, so that a warm-up that merely reset the matrix would
    // be noticed.
    view.SetTranslate(Vector3f(1, 2, 3));
    device->SetViewMatrix(view);
    const int32_t draws = device->GetFrameStats().drawCalls;
    // Two stages, each with one halo draw and one flare texture draw: 2 * 2 = 4. The device's own
    // counter must have grown by the same amount, so the returned number is checked against real
    // draws.
    EXPECT_EQ(WarmUpSceneShaders(), 2 * 2);
    EXPECT_EQ(device->GetFrameStats().drawCalls - draws, 2 * 2);
    EXPECT_FALSE(device->IsInsideFrame());
    // Compares all 16 floats byte for byte: the matrix must be put back exactly, not worked out
    // again.
    EXPECT_EQ(std::memcmp(device->GetViewMatrix().GetPtr(), view.GetPtr(), sizeof(float) * 16), 0);
}
} // namespace
