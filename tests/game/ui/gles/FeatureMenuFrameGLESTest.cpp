// Window 21 drawn at 1136 x 640 through the OpenGL ES device at main level 17: the seven
// functions' titles in DejaVu Sans side by side along the row the grid lays out, each kind label
// in its kind's colour, and the three functions from level 19 on showing their lock texts below
// their hidden buttons; each text found by its colour inside its rectangle; the frame written as
// "window-021.png".
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/features/entries/views/EntryWindows.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/FunctionMenuMgr.h"
#include "game/features/featuremenu/FeatureMenuMgr.h"
#include "game/features/featuremenu/views/FeatureMenuWindow.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/script/gles/UIFrameGLESTestSupport.h"
#include "tests/game/framework/EchoTextSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using NuvraEngine::GameObject;
using UIText = NuvraEngine::UI::Text;

namespace
{
constexpr int kMenuWidth = 1136;
constexpr int kMenuHeight = 640;
constexpr uint16_t kMenuLevel = 17;

// Puts the menu's shared state in place for one test. The constructor clears the singletons,
// registers the classes the window needs and installs its own text source; the destructor puts the
// earlier source back and clears the singletons again, so neither the level nor the texts leak
// into the next test.
class FeatureMenuFrameGLESTest : public UIFrameGLESFixture
{
protected:
    FeatureMenuFrameGLESTest() : UIFrameGLESFixture(kMenuWidth, kMenuHeight)
    {
        Reset();
        RegisterEntryListClasses();
        RegisterEntryWindowClasses();
        RegisterFeatureMenuClasses();
        RegisterFeatureMenuWindowClasses();
        previousSource = TextUtil::GetTextSource();
        TextUtil::SetTextSource(&texts);
        const char* titles[] = {"Level", "Advance", "Forge", "Skills", "Drill", "Grade", "Train"};
        const int32_t keys[] = {20826, 20244, 21452, 20714, 21033, 21578, 20766};
        // The two arrays pair up by index, so their order must match: i = 2 stores "Forge" under
        // 21452.
        for (int32_t i = 0; i < 7; ++i)
            texts.Set(static_cast<uint32_t>(keys[i]), titles[i]);
        texts.Set(21500, "Grow");
        texts.Set(21499, "Gear");
        texts.Set(21498, "Mind");
        texts.Set(FeatureMenuWindow::kLockText, "Lv.");
    }
    ~FeatureMenuFrameGLESTest() override
    {
        // The global source points at the member texts, which is destroyed once this body ends.
        // Restoring the earlier source here keeps that pointer from dangling.
        TextUtil::SetTextSource(previousSource);
        Reset();
    }
    static void Reset()
    {
        FunctionMenuMgr::DestroyInstance();
        EntryListMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
    }
    // Makes a centred label as wide as a grid cell. It has no font yet; the test hands fonts out
    // to the whole tree later.
    UIText* Label(const char* name, GameObject* parent, float y, int size)
    {
        UIText* text = Element(name, parent, 0, y, 140, 36)->AddComponent<UIText>();
        text->set_fontSize(size);
        text->set_alignment(4); // middle centre
        return text;
    }
    // The frame rectangle of a text's rect (canvas pixels are frame pixels, centred).
    void FrameRect(UIText* text, GameObject* canvas, int& x0, int& y0, int& x1, int& y1) const
    {
        auto* corners = System::ArrayOf<NuvraEngine::Vector3>::New(4);
        static_cast<NuvraEngine::RectTransform*>(text->get_transform())->GetWorldCorners(corners);
        // The bounds start inverted, so the first corner replaces all four.
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (int32_t i = 0; i < 4; ++i)
        {
            // Going back to canvas space removes the canvas's own placement and scale in the
            // world, leaving pixels measured from its centre.
            const NuvraEngine::Vector3 local = canvas->get_transform()->InverseTransformPoint(corners->At(i));
            minX = std::min(minX, local.x);
            maxX = std::max(maxX, local.x);
            minY = std::min(minY, local.y);
            maxY = std::max(maxY, local.y);
        }
        // Rounding outwards keeps partly covered edge pixels: minX = -70.5 gives 497.5 and so 497,
        // maxX = 69.5 gives 637.5 and so 638. Clamping keeps the later pixel reads inside the
        // frame, and a rectangle wholly outside it becomes empty.
        x0 = std::clamp(int(std::floor(kMenuWidth * 0.5f + minX)), 0, kMenuWidth);
        x1 = std::clamp(int(std::ceil(kMenuWidth * 0.5f + maxX)), 0, kMenuWidth);
        // The y axis is not flipped, so row 0 is the canvas's bottom edge.
        y0 = std::clamp(int(std::floor(kMenuHeight * 0.5f + minY)), 0, kMenuHeight);
        y1 = std::clamp(int(std::ceil(kMenuHeight * 0.5f + maxY)), 0, kMenuHeight);
    }
    // The pixels of the text's own colour (within 40) inside its rectangle.
    int TextPixels(UIText* text, GameObject* canvas) const
    {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        FrameRect(text, canvas, x0, y0, x1, y1);
        const NuvraEngine::Color c = text->get_color();
        // Channels go from 0..1 to bytes, 0.2 becoming 51. Alpha takes no part in the match.
        const uint8_t rgb[3] = {uint8_t(std::lround(c.r * 255)), uint8_t(std::lround(c.g * 255)),
                                uint8_t(std::lround(c.b * 255))};
        int count = 0;
        // x1 and y1 are exclusive, so an empty rectangle counts 0 pixels.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                count += Near(x, y, rgb, 40) ? 1 : 0;
        return count;
    }

    EchoTextSource texts{"t"};
    TextSource* previousSource = nullptr;
};
} // namespace

TEST_F(FeatureMenuFrameGLESTest, TheRowShowsEachFunctionsTitleKindAndLock)
{
    GameObject* canvas = CameraCanvas();
    ASSERT_NE(canvas, nullptr);
    GameObject* root = Element("UI021FeatureMenu", canvas, 0, 0, kMenuWidth, kMenuHeight);
    auto* window = root->AddComponent<FeatureMenuWindow>();
    GameObject* row = Element("UI021FeatureMenuRow", root, 0, 0, 1050, 500);
    static_cast<NuvraEngine::RectTransform*>(row->get_transform())->set_pivot({0.0f, 0.5f});
    auto* grid = row->AddComponent<NuvraEngine::UI::GridLayoutGroup>();
    grid->set_cellSize({140.0f, 260.0f});
    // Seven cells of 140 with six gaps of 10 take 1040, which fits the row's 1050 without
    // wrapping.
    grid->set_spacing({10.0f, 0.0f});
    GameObject* item = Element("Item", row, 0, 0, 140, 260);
    Label("Title", item, 90, 26);
    Label("Kind", item, 40, 22);
    GameObject* button = Element("Button", item, 0, -80, 120, 44);
    button->AddComponent<NuvraEngine::UI::Image>()->set_color({0.2f, 0.15f, 0.1f, 1.0f});
    button->AddComponent<NuvraEngine::UI::Button>();
    Label("Lock", item, -135, 22);
    Element("Hint", item, 55, 110, 16, 16);
    Element("Icon", item, 0, -20, 48, 48)->AddComponent<NuvraEngine::UI::Image>()->set_color({0.1f, 0.3f, 0.5f, 1.0f});
    window->itemTemplate = item;
    window->sideWidget = Element("Side", root, -500, 0, 100, 500)->AddComponent<NuvraEngine::UI::Image>();
    window->offsetObject = Element("Offset", root, 0, 0, 10, 10);
    GiveTextsTheFont(root, OSFontWithMaterial());

    // The level has to be set before OnShow, since the locks expected below are those for this
    // level.
    PlayerDataMgr::get_Instance()->SetMainLevel(kMenuLevel);
    auto* args = System::ArrayOf<int32_t>::New(2);
    args->At(0) = 1;
    window->OnShow(args);
    // Repeated after OnShow so that labels it has added under the root have the font before the
    // frame is drawn.
    GiveTextsTheFont(root, OSFontWithMaterial());
    // Stops the test on a wrong count, because the lock check below relies on positions in a list
    // of seven.
    ASSERT_EQ(window->GetCount(), 7);
    ASSERT_TRUE(RenderFrame());
    std::string error;
    // A failed write is reported but does not stop the pixel checks, which read the rendered frame
    // and not the file.
    EXPECT_TRUE(WritePng("window-021.png", error)) << error;

    // Clamped left edges are never below 0, so -1 lets a first title at the very edge pass. The
    // comparison is strict: two titles pushed off the left side would both give 0 and fail.
    int lastX = -1;
    for (int32_t i = 0; i < window->GetCount(); ++i)
    {
        SCOPED_TRACE(i);
        const FeatureMenuItemRefs& shown = window->GetItem(i);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        FrameRect(shown.titleText, canvas, x0, y0, x1, y1);
        // The grid lays the items out left to right.
        EXPECT_GT(x0, lastX);
        lastX = x0;
        EXPECT_GE(TextPixels(shown.titleText, canvas), 12) << "title";
        EXPECT_GE(TextPixels(shown.kindText, canvas), 12) << "kind label";
        // Levels 0, 9, 10 and 17 are open at 17; the rest show their lock text.
        const bool locked = i >= 4;
        EXPECT_EQ(shown.button->get_gameObject()->get_activeSelf(), !locked);
        // Checks both directions: entries 4 to 6 must show at least 12 pixels of the lock colour,
        // and entries 0 to 3 must stay under 12 in the same place.
        EXPECT_EQ(TextPixels(shown.lockText, canvas) >= 12, locked) << "lock text";
    }
}
