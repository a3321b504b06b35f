// The crafting folder's managers (kept with window 88's tests, whose exchange asks them): the
// stock queries of CraftMgr over the bag and the player's resources, and window 133's entry
// detail manager: the one recipe of a first material, opening in modes 0 and 1, the recipe
// check, the free held count, the refinement's action ids, the make request, the attribute texts
// and the refinement request; window 72's entry info opener.
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/GameConst.h"
#include "game/data/records/ParamSetRow.h"
#include "game/data/tables/CraftTables.h"
#include "game/data/tables/ItemRow.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/crafting/CraftMgr.h"
#include "game/features/crafting/EntryDetailMgr.h"
#include "game/features/crafting/EntryInfoMgr.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/paid/PaidActionMgr.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/game/features/activities/ActivityFeatureTest.h"

#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <vector>

namespace
{
// Turns a managed text list into UTF-8 strings, so that a test compares order, length and content
// in one expectation.
std::vector<std::string> Texts(TextList* list)
{
    std::vector<std::string> texts;
    for (int32_t i = 0; i < list->GetCount(); ++i)
        texts.push_back(System::String::ToUtf8(list->Get(i)));
    return texts;
}

// Fixture for the detail manager over real bag, player and table data. A test sets up its rows
// with HoldAt and Recipe; the managers are singletons, so anything they remember would carry over
// between tests if both ends of the fixture did not destroy them.
class EntryDetailMgrTest : public ActivityFeatureTest
{
protected:
    EntryDetailMgrTest()
    {
        RegisterCraftClasses();
        // A fresh detail manager matters because it keeps its entry and the excluded kinds between
        // calls to Open; one left from an earlier test would change which kinds mode 1 refuses.
        EntryDetailMgr::DestroyInstance();
        CraftTables::DestroyInstance();
        BagMgr::DestroyInstance();
        // Items 300 (kind 120), 301 (kind 105), 302 (kind 120), 3 (a resource of kind 3).
        const std::pair<uint16_t, uint8_t> kinds[] = {{300, 120}, {301, 105}, {302, 120}, {3, 3}};
        auto* items = System::ArrayOf<ItemRow>::New(4);
        for (int32_t i = 0; i < 4; ++i)
        {
            // Init comes before the fields are set, so that the fields a test does not name hold
            // initialized values.
            items->At(i).Init(0);
            items->At(i).id = kinds[i].first;
            items->At(i).type = kinds[i].second;
        }
        DataMgr::get_Instance()->StoreItemRows(items);
        // Ten places make slots 0 to 9 usable; the tests hold items at slots up to 8.
        PlayerDataMgr::get_Instance()->SetBagCapacity(10);
    }
    ~EntryDetailMgrTest() override
    {
        EntryDetailMgr::DestroyInstance();
        CraftTables::DestroyInstance();
        BagMgr::DestroyInstance();
    }

    // The player holds `count` of the item at the bag slot.
    static void HoldAt(uint16_t slot, uint16_t itemId, uint8_t count)
    {
        // The same row goes to two places: the player's data and the bag's entry for the slot. The
        // queries go through the bag, so a row stored only with the player could leave the bag's
        // entry behind it.
        PlayerRowRecord row = PlayerRowRecord::NewRow();
        row.id = itemId;
        row.byteA = count;
        PlayerDataMgr::get_Instance()->SetItemRow(slot, row);
        BagMgr::get_Instance()->RefreshItemEntry(row, slot);
    }

    // Builds a category 91 recipe. The position of a material matters: the lookup by first
    // material reads only the first one. A second material left out has item id 0 and asks for
    // nothing.
    static RecipeRow Recipe(uint16_t id, RecipeMaterial first, RecipeMaterial second = {})
    {
        RecipeRow row{};
        row.recipeId = id;
        row.category = 91;
        row.materials[0] = first;
        row.materials[1] = second;
        return row;
    }
};
} // namespace

TEST_F(EntryDetailMgrTest, HeldCountsComeFromTheBagAndResourcesFromThePlayer)
{
    // Slots 0 and 1 add up to 4 + 3 = 7 of item 300, while slots 2 and 3 give two single records
    // of item 301.
    HoldAt(0, 300, 4);
    HoldAt(1, 300, 3);
    HoldAt(2, 301, 1);
    HoldAt(3, 301, 1);
    PlayerDataMgr::get_Instance()->SetResourceAmount(3, 50);
    EXPECT_EQ(CraftMgr::CountHeld(300), 7u);
    EXPECT_EQ(EntryDetailMgr::CountFreeHeld(300), 7) << "kind 120 counts its held counts";
    EXPECT_EQ(EntryDetailMgr::CountFreeHeld(301), 2) << "kind 105 counts each item once";
    struct Case
    {
        uint16_t item;
        uint32_t count;
        bool held;
    };
    // The bound is inclusive: 7 of 7 is enough, 8 is not. Item 3 is compared with the player's
    // resource amount instead of the bag. Ids 0 and 999 have no item row and fail even for a count
    // of 0, so the item is checked before the count.
    const Case cases[] = {{300, 7, true}, {300, 8, false}, {3, 50, true}, {3, 51, false}, {0, 0, false}, {999, 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(CraftMgr::HasAtLeast(c.item, c.count), c.held) << c.item << " x " << c.count;

    // Recipe 9 needs exactly what is held, 7 of item 300 and 2 of item 301, and every material
    // must be covered. Recipe 10 asks for one more of item 300 than the bag has.
    StoreRecipes({Recipe(9, {300, 7}, {301, 2}), Recipe(10, {300, 8})});
    EXPECT_TRUE(EntryDetailMgr::CanMakeRecipe(9));
    EXPECT_FALSE(EntryDetailMgr::CanMakeRecipe(10));
    EXPECT_TRUE(EntryDetailMgr::CanMakeRecipe(77)) << "a recipe without a row needs nothing";
}

TEST_F(EntryDetailMgrTest, ModeZeroNeedsTheOneRecipeOfTheFirstMaterial)
{
    HoldAt(4, 300, 2);
    HoldAt(5, 302, 1);
    // Item 300 comes first only in recipe 20; recipe 23 has it second. Item 302 comes first in
    // both 21 and 22, which makes its recipe ambiguous.
    StoreRecipes({Recipe(20, {300, 1}), Recipe(21, {302, 1}), Recipe(22, {302, 3}), Recipe(23, {301, 1}, {300, 1})});
    RecipeRow found{};
    EXPECT_TRUE(EntryDetailMgr::FindRecipeByFirstMaterial(300, found));
    EXPECT_EQ(found.recipeId, 20) << "a second material does not count";
    EXPECT_FALSE(EntryDetailMgr::FindRecipeByFirstMaterial(302, found)) << "two recipes share it";
    // A failed lookup also clears the output row: it held recipe 20 from the call before, so a
    // caller must not expect its old value to survive.
    EXPECT_EQ(found.recipeId, 0);

    EntryDetailMgr* details = EntryDetailMgr::get_Instance();
    // Slot 5 holds item 302, whose recipe is ambiguous. The refusal still replaces the selected
    // entry, so a false result does not mean that the manager is unchanged.
    EXPECT_FALSE(details->Open(0, 5));
    ASSERT_FALSE(Tips().empty());
    EXPECT_EQ(Tips().back(), "#320589");
    EXPECT_EQ(details->GetEntry()->get_Id(), 302) << "the entry is kept";

    EXPECT_TRUE(details->Open(0, 4));
    EXPECT_EQ(details->GetRecipe().recipeId, 20);
    // SendMake takes no arguments: it uses the recipe and entry that the successful Open left
    // behind. In the frame 14 00 is recipe 20, then come one batch and one material, where 2c 01
    // is item 300 (0x012c) and 04 00 is slot 4.
    details->SendMake();
    EXPECT_EQ(NetTest::NextSentFrame(server), "3/26: 85 14 00 01 01 00 2c 01 04 00");
    EXPECT_TRUE(details->Open(1, 4)) << "no kind is excluded";
    // Mode 2 is refused for the very slot that modes 0 and 1 accept, so the mode alone decides
    // here.
    EXPECT_FALSE(details->Open(2, 4));
}

// Mode 1 refills the excluded kinds from the excluded-kind table first: a kind it names is
// refused (text 320590); a table naming no kind allows every kind; without the table the list
// stays as it was; a damaged file is refused whole.
TEST_F(EntryDetailMgrTest, RefinementRefusesTheKindsTheExcludedKindTableNames)
{
    HoldAt(4, 300, 2); // kind 120
    HoldAt(5, 301, 1); // kind 105
    // Builds a table file in memory: a 4-byte row count followed by the rows copied byte for byte,
    // so the row's layout in memory is also its layout in the file.
    const auto file = [](const std::vector<KindRuleRow>& rows) {
        std::vector<uint8_t> bytes(4 + rows.size() * sizeof(KindRuleRow));
        const int32_t count = static_cast<int32_t>(rows.size());
        std::memcpy(bytes.data(), &count, 4);
        std::memcpy(bytes.data() + 4, rows.data(), rows.size() * sizeof(KindRuleRow));
        return bytes;
    };
    CraftTables* tables = CraftTables::get_Instance();
    // The second row has kind 0 and names nothing. Of the held items only the one at slot 4 has a
    // named kind (120); slot 5 holds kind 105 and still opens.
    std::vector<uint8_t> named = file({{1, 120, 0}, {2, 0, 0}, {3, 151, 0}});
    ASSERT_TRUE(tables->LoadTable(CraftTable::KindRules, named.data(), named.size()));
    EntryDetailMgr* details = EntryDetailMgr::get_Instance();
    EXPECT_FALSE(details->Open(1, 4));
    ASSERT_FALSE(Tips().empty());
    EXPECT_EQ(Tips().back(), "#320590");
    EXPECT_TRUE(details->Open(1, 5));

    // Removing the table does not empty the excluded kinds, because the manager has its own list
    // from the last Open that found a table. This step therefore needs the same manager instance
    // as the ones above.
    tables->StoreKindRuleRows(nullptr);
    EXPECT_FALSE(details->Open(1, 4)) << "no table: the kinds read before stay";
    // One byte too many makes the length disagree with the row count of 3, and the load fails
    // instead of ignoring the extra byte.
    named.push_back(0);
    EXPECT_FALSE(tables->LoadTable(CraftTable::KindRules, named.data(), named.size()));
    std::vector<uint8_t> none = file({{1, 0, 0}});
    ASSERT_TRUE(tables->LoadTable(CraftTable::KindRules, none.data(), none.size()));
    EXPECT_TRUE(details->Open(1, 4)) << "a table naming no kind allows every kind";
}

// Window 72 opens for an item whose set the set table holds: pushed on the navigation stack in
// open mode 0, shown over the current window otherwise. Without a set the entry is kept, text
// 320566 shown and the open mode left alone; table id 0, or an id without an item row, changes
// nothing.
TEST_F(EntryDetailMgrTest, TheEntryInfoWindowOpensForAnItemOfAKnownSet)
{
    // The fixture does not reset the info manager or the navigation stack, so the test does it
    // here and again at its end; otherwise the null entry and top window 0 expected below could
    // depend on an earlier test.
    EntryInfoMgr::DestroyInstance();
    UIMgr::ClearNavigationStack();
    auto* items = System::ArrayOf<ItemRow>::New(2);
    const std::pair<uint16_t, uint16_t> sets[] = {{700, 5}, {701, 6}};
    for (int32_t i = 0; i < 2; ++i)
    {
        items->At(i).Init(0);
        items->At(i).id = sets[i].first;
        items->At(i).type = 105;
        // value15 links an item to its set. Item 700 points to set 5, which gets a row below; item
        // 701 points to set 6, which does not.
        items->At(i).value15 = sets[i].second;
    }
    DataMgr::get_Instance()->StoreItemRows(items);
    auto* setRows = System::ArrayOf<ParamSetRow>::New(1);
    setRows->At(0).Init(0);
    setRows->At(0).id = 5;
    DataMgr::get_Instance()->StoreParamSetRows(setRows);

    EntryInfoMgr* info = EntryInfoMgr::get_Instance();
    EXPECT_FALSE(info->ShowEntry(0, TableEntryRecord::FromRow(0, 1)));
    EXPECT_FALSE(info->ShowEntryById(0, 999));
    EXPECT_EQ(info->GetEntry(), nullptr) << "neither changes the entry";

    ASSERT_TRUE(info->ShowEntryById(0, 700));
    EXPECT_EQ(info->GetEntry()->get_Id(), 700);
    EXPECT_EQ(UIMgr::GetTopWindowId(), EntryInfoMgr::kWindowId) << "mode 0 pushes the window";
    // The stack is emptied between the two openings. With the window still on it from mode 0, the
    // top id could not show that mode 2 pushes nothing.
    UIMgr::ClearNavigationStack();
    ASSERT_TRUE(info->ShowEntry(2, TableEntryRecord::FromRow(700, 1)));
    EXPECT_EQ(info->GetOpenMode(), 2);
    EXPECT_EQ(UIMgr::GetTopWindowId(), 0) << "another mode shows it over the current window";

    // Earlier texts are dropped so that the whole list can be compared, which also proves that the
    // text is shown just once.
    Tips().clear();
    // The call asks for mode 0 while the manager is still in mode 2, so the later check can tell a
    // kept mode from a newly stored one.
    EXPECT_FALSE(info->ShowEntryById(0, 701));
    EXPECT_EQ(Tips(), std::vector<std::string>{"#320566"});
    EXPECT_EQ(info->GetEntry()->get_Id(), 701) << "the entry without a set is kept";
    EXPECT_EQ(info->GetOpenMode(), 2) << "the open mode stays";
    EXPECT_EQ(UIMgr::GetTopWindowId(), 0);
    UIMgr::ClearNavigationStack();
    EntryInfoMgr::DestroyInstance();
}

TEST_F(EntryDetailMgrTest, RefinementActionsFollowTheGrade)
{
    // Grades 1 to 5 map to 106 + grade, so grade 2 gives 108, the action the refining test below
    // pays. Outside that range, negative grades included, the result is 0.
    const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 107}, {5, 111}, {6, 0}, {-1, 0}};
    for (const auto& [grade, action] : cases)
        EXPECT_EQ(EntryDetailMgr::GetRefineActionId(grade), action) << grade;
}

TEST_F(EntryDetailMgrTest, NothingIsHeldWhileNoItemTableIsLoaded)
{
    // The fixture has already loaded item rows, so the data manager must be destroyed here. The
    // resource amount of 50 would satisfy the request for 1; only the missing item table makes the
    // answer false.
    DataMgr::DestroyInstance();
    PlayerDataMgr::get_Instance()->SetResourceAmount(3, 50);
    EXPECT_FALSE(CraftMgr::HasAtLeast(3, 1)) << "found by the window-88 fuzz: this raised a null reference";
}

// Item 600 (grade 2): base attributes of kinds 3 and 0, extra ones of kinds 5, 0 and 7; held at
// slot 8 with base values 100 and 50. Refinement levels 3 and 4 scale by 1.5 and 2.
namespace
{
// Adds an item with attributes to the base fixture and changes two entries of the shared factor
// table, which its destructor must put back for the tests that follow.
class EntryAttributeTest : public EntryDetailMgrTest
{
protected:
    EntryAttributeTest()
    {
        System::ArrayOf<float>* factors = GameConst::FactorTable();
        saved = {factors->At(3), factors->At(4)};
        // A level scales by 1 + its factor: 0.5 at level 3 gives 1.5, and 1.0 at level 4 gives 2.
        factors->At(3) = 0.5f;
        factors->At(4) = 1.0f;
        auto* items = System::ArrayOf<ItemRow>::New(1);
        ItemRow& row = items->At(0);
        row.Init(0);
        row.id = 600;
        row.type = 105;
        row.grade = 2;
        // Only the first base attribute gets a kind. The second keeps kind 0 although HoldRefined
        // gives it the value 50, so a value without a kind is covered for base attributes as it is
        // for the extra ones.
        row.refs->At(0).kind = 3;
        row.bonuses = System::ArrayOf<AttributeBonusEntry>::New(3);
        row.bonuses->At(0) = AttributeBonusEntry{5, 40};
        row.bonuses->At(1) = AttributeBonusEntry{0, 9};
        row.bonuses->At(2) = AttributeBonusEntry{7, 10};
        DataMgr::get_Instance()->StoreItemRows(items);
    }
    ~EntryAttributeTest() override
    {
        GameConst::FactorTable()->At(3) = saved.first;
        GameConst::FactorTable()->At(4) = saved.second;
        EntryDetailMgr::ClearView();
        PaidActionMgr::DestroyInstance();
    }

    // Stores item 600 at slot 8 with the given refinement level and selects it. Selecting again
    // after each change makes the manager take up the new row.
    static void HoldRefined(uint8_t refine)
    {
        PlayerRowRecord row = PlayerRowRecord::NewRow();
        row.id = 600;
        row.byteA = 1;
        row.pair[0] = 100;
        row.pair[1] = 50;
        row.data[0] = refine;
        PlayerDataMgr::get_Instance()->SetItemRow(8, row);
        EntryDetailMgr::get_Instance()->SelectSlot(8);
    }

    std::pair<float, float> saved;
};
} // namespace

TEST_F(EntryAttributeTest, AttributesWithAKindAndAValueListTheirScaledValuesAndNextLevelGains)
{
    HoldRefined(3);
    EntryDetailMgr* details = EntryDetailMgr::get_Instance();
    std::vector<std::string> names;
    for (int32_t kind : {3, 5, 7})
        names.push_back("#" + std::to_string(GameUtil::GetAttributeNameId(kind)));
    EXPECT_EQ(Texts(details->GetAttributeNames()), names) << "a base kind 0 and an extra kind 0 are left out";
    // At level 3 the values are 100, 40 and 10 times 1.5. Level 4 would give 200, 80 and 20, so
    // the gains are the differences 50, 20 and 5.
    EXPECT_EQ(Texts(details->GetAttributeValues()), (std::vector<std::string>{"150", "60", "15"}));
    EXPECT_EQ(Texts(details->GetAttributeGains()), (std::vector<std::string>{"+50", "+20", "+5"}));

    HoldRefined(0);
    EXPECT_EQ(Texts(details->GetAttributeValues()), (std::vector<std::string>{"100", "40", "10"})) << "unscaled";
    // With no next level the gains are five empty texts, one for each of the two base and three
    // extra attributes. Those without a kind are not left out here, so this list is longer than
    // the three gains at level 3.
    HoldRefined(7);
    EXPECT_EQ(Texts(details->GetAttributeGains()), (std::vector<std::string>(5, ""))) << "the highest level";
}

TEST_F(EntryAttributeTest, RefiningPaysTheGradesActionWithTheWindowsAmount)
{
    HoldRefined(3);
    PlayerDataMgr::get_Instance()->SetResourceAmount(3, 100);
    PaidActionMgr::get_Instance()->SetEntry(108, 3, 10, 0, 0);
    EntryDetailMgr* details = EntryDetailMgr::get_Instance();
    // No view is installed yet, so this call must send nothing. A frame sent here would be the
    // first one read below and fail the comparison.
    details->Refine();
    // The counter is static so that the lambda can reach it without a capture, and it is set to 0
    // separately because a static keeps its value if the test runs again in the same process.
    static int32_t refreshes = 0;
    refreshes = 0;
    EntryDetailView view;
    view.isAvailable = [] { return true; };
    view.amount = []() -> uint16_t { return 0x0102; };
    view.refresh = [] { ++refreshes; };
    EntryDetailMgr::InstallView(view);
    details->Refine();
    // 6c is action 108 for grade 2, 08 00 is the slot and 02 01 is the window's amount 0x0102, low
    // byte first.
    EXPECT_EQ(NetTest::NextSentFrame(server), "3/31: 6c 08 00 02 01") << "nothing went out before the window";
    // The failed reply must leave the window alone: the count of 1 comes from the successful reply
    // only, and Refine itself adds nothing to it.
    details->OnRefined(false, 0);
    details->OnRefined(true, 108);
    EXPECT_EQ(refreshes, 1);
}
