// The slot item windows over the item group table: the group records from a table file and
// their lookup by an item's group key, the attribute values and maximum experience, window 29's
// detail and cells, window 31's list lines, detail and attribute rows, its material query counted
// against stray and bad replies, its material and stage-up tips, and window 39's shows.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/GameConst.h"
#include "game/data/records/SkillRow.h"
#include "game/data/tables/AffinityTables.h"
#include "game/data/tables/ItemGroupTable.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/TableFileLoad.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/lineup/views/SlotDetailWindow.h"
#include "game/features/lineup/views/FormationWindow.h"
#include "game/features/lineup/views/SlotItemPickWindow.h"
#include "game/features/lineup/views/SlotItemStageUpWindow.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/views/TipWindow.h"
#include "platform/runtime/System/Array.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/data/AttributeFixtures.h"
#include "tests/game/data/TableFixtures.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/tables/CountedRowFile.h"
#include "tools/tables/ItemGroupTableFile.h"
#include "tools/tables/TableFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// Items 1 (quality 2, group 5 through group key 0x0105) and 2 (quality 3, group 7, whose
// attributes are all of kind 0). Group 5: attribute 0 part 1 kind 5 (10 + 3 a level), attribute
// 1 part 2 kind 30 (tenths: 15 + 3 a level). Item rows: 0 item 1 at level 1, stage 0, 4
// experience; 1 item 1 at level 4, stage 1; 2 item 2; 3 item 1 at level 2, stage 1.
class SlotItemWindowsTest : public ApiTest
{
protected:
    // An id without a set text comes back as "t" and its number, so the expectations read as ids:
    // "t5005" is group 5's nameTextId. The ids set here are the ones whose arguments a test wants
    // to see filled in.
    SlotItemWindowsTest() : texts("t")
    {
        // The managers are singletons shared by the whole test program, so rows left by an earlier
        // test are dropped before this fixture stores its own.
        Reset();
        RegisterPromptViewClasses();
        RegisterLineupClasses();
        RegisterFormationWindowClasses();
        RegisterSlotItemStageUpClasses();
        RegisterSlotDetailClasses();
        // Two placeholder forms are in use: "{0}" is a composite format, while in "%112&0%" the
        // number after the & is the argument's index, answered by the resolver below. "%112&0% up
        // %112&1%" with a name and a stage gives "t5005 up " and the stage.
        texts.Set(20008, "Lv{0}");
        texts.Set(20146, "{0}/{1}");
        texts.Set(21450, "c:%112&0%");
        texts.Set(21451, "v:%112&0%");
        texts.Set(28065, "%112&0% up %112&1%");
        texts.Set(28066, "%112&0% failed");
        TextUtil::SetTextSource(&texts);
        // A placeholder takes the text's argument of its number.
        TextUtil::SetValueResolver([](System::String*& value, int32_t code, int32_t parameter, System::ArrayOf<System::Object*>* args) {
            // Returning false leaves value untouched. The range check comes before At, so a
            // placeholder numbered past the arguments, or a text without arguments, is never read.
            if (code != TextUtil::kArgumentKind || args == nullptr || parameter < 0 || parameter >= args->GetLength())
                return false;
            value = args->At(parameter)->ToString();
            return true;
        });
        ui = UIMgr::Attach(NewObject("UIMgr"));
        tip = Register<TipWindow>(TipWindow::kWindowId);

        // An item reaches its group in two steps: its id gives a group key and the key's low byte
        // gives the group. Item 1 has key 0x0105, low byte 5, so group 5; item 2 has key 7, so
        // group 7.
        StoreItems({{1, 2}, {2, 3}});
        const ItemGroupKeyRow keys[] = {{1, 0x0105}, {2, 7}};
        AffinityTables::get_Instance()->StoreItemGroupKeys(keys, 2);
        // The vector from Groups() is a temporary that lives until the end of this statement, so
        // its pointer is valid only during the call. The count must match the number of records
        // Groups() returns.
        ItemGroupTable::get_Instance()->StoreGroups(Groups().data(), 2);

        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        // Each tuple is {item id, level, stage, experience}. Levels are stored from 0 and shown
        // from 1, so row 0's level 1 appears as "Lv2" and row 1's level 4 is the last one, shown
        // as 5.
        const std::tuple<uint16_t, uint8_t, uint16_t, uint16_t> rows[] = {{1, 1, 0, 4}, {1, 4, 1, 0}, {2, 0, 0, 0}, {1, 2, 1, 10}};
        int32_t index = 0;
        for (const auto& [id, level, stage, experience] : rows)
        {
            // The level goes to byteD, the stage to pair[0] and the experience to pair[1]. The
            // tests name rows by this loop's index, so the order of the tuples above must stay as
            // it is.
            PlayerRowRecord row = PlayerRowRecord::NewRow();
            row.id = id;
            row.byteD = level;
            row.pair[0] = stage;
            row.pair[1] = experience;
            player->SetItemRow(index++, row);
        }
    }
    // Takes the fixture down from the network inwards: the client closes before its server stops,
    // then waiting requests and managers are dropped. The hooks go last. They are static and the
    // text source points at this object's own member, so leaving them set would let the next test
    // reach a destroyed object.
    ~SlotItemWindowsTest() override
    {
        // Only the tests that called Connect have a client to close.
        if (connected)
            NetClient::Close();
        server.Stop();
        RequestWaitMgr::get_Instance()->ClearAll();
        Reset();
        SlotDetailWindow::SetDescriptionBuilder(nullptr);
        TextUtil::SetValueResolver(nullptr);
        TextUtil::SetTextSource(nullptr);
    }
    // Runs both before a test's set-up and after its end. Each manager is built anew by the next
    // get_Instance, so references taken before a reset must not be used after it.
    static void Reset()
    {
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        LineupMgr::DestroyInstance();
        PromptMgr::DestroyInstance();
        PaidActionMgr::DestroyInstance();
        AffinityTables::DestroyInstance();
        ItemGroupTable::DestroyInstance();
    }

    // Attachable items of the ids and grades given.
    static void StoreItems(const std::vector<std::pair<uint16_t, uint8_t>>& idsAndGrades)
    {
        // Builds the item table from scratch on each call, so a caller adding an item lists the
        // earlier ones again. The type makes a player row of the item a candidate for
        // BuildCandidates, and item 1's description text is 9000 + 1, seen later as "t9001".
        ScannedRows<ItemRow> items;
        for (const auto& [id, grade] : idsAndGrades)
        {
            ItemRow row{};
            row.Init(0);
            row.id = id;
            row.type = LineupMgr::kAttachableKind;
            row.grade = grade;
            row.descriptionText = 9000u + id;
            items.push_back(row);
        }
        auto* array = System::ArrayOf<ItemRow>::New(static_cast<int32_t>(items.size()));
        for (size_t i = 0; i < items.size(); ++i)
            array->At(static_cast<int32_t>(i)) = items[i];
        DataMgr::get_Instance()->StoreItemRows(array);
    }

    static std::vector<ItemGroupRecord> Groups()
    {
        // The empty braces zero the record, so the attributes not set here have kind 0, which
        // counts as no attribute. ItemAttribute is {part, kind, base, growth}: {1, 5, 10, 3} at
        // level 2 gives 10 + 3 * 2 = 16.
        ItemGroupRecord five{};
        five.key = 5;
        five.iconId = 50;
        five.nameTextId = 5005;
        five.attributes[0] = ItemAttribute{1, 5, 10, 3};
        five.attributes[1] = ItemAttribute{2, 30, 15, 3};
        // Group 7 has a name but no attribute, which gives the windows an item with an empty
        // attribute list.
        ItemGroupRecord seven{};
        seven.key = 7;
        seven.nameTextId = 7007;
        return {five, seven};
    }

    template <class T>
    T* Register(int32_t id)
    {
        // Makes a window that is only shown and hidden by the tests, without any named widgets.
        // Its holder is switched off before the component is added, so the window begins on an
        // inactive object.
        NuvraEngine::GameObject* holder = NewObject("Window");
        holder->SetActive(false);
        T* window = holder->AddComponent<T>();
        EXPECT_TRUE(ui->RegisterWindow(id, window));
        return window;
    }

    // A child of parent named name, with a component T (none for void).
    template <class T = void>
    NuvraEngine::GameObject* Child(NuvraEngine::GameObject* parent, const char* name)
    {
        NuvraEngine::GameObject* object = NewObject(name);
        object->get_transform()->SetParent(parent->get_transform(), false);
        // For void the branch is discarded at compile time; an ordinary if would still have to
        // compile AddComponent<void>.
        if constexpr (!std::is_void_v<T>)
            object->AddComponent<T>();
        return object;
    }

    template <class T>
    T* Build(NuvraEngine::GameObject* root, int32_t id)
    {
        // The callers put the named children under root first and call this last, so that
        // InitAfterLoad runs on a complete window. Unlike Register, it leaves root active.
        auto* window = root->AddComponent<T>();
        window->InitAfterLoad();
        EXPECT_TRUE(ui->RegisterWindow(id, window));
        return window;
    }

    SlotItemPickWindow* BuildPicker()
    {
        // The widget names come from the window's own constants, so a renamed widget needs no
        // change here. No cells are built; the cell test makes its own and passes it to FillCell.
        NuvraEngine::GameObject* root = NewObject(SlotItemPickWindow::kName);
        for (const char* name : {SlotItemPickWindow::kNameName, SlotItemPickWindow::kLevelName, SlotItemPickWindow::kStageName,
                                 SlotItemPickWindow::kAttributesName, SlotItemPickWindow::kExperienceName})
            Child<NuvraEngine::UI::Text>(root, name);
        Child<NuvraEngine::UI::Image>(root, SlotItemPickWindow::kStageTintName);
        Child<NuvraEngine::UI::Image>(root, SlotItemPickWindow::kExperienceBarName);
        return Build<SlotItemPickWindow>(root, SlotItemPickWindow::kWindowId);
    }

    SlotItemStageUpWindow* BuildStageUp()
    {
        using W = SlotItemStageUpWindow;
        NuvraEngine::GameObject* root = NewObject(W::kName);
        for (const char* name : {W::kTargetNameName, W::kTargetLevelName, W::kTargetStageName, W::kTargetNextName, W::kTargetExpName,
                                 W::kMaterialNameName, W::kChanceName, W::kCostName, W::kAllUnlockedName, W::kMaterialStageName,
                                 W::kMaterialLevelName})
            Child<NuvraEngine::UI::Text>(root, name);
        Child<NuvraEngine::UI::Image>(root, W::kTargetExpBarName);
        Child<NuvraEngine::UI::Button>(root, W::kConfirmName);
        Child(root, W::kMaterialPanelName);
        Child(root, W::kAttributeHintName);
        for (int32_t i = 0; i < W::kRowCount; ++i)
        {
            // Row names count from 1 while attributes count from 0: attribute 1 is shown in
            // "Attribute2". The joined string is a temporary that lives through the Child call, so
            // its c_str stays valid there.
            NuvraEngine::GameObject* row = Child(root, (std::string(W::kAttributeRowName) + std::to_string(i + 1)).c_str());
            for (const char* part : {"Label", "State", "Value"})
                Child<NuvraEngine::UI::Text>(row, part);
        }
        return Build<W>(root, W::kWindowId);
    }

    SlotItemStageUpLine* BuildLine()
    {
        // Gather comes after the children are in place. "Label" sits under "Marker" rather than
        // under the line, and only the first tint is made, so the tests look at tints[0] alone.
        NuvraEngine::GameObject* root = NewObject("Line");
        Child<NuvraEngine::UI::Text>(root, "Stage");
        Child<NuvraEngine::UI::Text>(root, "Level");
        Child<NuvraEngine::UI::Image>(root, "Tint1");
        Child<NuvraEngine::UI::Button>(root, "Select");
        Child<NuvraEngine::UI::Text>(Child(root, "Marker"), "Label");
        auto* line = root->AddComponent<SlotItemStageUpLine>();
        line->Gather();
        return line;
    }

    void Connect()
    {
        // A failed ASSERT returns before connected is set, so the destructor closes the client
        // only after a connection was really made.
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(NetTest::ConnectLoopback(server));
        connected = true;
    }

    std::string Tip() const
    {
        System::String* text = tip->GetTipText();
        return text == nullptr ? "<none>" : text->ToUtf8();
    }

    // A missing widget reads "<null>", so an expected empty string cannot be met by a text that is
    // not there.
    static std::string Of(NuvraEngine::UI::Text* text) { return text == nullptr ? "<null>" : Utf8(text->get_text()); }
    static std::string Hex(int32_t entry) { return Utf8(ColorTable::ToHex(ColorTable::Entry(entry))); }
    static LineupMgr* Lineups() { return LineupMgr::get_Instance(); }
    // The game's maximum experience of level - 1 and quality (its table at [quality - 1, level - 1]).
    static uint16_t MaxExp(int32_t level, int32_t quality)
    {
        // The expected value is read from the game's own table, so these tests check which cell is
        // chosen and not the numbers in it. An item stored at level 1 with quality 2 is asked as
        // MaxExp(2, 2), cell [1, 1]. The bounds are checked before At, and anything outside gives
        // 0.
        System::Array* table = GameConst::GridTable();
        if (quality < 1 || level < 1 || quality > table->GetLength(0) || level > table->GetLength(1))
            return 0;
        return table->At<uint16_t>(quality - 1, level - 1);
    }

    static System::ArrayOf<int32_t>* Args(std::vector<int32_t> values)
    {
        // Windows take their arguments as one integer array. Its length matters too: the slot
        // detail window stays hidden for two or four values where it expects three.
        auto* args = System::ArrayOf<int32_t>::New(static_cast<int32_t>(values.size()));
        for (size_t i = 0; i < values.size(); ++i)
            args->At(static_cast<int32_t>(i)) = values[i];
        return args;
    }

    // TextUtil holds a pointer to this member from the constructor until the destructor clears it.
    // Tests may set further texts at any time, and the next lookup sees them.
    EchoTextSource texts;
    LoopbackGameServer server;
    bool connected = false;
    UIMgr* ui = nullptr;
    TipWindow* tip = nullptr;
};
} // namespace

// Checks the table's file reading and the item-to-group lookup, including their misses: an item
// without a key and a group number without a record both give a zeroed record instead of failing.
TEST_F(SlotItemWindowsTest, GroupsComeFromTheirTableFileAndAnItemFindsItsGroupByTheKeysLowByte)
{
    // Drops the groups stored by the constructor, so that what is found below can only have come
    // from the file.
    ItemGroupTable::DestroyInstance();
    ItemGroupTable* table = ItemGroupTable::get_Instance();
    std::vector<uint8_t> file = CountedRowFile(Groups());
    ASSERT_TRUE(table->LoadTable(file.data(), file.size()));
    EXPECT_EQ(table->GetItemGroupRecord(5).nameTextId, 5005u);
    EXPECT_EQ(table->GetItemGroupRecord(5).attributes[1].base, 15);
    EXPECT_EQ(ItemGroupTable::GroupOfItem(1).iconId, 50) << "group key 0x0105: group 5";
    EXPECT_EQ(ItemGroupTable::GroupOfItem(2).nameTextId, 7007u);
    EXPECT_EQ(ItemGroupTable::GroupOfItem(3).nameTextId, 0u) << "no group key";
    EXPECT_EQ(table->GetItemGroupRecord(6).nameTextId, 0u);

    // One byte less leaves the last row incomplete. The load must refuse the file as a whole and
    // keep the rows it had, so group 5 is still found afterwards.
    file.pop_back();
    EXPECT_FALSE(table->LoadTable(file.data(), file.size())) << "a short last row";
    EXPECT_EQ(table->GetItemGroupRecord(5).nameTextId, 5005u) << "the table stays as it was";
}

// Checks the two calculations the windows share with no window built: an attribute's value at a
// level and the next one, and the experience needed for a level.
TEST_F(SlotItemWindowsTest, AttributeValuesAndTheMaximumExperience)
{
    // {kind, base, growth, level, current, next}: flat kinds whole; kinds from 29 in tenths, the
    // current value in single precision (0.5 + 0.5 is 1, where whole tenths would give 0).
    const std::vector<std::tuple<uint8_t, uint16_t, uint16_t, int32_t, int32_t, int32_t>> cases = {
        {5, 10, 3, 2, 16, 19}, {28, 0, 7, 0, 0, 7}, {30, 15, 3, 1, 1, 2}, {30, 5, 5, 1, 1, 1}, {29, 0, 25, 3, 7, 10}, {54, 100, 0, 4, 10, 10}};
    // The value is base + growth * level, and the next value uses level + 1. For {29, 0, 25, 3}
    // that is 75 tenths, 7.5 cut to 7, and then 100 tenths, 10. For {30, 15, 3, 1} it is 1.8 cut
    // to 1, then 2.1 cut to 2.
    for (const auto& [kind, base, growth, level, current, next] : cases)
    {
        // No expected value is negative, so an output that the call leaves unwritten fails the
        // comparison.
        int32_t gotCurrent = -1;
        int32_t gotNext = -1;
        SlotItemStageUpWindow::AttributeValues(ItemAttribute{0, kind, base, growth}, level, gotCurrent, gotNext);
        // The kind is a uint8_t, which a stream would print as a character; the cast makes the
        // message show its number.
        EXPECT_EQ(gotCurrent, current) << int(kind) << " " << base << " " << growth << " " << level;
        EXPECT_EQ(gotNext, next) << int(kind) << " " << base << " " << growth << " " << level;
    }
    // {level + 1, quality}: the game's table at [quality - 1, level - 1]; outside levels 1-5 and
    // qualities 1-4 there is none.
    for (const auto& [level, quality] : std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {2, 2}, {5, 4}, {3, 1}})
        EXPECT_EQ(SlotItemPickWindow::GetMaxExp(level, quality), MaxExp(level, quality)) << level << " " << quality;
    // One step outside each end of both ranges: levels 0 and 6, qualities 0 and 5. These must give
    // 0 without reading the table.
    for (const auto& [level, quality] : std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {6, 1}, {1, 0}, {1, 5}})
        EXPECT_EQ(SlotItemPickWindow::GetMaxExp(level, quality), 0) << level << " " << quality;
    // A part's text id is 69800 plus its number, which is why parts 1 and 2 appear as t69801 and
    // t69802 in the attribute lines of the other tests.
    EXPECT_EQ(Utf8(SlotItemPickWindow::GetPartText(3)), "t69803");
}

// Follows the detail from a normal item through the last level and a group without attributes to
// an index past the list, where nothing may be divided by a zero maximum.
TEST_F(SlotItemWindowsTest, ThePickersDetailShowsTheGroupTheExperienceAndTheAttributeLines)
{
    SlotItemPickWindow* picker = BuildPicker();
    // The picker shows entries of this list, so it is built before the window is shown. Both
    // stored items are attachable, so all four player rows are in it.
    Lineups()->BuildCandidates();
    ASSERT_EQ(Lineups()->CandidateCount(), 4);
    // The arguments are {candidate index, mode}. The index is a place in the candidate list and
    // not an item row, which is why later selections go through IndexOfCandidate.
    picker->Show(Args({0, SlotItemPickWindow::kModeEquip}));
    EXPECT_EQ(Of(picker->GetNameText()), "t5005");
    // The stage text is 21140 plus the stage: stage 0 here, while an entry at stage 1 shows
    // t21141.
    EXPECT_EQ(Of(picker->GetStageText()), "t21140");
    EXPECT_EQ(Of(FindChildComponent<NuvraEngine::UI::Text>(picker->get_gameObject(), Text(SlotItemPickWindow::kLevelName))), "Lv2")
        << "the level text's composite format filled with level + 1";
    EXPECT_EQ(Of(picker->GetExperienceText()), "4/" + std::to_string(MaxExp(2, 2))) << "level 1 shown as 2 at quality 2";
    EXPECT_FLOAT_EQ(picker->GetExperienceBar()->get_fillAmount(), 4.0f / static_cast<float>(MaxExp(2, 2)));
    // Attribute 0 is unlocked at stage 0 (name brown, next value green), attribute 1 is not (grey).
    const std::string unlocked = "<color=#" + Hex(6) + ">t69801t20045</color><color=#" + Hex(6) + "> +13</color><color=#" +
                                 Hex(64) + "> (16)</color>\n";
    // Row 0 is at level 1, so kind 30 gives 15 + 3 = 18 tenths, cut to 1%, and 21 tenths, cut to
    // 2%, for the next level. The flat kind 5 above gives 10 + 3 = 13 and then 16.
    const std::string locked = "<color=#" + Hex(47) + ">t69802t20042</color><color=#" + Hex(47) + "> +1%</color><color=#" +
                               Hex(47) + "> (2%)</color>\n";
    EXPECT_EQ(Of(picker->GetAttributesText()), unlocked + locked);

    // The last level: the maximum literal and an empty bar; item 2's group has no attribute.
    picker->SelectEntry(Lineups()->IndexOfCandidate(1));
    EXPECT_EQ(Of(picker->GetExperienceText()), SlotItemPickWindow::kMaxLiteral);
    EXPECT_EQ(picker->GetExperienceBar()->get_fillAmount(), 0.0f);
    picker->SelectEntry(Lineups()->IndexOfCandidate(2));
    EXPECT_EQ(Of(picker->GetAttributesText()), "");
    // Past the list: the zeroed entry, level 0 shown as 1, no maximum and no division by it.
    picker->SelectEntry(9);
    EXPECT_EQ(Of(picker->GetExperienceText()), "0/0");
    // With a maximum of 0 the fill is set to 0; dividing 0 by 0 would give a value that is not a
    // number.
    EXPECT_EQ(picker->GetExperienceBar()->get_fillAmount(), 0.0f);
    EXPECT_EQ(Of(picker->GetNameText()), "");
}

// Joins the table bundle, the demo texts and the picker, so a change to a group's number, name id
// or key in only one of them shows up here.
TEST_F(SlotItemWindowsTest, TheShippedGroupsNameThePickersDetailThroughTheDemoTexts)
{
    // The item group file the table bundle ships, read as the start-up load reads it, and the
    // demo text table's names of its groups.
    bool shipped = false;
    // The flag stays false both when the bundle has no such file and when the file cannot be read,
    // and the assert below stops the test in either case.
    for (const auto& [name, bytes] : TableFolder::TableFileAssets(3))
        if (name == ItemGroupTable::kTableName)
            shipped = ItemGroupTable::ReadFile(0, bytes.data(), bytes.size());
    ASSERT_TRUE(shipped);
    for (const auto& [id, text] : ItemGroupDemoTextRows())
        texts.Set(id, Utf8(System::String::NewUtf16(text.data(), static_cast<int32_t>(text.size()))));
    // These keys take the place of the constructor's: 0x0102 has low byte 2, so item 1 moves to
    // group 2, and item 2 moves to group 3.
    const ItemGroupKeyRow keys[] = {{1, 0x0102}, {2, 3}};
    AffinityTables::get_Instance()->StoreItemGroupKeys(keys, 2);

    SlotItemPickWindow* picker = BuildPicker();
    Lineups()->BuildCandidates();
    picker->Show(Args({Lineups()->IndexOfCandidate(0), SlotItemPickWindow::kModeEquip}));
    EXPECT_EQ(Of(picker->GetNameText()), "Tide Seal") << "item 1 in group 2";
    picker->SelectEntry(Lineups()->IndexOfCandidate(2));
    EXPECT_EQ(Of(picker->GetNameText()), "Gale Sigil");
    EXPECT_NE(Of(picker->GetAttributesText()), "") << "group 3's attributes";

    // The shipped key table, read through its start-up load, keys the demo's slot item to its
    // group and replaces the keys stored above.
    bool keyed = false;
    // Pairs the start-up load with the bundle's file by name and accepts it only if both carry the
    // key table's name. A key table missing from either side leaves keyed false.
    for (TableFileLoad* load : TableFileLoads())
        for (const auto& [name, bytes] : TableFolder::TableFileAssets(3))
            if (name == AffinityTables::TableName(AffinityTable::ItemGroupKeys) &&
                System::String::ToUtf8(load->GetAssetName()) == name)
                keyed = load->Load(ManagedBytes(bytes));
    ASSERT_TRUE(keyed);
    // Items 1 and 2 are listed again because the call stores a whole new item table; without them
    // their player rows would have no item to refer to.
    StoreItems({{1, 2}, {2, 3}, {kItemGroupDemoSlotItem, 3}});
    PlayerRowRecord demo = PlayerRowRecord::NewRow();
    demo.id = kItemGroupDemoSlotItem;
    // Row 4 is the first index after the constructor's rows 0 to 3. The candidate list was built
    // before this row existed, so it has to be built again before the entry can be selected.
    PlayerDataMgr::get_Instance()->SetItemRow(4, demo);
    Lineups()->BuildCandidates();
    picker->SelectEntry(Lineups()->IndexOfCandidate(4));
    EXPECT_EQ(Of(picker->GetNameText()), "Ember Charm") << "the demo's slot item in group 1";
    picker->SelectEntry(Lineups()->IndexOfCandidate(0));
    EXPECT_EQ(Of(picker->GetNameText()), "") << "item 1 has no shipped key";
}

// A cell and the detail show different numbers of the same entry. Row 3 has quality 2 and stage 1,
// so mixing them up changes both the text and the colour.
TEST_F(SlotItemWindowsTest, APickerCellShowsTheQualityWhileTheDetailShowsTheStageAndItsClickSelects)
{
    SlotItemPickWindow* picker = BuildPicker();
    Lineups()->BuildCandidates();
    picker->Show(Args({0, SlotItemPickWindow::kModeEquip}));
    // A cell of its own parts: its frame image and button, a stage text and a tint.
    NuvraEngine::GameObject* root = NewObject("Cell1");
    root->AddComponent<NuvraEngine::UI::Image>();
    auto* cell = Runtime::New<SlotItemPickCell>();
    cell->root = root;
    cell->button = root->AddComponent<NuvraEngine::UI::Button>();
    cell->stageText = Child<NuvraEngine::UI::Text>(root, "Stage")->GetComponent<NuvraEngine::UI::Text>();
    cell->tints[0] = Child<NuvraEngine::UI::Image>(root, "Tint1")->GetComponent<NuvraEngine::UI::Image>();
    const int32_t index = Lineups()->IndexOfCandidate(3);
    // The grid has four columns, so a list index splits into row index / 4 and column index % 4;
    // index 5 would be row 1, column 1. FillCell also ties the button to the entry, which the
    // click below relies on.
    picker->FillCell(index / 4, index % 4, cell);
    // The cell's text id is 69986 plus the number shown: quality 2 gives t69988, and stage 1 would
    // have given t69987.
    EXPECT_EQ(Of(cell->stageText), "t69988") << "quality 2, not the stage";
    EXPECT_EQ(cell->tints[0]->get_color(), ColorTable::GetGradeColor(2));
    cell->button->get_onClick()->Invoke();
    EXPECT_EQ(picker->GetSelectedIndex(), index);
    EXPECT_EQ(Of(picker->GetStageText()), "t21141") << "the entry's stage 1";
}

// Every line shows its own entry, but only the target's line also fills the detail. One line
// object is refilled for several rows, so its button and marker must follow the latest row.
TEST_F(SlotItemWindowsTest, TheStageUpListLineFillsTheDetailOfTheTargetOnly)
{
    SlotItemStageUpWindow* window = BuildStageUp();
    Lineups()->BuildCandidates();
    // Puts item row 3 into the first formation. The value is set before LoadLineups, and the
    // lineup is chosen after it, since the marker depends on the current lineup.
    PlayerDataMgr::get_Instance()->SetFormationValue(0, 3);
    Lineups()->LoadLineups();
    Lineups()->SetCurrentLineup(0);
    // The target is set before any line is filled, because FillListItem compares its row with the
    // target to decide on the button and the detail.
    window->SelectTarget(0);
    SlotItemStageUpLine* line = BuildLine();
    auto* next = FindChildComponent<NuvraEngine::UI::Text>(window->get_gameObject(), Text("TargetNext"));
    auto* expText = FindChildComponent<NuvraEngine::UI::Text>(window->get_gameObject(), Text("TargetExp"));

    window->FillListItem(Lineups()->IndexOfCandidate(0), line);
    EXPECT_FALSE(line->selectButton->get_interactable()) << "the target's line";
    EXPECT_EQ(Of(line->levelText), "2");
    // Row 0 has stage 0, which gives text 69986 + 0, while the tint takes the grade colour of
    // stage + 1.
    EXPECT_EQ(Of(line->stageText), "t69986");
    EXPECT_EQ(line->tints[0]->get_color(), ColorTable::GetGradeColor(1)) << "stage 0 + 1";
    EXPECT_FALSE(line->marker->get_activeSelf());
    EXPECT_EQ(Of(expText), "4/" + std::to_string(MaxExp(2, 2)));
    // The next-level text is the item's description, 9000 + 1 for item 1.
    EXPECT_EQ(Of(next), "t9001");

    // Row 3 is the current lineup's item; a click on its line makes it the target.
    window->FillListItem(Lineups()->IndexOfCandidate(3), line);
    EXPECT_TRUE(line->marker->get_activeSelf());
    EXPECT_EQ(Of(line->markerText), "t69858");
    ASSERT_TRUE(line->selectButton->get_interactable());
    line->selectButton->get_onClick()->Invoke();
    EXPECT_EQ(window->GetTargetRow(), 3);

    // At the last level: the maximum literal, and the next text keeps what it showed.
    next->set_text(Text("before"));
    // Row 1 is at level 4, the last, so there is no next level to describe and the text set just
    // above must survive the fill.
    window->SelectTarget(1);
    window->FillListItem(Lineups()->IndexOfCandidate(1), line);
    EXPECT_EQ(Of(expText), SlotItemStageUpWindow::kMaxLiteral);
    EXPECT_EQ(Of(next), "before");
}

// An attribute is unlocked when its index is not above the stage. The "all unlocked" text needs
// exactly stage + 1 attributes, and otherwise the hint is shown.
TEST_F(SlotItemWindowsTest, TheAttributeRowsUnlockUpToTheStageAndAllUnlockedNeedsStagePlusOneAttributes)
{
    SlotItemStageUpWindow* window = BuildStageUp();
    Lineups()->BuildCandidates();
    SlotItemStageUpLine* line = BuildLine();
    NuvraEngine::GameObject* self = window->get_gameObject();
    // Find follows a path, which is needed here because the parts of all rows share the names
    // "Label", "State" and "Value"; a lookup by name alone could not tell the rows apart.
    const auto text = [&](const char* path) {
        NuvraEngine::Transform* found = self->get_transform()->Find(Text(path));
        return found == nullptr ? "<none>" : Of(found->GetComponent<NuvraEngine::UI::Text>());
    };
    NuvraEngine::GameObject* hint = FindNamedChild(self, Text(SlotItemStageUpWindow::kAttributeHintName));
    // {row, all unlocked text, hint shown, row 1's state}: two attributes at stage 0 and stage 1,
    // none (all of kind 0) at stage 0, which is not stage + 1.
    const std::vector<std::tuple<uint16_t, std::string, bool, std::string>> cases = {
        {0, "", true, "t69868"}, {3, "t69869", false, "t69867"}, {2, "", true, ""}};
    // Row 0: two attributes against stage 0 + 1 = 1, so the hint shows and attribute 1 is locked.
    // Row 3: two against 1 + 1 = 2, so all are unlocked. Row 2: none against 1, so the hint shows
    // and the state is empty.
    for (const auto& [row, all, hintShown, state] : cases)
    {
        // Selecting first makes the following fill the target's own, which is what writes the
        // attribute rows.
        window->SelectTarget(row);
        window->FillListItem(Lineups()->IndexOfCandidate(row), line);
        EXPECT_EQ(text(SlotItemStageUpWindow::kAllUnlockedName), all) << row;
        EXPECT_EQ(hint->get_activeSelf(), hintShown) << row;
        EXPECT_EQ(text("Attribute2/State"), state) << row;
    }
    // Row 3 (level 2, stage 1): both unlocked, in the cream colour.
    window->SelectTarget(3);
    window->FillListItem(Lineups()->IndexOfCandidate(3), line);
    // At level 2 attribute 0 is 10 + 6 = 16, then 19. Attribute 1 is 21 tenths and then 24, both
    // cut to 2, so the current and next values below are equal.
    EXPECT_EQ(text("Attribute1/Value"), "<color=#" + Hex(9) + ">t69801t20045 +16 +19</color>");
    EXPECT_EQ(text("Attribute2/Value"), "<color=#" + Hex(9) + ">t69802t20042 +2% +2%</color>");
    EXPECT_EQ(text("Attribute2/Label"), "<color=#" + Hex(9) + ">t69862</color>");
    EXPECT_EQ(text("Attribute3/Value"), "") << "a row past the attributes is cleared";
}

// The query sends two requests and narrows the candidates to the other copies of the target's
// item. Each reply may name a row to take out; the second one ends the query, opening the picker
// if copies remain.
TEST_F(SlotItemWindowsTest, TheMaterialQueryEndsAfterExactlyBothRepliesAndIgnoresStrayAndBadOnes)
{
    // The material query goes out over the network, so it needs a connection even though the
    // replies are handed to the window directly.
    Connect();
    SlotItemStageUpWindow* window = BuildStageUp();
    // The window only has to be shown, so a plain tip window is registered under the picker's
    // number.
    TipWindow* picker = Register<TipWindow>(SlotItemStageUpWindow::kPickWindow);
    window->Show(nullptr);
    window->SelectTarget(0);

    // Before any request the reply must leave the count at 0; otherwise it would use up one of the
    // two places of the next query.
    window->OnSlotQueryReply(255);
    EXPECT_EQ(window->GetReplyCount(), 0) << "no query waits: ignored";
    window->RequestMaterialCandidates();
    EXPECT_TRUE(window->IsAwaitingReplies());
    ASSERT_EQ(Lineups()->CandidateCount(), 2) << "rows 1 and 3, the copies of item 1";
    // A row past the items still counts as one of the two replies. That is why the next one,
    // naming row 3, already ends the query and leaves only row 1.
    window->OnSlotQueryReply(400);
    EXPECT_EQ(Lineups()->CandidateCount(), 2) << "a row past the player's items removes nothing";
    EXPECT_FALSE(picker->IsShown());
    window->OnSlotQueryReply(3);
    EXPECT_TRUE(picker->IsShown()) << "the second reply ends the query";
    EXPECT_EQ(Lineups()->CandidateCount(), 1);
    EXPECT_FALSE(window->IsAwaitingReplies());
    // The query is over, so row 1 stays in the list and the count stays at 2, although the reply
    // names a row that is there.
    window->OnSlotQueryReply(1);
    EXPECT_EQ(Lineups()->CandidateCount(), 1) << "a third reply is stray";
    EXPECT_EQ(window->GetReplyCount(), 2);

    // A new show ends the query it finds: its late replies are stray.
    window->RequestMaterialCandidates();
    window->OnSlotQueryReply(255);
    // Only one of two replies has come when the window is shown again. The show resets the count
    // and stops the waiting, so the second reply below finds no query.
    window->Show(nullptr);
    window->SelectTarget(0);
    window->OnSlotQueryReply(255);
    EXPECT_EQ(window->GetReplyCount(), 0);
    EXPECT_FALSE(window->IsAwaitingReplies());

    // A query whose replies take every copy: tip 69878 and the whole list again.
    window->RequestMaterialCandidates();
    // Both copies are taken out, which leaves no material to choose. The window gives a tip and
    // rebuilds the full list of four instead of opening an empty picker.
    window->OnSlotQueryReply(1);
    window->OnSlotQueryReply(3);
    EXPECT_EQ(Tip(), "t69878");
    EXPECT_EQ(Lineups()->CandidateCount(), 4);
}

// Runs the material's path from choosing it, through its chance, to the result, which gives a tip
// and clears the material again.
TEST_F(SlotItemWindowsTest, TheMaterialShowsItsChanceAndTheStageUpResultNamesTheItem)
{
    Connect();
    SlotItemStageUpWindow* window = BuildStageUp();
    NuvraEngine::GameObject* self = window->get_gameObject();
    const auto text = [&](const char* name) { return Of(FindChildComponent<NuvraEngine::UI::Text>(self, Text(name))); };
    window->Show(nullptr);
    // {target row, material row, chance}: material stage 1 on target stage 0; stage 0 on stage 1;
    // a material stage past the chance table gives 0.
    PlayerRowRecord outside = PlayerDataMgr::get_Instance()->GetItemRowAt(3);
    // Row 4 is a copy of row 3 with only its stage changed, to 7, so the 0% it gives comes from
    // the stage alone.
    outside.pair[0] = 7;
    PlayerDataMgr::get_Instance()->SetItemRow(4, outside);
    for (const auto& [target, material, chance] :
         std::vector<std::tuple<uint16_t, uint16_t, std::string>>{{0, 3, "80%"}, {3, 0, "30%"}, {0, 4, "0%"}})
    {
        // Selecting a target drops the material of the round before, which the placeholder chance
        // confirms. The material therefore has to be set after the target.
        window->SelectTarget(target);
        EXPECT_EQ(window->GetChanceText()->get_text()->ToUtf8(), SlotItemStageUpWindow::kNoMaterialChance);
        window->SetMaterial(material);
        EXPECT_EQ(window->GetChanceText()->get_text()->ToUtf8(), chance) << target << " " << material;
        EXPECT_EQ(window->GetTargetRow(), target) << "a material leaves the target";
    }
    window->SelectTarget(0);
    window->SetMaterial(3);
    EXPECT_EQ(text(SlotItemStageUpWindow::kMaterialNameName), "<color=#" + Utf8(ColorTable::ToHex(ColorTable::GetGradeColor(2))) + ">t5005</color>");
    // Row 3 is stored at level 2 and stage 1: the level is shown one higher, and the stage text is
    // 69986 + 1.
    EXPECT_EQ(text(SlotItemStageUpWindow::kMaterialLevelName), "3");
    EXPECT_EQ(text(SlotItemStageUpWindow::kMaterialStageName), "t69987");

    // {result, tip}: 1 names the new stage in its grade colour, 2 the item only, 3 nothing.
    const std::string stage = "<color=#" + Utf8(ColorTable::ToHex(ColorTable::GetGradeColor(0))) + ">t21140</color>";
    // The order of the cases matters: result 3 gives no tip, so it passes only by leaving the text
    // of result 2 in place.
    for (const auto& [result, expected] :
         std::vector<std::pair<uint8_t, std::string>>{{1, "t5005 up " + stage}, {2, "t5005 failed"}, {3, "t5005 failed"}}) // 3: unchanged
    {
        // Each result clears the material, so it is set again before the next one.
        window->SetMaterial(3);
        // The result does not change row 0's record here, so the stage named in the tip is the
        // row's current one, 0, with text t21140.
        window->OnStageUpResult(result);
        EXPECT_EQ(Tip(), expected) << int(result);
        EXPECT_EQ(window->GetMaterialRow(), SlotItemStageUpWindow::kNoMaterial);
    }
    // The tips in the composite form are formatted with the same values.
    texts.Set(28065, "{0} reaches {1}");
    texts.Set(28066, "{0} stays");
    // The values are the same as before, so only the form of the text decides whether "{0}" or
    // "%112&0%" is filled in.
    for (const auto& [result, expected] :
         std::vector<std::pair<uint8_t, std::string>>{{1, "t5005 reaches " + stage}, {2, "t5005 stays"}})
    {
        window->SetMaterial(3);
        window->OnStageUpResult(result);
        EXPECT_EQ(Tip(), expected) << int(result);
    }
}

// The arguments are {kind, record id, level}. A missing record or a wrong number of arguments
// leaves the window hidden, and hiding it refills it from record 1.
TEST_F(SlotItemWindowsTest, TheSlotDetailShowsItsRecordInTheLayoutOfTheKindOrHidesItself)
{
    // Each record's texts are derived from its id, so a wrong record shows in the name and
    // category. Record 13 has value 0, which is shown as text 69981 instead of a number. Record 1
    // is there for the hiding at the end.
    ScannedRows<SkillRow> skills;
    for (const auto& [id, value] : std::vector<std::pair<uint16_t, uint8_t>>{{1, 1}, {12, 5}, {13, 0}})
    {
        SkillRow skill{};
        skill.Init(0);
        skill.id = id;
        skill.nameText = 1000u + id;
        skill.extraText = 2000u + id;
        skill.category = 3;
        skill.value10 = value;
        skills.push_back(skill);
    }
    DataMgr::get_Instance()->StoreSkillRows(LoadedRows<SkillRow>("DataTable09", skills));
    // Replaces the description with the id and level it was asked for, such as "d12/7", so the
    // test sees which values the window passes on. The hook is static and is cleared by the
    // fixture's destructor.
    SlotDetailWindow::SetDescriptionBuilder([](uint16_t id, int32_t level) {
        return System::String::NewUtf8(("d" + std::to_string(id) + "/" + std::to_string(level)).c_str());
    });
    NuvraEngine::GameObject* root = NewObject(SlotDetailWindow::kName);
    for (const char* name : {SlotDetailWindow::kNameName, SlotDetailWindow::kLevelName, SlotDetailWindow::kCategoryName,
                             SlotDetailWindow::kValueName, SlotDetailWindow::kDescriptionName})
        Child<NuvraEngine::UI::Text>(root, name);
    Child<NuvraEngine::RectTransform>(root, SlotDetailWindow::kBackgroundName);
    Child(root, SlotDetailWindow::kMainAreaName);
    Child(root, SlotDetailWindow::kExtraAreaName);
    auto* window = Build<SlotDetailWindow>(root, SlotDetailWindow::kWindowId);
    EXPECT_EQ(window->GetWindowId(), SlotDetailWindow::kWindowId);
    ui->RegisterWindowLayers();
    EXPECT_EQ(ui->GetWindowLayerOf(SlotDetailWindow::kWindowId), UILayer::Notice);
    const auto text = [&](const char* name) { return Of(FindChildComponent<NuvraEngine::UI::Text>(root, Text(name))); };

    // {arguments, shown, extra area, height, level text, value text}.
    struct Case
    {
        std::vector<int32_t> args;
        bool shown;
        bool extra;
        float height;
        std::string level;
        std::string value;
    };
    // Kind 2 has the extra area and the taller background, kind 0 neither. The hidden cases are
    // record 0, record 99, which is not stored, and then two and four arguments instead of three.
    const std::vector<Case> cases = {
        {{2, 12, 7}, true, true, 401.4f, "7", "v:5"}, {{0, 12, 1}, true, false, 340.0f, "1", "v:5"},
        {{0, 13, 3}, true, false, 340.0f, "3", "t69981"}, {{0, 0, 1}, false, false, 0.0f, "", ""},
        {{1, 99, 1}, false, false, 0.0f, "", ""}, {{0, 12}, false, false, 0.0f, "", ""}, {{0, 12, 1, 1}, false, false, 0.0f, "", ""}};
    for (const Case& c : cases)
    {
        ui->ShowWindow(SlotDetailWindow::kWindowId, Args(c.args));
        // The message reads args[1], so every case must have at least two arguments, including
        // those with a wrong count.
        ASSERT_EQ(window->IsShown(), c.shown) << c.args.size() << " " << c.args[1];
        if (!c.shown)
            continue;
        EXPECT_EQ(window->GetExtraArea()->get_activeSelf(), c.extra) << c.args[1];
        EXPECT_FLOAT_EQ(window->GetBackground()->get_sizeDelta().y, c.height);
        EXPECT_FLOAT_EQ(window->GetBackground()->get_sizeDelta().x, 474.5f);
        EXPECT_EQ(text(SlotDetailWindow::kLevelName), c.level);
        EXPECT_EQ(text(SlotDetailWindow::kValueName), c.value);
        EXPECT_EQ(text(SlotDetailWindow::kNameName), "t" + std::to_string(1000 + c.args[1]));
        // The category goes through text 21450, "c:%112&0%", with the record's extra text as
        // argument: record 12 gives "c:t2012".
        EXPECT_EQ(text(SlotDetailWindow::kCategoryName), "c:t" + std::to_string(2000 + c.args[1]));
        EXPECT_EQ(text(SlotDetailWindow::kDescriptionName), "d" + std::to_string(c.args[1]) + "/" + c.level);
    }

    // Hidden, it shows record 1 at level 1; without record 1 hiding ends (it refills and stays hidden).
    ui->ShowWindow(SlotDetailWindow::kWindowId, Args({2, 12, 7}));
    // The window showed record 12 as kind 2, so the id 1 and the plain kind below can only come
    // from the refill on hiding.
    ui->HideWindow(SlotDetailWindow::kWindowId, true);
    EXPECT_EQ(window->GetSlotId(), 1);
    EXPECT_EQ(window->GetKind(), SlotDetailKind::Plain);
    // Record 1 is the first one pushed above, so this takes away exactly the record that hiding
    // falls back to. The rows are then stored again for the window to see the change.
    skills.erase(skills.begin());
    DataMgr::get_Instance()->StoreSkillRows(LoadedRows<SkillRow>("DataTable09", skills));
    ui->ShowWindow(SlotDetailWindow::kWindowId, Args({2, 12, 7}));
    ui->HideWindow(SlotDetailWindow::kWindowId, true);
    EXPECT_FALSE(window->IsShown());
    // The id is still 12 from the show before, so a failed refill neither clears the window's
    // values nor keeps it open.
    EXPECT_EQ(window->GetSlotId(), 12) << "nothing changed by the missing record";

    // Its button leaves it for window 131.
    TipWindow* linked = Register<TipWindow>(SlotDetailWindow::kLinkedWindow);
    ui->ShowWindow(SlotDetailWindow::kWindowId, Args({0, 12, 1}));
    // The link both closes this window and opens the other; the one it opens was registered on an
    // inactive object, so its being shown comes from this call.
    window->OnGoToWindow131();
    EXPECT_FALSE(window->IsShown());
    EXPECT_TRUE(linked->IsShown());
}
