// Window 17 over character and skill rows from the table writer's records and rows EntryListMgr
// hands over: the preview and owned pages, a preview after an owned view, the page tabs, the
// ability icons opening window 39 (names not in the table with [0, 0, 0]), closing (the callback
// after the hide, the back flag going back instead), the model routine and short lists.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/PersistentListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerRowRecord.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/GameConst.h"
#include "game/data/records/LineupRows.h"
#include "game/data/records/ModelRow.h"
#include "game/data/records/SkillRow.h"
#include "game/data/tables/LineupTables.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/UIMgr.h"
#include "game/features/entries/views/EntryWindows.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/views/UnitInfoWindow.h"
#include "game/features/items/ItemTipMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/lineup/BondRules.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/IndexOutOfRangeException.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/PrefabButtonBinding.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/data/LineupTableFixtures.h"
#include "tests/game/features/audio/SoundRequestLog.h"
#include "tests/game/ui/CachedUISprite.h"
#include "tests/game/framework/EchoTextSource.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
using NuvraEngine::GameObject;
using InfoText = NuvraEngine::UI::Text;

// Log of window openings, one "id:arg,arg" text per call of InfoWindowRecorder::OnShow, so opening
// window 39 with 0, 61 and 1 reads "39:0,61,1". It outlives a fixture, so the constructor empties
// it and the cases clear it again before the click they check.
std::vector<std::string> s_InfoShown;
// Log of the close callback and the model hooks in the order they ran. It sits at namespace scope
// because RecordLoad and RecordState are plain functions with no fixture to write to.
std::vector<std::string> s_InfoCalls;

// Takes the place of a real window under whatever id it is registered with. It prefixes its own
// window id, so the same class serves for window 39 and for the item tip, and the log still tells
// them apart.
class InfoWindowRecorder final : public WindowBase
{
public:
    // A null argument list is logged as the id and colon alone, which keeps an opening without
    // arguments distinct from no opening.
    void OnShow(System::ArrayOf<int32_t>* args) override
    {
        std::string text = std::to_string(GetWindowId()) + ":";
        for (int32_t i = 0; args != nullptr && i < args->GetLength(); ++i)
            text += (i == 0 ? "" : ",") + std::to_string(args->At(i));
        s_InfoShown.push_back(text);
    }
    static void RegisterClass(Runtime::ClassBuilder<InfoWindowRecorder>&) {}
};

// Receiver for the close callback. It has to be a registered runtime object because the delegate
// in the closing case is bound to an instance of it.
class InfoCloseTarget final : public System::Object
{
public:
    // Logs whether window 17 is still visible at the moment of the call, which turns the order of
    // hide and callback into a text: "hidden" means the hide came first.
    void Called()
    {
        s_InfoCalls.push_back(UIMgr::get_Instance()->IsWindowVisible(UnitInfoWindow::kWindowId) ? "shown" : "hidden");
    }
    static void RegisterClass(Runtime::ClassBuilder<InfoCloseTarget>&) {}
};

// Stands in for the window's model loading and notes the slot and model id. It returns no
// enumerator, so there is nothing to wait on, and the model case expects the state call to follow
// regardless.
System::Collections::IEnumerator* RecordLoad(int32_t slot, NuvraEngine::Transform*, uint16_t modelId)
{
    s_InfoCalls.push_back("load " + std::to_string(slot) + " " + std::to_string(modelId));
    return nullptr;
}

void RecordState(int32_t slot, int32_t state)
{
    s_InfoCalls.push_back("state " + std::to_string(slot) + " " + std::to_string(state));
}

class UnitInfoWindowTest : public ApiTest
{
protected:
    UnitInfoWindowTest() : texts("t")
    {
        // The class registry outlives a single fixture, so the two test classes are registered
        // once per process. Both are registered in the same block, which is why checking the first
        // one is enough; a class added here later belongs in this block too.
        if (!Runtime::ClassOf<InfoWindowRecorder>()->IsRegistered())
        {
            Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("UnitInfoTests.dll");
            Runtime::RegisterClass<InfoWindowRecorder, WindowBase>(image, "Tests", "InfoWindowRecorder");
            Runtime::RegisterClass<InfoCloseTarget, System::Object>(image, "Tests", "InfoCloseTarget");
        }
        RegisterEntryListClasses();
        RegisterEntryWindowClasses();
        // Drops the tables and managers an earlier test may have left behind. It has to run before
        // StoreTypes, which fills the instances created anew after it.
        Reset();
        TextUtil::SetTextSource(&texts);
        // The echo source answers a text id with "t" and the number, which would hide the
        // formatted value. With these two formats set, level 33 shows as "Lv33" and power 4321 as
        // "P4321".
        texts.Set(UnitInfoWindow::kLevelText, "Lv{0}");
        texts.Set(UnitInfoWindow::kPowerText, "P{0}");
        UIMgr::ResetStatics();
        UIMgr::ClearNavigationStack();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        GameObject* root = NewObject("UnitInfo");
        window = root->AddComponent<UnitInfoWindow>();
        window->nameText = Label(root, "Name");
        window->levelText = Label(root, "Level");
        window->typeText = Label(root, "Type");
        window->classText = Label(root, "Class");
        window->descriptionText = Label(root, "Description");
        window->powerText = Label(root, "Power");
        window->statusText = Label(root, "Status");
        window->page0Object = NewObject("Page0", root);
        window->page1Object = NewObject("Page1", root);
        window->page2Object = NewObject("Page2", root);
        window->notPage1Object = NewObject("NotPage1", root);
        window->attributeTexts = System::ArrayOf<InfoText*>::New(UnitInfoWindow::kAttributeCount);
        for (int32_t i = 0; i < UnitInfoWindow::kAttributeCount; ++i)
            window->attributeTexts->At(i) = Label(root, "Attribute");
        window->pageButtons = System::ArrayOf<GameObject*>::New(UnitInfoWindow::kPageCount);
        // The tab objects carry the window's own page names. The cases click other objects with
        // the same names, so what they exercise is the lookup by name and not by object.
        for (int32_t i = 0; i < UnitInfoWindow::kPageCount; ++i)
            window->pageButtons->At(i) = NewObject(UnitInfoWindow::kPageNames[i], root);
        SetSkillRows(6);
        window->equipmentSlots = System::ArrayOf<UnitInfoEquipmentSlot>::New(UnitInfoWindow::kEquipmentPositions);
        for (int32_t i = 0; i < UnitInfoWindow::kEquipmentPositions; ++i)
        {
            // The icon gets a RectTransform before its Image because the equipment page changes
            // the icon's size, and the tab case reads that size back through the image's rect
            // transform.
            GameObject* icon = NewObject("EquipIcon", root);
            icon->AddComponent<NuvraEngine::RectTransform>();
            window->equipmentSlots->At(i).icon = icon->AddComponent<NuvraEngine::UI::Image>();
            window->equipmentSlots->At(i).frame = NewObject("EquipFrame", root)->AddComponent<NuvraEngine::UI::Image>();
        }
        EXPECT_TRUE(ui->RegisterWindow(UnitInfoWindow::kWindowId, window));
        // Window 39 is a recorder here, so an ability click leaves its three arguments in
        // s_InfoShown.
        EXPECT_TRUE(ui->RegisterWindow(EntryListMgr::kChoiceWindowId,
                                       NewObject("Choice")->AddComponent<InfoWindowRecorder>()));
        StoreTypes();
        // The logs are emptied last, so a case starts without entries from setup or from the test
        // before it.
        s_InfoShown.clear();
        s_InfoCalls.clear();
    }
    ~UnitInfoWindowTest() override
    {
        // The hooks are static on the window class. Without this, the windows of later tests would
        // go on calling the recording functions.
        UnitInfoWindow::SetHooks({});
        Reset();
        TextUtil::SetTextSource(nullptr);
        UIMgr::ResetStatics();
        UIMgr::ClearNavigationStack();
    }
    // Run from both the constructor and the destructor, so a fixture neither inherits singleton
    // state nor leaves its own behind. A further singleton filled by StoreTypes or by a case
    // should be destroyed here as well.
    static void Reset()
    {
        // The sprites the cases cache by name: a name cached again keeps the first sprite.
        UIAssetCache::Reset();
        DataMgr::DestroyInstance();
        LineupTables::DestroyInstance();
        EntryListMgr::DestroyInstance();
        ItemTipMgr::DestroyInstance();
    }
    InfoText* Label(GameObject* parent, const char* name) { return NewObject(name, parent)->AddComponent<InfoText>(); }
    // Replaces the whole row array with newly made, empty labels. A case can call it after the
    // window is shown to change the row count; the new rows stay blank until the next fill of the
    // skill page.
    void SetSkillRows(int32_t count)
    {
        window->skillRows = System::ArrayOf<UnitInfoSkillRow>::New(count);
        for (int32_t i = 0; i < count; ++i)
        {
            UnitInfoSkillRow& row = window->skillRows->At(i);
            row.name = Label(window->get_gameObject(), "SkillName");
            row.condition = Label(window->get_gameObject(), "SkillCondition");
            row.value = Label(window->get_gameObject(), "SkillValue");
            row.unlocked = NewObject("SkillUnlocked", window->get_gameObject());
        }
    }
    // Type 5: name 705, grade 2, class 3, type 4, description 905, models 51 and 52, special
    // abilities 61 and 62, the slots' abilities x1, x2, x3 at element 2 (71, 72, 73); its hero
    // profile's skills 81, 0, 83, 82 (81 and 83 stored, named 881 and 883; 82 without a row).
    static void StoreTypes()
    {
        auto* types = System::ArrayOf<CharacterRow>::New(1);
        CharacterRow& type = types->At(0);
        // Init creates the value lists written below, so it must come before them; a row left
        // without Init has null lists, which the case on short lists relies on. The model list is
        // created by hand to hold exactly two entries.
        type.Init(0);
        type.id = 5;
        type.nameText = 705;
        type.grade = 2;
        type.classKind = 3;
        type.typeKind = 4;
        type.descriptionText = 905;
        type.modelIds = System::ArrayOf<uint16_t>::New(2);
        type.modelIds->At(0) = 51;
        type.modelIds->At(1) = 52;
        type.values21->At(0) = 61;
        type.values21->At(1) = 62;
        // A preview's three slots read the same element of three different lists: Slot1 takes 71
        // from values22, Slot2 takes 72 from values24 and Slot3 takes 73 from values26.
        type.values22->At(2) = 71;
        type.values24->At(2) = 72;
        type.values26->At(2) = 73;
        type.values29->At(0) = 81;
        type.values29->At(2) = 83;
        DataMgr* data = DataMgr::get_Instance();
        data->StoreCharacterRows(types);
        BondRecord skills[2] = {};
        skills[0].id = 81;
        skills[0].conditionKind = 3;
        skills[0].parameters[0] = 2;
        skills[0].parameters[1] = 4;
        skills[0].effect1Kind = 9;
        skills[0].effect1Value = 150;
        skills[0].nameTextId = 881;
        skills[1].id = 83;
        skills[1].conditionKind = 4;
        skills[1].effect1Kind = 103;
        skills[1].effect1Value = 77;
        skills[1].nameTextId = 883;
        EXPECT_TRUE(LoadLineupRows(LineupTable::Bonds, skills, 2));
        // The skill that skill 83 puts in the unit's first place.
        auto* replaced = System::ArrayOf<SkillRow>::New(1);
        replaced->At(0).id = 77;
        replaced->At(0).nameText = 777;
        data->StoreSkillRows(replaced);
        // The profile belongs to type 5 through templateId. It holds two kinds of gap: the second
        // id stays 0, and the fourth, 82, names a skill with no stored record. Both must end as
        // blank rows on the skill page.
        HeroProfileRow profile{};
        profile.templateId = 5;
        profile.bondIds[0] = 81;
        profile.bondIds[2] = 83;
        profile.bondIds[3] = 82;
        EXPECT_TRUE(LoadLineupRows(LineupTable::HeroProfiles, &profile, 1));
        // Rows for the two items that ShowOwned puts into the equipment list; the ids here and
        // there have to agree.
        auto* items = System::ArrayOf<ItemRow>::New(2);
        items->At(0).id = 301;
        items->At(1).id = 304;
        data->StoreItemRows(items);
    }
    // An owned unit of type 5 (or the type given), level 33, pairs (key 10 + i, amount 20 + i),
    // attributes of kinds 9, 6, 7, 8, 10, 11 = 9, 6, 7, 8, 10, 11 thousand, power 4321, skill
    // slots 1 and 3 unlocked.
    static void ShowOwned(int32_t backFlag, uint16_t type = 5, uint16_t skin = 0)
    {
        PlayerRow row{};
        row.dataId = type;
        row.valueA = 33;
        row.SetSkinNumber(skin);
        // Keys and amounts run through separate ranges, so a click's arguments reveal which pair
        // each came from: pair 0 is (10, 20), pair 2 is (12, 22).
        for (int32_t i = 0; i < PlayerRow::kPairCount; ++i)
            row.pairs[i] = PlayerRowPair{static_cast<uint16_t>(10 + i), static_cast<uint16_t>(20 + i)};
        // Distinct values make a label that shows the wrong attribute visible. The labels are
        // expected in the order 9, 6, 7, 8, 10, 11, which is not numeric order.
        UnitStats stats{};
        stats.values.attr9 = 9000;
        stats.values.attr6 = 6000;
        stats.values.attr7 = 7000;
        stats.values.attr8 = 8000;
        stats.values.attr10 = 10000;
        stats.values.attr11 = 11000;
        // The mask is built from the position table's first and third entries, so skills 1 and 3
        // count as unlocked whatever bits the table assigns. The cast is needed because the OR of
        // the two entries is an int.
        stats.bondMask = static_cast<uint8_t>(GameConst::PositionTable()->At(0) | GameConst::PositionTable()->At(2));
        stats.power = 4321;
        // The unit page hands over the item rows of the unit's equipment slots (the stats record
        // keeps no equipment list of its own).
        auto* items = System::ArrayOf<PlayerRowRecord>::New(UnitStats::kEquipSlotCount);
        // Entries 0 and 3 correspond to the buttons Slot1 and Slot4. The entries in between keep
        // id 0, which the window treats as an empty slot.
        items->At(0).id = 301;
        items->At(3).id = 304;
        EntryListMgr::get_Instance()->ShowForeignEntry(row, stats, items, backFlag);
    }
    static std::string Of(InfoText* text) { return System::String::ToUtf8(text->get_text()); }
    // Reads the labels in window order, so one comparison covers the values as well as their
    // places.
    std::vector<std::string> Attributes() const
    {
        std::vector<std::string> shown;
        for (int32_t i = 0; i < UnitInfoWindow::kAttributeCount; ++i)
            shown.push_back(Of(window->attributeTexts->At(i)));
        return shown;
    }
    // TextUtil holds the address of this member, so the destructor body detaches it before the
    // members are destroyed.
    EchoTextSource texts;
    UIMgr* ui = nullptr;
    UnitInfoWindow* window = nullptr;
};

// The texts come from the type's row and from a level 1 unit made on the spot; no player row is
// involved. The third tab is hidden in this mode, and the object for "not page 1" is active
// because page 0 is on display.
TEST_F(UnitInfoWindowTest, PreviewShowsAFreshUnitOfTheType)
{
    EntryListMgr::get_Instance()->OpenWindow17WithTarget(5, nullptr);
    EXPECT_EQ(window->GetMode(), UnitInfoWindow::kPreviewMode);
    EXPECT_EQ(window->GetUnitTypeId(), 5);
    EXPECT_EQ(window->GetPage(), 0);
    EXPECT_EQ(Of(window->nameText), "t705");
    EXPECT_EQ(Of(window->descriptionText), "t905");
    EXPECT_EQ(Of(window->typeText), "t69961");
    EXPECT_EQ(Of(window->classText), "t20192");
    EXPECT_EQ(Of(window->levelText), "Lv1");
    EXPECT_EQ(Of(window->statusText), "t20225");
    EXPECT_FALSE(window->pageButtons->At(2)->get_activeSelf());
    EXPECT_TRUE(window->page0Object->get_activeSelf());
    EXPECT_FALSE(window->page1Object->get_activeSelf());
    EXPECT_TRUE(window->notPage1Object->get_activeSelf());

    // The flagged opening shows the same preview but a different status line, 69874 in place of
    // 20225. The text is read after an explicit Refresh.
    EntryListMgr::get_Instance()->OpenWindow17WithTargetFlagged(5, nullptr);
    window->Refresh();
    EXPECT_EQ(Of(window->statusText), "t69874");
}

TEST_F(UnitInfoWindowTest, OwnedShowsTheRowsValuesUnchangedAndAPreviewAfterItNone)
{
    EntryListMgr::get_Instance()->OpenWindow17WithTarget(5, nullptr);
    // The reference texts are taken before any owned unit has been shown, so they cannot contain
    // values left over from one.
    const std::string freshPower = Of(window->powerText);
    const std::vector<std::string> freshAttributes = Attributes();
    ShowOwned(0);
    EXPECT_EQ(window->GetMode(), UnitInfoWindow::kOwnedMode);
    EXPECT_EQ(Of(window->levelText), "Lv33");
    EXPECT_EQ(Of(window->powerText), "P4321");
    EXPECT_EQ(Attributes(), (std::vector<std::string>{"9000", "6000", "7000", "8000", "10000", "11000"}));
    EXPECT_TRUE(window->pageButtons->At(2)->get_activeSelf());

    // The preview computes a fresh unit's block: the same texts as a preview never after an
    // owned view, none of the owned values.
    EntryListMgr::get_Instance()->OpenWindow17WithTarget(5, nullptr);
    // The window's stored stats are back to zero in a preview, although its labels show the
    // computed figures of a fresh unit. Code that reads GetStats must not expect the displayed
    // numbers in this mode.
    EXPECT_EQ(window->GetStats().power, 0);
    EXPECT_EQ(window->GetStats().values.attr9, 0u);
    // These two checks keep the comparison with the fresh texts meaningful: if a fresh unit
    // happened to show the owned values, a leftover would go unnoticed.
    EXPECT_NE(Of(window->powerText), "P4321");
    EXPECT_NE(Attributes()[0], "9000");
    EXPECT_EQ(Of(window->powerText), freshPower);
    EXPECT_EQ(Attributes(), freshAttributes);
    EXPECT_FALSE(window->pageButtons->At(2)->get_activeSelf());
}

// Window 39 receives 0, the ability id and a level. Special abilities and preview slots pass level
// 1, while an owned unit's slots pass a number from its pairs.
TEST_F(UnitInfoWindowTest, AbilityIconsOpenWindow39)
{
    struct Case
    {
        bool owned;
        const char* name;
        const char* shown;
    };
    // For an owned unit the key comes from two pairs further on than the amount: Slot1 gives key
    // 12 from pair 2 with amount 20 from pair 0, Slot2 gives 13 with 21, and Slot3 has no key, so
    // 0, with 22. A null name stands for a click without an object and ends like an unknown name.
    const Case cases[] = {
        {false, "Special1", "39:0,61,1"}, {false, "Special2", "39:0,62,1"}, {false, "Slot1", "39:0,71,1"},
        {false, "Slot3", "39:0,73,1"},    {false, "Elsewhere", "39:0,0,0"}, {false, nullptr, "39:0,0,0"},
        {true, "Slot1", "39:0,12,20"},    {true, "Slot2", "39:0,13,21"},    {true, "Slot3", "39:0,0,22"},
        {true, "Special2", "39:0,62,1"},  {true, "Elsewhere", "39:0,0,0"},
    };
    for (const Case& each : cases)
    {
        if (each.owned)
            ShowOwned(0);
        else
            EntryListMgr::get_Instance()->OpenWindow17WithTarget(5, nullptr);
        s_InfoShown.clear();
        window->OnAbilityClick(each.name != nullptr ? NewObject(each.name) : nullptr);
        EXPECT_EQ(s_InfoShown, (std::vector<std::string>{each.shown})) << (each.name != nullptr ? each.name : "null");
    }
}

// Page 0's ability icons: the special abilities and the three slots show their skill rows' icons
// (the empty-ability sprite for id 0 or a missing row), a slot's marker shows exactly for a
// marked ability (kind 2).
TEST_F(UnitInfoWindowTest, AbilityIconsShowTheirRowsIconsAndTheMarkedSlots)
{
    auto* skills = System::ArrayOf<SkillRow>::New(4);
    const uint16_t ids[4] = {61, 71, 12, 81};
    for (int32_t i = 0; i < 4; ++i)
    {
        skills->At(i).id = ids[i];
        // The icon number differs from the id by 100, so a window that used the id in the sprite's
        // name would miss: ability 61 must show icon_161.
        skills->At(i).iconNumber = static_cast<uint16_t>(ids[i] + 100);
    }
    // Kind 2 goes to abilities 71 and 12, the ones in Slot1 of the preview and of the owned unit.
    // Ability 61 stays unmarked.
    skills->At(1).value7 = 2;
    skills->At(2).value7 = 2;
    DataMgr::get_Instance()->StoreSkillRows(skills);
    std::map<std::string, NuvraEngine::Sprite*> sprites;
    for (const char* name : {"icon_161", "icon_171", "icon_112", UnitInfoWindow::kEmptyAbilitySprite})
        sprites[name] = CacheUISprite(name);
    GameObject* root = window->get_gameObject();
    window->specialIcons = System::ArrayOf<NuvraEngine::UI::Image*>::New(UnitInfoWindow::kSpecialAbilities);
    for (int32_t k = 0; k < UnitInfoWindow::kSpecialAbilities; ++k)
        window->specialIcons->At(k) = NewObject("SpecialIcon", root)->AddComponent<NuvraEngine::UI::Image>();
    window->abilityIcons = System::ArrayOf<NuvraEngine::UI::Image*>::New(UnitInfoWindow::kAbilitySlots);
    window->abilityMarkers = System::ArrayOf<GameObject*>::New(UnitInfoWindow::kAbilitySlots);
    for (int32_t i = 0; i < UnitInfoWindow::kAbilitySlots; ++i)
    {
        window->abilityIcons->At(i) = NewObject("SlotIcon", root)->AddComponent<NuvraEngine::UI::Image>();
        window->abilityMarkers->At(i) = NewObject("SlotMarker", root);
    }
    // Finds the name by comparing sprite pointers with the cached ones. "none" and "another"
    // separate a missing sprite from an unexpected one in a failure message. The last return
    // spells out std::string so that both returns deduce the same type.
    const auto spriteOf = [&](NuvraEngine::UI::Image* image) {
        for (const auto& [name, each] : sprites)
            if (each == image->get_sprite())
                return name;
        return std::string(image->get_sprite() == nullptr ? "none" : "another");
    };
    const std::string empty = UnitInfoWindow::kEmptyAbilitySprite;
    struct Case
    {
        bool owned;
        const char* slots[3];
        bool marked[3];
    };
    // Preview: slots 71 (marked), 72 and 73 (no rows); owned: pair keys 12 (marked), 13 (no row)
    // and none.
    const Case cases[] = {{false, {"icon_171", "ability_empty", "ability_empty"}, {true, false, false}},
                          {true, {"icon_112", "ability_empty", "ability_empty"}, {true, false, false}}};
    for (const Case& c : cases)
    {
        // Markers start in the opposite state of the expected one, so the window has to switch
        // slot 0 on and slots 1 and 2 off. A window that left markers alone would fail in both
        // directions.
        for (int32_t i = 0; i < UnitInfoWindow::kAbilitySlots; ++i)
            window->abilityMarkers->At(i)->SetActive(!c.marked[i]);
        if (c.owned)
            ShowOwned(0);
        else
            EntryListMgr::get_Instance()->OpenWindow17WithTarget(5, nullptr);
        EXPECT_EQ(spriteOf(window->specialIcons->At(0)), "icon_161") << c.owned;
        EXPECT_EQ(spriteOf(window->specialIcons->At(1)), empty) << "special 62 has no row";
        for (int32_t i = 0; i < UnitInfoWindow::kAbilitySlots; ++i)
        {
            EXPECT_EQ(spriteOf(window->abilityIcons->At(i)), c.slots[i]) << c.owned << " slot " << i;
            EXPECT_EQ(window->abilityMarkers->At(i)->get_activeSelf(), c.marked[i]) << c.owned << " slot " << i;
        }
    }
}

// Equipment buttons are resolved by name to an entry of the list given to ShowForeignEntry. An
// empty entry opens nothing, while an unknown name or a null object falls back to entry 0 and so
// still shows item 301.
TEST_F(UnitInfoWindowTest, EquipmentButtonsShowTheSlotsItemTip)
{
    EXPECT_TRUE(ui->RegisterWindow(ItemTipMgr::kWindowId, NewObject("Tip")->AddComponent<InfoWindowRecorder>()));
    ShowOwned(0);
    struct Case
    {
        const char* name;
        uint16_t shownItem;
    };
    // Entry 0 holds item 301, entry 3 item 304; names not in the table act on entry 0.
    const Case cases[] = {{"Slot1", 301}, {"Slot4", 304}, {"Slot2", 0}, {"Slot10", 0}, {"Elsewhere", 301}, {nullptr, 301}};
    for (const Case& each : cases)
    {
        // The tip manager keeps its last record, so it is cleared first; a record found afterwards
        // was set by this click.
        ItemTipMgr::get_Instance()->set_Record(nullptr);
        s_InfoShown.clear();
        window->OnEquipmentClick(each.name != nullptr ? NewObject(each.name) : nullptr);
        const TableEntryRecord* record = ItemTipMgr::get_Instance()->get_Record();
        const std::string label = each.name != nullptr ? each.name : "null";
        if (each.shownItem == 0)
        {
            EXPECT_TRUE(s_InfoShown.empty()) << label;
            continue;
        }
        ASSERT_NE(record, nullptr) << label;
        EXPECT_EQ(record->get_Id(), each.shownItem) << label;
        EXPECT_EQ(s_InfoShown.size(), 1u) << label;
    }
}

TEST_F(UnitInfoWindowTest, ClosingRunsTheCallbackAfterTheHideOrGoesBack)
{
    auto* target = Runtime::New<InfoCloseTarget>();
    // Of is given the EntryWindowCallback class to create, which is what makes the downcast valid.
    // Changing one of the two types means changing the other.
    auto* callback = static_cast<EntryWindowCallback*>(
        System::Delegate::Of<&InfoCloseTarget::Called>(Runtime::ClassOf<EntryWindowCallback>(), target));
    EntryListMgr::get_Instance()->OpenWindow17WithTarget(5, callback);
    ASSERT_TRUE(ui->IsWindowVisible(UnitInfoWindow::kWindowId));
    window->OnCloseClick();
    // One entry shows that the callback ran exactly once, and its text that the window was already
    // hidden by then.
    EXPECT_EQ(s_InfoCalls, (std::vector<std::string>{"hidden"}));

    // Opened with the back flag: back, and no callback.
    s_InfoCalls.clear();
    // ShowOwned passes no callback, so an entry in the log here would mean that the one from the
    // first opening had been kept and run again.
    ShowOwned(1);
    window->OnCloseClick();
    EXPECT_TRUE(s_InfoCalls.empty());
}

TEST_F(UnitInfoWindowTest, PageTabsAndTheSkillPage)
{
    ShowOwned(0);
    window->OnPageTabClick(NewObject("PageSkills"));
    EXPECT_EQ(window->GetPage(), 1);
    EXPECT_TRUE(window->page1Object->get_activeSelf());
    EXPECT_FALSE(window->page0Object->get_activeSelf());
    EXPECT_FALSE(window->notPage1Object->get_activeSelf());
    std::vector<std::string> names;
    for (int32_t i = 0; i < window->skillRows->GetLength(); ++i)
        names.push_back(Of(window->skillRows->At(i).name));
    // Row 2 is blank because its id is 0, row 4 because skill 82 has no record. The gaps keep
    // their places, so skill 83 stays in the third row.
    EXPECT_EQ(names, (std::vector<std::string>{"t881", "", "t883", "", "", ""}));
    // The bond rules write the conditions and effects; skills 1 and 3 are unlocked, 2 and 4 not.
    const BondRules* rules = BondRules::get_Instance();
    // The expected texts are taken from BondRules itself, so the case checks that the window
    // passes the right skill and type, not the wording.
    EXPECT_EQ(Of(window->skillRows->At(0).condition), rules->DescribeCondition(81, 5, true)->ToUtf8());
    EXPECT_EQ(Of(window->skillRows->At(0).value), rules->DescribeEffect(81)->ToUtf8());
    EXPECT_EQ(Of(window->skillRows->At(2).condition), rules->DescribeCondition(83, 5, true)->ToUtf8());
    EXPECT_EQ(Of(window->skillRows->At(2).value), rules->DescribeEffect(83)->ToUtf8());
    // Equality with the rules' text would also hold if both sides were empty, so the effects are
    // checked to have content.
    EXPECT_NE(Of(window->skillRows->At(0).value), "");
    EXPECT_NE(Of(window->skillRows->At(2).value), "");
    EXPECT_TRUE(window->skillRows->At(0).unlocked->get_activeSelf());
    EXPECT_TRUE(window->skillRows->At(2).unlocked->get_activeSelf());
    EXPECT_EQ(Of(window->skillRows->At(3).condition), "");
    EXPECT_EQ(Of(window->skillRows->At(3).value), "");
    // The green channel tells the two name colours apart: 232 for an unlocked skill's row, 223 for
    // the blank row after it.
    EXPECT_EQ(window->skillRows->At(0).name->get_color().g, 232.0f / 255.0f);
    EXPECT_EQ(window->skillRows->At(1).name->get_color().g, 223.0f / 255.0f);

    // A name not in the table keeps the page and still refreshes.
    window->skillRows->At(0).name->set_text(System::String::NewUtf8("stale"));
    window->OnPageTabClick(NewObject("Elsewhere"));
    window->OnPageTabClick(nullptr);
    EXPECT_EQ(window->GetPage(), 1);
    EXPECT_EQ(Of(window->skillRows->At(0).name), "t881");

    window->OnPageTabClick(NewObject("PageEquipment"));
    EXPECT_TRUE(window->page2Object->get_activeSelf());
    EXPECT_TRUE(window->notPage1Object->get_activeSelf());
    // An item at 65 x 65; empty entries (positions 7 and 8 among them) the placeholder's 40 x 47.
    const auto size = [&](int32_t i) { return window->equipmentSlots->At(i).icon->get_rectTransform()->get_sizeDelta(); };
    EXPECT_EQ(size(0).x, 65.0f);
    EXPECT_EQ(size(0).y, 65.0f);
    // These are list indexes, one less than the position numbers: indexes 6 and 7 are positions 7
    // and 8 in the checks of SlotKindOfPosition below. Those two positions share kind 114, and
    // position 9 has no kind and gives 0.
    for (int32_t i : {6, 7})
    {
        EXPECT_EQ(size(i).x, 40.0f) << i;
        EXPECT_EQ(size(i).y, 47.0f) << i;
    }
    EXPECT_EQ(UnitInfoWindow::SlotKindOfPosition(7), 114);
    EXPECT_EQ(UnitInfoWindow::SlotKindOfPosition(8), 114);
    EXPECT_EQ(UnitInfoWindow::SlotKindOfPosition(9), 0);
}

// The prefab's buttons name the window's handlers: the page tab, ability and equipment buttons
// with the clicked object, close and the model without an argument; a bound tab press turns the page.
TEST_F(UnitInfoWindowTest, ThePrefabsButtonsReachTheHandlersByName)
{
    using PrefabButtonBinding::ListenerArgumentMode;
    // Handlers are named by strings, which the compiler cannot check against the class. Renaming
    // one or changing its parameter therefore shows up here and not in the build.
    auto binds = [&](const char* method, ListenerArgumentMode mode) {
        return PrefabButtonBinding::Binds(window, method, mode);
    };
    auto press = [&](const char* method, NuvraEngine::GameObject* clicked) {
        PrefabButtonBinding::PressBound(window, method, ListenerArgumentMode::ObjectArgument, 0, clicked);
    };
    for (const char* method : {"OnPageTabClick", "OnAbilityClick", "OnEquipmentClick"})
        EXPECT_TRUE(binds(method, ListenerArgumentMode::ObjectArgument)) << method;
    for (const char* method : {"OnCloseClick", "OnModelClick"})
        EXPECT_TRUE(binds(method, ListenerArgumentMode::NoArgument)) << method;
    ShowOwned(0);
    press("OnPageTabClick", NewObject("PageSkills"));
    EXPECT_EQ(window->GetPage(), 1);
    EXPECT_TRUE(window->page1Object->get_activeSelf());
}

// A type whose lists are empty or short (or one missing from the table, its lists null) shows
// the rest of the window: its abilities read as none, its model as the default one.
TEST_F(UnitInfoWindowTest, ATypeWithoutModelOrAbilityListsShowsTheRest)
{
    // With the hooks in place, the model request of each type can be read from the log.
    UnitInfoWindow::SetHooks({&RecordLoad, &RecordState});
    auto* types = System::ArrayOf<CharacterRow>::New(2);
    // Without Init the row's lists stay null, so type 6 covers absent lists, as opposed to the
    // short ones of type 7.
    types->At(0) = CharacterRow{};
    types->At(0).id = 6;
    types->At(0).nameText = 706;
    types->At(1) = CharacterRow{};
    types->At(1).id = 7;
    types->At(1).nameText = 707;
    types->At(1).modelIds = System::ArrayOf<uint16_t>::New(0);
    types->At(1).values21 = System::ArrayOf<uint16_t>::New(1);
    types->At(1).values21->At(0) = 61;
    // Slot abilities are read at element 2, so a list of two entries ends just before the one
    // needed. In the same way values21 above holds the first special ability but not the second.
    types->At(1).values22 = System::ArrayOf<uint16_t>::New(2);
    DataMgr::get_Instance()->StoreCharacterRows(types);
    GameObject* root = window->get_gameObject();
    window->specialIcons = System::ArrayOf<NuvraEngine::UI::Image*>::New(UnitInfoWindow::kSpecialAbilities);
    for (int32_t k = 0; k < UnitInfoWindow::kSpecialAbilities; ++k)
        window->specialIcons->At(k) = NewObject("SpecialIcon", root)->AddComponent<NuvraEngine::UI::Image>();
    window->abilityIcons = System::ArrayOf<NuvraEngine::UI::Image*>::New(UnitInfoWindow::kAbilitySlots);
    for (int32_t i = 0; i < UnitInfoWindow::kAbilitySlots; ++i)
        window->abilityIcons->At(i) = NewObject("SlotIcon", root)->AddComponent<NuvraEngine::UI::Image>();
    CacheUISprite(UnitInfoWindow::kEmptyAbilitySprite);
    const auto spriteOf = [](NuvraEngine::UI::Image* image) {
        NuvraEngine::Sprite* sprite = image->get_sprite();
        return sprite == nullptr ? std::string("none") : System::String::ToUtf8(sprite->get_name());
    };
    const std::string empty = UnitInfoWindow::kEmptyAbilitySprite;
    // Type 9 has no row in the table, so its name is blank, but level, status and the default
    // model must appear as for the others.
    const std::pair<uint16_t, const char*> cases[] = {{6, "t706"}, {7, "t707"}, {9, ""}};
    for (const auto& [type, name] : cases)
    {
        s_InfoCalls.clear();
        // Blanking the status line proves that this opening wrote it, since the text is the same
        // for the three types.
        window->statusText->set_text(System::String::GetEmpty());
        EntryListMgr::get_Instance()->OpenWindow17WithTarget(type, nullptr);
        EXPECT_EQ(Of(window->nameText), name) << type;
        EXPECT_EQ(Of(window->levelText), "Lv1") << type;
        EXPECT_EQ(Of(window->statusText), "t20225") << type;
        ASSERT_FALSE(s_InfoCalls.empty()) << type;
        EXPECT_EQ(s_InfoCalls[0], "load 7 0") << type;
        EXPECT_EQ(spriteOf(window->specialIcons->At(1)), empty) << type;
        for (int32_t i = 0; i < UnitInfoWindow::kAbilitySlots; ++i)
            EXPECT_EQ(spriteOf(window->abilityIcons->At(i)), empty) << type << " slot " << i;
        s_InfoShown.clear();
        window->OnAbilityClick(NewObject("Special2"));
        window->OnAbilityClick(NewObject("Slot1"));
        // A known button without an ability passes id 0 with level 1, unlike an unknown name,
        // which passes three zeros.
        EXPECT_EQ(s_InfoShown, (std::vector<std::string>{"39:0,0,1", "39:0,0,1"})) << type;
    }
}

TEST_F(UnitInfoWindowTest, MoreSkillRowsThanSkillsEndTheFillAtTheListsEnd)
{
    ShowOwned(0);
    // The rows are swapped after the window has opened on page 0, so the tab press below is the
    // first fill to meet nine of them.
    SetSkillRows(9);
    // Runtime exceptions are thrown as pointers, so the expected type is a pointer too. The window
    // does not cap the fill at the skill list's length, so a layout must not have more rows than
    // the list has entries.
    EXPECT_THROW(window->OnPageTabClick(NewObject("PageSkills")), System::IndexOutOfRangeException*);
    // The rows before the end of the list were already filled when the exception came, so they
    // keep their texts.
    EXPECT_EQ(Of(window->skillRows->At(2).name), "t883");
    EXPECT_EQ(Of(window->skillRows->At(7).name), "");
}

TEST_F(UnitInfoWindowTest, ModelRoutineLoadsTheSkinsModelIntoSlot7ThenIdles)
{
    UnitInfoWindow::SetHooks({&RecordLoad, &RecordState});
    // The type's voice is its first model's sound (the second model's is never asked), once as the
    // window becomes visible and once as it shows the unit.
    SoundRequestLog sounds;
    // The sound log is created before the window opens, because one of the two voice requests is
    // made as the window becomes visible.
    auto* models = System::ArrayOf<ModelRow>::New(2);
    models->At(0) = ModelRow{};
    models->At(0).id = 51;
    models->At(0).soundId = 1510;
    models->At(1) = ModelRow{};
    models->At(1).id = 52;
    models->At(1).soundId = 1520;
    DataMgr::get_Instance()->StoreModelRows(models);
    EntryListMgr::get_Instance()->OpenWindow17WithTarget(5, nullptr);
    ASSERT_GE(s_InfoCalls.size(), 2u);
    EXPECT_EQ(s_InfoCalls[0], "load 7 51");
    EXPECT_EQ(s_InfoCalls[1].substr(0, 8), "state 7 ");
    // The prefix "state 7 " is eight characters long, so the rest is the state number: "state 7
    // 10" gives 10. The case accepts a range from 9 to 11 instead of one fixed state.
    const int32_t state = std::stoi(s_InfoCalls[1].substr(8));
    EXPECT_TRUE(state >= 9 && state <= 11) << state;
    EXPECT_EQ(sounds.Asked(), (std::vector<std::string>{"1510", "1510"}));

    // An owned unit's model is its skin's: skin number - 1 of the type's models; a skin number
    // of 0 or past the models loads the default model (0) instead of failing the routine.
    for (const auto& [skin, load] : std::vector<std::pair<uint16_t, std::string>>{
             {1, "load 7 51"}, {2, "load 7 52"}, {0, "load 7 0"}, {3, "load 7 0"}})
    {
        s_InfoCalls.clear();
        ShowOwned(0, 5, skin);
        ASSERT_FALSE(s_InfoCalls.empty()) << skin;
        // With models 51 and 52, skin 2 takes index 1 and loads 52, while skin 3 would need index
        // 2, past the end, and loads model 0.
        EXPECT_EQ(s_InfoCalls[0], load) << "skin " << skin;
    }

    // An owned unit of type 0 loads no model; the window fills as ever.
    s_InfoCalls.clear();
    ShowOwned(0, 0);
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix "load". Other calls may be in the log without failing the case.
    for (const std::string& call : s_InfoCalls)
        EXPECT_EQ(call.rfind("load", 0), std::string::npos) << call;
    EXPECT_EQ(Of(window->levelText), "Lv33");
}
} // namespace
