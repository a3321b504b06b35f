// The frame check on the window bench at 1136 x 640: the bench's list window with one planted
// fault of each kind (its title moved across the screen's top edge, a button and a plate taking
// clicks through a click handler without caption or icon, grey text on a grey plate, a text under
// an opaque image drawn after it, a white image without a sprite, a text whose lines run past its
// rectangle) gives one new row of each kind, naming the element's path and its rectangle in window
// points; a plate parked wholly off the screen gives none, nor a grey-on-grey labelled plate
// wholly under an opaque lid drawn after it, nor an image or a button's icon that draws only its
// override sprite. The contrast ratio is that of relative luminance.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/DoubleClickListener.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/BenchListWindow.h"
#include "tools/windows/bench/FrameCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace
{
using NuvraEngine::Color;
using NuvraEngine::GameObject;

class FrameCheckGLESTest : public WindowBenchFrameFixture
{
protected:
    FrameCheckGLESTest() : WindowBenchFrameFixture(BenchListLayout::kWindowId) {}

    // An element under parent, centred at (x, y) of the parent's rectangle, of size (w, h).
    GameObject* Element(const char* name, GameObject* parent, float x, float y, float w, float h)
    {
        GameObject* element = NewObject(name, parent);
        auto* rect = Add<NuvraEngine::RectTransform>(element);
        rect->set_anchorMin(NuvraEngine::Vector2{0.5f, 0.5f});
        rect->set_anchorMax(NuvraEngine::Vector2{0.5f, 0.5f});
        rect->set_sizeDelta(NuvraEngine::Vector2{w, h});
        rect->set_anchoredPosition(NuvraEngine::Vector2{x, y});
        Add<NuvraEngine::CanvasRenderer>(element);
        return element;
    }

    NuvraEngine::UI::Image* Plate(const char* name, GameObject* parent, float x, float y, float w, float h, Color colour)
    {
        auto* image = Add<NuvraEngine::UI::Image>(Element(name, parent, x, y, w, h));
        image->set_color(colour);
        return image;
    }

    NuvraEngine::UI::Text* Label(const char* name, GameObject* parent, float x, float y, float w, float h,
                                 const char* value, Color colour)
    {
        auto* text = Add<NuvraEngine::UI::Text>(Element(name, parent, x, y, w, h));
        text->set_fontSize(20);
        text->set_color(colour);
        text->set_text(System::String::NewUtf8(value));
        return text;
    }

    std::vector<FrameFault> Check()
    {
        bench->Frames(2);
        EXPECT_TRUE(bench->Draw());
        return bench->CheckFrame("window 199");
    }
};

TEST(FrameCheckContrastTest, TheRatioIsThatOfRelativeLuminance)
{
    struct Case
    {
        float a[3];
        float b[3];
        double ratio;
    };
    const Case cases[] = {
        {{0, 0, 0}, {1, 1, 1}, 21.0},
        {{1, 1, 1}, {0, 0, 0}, 21.0},
        {{0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, 1.0},
        // Mid grey on white sits just under the 4.5 a text needs.
        {{0.4667f, 0.4667f, 0.4667f}, {1, 1, 1}, 4.48},
        {{1, 0, 0}, {0, 0, 0}, 5.25},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.02) << c.a[0] << " " << c.a[1] << " " << c.a[2];
}

TEST_F(FrameCheckGLESTest, EachPlantedFaultGivesOneRowNamingItsPathAndRectangle)
{
    std::string error;
    ASSERT_TRUE(bench->Start(WindowBench::OwnFixtures(), error)) << error;
    ASSERT_TRUE(bench->Open(BenchListLayout::kWindowId));
    BenchListWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(BenchListLayout::kWindowId, window));
    std::set<std::string> before;
    for (const FrameFault& fault : Check())
        before.insert(fault.Line());

    GameObject* root = window->get_gameObject();
    auto* title = static_cast<NuvraEngine::RectTransform*>(window->GetTitle()->get_transform());
    // The title across the screen's top edge; a plate parked wholly off the screen is no fault.
    title->set_anchoredPosition(NuvraEngine::Vector2{BenchListLayout::kTitleCentre.x, BenchListLayout::kTitleCentre.y + 50.0f});
    Plate("Parked", root, 1000.0f, 0.0f, 80.0f, 40.0f, Color{0.1f, 0.1f, 0.4f, 1.0f});
    const Color dark{0.05f, 0.05f, 0.1f, 1.0f};
    Add<NuvraEngine::UI::Button>(Plate("Blank", root, -400.0f, -200.0f, 80.0f, 40.0f, Color{0.1f, 0.1f, 0.4f, 1.0f})->get_gameObject());
    // A control of its own kind: a plate that takes taps through a click handler, uncaptioned.
    auto* tapped = Plate("BlankTap", root, -400.0f, -120.0f, 80.0f, 40.0f, Color{0.1f, 0.1f, 0.4f, 1.0f});
    tapped->set_raycastTarget(true);
    Add<DoubleClickListener>(tapped->get_gameObject());
    GameObject* grey = Plate("GreyPlate", root, -200.0f, -200.0f, 200.0f, 60.0f, Color{0.5f, 0.5f, 0.5f, 1.0f})->get_gameObject();
    Label("GreyText", grey, 0.0f, 0.0f, 200.0f, 60.0f, "Grey on grey", Color{0.56f, 0.56f, 0.56f, 1.0f});
    Label("Hidden", root, 0.0f, -200.0f, 160.0f, 40.0f, "Under the lid", Color{1, 1, 1, 1});
    Plate("Lid", root, 0.0f, -200.0f, 200.0f, 60.0f, dark);
    // A labelled plate wholly under a lid drawn after it: hidden as a whole, no row.
    GameObject* underPlate = Plate("UnderPlate", root, 0.0f, -120.0f, 100.0f, 30.0f, Color{0.5f, 0.5f, 0.5f, 1.0f})->get_gameObject();
    Label("UnderText", underPlate, 0.0f, 0.0f, 100.0f, 30.0f, "Kept below", Color{0.52f, 0.52f, 0.52f, 1.0f});
    Plate("UnderLid", root, 0.0f, -120.0f, 120.0f, 40.0f, dark);
    Plate("Plain", root, 200.0f, -200.0f, 40.0f, 40.0f, Color{1, 1, 1, 1});
    GameObject* cutPlate = Plate("CutPlate", root, 340.0f, -200.0f, 220.0f, 40.0f, dark)->get_gameObject();
    Label("Long", cutPlate, 0.0f, 0.0f, 200.0f, 24.0f,
          "one two three four five six seven eight nine ten eleven twelve thirteen fourteen", Color{1, 1, 1, 1});

    // Images that draw only their override sprite (a shown entry's icon): neither a missing
    // sprite nor an uncaptioned button.
    UISpriteSet sprites;
    UISpriteSpec spec;
    spec.name = "planted_icon";
    spec.fill = ColorRGBA32(40, 90, 160, 255);
    NuvraEngine::Sprite* icon = sprites.Add(spec);
    ASSERT_NE(icon, nullptr);
    Plate("Overridden", root, 260.0f, -120.0f, 40.0f, 40.0f, Color{1, 1, 1, 1})->set_overrideSprite(icon);
    GameObject* iconButton = Plate("IconButton", root, 340.0f, -120.0f, 60.0f, 40.0f, Color{0.1f, 0.1f, 0.4f, 1.0f})->get_gameObject();
    Add<NuvraEngine::UI::Button>(iconButton);
    Plate("ButtonIcon", iconButton, 0.0f, 0.0f, 30.0f, 30.0f, Color{1, 1, 1, 1})->set_overrideSprite(icon);

    std::vector<FrameFault> planted;
    for (const FrameFault& fault : Check())
        if (before.count(fault.Line()) == 0)
            planted.push_back(fault);
    struct Expected
    {
        const char* kind;
        const char* element;
    };
    const Expected expected[] = {{"off screen", "/Title"},   {"no caption", "/Blank"},     {"no caption", "/BlankTap"},
                                 {"low contrast", "/GreyText"}, {"covered", "/Hidden"}, {"missing sprite", "/Plain"},
                                 {"cut", "/Long"}};
    std::string rows;
    for (const FrameFault& fault : planted)
        rows += fault.Line() + "\n";
    EXPECT_EQ(planted.size(), std::size(expected)) << rows;
    for (const Expected& e : expected)
    {
        const auto found = std::find_if(planted.begin(), planted.end(), [&](const FrameFault& fault) {
            return fault.kind == e.kind && fault.path.size() >= std::strlen(e.element) &&
                   fault.path.compare(fault.path.size() - std::strlen(e.element), std::string::npos, e.element) == 0;
        });
        ASSERT_NE(found, planted.end()) << e.kind << " " << e.element << " in\n" << rows;
        EXPECT_EQ(found->window, "window 199");
        if (std::string(e.element) == "/Blank")
        {
            // Centred 400 left of and 200 below the screen's centre (568, 320), 80 x 40, in the
            // canvas's units (its 960-wide reference over the 1136 points).
            const float scale = 1136.0f / UIMgr::kReferenceWidth;
            EXPECT_LE(std::abs(found->x - int(568 - 440 * scale)), 2) << found->Line();
            EXPECT_LE(std::abs(found->y - int(320 + 180 * scale)), 2) << found->Line();
            EXPECT_LE(std::abs(found->width - int(80 * scale)), 2) << found->Line();
            EXPECT_LE(std::abs(found->height - int(40 * scale)), 2) << found->Line();
        }
    }
}
} // namespace
