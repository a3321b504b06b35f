// The slot board's notices: a new board (3/23) told in a tip and in the chat's system channel
// with its rows' category titles, the notice follower, the board's reward grants (3/100 kind 17)
// as tips and the reward window, and the goods and character-row helpers window 12 uses. Over
// a recording tip handler, the loopback game server and pool rows of our own.
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerRowRecord.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/rewards/RewardListMgr.h"
#include "game/features/shop/DrawPoolMgr.h"
#include "game/features/slotboard/SlotBoardMgr.h"
#include "game/world/startup/GrantHandlers.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Feeds the slot board's static message handlers with hand-built packet bodies and checks what is
// shown and what is sent back. The fixture stands in for the outer ends: a text source that echoes
// ids, a tip handler that records into this vector, a follower that counts its calls and a
// loopback server whose received frames are read one at a time. The handlers act on singleton
// managers, so the fixture destroys those it depends on before and after each test. Tips and
// frames queue up in order, so earlier ones must be read or cleared before the next check.
std::vector<std::string> s_BoardTips;
void RecordBoardTip(int32_t style, System::String* text)
{
    // The style goes in front of the text so that one comparison covers both: "8 new: |||" is
    // style 8 with the text "new: |||".
    s_BoardTips.push_back(std::to_string(style) + " " + System::String::ToUtf8(text));
}
// Counts up through a whole test, so the checks compare it with a value taken just before the
// call.
int32_t s_NoticeFollows = 0;
void FollowNotice()
{
    ++s_NoticeFollows;
}

class SlotBoardNoticesTest : public ApiTest
{
protected:
    // An id without a text of its own comes back as the prefix and the number, so 39118 reads
    // "t39118". The two templates set below are real format strings because their arguments have
    // to show in the result.
    SlotBoardNoticesTest() : texts("t")
    {
        SlotBoardMgr::DestroyInstance();
        ChatMgr::DestroyInstance();
        RewardListMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        s_BoardTips.clear();
        s_NoticeFollows = 0;
        TextUtil::SetTextSource(&texts);
        TextUtil::SetTipHandler(&RecordBoardTip);
        SceneMgr::get_Instance()->SetSceneReady(true);
        texts.Set(SlotBoardMgr::kNewBoardText, "new: {0}|{1}|{2}|{3}");
        texts.Set(SlotBoardMgr::kRewardText, "{0} got {1}{2}");
        // Rows 201-204 in categories 101, 102, 101, 103; 205 in 104, 206 in 105; row 210 in 7.
        DrawPoolMgr::SetPoolTable({{201, 101, 11, 1, 0},
                                   {202, 102, 12, 1, 0},
                                   {203, 101, 13, 1, 0},
                                   {204, 103, 14, 1, 0},
                                   {205, 104, 15, 1, 0},
                                   {206, 105, 16, 1, 0},
                                   {210, 7, 17, 1, 0}});
        NetClient::Init();
        // EXPECT is used because ASSERT returns from the function, which a constructor does not
        // allow; a failed connection therefore still lets the test body run.
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    ~SlotBoardNoticesTest() override
    {
        // The client goes down before its server, and requests still waiting for a reply are
        // dropped so that they do not reach the next test.
        NetClient::Shutdown();
        RequestWaitMgr::get_Instance()->ClearAll();
        server.Stop();
        SlotBoardMgr::SetNoticeFollower(nullptr);
        SceneMgr::get_Instance()->SetSceneReady(false);
        DrawPoolMgr::SetPoolTable({});
        TextUtil::SetTipHandler(nullptr);
        // The source is a member of this fixture and dies right after this body, so the global
        // pointer to it has to be cleared here.
        TextUtil::SetTextSource(nullptr);
        SlotBoardMgr::DestroyInstance();
        ChatMgr::DestroyInstance();
        RewardListMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
    }

    static SlotBoardMgr* Mgr() { return SlotBoardMgr::get_Instance(); }
    // The expected frames list decimal bytes after group/subtype, with the low byte of a number
    // first.
    std::string NextSent() { return NetTest::NextSentFrame(server, false); }
    // An empty channel gives "", so a missing post fails the comparison instead of reading a line
    // that is not there.
    static std::string LastChatText()
    {
        ChatMgr* chat = ChatMgr::get_Instance();
        // The newest line is first.
        return chat->GetChannelCount(SlotBoardMgr::kChatChannel) > 0
                   ? System::String::ToUtf8(chat->GetChannelMessage(SlotBoardMgr::kChatChannel, 0).text)
                   : "";
    }

    EchoTextSource texts;
    LoopbackGameServer server;
};
} // namespace

TEST_F(SlotBoardNoticesTest, ANewBoardIsToldWithItsCategoryTitlesAndFetched)
{
    SlotBoardMgr::SetNoticeFollower(&FollowNotice);
    Mgr()->RequestSlots(nullptr);
    // Reading this frame also takes it off the queue; left there, the first case below would get
    // it in place of its own "3/21: 0".
    EXPECT_EQ(NextSent(), "3/21: 1");
    struct Case
    {
        std::vector<uint16_t> rows;
        int32_t declared; // the count byte (more than the rows: the body ends first)
        std::string told;
    };
    // Titles are told once per category, in the order the categories first appear, and fill four
    // places. Rows 201 to 204 have categories 101, 102, 101 and 103, so 101 is told once and the
    // fourth place stays empty. In the second case 206 brings category 105 as the fifth title,
    // which has no place. An empty board is still announced.
    const Case cases[] = {
        {{201, 202, 203, 204}, 4, "new: t39118|t39119|t39120|"},
        {{201, 202, 204, 205, 206}, 5, "new: t39118|t39119|t39120|t39121"}, // a fifth title is left out
        {{210}, 1, "new: |||"},                                            // no title: the empty text
        {{202}, 9, "new: t39119|||"},
        {{}, 0, "new: |||"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.told);
        s_BoardTips.clear();
        FrameWriter body;
        // The count is written apart from the rows so that it can disagree with them: {202} with 9
        // declared must yield the one row that is there.
        body.PutByte(static_cast<uint8_t>(c.declared));
        for (uint16_t row : c.rows)
            body.PutUInt16(row);
        Packet packet = HandlerPacket(SlotBoardMgr::kGroup, SlotBoardMgr::kNewBoardSubtype, body.Body());
        const int32_t follows = s_NoticeFollows;
        SlotBoardMgr::OnNewBoard(packet);
        // An ASSERT, because the next line reads element 0; the vector was cleared for this case,
        // so a second tip would fail here too.
        ASSERT_EQ(s_BoardTips.size(), 1u);
        EXPECT_EQ(s_BoardTips[0], "8 " + c.told);
        EXPECT_EQ(LastChatText(), c.told) << "posted to the system channel as well";
        EXPECT_TRUE(Mgr()->IsNoticeSet());
        EXPECT_EQ(s_NoticeFollows, follows + 1) << "the main screen's badge follows";
        EXPECT_EQ(NextSent(), "3/21: 0") << "the new board is fetched";
    }
    FrameWriter off;
    // The byte works in reverse: 1 puts the notice out and 0 lights it.
    off.PutByte(1);
    Packet notice = HandlerPacket(SlotBoardMgr::kGroup, SlotBoardMgr::kNoticeSubtype, off.Body());
    SlotBoardMgr::OnNoticeMessage(notice);
    EXPECT_FALSE(Mgr()->IsNoticeSet());
    EXPECT_EQ(LabelFlagMgr::get_Instance()->GetLabelFlag(), 0) << "the map window's label flag is the notice";

    // 3/24 with 0 lights it again; the map window's clearing puts it out and the badge follows.
    FrameWriter on;
    on.PutByte(0);
    Packet lit = HandlerPacket(SlotBoardMgr::kGroup, SlotBoardMgr::kNoticeSubtype, on.Body());
    SlotBoardMgr::OnNoticeMessage(lit);
    EXPECT_EQ(LabelFlagMgr::get_Instance()->GetLabelFlag(), 1);
    // Taken after 3/24 has been handled, so the difference below belongs to SetLabelFlag alone.
    const int32_t follows = s_NoticeFollows;
    LabelFlagMgr::get_Instance()->SetLabelFlag(0);
    EXPECT_FALSE(Mgr()->IsNoticeSet());
    EXPECT_EQ(s_NoticeFollows, follows + 1);
}

TEST_F(SlotBoardNoticesTest, BoardGrantsBecomeTipsAndTheRewardWindow)
{
    // The action names the row's goods (12: text "t12").
    Mgr()->SendSlotAction(202, 3, 1);
    // Each of the three arguments travels as two bytes: 202 0, then 3 0, then 1 0.
    EXPECT_EQ(NextSent(), "3/22: 202 0 3 0 1 0");
    FrameWriter body;
    auto* items = System::ArrayOf<ItemRow>::New(1);
    items->At(0).Init(0);
    items->At(0).id = 40;
    items->At(0).nameText = 1040;
    DataMgr::get_Instance()->StoreItemRows(items);
    // Kind 17 and a count of 3, then pairs of a two-byte id and a four-byte amount: 15 with 4, 40
    // with 7, and a third id whose amount is absent.
    body.PutByte(17).PutByte(3).PutUInt16(15).PutUInt32(4).PutUInt16(40).PutUInt32(7).PutUInt16(0);
    Packet packet = HandlerPacket(3, 100, body.Body());
    GrantHandlers::OnGrants(packet);
    ASSERT_EQ(s_BoardTips.size(), 2u) << "the third item is cut short by the body";
    EXPECT_EQ(s_BoardTips[0], "7 t28100");
    // {0} is the goods text of row 202, remembered from the action sent above, {1} is the name
    // text of item 40, and {2} brings its own space before x7, since the template has none.
    EXPECT_EQ(s_BoardTips[1], "7 t12 got t1040 x7");
    RewardListMgr* list = RewardListMgr::get_Instance();
    EXPECT_EQ(System::String::ToUtf8(list->GetTitle()), "t20181");
    EXPECT_TRUE(list->IsOverlay()) << "over the screen, off the navigation stack";
}

TEST_F(SlotBoardNoticesTest, GoodsAndCharacterRowHelpers)
{
    auto* entries = Runtime::New<BoardSlotList>();
    // The count is read before the entry is added, so counter holds the position, 0 to 4. Of goods
    // 11, 12, 11, 13, 12 the positions 0, 1 and 3 should remain.
    for (const uint16_t goods : {11, 12, 11, 13, 12})
        entries->Add(BoardSlotEntry{1, goods, System::DateTime{}, static_cast<uint16_t>(entries->GetCount()), 0});
    BoardSlotList* distinct = SlotBoardMgr::DistinctByGoodsId(entries);
    ASSERT_EQ(distinct->GetCount(), 3);
    EXPECT_EQ(distinct->Get(0).counter, 0) << "the first of each goods id";
    EXPECT_EQ(distinct->Get(1).goodsId, 12);
    EXPECT_EQ(distinct->Get(2).goodsId, 13);
    // An empty list gives an empty list, not null.
    EXPECT_EQ(SlotBoardMgr::DistinctByGoodsId(Runtime::New<BoardSlotList>())->GetCount(), 0);

    // The character rows are the unit rows the unit messages fill; the id list is not one of them.
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // Id 11 goes only into the id list, so the last PlayerHasRow check fails if that list is ever
    // consulted.
    player->PutRow(PlayerListRow{11, nullptr});
    PlayerRow mainUnit{};
    mainUnit.dataId = 30;
    PlayerRow second{};
    second.dataId = 12;
    player->StoreUnit(0, mainUnit);
    player->StoreUnit(1, second);
    EXPECT_TRUE(SlotBoardMgr::PlayerHasRow(BoardSlotEntry{1, 12}));
    EXPECT_TRUE(SlotBoardMgr::PlayerHasRow(BoardSlotEntry{1, 30})) << "the main unit is a character row";
    EXPECT_FALSE(SlotBoardMgr::PlayerHasRow(BoardSlotEntry{1, 11}));

    // Token items: kind 162 with the selector first; one row per item id, in row order.
    auto* items = System::ArrayOf<ItemRow>::New(4);
    // Pairs of item type and selector for items 40 to 43. For selector 3 items 40 and 43 match; 41
    // fails on the selector and 42 on the type.
    const std::pair<uint8_t, uint8_t> kinds[4] = {{162, 3}, {162, 4}, {1, 3}, {162, 3}};
    for (int32_t i = 0; i < 4; ++i)
    {
        items->At(i).Init(0);
        items->At(i).id = static_cast<uint16_t>(40 + i);
        items->At(i).type = kinds[i].first;
        items->At(i).refs->At(0).kind = kinds[i].second;
    }
    DataMgr::get_Instance()->StoreItemRows(items);
    player->SetBagCapacity(0);
    // Besides the repeated 43 and 40 there is an id of 0 and a 99 that has no item row; both must
    // be passed over. The value of each row is its index, which shows which of two equal ids was
    // kept.
    const uint16_t rows[] = {43, 41, 40, 42, 0, 43, 99, 40};
    for (int32_t i = 0; i < 8; ++i)
    {
        PlayerRowRecord row{};
        row.id = rows[i];
        row.value = i;
        player->SetItemRow(i, row);
    }
    Mgr()->CollectTokenItems(3);
    ASSERT_EQ(Mgr()->GetTokenItemCount(), 2);
    EXPECT_EQ(Mgr()->GetTokenItems()->Data()[0].id, 43);
    EXPECT_EQ(Mgr()->GetTokenItems()->Data()[0].value, 0) << "the first row of the id";
    EXPECT_EQ(Mgr()->GetTokenItems()->Data()[1].id, 40);
    // Each collection replaces the one before: a selector that matches no item leaves an empty
    // list, not the two items found for 3.
    Mgr()->CollectTokenItems(9);
    EXPECT_EQ(Mgr()->GetTokenItemCount(), 0);

    // What window 12 keeps here (its item entries and the two five-value arrays) is emptied by
    // the reset with the rest.
    Mgr()->CollectTokenItems(3);
    Mgr()->GetWindowList()->Add(Runtime::New<TableEntryRecord>());
    // Index 4 is the last of the five places, so the checks after the reset show that clearing
    // reaches the end of both arrays.
    Mgr()->SetMaterial(4, 41, 7);
    EXPECT_EQ(Mgr()->GetWindowListCount(), 1);
    Mgr()->Reset();
    EXPECT_EQ(Mgr()->GetWindowListCount(), 0);
    EXPECT_EQ(Mgr()->GetTokenItemCount(), 0);
    EXPECT_EQ(Mgr()->GetMaterialId(4), 0);
    EXPECT_EQ(Mgr()->GetMaterialCount(4), 0);
}
