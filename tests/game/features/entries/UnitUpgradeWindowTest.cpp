// Window 22 over the player's unit rows and entry records from the table writer, its pager a
// horizontal recycling list of three pooled pages: the mode and its tab from the show array, the
// unit detail's rows in their fixed kind order, paging at both ends, the models' slots and hooks,
// and the automatic selection over the current formation.
#include "engine/scripting/api/core/Component.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/scripting/MonoScript.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/LineupTables.h"
#include "game/features/entries/views/EntryWindows.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/views/LevelUpTab.h"
#include "game/features/entries/views/StarUpTab.h"
#include "game/features/entries/views/TitleUpTab.h"
#include "game/features/entries/views/UnitUpgradeTab.h"
#include "game/features/entries/views/UnitUpgradeWindow.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/LoopScrollSource.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/game/data/LineupTableFixtures.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/support/ScriptFieldSerialization.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace
{
using NuvraEngine::GameObject;

std::vector<std::string> s_TabCalls;
std::vector<std::string> s_Hooks;

// A tab of the mode's own class that notes each call the window forwards, with its mode.
template <class Tab>
class UpgradeTabProbe final : public Tab
{
public:
    int32_t tabMode = 0;
    void Note(const char* what) { s_TabCalls.push_back(std::string(what) + std::to_string(tabMode)); }
    void GoBack() override { Note("back"); }
    void Close() override { Note("close"); }
    void Enter() override { Note("enter"); }
    void UnitChanged() override { Note("changed"); }
    void Update() override { Note("update"); }
    void DropHold() override { Note("drop"); }
};

System::Collections::IEnumerator* NoteLoad(int32_t slot, NuvraEngine::Transform* holder, uint16_t model)
{
    s_Hooks.push_back("load " + std::to_string(slot) + " " + std::to_string(model) + (holder != nullptr ? " held" : ""));
    return nullptr;
}
void NoteClear()
{
    s_Hooks.push_back("clear");
}
void NoteStop(System::Object* handle)
{
    s_Hooks.push_back(handle != nullptr ? "stop" : "stop none");
}
void NoteState(int32_t slot, int32_t kind)
{
    s_Hooks.push_back("state " + std::to_string(slot) + " " + std::to_string(kind));
}

constexpr int32_t kUnits = 5;

class UnitUpgradeWindowTest : public UIScriptTest
{
protected:
    UnitUpgradeWindowTest() : texts("t")
    {
        if (!Runtime::ClassOf<UpgradeTabProbe<LevelUpTab>>()->IsRegistered())
        {
            Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("UpgradeTabTests.dll");
            Runtime::RegisterClass<UpgradeTabProbe<LevelUpTab>, LevelUpTab>(image, "Tests", "LevelTabProbe");
            Runtime::RegisterClass<UpgradeTabProbe<TitleUpTab>, TitleUpTab>(image, "Tests", "TitleTabProbe");
            Runtime::RegisterClass<UpgradeTabProbe<StarUpTab>, StarUpTab>(image, "Tests", "StarTabProbe");
        }
        RegisterEntryListClasses();
        RegisterEntryWindowClasses();
        Reset();
        TextUtil::SetTextSource(&texts);
        previousHooks = UnitUpgradeWindow::GetHooks();
        UnitUpgradeWindow::SetHooks({&NoteLoad, &NoteClear, &NoteStop, nullptr, &NoteState});
        s_TabCalls.clear();
        s_Hooks.clear();
        StoreRecordsAndUnits();

        InstallScriptFieldSerialization();
        script = Nuvra::MonoScript::CreateForClass(Runtime::ClassOf<UnitUpgradePagerItem>())->GetInstanceID();
        UIMgr::ResetStatics();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        GameObject* canvas = MakeCanvas("Canvas");
        GameObject* root = MakeElement(UnitUpgradeWindow::kName, canvas, 0, 0, 400, 400);
        GameObject* view = MakeElement("View", root, 0, 0, 100, 100);
        auto* scroll = view->AddComponent<NuvraEngine::UI::ScrollRect>();
        scroll->set_horizontal(true);
        scroll->set_vertical(false);
        GameObject* content = MakeElement("Content", view, 0, 0, 0, 100);
        MakeElement("Page", content, 0, 0, 100, 100)->AddComponent<UnitUpgradePagerItem>();
        content->AddComponent<LoopScrollSource>();
        auto* pager = content->AddComponent<LoopScrollList>();
        pager->Configure(nullptr, 3);
        window = root->AddComponent<UnitUpgradeWindow>();
        window->unitPager = pager;
        EXPECT_TRUE(ui->RegisterWindow(UnitUpgradeWindow::kWindowId, window));
        window->nameText = MakeElement("Name", root, 0, 150, 100, 20)->AddComponent<NuvraEngine::UI::Text>();
        window->levelText = MakeElement("Level", root, 0, 120, 100, 20)->AddComponent<NuvraEngine::UI::Text>();
        for (int32_t i = 0; i < UnitUpgradeWindow::kAttributeRows; ++i)
        {
            GameObject* row = MakeElement("Row", root, 100, 20.0f * static_cast<float>(i), 100, 20);
            window->attributeRows->At(i).valueText = MakeElement("Value", row, 0, 0, 50, 20)->AddComponent<NuvraEngine::UI::Text>();
            window->attributeRows->At(i).nameText = MakeElement("Kind", row, 50, 0, 50, 20)->AddComponent<NuvraEngine::UI::Text>();
        }
        window->resultOverlay = MakeElement("Result", root, 0, 0, 10, 10);
        window->modeMarkers = System::ArrayOf<GameObject*>::New(UnitUpgradeWindow::kModeCount);
        for (int32_t i = 0; i < UnitUpgradeWindow::kModeCount; ++i)
            window->modeMarkers->At(i) = MakeElement("Marker", root, 0, 0, 10, 10);
        window->tab0 = Probe<LevelUpTab>(0, root);
        window->tab1 = Probe<TitleUpTab>(1, root);
        window->tab2 = Probe<StarUpTab>(2, root);
    }
    ~UnitUpgradeWindowTest() override
    {
        DG::Tweening::DOTween::KillAll();
        UnitUpgradeWindow::SetHooks(previousHooks);
        if (Nuvra::Object* object = Nuvra::Object::IDToPointer(script))
            DestroyObjectHighLevel(object);
        UIMgr::ResetStatics();
        TextUtil::SetTextSource(nullptr);
        Reset();
    }
    template <class Tab>
    Tab* Probe(int32_t mode, GameObject* root)
    {
        auto* tab = Runtime::New<UpgradeTabProbe<Tab>>();
        tab->tabMode = mode;
        tab->root = MakeElement("TabPage", root, 0, 0, 10, 10);
        return tab;
    }
    static void Reset()
    {
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        LineupTables::DestroyInstance();
        EntryListMgr::DestroyInstance();
    }

    // Units 0..4 of types 11..15 (grade = row, the third type's model list [0, 9]), levels 30, 12,
    // 20, 35, 8: all but unit 3 stay below the main level. The list holds them in row order.
    static void StoreRecordsAndUnits()
    {
        std::vector<EntryRecord> records;
        auto* types = System::ArrayOf<CharacterRow>::New(kUnits);
        for (uint16_t i = 0; i < kUnits; ++i)
        {
            EntryRecord record{};
            record.id = static_cast<uint16_t>(11 + i);
            record.classId = static_cast<uint16_t>(100 + i);
            records.push_back(record);
            CharacterRow& type = types->At(i);
            type.Init(0);
            type.id = record.id;
            type.nameText = 700011u + i;
            type.grade = static_cast<uint8_t>(i);
        }
        types->At(2).modelIds = System::ArrayOf<uint16_t>::New(2);
        types->At(2).modelIds->At(1) = 9;
        types->At(3).modelIds = System::ArrayOf<uint16_t>::New(1);
        types->At(3).modelIds->At(0) = 4003;
        ASSERT_TRUE(LoadLineupRows(LineupTable::Entries, records.data(), records.size()));
        DataMgr::get_Instance()->StoreCharacterRows(types);
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        const int32_t levels[kUnits] = {30, 12, 20, 35, 8};
        for (int32_t slot = 0; slot < kUnits; ++slot)
        {
            PlayerRow row{};
            row.dataId = static_cast<uint16_t>(11 + slot);
            row.valueA = levels[slot];
            player->StoreUnit(slot, row);
        }
        player->SetUnitCount(kUnits);
        EntryListMgr::get_Instance()->RebuildEntryList(0, 0, 0, 0);
    }
    static System::ArrayOf<int32_t>* Args(std::initializer_list<int32_t> values)
    {
        auto* args = System::ArrayOf<int32_t>::New(static_cast<int32_t>(values.size()));
        int32_t i = 0;
        for (int32_t value : values)
            args->At(i++) = value;
        return args;
    }
    static std::string Of(NuvraEngine::UI::Text* text) { return System::String::ToUtf8(text->get_text()); }
    int32_t Line() const { return window->unitPager->GetFirstVisibleLine(); }
    static int32_t LineOf(uint8_t unit) { return EntryListMgr::get_Instance()->IndexOfRow(unit); }
    static uint8_t UnitAt(int32_t line) { return EntryListMgr::get_Instance()->GetEntryAt(line); }

    EchoTextSource texts;
    int32_t script = 0;
    UIMgr* ui = nullptr;
    UnitUpgradeWindow* window = nullptr;
    // The hooks installed before the test (the start-up's, once it ran), put back at the end.
    UnitUpgradeHooks previousHooks;
};
} // namespace

// The first show argument picks the mode, its tab and its marker (a value outside 0..2 keeps the
// mode); the tab is entered once, the result display hidden, the second argument the auto flag.
TEST_F(UnitUpgradeWindowTest, TheShowArrayPicksTheModeAndItsTab)
{
    struct Case
    {
        int32_t shown, autoFlag, mode;
    };
    for (const Case& c : {Case{1, 0, 1}, Case{2, 3, 2}, Case{0, 1, 0}, Case{7, 0, 0}, Case{-1, 0, 0}})
    {
        s_TabCalls.clear();
        window->resultOverlay->SetActive(true);
        window->OnShow(Args({c.shown, c.autoFlag}));
        EXPECT_EQ(static_cast<int32_t>(window->get_Mode()), c.mode) << c.shown;
        EXPECT_EQ(window->currentTab, window->GetTab(window->get_Mode()));
        for (int32_t i = 0; i < UnitUpgradeWindow::kModeCount; ++i)
        {
            EXPECT_EQ(window->modeMarkers->At(i)->get_activeSelf(), i == c.mode) << c.shown << " " << i;
            EXPECT_EQ(window->GetTab(static_cast<UnitUpgradeMode>(i))->root->get_activeSelf(), i == c.mode);
        }
        EXPECT_EQ(window->autoSelect, c.autoFlag != 0);
        EXPECT_FALSE(window->resultOverlay->get_activeSelf());
        ASSERT_FALSE(s_TabCalls.empty());
        EXPECT_EQ(s_TabCalls.front(), "enter" + std::to_string(c.mode));
    }
    s_TabCalls.clear();
    window->OnBackButton();
    window->OnCloseButton();
    EXPECT_EQ(s_TabCalls, (std::vector<std::string>{"back0", "close0"}));
}

// The detail of the selected unit: rows in the kind order 9, 6, 7, 8, 10, 11 (names and values),
// the type's name in its grade's colour and the level line; shown again on a second show.
TEST_F(UnitUpgradeWindowTest, TheDetailRowsFollowTheFixedKindOrder)
{
    UnitStats stats{};
    stats.values.attr6 = 600;
    stats.values.attr7 = 700;
    stats.values.attr8 = 65535;
    stats.values.attr9 = 900;
    stats.values.attr10 = 1000;
    stats.values.attr11 = 1100;
    PlayerDataMgr::get_Instance()->StoreUnitStats(2, stats);
    EntryListMgr::get_Instance()->SetSelectedRow(2);
    window->OnShow(Args({0, 0}));
    EXPECT_EQ(window->get_SelectedUnit(), 2);
    EXPECT_EQ(Line(), LineOf(2));
    const int32_t kinds[] = {9, 6, 7, 8, 10, 11};
    const char* values[] = {"900", "600", "700", "65535", "1000", "1100"};
    for (int32_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ(Of(window->attributeRows->At(i).nameText), "t" + std::to_string(GameUtil::GetAttributeNameId(kinds[i])));
        EXPECT_EQ(Of(window->attributeRows->At(i).valueText), values[i]) << i;
    }
    EXPECT_EQ(Of(window->nameText), "t700013");
    EXPECT_EQ(window->nameText->get_color(), GameUtil::GetGradeColorFromZero(2));
    EXPECT_EQ(Of(window->levelText), "Lv.20");
    window->levelText->set_text(System::String::NewUtf8(""));
    window->OnShow(Args({0, 0}));
    EXPECT_EQ(Of(window->levelText), "Lv.20");
}

// Paging stops at both ends (no hold dropped); a scroll that lands on another line changes the
// shown unit once: the models cleared, the selection stored, the tab told.
TEST_F(UnitUpgradeWindowTest, PagingStopsAtBothEndsAndALandedScrollChangesTheUnit)
{
    EntryListMgr* entries = EntryListMgr::get_Instance();
    entries->SetSelectedRow(UnitAt(0));
    window->OnShow(Args({0, 0}));
    s_TabCalls.clear();
    window->PrevPage();
    EXPECT_TRUE(s_TabCalls.empty());
    window->NextPage();
    EXPECT_EQ(s_TabCalls, std::vector<std::string>{"drop0"});

    entries->SetSelectedRow(UnitAt(kUnits - 1));
    window->RebuildList();
    EXPECT_EQ(window->shownLine, kUnits - 1);
    s_TabCalls.clear();
    window->NextPage();
    EXPECT_TRUE(s_TabCalls.empty());

    s_Hooks.clear();
    window->unitPager->ScrollToLine(LineOf(1));
    window->Update();
    EXPECT_EQ(window->get_SelectedUnit(), 1);
    EXPECT_EQ(entries->GetSelectedRow(), 1);
    EXPECT_EQ(Of(window->levelText), "Lv.12");
    EXPECT_EQ(s_Hooks, std::vector<std::string>{"clear"});
    EXPECT_EQ(s_TabCalls, (std::vector<std::string>{"changed0", "update0"}));
    s_TabCalls.clear();
    window->Update();
    EXPECT_EQ(s_TabCalls, std::vector<std::string>{"update0"});

    // SyncPage takes the line's unit and redraws nothing.
    window->unitPager->ScrollToLine(LineOf(3));
    window->SyncPage();
    EXPECT_EQ(window->get_SelectedUnit(), 3);
    EXPECT_EQ(Of(window->levelText), "Lv.12");
}

// The model of the shown page goes to slot line mod 3 under that slot's holder (the type's first
// model, the type itself when that is 0); hiding clears every slot and forgets it; a live holder
// is not replaced; the result display's close stops both effects.
TEST_F(UnitUpgradeWindowTest, ModelsGoToThePagesSlotAndHidingClearsThem)
{
    for (int32_t slot = 0; slot < 3; ++slot)
        window->OnFillPagerItem(slot, MakeElement("Holder", window->get_gameObject(), 0, 0, 1, 1)->get_transform());
    NuvraEngine::Transform* kept = window->modelAnchors->At(1);
    window->OnFillPagerItem(4, MakeElement("Later", window->get_gameObject(), 0, 0, 1, 1)->get_transform());
    EXPECT_EQ(window->modelAnchors->At(1), kept);

    EntryListMgr::get_Instance()->SetSelectedRow(3);
    window->OnShow(Args({2, 0}));
    s_Hooks.clear();
    window->LoadUnitModel(3);
    window->LoadUnitModel(2);
    const std::string slot = std::to_string(LineOf(3) % 3);
    EXPECT_EQ(s_Hooks, (std::vector<std::string>{"load " + slot + " 4003 held", "load " + slot + " 13 held"}));
    // The page's model is the one an animation state goes to.
    window->PlayPreviewState(UnitUpgradeWindow::kShownState);
    EXPECT_EQ(s_Hooks.back(), "state " + slot + " 6");
    EXPECT_EQ(window->shownAvatar, 13);
    EXPECT_EQ(window->modelUnit, 3);

    s_Hooks.clear();
    window->OnVisible(false);
    EXPECT_EQ(window->shownAvatar, 0);
    EXPECT_EQ(s_Hooks, std::vector<std::string>{"clear"});

    s_Hooks.clear();
    window->resultOverlay->SetActive(true);
    window->resultEffects->At(0) = Runtime::New<UpgradeTabProbe<LevelUpTab>>();
    window->OnResultClosed();
    EXPECT_FALSE(window->resultOverlay->get_activeSelf());
    // The list is rebuilt first: the page is taken anew, its models cleared.
    EXPECT_EQ(s_Hooks, (std::vector<std::string>{"clear", "stop", "stop none"}));
}

// The automatic selection over the current formation: off leaves the pager; in mode 0 the first
// unit below the main level wins, never unit 0; nothing ready or an empty formation gives line 0.
TEST_F(UnitUpgradeWindowTest, AutoSelectionTakesTheFirstReadyFormationUnit)
{
    struct Case
    {
        std::vector<uint8_t> formation;
        int32_t autoFlag;
        // The unit whose line the pager ends on; 255: line 0.
        uint8_t unit;
    };
    const Case cases[] = {
        {{255, 3, 2, 1}, 1, 2}, {{3, 4}, 1, 4}, {{0}, 1, 255}, {{0, 3}, 1, 255}, {{255, 255}, 1, 255}, {{255, 3, 2}, 0, 3},
    };
    for (const Case& c : cases)
    {
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        std::vector<PlacementEntry> placed;
        for (uint8_t unit : c.formation)
            placed.push_back(PlacementEntry{unit, 0});
        placed.resize(FormationRow::kEntryCount, PlacementEntry{255, 255});
        player->SetFormation(player->GetCurrentFormationIndex(), 0, placed.data(), static_cast<int32_t>(placed.size()));
        EntryListMgr::get_Instance()->SetSelectedRow(3);
        window->OnShow(Args({0, c.autoFlag}));
        window->unitPager->ScrollToLine(LineOf(3));
        window->AutoSelectUnit();
        EXPECT_EQ(Line(), c.unit == 255 ? 0 : LineOf(c.unit)) << c.formation.size() << " " << c.autoFlag;
        if (c.autoFlag != 0 && c.unit != 255)
        {
            EXPECT_EQ(EntryListMgr::get_Instance()->GetSelectedRow(), c.unit);
        }
    }
}

// The four material places are emptied.
TEST_F(UnitUpgradeWindowTest, ClearingTheMaterialSlotsEmptiesAllFour)
{
    EntryListMgr* entries = EntryListMgr::get_Instance();
    for (int32_t place = 0; place < 4; ++place)
        entries->SetReservedRow(static_cast<uint8_t>(place + 1), place);
    UnitUpgradeWindow::ClearMaterialSlots();
    for (int32_t place = 0; place < 4; ++place)
        EXPECT_EQ(entries->GetReservedRow(place), 255) << place;
}

// The window is made from its prefab by a copy: each tab is stored by its own class, so the copy
// holds its own three tabs whose widgets are the copy's children (without them the star page
// never enters).
class UnitUpgradeWindowCopyTest : public UIScriptTest
{
protected:
    UnitUpgradeWindowCopyTest()
    {
        RegisterEntryListClasses();
        RegisterEntryWindowClasses();
        InstallScriptFieldSerialization();
        for (Runtime::Class* klass : {Runtime::ClassOf<UnitUpgradeWindow>(), Runtime::ClassOf<NuvraEngine::UI::Text>(),
                                      Runtime::ClassOf<NuvraEngine::UI::Image>()})
            scripts.push_back(Nuvra::MonoScript::CreateForClass(klass)->GetInstanceID());
    }
    ~UnitUpgradeWindowCopyTest() override
    {
        for (int32_t script : scripts)
            if (Nuvra::Object* object = Nuvra::Object::IDToPointer(script))
                DestroyObjectHighLevel(object);
    }

    std::vector<int32_t> scripts;
};

TEST_F(UnitUpgradeWindowCopyTest, ACopyOfTheWindowHoldsItsOwnTabsOverItsOwnChildren)
{
    using NuvraEngine::UI::Image;
    using UIText = NuvraEngine::UI::Text;
    GameObject* root = NewObject(UnitUpgradeWindow::kName);
    auto* window = root->AddComponent<UnitUpgradeWindow>();
    const auto part = [this, root](const char* name) { return NewObject(name, root); };
    window->tab0 = Runtime::New<LevelUpTab>();
    window->tab0->root = part("LevelPage");
    window->tab1 = Runtime::New<TitleUpTab>();
    window->tab1->root = part("TitlePage");
    auto* star = Runtime::New<StarUpTab>();
    star->root = part("StarPage");
    star->costText = part("Cost")->AddComponent<UIText>();
    star->currentStarImage = part("CurrentStar")->AddComponent<Image>();
    star->currentStatTexts = System::ArrayOf<UIText*>::New(1);
    star->currentStatTexts->At(0) = part("CurrentStat0")->AddComponent<UIText>();
    window->tab2 = star;

    auto* copy = NuvraEngine::Object::Instantiate<UnitUpgradeWindow>(window);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, window);
    const auto ownChild = [copy](NuvraEngine::Object* ref, const char* name) {
        GameObject* object = dynamic_cast<GameObject*>(ref);
        if (auto* component = dynamic_cast<NuvraEngine::Component*>(ref))
            object = component->get_gameObject();
        ASSERT_NE(object, nullptr) << name << " is not stored with its tab";
        EXPECT_EQ(object->get_name()->ToUtf8(), name);
        EXPECT_TRUE(object->get_transform()->IsChildOf(copy->get_transform())) << name << " points into the original";
    };
    ASSERT_NE(copy->tab0, nullptr);
    ASSERT_NE(copy->tab1, nullptr);
    ASSERT_NE(copy->tab2, nullptr);
    EXPECT_NE(copy->tab2, window->tab2);
    ownChild(copy->tab0->root, "LevelPage");
    ownChild(copy->tab1->root, "TitlePage");
    ownChild(copy->tab2->root, "StarPage");
    ownChild(copy->tab2->costText, "Cost");
    ownChild(copy->tab2->currentStarImage, "CurrentStar");
    ASSERT_NE(copy->tab2->currentStatTexts, nullptr);
    ASSERT_EQ(copy->tab2->currentStatTexts->GetLength(), 1);
    ownChild(copy->tab2->currentStatTexts->At(0), "CurrentStat0");
    EXPECT_EQ(copy->GetTab(UnitUpgradeMode::Star), copy->tab2);
}
