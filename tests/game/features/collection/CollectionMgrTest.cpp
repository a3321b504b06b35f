// The role collection: the stage of an experience value (at a step's exact need, beyond all
// four steps, an absent entry), sets completed by an obtained entry, rows of four, the feeding
// experience with the favoured entry's percentage, the feed request (nothing without a chosen
// material) and its replies (no message while no feed is pending), the slots reply.
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/CollectionTables.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/features/collection/CollectionMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The tip handler is a plain function that cannot reach the fixture, so the tips live in a static
// shared by all tests. The fixture's constructor empties it.
std::vector<std::string>& CollectionTips()
{
    static std::vector<std::string> tips;
    return tips;
}

void RecordCollectionTip(int32_t, System::String* text)
{
    CollectionTips().push_back(System::String::ToUtf8(text));
}

// Entries 1-9 (order 10 - id, owned by flag 100 + id, kind 1 for odd ids), steps 10, 20, 30, 40;
// set 1 of entries 1 and 2, set 2 of entry 3 (kind 2), set 3 of entry 4.
void StoreTables()
{
    // Each test gets newly built tables, because Reset destroys the table singleton. The kinds
    // give five odd entries of kind 1 and four even ones of kind 0, and the listing test counts on
    // that split.
    auto* entries = System::ArrayOf<CollectionEntryRecord>::New(9);
    for (int32_t i = 0; i < 9; ++i)
    {
        CollectionEntryRecord& entry = entries->At(i);
        entry = CollectionEntryRecord{};
        entry.id = static_cast<uint8_t>(i + 1);
        entry.order = static_cast<uint8_t>(9 - i);
        entry.ownedFlag = static_cast<uint16_t>(101 + i);
        entry.kind = static_cast<uint8_t>((i + 1) % 2);
        entry.steps = System::ArrayOf<CollectionStep>::New(4);
        // The needs are per step, not cumulative: 10 + 20 + 30 + 40 = 100 is the experience that
        // fills an entry.
        for (int32_t s = 0; s < 4; ++s)
            entry.steps->At(s) = CollectionStep{static_cast<uint16_t>(10 * (s + 1)), static_cast<uint8_t>(s + 1), nullptr};
    }
    CollectionTables::get_Instance()->StoreEntries(entries);
    auto* sets = System::ArrayOf<CollectionSetRecord>::New(3);
    // The 0 inside set 1 is an empty place, not an entry. It must not count as missing, so with
    // entry 1 owned the only missing member is 2.
    const std::vector<std::vector<uint16_t>> members = {{1, 0, 2}, {3}, {4}};
    for (int32_t i = 0; i < 3; ++i)
    {
        sets->At(i) = CollectionSetRecord{};
        sets->At(i).id = static_cast<uint8_t>(i + 1);
        sets->At(i).nameTextId = 5000u + i;
        sets->At(i).kind = static_cast<uint8_t>(i == 1 ? 2 : 0);
        sets->At(i).members = System::ArrayOf<uint16_t>::New(static_cast<int32_t>(members[i].size()));
        for (size_t m = 0; m < members[i].size(); ++m)
            sets->At(i).members->At(static_cast<int32_t>(m)) = members[i][m];
    }
    CollectionTables::get_Instance()->StoreSets(sets);
}

// The server and connection are real, so requests are read back as frames, while replies are
// handed straight to the handler.
class CollectionMgrTest : public ApiTest
{
protected:
    CollectionMgrTest()
    {
        // Clears what an earlier test left in the singletons. It has to come before StoreTables,
        // since it destroys the collection tables too.
        Reset();
        CollectionTips().clear();
        TextUtil::SetTextSource(&texts);
        TextUtil::SetTipHandler(&RecordCollectionTip);
        StoreTables();
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    ~CollectionMgrTest() override
    {
        // The connection ends first, then the text source and the tip handler are unhooked.
        // TextUtil holds the address of the texts member, which must not outlast the fixture.
        NetClient::Close();
        server.Stop();
        TextUtil::SetTipHandler(nullptr);
        TextUtil::SetTextSource(nullptr);
        Reset();
    }
    static void Reset()
    {
        RequestWaitMgr::get_Instance()->ClearAll();
        // Asking first avoids creating a manager only to reset and destroy it.
        if (CollectionMgr::HasInstance())
            CollectionMgr::get_Instance()->Reset();
        CollectionMgr::DestroyInstance();
        CollectionTables::DestroyInstance();
        PaidActionMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }
    static CollectionMgr* Collection() { return CollectionMgr::get_Instance(); }
    // Calls the handler directly with a 3/70 packet, so its effects can be checked as soon as this
    // returns. The first body byte picks the kind of reply: 1 an obtained entry, 2 a feed, 3 the
    // slots.
    static void Reply(const std::vector<uint8_t>& body)
    {
        Packet packet = HandlerPacket(3, 70, body);
        CollectionMgr::OnReplyPacket(packet);
    }
    static FeedMaterial Material(uint16_t instance, uint8_t entry, uint8_t selected, uint16_t exp, uint16_t percent)
    {
        FeedMaterial material{};
        material.instanceId = instance;
        // The item id follows from the instance: instance 1 has item 901, which is 0x0385 and
        // appears as 85 03 in the feed frame.
        material.itemId = static_cast<uint16_t>(900 + instance);
        material.entryId = entry;
        material.selected = selected;
        material.expPerUnit = exp;
        material.samePercent = percent;
        return material;
    }

    LoopbackGameServer server;
    EchoTextSource texts{"t"};
};
} // namespace

TEST_F(CollectionMgrTest, AnExperienceValueReachesItsStage)
{
    // Each step's need is taken off in turn: 35 - 10 - 20 leaves 5 of the third step's 30, so the
    // stage is 2. From 100 on there is no further step, and the result stays at stage 4 with a
    // full 40 of 40, even for 65535.
    const struct
    {
        uint16_t exp;
        uint16_t stage;
        uint16_t remainder;
        uint16_t need;
    } cases[] = {{0, 0, 0, 10}, {9, 0, 9, 10}, {10, 1, 0, 20}, {35, 2, 5, 30}, {99, 3, 39, 40},
                 {100, 4, 40, 40}, {65535, 4, 40, 40}};
    for (const auto& c : cases)
    {
        const CollectionStage stage = CollectionMgr::ComputeStage(1, c.exp);
        EXPECT_TRUE(stage.ok);
        EXPECT_EQ(stage.stage, c.stage) << c.exp;
        EXPECT_EQ(stage.remainder, c.remainder) << c.exp;
        EXPECT_EQ(stage.need, c.need) << c.exp;
    }
    // Entry 50 is not in the tables, which ok reports as false.
    EXPECT_FALSE(CollectionMgr::ComputeStage(50, 10).ok);
    EXPECT_EQ(CollectionMgr::GetTotalNeed(1), 100);
}

TEST_F(CollectionMgrTest, ObtainingTheLastMissingMemberCompletesTheSet)
{
    // The flags are set before Open, so the owned entries are already known when the collection is
    // opened.
    PlayerDataMgr::get_Instance()->SetFlag(101, true); // entry 1 owned
    PlayerDataMgr::get_Instance()->SetFlag(104, true); // entry 4 owned
    Collection()->Open(true);
    EXPECT_EQ(Collection()->GetOwnedCount(), 2);
    EXPECT_FALSE(Collection()->IsSetComplete(1));
    EXPECT_TRUE(Collection()->IsSetComplete(3));
    ASSERT_EQ(Collection()->GetMissingMembers(1)->GetCount(), 1);
    EXPECT_EQ(Collection()->GetMissingMembers(1)->Get(0), 2);

    Reply({1, 2});
    EXPECT_EQ(CollectionTips().size(), 1u);
    EXPECT_TRUE(Collection()->IsSetComplete(1));
    EXPECT_EQ(Collection()->IndexOfOwned(2), 1); // ascending ids: 1, 2, 4
    // Sets 1 and 3 are stored with kind 0 and set 2 with kind 2. A kind that no set matches gives
    // an empty list.
    Collection()->BuildSetList(1);
    EXPECT_EQ(Collection()->GetSetCount(), 2);
    EXPECT_EQ(Collection()->GetSetAt(0), 1);
    Collection()->BuildSetList(2);
    ASSERT_EQ(Collection()->GetSetCount(), 1);
    EXPECT_EQ(Collection()->GetSetAt(0), 2);
    Collection()->BuildSetList(7);
    EXPECT_EQ(Collection()->GetSetCount(), 0);
    EXPECT_EQ(System::String::ToUtf8(Collection()->GetSetKindText(2)), "t69893");
    Reply({1, 77}); // no such entry
    // The count stays at 1: an unknown entry id is dropped without a second tip.
    EXPECT_EQ(CollectionTips().size(), 1u);
}

TEST_F(CollectionMgrTest, EntriesAreListedByOrderInRowsOfFour)
{
    // 255 lists the entries of both kinds. Nine entries need three rows, the last holding one,
    // while the four of kind 0 below fill exactly one row.
    Collection()->BuildEntryList(255);
    EXPECT_EQ(Collection()->GetEntryCount(), 9);
    EXPECT_EQ(Collection()->GetRowCount(), 3);
    EXPECT_EQ(Collection()->GetEntryAt(0), 9); // lowest order first
    Collection()->BuildEntryList(1);
    EXPECT_EQ(Collection()->GetEntryCount(), 5);
    Collection()->BuildEntryList(0);
    EXPECT_EQ(Collection()->GetEntryCount(), 4);
    EXPECT_EQ(Collection()->GetRowCount(), 1);
}

TEST_F(CollectionMgrTest, FeedingCountsTheFavouredEntrysPercentage)
{
    // Nothing is favoured when entry 6 is fed, so the two chosen amounts count plainly: 2 * 10 + 1
    // * 10 = 30. Material 3 has none chosen and adds nothing. For entry 5 the second material's
    // 200 percent turns its 10 into 20.
    Collection()->AddMaterial(Material(1, 5, 2, 10, 150));
    Collection()->AddMaterial(Material(2, 5, 1, 10, 200));
    Collection()->AddMaterial(Material(3, 0, 0, 50, 100));
    Collection()->AddMaterial(Material(0, 0, 9, 50, 100)); // no instance: not added
    EXPECT_EQ(Collection()->GetMaterialCount(), 3);
    EXPECT_EQ(Collection()->GetFeedExperience(5), 20 + 20);
    EXPECT_EQ(Collection()->GetFeedExperience(6), 20 + 10);
}

TEST_F(CollectionMgrTest, AFeedIsSentOnlyWithAChosenMaterialAndItsReplyStoresTheExperience)
{
    Collection()->AddMaterial(Material(1, 0, 0, 10, 100));
    Collection()->SendFeed(5);
    EXPECT_EQ(Collection()->GetPendingFeeds(), 0);
    EXPECT_FALSE(server.ReadFrame(100).has_value());

    // A reply while nothing is pending stores the experience without a message.
    Reply({2, 1, 5, 25, 0});
    EXPECT_EQ(CollectionMgr::GetExperience(5), 25);
    EXPECT_TRUE(CollectionTips().empty());

    // GetMaterialAt is read into a local value, so the changed selection has to be written back
    // with SetMaterialAt before SendFeed can see it.
    FeedMaterial chosen = Collection()->GetMaterialAt(0);
    chosen.selected = 3;
    Collection()->SetMaterialAt(0, chosen);
    Collection()->SendFeed(5);
    EXPECT_EQ(Collection()->GetPendingFeeds(), 1);
    // After the entry id 05 come the material's instance (01 00), its item (85 03) and the chosen
    // amount (03), the 16-bit values low byte first.
    EXPECT_EQ(NetTest::NextSentFrame(server), "3/70: 02 01 05 01 00 85 03 03");
    // 25 is 15 into the second step and 28 is 18 into it, both short of its 20. The reply also
    // takes the pending count back to 0, so a further one would show no message.
    Reply({2, 1, 5, 28, 0}); // 25 -> 28, stage 1 stays: the gain is shown
    EXPECT_EQ(CollectionTips(), (std::vector<std::string>{"t21585"}));
    EXPECT_EQ(Collection()->GetPendingFeeds(), 0);

    Collection()->SendPlaceSet(1, 2);
    EXPECT_EQ(NetTest::NextSentFrame(server), "3/70: 03 01 02");
    Reply({3, 2, 0, 1, 0});
    EXPECT_EQ(Collection()->GetSlotIndex(1), 1);
    EXPECT_EQ(Collection()->GetSlotIndex(2), -1);
    EXPECT_EQ(CollectionTips().back(), "t21594");
}

TEST_F(CollectionMgrTest, OpeningAsksTheSlotCostsOnce)
{
    Collection()->Open(true);
    // The frame names actions 140 (8c 00) and 141 (8d 00), whose costs are not known yet.
    EXPECT_EQ(NetTest::NextSentFrame(server), "3/30: 02 8c 00 00 8d 00 00");
    // Storing both costs directly takes the place of a reply. With them known, opening again sends
    // nothing, and slot 2 reads its cost from action 141.
    PaidActionMgr::get_Instance()->SetEntry(140, 1, 500, 0, 0);
    PaidActionMgr::get_Instance()->SetEntry(141, 1, 900, 0, 0);
    Collection()->Open(true);
    Collection()->Open(false);
    EXPECT_EQ(NetTest::NextSentFrame(server), "none");
    EXPECT_EQ(Collection()->GetSlotCost(2), 900);
}

TEST_F(CollectionMgrTest, SetBonusesBreakLinesByTheBonusesShown)
{
    CollectionSetRecord set{};
    set.id = 9;
    set.bonuses = System::ArrayOf<CollectionBonus>::New(4);
    // The second bonus is empty. It prints no text but still takes its turn in the line breaking.
    const CollectionBonus bonuses[] = {{1, 120}, {0, 0}, {2, 5}, {3, 7}};
    for (int32_t i = 0; i < 4; ++i)
        set.bonuses->At(i) = bonuses[i];
    // A break is considered after each bonus, empty or not, by the number shown so far. With one
    // per line the empty bonus follows a count of 1 and breaks again, hence the double break. With
    // two per line only the count of 2 breaks, so the third bonus shown ends without one.
    const struct
    {
        int32_t perLine;
        const char* text;
    } cases[] = {{-1, "t20041+120  t20042+5  t20043+7  "},
                 {0, "t20041+120  t20042+5  t20043+7  "},
                 {1, "t20041+120  \n\nt20042+5  \nt20043+7  \n"},
                 {2, "t20041+120  t20042+5  \nt20043+7  "}};
    for (const auto& c : cases)
        EXPECT_EQ(System::String::ToUtf8(CollectionMgr::FormatSetBonuses(set, c.perLine)), c.text) << c.perLine;
    // Leading empty bonuses break before anything is shown (perLine 0: while none is).
    set.bonuses->At(0) = CollectionBonus{0, 0};
    // Now three empty bonuses come before the only one shown, each adding a break while the count
    // is still 0.
    set.bonuses->At(2) = CollectionBonus{0, 0};
    EXPECT_EQ(System::String::ToUtf8(CollectionMgr::FormatSetBonuses(set, 0)), "\n\n\nt20043+7  ");
    // A record whose bonuses were never filled in gives an empty text.
    EXPECT_EQ(System::String::ToUtf8(CollectionMgr::FormatSetBonuses(CollectionSetRecord{}, 1)), "");
}
