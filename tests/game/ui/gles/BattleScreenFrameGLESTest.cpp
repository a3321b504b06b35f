// The battle screen drawn at 1136 x 640 by the game's UI root through the OpenGL ES device: window
// 11 loaded from the battle prefabs' bundle by the UI manager's window load, shown over a ground
// band standing in for the scene, with three unit markers from its card pool up the left edge, a
// popup from its popup pool over the field and the stage banner. Each phase's frame is written as
// a PNG ("battle-markers.png", "battle-banner.png") and checked at key pixels within 2: every
// marker's plate and hit-point bar at its place (0, 50), (0, 162), (0, 274) above the column, the
// scene between them, and the banner's shade over the scene once it shows.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowLoadTask.h"
#include "game/windows/battle/BattleWindow.h"
#include "game/windows/battle/rules/BattleManData.h"
#include "game/windows/battle/rules/BattleMgr.h"
#include "game/world/battle/BattlePopup.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/New.h"
#include "tests/game/ui/gles/UIRootFrameFixture.h"
#include "tools/windows/BattlePrefabs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using BL = BattlePrefabLayout;

constexpr int kBattleWidth = 1136;
constexpr int kBattleHeight = 640;
constexpr uint8_t kField[3] = {70, 100, 60};

class BattleScreenFrameGLESTest : public UIRootFrameFixture
{
protected:
    BattleScreenFrameGLESTest() : UIRootFrameFixture(kBattleWidth, kBattleHeight) {}
    ~BattleScreenFrameGLESTest() override
    {
        DG::Tweening::DOTween::KillAll();
        UIMgr::ResetStatics();
        DataMgr::DestroyInstance();
    }
    // Canvas units to frame pixels: the scaler matches the 960-wide reference on this screen.
    static float Scale() { return kBattleWidth / 960.0f; }
    // The frame pixel (rows bottom-up) of a point of a marker: its place above the column's foot
    // plus the offset from its centre, in canvas units.
    static void AtMarker(float placeY, float dx, float dy, int& px, int& py)
    {
        px = int(std::floor(kBattleWidth * 0.06f + dx * Scale()));
        py = int(std::floor((placeY + dy) * Scale()));
    }
};
} // namespace

TEST_F(BattleScreenFrameGLESTest, MarkersAPopupAndTheBannerDrawOverTheField)
{
    std::string error;
    const std::vector<uint8_t> bundle = BuildBattlePrefabBundle("battle", error);
    ASSERT_FALSE(bundle.empty()) << error;
    ShipBundle(bundle, "battle");
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    Frame();
    ASSERT_EQ(ui->GetLayerRootCount(), kUILayerCount - 1);
    ui->GetScaler()->Update();
    AddBackdrop();
    DrawWithUICamera(ui);
    auto* field = Image("Field", ui->GetLayerRoot(static_cast<int32_t>(UILayer::Base)), 0, 0, 0, 0,
                        NuvraEngine::Color{kField[0] / 255.0f, kField[1] / 255.0f, kField[2] / 255.0f, 1.0f});
    auto* fieldRect = static_cast<NuvraEngine::RectTransform*>(field->get_transform());
    fieldRect->set_anchorMin(NuvraEngine::Vector2{0.0f, 0.0f});
    fieldRect->set_anchorMax(NuvraEngine::Vector2{1.0f, 1.0f});

    CoroutineMgr::StartRoutine(Runtime::New<WindowLoadTask>(ui, Text(BattleWindowParts::kWindowName), UILayer::Main));
    BattleWindow* window = nullptr;
    PumpUntil([&] { return ui->TryGetWindow(BattleWindow::kWindowId, window); });
    ASSERT_NE(window, nullptr);
    NuvraEngine::Font* font = OSFontWithMaterial();
    ASSERT_NE(font, nullptr);
    auto* texts = window->get_gameObject()->GetComponentsInChildren<NuvraEngine::UI::Text>(true);
    for (int32_t i = 0; i < texts->GetLength(); ++i)
        texts->At(i)->set_font(font);
    ui->ShowWindow(BattleWindow::kWindowId, System::ArrayOf<int32_t>::New(0));
    ASSERT_TRUE(window->get_gameObject()->get_activeSelf());
    // Everything but the markers and the popup out of the way: the skill bar, panels and buttons.
    for (const char* part : {"SkillBar", BattleWindowParts::kSkillInfo, BattleWindowParts::kDetailPanel,
                             BattleWindowParts::kSidePanel, BattleWindowParts::kAutoButton, BattleWindowParts::kSpeedButton})
        window->get_transform()->Find(Text(part))->get_gameObject()->SetActive(false);

    // Three own units, each with its marker.
    BattleMgr::get_Instance()->ResetBattle();
    for (int32_t i = 0; i < 3; ++i)
    {
        auto* unit = Runtime::New<BattleManData>();
        unit->FillFromRecord(BattleUnitState{}, 100);
        window->AddUnitMarker(unit);
    }
    ASSERT_EQ(window->GetMarkerCount(), 3);
    // A popup over the field, half way up the screen.
    auto* popup = Runtime::As<BattlePopup>(window->SpawnPopup());
    ASSERT_NE(popup, nullptr);
    popup->ShowEntry(0, Text("-480"), System::String::GetEmpty(), 0.0f, 0.0f, 0.0f, 0.0f);
    DG::Tweening::DOTween::ManualUpdate(0.1f);

    ASSERT_TRUE(RenderFrame());
    EXPECT_TRUE(WritePng("battle-markers.png", error)) << error;
    const float places[3] = {50.0f, 162.0f, 274.0f};
    for (float place : places)
    {
        SCOPED_TRACE(place);
        int x = 0, y = 0;
        AtMarker(place, -35.0f, 35.0f, x, y);
        EXPECT_TRUE(Near(x, y, BL::kCardPlate)) << "plate: " << Describe(x, y);
        AtMarker(place, -30.0f, -24.0f, x, y);
        EXPECT_TRUE(Near(x, y, BL::kCardHp)) << "hit points: " << Describe(x, y);
        // The gap between two markers shows the field.
        AtMarker(place, 0.0f, 56.0f, x, y);
        EXPECT_TRUE(Near(x, y, kField)) << "field: " << Describe(x, y);
    }

    // The stage banner: its half-black shade over the field at the top centre.
    window->ShowStageBanner();
    ASSERT_TRUE(RenderFrame());
    EXPECT_TRUE(WritePng("battle-banner.png", error)) << error;
    const uint8_t shaded[3] = {kField[0] / 2, kField[1] / 2, kField[2] / 2};
    const int bannerY = int(kBattleHeight * 0.8f);
    EXPECT_TRUE(Near(int(kBattleWidth * 0.33f), bannerY, shaded)) << Describe(int(kBattleWidth * 0.33f), bannerY);
    window->ClearBattleObjects();
}
