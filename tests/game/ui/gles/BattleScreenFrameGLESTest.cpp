// The battle screen drawn at 1136 x 640 by the game's UI root through the OpenGL ES device: window
// 11 loaded from the battle prefabs' bundle by the UI manager's window load, shown over a ground
// band standing in for the scene, with three unit markers from its card pool up the left edge, a
// popup from its popup pool over the field and the stage banner. Each phase's frame is written as
// a PNG ("battle-markers.png", "battle-banner.png") and checked at key pixels within 2: every
// marker's plate and hit-point bar at its place (0, 50), (0, 162), (0, 274) above the column, the
// scene between them, and the banner's shade over the scene once it shows. Then the battle's
// world under the screen: the ground from the bundle, a hero and a monster loaded by the unit-model
// maker onto their slot anchors and seen by the battle camera ("battle-units.png"): each unit's
// body in its colour at its slot, the ground's floor at an empty slot; then a popup rising over the hit
// monster ("battle-hit.png"), and the hero's body thrown back by a hit and laid on the ground by
// its fall. Last, window 34 after a won battle ("battle-result.png"): the
// victory panel with a reward row, the main button alone at its place, no repeat button.
#include "engine/gfx/renderers/SkinnedMeshRenderer.h"
#include "engine/modules/animation/director/DirectorPlayer.h"
#include "engine/scripting/api/animation/Animation.h"
#include "engine/scripting/api/animation/Animator.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/gfx/camera/Camera.h"
#include "game/data/records/BattleUnitState.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/features/battle/BattleStartRoutine.h"
#include "game/features/battle/rules/BattleGroundEffects.h"
#include "game/features/battle/rules/BattleSlotAnchors.h"
#include "game/world/battle/BattleUnitModels.h"
#include "game/world/battle/BattleUnitView.h"
#include "game/world/model/CharacterModel.h"
#include "game/world/scene/ActorBody.h"
#include "game/world/scene/ModelAssetCache.h"
#include "game/framework/PooledModelLoader.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/features/battleresult/BattleResultMgr.h"
#include "game/features/battleresult/views/BattleResultWindow.h"
#include "game/features/rewards/RewardListMgr.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowLoadTask.h"
#include "game/features/battle/views/BattleUnitCard.h"
#include "game/features/battle/views/BattleWindow.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/world/battle/BattlePopup.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/New.h"
#include "tests/game/ui/gles/DrawnGameSprites.h"
#include "tests/game/ui/gles/UIRootFrameFixture.h"
#include "tests/game/ui/gles/LoopbackItemTables.h"
#include "tools/windows/BattlePrefabs.h"

#include "game/features/battle/rules/FightInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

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
    // The battle's manager is the cases' own: made on first use here, whatever an earlier test
    // made and destroyed before.
    BattleScreenFrameGLESTest() : UIRootFrameFixture(kBattleWidth, kBattleHeight)
    {
        if (!BattleMgr::HasInstance())
            BattleMgr::ResetStatics();
    }
    ~BattleScreenFrameGLESTest() override
    {
        BattleMgr::DestroyInstance();
        BattleMgr::ResetStatics();
        DG::Tweening::DOTween::KillAll();
        UIMgr::ResetStatics();
        DataMgr::DestroyInstance();
    }
    // The battle prefabs' bundle shipped and the UI manager up (null with error when the bundle
    // cannot be made).
    UIMgr* ShipBattleBundle(std::string& error)
    {
        const std::vector<uint8_t> bundle = BuildBattlePrefabBundle("battle", error);
        if (bundle.empty())
            return nullptr;
        ShipBundle(bundle, "battle");
        UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
        Frame();
        return ui;
    }
    // Window 11 from the shipped bundle, shown with the system font on its texts, everything but
    // the markers and popups out of the way.
    BattleWindow* ShowBattleWindow(UIMgr* ui)
    {
        CoroutineMgr::StartRoutine(Runtime::New<WindowLoadTask>(ui, Text(BattleWindowParts::kWindowName), UILayer::Main));
        BattleWindow* window = nullptr;
        PumpUntil([&] { return ui->TryGetWindow(BattleWindow::kWindowId, window); });
        NuvraEngine::Font* font = OSFontWithMaterial();
        if (window == nullptr || font == nullptr)
            return nullptr;
        GiveTextsTheFont(window->get_gameObject(), font);
        ui->ShowWindow(BattleWindow::kWindowId, System::ArrayOf<int32_t>::New(0));
        for (const char* part : {"SkillBar", BattleWindowParts::kSkillInfo, BattleWindowParts::kDetailPanel,
                                 BattleWindowParts::kSidePanel, BattleWindowParts::kAutoButton, BattleWindowParts::kSpeedButton,
                                 BattleWindowParts::kRoundText})
            window->get_transform()->Find(Text(part))->get_gameObject()->SetActive(false);
        return window;
    }
    // Canvas units to frame pixels: the scaler matches the 960-wide reference on this screen.
    static float Scale() { return kBattleWidth / 960.0f; }
    // The frame pixel (rows bottom-up) of a point of a marker: its place above the column's foot
    // plus the offset from its centre, in canvas units.
    static void AtMarker(float placeY, float dx, float dy, int& px, int& py)
    {
        px = int(std::floor(kBattleWidth * 0.06f + dx * Scale()));
        py = int(std::floor((BL::kMarkerColumnFoot + placeY + dy) * Scale()));
    }
    // Frames of 0.1 s with the animators' passes and the skinning of the visible skinned meshes,
    // as the player's loop runs them.
    void Animate(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            Frame(0.1);
            DirectorManager& director = *GetDirectorManager();
            director.AdvanceFrameClockGraphs();
            director.RunStage(kDirectorStageBeforeAnimation);
            director.RunStage(kDirectorStageAfterAnimation);
            SkinVisibleSkinnedMeshes();
        }
    }
    // The frame's pixels inside the box of `half` pixels about (x, y) that show `rgb`.
    std::vector<std::pair<int, int>> Showing(int x, int y, int half, const uint8_t* rgb) const
    {
        std::vector<std::pair<int, int>> shown;
        for (int py = std::max(0, y - half); py < std::min(kBattleHeight, y + half); ++py)
            for (int px = std::max(0, x - half); px < std::min(kBattleWidth, x + half); ++px)
                if (Near(px, py, rgb, 8))
                    shown.emplace_back(px, py);
        return shown;
    }
};
} // namespace

TEST_F(BattleScreenFrameGLESTest, MarkersAPopupAndTheBannerDrawOverTheField)
{
    std::string error;
    UIMgr* ui = ShipBattleBundle(error);
    ASSERT_NE(ui, nullptr) << error;
    ASSERT_EQ(ui->GetLayerRootCount(), kUILayerCount - 1);
    ui->GetScaler()->Update();
    AddBackdrop();
    DrawWithUICamera(ui);
    auto* field = Image("Field", ui->GetLayerRoot(static_cast<int32_t>(UILayer::Base)), 0, 0, 0, 0,
                        NuvraEngine::Color{kField[0] / 255.0f, kField[1] / 255.0f, kField[2] / 255.0f, 1.0f});
    auto* fieldRect = static_cast<NuvraEngine::RectTransform*>(field->get_transform());
    fieldRect->set_anchorMin(NuvraEngine::Vector2{0.0f, 0.0f});
    fieldRect->set_anchorMax(NuvraEngine::Vector2{1.0f, 1.0f});

    BattleWindow* window = ShowBattleWindow(ui);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->get_gameObject()->get_activeSelf());

    // Three own units, each with its marker and its portrait, drawn as the demo data draws them
    // (a unit the data lacks shows "portrait_0000").
    const DrawnGameSprites drawn;
    BattleMgr::get_Instance()->ResetBattle();
    std::vector<BattleManData*> units;
    for (int32_t i = 0; i < 3; ++i)
    {
        units.push_back(Runtime::New<BattleManData>());
        units.back()->FillFromRecord(BattleUnitState{}, 100);
        window->AddUnitMarker(units.back());
    }
    ASSERT_EQ(window->GetMarkerCount(), 3);
    for (BattleManData* unit : units)
    {
        BattleUnitCard* card = window->GetMarker(unit->GetSerial());
        ASSERT_NE(card, nullptr);
        ASSERT_NE(card->GetPortrait(), nullptr);
        EXPECT_EQ(card->GetPortrait()->get_sprite(), drawn.Find("portrait_0000")) << "the portrait of unit " << unit->GetSerial();
    }
    // A popup over the field, half way up the screen.
    auto* popup = Runtime::As<BattlePopup>(window->SpawnPopup());
    ASSERT_NE(popup, nullptr);
    popup->ShowEntry(0, Text("-480"), System::String::GetEmpty(), 0.0f, 0.0f, 0.0f, 0.0f);
    DG::Tweening::DOTween::ManualUpdate(0.1f);

    ASSERT_TRUE(RenderFrame());
    EXPECT_TRUE(WritePng("battle-markers.png", error)) << error;
    // The markers show their portraits (the command panel and its hint arrow wait wholly right of
    // the screen: no row).
    EXPECT_EQ(RootFrameRows(11), "");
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

// The units' models drawn by the battle camera at their slots: both sides' units loaded through
// the start sequence's load of a unit (the installed maker, the character model's load from the
// bundle) stand on their anchors, each body in its side's colour; a slot without a unit shows the
// ground.
TEST_F(BattleScreenFrameGLESTest, UnitsDrawOnTheirSlotsOverTheGround)
{
    std::string error;
    UIMgr* ui = ShipBattleBundle(error);
    ASSERT_NE(ui, nullptr) << error;
    ui->GetScaler()->Update();
    DrawWithUICamera(ui);
    ModelAssetCache::Clear();
    BattleWindow* window = ShowBattleWindow(ui);
    ASSERT_NE(window, nullptr);

    // The ground, as the ground load gives it to the battle.
    auto* holder = Runtime::New<ObjectHolder>();
    CoroutineMgr::StartRoutine(ResUpdateMgr::LoadAssetRoutine<NuvraEngine::GameObject>(Text(BL::kGroundName), holder));
    PumpUntil([&] { return NuvraEngine::Object::op_Implicit(holder->get_Value()); });
    auto* ground = Runtime::As<NuvraEngine::GameObject>(NuvraEngine::Object::Instantiate(holder->get_Value()));
    ASSERT_NE(ground, nullptr);
    auto* anchors = ground->GetComponent<BattleSlotAnchors>();
    ASSERT_NE(anchors, nullptr);
    anchors->CollectAnchors();
    BattleMgr* mgr = BattleMgr::get_Instance();
    mgr->ResetBattle();
    mgr->GetGroundEffects()->SetAnchors(anchors);

    // A camera behind the own side, above it, looking at the field's centre (the units stand at the
    // manager's model offset from their anchors); the UI draws over it.
    const NuvraEngine::Vector3 centre = mgr->GetUnitModelOffset();
    NuvraEngine::GameObject* eye = NewObject("BattleCamera");
    auto* camera = Add<NuvraEngine::Camera>(eye);
    auto& native = *static_cast<Nuvra::Camera*>(camera->GetCachedPtr());
    native.SetTargetTexture(target);
    native.SetClearFlags(Nuvra::Camera::kClearSolidColor);
    native.SetBackgroundColor(ColorRGBAf(kField[0] / 255.0f, kField[1] / 255.0f, kField[2] / 255.0f, 1));
    native.SetCullingMask(1 << 0);
    native.SetDepth(0.0f);
    eye->set_tag(Text("MainCamera"));
    eye->get_transform()->set_position(NuvraEngine::Vector3{centre.x, centre.y + 9.0f, centre.z - 16.0f});
    eye->get_transform()->LookAt(centre);

    // A hero in the own middle slot, a monster in the enemy's.
    const struct
    {
        uint8_t side, slot;
        uint16_t model;
        const uint8_t* colour;
    } units[] = {{0, 4, BL::kUnitModelIds[0], BL::kHeroBody}, {1, 4, BL::kUnitModelIds[6], BL::kMonsterBody}};
    const PooledModelLoader::Maker installed = PooledModelLoader::GetMaker(BattleStartRoutine::kUnitModelKind);
    InstallBattleUnitModels();
    mgr->SetUnitsLoading(2);
    for (const auto& u : units)
    {
        BattleUnitState record{};
        record.indexA = u.side;
        record.indexB = u.slot;
        record.word1 = u.model;
        BattleManData* unit = mgr->GetFormationSlot(u.side, u.slot);
        unit->FillFromRecord(record, 100);
        BattleStartRoutine::LoadUnitModel(mgr, unit);
    }
    mgr->Update();
    EXPECT_EQ(mgr->GetUnitsLoading(), 0);
    auto ready = [&] {
        for (const auto& u : units)
        {
            CharacterModel* model = BattleUnitView::Of(mgr->GetFormationSlot(u.side, u.slot))->GetModel();
            if (model == nullptr || !model->IsReady())
                return false;
        }
        return true;
    };
    PumpUntil(ready);
    ASSERT_TRUE(ready());
    // The animators stand the bodies in their idle.
    Animate(3);

    ASSERT_TRUE(RenderFrame());
    EXPECT_TRUE(WritePng("battle-units.png", error)) << error;
    // The frame pixel of a slot's place (its anchor at the model offset), raised by `height`.
    auto atSlot = [&](int32_t side, int32_t slot, float height, int& px, int& py) {
        NuvraEngine::Vector3 p = anchors->GetAnchor(side, slot)->get_transform()->get_position() + centre;
        p.y += height;
        const NuvraEngine::Vector3 v = camera->WorldToViewportPoint(p);
        px = int(std::floor(v.x * kBattleWidth));
        py = int(std::floor(v.y * kBattleHeight));
    };
    for (const auto& u : units)
    {
        SCOPED_TRACE(u.side * 9 + u.slot);
        BattleUnitView* view = BattleUnitView::Of(mgr->GetFormationSlot(u.side, u.slot));
        ASSERT_NE(view->GetHolder(), nullptr);
        EXPECT_EQ(view->GetHolder()->get_transform()->get_parent(), anchors->GetAnchor(u.side, u.slot)->get_transform());
        int x = 0, y = 0;
        atSlot(u.side, u.slot, BL::kChestHeight, x, y);
        EXPECT_TRUE(Near(x, y, u.colour)) << "body: " << Describe(x, y);
        // Above the crown: the ground's floor behind it.
        atSlot(u.side, u.slot, BL::kBodyHeight + 0.3f, x, y);
        EXPECT_TRUE(Near(x, y, BL::kFloor)) << "above: " << Describe(x, y);
    }
    // The empty slots beside them show the ground's floor, at their feet and behind their place.
    for (int32_t side = 0; side < 2; ++side)
        for (const float height : {0.0f, BL::kChestHeight})
        {
            int x = 0, y = 0;
            atSlot(side, 3, height, x, y);
            EXPECT_TRUE(Near(x, y, BL::kFloor)) << "ground: " << Describe(x, y);
        }
    // The camera looks down on the field: the floor fills the frame's lower half.
    EXPECT_TRUE(Near(kBattleWidth / 2, kBattleHeight / 4, BL::kFloor)) << Describe(kBattleWidth / 2, kBattleHeight / 4);

    // The unit shader's tint and highlight as the unit views set them on the hero's material: the
    // hit flash (red tint) and its end 0.3 s later, the highlight (strength 5 in yellow) and its
    // end; the monster's material stays as it is.
    {
        BattleUnitView* hero = BattleUnitView::Of(mgr->GetFormationSlot(units[0].side, units[0].slot));
        const uint8_t flashed[3] = {81, 0, 0};
        const uint8_t highlighted[3] = {230, 255, 233};
        const struct
        {
            const char* step;
            std::function<void()> apply;
            const uint8_t* hero;
        } kSteps[] = {
            {"flash", [&] { hero->FlashHit(); }, flashed},
            {"flash over", [&] { DG::Tweening::DOTween::ManualUpdate(0.35f); }, BL::kHeroBody},
            {"highlight", [&] { hero->SetHighlight(true); }, highlighted},
            {"highlight off", [&] { hero->ClearHighlight(); }, BL::kHeroBody},
        };
        for (const auto& step : kSteps)
        {
            step.apply();
            ASSERT_TRUE(RenderFrame()) << step.step;
            for (const auto& u : units)
            {
                int x = 0, y = 0;
                atSlot(u.side, u.slot, BL::kChestHeight, x, y);
                const uint8_t* expected = u.side == units[0].side ? step.hero : u.colour;
                EXPECT_TRUE(Near(x, y, expected, 4)) << step.step << " " << u.side << ": " << Describe(x, y);
            }
        }
        EXPECT_EQ(hero->GetFlashTween(), nullptr);
        EXPECT_EQ(hero->GetBlinkTween(), nullptr);
    }

    // The monster is hit: its popup rises from over its model (the window's canvas point of the
    // model, 25 units up), drawn over the scene.
    DataMgr* data = DataMgr::get_Instance();
    data->SetScreenWidth(float(kBattleWidth));
    data->SetScreenHeight(float(kBattleHeight));
    data->SetUiScale(1.0f / Scale());
    BattleUnitView* hit = BattleUnitView::Of(mgr->GetFormationSlot(units[1].side, units[1].slot));
    auto* entries = Runtime::New<System::Collections::Generic::List<BattlePopupEntry>>();
    // Kind 2: a hit's damage number.
    entries->Add(BattlePopupEntry{2, Text("-480"), System::String::GetEmpty()});
    // The popup's place comes from the scene camera (the main camera on the screen): the battle
    // camera takes that part while the popup starts, then draws into the frame again.
    native.SetTargetTexture(nullptr);
    ASSERT_EQ(NuvraEngine::Camera::get_main(), camera);
    const NuvraEngine::Vector3 over = BattleMgr::WorldToCanvas(hit->GetHolder()->get_transform());
    hit->ShowPopups(entries);
    PumpUntil([&] { return window->GetFloatingCount() > 0; });
    native.SetTargetTexture(target);
    ASSERT_EQ(window->GetFloatingCount(), 1);
    DG::Tweening::DOTween::ManualUpdate(0.1f);
    ASSERT_TRUE(RenderFrame());
    EXPECT_TRUE(WritePng("battle-hit.png", error)) << error;
    int footX = 0, footY = 0;
    atSlot(units[1].side, units[1].slot, 0.0f, footX, footY);
    EXPECT_NEAR(kBattleWidth * 0.5f + over.x * Scale(), float(footX), 1.5f);
    EXPECT_NEAR(kBattleHeight * 0.5f + over.y * Scale(), float(footY), 1.5f);
    // The popup's text: pixels of neither the ground nor a body in the column above the model.
    int written = 0;
    for (int y = footY; y < kBattleHeight; ++y)
        for (int x = footX - 60; x <= footX + 60; ++x)
            written += !Near(x, y, kField, 8) && !Near(x, y, BL::kFloor, 8) && !Near(x, y, BL::kMonsterBody, 8) ? 1 : 0;
    EXPECT_GT(written, 20) << "no popup over the hit unit";
    // The action's close gives the popups it left back.
    auto* closing = Runtime::New<FightInfoBox>();
    closing->info.actions[0].ResetWithoutLists();
    hit->CloseAction(closing->info);
    EXPECT_EQ(window->GetFloatingCount(), 0);

    // The hero's pose as its unit view plays it: a hit (the hurt state kind) throws its body back
    // from its stand ("battle-unit-hit.png"), then its fall at zero hit points lays it on the
    // ground ("battle-unit-fallen.png").
    {
        BattleUnitView* hero = BattleUnitView::Of(mgr->GetFormationSlot(units[0].side, units[0].slot));
        CharacterModel* model = hero->GetModel();
        ASSERT_NE(model, nullptr);
        int x = 0, y = 0;
        atSlot(units[0].side, units[0].slot, BL::kChestHeight, x, y);
        const auto pixelsMoved = [](const std::vector<std::pair<int, int>>& a, const std::vector<std::pair<int, int>>& b) {
            size_t moved = 0;
            for (const auto& p : a)
                moved += std::find(b.begin(), b.end(), p) == b.end() ? 1 : 0;
            for (const auto& p : b)
                moved += std::find(a.begin(), a.end(), p) == a.end() ? 1 : 0;
            return moved;
        };
        ASSERT_TRUE(RenderFrame());
        const auto standing = Showing(x, y, 40, BL::kHeroBody);
        ASSERT_GT(standing.size(), 30u);
        EXPECT_TRUE(Near(x, y, BL::kHeroBody)) << "standing: " << Describe(x, y);
        Animate(1);
        ASSERT_TRUE(RenderFrame());
        const size_t idling = pixelsMoved(standing, Showing(x, y, 40, BL::kHeroBody));
        model->PlayAnimatorState(BattleUnitView::kHurtState);
        Animate(3);
        EXPECT_TRUE(model->GetAnimator()->GetCurrentAnimatorStateInfo(0).HashMatchesAny(Text("Hit")));
        ASSERT_TRUE(RenderFrame());
        EXPECT_TRUE(WritePng("battle-unit-hit.png", error)) << error;
        const size_t hurt = pixelsMoved(standing, Showing(x, y, 40, BL::kHeroBody));
        EXPECT_GT(hurt, 20u);
        EXPECT_GT(hurt, 4 * idling + 10) << "the hit moves the body more than a frame of its idle";
        Animate(10);
        EXPECT_TRUE(model->GetAnimator()->GetCurrentAnimatorStateInfo(0).HashMatchesAny(Text("Idle")));

        hero->SetHp(0);
        EXPECT_TRUE(hero->DieIfHpZero());
        Animate(18);
        EXPECT_TRUE(model->GetAnimator()->GetCurrentAnimatorStateInfo(0).HashMatchesAny(
            Text(CharacterModel::kHitStateName)));
        ASSERT_TRUE(RenderFrame());
        EXPECT_TRUE(WritePng("battle-unit-fallen.png", error)) << error;
        EXPECT_TRUE(Near(x, y, BL::kFloor)) << "lying, nothing at the chest: " << Describe(x, y);
        int footX = 0, footY = 0;
        atSlot(units[0].side, units[0].slot, 0.1f, footX, footY);
        EXPECT_GT(Showing(footX, footY, 40, BL::kHeroBody).size(), 10u) << "the body on the ground";
    }

    window->ClearBattleObjects();
    for (const auto& u : units)
        if (CharacterModel* model = BattleUnitView::Of(mgr->GetFormationSlot(u.side, u.slot))->GetModel())
            model->Release();
    mgr->GetModelLoader()->Release();
    PooledModelLoader::SetMaker(BattleStartRoutine::kUnitModelKind, installed);
    native.SetTargetTexture(nullptr);
    mgr->ResetBattle();
    NuvraEngine::Object::DestroyImmediate(ground);
    ModelAssetCache::Clear();
}

TEST_F(BattleScreenFrameGLESTest, TheResultWindowShowsAWonBattlesRewardsWithTheMainButtonAlone)
{
    std::string error;
    UIMgr* ui = ShipBattleBundle(error);
    ASSERT_NE(ui, nullptr) << error;
    ui->GetScaler()->Update();
    AddBackdrop();
    DrawWithUICamera(ui);
    // A won battle, two listed rewards of items the table holds (two lines) and a total of 150.
    auto* items = System::ArrayOf<ItemRow>::New(2);
    for (int32_t i = 0; i < 2; ++i)
    {
        items->At(i).Init(0);
        items->At(i).id = static_cast<uint16_t>(301 + i);
        items->At(i).type = 3;
    }
    DataMgr::get_Instance()->StoreItemRows(items);
    // The texts the session's table gives the window (its button's caption, its labels).
    StoreSessionTexts();
    BattleMgr* battle = BattleMgr::get_Instance();
    battle->ResetBattle();
    battle->SetBattleResult(1);
    auto* rewards = System::ArrayOf<RewardEntry>::New(3);
    rewards->At(0) = RewardEntry{301, 2};
    rewards->At(1) = RewardEntry{302, 1};
    rewards->At(2) = RewardEntry{6, 150};
    BattleResultMgr::get_Instance()->SetRewards(rewards, 2);

    CoroutineMgr::StartRoutine(Runtime::New<WindowLoadTask>(ui, Text(BattleResultWindow::kWindowName), UILayer::Main));
    BattleResultWindow* window = nullptr;
    PumpUntil([&] { return ui->TryGetWindow(BattleResultWindow::kWindowId, window); });
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->victoryList, nullptr);
    GiveTextsTheFont(window->get_gameObject(), OSFontWithMaterial());
    ui->ShowWindow(BattleResultWindow::kWindowId, System::ArrayOf<int32_t>::New(0));
    EXPECT_EQ(window->victoryList->GetLineCount(), 2);
    EXPECT_EQ(System::String::ToUtf8(window->value1->get_text()), "150");
    ASSERT_TRUE(RenderFrame());
    EXPECT_TRUE(WritePng("battle-result.png", error)) << error;
    EXPECT_EQ(RootFrameRows(34), "");

    // The panel near its lower left corner, the two reward rows from the list's top (beside
    // their texts) and the panel under them, the main button at (21.5, -211) from the middle and
    // nothing of the repeat button left of it.
    const int panelX = int(kBattleWidth * 0.26f), panelY = int(kBattleHeight * 0.27f);
    EXPECT_TRUE(Near(panelX, panelY, BL::kVictoryPanel)) << "panel: " << Describe(panelX, panelY);
    const float listTop = kBattleHeight * (0.25f + 0.65f * 0.95f);
    const int rowX = int(kBattleWidth / 2 - 160.0f * Scale());
    for (int line = 0; line < 2; ++line)
    {
        const int rowY = int(listTop - (BL::kResultRowHeight * (float(line) + 0.5f)) * Scale());
        EXPECT_TRUE(Near(rowX, rowY, BL::kRewardRow)) << "row " << line << ": " << Describe(rowX, rowY);
    }
    const int belowY = int(listTop - BL::kResultRowHeight * 2.5f * Scale());
    EXPECT_TRUE(Near(rowX, belowY, BL::kVictoryPanel)) << "under the rows: " << Describe(rowX, belowY);
    auto* lines = window->victoryList->GetComponentsInChildren<BattleRewardLine>();
    std::vector<std::string> shown;
    for (int32_t i = 0; i < lines->GetLength(); ++i)
        if (lines->At(i)->get_gameObject()->get_activeSelf() && lines->At(i)->label != nullptr)
            shown.push_back(System::String::ToUtf8(lines->At(i)->label->get_text()));
    EXPECT_NE(std::find(shown.begin(), shown.end(), "301 x2"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "302 x1"), shown.end());
    const int buttonY = int(kBattleHeight / 2 - 211.0f * Scale());
    const int mainX = int(kBattleWidth / 2 + 21.5f * Scale());
    EXPECT_TRUE(Near(mainX, buttonY, BL::kMainButton)) << "main button: " << Describe(mainX, buttonY);
    const int againX = int(kBattleWidth / 2 - 110.0f * Scale());
    EXPECT_FALSE(Near(againX, buttonY, BL::kAgainButton)) << "repeat button: " << Describe(againX, buttonY);
    ui->GoBack();
    BattleResultMgr::DestroyInstance();
    RewardListMgr::DestroyInstance();
}
