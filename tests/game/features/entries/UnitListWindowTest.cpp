// Window 16 over the player's unit rows and entry records from the table writer: the lines of
// the grid by entry count, the modes' lists and arguments (a short show array changes nothing),
// the fixed filter of mode 7, the cells by list position, and the picks of modes 1, 5 and 7.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/LineupRows.h"
#include "game/data/tables/LineupTables.h"
#include "game/framework/TextUtil.h"
#include "game/framework/ColorTable.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/UIMgr.h"
#include "game/features/entries/views/EntryWindows.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/views/UnitListWindow.h"
#include "game/features/lineup/LineupMgr.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/IndexOutOfRangeException.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/features/entries/EntryRecordFixtures.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tools/ui/UISpriteSet.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
using NuvraEngine::GameObject;
using ListText = NuvraEngine::UI::Text;

int32_t s_Picked = -1;
std::vector<int32_t> s_ReleasedPreviews;
uint8_t s_PendingAtPick = 0;

void RecordPick(int32_t entry)
{
    s_Picked = entry;
    s_PendingAtPick = EntryListMgr::get_Instance()->GetPickPending();
}

class UnitListWindowTest : public ApiTest
{
protected:
    UnitListWindowTest() : texts("t")
    {
        RegisterEntryListClasses();
        RegisterEntryWindowClasses();
        Reset();
        TextUtil::SetTextSource(&texts);
        texts.Set(UnitListWindow::kLevelText, "Lv{0}");
        texts.Set(UnitListWindow::kCountText, "{0}/{1}");
        UIMgr::ResetStatics();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        GameObject* root = NewObject("UnitList");
        window = root->AddComponent<UnitListWindow>();
        window->grid = NewObject("Grid", root)->AddComponent<LoopScrollList>();
        window->title = NewObject("Title", root)->AddComponent<ListText>();
        window->countText = NewObject("Count", root)->AddComponent<ListText>();
        window->emptyHint = NewObject("Empty", root);
        window->filterTabs = System::ArrayOf<NuvraEngine::UI::Button*>::New(UnitListWindow::kFilterCount);
        for (int32_t i = 0; i < UnitListWindow::kFilterCount; ++i)
            window->filterTabs->At(i) = Button(root, UnitListWindow::kFilterNames[i]);
        EXPECT_TRUE(ui->RegisterWindow(UnitListWindow::kWindowId, window));
        PlayerDataMgr::get_Instance()->SetName(System::String::NewUtf8("<i>Ayla</i>"));
        StoreNineEntryRecords();
        StoreTypes();
        CachePortraits();
        s_Picked = -1;
    }
    ~UnitListWindowTest() override
    {
        Reset();
        UIAssetCache::Reset();
        for (uint32_t handle : handles)
            Runtime::GCHandle::Free(handle);
        TextUtil::SetTextSource(nullptr);
        UIMgr::ResetStatics();
        UIMgr::ClearNavigationStack();
    }
    static void Reset()
    {
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        LineupTables::DestroyInstance();
        EntryListMgr::DestroyInstance();
        LineupMgr::DestroyInstance();
    }

    // The portraits of icon numbers 1..8 (type 9's is missing) and the five grade frames, as a
    // loaded sprite list files them.
    void CachePortraits()
    {
        std::vector<std::string> names;
        for (int32_t i = 1; i <= 8; ++i)
            names.push_back("unit_" + std::to_string(i));
        for (int32_t grade = 1; grade <= 5; ++grade)
            names.push_back("grade_" + std::to_string(grade));
        names.push_back("num_253");
        auto* array = System::ArrayOf<NuvraEngine::Sprite*>::New(static_cast<int32_t>(names.size()));
        for (size_t i = 0; i < names.size(); ++i)
        {
            UISpriteSpec spec;
            spec.name = names[i];
            spec.width = 8;
            spec.height = 8;
            array->At(static_cast<int32_t>(i)) = sprite[names[i]] = sprites.Add(spec);
            handles.push_back(Runtime::GCHandle::New(array->At(static_cast<int32_t>(i))));
        }
        UIAssetCache::CacheSprites(array);
    }
    static std::string SpriteOf(NuvraEngine::UI::Image* image, const std::map<std::string, NuvraEngine::Sprite*>& named)
    {
        for (const auto& [name, each] : named)
            if (each == image->get_sprite())
                return name;
        return image->get_sprite() == nullptr ? "none" : "another";
    }
    UISpriteSet sprites;
    std::map<std::string, NuvraEngine::Sprite*> sprite;
    std::vector<uint32_t> handles;

    // Unit types 1..9: name text 700000 + id, kind id % 4, icon number id, grade id % 5.
    static void StoreTypes()
    {
        auto* types = System::ArrayOf<CharacterRow>::New(9);
        for (int32_t i = 0; i < 9; ++i)
        {
            CharacterRow& type = types->At(i);
            type.Init(0);
            type.id = static_cast<uint16_t>(i + 1);
            type.nameText = 700001u + static_cast<uint32_t>(i);
            type.typeKind = static_cast<uint8_t>((i + 1) % 4);
            type.iconNumber = static_cast<uint8_t>(i + 1);
            type.grade = static_cast<uint8_t>((i + 1) % 5);
        }
        DataMgr::get_Instance()->StoreCharacterRows(types);
    }
    NuvraEngine::UI::Button* Button(GameObject* parent, const char* name)
    {
        GameObject* object = NewObject(name, parent);
        object->AddComponent<NuvraEngine::UI::Image>();
        auto* button = object->AddComponent<NuvraEngine::UI::Button>();
        button->set_image(object->GetComponent<NuvraEngine::UI::Image>());
        return button;
    }
    // count idle units of ids 1..9 in turn, of level 10 + slot.
    static void StoreUnits(int32_t count, uint8_t state = 0)
    {
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        for (int32_t slot = 0; slot < count; ++slot)
        {
            PlayerRow row{};
            row.dataId = static_cast<uint16_t>(1 + slot % 9);
            row.inFormation = state;
            row.valueA = 10 + slot;
            player->StoreUnit(slot, row);
        }
        player->SetUnitCount(static_cast<uint16_t>(count));
    }
    static System::ArrayOf<int32_t>* Args(const std::vector<int32_t>& values)
    {
        auto* args = System::ArrayOf<int32_t>::New(static_cast<int32_t>(values.size()));
        for (size_t i = 0; i < values.size(); ++i)
            args->At(static_cast<int32_t>(i)) = values[i];
        return args;
    }
    UnitListCell Cell(const char* name)
    {
        GameObject* root = NewObject(name, window->get_gameObject());
        UnitListCell cell{};
        cell.root = root;
        cell.emptyPlaceholder = NewObject("Empty", root);
        GameObject* kindHolder = NewObject("KindHolder", root);
        cell.kindText = NewObject("Kind", kindHolder)->AddComponent<ListText>();
        cell.stateText = NewObject("State", root)->AddComponent<ListText>();
        cell.nameText = NewObject("Name", root)->AddComponent<ListText>();
        cell.levelText = NewObject("Level", root)->AddComponent<ListText>();
        cell.hintBadge = NewObject("Hint", root);
        cell.button = Button(root, "CellButton");
        cell.portrait = NewObject("Portrait", root)->AddComponent<NuvraEngine::UI::Image>();
        cell.gradeFrame = NewObject("Frame", root)->AddComponent<NuvraEngine::UI::Image>();
        cell.starImage = NewObject("Star", root)->AddComponent<NuvraEngine::UI::Image>();
        return cell;
    }
    static std::string Of(ListText* text) { return System::String::ToUtf8(text->get_text()); }
    static std::vector<uint8_t> Listed()
    {
        std::vector<uint8_t> rows;
        for (int32_t i = 0; i < EntryListMgr::get_Instance()->GetEntryCount(); ++i)
            rows.push_back(EntryListMgr::get_Instance()->GetEntryAt(i));
        return rows;
    }
    bool TabsEnabled() const
    {
        for (int32_t i = 0; i < UnitListWindow::kFilterCount; ++i)
            if (!window->filterTabs->At(i)->get_interactable())
                return false;
        return true;
    }

    EchoTextSource texts;
    UIMgr* ui = nullptr;
    UnitListWindow* window = nullptr;
};
} // namespace

// 0, 5 and 17 entries give 0, 3 and 9 lines; the empty hint shows only for none; the title and
// the count (owned units of the usable count).
TEST_F(UnitListWindowTest, TheGridHasALineForEveryTwoEntries)
{
    struct Case
    {
        int32_t units, lines;
    };
    for (const Case& c : {Case{0, 0}, Case{5, 3}, Case{17, 9}, Case{1, 1}})
    {
        Reset();
        StoreTypes();
        StoreUnits(c.units);
        window->OnShow(Args({1, 0}));
        EXPECT_EQ(EntryListMgr::get_Instance()->GetEntryCount(), c.units);
        EXPECT_EQ(window->grid->GetLineCount(), c.lines) << c.units;
        EXPECT_EQ(window->emptyHint->get_activeSelf(), c.units == 0) << c.units;
        EXPECT_EQ(Of(window->countText), std::to_string(c.units) + "/" + std::to_string(c.units));
    }
    EXPECT_EQ(Of(window->title), "t20003");
}

// The modes' arguments are read before anything changes: a short array raises the range error
// and leaves the mode, its arguments and the list as they were; a mode outside 1..8 changes only
// the filter.
TEST_F(UnitListWindowTest, AShortShowArrayLeavesTheWindowAsItWas)
{
    StoreUnits(5);
    window->OnShow(Args({5, 1}));
    ASSERT_EQ(window->mode, 5);
    const std::vector<uint8_t> before = Listed();
    for (const std::vector<int32_t>& args : std::vector<std::vector<int32_t>>{{}, {1}, {4, 3}, {6, 2}, {7, 0, 2}, {8}})
    {
        EXPECT_THROW(window->OnShow(Args(args)), System::IndexOutOfRangeException*) << args.size();
        EXPECT_EQ(window->mode, 5);
        EXPECT_EQ(window->window28Slot, 1);
        EXPECT_EQ(Listed(), before);
    }
    window->OnShow(Args({9, 1, 2, 3}));
    EXPECT_EQ(window->mode, 5);
    EXPECT_EQ(Listed(), before);
    // Shown through the window base (an event script's array), the range error ends the show.
    EXPECT_NO_THROW(window->Show(Args({4, 3})));
    EXPECT_EQ(window->mode, 5);
    EXPECT_EQ(Listed(), before);
}

// Mode 5 leaves out the main unit and busy units; mode 7 with filter 2 lists only grade-1 units
// of the class, disables every tab and ignores their clicks; with filter 0 the tabs stay enabled
// and a click rebuilds.
TEST_F(UnitListWindowTest, TheModesBuildTheirListsAndMode7FixesItsFilter)
{
    StoreUnits(6);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    PlayerRow busy = player->GetUnitRow(3);
    busy.inFormation = 2;
    player->StoreUnit(3, busy);
    window->OnShow(Args({5, 0}));
    for (uint8_t entry : Listed())
        EXPECT_TRUE(entry != 0 && entry != 3) << int(entry);
    EXPECT_EQ(Listed().size(), 4u);

    window->OnShow(Args({7, 0, 2, 255}));
    EXPECT_TRUE(window->filterFixed);
    EXPECT_FALSE(TabsEnabled());
    EntryListMgr::get_Instance()->RebuildGroupList(2, 255);
    const std::vector<uint8_t> fixed = Listed();
    window->OnFilterTabClick(window->filterTabs->At(0)->get_gameObject());
    EXPECT_EQ(window->filter, 2);
    EXPECT_EQ(Listed(), fixed);

    window->OnShow(Args({7, 0, 0, 255}));
    EXPECT_FALSE(window->filterFixed);
    EXPECT_TRUE(TabsEnabled());
    window->OnFilterTabClick(window->filterTabs->At(3)->get_gameObject());
    EXPECT_EQ(window->filter, 3);
}

// Line 3, column 1 shows list position 7; the main unit shows the player's name (no markup) and
// hides its kind; a position past the list hides the cell and takes no click.
TEST_F(UnitListWindowTest, ACellShowsTheEntryOfItsPosition)
{
    StoreUnits(9);
    window->OnShow(Args({1, 0}));
    const uint8_t seventh = EntryListMgr::get_Instance()->GetEntryAt(7);
    UnitListCell cell = Cell("Cell");
    window->FillCell(3, 1, cell);
    EXPECT_TRUE(cell.root->get_activeSelf());
    EXPECT_EQ(Of(cell.levelText), "Lv" + std::to_string(10 + seventh));
    EXPECT_EQ(Of(cell.nameText), "t" + std::to_string(700000 + 1 + seventh % 9));
    EXPECT_EQ(Of(cell.kindText), "t" + std::to_string(20350 + (1 + seventh % 9) % 4));
    EXPECT_EQ(Of(cell.stateText), "t20080") << "idle";
    EXPECT_TRUE(cell.kindText->get_transform()->get_parent()->get_gameObject()->get_activeSelf());
    // The portrait of the unit's type in its grade's frame; a type without its portrait asset
    // shows the default sprite (none cached here), never the previous fill's.
    // The name in its grade's colour (the colour table's entry of grade + 1); star rank 3 the
    // numbered sprite 253.
    const int32_t seventhType = 1 + seventh % 9;
    EXPECT_EQ(SpriteOf(cell.portrait, sprite), "unit_" + std::to_string(seventhType));
    EXPECT_EQ(SpriteOf(cell.gradeFrame, sprite), "grade_" + std::to_string(seventhType % 5 + 1));
    const NuvraEngine::Color gradeColour = ColorTable::GetGradeColor(static_cast<uint8_t>(seventhType % 5 + 1));
    EXPECT_EQ(cell.nameText->get_color().g, gradeColour.g);
    EXPECT_EQ(cell.nameText->get_color().b, gradeColour.b);
    EXPECT_EQ(SpriteOf(cell.starImage, sprite), "none");
    PlayerRow starred = PlayerDataMgr::get_Instance()->GetUnitRow(seventh);
    starred.status = 3;
    PlayerDataMgr::get_Instance()->StoreUnit(seventh, starred);
    window->FillCell(3, 1, cell);
    EXPECT_EQ(SpriteOf(cell.starImage, sprite), "num_253");
    PlayerRow ninth = PlayerDataMgr::get_Instance()->GetUnitRow(seventh);
    ninth.dataId = 9;
    PlayerDataMgr::get_Instance()->StoreUnit(seventh, ninth);
    window->FillCell(3, 1, cell);
    EXPECT_EQ(SpriteOf(cell.portrait, sprite), "none");
    EXPECT_EQ(SpriteOf(cell.gradeFrame, sprite), "grade_5");

    ASSERT_EQ(EntryListMgr::get_Instance()->GetEntryAt(0), 0);
    UnitListCell main = Cell("Main");
    window->FillCell(0, 0, main);
    EXPECT_EQ(Of(main.nameText), "<i>Ayla</i>");
    EXPECT_FALSE(main.nameText->get_richText());
    EXPECT_FALSE(main.kindText->get_transform()->get_parent()->get_gameObject()->get_activeSelf());
    EXPECT_EQ(SpriteOf(main.portrait, sprite), "unit_1");

    UnitListCell past = Cell("Past");
    window->FillCell(4, 1, past);
    EXPECT_FALSE(past.root->get_activeSelf());
    EntryListMgr::get_Instance()->SetSelectedRow(200);
    past.button->get_onClick()->Invoke();
    EXPECT_EQ(EntryListMgr::get_Instance()->GetSelectedRow(), 200);
}

// Adding to the lineup (mode 2): an idle unit already in the current lineup shows state 1 and
// stays clickable; a busy one shows its state and takes no click.
TEST_F(UnitListWindowTest, AddingShowsLineupMembersAsPlacedAndBusyUnitsUnclickable)
{
    StoreUnits(3);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    PlayerRow busy = player->GetUnitRow(2);
    busy.inFormation = 2;
    player->StoreUnit(2, busy);
    player->ResetFormations();
    player->SetFormationEntry(0, 0, static_cast<uint16_t>(1 | (4 << 8)));
    LineupMgr::get_Instance()->LoadLineups();
    LineupMgr::get_Instance()->SetCurrentLineup(0);
    window->OnShow(Args({2}));
    struct Case
    {
        uint8_t entry;
        const char* state;
        bool clickable;
    };
    for (const Case& c : {Case{1, "t20360", true}, Case{2, "t20361", false}, Case{0, "t20080", true}})
    {
        const int32_t position = EntryListMgr::get_Instance()->IndexOfRow(c.entry);
        ASSERT_GE(position, 0) << int(c.entry);
        UnitListCell cell = Cell("Cell");
        window->FillCell(position / 2, position % 2, cell);
        EXPECT_EQ(Of(cell.stateText), c.state) << int(c.entry);
        if (!c.clickable)
        {
            // No listener: the click adds nothing to the lineup.
            const uint16_t before = LineupMgr::get_Instance()->GetMemberValue(0, 1);
            cell.button->get_onClick()->Invoke();
            EXPECT_EQ(LineupMgr::get_Instance()->GetMemberValue(0, 1), before) << int(c.entry);
        }
    }
}

// A busy unit's state names its own text: states 3 and 5 read as idle, 4 and 7 have texts of
// their own, a state past 7 reads as idle.
TEST_F(UnitListWindowTest, BusyStatesShowTheirStateTexts)
{
    StoreUnits(3);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    window->OnShow(Args({2}));
    const std::pair<uint8_t, const char*> states[] = {
        {3, "t20080"}, {4, "t980085"}, {5, "t20080"}, {6, "t20361"}, {7, "t21654"}, {8, "t20080"}};
    for (const auto& [state, text] : states)
    {
        PlayerRow busy = player->GetUnitRow(2);
        busy.inFormation = state;
        player->StoreUnit(2, busy);
        const int32_t position = EntryListMgr::get_Instance()->IndexOfRow(2);
        ASSERT_GE(position, 0);
        UnitListCell cell = Cell("Cell");
        window->FillCell(position / 2, position % 2, cell);
        EXPECT_EQ(Of(cell.stateText), text) << int(state);
    }
}

// Each mode's pick: mode 1 selects the unit for window 15; mode 5 moves the unit into its
// window-28 slot, emptying the other slot it held (its preview model released); mode 7 sets the pending pick before the
// callback runs; a slot outside window 28's is ignored.
TEST_F(UnitListWindowTest, APickDoesWhatTheModeSays)
{
    StoreUnits(4);
    window->OnShow(Args({1, 0}));
    UnitListCell cell = Cell("Cell");
    window->FillCell(0, 1, cell);
    const uint8_t second = EntryListMgr::get_Instance()->GetEntryAt(1);
    cell.button->get_onClick()->Invoke();
    EXPECT_EQ(EntryListMgr::get_Instance()->GetSelectedRow(), second);

    LineupMgr* lineups = LineupMgr::get_Instance();
    lineups->SetItemSlotState(0, 255);
    lineups->SetItemSlotState(1, 2);
    s_ReleasedPreviews.clear();
    UnitListWindow::SetPreviewRelease([](int32_t slot) { s_ReleasedPreviews.push_back(slot); });
    window->OnShow(Args({5, 0}));
    window->Pick(2, window->PickCode());
    UnitListWindow::SetPreviewRelease(nullptr);
    EXPECT_EQ(lineups->GetItemSlot(1).state, 255);
    EXPECT_EQ(lineups->GetItemSlot(0).state, 2);
    EXPECT_EQ(s_ReleasedPreviews, (std::vector<int32_t>{1})) << "the emptied slot's preview model released";
    window->OnShow(Args({5, 7}));
    window->Pick(3, window->PickCode());
    EXPECT_EQ(lineups->GetItemSlot(0).state, 2);
    EXPECT_EQ(lineups->GetItemSlot(1).state, 255);

    EntryListMgr::get_Instance()->SetPickCallback(static_cast<EntryPickCallback*>(
        System::Delegate::Of<&RecordPick>(Runtime::ClassOf<EntryPickCallback>(), nullptr)));
    window->OnShow(Args({7, 0, 0, 255}));
    window->Pick(3, window->PickCode());
    EXPECT_EQ(s_Picked, 3);
    EXPECT_EQ(s_PendingAtPick, 3);
}

// Window 16's line adapter: a grid scrolled through 50 lines has both cells of each pooled line
// show the entries of their positions (line x 2 + cell; the 100th is past the 99 entries and
// hidden); with window 16 gone a fill leaves the cells as they were.
TEST_F(UnitListWindowTest, Window16LinesScrolledThrough50LinesShowTheEntriesOfTheirCells)
{
    StoreUnits(99);
    GameObject* line = NewObject("Line", window->grid->get_gameObject());
    line->AddComponent<Window16Line>();
    window->grid->Configure(line, 4);
    window->grid->EnsureInit();
    for (int32_t row = 0; row < window->grid->GetRowCount(); ++row)
    {
        auto* adapter = window->grid->GetRow(row)->GetComponent<Window16Line>();
        for (int32_t c = 0; c < UnitListLine::kCells; ++c)
            adapter->cells->At(c) = Cell("Cell");
    }
    window->OnShow(Args({1, 0}));
    ASSERT_EQ(window->grid->GetLineCount(), 50);

    EntryListMgr* entries = EntryListMgr::get_Instance();
    for (int32_t first = 0; first + 4 <= 50; ++first)
    {
        window->grid->ScrollToLine(first);
        for (int32_t row = 0; row < 4; ++row)
        {
            const int32_t shown = window->grid->LineOfRow(row);
            ASSERT_EQ(shown, first + row);
            auto* adapter = window->grid->GetRow(row)->GetComponent<Window16Line>();
            for (int32_t c = 0; c < UnitListLine::kCells; ++c)
            {
                const int32_t position = shown * 2 + c;
                const UnitListCell& cell = adapter->cells->At(c);
                ASSERT_EQ(cell.root->get_activeSelf(), position < 99) << "position " << position;
                if (position < 99)
                {
                    const int32_t level = PlayerDataMgr::get_Instance()->GetUnitRow(entries->GetEntryAt(position)).Level();
                    ASSERT_EQ(Of(cell.levelText), "Lv" + std::to_string(level)) << "position " << position;
                }
            }
        }
    }

    EntryListMgr::DestroyInstance();
    UIMgr::ResetStatics();
    UIMgr::Attach(NewObject("OtherUIMgr"));
    const UnitListCell& cell = window->grid->GetRow(0)->GetComponent<Window16Line>()->cells->At(0);
    cell.levelText->set_text(System::String::NewUtf8("kept"));
    window->grid->GetRow(0)->GetComponent<Window16Line>()->Fill(3);
    EXPECT_EQ(Of(cell.levelText), "kept");
}
