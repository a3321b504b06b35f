// The entry upgrade manager: next levels against the caps, opening window 32 on a category of the
// bag's records (the requested entry first), the level-up test, the 3/15 request as a loopback
// game server reads it, and the result codes with the effect they end with.
#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/windows/bag/BagMgr.h"
#include "game/windows/entryupgrade/EntryUpgradeMgr.h"
#include "game/windows/items/TableEntryRecord.h"
#include "game/windows/prompts/PromptMgr.h"
#include "game/windows/prompts/TipWindow.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/IndexOutOfRangeException.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/game/windows/items/ItemFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ItemFixtures;

namespace
{
// Items: 1 kind 105 grade 2, 2 kind 110 grade 3, 3 kind 105 grade 6. Held: slot 3 item 1 at
// level 4, slot 4 item 1 at level 15 (the cap of grade 2), slot 5 item 2, slot 6 item 3.
class EntryUpgradeMgrTest : public ApiTest
{
protected:
    // The echo source answers an id without a text of its own with the prefix and the id, as in
    // "t21165", so a tip shows which text was asked for. The mixed-result text gets a real pattern
    // because its argument is checked too.
    EntryUpgradeMgrTest() : texts("t")
    {
        Reset();
        texts.Set(EntryUpgradeMgr::kMixedResultText, "others {0}");
        RegisterPromptClasses();
        RegisterBagClasses();
        RegisterEntryUpgradeClasses();
        Store({Row(1, 105, 2), Row(2, 110, 3), Row(3, 105, 6)});
        TextUtil::SetTextSource(&texts);
        UIMgr::Attach(NewObject("UIMgr"));
        NuvraEngine::GameObject* holder = NewObject("Tip");
        tip = holder->AddComponent<TipWindow>();
        UIMgr::get_Instance()->RegisterWindow(TipWindow::kWindowId, tip);
        RequestWaitMgr::get_Instance()->ClearAll();
        PlayerDataMgr::get_Instance()->SetBagCapacity(10);
        // Pairs of item id and level, stored from slot 3 upwards; the level goes into byteD. All
        // rows must be in place before BagMgr loads them below.
        const std::vector<std::pair<uint16_t, uint8_t>> held = {{1, 4}, {1, 15}, {2, 0}, {3, 0}};
        for (size_t i = 0; i < held.size(); ++i)
        {
            PlayerRowRecord row = Slot(held[i].first);
            row.byteD = held[i].second;
            PlayerDataMgr::get_Instance()->SetItemRow(static_cast<int32_t>(3 + i), row);
        }
        BagMgr::get_Instance()->LoadFromPlayerData();
    }
    // Most tests here never connect, so the client is closed only when the flag says so, and
    // before the server stops.
    ~EntryUpgradeMgrTest() override
    {
        if (connected)
            NetClient::Close();
        server.Stop();
        RequestWaitMgr::get_Instance()->ClearAll();
        Reset();
        TextUtil::SetTextSource(nullptr);
    }
    // The upgrade manager's entries are the bag's own current list, so the two managers are
    // dropped together and neither keeps state from the previous test.
    static void Reset()
    {
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        BagMgr::DestroyInstance();
        EntryUpgradeMgr::DestroyInstance();
        PromptMgr::DestroyInstance();
    }

    static EntryUpgradeMgr* Upgrade() { return EntryUpgradeMgr::get_Instance(); }

    // Reads slot ids in list order, since the order is what the opening tests check. The loop has
    // no count of its own: it ends when TryGetAt returns false past the last entry.
    static std::vector<uint16_t> Slots()
    {
        std::vector<uint16_t> slots;
        TableEntryRecord* record = nullptr;
        for (int32_t i = 0; Upgrade()->TryGetAt(i, record); ++i)
            slots.push_back(record->get_SlotId());
        return slots;
    }

    std::string Tip() const
    {
        System::String* text = tip->GetTipText();
        return text == nullptr ? "<none>" : text->ToUtf8();
    }

    // SetResults takes the runtime's list type, so the codes are copied over in order; an empty
    // vector gives an empty list, not null.
    static System::Collections::Generic::List<uint8_t>* Codes(std::vector<uint8_t> codes)
    {
        auto* list = Runtime::New<System::Collections::Generic::List<uint8_t>>();
        for (uint8_t code : codes)
            list->Add(code);
        return list;
    }

    EchoTextSource texts;
    TipWindow* tip = nullptr;
    LoopbackGameServer server;
    bool connected = false;
};
} // namespace

TEST_F(EntryUpgradeMgrTest, NextLevelStopsAtTheCapOfTheGrade)
{
    struct Case
    {
        uint8_t level;
        uint8_t grade;
        uint8_t next;
    };
    // Grade 2's cap is 15; grades 0 and 6 have none.
    const Case cases[] = {{4, 2, 5}, {14, 2, 15}, {15, 2, 15}, {20, 2, 15}, {3, 0, 4}, {3, 6, 4}, {255, 6, 0}, {29, 5, 30}};
    // A level already above the cap comes down to it: 20 in grade 2 gives 15. Without a cap the
    // level is a plain byte plus one, so 255 wraps to 0. The casts to int make the message print
    // numbers instead of characters.
    for (const Case& c : cases)
        EXPECT_EQ(EntryUpgradeMgr::NextLevel(c.level, c.grade), c.next) << int(c.level) << " " << int(c.grade);
    // The index is the grade less one held in a byte, so grade 0 wraps to 255 and callers must
    // treat that as no index.
    EXPECT_EQ(EntryUpgradeMgr::GradeIndex(0), 255);
    EXPECT_EQ(EntryUpgradeMgr::GradeIndex(1), 0);
}

TEST_F(EntryUpgradeMgrTest, OpeningFiltersTheBagAndPutsTheRequestedEntryFirst)
{
    // Category 115 is accepted but opens nothing and shows no tip, unlike 112, which is empty and
    // says so. Category 50 is not accepted at all and throws.
    Upgrade()->OpenCategory(115);
    EXPECT_EQ(Upgrade()->GetCount(), 0);
    EXPECT_EQ(Tip(), "<none>");
    Upgrade()->OpenCategory(112);
    EXPECT_EQ(Tip(), "t21165") << "an empty category";
    EXPECT_THROW(Upgrade()->OpenCategory(50), System::ArgumentException*);

    // Kinds 101-109 are filtered as category 0; the entries are the bag's current list.
    Upgrade()->OpenCategory(105);
    // Kept as a copy because later openings change the list. It holds slots 3, 4 and 6, whose
    // items are of kind 105; slot 5 is of kind 110.
    const std::vector<uint16_t> group = Slots();
    EXPECT_EQ(group.size(), 3u);
    // A comparison of pointers: the manager shares the bag's list object, so a new filter on the
    // bag also changes what the manager shows.
    EXPECT_EQ(Upgrade()->GetEntries(), BagMgr::get_Instance()->GetCurrentList());
    EXPECT_EQ(Upgrade()->GetSelectedSlot(), group[0]);
    EXPECT_FALSE(Upgrade()->GetOpenedForEntry());

    // An entry of another category opens the asked category alone.
    Upgrade()->OpenForEntry(110, 3);
    // Slot 3 holds a kind 105 item and is not in category 110, so the request for it is dropped
    // and its id reset to 0.
    EXPECT_EQ(Slots(), (std::vector<uint16_t>{5}));
    EXPECT_FALSE(Upgrade()->GetOpenedForEntry());
    EXPECT_EQ(Upgrade()->GetRequestedId(), 0u);

    // The last slot is requested because the first would lead the list even without being moved.
    const uint16_t last = group.back();
    Upgrade()->OpenForEntry(0, last);
    EXPECT_EQ(Slots().front(), last);
    EXPECT_EQ(Upgrade()->GetSelectedSlot(), last);
    EXPECT_TRUE(Upgrade()->GetOpenedForEntry());
    // Refilters the bag behind the manager's back, through the list they share. Refilter has to
    // build the manager's list again and still put the requested entry first.
    BagMgr::get_Instance()->GetPartTabList(EquipPart::GroupA);
    EXPECT_EQ(Upgrade()->Refilter()->Get(0)->get_SlotId(), last);
}

TEST_F(EntryUpgradeMgrTest, LevelUpNeedsALevelBelowTheCapOfAGradeWithOne)
{
    Upgrade()->OpenCategory(0);
    // Slot 3 is at level 4 of 15. Slot 4 is at its cap, slot 6 has grade 6, which has no cap, and
    // slot 40 holds nothing, so none of these can level up.
    const std::pair<uint16_t, bool> cases[] = {{3, true}, {4, false}, {6, false}, {40, false}};
    for (const auto& [slot, can] : cases)
    {
        Upgrade()->SetSelectedSlot(slot);
        EXPECT_EQ(Upgrade()->CanLevelUp(), can) << slot;
    }
    EXPECT_EQ(Upgrade()->GetActionId(), 20);
    // Opening with material 0 changes the action from 20 to 21. The reset goes to 1, not 0, so 0
    // is a real choice and cannot stand for none.
    Upgrade()->OpenCategoryWithMaterial(0, 0);
    EXPECT_EQ(Upgrade()->GetActionId(), 21);
    Upgrade()->ResetMaterial();
    EXPECT_EQ(Upgrade()->GetMaterial(), 1);
    EXPECT_THROW(Upgrade()->GetMaterialRow(2), System::IndexOutOfRangeException*);
}

TEST_F(EntryUpgradeMgrTest, TheRequestCarriesTheSelectedEntryAndTheResultsPickTheEffect)
{
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    connected = true;
    Upgrade()->OpenCategoryWithMaterial(110, 0);
    Upgrade()->SetSendFlag(true);
    Upgrade()->SendUpgrade();
    // Slot 5 holds the only entry of category 110, so opening the category has selected it; it
    // appears as 5 0, low byte first. Passing false prints plain numbers instead of padded hex.
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "3/15: 2 0 5 0 0 1 1");

    struct Case
    {
        std::vector<uint8_t> codes;
        uint8_t resultCode;
        int32_t effect;
        const char* tip; // null: the tip stays
    };
    // Only codes that are all 1 give result 1 and effect 21. With no 1 among them the effect is
    // 22, and a mix of 1 and 2 or an empty list gives 0. The tip counts the codes other than 1 and
    // 2, so 3 and 4 together read "others 2".
    const Case cases[] = {
        {{1}, 1, 21, nullptr}, {{1, 1}, 1, 21, nullptr}, {{2}, 0, 22, nullptr},
        {{3}, 0, 22, "others 1"}, {{3, 4}, 0, 22, "others 2"}, {{1, 2}, 0, 0, nullptr}, {{}, 0, 0, nullptr},
    };
    for (const Case& c : cases)
    {
        // The tip window keeps its text between cases, so a case without a tip is compared with
        // the text before it: after "others 2" the last two cases must still show that.
        const std::string before = Tip();
        Upgrade()->SetResults(Codes(c.codes));
        EXPECT_EQ(Upgrade()->ResultCode(), c.resultCode) << c.codes.size();
        EXPECT_EQ(Upgrade()->FinishResults(), c.effect) << c.codes.size();
        EXPECT_EQ(Tip(), c.tip != nullptr ? c.tip : before) << "no tip but for only other codes";
    }
}
