// Window 13's slot upgrade panel drawn at 1136 x 640 by the game's UI root through the OpenGL ES
// device: the UI manager loads the window from its prefab bundle ("UI013"), whose stored panel
// holds the widgets; the panel's prices are known, so binding sends nothing. Showing the second
// slot (level 1, a kind-1 requirement its row does not meet) fills the name, requirement and
// level texts, lights that slot's highlight and shows two stars ("lineup-upgrade.png", with key
// pixels; the page's layout below main level 50 puts the third button at (130, -48)); a locked
// panel hides its third button and shows text 21754 without the second info text. The page's
// refresh lists the lineup's skills on the prefab's skill lines, the active one's label strip lit
// ("lineup-skills.png"). Texts echo "t" and their id.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/BattleUnitRow.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/LineupRows.h"
#include "game/data/tables/LineupTables.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/lineup/views/FormationWindow.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/lineup/views/SlotUpgradePanel.h"
#include "game/ui/LoopScrollList.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/ui/gles/UIRootFrameFixture.h"
#include "tools/windows/LineupPrefabs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
using Upgrade = LineupPrefabLayout;

constexpr int kUpgradeWidth = 1136;
constexpr int kUpgradeHeight = 640;

// Upgrade slot 1: record 2 at level 1 holding row 2 (entry 302, class 7); record 2 asks for
// kind 1, value 3.
class LineupUpgradeFrameGLESTest : public UIRootFrameFixture
{
protected:
    LineupUpgradeFrameGLESTest() : UIRootFrameFixture(kUpgradeWidth, kUpgradeHeight), texts("t")
    {
        Reset();
        TextUtil::SetTextSource(&texts);
        UpgradeSlotRecord record{};
        record.id = 2;
        record.nameTextId = 801;
        record.requirement = 3u << 16 | 1u;
        LineupTables::get_Instance()->StoreSlotRecords(&record, 1);
        EntryRecord entry{};
        entry.id = 302;
        entry.classId = 7;
        LineupTables::get_Instance()->StoreEntries(&entry, 1);
        LineupMgr::get_Instance()->SetUpgradeSlot(1, {2, 1, 2});
        PlayerRow row{};
        row.dataId = 302;
        PlayerDataMgr::get_Instance()->StoreUnit(2, row);
        PaidActionMgr::get_Instance()->SetEntry(SlotUpgradePanel::kSlotAction, 1, 5, 0, 0);
        PaidActionMgr::get_Instance()->SetEntry(SlotUpgradePanel::kSecondAction, 1, 9, 0, 0);
    }
    ~LineupUpgradeFrameGLESTest() override
    {
        DestroyUI(FormationWindow::kWindowId);
        Reset();
        TextUtil::SetTextSource(nullptr);
    }
    static void Reset()
    {
        for (void (*destroy)() : {&DataMgr::DestroyInstance, &PlayerDataMgr::DestroyInstance, &LineupMgr::DestroyInstance,
                                  &LineupTables::DestroyInstance, &PaidActionMgr::DestroyInstance, &EntryListMgr::DestroyInstance})
            destroy();
    }
    static std::string Text(NuvraEngine::UI::Text* widget) { return System::String::ToUtf8(widget->get_text()); }
    // Window 13 from the prefab bundle, shown and drawn by the UI camera (null, with error, when
    // the bundle cannot be made or the window does not show).
    FormationWindow* OpenWindow13(std::string& error)
    {
        RegisterLineupPrefabClasses();
        const std::vector<uint8_t> bundle = BuildLineupPrefabBundle("lineup", error);
        if (bundle.empty())
            return nullptr;
        ShipBundle(bundle, "lineup");
        UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
        Frame();
        ui->GetScaler()->Update();
        AddBackdrop();
        DrawWithUICamera(ui);
        ui->OpenWindow(FormationWindow::kWindowId, nullptr);
        FormationWindow* window = nullptr;
        PumpUntil([&] { return ui->TryGetWindow(FormationWindow::kWindowId, window) && ui->IsWindowVisible(FormationWindow::kWindowId); });
        if (window == nullptr)
            error = "window 13 did not show";
        return window;
    }
    bool NearAt(float x, float y, const uint8_t* rgb, std::string& seen)
    {
        // The scaler matches the 960-wide reference on this screen; rows are bottom-up.
        const float scale = kUpgradeWidth / 960.0f;
        const int px = int(std::floor(kUpgradeWidth * 0.5f + x * scale));
        const int py = int(std::floor(kUpgradeHeight * 0.5f + y * scale));
        seen = Describe(px, py);
        return Near(px, py, rgb, 3);
    }

    EchoTextSource texts;
};
} // namespace

TEST_F(LineupUpgradeFrameGLESTest, ThePanelFromWindow13sPrefabShowsTheSlotOnItsWidgets)
{
    std::string error;
    FormationWindow* window = OpenWindow13(error);
    ASSERT_NE(window, nullptr) << error;
    SlotUpgradePanel* panel = window->upgradePanel;
    ASSERT_NE(panel, nullptr) << "the prefab stores the panel";
    for (NuvraEngine::Object* widget : {static_cast<NuvraEngine::Object*>(panel->slotNameText), static_cast<NuvraEngine::Object*>(panel->levelText),
                                        static_cast<NuvraEngine::Object*>(panel->requirementArea), static_cast<NuvraEngine::Object*>(panel->thirdButton)})
        ASSERT_TRUE(NuvraEngine::Object::op_Implicit(widget));
    ASSERT_NE(panel->slotViews, nullptr);
    ASSERT_EQ(panel->slotViews->GetLength(), Upgrade::kSlots);
    ASSERT_NE(panel->stars, nullptr);
    ASSERT_EQ(panel->stars->GetLength(), Upgrade::kStars);

    panel->BindButtons();
    EXPECT_EQ(panel->GetPrice(0), 5u);
    EXPECT_EQ(panel->GetPrice(1), 9u);
    panel->ShowSlot(1);
    EXPECT_EQ(Text(panel->slotNameText), "t801");
    EXPECT_EQ(Text(panel->requirementText), "t69895t69964");
    EXPECT_EQ(ColorTable::ChannelByte(panel->requirementText->get_color().r),
              ColorTable::ChannelByte(panel->slotNameText->get_color().r))
        << "row 2's entry is not of class 3: the name's colour";
    EXPECT_EQ(Text(panel->levelText), System::String::ToUtf8(System::String::Concat(
                                          TextUtil::GetText(68701), TextUtil::Colorize(TextUtil::GetText(68703), 1, 1, 0, 1))));
    for (int32_t star = 0; star < Upgrade::kStars; ++star)
        EXPECT_EQ(panel->stars->At(star)->get_activeSelf(), star < 2) << star;
    EXPECT_TRUE(panel->slotViews->At(1)->highlight->get_enabled());
    EXPECT_FALSE(panel->slotViews->At(0)->highlight->get_enabled());

    // The texts in the system font for the picture.
    GiveTextsTheFont(window->get_gameObject(), OSFontWithMaterial());
    ASSERT_TRUE(RenderFrame());
    EXPECT_TRUE(WritePng("lineup-upgrade.png", error)) << error;
    auto slotY = [](int32_t slot) { return Upgrade::kFirstSlot.y - Upgrade::kSlotStep * slot; };
    const float stripX = Upgrade::kFirstSlot.x - Upgrade::kSlotSize.x * 0.5f + Upgrade::kHighlightWidth * 0.5f;
    auto starX = [](int32_t star) { return Upgrade::kFirstStar.x + Upgrade::kStarStep * star; };
    const struct
    {
        float x, y;
        const uint8_t* colour;
        const char* what;
    } pixels[] = {{stripX, slotY(1), Upgrade::kHighlight, "slot 2's highlight"},
                  {stripX, slotY(0), Upgrade::kSlotPlate, "slot 1 unlit"},
                  {stripX, slotY(2), Upgrade::kSlotPlate, "slot 3 unlit"},
                  {starX(0), Upgrade::kFirstStar.y, Upgrade::kStar, "star 1"},
                  {starX(1), Upgrade::kFirstStar.y, Upgrade::kStar, "star 2"},
                  {starX(2), Upgrade::kFirstStar.y, Upgrade::kPanel, "star 3 hidden"},
                  {starX(3), Upgrade::kFirstStar.y, Upgrade::kPanel, "star 4 hidden"},
                  {130.0f - Upgrade::kButtonSize.x * 0.5f + 4.0f, -48.0f, Upgrade::kButton, "the third button"}};
    std::string seen;
    for (const auto& p : pixels)
        EXPECT_TRUE(NearAt(p.x, p.y, p.colour, seen)) << p.what << ": " << seen;

    // Locked: the third button goes, text 21754 shows and the second info text hides.
    panel->SetLocked(true);
    panel->BindButtons();
    panel->ShowSlot(1);
    EXPECT_FALSE(panel->thirdButton->get_gameObject()->get_activeSelf());
    EXPECT_EQ(Text(panel->firstInfoText), "t21754");
    EXPECT_FALSE(panel->secondInfoText->get_gameObject()->get_activeSelf());
    ASSERT_TRUE(RenderFrame());
    EXPECT_TRUE(NearAt(130.0f - Upgrade::kButtonSize.x * 0.5f + 4.0f, -48.0f, Upgrade::kPanel, seen))
        << "the third button hidden: " << seen;
}

// The slot page's refresh lists the lineup's skills on the prefab's skill list: row 2 (type 302)
// in the lineup has skills 21 (a unit of its own class, which it is: active) and 22 (a unit of a
// type nobody has); the active line's label strip is lit.
TEST_F(LineupUpgradeFrameGLESTest, TheSlotPageListsTheLineupsSkillsOnItsLines)
{
    auto* units = System::ArrayOf<BattleUnitRow>::New(1);
    units->At(0).Init(0);
    units->At(0).id = 302;
    units->At(0).value2 = 5;
    DataMgr::get_Instance()->StoreBattleUnitRows(units);
    auto* types = System::ArrayOf<CharacterRow>::New(1);
    types->At(0).Init(0);
    types->At(0).id = 302;
    types->At(0).nameText = 6302;
    DataMgr::get_Instance()->StoreCharacterRows(types);
    const HeroProfileRow profile{302, 0, 0, 0, {21, 22}, {}, 0, 0, 0, 0};
    LineupTables::get_Instance()->StoreHeroProfiles(&profile, 1);
    BondRecord bonds[2] = {};
    for (int32_t i = 0; i < 2; ++i)
    {
        bonds[i].id = static_cast<uint16_t>(21 + i);
        bonds[i].conditionKind = 1;
        bonds[i].parameters[0] = i == 0 ? 302 : 399;
        bonds[i].nameTextId = 721u + static_cast<uint32_t>(i);
    }
    LineupTables::get_Instance()->StoreBonds(bonds, 2);
    LineupMgr* lineups = LineupMgr::get_Instance();
    lineups->LoadLineups();
    lineups->SetCurrentLineup(0);
    for (int32_t i = 0; i < Lineup::kMemberCount; ++i)
        lineups->SetMember(0, i, i == 0 ? 2 : 255, static_cast<uint8_t>(i));

    std::string error;
    FormationWindow* window = OpenWindow13(error);
    ASSERT_NE(window, nullptr) << error;
    SlotUpgradePanel* panel = window->upgradePanel;
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(NuvraEngine::Object::op_Implicit(panel->skillScrollList)) << "the prefab stores the skill list";

    window->currentFormation = 0;
    window->RefreshAssistPanel();
    LoopScrollList* list = panel->skillScrollList;
    ASSERT_EQ(list->GetRowCount(), Upgrade::kSkillLines);
    auto line = [&](int32_t row) { return list->GetRow(row)->GetComponent<SlotSkillItem>()->GetWidgets(); };
    EXPECT_EQ(Text(line(0).skillName), "t721");
    EXPECT_EQ(Text(line(0).unitName), "t6302");
    EXPECT_TRUE(line(0).activeMarker->get_enabled());
    EXPECT_EQ(Text(line(1).skillName), "t722");
    EXPECT_FALSE(line(1).activeMarker->get_enabled());

    GiveTextsTheFont(window->get_gameObject(), OSFontWithMaterial());
    ASSERT_TRUE(RenderFrame());
    EXPECT_TRUE(WritePng("lineup-skills.png", error)) << error;
    // The lines stack from the list's top; each label strip sits at its line's left end.
    const float stripX = Upgrade::kSkillListCentre.x - Upgrade::kSkillLineWidth * 0.5f + 4.0f;
    const float top = Upgrade::kSkillListCentre.y + Upgrade::kSkillLines * (Upgrade::kSkillLineHeight + 2.0f) * 0.5f;
    const uint8_t lit[3] = {92, 255, 113};
    const uint8_t normal[3] = {223, 223, 223};
    std::string seen;
    EXPECT_TRUE(NearAt(stripX, top - Upgrade::kSkillLineHeight * 0.5f, lit, seen)) << "the active line: " << seen;
    EXPECT_TRUE(NearAt(stripX, top - Upgrade::kSkillLineHeight * 1.5f - 2.0f, normal, seen)) << "the other line: " << seen;
}
