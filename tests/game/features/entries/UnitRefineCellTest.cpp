// Window 25's unit list cells: a cell per listed unit with its icon, its grade's frame, its level
// and its star's badge; the shown unit's cell cannot be tapped, another's selects its unit; a line
// past the list hides its root; the list's line item fills through the registered window.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entrytraining/views/EntryTrainingHandlers.h"
#include "game/features/entrytraining/views/UnitRefineCells.h"
#include "game/features/entrytraining/views/UnitRefineWindow.h"
#include "game/net/NetClient.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/ui/CachedUISprite.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
class UnitRefineCellTest : public ApiTest
{
protected:
    UnitRefineCellTest()
    {
        RegisterEntryTrainingClasses();
        RegisterEntryTrainingWindowClasses();
        Reset();
        UIMgr::ResetStatics();
        UIMgr::Attach(NewObject("UIMgr"));
        NetClient::SetOfflineSendPrinter([](uint8_t, uint8_t, const uint8_t*, int32_t) {});
        // Types 21 (grade 1, icon 3) and 22 (grade 3, icon 4).
        auto* types = System::ArrayOf<CharacterRow>::New(3);
        const uint16_t ids[3] = {1, 21, 22};
        for (int32_t i = 0; i < 3; ++i)
        {
            CharacterRow& type = types->At(i);
            type.Init(0);
            type.id = ids[i];
            type.grade = static_cast<uint8_t>(2 * i - 1 < 0 ? 0 : 2 * i - 1);
            type.iconNumber = static_cast<uint8_t>(i + 2);
            type.valuesC = AttributeFiveEntry{100, 200, 300, 400, 500};
        }
        DataMgr::get_Instance()->StoreCharacterRows(types);
        // The main unit, then unit 1 (type 21, level 12, star 2) and unit 2 (type 22, level 30, star 5).
        StoreUnit(0, 1, 40, 1);
        StoreUnit(1, 21, 12, 2);
        StoreUnit(2, 22, 30, 5);
        PlayerDataMgr::get_Instance()->SetUnitCount(3);
        EntryListMgr::get_Instance()->RebuildEntryList(0, 0, 1, 0);
        for (const char* name : {"unit_3", "unit_4", "grade_2", "grade_4", "num_252", "num_255",
                                 UnitRefineWindow::kRefineDoneSprite, UnitRefineWindow::kRefineOpenSprite})
            sprite[name] = CacheUISprite(name);
        window = NewObject("UI025")->AddComponent<UnitRefineWindow>();
        EXPECT_TRUE(UIMgr::get_Instance()->RegisterWindow(UnitRefineWindow::kWindowId, window));
        NuvraEngine::GameObject* root = NewObject("Cell");
        cell.frameImage = root->AddComponent<NuvraEngine::UI::Image>();
        cell.iconImage = NewObject("Icon", root)->AddComponent<NuvraEngine::UI::Image>();
        cell.badgeImage = NewObject("Badge", root)->AddComponent<NuvraEngine::UI::Image>();
        cell.levelText = NewObject("Level", root)->AddComponent<NuvraEngine::UI::Text>();
        cell.button = NewObject("Button", root)->AddComponent<NuvraEngine::UI::Button>();
    }
    ~UnitRefineCellTest() override
    {
        UIAssetCache::Reset();
        NetClient::SetOfflineSendPrinter(nullptr);
        Reset();
        UIMgr::ResetStatics();
    }
    static void Reset()
    {
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        EntryListMgr::DestroyInstance();
    }
    static void StoreUnit(int32_t slot, uint16_t type, uint16_t level, uint8_t star)
    {
        PlayerRow row{};
        row.dataId = type;
        row.valueA = level;
        row.status = star;
        PlayerDataMgr::get_Instance()->StoreUnit(slot, row);
    }
    std::string SpriteOf(NuvraEngine::UI::Image* image) const
    {
        for (const auto& [name, each] : sprite)
            if (each == image->get_sprite())
                return name;
        return image->get_sprite() == nullptr ? "none" : "another";
    }
    // What the cell shows: its icon, frame, badge and level, "-" when its button cannot be tapped.
    std::string Shown() const
    {
        if (!cell.frameImage->get_gameObject()->get_activeSelf())
            return "hidden";
        return SpriteOf(cell.iconImage) + " " + SpriteOf(cell.frameImage) + " " + SpriteOf(cell.badgeImage) + " " +
               cell.levelText->get_text()->ToUtf8() + (cell.button->get_interactable() ? "" : " -");
    }

    std::map<std::string, NuvraEngine::Sprite*> sprite;
    UnitRefineWindow* window = nullptr;
    RefineEntryCellWidgets cell;
};
} // namespace

// The list holds units 2 and 1 in its order (the main unit left out); unit 2 is the one shown.
TEST_F(UnitRefineCellTest, CellsShowTheListedUnitsAndTheShownOneCannotBeTapped)
{
    ASSERT_EQ(EntryListMgr::get_Instance()->GetEntryCount(), 2);
    ASSERT_EQ(EntryListMgr::get_Instance()->GetEntryAt(0), 2);
    window->SetSelectedUnit(2);
    struct Case
    {
        int32_t index;
        const char* shown;
    };
    for (const Case& c : {Case{0, "unit_4 grade_4 num_255 Lv.30 -"}, Case{1, "unit_3 grade_2 num_252 Lv.12"},
                          Case{2, "hidden"}, Case{-1, "hidden"}})
    {
        cell.frameImage->get_gameObject()->SetActive(true);
        window->FillEntryCell(c.index, cell);
        EXPECT_EQ(Shown(), c.shown) << c.index;
    }
    // An empty row's line is hidden as well.
    StoreUnit(1, 0, 0, 0);
    window->FillEntryCell(1, cell);
    EXPECT_EQ(Shown(), "hidden");
}

// A tap on another unit's cell selects that unit; the shown unit's cell is left without a
// listener, so a tap there selects nothing.
TEST_F(UnitRefineCellTest, ATapSelectsTheCellsUnitThroughTheLineItem)
{
    window->SetSelectedUnit(1);
    auto* item = NewObject("Line")->AddComponent<UnitRefineEntryItem>();
    item->levelText = cell.levelText;
    item->iconImage = cell.iconImage;
    item->frameImage = cell.frameImage;
    item->button = cell.button;
    item->badgeImage = cell.badgeImage;
    item->Fill(0);
    EXPECT_EQ(Shown(), "unit_4 grade_4 num_255 Lv.30");
    cell.button->get_onClick()->Invoke();
    EXPECT_EQ(window->GetSelectedUnit(), 2);
    item->Fill(0);
    EXPECT_EQ(Shown(), "unit_4 grade_4 num_255 Lv.30 -");
    window->SetSelectedUnit(1);
    cell.button->get_onClick()->Invoke();
    EXPECT_EQ(window->GetSelectedUnit(), 1);
}

// The shown unit's icon, star badge and grade frame, and the refine button's sprite: open while a
// value is below its maximum, done once all five are there.
TEST_F(UnitRefineCellTest, TheShownUnitsBadgeFrameAndRefineButtonSprite)
{
    window->iconImage = NewObject("UnitIcon")->AddComponent<NuvraEngine::UI::Image>();
    window->starImage = NewObject("UnitStar")->AddComponent<NuvraEngine::UI::Image>();
    window->frameImage = NewObject("UnitFrame")->AddComponent<NuvraEngine::UI::Image>();
    NuvraEngine::GameObject* button = NewObject("Refine");
    auto* buttonImage = button->AddComponent<NuvraEngine::UI::Image>();
    window->refineButton = button->AddComponent<NuvraEngine::UI::Button>();
    window->SetSelectedUnit(2);
    window->ShowUnitDetail();
    EXPECT_EQ(SpriteOf(window->iconImage) + " " + SpriteOf(window->starImage) + " " + SpriteOf(window->frameImage),
              "unit_4 num_255 grade_4");
    EXPECT_EQ(SpriteOf(buttonImage), UnitRefineWindow::kRefineOpenSprite);
    EXPECT_TRUE(window->refineButton->get_interactable());
    PlayerRow row = PlayerDataMgr::get_Instance()->GetUnitRow(2);
    const uint16_t* maxima = UnitRefineWindow::GetStatMaxima(DataMgr::get_Instance()->GetCharacter(22));
    for (int32_t i = 0; i < PlayerRow::kValueCount; ++i)
        row.valuesA[i] = maxima[i];
    PlayerDataMgr::get_Instance()->StoreUnit(2, row);
    window->ShowUnitDetail();
    EXPECT_EQ(SpriteOf(buttonImage), UnitRefineWindow::kRefineDoneSprite);
    EXPECT_FALSE(window->refineButton->get_interactable());
}

// Window 25's line adapter: the unit list scrolled through 50 lines has each pooled line show the
// unit of its line and keep window 25; with no window 25 registered a fill leaves the line alone
// and forgets the window.
TEST_F(UnitRefineCellTest, Window25LinesScrolledThrough50LinesShowTheirUnits)
{
    for (int32_t slot = 3; slot < 60; ++slot)
        StoreUnit(slot, 21, static_cast<uint16_t>(slot), 1);
    PlayerDataMgr::get_Instance()->SetUnitCount(60);
    EntryListMgr* entries = EntryListMgr::get_Instance();
    entries->RebuildEntryList(0, 0, 1, 0);
    ASSERT_GE(entries->GetEntryCount(), 50);
    NuvraEngine::GameObject* area = NewObject("Units", window->get_gameObject());
    auto* list = area->AddComponent<LoopScrollList>();
    list->Configure(NewObject("Line", area)->AddComponent<Window25Line>()->get_gameObject(), 4);
    list->EnsureInit();
    for (int32_t row = 0; row < list->GetRowCount(); ++row)
    {
        auto* line = list->GetRow(row)->GetComponent<Window25Line>();
        line->frameImage = NewObject("Frame", list->GetRow(row))->AddComponent<NuvraEngine::UI::Image>();
        line->levelText = NewObject("Level", line->frameImage->get_gameObject())->AddComponent<NuvraEngine::UI::Text>();
    }
    ASSERT_TRUE(list->SetLineCount(50));
    auto line = [&](int32_t row) { return list->GetRow(row)->GetComponent<Window25Line>(); };
    for (int32_t first = 0; first + 4 <= 50; ++first)
    {
        list->ScrollToLine(first);
        for (int32_t row = 0; row < 4; ++row)
        {
            const int32_t shown = list->LineOfRow(row);
            ASSERT_EQ(shown, first + row);
            EXPECT_EQ(line(row)->window, window);
            const int32_t level = PlayerDataMgr::get_Instance()->GetUnitRow(entries->GetEntryAt(shown)).Level();
            ASSERT_EQ(line(row)->levelText->get_text()->ToUtf8(), "Lv." + std::to_string(level)) << "line " << shown;
        }
    }

    UIMgr::ResetStatics();
    UIMgr::Attach(NewObject("OtherUIMgr"));
    line(0)->levelText->set_text(System::String::NewUtf8("kept"));
    line(0)->Fill(5);
    EXPECT_EQ(line(0)->levelText->get_text()->ToUtf8(), "kept");
    EXPECT_EQ(line(0)->window, nullptr);
}
