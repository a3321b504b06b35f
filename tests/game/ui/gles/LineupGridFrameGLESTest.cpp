// The lineup grid drawn at 256 x 160 through the OpenGL ES device: the lineup manager places the
// stage's hero models (flat orange quads standing in for the models) on the cells of the player's
// lineup and window 13's selection marker (a yellow quad behind them) on its cell with that cell's
// scales, under a stage at half scale seen by an orthographic camera (stage units map straight to
// pixels). Two frames, each written as a PNG: the lineup of cells 0, 2, 4 and 7 with the marker on
// cell 4 (1.58 x 1.42), then after a move of the hero on 7 to the empty cell 8, replayed on the
// stage, with the marker on cell 0 (1.5 x 1.4). Checked at every cell's centre and by the
// marker's width and height in pixels.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/ui/RawImage.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/BattleUnitRow.h"
#include "game/data/player/PlayerRow.h"
#include "game/ui/UIMgr.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/lineup/views/FormationWindow.h"
#include "game/features/lineup/views/LineupStage.h"
#include "tests/engine/ui/script/gles/UIFrameGLESTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using NuvraEngine::Color;
using NuvraEngine::GameObject;
using NuvraEngine::Vector3;

constexpr int kGridWidth = 256;
constexpr int kGridHeight = 160;
constexpr float kStageScale = 0.5f;
// The stage's origin on the canvas (canvas units from the centre), so the grid is in the frame.
constexpr float kStageX = 45.0f;
constexpr float kStageY = 25.0f;
constexpr float kHeroWidth = 30.0f;
constexpr float kHeroHeight = 40.0f;
constexpr float kMarkerSide = 80.0f;
constexpr uint8_t kHero[3] = {240, 130, 30};
constexpr uint8_t kMarker[3] = {250, 230, 50};

Color ColourOf(const uint8_t* rgb)
{
    return Color{rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f};
}

class LineupGridFrameGLESTest : public UIFrameGLESFixture
{
protected:
    LineupGridFrameGLESTest() : UIFrameGLESFixture(kGridWidth, kGridHeight) {}
    ~LineupGridFrameGLESTest() override
    {
        LineupMgr::DestroyInstance();
        UIMgr::ResetStatics();
        PlayerDataMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }

    // The frame pixel of a stage point (rows bottom-up).
    static void ToFrame(float x, float y, int& px, int& py)
    {
        px = int(std::floor(kGridWidth * 0.5f + kStageX + kStageScale * x));
        py = int(std::floor(kGridHeight * 0.5f + kStageY + kStageScale * y));
    }
    // Hero colour on the given cells, the background on the others (the marker's cell aside).
    void ExpectHeroesOn(const std::vector<int32_t>& heroCells, int32_t markerCell) const
    {
        for (int32_t cell = 0; cell < LineupMgr::kCellCount; ++cell)
        {
            const LineupVector at = LineupMgr::GetCellPosition(cell);
            int x = 0, y = 0;
            ToFrame(at.x, at.y, x, y);
            const bool hero = std::find(heroCells.begin(), heroCells.end(), cell) != heroCells.end();
            if (hero)
            {
                EXPECT_TRUE(Near(x, y, kHero, 4)) << "hero on cell " << cell << ": " << Describe(x, y);
            }
            else if (cell != markerCell)
            {
                EXPECT_TRUE(Near(x, y, kBackground, 4)) << "empty cell " << cell << ": " << Describe(x, y);
            }
        }
    }
    // The marker's size in pixels: along the row above the hero of its cell and down the column
    // left of it.
    void ExpectMarker(int32_t cell, int width, int height) const
    {
        const LineupVector at = LineupMgr::GetMarkerPosition(cell);
        int x = 0, y = 0;
        ToFrame(at.x, at.y, x, y);
        const int above = y + int(kStageScale * kHeroHeight * 0.5f) + 4;
        const int left = x - int(kStageScale * kHeroWidth * 0.5f) - 8;
        EXPECT_NEAR(CountAlongRow(above, kMarker), width, 1) << "marker on cell " << cell;
        EXPECT_NEAR(CountAlongColumn(left, kMarker), height, 1) << "marker on cell " << cell;
    }
};
} // namespace

TEST_F(LineupGridFrameGLESTest, TheHeroesStandOnTheirCellsAndTheMarkerTakesItsCellsScales)
{
    GameObject* canvas = CameraCanvas();
    ASSERT_NE(canvas, nullptr);
    // Stage units straight to pixels whatever their depth.
    auto* camera = GameObject::Find(Text("Camera"))->GetComponent<NuvraEngine::Camera>();
    ASSERT_NE(camera, nullptr);
    camera->set_orthographic(true);
    camera->set_orthographicSize(5.0f);
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));

    // The move's rules read the unit table: four heroes of four kinds.
    auto* units = System::ArrayOf<BattleUnitRow>::New(4);
    for (int32_t e = 0; e < 4; ++e)
    {
        units->At(e).Init(0);
        units->At(e).id = static_cast<uint16_t>(10 + e);
        units->At(e).value2 = static_cast<uint16_t>(1 + e);
    }
    DataMgr::get_Instance()->StoreBattleUnitRows(units);
    const uint8_t heroCells[] = {0, 2, 4, 7};
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (int32_t e = 0; e < LineupMgr::kMemberCount; ++e)
    {
        const bool hero = e < 4;
        if (hero)
        {
            PlayerRow row{};
            row.dataId = static_cast<uint16_t>(10 + e);
            player->StoreUnit(e, row);
        }
        player->SetFormationEntry(0, e, hero ? static_cast<uint16_t>(e | (heroCells[e] << 8)) : 0xFFFF);
    }
    player->SetCurrentFormation(0);

    // The marker first, so the heroes stand in front of it.
    GameObject* root = Element("Stage", canvas, kStageX, kStageY, 0, 0);
    root->get_transform()->set_localScale(Vector3{kStageScale, kStageScale, kStageScale});
    GameObject* markerObject = Element("Marker", root, 0, 0, 0, 0);
    NuvraEngine::UI::RawImage* markerGraphic =
        Image("MarkerGraphic", markerObject, 0, 0, kMarkerSide, kMarkerSide, ColourOf(kMarker));
    auto* stage = root->AddComponent<LineupStage>();
    ASSERT_NE(stage, nullptr);
    for (int32_t cell = 0; cell < LineupMgr::kCellCount; ++cell)
    {
        GameObject* holder = Element(("Cell" + std::to_string(cell)).c_str(), root, 0, 0, 0, 0);
        GameObject* model = nullptr;
        for (uint8_t heroCell : heroCells)
            if (heroCell == cell)
                model = Image("Hero", holder, 0, 0, kHeroWidth, kHeroHeight, ColourOf(kHero))->get_gameObject();
        stage->SetCell(cell, holder, model);
    }
    auto* window = NewObject("FormationWindow")->AddComponent<FormationWindow>();
    ASSERT_NE(window, nullptr);
    window->markerObject = markerObject;
    window->markerGraphic = markerGraphic->get_transform();
    ASSERT_TRUE(ui->RegisterWindow(FormationWindow::kWindowId, window));

    LineupMgr* lineups = LineupMgr::get_Instance();
    stage->FollowLineups();
    lineups->LoadLineups();
    lineups->SyncCurrentLineupFromPlayer();
    lineups->PlaceLineupModels();
    window->PlaceMarker(4);
    ASSERT_TRUE(RenderFrame());
    std::string error;
    EXPECT_TRUE(WritePng("lineup-grid-frame.png", error)) << error;
    ExpectHeroesOn({0, 2, 4, 7}, 4);
    ExpectMarker(4, int(std::lround(kStageScale * kMarkerSide * 1.58f)), int(std::lround(kStageScale * kMarkerSide * 1.42f)));

    // The hero on cell 7 moves to the empty cell 8; the stage replays it. The marker goes to cell 0.
    ASSERT_TRUE(lineups->MoveMember(7, 8, lineups->GetCurrentLineup()));
    lineups->ReplayLastChange();
    window->PlaceMarker(0);
    ASSERT_TRUE(RenderFrame());
    EXPECT_TRUE(WritePng("lineup-grid-frame-moved.png", error)) << error;
    ExpectHeroesOn({0, 2, 4, 8}, 0);
    ExpectMarker(0, int(std::lround(kStageScale * kMarkerSide * 1.5f)), int(std::lround(kStageScale * kMarkerSide * 1.4f)));
}
