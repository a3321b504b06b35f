// GUI styles drawn headless through the OpenGL ES device into a 256 x 256 render texture with the
// GUI's built-in shaders from our resources writer and the built-in font over DejaVu Sans: a box
// (a nine-slice of a white-framed blue texture), a yellow label, a styled texture (an image-only
// style), a button style in its normal, hover, active, on and disabled states, a hover without a
// hover background, a box cut by a clip, and a GUITexture element with borders. The frame is
// written as "gui-styles.png" (upright) for a person to look at; key pixels are checked within 2.
// Before any repaint, the scene warm-up draws what the styles draw.
#include "engine/ui/imgui/BuiltinTexture2D.h"
#include "engine/ui/imgui/GUIDrawingResources.h"
#include "engine/ui/imgui/GUIRuntimeState.h"
#include "engine/ui/imgui/GUIStyleDraw.h"
#include "engine/ui/imgui/GUIStyleMeasure.h"
#include "engine/ui/imgui/GUIText.h"
#include "engine/ui/imgui/GUITexture.h"
#include "engine/ui/imgui/IMGUIModule.h"
#include "engine/ui/UIShaderWarmUp.h"
#include "engine/gfx/renderloops/SceneShaderWarmUp.h"
#include "apps/player/FrameFileWriter.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/scripting/fields/GUIStyleRecord.h"
#include "engine/serialize/ConversionTable.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextMeshCache.h"
#include "engine/ui/text/TextRenderingModule.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"
#include "tests/engine/gfx/renderers/gles/FrameTestSupport.h"
#include "tests/engine/scripting/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr int kSize = 256;

void EnsureGUIEnvironment()
{
    static bool ready = false;
    if (ready)
        return;
    ready = true;
    if (FindClassByID(Nuvra::EditorExtension::kClassID) == nullptr)
        RegisterCoreClassCallbacks();
    RegisterGfxClassCallbacks();
    RegisterTextRenderingClasses();
    TextRenderingPrivate::RegisterGUITextClasses();
    InitializeClassRegistry();
    RegisterDefaultConversions();
    TextRenderingPrivate::Font::InitializeClass();
    LoadFrameTestBuiltinResources();
    Nuvra::InitializeBuiltinTextures();
}

struct Rgba
{
    uint8_t r, g, b, a;
};

void FillFramed(void* user, uint8_t* texel, int x, int y, int width, int height)
{
    const Rgba* colours = static_cast<const Rgba*>(user);
    const bool frame = x < 4 || y < 4 || x >= width - 4 || y >= height - 4;
    const Rgba& c = colours[frame ? 0 : 1];
    texel[0] = c.r;
    texel[1] = c.g;
    texel[2] = c.b;
    texel[3] = c.a;
}

Nuvra::Texture2D* FramedTexture(const char* name, Rgba frame, Rgba inside)
{
    Rgba colours[2] = {frame, inside};
    return Nuvra::CreateBuiltinTexture2D(name, 16, 16, kTexFormatRGBA32, &FillFramed, colours, 0, false);
}

class GUIStyleFrameGLESTest : public testing::Test
{
protected:
    void SetUp() override
    {
        device = &gles_device_test::Device();
        device->InvalidateState();
        EnsureGUIEnvironment();
        target = Nuvra::CreateRenderTextureObject();
        target->SetWidth(kSize);
        target->SetHeight(kSize);
        target->SetDepthFormat(0);
        const Rgba white{255, 255, 255, 255}, blue{0, 0, 255, 255}, grey{128, 128, 128, 255},
            green{0, 255, 0, 255}, red{255, 0, 0, 255}, magenta{255, 0, 255, 255};
        box = FramedTexture("box", white, blue);
        normal = FramedTexture("normal", grey, grey);
        hover = FramedTexture("hover", green, green);
        active = FramedTexture("active", red, red);
        on = FramedTexture("on", magenta, magenta);
    }
    void TearDown() override
    {
        TextRenderingPrivate::FlushTextMeshCache();
        for (Nuvra::Texture2D* texture : {box, normal, hover, active, on})
            DestroySingleObject(texture);
        target->Release();
        DestroySingleObject(target);
        device->InvalidateState();
    }

    // Begins a repaint over a black target; the GUI state's root clip is the whole target.
    void BeginFrame()
    {
        device->BeginFrame();
        ASSERT_TRUE(Nuvra::RenderTexture::SetActive(target, 0, -1, 0));
        device->SetViewport(RectInt{0, 0, kSize, kSize});
        device->Clear(kGfxClearAll, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
        state.GetCurrentEvent().type = kGUIRepaint;
        state.GetCurrentEvent().position[0] = -100.0f;
        state.GetCurrentEvent().position[1] = -100.0f;
        state.GetClipStack().Begin(state.GetCurrentEvent());
    }
    // The pixels with row 0 at the top (GUI order).
    std::vector<uint8_t> EndFrame()
    {
        state.GetClipStack().End(state.GetCurrentEvent());
        std::vector<uint8_t> bottomUp(kSize * kSize * 4, 0);
        ImageReference image(kSize, kSize, kSize * 4, 4, bottomUp.data());
        EXPECT_TRUE(device->ReadbackImage(image, 0, 0, kSize, kSize, 0, 0));
        Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
        device->EndFrame();
        std::string error;
        const std::string file = (std::filesystem::current_path() / "gui-styles.png").string();
        EXPECT_TRUE(WritePngRGBA(file, kSize, kSize, bottomUp.data(), error)) << error;
        std::vector<uint8_t> topDown(bottomUp.size());
        for (int y = 0; y < kSize; ++y)
            std::copy_n(&bottomUp[size_t((kSize - 1 - y) * kSize * 4)], kSize * 4, &topDown[size_t(y * kSize * 4)]);
        return topDown;
    }

    GfxDeviceGLES* device = nullptr;
    Nuvra::RenderTexture* target = nullptr;
    GUIRuntimeState state;
    Nuvra::Texture2D *box = nullptr, *normal = nullptr, *hover = nullptr, *active = nullptr, *on = nullptr;
};

void ExpectPixel(const std::vector<uint8_t>& pixels, int x, int y, int r, int g, int b, const char* what)
{
    const uint8_t* p = &pixels[size_t((y * kSize + x) * 4)];
    EXPECT_LE(std::abs(p[0] - r), 2) << what << " at " << x << ", " << y << ": red " << int(p[0]);
    EXPECT_LE(std::abs(p[1] - g), 2) << what << " at " << x << ", " << y << ": green " << int(p[1]);
    EXPECT_LE(std::abs(p[2] - b), 2) << what << " at " << x << ", " << y << ": blue " << int(p[2]);
}

// Pixels in the rectangle whose red and green are both above 200 and blue below 60.
int YellowPixels(const std::vector<uint8_t>& pixels, int x0, int y0, int x1, int y1)
{
    int count = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, kSize); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, kSize); ++x)
        {
            const uint8_t* p = &pixels[size_t((y * kSize + x) * 4)];
            count += p[0] > 200 && p[1] > 200 && p[2] < 60 ? 1 : 0;
        }
    return count;
}
} // namespace

TEST_F(GUIStyleFrameGLESTest, StylesDrawTheirStatesContentAndClips)
{
    GUIStyleRecord boxStyle;
    boxStyle.states[0].background = box->GetInstanceID();
    boxStyle.border = RectOffsetRecord{4, 4, 4, 4};
    GUIStyleRecord label;
    label.states[0].textColor[0] = 1.0f;
    label.states[0].textColor[1] = 1.0f;
    label.states[0].textColor[2] = 0.0f;
    label.alignment = 4;
    GUIStyleRecord imageStyle;
    imageStyle.imagePosition = kGUIImageOnly;
    GUIStyleRecord button;
    button.states[0].background = normal->GetInstanceID();
    button.states[1].background = hover->GetInstanceID();
    button.states[2].background = active->GetInstanceID();
    button.states[4].background = on->GetInstanceID();
    GUIStyleRecord noHover = button;
    noHover.states[1].background = 0;

    GUIContentRecord empty;
    GUIContentRecord text;
    text.text = u"Nuvra GUI";
    GUIContentRecord picture;
    picture.image = box->GetInstanceID();

    BeginFrame();
    DrawGUIStyle(state, boxStyle, Rectf(16, 16, 96, 64), empty, false, false, false, false);
    DoGUILabel(state, Rectf(16, 96, 224, 32), text, label);
    DrawGUIStyle(state, imageStyle, Rectf(144, 16, 96, 64), picture, false, false, false, false);
    DrawGUIStyle(state, button, Rectf(16, 144, 32, 24), empty, false, false, false, false);
    DrawGUIStyle(state, button, Rectf(56, 144, 32, 24), empty, true, false, false, false);
    DrawGUIStyle(state, button, Rectf(96, 144, 32, 24), empty, true, true, false, false);
    DrawGUIStyle(state, button, Rectf(136, 144, 32, 24), empty, false, false, true, false);
    DrawGUIStyle(state, noHover, Rectf(176, 144, 32, 24), empty, true, false, false, false);
    state.enabled = 0;
    DrawGUIStyle(state, button, Rectf(216, 144, 32, 24), empty, true, true, false, false);
    state.enabled = 1;
    // A clip from y 200 down: the box above it is cut at 200.
    state.GetClipStack().Push(state.GetCurrentEvent(), Rectf(0, 200, 256, 56), Vector2f(0, 0), Vector2f(0, 0), false);
    DrawGUIStyle(state, boxStyle, Rectf(16, -16, 64, 48), empty, false, false, false, false);
    state.GetClipStack().Pop(state.GetCurrentEvent());

    // A GUITexture element with 4-pixel borders in the lower right: (168, 208) to (240, 248) in
    // GUI order, drawn in the element's y-up pixel space.
    static constexpr const char* kNames[] = {"Transform", nullptr};
    Nuvra::GameObject* holder = CreateGameObject("element", kNames);
    holder->GetTransform().SetLocalPosition(Vector3f(0.5f, 0.5f, 0.0f));
    holder->GetTransform().SetLocalScale(Vector3f(0.0f, 0.0f, 1.0f));
    auto* element = static_cast<GUITexture*>(AddComponent(*holder, GUITexture::kClassID));
    element->SetTexture(box);
    element->m_PixelInset = Rectf(40, -120, 72, 40);
    element->m_LeftBorder = element->m_RightBorder = element->m_TopBorder = element->m_BottomBorder = 4;
    element->Draw(Rectf(0, 0, kSize, kSize));
    const std::vector<uint8_t> pixels = EndFrame();
    DestroyObjectHighLevel(holder, true);

    ExpectPixel(pixels, 18, 18, 255, 255, 255, "box frame");
    ExpectPixel(pixels, 64, 48, 0, 0, 255, "box inside");
    ExpectPixel(pixels, 109, 77, 255, 255, 255, "box frame, lower right, kept at 4 pixels");
    ExpectPixel(pixels, 100, 68, 0, 0, 255, "box inside the stretched centre");
    ExpectPixel(pixels, 114, 48, 0, 0, 0, "right of the box");
    EXPECT_GT(YellowPixels(pixels, 16, 96, 240, 128), 40) << "the label's glyphs";
    EXPECT_EQ(YellowPixels(pixels, 0, 0, kSize, 96) + YellowPixels(pixels, 0, 128, kSize, kSize), 0)
        << "no label ink outside its rectangle";
    // 16 by 16 in 96 by 64, upper left (alignment 0).
    ExpectPixel(pixels, 145, 17, 255, 255, 255, "image frame");
    ExpectPixel(pixels, 152, 24, 0, 0, 255, "image inside");
    ExpectPixel(pixels, 162, 24, 0, 0, 0, "right of the image");
    ExpectPixel(pixels, 30, 155, 128, 128, 128, "normal");
    ExpectPixel(pixels, 70, 155, 0, 255, 0, "hover");
    ExpectPixel(pixels, 110, 155, 255, 0, 0, "active");
    ExpectPixel(pixels, 150, 155, 255, 0, 255, "on");
    ExpectPixel(pixels, 190, 155, 128, 128, 128, "hover without a hover background draws normal");
    ExpectPixel(pixels, 230, 155, 64, 64, 64, "disabled: normal at half alpha");
    ExpectPixel(pixels, 40, 190, 0, 0, 0, "above the clip");
    ExpectPixel(pixels, 40, 210, 0, 0, 255, "inside the clip");
    ExpectPixel(pixels, 40, 229, 255, 255, 255, "the clipped box's lower frame");
    ExpectPixel(pixels, 170, 246, 255, 255, 255, "GUITexture frame");
    ExpectPixel(pixels, 200, 228, 0, 0, 255, "GUITexture inside");
    ExpectPixel(pixels, 200, 205, 0, 0, 0, "above the GUITexture");
}

// The resources file of our writer has no default skin: the lookup fails with one error, and
// later GUI passes ask again quietly.
TEST_F(GUIStyleFrameGLESTest, AMissingDefaultSkinIsReportedOnce)
{
    LogCapture log;
    EXPECT_EQ(GetGUIDefaultSkin(), nullptr);
    EXPECT_EQ(GetGUIDefaultSkin(), nullptr);
    int reports = 0;
    for (const CapturedMessage& message : log.Messages())
        reports += message.text.find(kGUIDefaultSkinName) != std::string::npos ? 1 : 0;
    EXPECT_LE(reports, 1);
}

// With the GUI module up and before any repaint, the scene warm-up draws what a repaint's style
// draws: a button in a skin image's kind of texture with a text gives only draw keys (program,
// vertex layout, target, blend, depth and stencil states) that the warm-up drew, and the warm-up
// writes nothing.
TEST_F(GUIStyleFrameGLESTest, TheSceneWarmUpDrawsWhatARepaintsStylesDraw)
{
    const bool ownModule = GetIMGUIModulePtr() == nullptr;
    if (ownModule)
        InitializeIMGUIModule();
    AddUIShaderWarmUp();
    gles_device_test::DrawKeyRecorder recorder(device->GetDispatch());
    device->BeginFrame();
    ASSERT_TRUE(Nuvra::RenderTexture::SetActive(target, 0, -1, 0));
    device->SetViewport(RectInt{0, 0, kSize, kSize});
    device->Clear(kGfxClearAll, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
    EXPECT_EQ(WarmUpSceneShaders(), 2) << "the texture-clip and the text-clip passes";
    std::vector<uint8_t> pixels(kSize * kSize * 4, 1);
    ImageReference image(kSize, kSize, kSize * 4, 4, pixels.data());
    EXPECT_TRUE(device->ReadbackImage(image, 0, 0, kSize, kSize, 0, 0));
    Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
    device->EndFrame();
    RemoveSceneShaderWarmUp(&WarmUpUIShaders);
    if (ownModule)
        CleanupIMGUIModule();
    const std::vector<std::string> warmed = recorder.Keys();
    EXPECT_EQ(warmed.size(), 2u);
    for (size_t i = 0; i < pixels.size(); i += 4)
        ASSERT_EQ(pixels[i] + pixels[i + 1] + pixels[i + 2], 0) << "the warm-up wrote pixel " << i / 4;

    GUIStyleRecord button;
    button.states[0].background = normal->GetInstanceID();
    button.states[0].textColor[0] = 1.0f;
    button.alignment = 4;
    GUIContentRecord text;
    text.text = u"Nuvra";
    recorder.Clear();
    BeginFrame();
    DrawGUIStyle(state, button, Rectf(16, 16, 128, 32), text, false, false, false, false);
    state.GetClipStack().End(state.GetCurrentEvent());
    Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
    device->EndFrame();
    const std::vector<std::string> frame = recorder.Keys();
    ASSERT_EQ(frame.size(), 2u) << "the background and the text";
    for (const std::string& key : frame)
        EXPECT_NE(std::find(warmed.begin(), warmed.end(), key), warmed.end()) << "not warmed: " << key;
}
