// One GUI pass of a script behaviour drawn headless through the OpenGL ES device into a 320 x 240
// render texture, in the engine's default skin of the built-in resources: a window holding a
// label, a button, a toggle that is on, a slider, a text field and a scroll view with a vertical
// scrollbar. The frame is written as "gui-controls.png" (upright) for a person to look at; key
// pixels of the skin's own colours are checked within 2.
#include "engine/ui/imgui/BuiltinTexture2D.h"
#include "engine/ui/imgui/GUIDrawingResources.h"
#include "apps/player/FrameFileWriter.h"
#include "engine/core/Files/FileSystem.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "engine/serialize/PathNamePersistentManager.h"
#include "engine/serialize/assets/BuiltinResourceManager.h"
#include "engine/ui/imgui/GUI.h"
#include "engine/ui/imgui/GUIAutoLayout.h"
#include "engine/ui/imgui/GUIContent.h"
#include "engine/ui/imgui/GUISkin.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "engine/ui/text/TextMeshCache.h"
#include "platform/runtime/System/MulticastDelegate.h"
#include "tests/engine/core/Utilities/TemporaryFolder.h"
#include "tests/engine/ui/imgui/GUIPassTestSupport.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"
#include "tests/support/ScriptFieldSerialization.h"
#include "tools/builtin/BuiltinResourcesWriter.h"
#include "tools/imgui/GUIDefaultSkinWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using NuvraEngine::GUI;
using NuvraEngine::Rect;

namespace
{
constexpr int kWidth = 320, kHeight = 240;

// Kept outside the window function, which runs anew on each pass: the offset that OpenScrollView
// returns is passed back in on the next one. It starts at zero, so the frame shows the top of the
// list.
NuvraEngine::Vector2 g_Scroll{0, 0};

// The window's contents, in the window's coordinates.
void ControlsWindow(int32_t)
{
    using NuvraEngine::GUISkin;
    // The results of the button, toggle, slider and text field are dropped and their values are
    // constants, so a pass draws the same controls whatever came before. The pixel checks in the
    // test rely on these rectangles.
    GUISkin* skin = GUI::get_skin();
    GUI::Label(Rect{10, 22, 200, 20}, System::String::NewUtf8("Label in the default skin"));
    GUI::Button(Rect{10, 46, 120, 26}, System::String::NewUtf8("Button"));
    GUI::Toggle(Rect{140, 50, 120, 18}, true, NuvraEngine::GUIContent::TempText(System::String::NewUtf8("Toggle")),
                skin->get_toggle());
    GUI::HorizontalSlider(Rect{10, 82, 280, 12}, 0.5f, 0.0f, 1.0f, skin->GetBuiltinStyle(GUISkin::kHorizontalSlider),
                          skin->GetBuiltinStyle(GUISkin::kHorizontalSliderThumb));
    GUI::TextField(Rect{10, 102, 280, 22}, System::String::NewUtf8("Text field"), -1,
                   skin->GetBuiltinStyle(GUISkin::kTextField));
    // The content is 200 high in a view of 80, so it overflows downwards and needs the vertical
    // scrollbar. Its width of 260 is less than the view's 280.
    g_Scroll = GUI::OpenScrollView(Rect{10, 132, 280, 80}, g_Scroll, Rect{0, 0, 260, 200}, false, false,
                                   skin->GetBuiltinStyle(GUISkin::kHorizontalScrollbar),
                                   skin->GetBuiltinStyle(GUISkin::kVerticalScrollbar), skin->get_box());
    // The last label starts at 4 + 24 * 7 = 172 and ends at 192, inside the content height of 200.
    for (int i = 0; i < 8; ++i)
        GUI::Label(Rect{4, 4 + 24.0f * float(i), 240, 20},
                   System::String::NewUtf8(("Scrolled line " + std::to_string(i + 1)).c_str()));
    // Closes the group opened by OpenScrollView; the two calls must stay paired within the same
    // pass.
    GUI::CloseScrollView(true);
}
} // namespace

class GUIControlsScript : public NuvraEngine::MonoBehaviour
{
public:
    void OnGUI()
    {
        // ControlsWindow is a free function, so the delegate has no target object.
        auto* contents = System::Delegate::Of<&ControlsWindow>(Runtime::ClassOf<NuvraEngine::WindowFunction>(), nullptr);
        // The window covers x 10 to 310 and y 8 to 232 of the 320 x 240 target. A control's place
        // in the frame is its own rectangle moved by (10, 8): the button at (10, 46) starts at
        // (20, 54).
        GUI::ShowWindow(1, Rect{10, 8, 300, 224}, contents,
                        NuvraEngine::GUIContent::TempText(System::String::NewUtf8("IMGUI window")),
                        GUI::get_skin()->get_window());
    }
    static void RegisterClass(Runtime::ClassBuilder<GUIControlsScript>& builder)
    {
        builder.Method<&GUIControlsScript::OnGUI>("OnGUI");
    }
};

namespace
{
// The built-in resources file with the GUI shaders, the built-in font and the default skin,
// written and registered once for the process.
void LoadBuiltinResourcesOnce()
{
    static bool loaded = false;
    if (loaded)
        return;
    // Set before the work is done, so a failed first attempt is not repeated by a later call.
    loaded = true;
    InstallScriptFieldSerialization();
    if (GetFileSystem() == nullptr)
        CreateFileSystem();
    // A fatal assertion only leaves this function, so the caller has to check for the failure
    // itself.
    ASSERT_FALSE(ProcessTemporaryFolder().empty());
    const std::string path = ProcessTemporaryFolder() + "/" + BuiltinResourcesWriter::kFileName;
    {
        // The block ends the writers' lives before the finished file is mapped and registered
        // below.
        BuiltinResourcesWriter resources;
        ASSERT_TRUE(resources.IsValid());
        GUIDefaultSkinWriter skin;
        std::string error;
        ASSERT_TRUE(skin.AddTo(resources, error)) << error;
        ASSERT_TRUE(resources.Write(path, error)) << error;
    }
    PersistentManager* persistent = GetPersistentManagerPtr();
    if (persistent == nullptr)
        persistent = CreatePathNamePersistentManager();
    // The library's name must lead to the file just written before the resources are registered
    // and the built-in textures set up from them.
    persistent->SetPathRemap("library/nuvra default resources", path.c_str());
    GetBuiltinResourceManager().RegisterResources();
    Nuvra::InitializeBuiltinTextures();
}

class GUIFrameGLESTest : public GUIPassTest
{
protected:
    void SetUp() override
    {
        Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("ApiTests.dll");
        // Class registration lasts for the process while SetUp runs for each test, so the class is
        // looked up first and registered only once.
        if (Runtime::MetadataRegistry::FindClass(tests, "Tests", "GUIControlsScript") == nullptr)
            Runtime::RegisterClass<GUIControlsScript, NuvraEngine::MonoBehaviour>(tests, "Tests", "GUIControlsScript");
        device = &gles_device_test::Device();
        device->InvalidateState();
        // Carries a fatal failure of the helper over to SetUp, which makes GoogleTest skip the
        // test body.
        ASSERT_NO_FATAL_FAILURE(LoadBuiltinResourcesOnce());
        target = Nuvra::CreateRenderTextureObject();
        target->SetWidth(kWidth);
        target->SetHeight(kHeight);
        target->SetDepthFormat(0);
    }
    void TearDown() override
    {
        TextRenderingPrivate::FlushTextMeshCache();
        target->Release();
        DestroySingleObject(target);
        device->InvalidateState();
    }

    // One repaint over a black target; the pixels with row 0 at the top, the frame kept as a PNG.
    std::vector<uint8_t> RenderFrame(const char* name)
    {
        device->BeginFrame();
        // The target has to be active before the viewport and the clear, so that both apply to it.
        // The opaque black gives the translucent skin images a known colour to blend over.
        EXPECT_TRUE(Nuvra::RenderTexture::SetActive(target, 0, -1, 0));
        device->SetViewport(RectInt{0, 0, kWidth, kHeight});
        device->Clear(kGfxClearAll, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
        Repaint();
        std::vector<uint8_t> bottomUp(size_t(kWidth * kHeight * 4), 0);
        // The image wraps the vector's memory, so the readback fills bottomUp directly. It has to
        // happen while the target is still active.
        ImageReference image(kWidth, kHeight, kWidth * 4, 4, bottomUp.data());
        EXPECT_TRUE(device->ReadbackImage(image, 0, 0, kWidth, kHeight, 0, 0));
        Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
        device->EndFrame();
        std::string error;
        const std::string file = (std::filesystem::current_path() / name).string();
        EXPECT_TRUE(WritePngRGBA(file, kWidth, kHeight, bottomUp.data(), error)) << error;
        std::vector<uint8_t> topDown(bottomUp.size());
        // Turns the rows over so that the checks can use GUI coordinates: row 0 is copied from row
        // 239, which starts at byte 239 * 1280 = 305920.
        for (int y = 0; y < kHeight; ++y)
            std::copy_n(&bottomUp[size_t((kHeight - 1 - y) * kWidth * 4)], kWidth * 4, &topDown[size_t(y * kWidth * 4)]);
        return topDown;
    }

    // Borrowed from the device test support and never destroyed here; the render texture below is
    // created in SetUp and destroyed in TearDown.
    GfxDeviceGLES* device = nullptr;
    Nuvra::RenderTexture* target = nullptr;
};

void ExpectPixel(const std::vector<uint8_t>& pixels, int x, int y, int grey, const char* what)
{
    // Four bytes per pixel: (24, 58) starts at byte (58 * 320 + 24) * 4 = 74336. The point must
    // lie inside the frame, and alpha is not compared.
    const uint8_t* p = &pixels[size_t((y * kWidth + x) * 4)];
    for (int c = 0; c < 3; ++c)
        EXPECT_LE(std::abs(int(p[c]) - grey), 2)
            << what << " at " << x << ", " << y << ": " << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
}
} // namespace

TEST_F(GUIFrameGLESTest, AWindowOfControlsDrawsInTheDefaultSkin)
{
    ASSERT_NE(GetGUIDefaultSkin(), nullptr) << "the default skin of the built-in resources";
    // The behaviour must exist before RenderFrame, whose repaint calls its OnGUI.
    Add<GUIControlsScript>(NewObject("controls"));
    const std::vector<uint8_t> pixels = RenderFrame("gui-controls.png");
    // The skin's greys; its translucent images blend over what is below (black, then the window).
    ExpectPixel(pixels, 5, 5, 0, "outside the window");
    // 45 * 230 / 255 over black is 40.6, which rounds to 41.
    ExpectPixel(pixels, 300, 30, 41, "the window's fill, 45 at alpha 230");
    ExpectPixel(pixels, 11, 120, 110, "the window's frame");
    ExpectPixel(pixels, 24, 58, 80, "the button's fill");
    ExpectPixel(pixels, 150, 63, 160, "the toggle's box");
    ExpectPixel(pixels, 157, 67, 230, "the mark of a toggle that is on");
    ExpectPixel(pixels, 40, 96, 60, "the slider's track");
    // The slider spans x 20 to 300 in the frame, so the value 0.5 puts the thumb's centre at 160.
    ExpectPixel(pixels, 160, 96, 150, "the slider's thumb at the middle");
    ExpectPixel(pixels, 290, 121, 20, "the text field's fill");
    // 40 * 200 / 255 plus 41 * 55 / 255 of the window's fill gives about 40.
    ExpectPixel(pixels, 150, 215, 40, "the scroll view's box, 40 at alpha 200 over the window");
    ExpectPixel(pixels, 292, 150, 120, "the vertical scrollbar's thumb at the top");
    // 30 * 200 / 255 plus 40 * 55 / 255 of the box gives about 32. The point lies below the thumb,
    // which is at the top because the scroll offset is zero.
    ExpectPixel(pixels, 292, 200, 32, "the scrollbar's track, 30 at alpha 200 over the box");
    // Glyph edges are not pinned to exact pixels, so the test counts bright ones over the label's
    // rectangle, x 20 to 220 and y 30 to 50. The fill there is about 41, far below the limit of
    // 180, and more than 100 of the 4000 pixels must pass it.
    int lit = 0;
    for (int y = 30; y < 50; ++y)
        for (int x = 20; x < 220; ++x)
            lit += pixels[size_t((y * kWidth + x) * 4)] > 180 ? 1 : 0;
    EXPECT_GT(lit, 100) << "the label's light text";
}
