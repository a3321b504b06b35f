// Window 88 on the window bench from its page layout prefab, its three pages the ones the table
// bundle ships and their texts the demo text table's rows, drawn at 1136 x 640 through the OpenGL
// ES device in the shipped font. The first page ("window-088.png"): its elements where the row
// puts them (the row's hundredths from the content root's centre), checked at key pixels within
// 2, the item slot (draw order 2) over the backdrop (0); the page title, the text slots, the
// button's label and the three tab titles drawn inside their rectangles. A tap on the second and
// then the third tab lays that page out in place of the first ("window-088-page2.png",
// "window-088-page3.png"): its title and texts drawn, the first page's widgets back in the pool.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/tables/PageLayoutTable.h"
#include "game/features/activities/views/ActivitySlotView.h"
#include "game/features/activities/views/ActivityWindow.h"
#include "game/features/activities/Window88Mgr.h"
#include "game/ui/UIMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"
#include "tools/tables/PageLayoutTableFile.h"
#include "tools/windows/ActivityPrefabs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using Pages = PageLayoutPrefabLayout;
using NuvraEngine::Color;

constexpr uint8_t kPageBackdrop[3] = {180, 60, 40};
constexpr uint8_t kPageItem[3] = {60, 170, 80};
constexpr uint8_t kPageButton[3] = {40, 40, 200};

Color PageColour(const uint8_t* rgb)
{
    return Color{rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f};
}

std::string PageTextOf(NuvraEngine::UI::Text* text)
{
    return text != nullptr && text->get_text() != nullptr ? System::String::ToUtf8(text->get_text()) : std::string();
}

class PageLayoutFrameGLESTest : public WindowBenchFrameFixture
{
protected:
    PageLayoutFrameGLESTest()
    {
        DG::Tweening::DOTween::KillAll();
        RegisterActivityPrefabClasses();
        Window88Mgr::DestroyInstance();
        PageLayoutTable::DestroyInstance();
        // The pages are the table's alone: no activity handler fills them.
        for (int32_t page = 1; page <= 3; ++page)
        {
            savedFactories[page] = Window88Mgr::GetHandlerFactory(page);
            Window88Mgr::SetHandlerFactory(page, nullptr);
        }
    }
    ~PageLayoutFrameGLESTest() override
    {
        bench.reset();
        DestroyUI(ActivityWindow::kWindowId);
        Window88Mgr::SetView({});
        for (int32_t page = 1; page <= 3; ++page)
            Window88Mgr::SetHandlerFactory(page, savedFactories[page]);
        Window88Mgr::DestroyInstance();
        PageLayoutTable::DestroyInstance();
    }

    // The frame pixel (rows bottom-up) of a page point in canvas units from the content root's
    // centre (the scaler matches the 960-wide reference on this screen).
    static void PagePixel(float x, float y, int& px, int& py)
    {
        const float scale = WindowBench::kWidth / 960.0f;
        px = int(std::floor(WindowBench::kWidth * 0.5f + (Pages::kContentCentre.x + x) * scale));
        py = int(std::floor(WindowBench::kHeight * 0.5f + (Pages::kContentCentre.y + y) * scale));
    }
    // A tap on the centre of the named label.
    void TapLabel(const char* label)
    {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        ASSERT_TRUE(bench->LabelRect(label, x0, y0, x1, y1)) << label;
        bench->Tap((x0 + x1) * 0.5f, WindowBench::kHeight - (y0 + y1) * 0.5f);
        bench->Frames(2);
    }
    void ExpectDrawn(const std::vector<const char*>& labels)
    {
        for (const char* label : labels)
            EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    }
    void WriteFrame(const char* name)
    {
        std::string error;
        const std::string png = (std::filesystem::current_path() / name).string();
        EXPECT_TRUE(bench->WritePng(png, error)) << error;
        EXPECT_TRUE(std::filesystem::exists(png)) << png;
    }

    Window88Mgr::HandlerFactory savedFactories[4] = {};
};
} // namespace

TEST_F(PageLayoutFrameGLESTest, TheThreeShippedPagesDrawTheirElementsAndTextsAndTheTabsSwitchThem)
{
    WindowBenchFixtures fixtures = WindowBench::OwnFixtures();
    fixtures.prefabs.push_back(PageLayoutWindowPrefab());
    for (auto& row : PageLayoutDemoTextRows())
        fixtures.texts.push_back(row);
    std::string error;
    ASSERT_TRUE(bench->Start(fixtures, error)) << error;
    const std::vector<uint8_t> file = PageLayoutTableFile(PageLayoutDemoPages());
    ASSERT_TRUE(PageLayoutTable::get_Instance()->LoadTable(file.data(), file.size()));
    auto* pages = System::ArrayOf<uint8_t>::New(3);
    for (int32_t i = 0; i < 3; ++i)
        pages->At(i) = static_cast<uint8_t>(i + 1);
    Window88Mgr::get_Instance()->SetTabs(pages);

    ASSERT_TRUE(bench->Open(ActivityWindow::kWindowId));
    ActivityWindow* window = ActivityWindow::GetLoaded();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->HasPagePools());
    ASSERT_EQ(window->GetBuiltPage(), 1) << "the first page of the list";
    EXPECT_EQ(PageTextOf(window->GetTitleText()), "Daily rewards");
    EXPECT_EQ(PageTextOf(window->GetText(2)), "Seven days of rewards");
    EXPECT_EQ(PageTextOf(window->GetLabelButton(1).label), "Collect");
    // What the page's handler would fill: the backdrop's, the slot's and the
    // button's colours.
    window->SetImageColor(1, PageColour(kPageBackdrop));
    window->GetItemSlot(1).frame->set_color(PageColour(kPageItem));
    window->SetLabelButtonImageColor(1, PageColour(kPageButton));
    bench->Frames(1);

    ASSERT_TRUE(bench->Draw());
    struct Probe
    {
        const char* what;
        float x, y;
        const uint8_t* rgb;
    };
    const Probe probes[] = {
        {"the backdrop's left part", -280.0f, -60.0f, kPageBackdrop},
        {"the backdrop's bottom edge, inside", -280.0f, -157.0f, kPageBackdrop},
        {"past the backdrop's bottom edge", -280.0f, -163.0f, ActivityPrefabLayout::kPanel},
        {"the item slot over the backdrop", -100.0f, -100.0f, kPageItem},
        {"the item slot's right edge, inside", -13.0f, -100.0f, kPageItem},
        {"past the item slot's right edge", -7.0f, -100.0f, ActivityPrefabLayout::kPanel},
        {"the slot's icon over the slot", -60.0f, -60.0f, ActivityPrefabLayout::kSlotIcon},
        {"the button's plate beside its label", 125.0f, -150.0f, kPageButton},
    };
    for (const Probe& probe : probes)
    {
        int px = 0, py = 0;
        PagePixel(probe.x, probe.y, px, py);
        EXPECT_TRUE(bench->Near(px, py, probe.rgb)) << probe.what << ": " << Describe(px, py);
    }
    ExpectDrawn({"PageTitle", "Text1", "Text2", "LabelButton1/Label", "TabList/Item1/Label", "TabList/Item2/Label", "TabList/Item3/Label"});
    WriteFrame("window-088.png");

    TapLabel("TabList/Item2/Label");
    EXPECT_EQ(window->GetBuiltPage(), 2);
    EXPECT_EQ(PageTextOf(window->GetTitleText()), "Weekly events");
    EXPECT_EQ(PageTextOf(window->GetText(1)), "Events change on Mondays");
    ASSERT_TRUE(bench->Draw());
    ExpectDrawn({"PageTitle", "Text1", "TabList/Item1/Label"});
    for (const char* left : {"Text2", "LabelButton1/Label"})
        EXPECT_EQ(bench->TextPixelsIn(left), -1) << left << " went back to the pool";
    int px = 0, py = 0;
    PagePixel(-280.0f, -60.0f, px, py);
    EXPECT_TRUE(bench->Near(px, py, ActivityPrefabLayout::kPanel)) << "the backdrop left: " << Describe(px, py);
    WriteFrame("window-088-page2.png");

    TapLabel("TabList/Item3/Label");
    EXPECT_EQ(window->GetBuiltPage(), 3);
    EXPECT_EQ(PageTextOf(window->GetTitleText()), "Guild bonus");
    ASSERT_TRUE(bench->Draw());
    ExpectDrawn({"PageTitle", "Text1"});
    WriteFrame("window-088-page3.png");
}
