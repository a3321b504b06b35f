// One frame of UI script components on a 160 x 120 camera-mode canvas, drawn through the OpenGL
// ES device with our "UI/Default" shader: a raw image, a mask inside a mask (the inner content
// larger than both), a rect mask clipping a long text, and a rich text. Pixels outside every mask
// and element keep the camera's background; the frame is written as "ui-frame.png".
#include "Runtime/IMGUI/BuiltinTexture2D.h"
#include "Classes/FontHostServices.h"
#include "apps/player/FrameWriter.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/api/modules/Camera.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/canvas/CanvasManager.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/FontFaces.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/graphics/TextGenerator.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tools/builtin/BuiltinResourcesWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace NuvraEngine;

namespace
{
constexpr int kWidth = 160;
constexpr int kHeight = 120;
const uint8_t kBackground[3] = {51, 76, 102};

void NameBuiltinShadersOnce()
{
    static BuiltinResourcesWriter* writer = nullptr;
    if (writer != nullptr)
        return;
    writer = new BuiltinResourcesWriter();
    auto* mapper = static_cast<ScriptMapper*>(
        Nuvra::Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerInContext(ManagerContext::kScriptMapper, mapper);
    writer->NameShaders(*mapper);
    if (::Shader* shader = mapper->FindShader("UI/Default"))
        shader->SetScript(EngineString(shader->GetScriptText()));
    Nuvra::InitializeBuiltinTextures();
}

class UIFrameGLESTest : public ApiTest
{
protected:
    UIFrameGLESTest()
    {
        device = &gles_device_test::Device();
        device->InvalidateState();
        NameBuiltinShadersOnce();
        if (::UI::CanvasManager::Get() == nullptr)
            ::UI::CanvasManager::Create();
        target = Nuvra::CreateRenderTextureObject();
        target->SetWidth(kWidth);
        target->SetHeight(kHeight);
        target->SetDepthFormat(2);
    }
    ~UIFrameGLESTest() override
    {
        target->Release();
        DestroySingleObject(target);
        device->InvalidateState();
    }

    GameObject* Element(const char* name, GameObject* parent, float x, float y, float w, float h)
    {
        GameObject* element = NewObject(name, parent);
        RectTransform* rect = Add<RectTransform>(element);
        rect->set_anchorMin(Vector2{0.5f, 0.5f});
        rect->set_anchorMax(Vector2{0.5f, 0.5f});
        rect->set_sizeDelta(Vector2{w, h});
        rect->set_anchoredPosition(Vector2{x, y});
        Add<CanvasRenderer>(element);
        return element;
    }
    NuvraEngine::UI::RawImage* Image(const char* name, GameObject* parent, float x, float y, float w, float h, Color colour)
    {
        NuvraEngine::UI::RawImage* image = Add<NuvraEngine::UI::RawImage>(Element(name, parent, x, y, w, h));
        image->set_color(colour);
        return image;
    }
    NuvraEngine::Font* OSFont()
    {
        InstallFontHostServices();
        TextRenderingPrivate::Font* native = TextRenderingPrivate::CreateDynamicFontFromOSFont({"DejaVu Sans"}, 16);
        if (native == nullptr)
            return nullptr;
        return dynamic_cast<NuvraEngine::Font*>(Scripting::WrapperForObject(native));
    }
    const uint8_t* Pixel(int x, int y) const { return &pixels[size_t((y * kWidth + x) * 4)]; }
    void ExpectColour(int x, int y, const uint8_t* rgb, const char* what) const
    {
        const uint8_t* p = Pixel(x, y);
        for (int c = 0; c < 3; ++c)
            EXPECT_LE(std::abs(int(p[c]) - int(rgb[c])), 2) << what << " channel " << c << " " << int(p[c]);
    }

    GfxDeviceGLES* device = nullptr;
    Nuvra::RenderTexture* target = nullptr;
    std::vector<uint8_t> pixels;
};

TEST_F(UIFrameGLESTest, CameraCanvasDrawsMasksAndClipsAndKeepsTheBackgroundOutside)
{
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

    GameObject* eye = NewObject("Camera");
    NuvraEngine::Camera* camera = Add<NuvraEngine::Camera>(eye);
    ASSERT_NE(camera, nullptr);
    auto& nativeCamera = *static_cast<Nuvra::Camera*>(camera->GetCachedPtr());
    nativeCamera.SetTargetTexture(target);
    nativeCamera.SetClearFlags(Nuvra::Camera::kClearSolidColor);
    nativeCamera.SetBackgroundColor(ColorRGBAf(kBackground[0] / 255.0f, kBackground[1] / 255.0f,
                                               kBackground[2] / 255.0f, 1));
    nativeCamera.SetNear(1.0f);
    nativeCamera.SetFar(200.0f);

    GameObject* canvasObject = NewObject("Canvas");
    Add<RectTransform>(canvasObject);
    Canvas* canvas = Add<Canvas>(canvasObject);
    canvas->set_renderMode(RenderMode::ScreenSpaceCamera);
    canvas->set_worldCamera(camera);
    canvas->set_planeDistance(50.0f);

    // Canvas pixels: x -80..80, y -60..60 around the centre.
    Image("raw image", canvasObject, -50, 30, 40, 30, Color{1, 0, 0, 1});
    NuvraEngine::UI::RawImage* outer = Image("outer", canvasObject, 40, 25, 60, 50, Color{0, 1, 0, 1});
    Add<NuvraEngine::UI::Mask>(outer->get_gameObject());
    NuvraEngine::UI::RawImage* inner = Image("inner", outer->get_gameObject(), 15, 0, 40, 30, Color{0, 0, 1, 1});
    Add<NuvraEngine::UI::Mask>(inner->get_gameObject());
    Image("content", inner->get_gameObject(), 0, 0, 100, 100, Color{1, 1, 0, 1});

    GameObject* clip = Element("clip", canvasObject, -40, -30, 60, 24);
    Add<NuvraEngine::UI::RectMask2D>(clip);
    Image("clipped", clip, 0, 0, 120, 60, Color{1, 0, 1, 1});
    // A text running past its rect mask on the right (left aligned from the mask's left edge).
    NuvraEngine::Font* font = OSFont();
    ASSERT_NE(font, nullptr);
    auto* clippedText = Add<NuvraEngine::UI::Text>(Element("clipped text", clip, 70, 0, 200, 24));
    clippedText->set_font(font);
    clippedText->set_fontSize(16);
    clippedText->set_alignment(3);
    clippedText->set_color(Color{1, 1, 1, 1});
    clippedText->set_text(Text("Clipped text runs on and on"));
    // Rich text: colour and bold tags.
    auto* rich = Add<NuvraEngine::UI::Text>(Element("rich text", canvasObject, 40, -35, 80, 30));
    rich->set_font(font);
    rich->set_fontSize(18);
    rich->set_alignment(4);
    rich->set_color(Color{1, 1, 1, 1});
    rich->set_text(Text("<color=#00ffff>Rich</color> <b>text</b>"));

    // One frame: the will-render pass rebuilds the graphics, the camera draws the canvas.
    ::UI::CanvasManager::RefreshRectTransforms();
    ::UI::CanvasManager::PlaceCameraCanvases();
    ::UI::CanvasManager::WillRenderCanvases();
    ::UI::CanvasManager::SubmitWorldCanvases();
    ::UI::CanvasManager::SubmitCameraCanvases();
    device->BeginFrame();
    Nuvra::GetRenderManager().RenderOffscreenCameras();
    ASSERT_TRUE(Nuvra::RenderTexture::SetActive(target, 0, -1, 0));
    pixels.assign(size_t(kWidth * kHeight * 4), 0);
    ImageReference image(kWidth, kHeight, kWidth * 4, 4, pixels.data());
    EXPECT_TRUE(device->ReadbackImage(image, 0, 0, kWidth, kHeight, 0, 0));
    Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
    device->EndFrame();
    nativeCamera.SetTargetTexture(nullptr);

    std::string writeError;
    const std::string file = (std::filesystem::current_path() / "ui-frame.png").string();
    EXPECT_TRUE(WritePngRGBA(file, kWidth, kHeight, pixels.data(), writeError)) << writeError;

    // Frame pixels (rows bottom-up) = canvas pixels + (80, 60).
    const uint8_t red[3] = {255, 0, 0}, green[3] = {0, 255, 0}, yellow[3] = {255, 255, 0};
    ExpectColour(30, 90, red, "raw image");
    ExpectColour(5, 5, kBackground, "corner");
    ExpectColour(155, 115, kBackground, "corner");
    ExpectColour(103, 85, green, "outer mask outside the inner");
    ExpectColour(135, 85, yellow, "content inside both masks");
    ExpectColour(153, 85, kBackground, "content inside the inner mask, right of the outer");
    ExpectColour(135, 112, kBackground, "content above both masks");
    ExpectColour(40, 5, kBackground, "clipped below its rect mask");
    ExpectColour(5, 30, kBackground, "clipped left of its rect mask");
    // The clipped text: nothing of it between the rect mask's right edge (frame x 70) and the rich
    // text's rectangle (from x 80), though the line runs on far past both; magenta and white
    // glyph pixels inside the mask.
    int outside = 0, white = 0, inside = 0;
    for (int y = 19; y < 41; ++y)
    {
        for (int x = 71; x < 79; ++x)
        {
            const uint8_t* p = Pixel(x, y);
            outside += (std::abs(p[0] - kBackground[0]) > 2 || std::abs(p[1] - kBackground[1]) > 2 ||
                        std::abs(p[2] - kBackground[2]) > 2)
                           ? 1
                           : 0;
        }
        for (int x = 10; x < 70; ++x)
        {
            const uint8_t* p = Pixel(x, y);
            white += (p[0] > 200 && p[1] > 200 && p[2] > 200) ? 1 : 0;
            inside += (p[0] > 200 && p[1] < 60 && p[2] > 200) ? 1 : 0;
        }
    }
    EXPECT_EQ(outside, 0) << "text right of its rect mask";
    EXPECT_GT(white, 0) << "glyphs inside the rect mask";
    EXPECT_GT(inside, 0) << "the rect mask's image";
    // Rich text: cyan and white glyph pixels in its rectangle.
    int cyan = 0, whiteRich = 0;
    for (int y = 10; y < 40; ++y)
        for (int x = 120; x < 160; ++x)
        {
            const uint8_t* p = Pixel(x, y);
            cyan += (p[0] < 60 && p[1] > 200 && p[2] > 200) ? 1 : 0;
            whiteRich += (p[0] > 200 && p[1] > 200 && p[2] > 200) ? 1 : 0;
        }
    EXPECT_GT(cyan + whiteRich, 0) << "rich text glyphs";
}
} // namespace
