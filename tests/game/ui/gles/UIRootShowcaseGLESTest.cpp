// The game's UI root on a 1136 x 640 screen, drawn by its own UI camera through the OpenGL ES
// device into a render texture of the screen's size: the showcase window is shown by id, which
// loads its prefab from a bundle of the window-prefab writer (fetched from a local file through
// the host's web transport), attaches it to its layer root and localizes its texts; the sprite
// cache gets the gem picture from the same bundle. One frame (two: the inline picture is placed
// in the update after the text's rebuild) is read back, written as "ui-showcase.png" and checked
// at key pixels within 2 of colours computed from the window's inputs: the sliced frame's band
// and centre, the button, the gradient's four corners, the inline picture and the title's markup
// colour. A backdrop camera clears the texture first (the UI camera clears depth only).
#include "engine/gfx/textures/Texture.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/scripting/api/graphics/TextGenerator.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/Font.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/ui/InlineImageInfo.h"
#include "game/ui/InlineImageText.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/UILayer.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/gles/UIRootFrameFixture.h"
#include "tools/windows/WindowPrefabWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using L = ShowcaseLayout;
using NuvraEngine::Vector2;

constexpr int kWidth = 1136;
constexpr int kHeight = 640;
// The scaler matches the width on a screen wider than 16:9: canvas units to pixels.
constexpr float kScale = float(kWidth) / UIMgr::kReferenceWidth;

// The frame pixel of a point in canvas units from the canvas's centre.
struct FramePoint
{
    int x, y;
};
FramePoint ToFrame(Vector2 canvas)
{
    return {int(std::floor(kWidth * 0.5f + canvas.x * kScale)), int(std::floor(kHeight * 0.5f + canvas.y * kScale))};
}

uint8_t ToByte(float channel)
{
    return uint8_t(std::clamp(channel, 0.0f, 1.0f) * 255.0f);
}

// The gradient effect's colour of a vertex at the fractions (s, t) of the element (left to
// right, bottom to top) on a white graphic, one channel.
uint8_t GradientVertex(int channel, float s, float t)
{
    const float vertical = L::kGradientBottom[channel] + (L::kGradientTop[channel] - L::kGradientBottom[channel]) * t;
    const float horizontal = L::kGradientLeft[channel] + (L::kGradientRight[channel] - L::kGradientLeft[channel]) * s;
    return ToByte(vertical * horizontal);
}

// The colour the rasterizer gives a pixel centre at the fractions (s, t) of the gradient quad:
// the vertex colours interpolated over the quad's triangle (bottom-left, top-left, top-right)
// above the diagonal or (top-right, bottom-right, bottom-left) below it.
void GradientPixel(float s, float t, uint8_t rgb[3])
{
    for (int c = 0; c < 3; ++c)
    {
        const float bl = GradientVertex(c, 0, 0), tl = GradientVertex(c, 0, 1);
        const float tr = GradientVertex(c, 1, 1), br = GradientVertex(c, 1, 0);
        const float value = t >= s ? bl + t * (tl - bl) + s * (tr - tl) : bl + s * (br - bl) + t * (tr - br);
        rgb[c] = uint8_t(std::lround(value));
    }
}

class UIRootShowcaseGLESTest : public UIRootFrameFixture
{
protected:
    UIRootShowcaseGLESTest() : UIRootFrameFixture(kWidth, kHeight) {}

    void ShipShowcase()
    {
        std::string error;
        const std::vector<uint8_t> bundle = BuildShowcaseWindowBundle("showcase", error);
        ASSERT_FALSE(bundle.empty()) << error;
        ShipBundle(bundle, "showcase");
    }

    // The number of frame pixels in the canvas rectangle within 2 of rgb.
    int CountNear(Vector2 centre, Vector2 size, const uint8_t* rgb) const
    {
        const FramePoint low = ToFrame({centre.x - size.x * 0.5f, centre.y - size.y * 0.5f});
        const FramePoint high = ToFrame({centre.x + size.x * 0.5f, centre.y + size.y * 0.5f});
        int count = 0;
        for (int y = low.y; y < high.y; ++y)
            for (int x = low.x; x < high.x; ++x)
                count += Near(x, y, rgb) ? 1 : 0;
        return count;
    }

};
} // namespace

TEST_F(UIRootShowcaseGLESTest, TheRootDrawsTheShowcaseWindowLoadedFromItsBundle)
{
    ShipShowcase();
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    // The engine starts the manager in the first frame: the root is built then.
    Frame();
    ASSERT_EQ(ui->GetLayerRootCount(), kUILayerCount - 1);
    // The scaler's frame update sizes the screen canvas for the screen.
    ui->GetScaler()->Update();
    AddBackdrop();
    DrawWithUICamera(ui);

    // Shown by id: loaded from the bundle, attached to its layer root, its texts localized.
    ui->ShowWindow(L::kWindowId, nullptr);
    PumpUntil([&] { return ui->IsWindowVisible(L::kWindowId); });
    FixtureWindow* window = nullptr;
    ASSERT_TRUE(ui->TryGetWindow(L::kWindowId, window));
    ASSERT_TRUE(window->IsShown());
    EXPECT_EQ(window->get_transform()->get_parent(),
              ui->GetLayerRoot(static_cast<int32_t>(UIMgr::kDefaultLayer))->get_transform());

    // The sprite cache's picture, from the same bundle.
    auto* holder = Runtime::New<ObjectHolder>();
    CoroutineMgr::StartRoutine(ResUpdateMgr::LoadAssetRoutine<NuvraEngine::Sprite>(Text(L::kGemSprite), holder));
    PumpUntil([&] { return holder->get_Value() != nullptr; });
    auto* gem = dynamic_cast<NuvraEngine::Sprite*>(holder->get_Value());
    ASSERT_NE(gem, nullptr);
    auto* cached = System::ArrayOf<NuvraEngine::Sprite*>::New(1);
    cached->At(0) = gem;
    UIAssetCache::CacheSprites(cached);

    NuvraEngine::GameObject* root = window->get_gameObject();
    NuvraEngine::UI::Text* title = nullptr;
    InlineImageText* gems = nullptr;
    auto* texts = root->GetComponentsInChildren<NuvraEngine::UI::Text>(true);
    for (int32_t i = 0; i < texts->GetLength(); ++i)
    {
        if (auto* pictures = dynamic_cast<InlineImageText*>(texts->At(i)))
            gems = pictures;
        else
            title = texts->At(i);
    }
    ASSERT_NE(title, nullptr);
    ASSERT_NE(gems, nullptr);
    // The title's tag became the palette's colour 9 around its text.
    EXPECT_EQ(Utf8(title->get_text()), "<color='#FFC015FF'>Showcase</color>");
    NuvraEngine::Font* font = OSFontWithMaterial();
    ASSERT_NE(font, nullptr);
    title->set_font(font);
    gems->set_font(font);

    // The text's rebuild finds the picture tag; the next update places the picture.
    Frame();
    ASSERT_TRUE(RenderFrame());
    ASSERT_EQ(gems->GetPlaceholders()->GetCount(), 1);
    const InlineImageInfo* tag = gems->GetPlaceholders()->Get(0);
    const NuvraEngine::Vector3 first = tag->firstVertexPosition;
    const NuvraEngine::Vector3 last = tag->lastVertexPosition;
    gems->Update();
    ASSERT_EQ(gems->GetImages()->GetCount(), 1);
    Frame();
    ASSERT_TRUE(RenderFrame());
    std::string writeError;
    EXPECT_TRUE(WritePng("ui-showcase.png", writeError)) << writeError;

    struct Key
    {
        const char* what;
        Vector2 canvas;
        uint8_t rgb[3];
    };
    const float halfWidth = L::kFrameSize.x * 0.5f;
    const float halfHeight = L::kFrameSize.y * 0.5f;
    const float band = L::kFrameBorder * 0.5f;
    // The centre quad stretches the sprite's inner texels: filtered, the band's colour reaches
    // half a stretched texel into it (a few units more for the margin).
    const float inner =
        0.5f * (L::kFrameSize.x - 2 * L::kFrameBorder) / float(L::kFrameSpriteSize - 2 * L::kFrameBorder) + 4;
    const auto& fill = L::kFrameFill;
    const auto& edge = L::kFrameEdge;
    const auto& button = L::kButtonFill;
    const auto& gemFill = L::kGemFill;
    // The picture's centre: right of the tag's collapsed quad, raised by the tag's offset.
    const Vector2 picture{L::kGemsCentre.x + last.x + L::kGemSize * 0.5f,
                          L::kGemsCentre.y + last.y + (first.y - last.y) * 0.5f + L::kGemOffset};
    const Key keys[] = {
        {"the background outside the window's frame",
         {-halfWidth - 40, 0},
         {kBackground[0], kBackground[1], kBackground[2]}},
        {"the frame's left band", {-halfWidth + band, 0}, {edge.r, edge.g, edge.b}},
        {"the frame's top band", {0, halfHeight - band}, {edge.r, edge.g, edge.b}},
        {"the frame's bottom-right corner", {halfWidth - band, -halfHeight + band}, {edge.r, edge.g, edge.b}},
        {"the frame's centre past its blend with the left band",
         {-halfWidth + L::kFrameBorder + inner, 0},
         {fill.r, fill.g, fill.b}},
        {"the frame's centre", {0, -20}, {fill.r, fill.g, fill.b}},
        {"the button", L::kButtonCentre, {button.r, button.g, button.b}},
        {"the inline picture", picture, {gemFill.r, gemFill.g, gemFill.b}},
    };
    for (const Key& key : keys)
    {
        const FramePoint p = ToFrame(key.canvas);
        EXPECT_TRUE(Near(p.x, p.y, key.rgb)) << key.what << ": " << Describe(p.x, p.y);
    }

    // The gradient's corners, three pixels inside, against the rasterized vertex colours.
    const FramePoint low = ToFrame({L::kGradientCentre.x - L::kGradientSize.x * 0.5f,
                                    L::kGradientCentre.y - L::kGradientSize.y * 0.5f});
    const float left = kWidth * 0.5f + (L::kGradientCentre.x - L::kGradientSize.x * 0.5f) * kScale;
    const float bottom = kHeight * 0.5f + (L::kGradientCentre.y - L::kGradientSize.y * 0.5f) * kScale;
    const float width = L::kGradientSize.x * kScale, height = L::kGradientSize.y * kScale;
    const FramePoint high = ToFrame({L::kGradientCentre.x + L::kGradientSize.x * 0.5f,
                                     L::kGradientCentre.y + L::kGradientSize.y * 0.5f});
    const FramePoint corners[] = {{low.x + 3, low.y + 3}, {low.x + 3, high.y - 3}, {high.x - 3, high.y - 3},
                                  {high.x - 3, low.y + 3}};
    const char* names[] = {"bottom-left", "top-left", "top-right", "bottom-right"};
    for (int i = 0; i < 4; ++i)
    {
        uint8_t expected[3];
        GradientPixel((corners[i].x + 0.5f - left) / width, (corners[i].y + 0.5f - bottom) / height, expected);
        EXPECT_TRUE(Near(corners[i].x, corners[i].y, expected))
            << "the gradient's " << names[i] << " corner, expected " << int(expected[0]) << " " << int(expected[1])
            << " " << int(expected[2]) << ": " << Describe(corners[i].x, corners[i].y);
    }

    // The title's glyphs in the markup's colour, none in the text's own white.
    const uint8_t markup[3] = {255, 192, 21};
    const uint8_t white[3] = {255, 255, 255};
    EXPECT_GT(CountNear(L::kTitleCentre, L::kTitleSize, markup), 200);
    EXPECT_EQ(CountNear(L::kTitleCentre, L::kTitleSize, white), 0);
}
