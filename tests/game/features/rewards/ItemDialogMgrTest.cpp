// Window 89's item dialog: which items it keeps, the display entries it builds, the confirm flag
// that follows the confirm callback, and the close callback running once per show.
#include "game/data/DataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/ui/UIMgr.h"
#include "game/features/rewards/ItemDialogMgr.h"
#include "game/features/rewards/RewardListMgr.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/features/rewards/RewardRowFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The callbacks below are plain functions with no object to hold a count, so the counts live at
// file scope and the fixture's constructor zeroes them before each test.
int32_t s_Confirms = 0;
int32_t s_Closes = 0;
void OnConfirm()
{
    ++s_Confirms;
}
void OnClose()
{
    ++s_Closes;
}

class ItemDialogMgrTest : public ApiTest
{
protected:
    // GoogleTest builds a new fixture for each test, so dropping both managers here keeps items,
    // callbacks and the confirm flag of one test out of the next.
    ItemDialogMgrTest()
    {
        ItemDialogMgr::DestroyInstance();
        RewardListMgr::DestroyInstance();
        // Its own UI manager: a show opens window 89 through it.
        UIMgr::ClearNavigationStack();
        UIMgr::DestroyInstance();
        UIMgr::Attach(NewObject("UIMgr"));
        s_Confirms = 0;
        s_Closes = 0;
        // Items 3 and 4 in the item table.
        auto* rows = System::ArrayOf<ItemRow>::New(2);
        // Gives ids 3 and 4. Id 6, used by later fills, has no row here, so those fills are
        // checked through the kept list and not through a show.
        for (int32_t i = 0; i < 2; ++i)
        {
            rows->At(i).Init(0);
            rows->At(i).id = static_cast<uint16_t>(3 + i);
        }
        DataMgr::get_Instance()->StoreItemRows(rows);
    }
    ~ItemDialogMgrTest() override
    {
        ItemDialogMgr::DestroyInstance();
        RewardListMgr::DestroyInstance();
        UIMgr::ClearNavigationStack();
        UIMgr::DestroyInstance();
    }

    static ItemDialogMgr* Dialog() { return ItemDialogMgr::get_Instance(); }
    static System::String* Text(const char* text) { return System::String::NewUtf8(text); }
    // The function is bound as a template argument and needs no target, hence the null. The class
    // handed to Of is the handler's own, which is what the downcast relies on.
    static DialogConfirmHandler* Confirming()
    {
        return static_cast<DialogConfirmHandler*>(
            System::Delegate::Of<&OnConfirm>(Runtime::ClassOf<DialogConfirmHandler>(), nullptr));
    }
    static DialogCloseHandler* Closing()
    {
        return static_cast<DialogCloseHandler*>(System::Delegate::Of<&OnClose>(Runtime::ClassOf<DialogCloseHandler>(), nullptr));
    }
    // Passes the amounts unfiltered in a new list, so what Kept() returns afterwards shows the
    // manager's own filtering.
    static void Fill(std::initializer_list<ItemAmount> amounts)
    {
        auto* list = Runtime::New<ItemDialogMgr::Items>();
        for (const ItemAmount& amount : amounts)
            list->Add(amount);
        Dialog()->SetItems(list);
    }
    // Copies the list into pairs in list order, which EXPECT_EQ can compare whole and print on a
    // mismatch.
    static std::vector<std::pair<int, int>> Kept()
    {
        std::vector<std::pair<int, int>> kept;
        for (int32_t i = 0; i < Dialog()->GetItems()->GetCount(); ++i)
            kept.emplace_back(Dialog()->GetItems()->Get(i).itemId, Dialog()->GetItems()->Get(i).amount);
        return kept;
    }
};
} // namespace

TEST_F(ItemDialogMgrTest, ItemsWithAnIdAreKeptAndOnlyShownOnesBecomeEntries)
{
    // One amount per case: {0, 5} has no id and is dropped, {3, 0} is kept but gets no display
    // entry, {4, 1} passes both filters.
    Fill({{0, 5}, {3, 0}, {4, 1}});
    EXPECT_EQ(Kept(), (std::vector<std::pair<int, int>>{{3, 0}, {4, 1}}));
    Dialog()->ShowWindow89(Text("t"), Text("m"), Text("n"), nullptr, nullptr);
    // An assertion that stops the test, since the next line reads element 0.
    ASSERT_EQ(Dialog()->GetDisplayEntries()->GetLength(), 1);
    EXPECT_EQ(Dialog()->GetDisplayEntries()->At(0).itemId, 4);
    EXPECT_EQ(Kept().size(), 2u) << "showing leaves the item list as it was";

    // A show without a fill lists the previous items again; a fill replaces them.
    Dialog()->ShowWindow89(Text("t"), Text("m"), Text("n"), nullptr, nullptr);
    // Still 1 and not 2: each show builds its entries afresh instead of appending.
    EXPECT_EQ(Dialog()->GetDisplayEntries()->GetLength(), 1);
    Fill({{6, 2}});
    EXPECT_EQ(Kept(), (std::vector<std::pair<int, int>>{{6, 2}}));
}

TEST_F(ItemDialogMgrTest, AFillFromARewardRowKeepsItsItemsWithAnIdAndAMissingRowEmptiesTheList)
{
    // Row 32 has no entry array.
    StoreRewardRows({{31, {{0, 5}, {3, 0}, {4, 1}}}, {32, {}}});

    // Starts from a filled list, so the result also proves that the table fill replaces what was
    // there.
    Fill({{6, 2}});
    Dialog()->SetItemsFromTable(31);
    EXPECT_EQ(Kept(), (std::vector<std::pair<int, int>>{{3, 0}, {4, 1}}));
    Dialog()->ShowWindow89(Text("t"), Text("m"), Text("n"), nullptr, nullptr);
    ASSERT_EQ(Dialog()->GetDisplayEntries()->GetLength(), 1);
    EXPECT_EQ(Dialog()->GetDisplayEntries()->At(0).itemId, 4);

    // Row 32 exists without entries and 33 was never stored; both must clear the {6, 2} filled
    // just before.
    for (const uint16_t missing : {uint16_t{32}, uint16_t{33}})
    {
        Fill({{6, 2}});
        Dialog()->SetItemsFromTable(missing);
        EXPECT_TRUE(Kept().empty()) << missing;
    }
}

TEST_F(ItemDialogMgrTest, TheConfirmFlagFollowsTheCallbackAndCloseRunsOncePerShow)
{
    // The flag starts true on a new manager, so the false below comes from the show without a
    // confirm callback.
    EXPECT_TRUE(Dialog()->HasConfirm());
    Dialog()->ShowWindow89(Text("title"), Text("message"), Text("note"), nullptr, Closing());
    EXPECT_FALSE(Dialog()->HasConfirm());
    EXPECT_EQ(Dialog()->GetTitle()->ToUtf8(), "title");
    EXPECT_EQ(Dialog()->GetNote()->ToUtf8(), "note");
    Dialog()->Confirm();
    EXPECT_EQ(s_Confirms, 0) << "no confirm callback: nothing";

    Dialog()->ShowWindow89(Text("t"), Text("m"), Text("n"), Confirming(), Closing());
    EXPECT_TRUE(Dialog()->HasConfirm());
    Dialog()->Confirm();
    Dialog()->Confirm();
    EXPECT_EQ(s_Confirms, 2) << "the confirm callback stays";
    Dialog()->Close();
    Dialog()->Close();
    // Two shows were given a close callback and Close ran twice, yet the count is 1: the second
    // show replaced the first callback without running it, and the first Close used up the second.
    EXPECT_EQ(s_Closes, 1);
}
