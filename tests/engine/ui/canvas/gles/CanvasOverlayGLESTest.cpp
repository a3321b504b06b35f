// Overlay canvases drawn through the OpenGL ES device into a 128 x 128 render texture with our
// "UI/Default" shader (the default UI material, found by name through the script mapper): a red
// element under a canvas group of alpha 0.5 over a blue one, a white element clipped to a
// rectangle, and two overlapping like quads drawn by one DrawBuffers call. The first frame is
// written as "canvas-frame.png". The same canvas in world space, drawn by an orthographic camera
// that frames its 128 x 128 units, gives the overlay's pixels. Before any canvas exists, the scene
// warm-up draws what the first overlay draws.
#include "engine/ui/imgui/BuiltinTexture2D.h"
#include "apps/player/FrameFileWriter.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/renderers/RendererScene.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/renderloops/SceneShaderWarmUp.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/ui/UIShaderWarmUp.h"
#include "engine/ui/text/Font.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"
#include "tests/engine/ui/canvas/CanvasTestSupport.h"
#include "tools/builtin/BuiltinResourcesWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>


namespace
{
constexpr int kSize = 128;

// The project's script mapper naming the built-in shaders of our writer (kept for the process: the
// default UI material lives as long).
void NameBuiltinShadersOnce()
{
    static BuiltinResourcesWriter* writer = nullptr;
    if (writer != nullptr)
        return;
    writer = new BuiltinResourcesWriter();
    ASSERT_TRUE(writer->IsValid());
    auto* mapper = static_cast<ScriptMapper*>(
        Nuvra::Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerInContext(ManagerContext::kScriptMapper, mapper);
    writer->NameShaders(*mapper);
    // The writer's shaders hold their texts unparsed (as written); a loaded shader would be parsed.
    Shader* shader = mapper->FindShader("UI/Default");
    ASSERT_NE(shader, nullptr);
    shader->SetScript(EngineString(shader->GetScriptText()));
}

class CanvasOverlayGLESTest : public testing::Test
{
protected:
    void SetUp() override
    {
        device = &gles_device_test::Device();
        device->InvalidateState();
        EnsureCanvasTestEnvironment();
        NameBuiltinShadersOnce();
        static bool texturesReady = false;
        if (!texturesReady)
        {
            Nuvra::InitializeBuiltinTextures();
            texturesReady = true;
        }
        material = UI::Canvas::GetDefaultCanvasMaterial();
        ASSERT_NE(material, nullptr);
        target = Nuvra::CreateRenderTextureObject();
        target->SetWidth(kSize);
        target->SetHeight(kSize);
        target->SetDepthFormat(0);
    }
    void TearDown() override
    {
        // Ends the frame as the player loop does: the world canvas's draws listed in the renderer
        // scene point into batch data that destroying the canvas frees.
        if (RendererScene* rendererScene = GetRendererScenePtr())
            rendererScene->ClearIntermediateRenderers();
        if (target != nullptr)
        {
            target->Release();
            DestroySingleObject(target);
        }
        device->InvalidateState();
    }

    UI::Canvas& OverlayCanvas()
    {
        UI::Canvas& canvas = scene.Add<UI::Canvas>(scene.Make("canvas"));
        canvas.SetRenderMode(UI::Canvas::kScreenSpaceOverlay);
        return canvas;
    }

    // Batches, then draws the overlays over a black target; the pixels, rows bottom-up.
    std::vector<uint8_t> DrawFrame(UI::Canvas& canvas, int& drawCalls)
    {
        UI::CanvasManager::WillRenderCanvases();
        // Canvas space is the target's pixels.
        canvas.GetTransform().SetPosition(Vector3f(0, 0, 0));
        canvas.GetTransform().SetLocalScale(Vector3f(1, 1, 1));
        device->BeginFrame();
        EXPECT_TRUE(Nuvra::RenderTexture::SetActive(target, 0, -1, 0));
        device->SetViewport(RectInt{0, 0, kSize, kSize});
        device->Clear(kGfxClearAll, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
        const int before = device->GetFrameStats().drawCalls;
        UI::CanvasManager::RenderOverlays(kSize, kSize);
        drawCalls = device->GetFrameStats().drawCalls - before;
        std::vector<uint8_t> pixels(kSize * kSize * 4, 0);
        ImageReference image(kSize, kSize, kSize * 4, 4, pixels.data());
        EXPECT_TRUE(device->ReadbackImage(image, 0, 0, kSize, kSize, 0, 0));
        Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
        device->EndFrame();
        return pixels;
    }

    CanvasTestScene scene;
    GfxDeviceGLES* device = nullptr;
    Nuvra::Material* material = nullptr;
    Nuvra::RenderTexture* target = nullptr;
};

void ExpectColour(const std::vector<uint8_t>& pixels, int x, int y, int r, int g, int b, const char* what)
{
    const uint8_t* p = &pixels[size_t((y * kSize + x) * 4)];
    EXPECT_LE(std::abs(p[0] - r), 2) << what << " red " << int(p[0]);
    EXPECT_LE(std::abs(p[1] - g), 2) << what << " green " << int(p[1]);
    EXPECT_LE(std::abs(p[2] - b), 2) << what << " blue " << int(p[2]);
}

TEST_F(CanvasOverlayGLESTest, GroupAlphaBlendsRedOverBlueAndClippingKeepsOutside)
{
    UI::Canvas& canvas = OverlayCanvas();
    const int32_t m = material->GetInstanceID();
    scene.Element(canvas.GetGameObject(), 0, 0, 128, 128, m, "blue").SetColor(ColorRGBAf(0, 0, 1, 1));
    Nuvra::GameObject& half = scene.Make("half", &canvas.GetGameObject());
    scene.Add<UI::CanvasGroup>(half).SetAlpha(0.5f);
    scene.Element(half, 8, 8, 56, 120, m, "red").SetColor(ColorRGBAf(1, 0, 0, 1));
    UI::CanvasRenderer& clipped = scene.Element(canvas.GetGameObject(), 72, 8, 120, 120, m, "clipped");
    const float clip[4] = {80, 16, 32, 32};
    clipped.EnableRectClipping(clip);

    int drawCalls = 0;
    const std::vector<uint8_t> pixels = DrawFrame(canvas, drawCalls);
    std::string writeError;
    const std::string file = (std::filesystem::current_path() / "canvas-frame.png").string();
    EXPECT_TRUE(WritePngRGBA(file, kSize, kSize, pixels.data(), writeError)) << writeError;

    ExpectColour(pixels, 32, 64, 128, 0, 127, "red under a 0.5 group over blue");
    ExpectColour(pixels, 4, 4, 0, 0, 255, "blue");
    ExpectColour(pixels, 96, 32, 255, 255, 255, "inside the clip rectangle");
    ExpectColour(pixels, 100, 100, 0, 0, 255, "the clipped element outside its rectangle");
    ExpectColour(pixels, 76, 12, 0, 0, 255, "left of and below the rectangle");
    // Blue and red batch (one material, the white texture); the clipped element is a draw of its own.
    EXPECT_EQ(drawCalls, 2);
}

TEST_F(CanvasOverlayGLESTest, TwoOverlappingLikeQuadsAreOneDraw)
{
    UI::Canvas& canvas = OverlayCanvas();
    const int32_t m = material->GetInstanceID();
    scene.Element(canvas.GetGameObject(), 10, 10, 70, 70, m, "a").SetColor(ColorRGBAf(0, 1, 0, 1));
    scene.Element(canvas.GetGameObject(), 40, 40, 100, 100, m, "b").SetColor(ColorRGBAf(0, 1, 0, 1));
    int drawCalls = 0;
    const std::vector<uint8_t> pixels = DrawFrame(canvas, drawCalls);
    EXPECT_EQ(drawCalls, 1);
    ExpectColour(pixels, 20, 20, 0, 255, 0, "first quad");
    ExpectColour(pixels, 90, 90, 0, 255, 0, "second quad");
    ExpectColour(pixels, 90, 20, 0, 0, 0, "neither");
}
TEST_F(CanvasOverlayGLESTest, TheWorldSpaceCanvasThroughACameraMatchesTheOverlay)
{
    UI::Canvas& canvas = OverlayCanvas();
    const int32_t m = material->GetInstanceID();
    scene.Element(canvas.GetGameObject(), 0, 0, 128, 128, m, "blue").SetColor(ColorRGBAf(0, 0, 1, 1));
    Nuvra::GameObject& half = scene.Make("half", &canvas.GetGameObject());
    scene.Add<UI::CanvasGroup>(half).SetAlpha(0.5f);
    scene.Element(half, 8, 8, 56, 120, m, "red").SetColor(ColorRGBAf(1, 0, 0, 1));
    scene.Element(canvas.GetGameObject(), 80, 40, 120, 72, m, "green").SetColor(ColorRGBAf(0, 1, 0, 1));
    int drawCalls = 0;
    const std::vector<uint8_t> overlay = DrawFrame(canvas, drawCalls);

    // Culling runs its jobs on a scheduler of two workers made for the test when none exists.
    struct Scheduler
    {
        bool owned = GetJobScheduler() == nullptr;
        Scheduler()
        {
            if (owned)
                CreateJobScheduler(2);
        }
        ~Scheduler()
        {
            if (owned)
                DestroyJobScheduler();
        }
    } scheduler;
    // Canvas units are world units; the camera looks along +z at the canvas's centre.
    canvas.SetRenderMode(UI::Canvas::kWorldSpace);
    Nuvra::GameObject& eye = scene.Make("camera");
    eye.GetTransform().SetPosition(Vector3f(64, 64, -10));
    Nuvra::Camera& camera = scene.Add<Nuvra::Camera>(eye);
    camera.SetTargetTexture(target);
    camera.SetClearFlags(Nuvra::Camera::kClearSolidColor);
    camera.SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(64.0f);
    camera.SetNear(1.0f);
    camera.SetFar(100.0f);
    UI::CanvasManager::WillRenderCanvases();
    canvas.GetTransform().SetPosition(Vector3f(0, 0, 0));
    canvas.GetTransform().SetLocalScale(Vector3f(1, 1, 1));
    UI::CanvasManager::SubmitWorldCanvases();
    device->BeginFrame();
    Nuvra::GetRenderManager().RenderOffscreenCameras();
    ASSERT_TRUE(Nuvra::RenderTexture::SetActive(target, 0, -1, 0));
    std::vector<uint8_t> world(kSize * kSize * 4, 0);
    ImageReference image(kSize, kSize, kSize * 4, 4, world.data());
    EXPECT_TRUE(device->ReadbackImage(image, 0, 0, kSize, kSize, 0, 0));
    Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
    device->EndFrame();

    ExpectColour(world, 32, 64, 128, 0, 127, "red under a 0.5 group over blue");
    ExpectColour(world, 100, 56, 0, 255, 0, "green");
    int differing = 0;
    for (size_t i = 0; i < overlay.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(overlay[i + c]) - int(world[i + c])) > 2)
            {
                ++differing;
                break;
            }
    EXPECT_EQ(differing, 0);
    camera.SetTargetTexture(nullptr);
}
} // namespace

// Before any canvas exists, the scene warm-up draws the default UI material as the first frame's
// overlay canvas draws it: every draw key of that frame (program, vertex layout, target, blend,
// depth and stencil states) is one the warm-up drew, with nothing written to the target.
TEST_F(CanvasOverlayGLESTest, TheSceneWarmUpDrawsTheDefaultMaterialAsTheFirstOverlayDoes)
{
    ASSERT_TRUE(UI::CanvasManager::Get() != nullptr && UI::CanvasManager::Get()->GetCanvases().empty());
    AddUIShaderWarmUp();
    gles_device_test::DrawKeyRecorder recorder(device->GetDispatch());
    device->BeginFrame();
    ASSERT_TRUE(Nuvra::RenderTexture::SetActive(target, 0, -1, 0));
    device->SetViewport(RectInt{0, 0, kSize, kSize});
    device->Clear(kGfxClearAll, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
    // Two depth tests (overlay, camera canvases) by the textures: an image's, and a text's when
    // there is a built-in font.
    const bool font = TextRenderingPrivate::GetBuiltinFont() != nullptr &&
                      TextRenderingPrivate::GetBuiltinFont()->GetTexture() != nullptr;
    const int expected = font ? 4 : 2;
    EXPECT_EQ(WarmUpSceneShaders(), expected);
    std::vector<uint8_t> pixels(kSize * kSize * 4, 1);
    ImageReference image(kSize, kSize, kSize * 4, 4, pixels.data());
    EXPECT_TRUE(device->ReadbackImage(image, 0, 0, kSize, kSize, 0, 0));
    Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
    device->EndFrame();
    RemoveSceneShaderWarmUp(&WarmUpUIShaders);
    const std::vector<std::string> warmed = recorder.Keys();
    EXPECT_EQ(warmed.size(), size_t(expected));
    for (size_t i = 0; i < pixels.size(); i += 4)
        ASSERT_EQ(pixels[i] + pixels[i + 1] + pixels[i + 2], 0) << "the warm-up wrote pixel " << i / 4;

    UI::Canvas& canvas = OverlayCanvas();
    const int32_t m = material->GetInstanceID();
    scene.Element(canvas.GetGameObject(), 0, 0, 128, 128, m, "image").SetColor(ColorRGBAf(0, 0, 1, 1));
    UI::CanvasRenderer& clipped = scene.Element(canvas.GetGameObject(), 72, 8, 120, 120, m, "clipped");
    const float clip[4] = {80, 16, 32, 32};
    clipped.EnableRectClipping(clip);
    recorder.Clear();
    int drawCalls = 0;
    DrawFrame(canvas, drawCalls);
    const std::vector<std::string> frame = recorder.Keys();
    ASSERT_EQ(frame.size(), 2u);
    for (const std::string& key : frame)
        EXPECT_NE(std::find(warmed.begin(), warmed.end(), key), warmed.end()) << "not warmed: " << key;
}
