// Window 22's star page over unit rows, unit types, requirement rows from the table writer and
// held items: the four material slots (a same-type unit to choose, items held against needed, no
// material), the button, the material area at star 7 and for the player's own unit, the result
// display's texts, and the round trips through window 16 of the star and title tabs.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/EntryRuleRows.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/views/StarUpTab.h"
#include "game/features/entries/views/TitleUpTab.h"
#include "game/features/entries/views/UnitUpgradeWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/views/TipWindow.h"
#include "game/framework/TextUtil.h"
#include "game/ui/NavEntry.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/features/items/ItemFixtures.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tools/tables/CountedRowFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr uint16_t kType = 21;
constexpr uint16_t kLoneType = 22;
constexpr uint16_t kHeldItem = 501;
constexpr uint16_t kShortItem = 502;

// Window 16 standing in: the arguments of each show.
class PickerRecorder final : public WindowBase
{
public:
    static std::vector<std::string>& Shown()
    {
        static std::vector<std::string> shown;
        return shown;
    }
    void OnShow(System::ArrayOf<int32_t>* args) override
    {
        std::string text;
        for (int32_t i = 0; args != nullptr && i < args->GetLength(); ++i)
            text += (i == 0 ? "" : ",") + std::to_string(args->At(i));
        Shown().push_back(text);
    }
    static void RegisterClass(Runtime::ClassBuilder<PickerRecorder>&) {}
};

GradeRequirementRecord Requirements(uint8_t key, std::vector<EntryRequirement> needs)
{
    GradeRequirementRecord record{};
    record.key = key;
    for (size_t i = 0; i < needs.size() && i < 4; ++i)
        record.requirements[i] = needs[i];
    return record;
}

class StarUpPageTest : public ApiTest
{
protected:
    StarUpPageTest() : texts("t")
    {
        if (!Runtime::ClassOf<PickerRecorder>()->IsRegistered())
            Runtime::RegisterClass<PickerRecorder, WindowBase>(Runtime::MetadataRegistry::CreateImage("StarPageTests.dll"),
                                                               "Tests", "PickerRecorder");
        Reset();
        PickerRecorder::Shown().clear();
        ItemFixtures::Store({ItemFixtures::Row(kHeldItem, 1, 2), ItemFixtures::Row(kShortItem, 1, 3)});
        TextUtil::SetTextSource(&texts);
        texts.Set(StarUpTab::kResultTitleText, "{0} reaches star {1}");
        UIMgr::ResetStatics();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        UIMgr::ClearNavigationStack();
        window = NewObject("Window22")->AddComponent<UnitUpgradeWindow>();
        EXPECT_TRUE(ui->RegisterWindow(UnitUpgradeWindow::kWindowId, window));
        EXPECT_TRUE(ui->RegisterWindow(StarUpTab::kPickerWindowId, NewObject("Window16")->AddComponent<PickerRecorder>()));
        tip = NewObject("Tip")->AddComponent<TipWindow>();
        EXPECT_TRUE(ui->RegisterWindow(TipWindow::kWindowId, tip));
        tab = Runtime::New<StarUpTab>();
        window->tab2 = tab;
        window->currentTab = tab;
        window->mode = UnitUpgradeMode::Star;
        BuildWidgets();

        auto* types = System::ArrayOf<CharacterRow>::New(3);
        const uint16_t ids[3] = {1, kType, kLoneType};
        for (int32_t i = 0; i < 3; ++i)
        {
            types->At(i).Init(0);
            types->At(i).id = ids[i];
            types->At(i).grade = 2;
            types->At(i).nameText = 9000u + ids[i];
        }
        DataMgr::get_Instance()->StoreCharacterRows(types);
        // Star 3 of other types reads key 4; of the player's own types key 104; star 7 has a row
        // of key 8 the page never reads.
        const std::vector<GradeRequirementRecord> rows = {
            Requirements(4, {{StarUpTab::kSameTypeUnit, 1, 0}, {kHeldItem, 2, 0}, {kShortItem, 3, 0}, {0, 0, 0}}),
            Requirements(104, {{kHeldItem, 1, 0}, {StarUpTab::kSameTypeUnit, 1, 0}, {0, 0, 0}, {0, 0, 0}}),
            Requirements(8, {{kShortItem, 9, 0}, {kShortItem, 9, 0}, {kShortItem, 9, 0}, {kShortItem, 9, 0}}),
        };
        const std::vector<uint8_t> file = CountedRowFile(rows);
        EXPECT_TRUE(
            EntryRuleTables::get_Instance()->LoadTable(EntryRuleTable::GradeRequirements, file.data(), file.size()));
        StoreRow(0, 1, 3, 0);
        StoreRow(1, kType, 3, 0);
        StoreRow(2, kType, 3, 0);
        StoreRow(3, kLoneType, 3, 1);
        PlayerDataMgr::get_Instance()->SetUnitCount(4);
        for (uint16_t i = 0; i < 2; ++i)
            BagMgr::get_Instance()->CreateAndPut(ItemFixtures::Slot(kHeldItem), static_cast<uint16_t>(i + 1));
        BagMgr::get_Instance()->CreateAndPut(ItemFixtures::Slot(kShortItem), 3);
        for (int32_t step = 0; step < StarUpTab::kStarSteps; ++step)
            tab->starCosts[step] = 100u * static_cast<uint32_t>(step + 1);
    }
    ~StarUpPageTest() override
    {
        UIMgr::ClearNavigationStack();
        Reset();
        TextUtil::SetTextSource(nullptr);
        UIMgr::ResetStatics();
    }
    static void Reset()
    {
        for (void (*destroy)() : {&DataMgr::DestroyInstance, &PlayerDataMgr::DestroyInstance, &EntryRuleTables::DestroyInstance,
                                  &PromptMgr::DestroyInstance, &EntryListMgr::DestroyInstance, &BagMgr::DestroyInstance})
            destroy();
    }
    static void StoreRow(int32_t slot, uint16_t type, uint8_t star, uint8_t inFormation)
    {
        PlayerRow row{};
        row.dataId = type;
        row.valueA = 10;
        row.status = star;
        row.inFormation = inFormation;
        row.pairs[2].key = 77;
        PlayerDataMgr::get_Instance()->StoreUnit(slot, row);
    }
    template <class T>
    T* Widget(const char* name)
    {
        return NewObject(name)->AddComponent<T>();
    }
    void BuildWidgets()
    {
        for (int32_t i = 0; i < UnitUpgradeWindow::kMaterialSlots; ++i)
        {
            MaterialSlotWidgets& slot = window->materialSlotWidgets->At(i);
            slot.frameImage = Widget<NuvraEngine::UI::Image>("Frame");
            NuvraEngine::GameObject* icon = NewObject("Icon");
            icon->AddComponent<NuvraEngine::RectTransform>();
            slot.iconImage = icon->AddComponent<NuvraEngine::UI::Image>();
            slot.iconImage->get_gameObject()->AddComponent<NuvraEngine::UI::Button>();
            slot.addMarker = Widget<NuvraEngine::UI::Image>("Add");
            slot.countText = Widget<NuvraEngine::UI::Text>("Count");
            slot.nameText = Widget<NuvraEngine::UI::Text>("Name");
            slot.candidateObject = NewObject("Candidate");
            slot.selectedMarker = Widget<NuvraEngine::UI::Image>("Chosen");
        }
        tab->currentStatTexts = System::ArrayOf<NuvraEngine::UI::Text*>::New(StarUpTab::kStatCount);
        tab->nextStatTexts = System::ArrayOf<NuvraEngine::UI::Text*>::New(StarUpTab::kStatCount);
        for (int32_t k = 0; k < StarUpTab::kStatCount; ++k)
        {
            tab->currentStatTexts->At(k) = Widget<NuvraEngine::UI::Text>("Now");
            tab->nextStatTexts->At(k) = Widget<NuvraEngine::UI::Text>("Next");
        }
        tab->starUpButton = Widget<NuvraEngine::UI::Button>("StarUp");
        tab->costText = Widget<NuvraEngine::UI::Text>("Cost");
        tab->costText->set_text(System::String::NewUtf8("kept"));
        tab->materialArea = NewObject("Materials");
        tab->maxHint = NewObject("MaxHint");
        tab->skillPanel = NewObject("Skill");
        tab->skillText = Widget<NuvraEngine::UI::Text>("SkillText");
        tab->skillNameText = Widget<NuvraEngine::UI::Text>("SkillName");
        window->resultTitleText = Widget<NuvraEngine::UI::Text>("ResultTitle");
    }
    void Show(uint8_t unit)
    {
        EntryListMgr::get_Instance()->SetSelectedRow(unit);
        window->selectedUnit = unit;
        tab->Refresh();
    }
    // Per slot: "u" a unit slot (then "+" add marker, "c" candidate shown, "*" chosen), "i" an
    // item slot with its count text, "e" an empty slot.
    std::string Slots() const
    {
        std::string text;
        for (int32_t i = 0; i < UnitUpgradeWindow::kMaterialSlots; ++i)
        {
            const MaterialSlotWidgets& slot = window->materialSlotWidgets->At(i);
            const std::string count = slot.countText->get_text()->ToUtf8();
            const std::string name = slot.nameText->get_text()->ToUtf8();
            if (i > 0)
                text += " ";
            if (name.empty())
                text += "e";
            else if (!count.empty())
                text += "i" + count;
            else
                text += std::string("u") + (slot.addMarker->get_enabled() ? "+" : "") +
                        (slot.candidateObject->get_activeSelf() ? "c" : "") + (slot.selectedMarker->get_enabled() ? "*" : "");
        }
        return text;
    }
    static std::string Text(NuvraEngine::UI::Text* text) { return text->get_text()->ToUtf8(); }

    EchoTextSource texts;
    UIMgr* ui = nullptr;
    UnitUpgradeWindow* window = nullptr;
    StarUpTab* tab = nullptr;
    TipWindow* tip = nullptr;
};
} // namespace

// The slots by the star's requirement row: a same-type unit to choose (its candidate shown only
// when an idle unit of the type exists), items against the bag (held exactly as needed counts),
// item id 0 satisfied; the button goes at four; star 7 and the player's own unit of type 1 hide
// the material area (the own unit's items show empty and count, its unit slot still needs a
// choice); the cost is the step's, kept at star 7.
TEST_F(StarUpPageTest, TheSlotsTheButtonAndTheMaterialArea)
{
    struct Case
    {
        const char* name;
        uint8_t unit;
        uint8_t star;
        int32_t chosen;
        const char* slots;
        int32_t satisfied;
        bool materials;
        const char* cost;
    };
    const Case cases[] = {
        {"nothing chosen", 1, 3, -1, "u+c i2/2 i1/3 e", 2, true, "300"},
        {"a unit chosen", 1, 3, 2, "u* i2/2 i1/3 e", 3, true, "300"},
        {"no idle unit of the type", 3, 3, -1, "u+ i2/2 i1/3 e", 2, true, "300"},
        {"star 7", 1, 7, -1, "e e e e", 4, false, "kept"},
        {"the player's own unit", 0, 3, -1, "e u+c e e", 3, false, "300"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        tab->costText->set_text(System::String::NewUtf8("kept"));
        StoreRow(c.unit, c.unit == 0 ? 1 : c.unit == 3 ? kLoneType : kType, c.star, c.unit == 3 ? 1 : 0);
        Show(c.unit);
        if (c.chosen >= 0)
        {
            EntryListMgr::get_Instance()->SetReservedRow(static_cast<uint8_t>(c.chosen), 0);
            tab->Refresh();
        }
        EXPECT_EQ(Slots(), c.slots);
        EXPECT_EQ(tab->satisfiedSlots, c.satisfied);
        EXPECT_EQ(tab->starUpButton->get_interactable(), c.satisfied == 4);
        EXPECT_EQ(tab->materialArea->get_activeSelf(), c.materials);
        EXPECT_EQ(tab->maxHint->get_activeSelf(), !c.materials);
        EXPECT_EQ(Text(tab->costText), c.cost);
        for (int32_t k = 0; c.star == 7 && k < StarUpTab::kStatCount; ++k)
            EXPECT_EQ(Text(tab->nextStatTexts->At(k)), Text(tab->currentStatTexts->At(k)));
        StoreRow(c.unit, c.unit == 0 ? 1 : c.unit == 3 ? kLoneType : kType, 3, c.unit == 3 ? 1 : 0);
    }
    // An item short of its count is red, one held as needed is not.
    Show(1);
    EXPECT_GT(window->materialSlotWidgets->At(2).countText->get_color().r,
              window->materialSlotWidgets->At(2).countText->get_color().g);
    EXPECT_EQ(window->materialSlotWidgets->At(1).countText->get_color().g,
              window->materialSlotWidgets->At(1).countText->get_color().r);
    // With the third item's count held and a unit chosen, all four are satisfied.
    for (uint16_t place : {4, 5})
        BagMgr::get_Instance()->CreateAndPut(ItemFixtures::Slot(kShortItem), place);
    EntryListMgr::get_Instance()->SetReservedRow(2, 0);
    tab->Refresh();
    EXPECT_EQ(tab->satisfiedSlots, 4);
    EXPECT_TRUE(tab->starUpButton->get_interactable());
    // Another unit shown drops the chosen material units; the same unit again keeps them.
    Show(2);
    EXPECT_EQ(EntryListMgr::get_Instance()->GetReservedRow(0), StarUpTab::kNoUnit);
}

// The result: the title names the type and the new star; a new star 4 to 6 of a unit other than
// the player's own shows the skill of entry star - 2 of its row, else text 21603 with the panel
// hidden.
TEST_F(StarUpPageTest, TheResultShowsTheNewStarAndTheSkillItOpens)
{
    struct Case
    {
        uint8_t unit;
        uint8_t star;
        bool panel;
        std::string skillText;
    };
    for (const Case& c : {Case{1, 6, false, "t21603"}, Case{1, 3, true, ""}, Case{0, 3, false, "t21603"}})
    {
        SCOPED_TRACE(std::to_string(c.unit) + " at " + std::to_string(c.star));
        StoreRow(c.unit, c.unit == 0 ? 1 : kType, c.star, 0);
        tab->skillText->set_text(System::String::NewUtf8(""));
        window->selectedUnit = c.unit;
        tab->ShowResult();
        EXPECT_EQ(PlayerDataMgr::get_Instance()->GetUnitRow(c.unit).StarRank(), c.star + 1);
        EXPECT_EQ(Text(window->resultTitleText),
                  "t" + std::to_string(9000 + (c.unit == 0 ? 1 : kType)) + " reaches star " + std::to_string(c.star + 1));
        EXPECT_EQ(tab->skillPanel->get_activeSelf(), c.panel);
        if (c.panel)
            EXPECT_NE(Text(tab->skillText), "t21603");
        else
            EXPECT_EQ(Text(tab->skillText), c.skillText);
    }
}

// A unit slot's tap opens window 16 with [6, unit, slot] over the unit's idle units of its type
// and marks the return; with none it says 21604 and opens nothing. The choice there stores the
// unit and goes back to window 22 on its star tab.
TEST_F(StarUpPageTest, TheStarTabsRoundTripThroughTheUnitList)
{
    ui->OpenWindow(UnitUpgradeWindow::kWindowId, nullptr);
    ASSERT_EQ(UIMgr::GetTopWindowId(), UnitUpgradeWindow::kWindowId);
    window->selectedUnit = 3;
    tab->OnMaterialSlotClick(0);
    EXPECT_TRUE(PickerRecorder::Shown().empty());
    EXPECT_EQ(tip->GetTipText() == nullptr ? "" : tip->GetTipText()->ToUtf8(), "t21604");
    EXPECT_FALSE(window->returningFromPicker);

    window->selectedUnit = 1;
    tab->OnMaterialSlotClick(2);
    EXPECT_EQ(PickerRecorder::Shown(), (std::vector<std::string>{"6,1,2"}));
    EXPECT_EQ(UIMgr::GetTopWindowId(), StarUpTab::kPickerWindowId);
    EXPECT_TRUE(window->returningFromPicker);
    EXPECT_EQ(window->pickedUnit, 1);
    EntryListMgr::get_Instance()->AssignSlot(2, 2);
    EXPECT_EQ(EntryListMgr::get_Instance()->GetReservedRow(2), 2);
    EXPECT_EQ(UIMgr::GetTopWindowId(), UnitUpgradeWindow::kWindowId);
}

// The title tab's slot goes back, then opens window 16 with [4, unit, slot]; the choice reopens
// window 22 in its place with [1, unit]. A choice while window 22 is not loaded only stores.
TEST_F(StarUpPageTest, TheTitleTabsRoundTripReopensWindow22)
{
    auto* title = Runtime::New<TitleUpTab>();
    window->tab1 = title;
    window->mode = UnitUpgradeMode::Title;
    window->currentTab = title;
    ui->OpenWindow(UnitUpgradeWindow::kWindowId, nullptr);
    window->selectedUnit = 2;
    title->OnMaterialSlotClick(3);
    EXPECT_EQ(PickerRecorder::Shown(), (std::vector<std::string>{"4,2,3"}));
    ASSERT_EQ(UIMgr::GetNavigationStack()->GetLength(), 1);
    EntryListMgr::get_Instance()->AssignSlot(1, 3);
    System::ArrayOf<NavEntry>* stack = UIMgr::GetNavigationStack();
    ASSERT_EQ(stack->GetLength(), 1);
    EXPECT_EQ(stack->At(0).id, UnitUpgradeWindow::kWindowId);
    ASSERT_NE(stack->At(0).args, nullptr);
    EXPECT_EQ(stack->At(0).args->GetLength(), 2);
    EXPECT_EQ(stack->At(0).args->At(0), 1);
    EXPECT_EQ(stack->At(0).args->At(1), 2);

    UIMgr::ClearNavigationStack();
    NuvraEngine::Object::DestroyImmediate(window->get_gameObject());
    EntryListMgr::get_Instance()->AssignSlot(2, 1);
    EXPECT_EQ(EntryListMgr::get_Instance()->GetReservedRow(1), 2);
    EXPECT_EQ(UIMgr::GetNavigationStack()->GetLength(), 0);
}

// Window 22 hears the lists' slot choices once however often it is initialized and shown, also
// while hidden, and no more once its object is destroyed.
TEST_F(StarUpPageTest, Window22HearsTheChoicesOnceAndNothingOnceDestroyed)
{
    HubChannel<EntrySlotAssigned>& choices = EntryListMgr::get_Instance()->SlotAssignments();
    const int32_t before = choices.GetListenerCount();
    window->OnInit();
    ui->OpenWindow(UnitUpgradeWindow::kWindowId, nullptr);
    window->Show(System::ArrayOf<int32_t>::New(0));
    EXPECT_EQ(choices.GetListenerCount(), before + 1);
    window->SetVisible(false);
    EXPECT_EQ(choices.GetListenerCount(), before + 1) << "a hidden window 22 is still loaded";

    NuvraEngine::Object::DestroyImmediate(window->get_gameObject());
    EXPECT_EQ(choices.GetListenerCount(), before);
    EntryListMgr::get_Instance()->AssignSlot(3, 2);
    EXPECT_EQ(EntryListMgr::get_Instance()->GetReservedRow(2), 3);
    EXPECT_TRUE(PickerRecorder::Shown().empty());
}
