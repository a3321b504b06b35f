// The main screen drawn at 1136 x 640 through the OpenGL ES device over a stand-in for the world:
// its function buttons laid out from button rows (four in the grid growing down from its origin,
// three on the slide bar to the right), the grid's background sized by the layout, the summary
// mark switched on by the badge state. One frame is read back, written as
// "main-screen-frame.png" and checked at key pixels of the buttons, the background and the
// world within 2. A second frame, "grant-float-frame.png": a grant of gold pushed by the server
// floats "+100 gold" across window 9 in the gain colour over the main screen, whose mark F shows
// the HUD badge.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/TextLookup.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerRow.h"
#include "game/ui/UIMgr.h"
#include "game/features/mainscreen/FunctionButtonTable.h"
#include "game/features/mainscreen/HudBadgeState.h"
#include "game/features/mainscreen/views/MainHudWindow.h"
#include "game/features/badges/HudBadgeMgr.h"
#include "game/features/floattext/FloatTextMgr.h"
#include "game/features/popup/views/PopupWindow.h"
#include "game/world/startup/GrantHandlers.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/engine/ui/script/gles/UIFrameGLESTestSupport.h"
#include "tests/game/net/support/HandlerPacket.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
using NuvraEngine::Color;
using NuvraEngine::GameObject;
using NuvraEngine::Vector3;

constexpr int kHudWidth = 1136;
constexpr int kHudHeight = 640;
constexpr uint8_t kWorld[3] = {70, 110, 150};
constexpr uint8_t kGridBack[3] = {30, 30, 40};
constexpr uint8_t kGridButtons[4][3] = {{220, 80, 60}, {80, 200, 90}, {70, 110, 230}, {230, 200, 60}};
constexpr uint8_t kBarButton[3] = {200, 90, 200};
constexpr uint8_t kMark[3] = {250, 30, 30};
// Where the rows sit on the screen (canvas units from the centre).
constexpr float kGridRowX = 300.0f;
constexpr float kGridRowY = 150.0f;
constexpr float kBarRowX = -400.0f;
constexpr float kBarRowY = -250.0f;

Color HudColour(const uint8_t* rgb)
{
    return Color{rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f};
}

class MainScreenFrameGLESTest : public UIFrameGLESFixture
{
protected:
    // The managers the screens read start fresh, whatever an earlier test left, and go after.
    MainScreenFrameGLESTest() : UIFrameGLESFixture(kHudWidth, kHudHeight) { ResetManagers(); }
    ~MainScreenFrameGLESTest() override { ResetManagers(); }
    static void ResetManagers()
    {
        DG::Tweening::DOTween::KillAll();
        TextUtil::SetTextSource(nullptr);
        FloatTextMgr::DestroyInstance();
        HudBadgeMgr::DestroyInstance();
        DataMgr::DestroyInstance();
        UIMgr::DestroyInstance();
        UIMgr::ResetStatics();
        MainHudWindow::ResetStatics();
        HudBadgeState::DestroyInstance();
        FunctionButtonTable::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
    }
    static void ToFrame(float x, float y, int& px, int& py)
    {
        px = int(std::floor(kHudWidth * 0.5f + x));
        py = int(std::floor(kHudHeight * 0.5f + y));
    }
    // The frame pixels within the box (canvas units) whose colour is near rgb.
    int CountNear(float x0, float y0, float x1, float y1, const uint8_t* rgb, int tolerance) const
    {
        int px0 = 0, py0 = 0, px1 = 0, py1 = 0, found = 0;
        ToFrame(x0, y0, px0, py0);
        ToFrame(x1, y1, px1, py1);
        for (int y = py0; y < py1; ++y)
            for (int x = px0; x < px1; ++x)
                found += Near(x, y, rgb, tolerance) ? 1 : 0;
        return found;
    }
};
} // namespace

TEST_F(MainScreenFrameGLESTest, TheMainScreensButtonsDrawOverTheWorld)
{
    GameObject* canvas = CameraCanvas();
    ASSERT_NE(canvas, nullptr);
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    PlayerRow row{};
    row.dataId = 1;
    row.valueA = 20;
    PlayerDataMgr::get_Instance()->StoreUnit(0, row);

    // The world's stand-in, then the main screen over it.
    Image("World", canvas, 0, 0, kHudWidth, kHudHeight, HudColour(kWorld));
    GameObject* root = Element("MainHud", canvas, 0, 0, kHudWidth, kHudHeight);
    auto* hud = root->AddComponent<MainHudWindow>();
    hud->gridBackground = Image("GridBack", root, 0, 0, 10, 10, HudColour(kGridBack));
    hud->buttonRows = System::ArrayOf<NuvraEngine::Transform*>::New(4);
    for (int32_t r = 0; r < 4; ++r)
    {
        const float x = r == 3 ? kBarRowX : kGridRowX;
        const float y = r == 3 ? kBarRowY : kGridRowY;
        hud->buttonRows->At(r) = Element(("Row" + std::to_string(r)).c_str(), root, x, y, 10, 10)->get_transform();
    }
    hud->rowOrigins = System::ArrayOf<Vector3>::New(4);
    hud->functionButtons = System::ArrayOf<GameObject*>::New(8);
    for (int32_t i = 0; i < 8; ++i)
    {
        const uint8_t* colour = i < 4 ? kGridButtons[i] : kBarButton;
        hud->functionButtons->At(i) = Image(("Button" + std::to_string(i + 1)).c_str(), root, 0, 0, 60, 60,
                                            HudColour(colour))->get_gameObject();
    }
    hud->marks = System::ArrayOf<GameObject*>::New(MainHudWindow::kMarkCount);
    for (int32_t m = 0; m < MainHudWindow::kMarkCount; ++m)
    {
        hud->marks->At(m) = Image("Mark", root, 500, 280, 24, 24, HudColour(kMark))->get_gameObject();
        hud->marks->At(m)->SetActive(false);
    }
    ASSERT_TRUE(ui->RegisterWindow(MainHudWindow::kWindowId, hud));

    auto* rows = Runtime::New<System::Collections::Generic::List<FunctionButtonRow>>();
    for (uint8_t id = 1; id <= 4; ++id)
        rows->Add(FunctionButtonRow{id, 0, 2, 1, 0, 7, 0});
    for (uint8_t id = 5; id <= 7; ++id)
        rows->Add(FunctionButtonRow{id, 0, 3, 1, 0, 7, 0});
    rows->Add(FunctionButtonRow{8, 0, 3, 99, 0, 7, 0}); // above the player's level: hidden
    FunctionButtonTable::get_Instance()->SetRows(rows);
    hud->LayoutFunctionButtons();
    HudBadgeState::get_Instance()->SetFlag(0, 1);
    HudBadgeState::get_Instance()->Refresh();

    ASSERT_TRUE(RenderFrame());
    std::string error;
    EXPECT_TRUE(WritePng("main-screen-frame.png", error)) << error;

    int x = 0, y = 0;
    for (int i = 0; i < 4; ++i)
    {
        ToFrame(kGridRowX, kGridRowY - 66.0f * i, x, y);
        EXPECT_TRUE(Near(x, y, kGridButtons[i])) << "grid button " << i + 1 << ": " << Describe(x, y);
    }
    for (int j = 0; j < 3; ++j)
    {
        ToFrame(kBarRowX + 66.0f * j, kBarRowY, x, y);
        EXPECT_TRUE(Near(x, y, kBarButton)) << "bar button " << j + 5 << ": " << Describe(x, y);
    }
    // Button 8 is hidden: the world shows where it would be.
    ToFrame(kBarRowX + 66.0f * 3, kBarRowY, x, y);
    EXPECT_TRUE(Near(x, y, kWorld)) << "hidden button: " << Describe(x, y);
    // The grid's background: 222 by 280 around (168, -2), left of the buttons.
    ToFrame(168.0f - 100.0f, -2.0f + 120.0f, x, y);
    EXPECT_TRUE(Near(x, y, kGridBack)) << "grid background: " << Describe(x, y);
    ToFrame(500, 280, x, y);
    EXPECT_TRUE(Near(x, y, kMark)) << "summary mark: " << Describe(x, y);
    ToFrame(-500, 200, x, y);
    EXPECT_TRUE(Near(x, y, kWorld)) << "the world: " << Describe(x, y);
}

TEST_F(MainScreenFrameGLESTest, AGrantsGoldFloatsOverTheMainScreenWithItsBadge)
{
    GameObject* canvas = CameraCanvas();
    ASSERT_NE(canvas, nullptr);
    NuvraEngine::Font* font = OSFontWithMaterial();
    ASSERT_NE(font, nullptr);
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    RegisterMainScreenClasses();
    RegisterPopupClasses();
    auto* texts = System::ArrayOf<TextTable>::New(1);
    texts->At(0) = TextTable{9007, System::String::NewUtf8("gold")};
    DataMgr::get_Instance()->StoreTextTable(texts);
    TextUtil::SetTextSource(GetDataTextSource());
    auto* items = System::ArrayOf<ItemRow>::New(1);
    items->At(0).Init(0);
    items->At(0).id = 7;
    items->At(0).nameText = 9007;
    DataMgr::get_Instance()->StoreItemRows(items);

    Image("World", canvas, 0, 0, kHudWidth, kHudHeight, HudColour(kWorld));
    GameObject* hudRoot = Element("MainHud", canvas, 0, 0, kHudWidth, kHudHeight);
    auto* hud = hudRoot->AddComponent<MainHudWindow>();
    hud->marks = System::ArrayOf<GameObject*>::New(MainHudWindow::kMarkCount);
    for (int32_t m = 0; m < MainHudWindow::kMarkCount; ++m)
    {
        hud->marks->At(m) = Image("Mark", hudRoot, 450, 280, 24, 24, HudColour(kMark))->get_gameObject();
        hud->marks->At(m)->SetActive(false);
    }
    ASSERT_TRUE(ui->RegisterWindow(MainHudWindow::kWindowId, hud));

    // Window 9 over it: a text item with a 40-point label, a number item.
    GameObject* popupRoot = Element("Popups", canvas, 0, 0, kHudWidth, kHudHeight);
    auto* popups = Add<PopupWindow>(popupRoot);
    popups->textTemplate = Element("Text", popupRoot, 0, 0, 400, 60);
    auto* label = Add<NuvraEngine::UI::Text>(Element(PopupWindow::kLabelName, popups->textTemplate, 0, 0, 400, 60));
    label->set_font(font);
    label->set_fontSize(40);
    label->set_alignment(4); // middle centre
    popups->numberTemplate = Element("Number", popupRoot, 0, 0, 100, 30);
    popups->OnInit();
    popupRoot->SetActive(false);
    ASSERT_TRUE(ui->RegisterWindow(PopupWindow::kWindowId, popups));

    // The badge's flag, then the grant: kind 13, one item of 100 gold.
    HudBadgeMgr::get_Instance()->SetFlag(1, 1);
    HudBadgeMgr::get_Instance()->Refresh();
    Packet grant = HandlerPacket(3, 100, {13, 1, 7, 0, 100, 0, 0, 0});
    GrantHandlers::OnGrants(grant);
    ASSERT_TRUE(ui->IsWindowVisible(PopupWindow::kWindowId));
    for (int i = 0; i < 8; ++i)
    {
        popups->Step(0.05f);
        DG::Tweening::DOTween::ManualUpdate(0.05f);
    }
    PopupItem* item = popups->GetTextItem(0);
    ASSERT_TRUE(item->active);
    ASSERT_EQ(item->label->get_text()->ToUtf8(), "+100 gold");

    ASSERT_TRUE(RenderFrame());
    std::string error;
    EXPECT_TRUE(WritePng("grant-float-frame.png", error)) << error;
    int x = 0, y = 0;
    ToFrame(450, 280, x, y);
    EXPECT_TRUE(Near(x, y, kMark)) << "the HUD badge: " << Describe(x, y);
    // The text's glyphs, risen about 13 units: pixels of the gain colour around the centre, and
    // none far from it.
    const NuvraEngine::Color& gain = ColorTable::Entry(FloatTextMgr::kRiseColour);
    const uint8_t rgb[3] = {uint8_t(std::lround(gain.r * 255)), uint8_t(std::lround(gain.g * 255)),
                            uint8_t(std::lround(gain.b * 255))};
    EXPECT_GT(CountNear(-200, -20, 200, 50, rgb, 12), 150);
    EXPECT_EQ(CountNear(-500, -300, -300, -100, rgb, 12), 0);
    ToFrame(-500, 200, x, y);
    EXPECT_TRUE(Near(x, y, kWorld)) << "the world: " << Describe(x, y);
}
