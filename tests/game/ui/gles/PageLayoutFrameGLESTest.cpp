// Window 88's first page laid out from a fixture page layout row and drawn at 1136 x 640 through
// the OpenGL ES device: a plate (draw order 2) with an item slot (3) over its right half and an
// image (1) under it, two labels and a labelled button (9) in the shipped font. One frame is read
// back, written as "window-088.png" and checked at key pixels within 2 (positions from the row's
// hundredths, the later draw order on top) and for text pixels inside each label's rectangle.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/data/tables/PageLayoutTable.h"
#include "game/features/activities/ActivitySlotView.h"
#include "game/features/activities/ActivityWindow.h"
#include "game/features/activities/Window88Mgr.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "tests/engine/ui/script/gles/UIFrameGLESTestSupport.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tools/tables/PageLayoutTableFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using NuvraEngine::Color;
using NuvraEngine::GameObject;

constexpr int kPageFrameWidth = 1136;
constexpr int kPageFrameHeight = 640;
constexpr uint8_t kPagePlate[3] = {180, 60, 40};
constexpr uint8_t kPageUnder[3] = {40, 40, 200};
constexpr uint8_t kPageItem[3] = {60, 170, 80};
constexpr uint8_t kPageWhite[3] = {255, 255, 255};

Color PageColour(const uint8_t* rgb)
{
    return Color{rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f};
}

// Canvas units from the centre, in hundredths as the row holds them.
struct LabelBox
{
    const char* what;
    int32_t slot;
    float x, y, w, h;
};
constexpr LabelBox kLabels[] = {{"title label", 0, -330.0f, 220.0f, 300.0f, 40.0f},
                                {"hint label", 1, -330.0f, 160.0f, 360.0f, 40.0f}};

class PageLayoutFrameGLESTest : public UIFrameGLESFixture
{
protected:
    PageLayoutFrameGLESTest() : UIFrameGLESFixture(kPageFrameWidth, kPageFrameHeight), texts("#")
    {
        DG::Tweening::DOTween::KillAll();
        RegisterWindow88Classes();
        Window88Mgr::DestroyInstance();
        // The page is the fixture's alone: no activity handler fills it.
        savedFactory = Window88Mgr::GetHandlerFactory(kPage);
        Window88Mgr::SetHandlerFactory(kPage, nullptr);
        PageLayoutTable::DestroyInstance();
        texts.Set(880501, "Daily tasks");
        texts.Set(880502, "Claim by midnight");
        texts.Set(880503, "Go");
        TextUtil::SetTextSource(&texts);
    }
    ~PageLayoutFrameGLESTest() override
    {
        Window88Mgr::SetView({});
        Window88Mgr::SetHandlerFactory(kPage, savedFactory);
        Window88Mgr::DestroyInstance();
        PageLayoutTable::DestroyInstance();
        TextUtil::SetTextSource(nullptr);
        UIMgr::ResetStatics();
    }
    static void ToFrame(float x, float y, int& px, int& py)
    {
        px = int(std::floor(kPageFrameWidth * 0.5f + x));
        py = int(std::floor(kPageFrameHeight * 0.5f + y));
    }
    int WhiteIn(const LabelBox& box) const
    {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        ToFrame(box.x - box.w * 0.5f, box.y - box.h * 0.5f, x0, y0);
        ToFrame(box.x + box.w * 0.5f, box.y + box.h * 0.5f, x1, y1);
        int found = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                found += Near(x, y, kPageWhite, 40) ? 1 : 0;
        return found;
    }

    static constexpr uint8_t kPage = 5;
    EchoTextSource texts;
    Window88Mgr::HandlerFactory savedFactory = nullptr;
};
} // namespace

TEST_F(PageLayoutFrameGLESTest, TheFirstPageDrawsItsElementsWhereTheRowPutsThemInDrawOrder)
{
    GameObject* canvas = CameraCanvas();
    ASSERT_NE(canvas, nullptr);
    NuvraEngine::Font* font = OSFontWithMaterial();
    ASSERT_NE(font, nullptr);
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));

    PageLayoutDesc page;
    page.id = 5;
    page.titleTextId = 880501;
    page.elements = {
        PagePlaced(PagePool::Text, 0, 880501, "", 5, -33000, 22000, 30000, 4000),
        PagePlaced(PagePool::Text, 1, 880502, "", 5, -33000, 16000, 36000, 4000),
        PagePlaced(PagePool::Image, 0, 0, "plate", 2, 0, 0, 40000, 30000),
        PagePlaced(PagePool::Image, 1, 0, "under", 1, -10000, -5000, 6000, 6000),
        PagePlaced(PagePool::Item, 0, 0, "icon", 3, 15000, 0, 12000, 12000),
        PagePlaced(PagePool::LabelButton, 0, 880503, "button", 9, 0, -22000, 16000, 5000),
    };
    const std::vector<uint8_t> file = PageLayoutTableFile({page});
    ASSERT_TRUE(PageLayoutTable::get_Instance()->LoadTable(file.data(), file.size()));

    GameObject* root = Element("Wi088Activity", canvas, 0, 0, kPageFrameWidth, kPageFrameHeight);
    Element(ActivityWindow::kPoolRootName, root, 0, 0, 10, 10)->SetActive(false);
    Element(ActivityWindow::kContentRootName, root, 0, 0, kPageFrameWidth, kPageFrameHeight);
    Element(ActivityWindow::kTextTemplateName, root, 0, 0, 100, 20)->AddComponent<NuvraEngine::UI::Text>();
    Element(ActivityWindow::kImageTemplateName, root, 0, 0, 10, 10)->AddComponent<NuvraEngine::UI::Image>();
    GameObject* item = Element(ActivityWindow::kItemTemplateName, root, 0, 0, 60, 60);
    item->AddComponent<NuvraEngine::UI::Image>();
    item->AddComponent<NuvraEngine::UI::Button>();
    GameObject* labelled = Element(ActivityWindow::kLabelButtonTemplateName, root, 0, 0, 120, 40);
    labelled->AddComponent<NuvraEngine::UI::Image>();
    labelled->AddComponent<NuvraEngine::UI::Button>()->set_image(labelled->GetComponent<NuvraEngine::UI::Image>());
    Element(ActivityWindow::kLabelName, labelled, 0, 0, 120, 40)->AddComponent<NuvraEngine::UI::Text>();
    auto* window = root->AddComponent<ActivityWindow>();
    ASSERT_TRUE(ui->RegisterWindow(ActivityWindow::kWindowId, window));
    window->InitWidgets();
    window->OnInit();
    GiveTextsTheFont(root, font);
    // The pool root hides the pooled widgets a page leaves out.
    window->GetPoolRoot()->SetActive(false);

    window->SelectPage(5);
    window->BuildPage(5);
    ASSERT_EQ(window->GetBuiltPage(), 5);
    // What the page's handler would fill: the colours.
    window->SetImageColor(1, PageColour(kPagePlate));
    window->SetImageColor(2, PageColour(kPageUnder));
    window->GetItemSlot(1).frame->set_color(PageColour(kPageItem));
    window->SetLabelButtonImageColor(1, PageColour(kPageItem));

    ASSERT_TRUE(RenderFrame());
    std::string error;
    EXPECT_TRUE(WritePng("window-088.png", error)) << error;

    struct Probe
    {
        const char* what;
        float x, y;
        const uint8_t* rgb;
    };
    const Probe probes[] = {
        {"the plate's left half", -150.0f, 100.0f, kPagePlate},
        {"the item slot over the plate", 150.0f, 0.0f, kPageItem},
        {"the plate over the image of order 1", -100.0f, -50.0f, kPagePlate},
        {"the plate's right edge, inside", 195.0f, 120.0f, kPagePlate},
        {"past the plate's right edge", 205.0f, 120.0f, kBackground},
        {"the item slot's right edge, inside", 208.0f, 0.0f, kPageItem},
        {"the button", -70.0f, -220.0f, kPageItem},
    };
    for (const Probe& probe : probes)
    {
        int px = 0, py = 0;
        ToFrame(probe.x, probe.y, px, py);
        EXPECT_TRUE(Near(px, py, probe.rgb)) << probe.what << ": " << Describe(px, py);
    }
    for (const LabelBox& box : kLabels)
        EXPECT_GE(WhiteIn(box), 12) << box.what;
}
