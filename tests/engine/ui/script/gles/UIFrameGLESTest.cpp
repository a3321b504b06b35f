// One frame of UI script components on a 160 x 120 camera-mode canvas, drawn through the OpenGL
// ES device with our "UI/Default" shader: a raw image, a mask inside a mask (the inner content
// larger than both), a rect mask clipping a long text, and a rich text. Pixels outside every mask
// and element keep the camera's background; the frame is written as "ui-frame.png".
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/script/gles/UIFrameGLESTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace NuvraEngine;

namespace
{
class UIFrameGLESTest : public UIFrameGLESFixture
{
protected:
    UIFrameGLESTest() : UIFrameGLESFixture(160, 120) {}
};

TEST_F(UIFrameGLESTest, CameraCanvasDrawsMasksAndClipsAndKeepsTheBackgroundOutside)
{
    GameObject* canvasObject = CameraCanvas();
    ASSERT_NE(canvasObject, nullptr);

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
    EXPECT_TRUE(RenderFrame());
    std::string writeError;
    EXPECT_TRUE(WritePng("ui-frame.png", writeError)) << writeError;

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
