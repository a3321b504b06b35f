// The draws of window 73: plain draws as 3/11, paid draws as the priced action of their kind with
// the draw as payload, one draw at a time, read at the loopback server; the button text and the
// draws left to the next ten; the pools over a pool table the table writer writes and the
// start-up's loader reads (open pools, the current pool, listed and graded rows), the result's
// presentation, the pools' variables from the scripted world and the pool tickets.
#include "tests/game/features/shop/ShopTestFixture.h"

#include "game/data/TableParser.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/HeroStepRow.h"
#include "game/features/shop/DrawPoolMgr.h"
#include "game/world/startup/GrantHandlers.h"
#include "tools/tables/TableFileWriter.h"
#include "tools/tables/TableFolder.h"
#include "platform/runtime/System/IndexOutOfRangeException.h"

#include <algorithm>

using namespace ShopTest;

namespace
{
class DrawPoolTest : public ShopFixture
{
protected:
    ~DrawPoolTest() override
    {
        DrawPoolMgr::DestroyInstance();
        DrawPoolMgr::SetPoolTable({});
        DrawPoolMgr::SetPresenter(nullptr);
        DrawPoolMgr::SetPoolRedraw(nullptr);
        DrawPoolMgr::SetTabReselect(nullptr);
    }
    static DrawPoolMgr* Pools() { return DrawPoolMgr::get_Instance(); }
};
} // namespace

TEST_F(DrawPoolTest, DrawsGoOutOneAtATime)
{
    Connect(false);
    Pools()->RequestDraw(3, 1);
    EXPECT_EQ(NetTest::NextSentFrame(server), "3/11: 03 01");
    Pools()->RequestDraw(3, 0); // the first still waits: refused
    EXPECT_EQ(Tips(), (std::vector<std::string>{"t28007"}));
    EXPECT_EQ(Pools()->GetLastDrawMode(), 0);
    Pools()->ClearBusy();
    // Paid draws: kind 2 for mode 2, kind 3 for mode 4, the draw's two bytes as payload.
    PaidActionMgr::get_Instance()->SetEntry(2, 1, 10, 0, 0);
    PaidActionMgr::get_Instance()->SetEntry(3, 1, 10, 0, 0);
    PlayerDataMgr::get_Instance()->SetResourceAmount(1, 10);
    Pools()->RequestDraw(3, 2);
    EXPECT_EQ(NetTest::NextSentFrame(server), "3/31: 02 00 00 03 02");
    EXPECT_TRUE(Pools()->IsBusy());
    Packet done = HandlerPacket(3, 31, {2});
    PaidActionMgr::OnPerformMessage(done);
    EXPECT_FALSE(Pools()->IsBusy());
    Pools()->RequestDraw(4, 4);
    EXPECT_EQ(NetTest::NextSentFrame(server), "3/31: 03 00 00 04 04");
    // A paid draw the priced actions refuse (too little owned) leaves nothing waiting.
    Pools()->ClearBusy();
    PlayerDataMgr::get_Instance()->SetResourceAmount(1, 9);
    Pools()->RequestDraw(4, 4);
    EXPECT_FALSE(Pools()->IsBusy());
    DrawPoolMgr::SendUsePoolTicket(2, 5);
    EXPECT_EQ(NetTest::NextSentFrame(server), "3/3: bc 18 05 00");
}

TEST_F(DrawPoolTest, ButtonTextAndDrawsToTheNextTen)
{
    for (const auto& [n, left] : std::vector<std::pair<int32_t, int32_t>>{{0, 10}, {7, 3}, {20, 10}, {100, 10}, {101, 0}})
        EXPECT_EQ(DrawPoolMgr::DrawsToNextTen(n), left) << n;
    // The count tables by tens of draws, each capped at its last entry.
    const uint8_t table11[DrawPoolMgr::kCountTable11] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const uint8_t table10[DrawPoolMgr::kCountTable10] = {21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
    DrawPoolMgr::SetCountTables(table11, table10);
    struct CountCase
    {
        int32_t count;
        uint8_t by11;
        uint8_t by10;
    };
    for (const CountCase& c : {CountCase{0, 1, 21}, CountCase{9, 1, 21}, CountCase{10, 2, 22}, CountCase{95, 10, 30},
                               CountCase{100, 11, 30}, CountCase{5000, 11, 30}})
    {
        EXPECT_EQ(DrawPoolMgr::ValueByCount11(c.count), c.by11) << c.count;
        EXPECT_EQ(DrawPoolMgr::ValueByCount10(c.count), c.by10) << c.count;
    }
    EXPECT_THROW(DrawPoolMgr::ValueByCount11(-1), System::IndexOutOfRangeException*);
    const uint8_t zeros11[DrawPoolMgr::kCountTable11] = {};
    const uint8_t zeros10[DrawPoolMgr::kCountTable10] = {};
    DrawPoolMgr::SetCountTables(zeros11, zeros10);
    EXPECT_EQ(DrawPoolMgr::GetButtonTextId(), 20091u);
    PlayerDataMgr::get_Instance()->SetFlagByte(9, 0b00000010); // flag 74
    EXPECT_EQ(DrawPoolMgr::GetButtonTextId(), 20092u);
    PlayerDataMgr::get_Instance()->SetFlagByte(9, 0b00000110); // flags 74 and 75
    EXPECT_EQ(DrawPoolMgr::GetButtonTextId(), 38155u);
    EXPECT_EQ(DrawPoolMgr::PoolPairVarId(5), 114);
    EXPECT_EQ(DrawPoolMgr::PoolShortVarId(6), 0);
}

TEST_F(DrawPoolTest, CountersComeFromTheWorldsPairVariables)
{
    Connect(true);
    world->SetPairVariable(117, 23, 1);
    world->SetPairVariable(2, 4, 5);
    Pools()->RequestCounterVars(3); // modes 2 and 3: variable 117
    ASSERT_TRUE(NetTest::PumpUntil([] { return Pools()->GetCounterB().first == 23; }, 3000));
    EXPECT_EQ(Pools()->GetCounterBDrawsToNextTen(), 7);
    EXPECT_EQ(Pools()->GetCounterA().first, 0);
    Pools()->RequestCounterVars(1);
    ASSERT_TRUE(NetTest::PumpUntil([] { return Pools()->GetCounterA().second == 5; }, 3000));
    EXPECT_EQ(Pools()->GetCounterB().first, 23);
    // The item name of a goods row: equipment names alone, others with their count.
    StoreGoods({}, {GoodsItem(50, 160), GoodsItem(51, 105)});
    EXPECT_EQ(Text(ShopMgr::GetEntryNameText(50, 3)), "t900050 x3");
    EXPECT_EQ(Text(ShopMgr::GetEntryNameText(51, 3)), "t900051");
    EXPECT_EQ(Text(ShopMgr::GetEntryNameText(0, 3)), "");
}

namespace
{
// The pool table's file (25-byte rows) of the rows, as the table writer puts it down: id, pool,
// character, a byte, value, then every field 0 but the last, the flag bits.
std::vector<uint8_t> PoolTableFile(const std::vector<DrawPoolRow>& rows)
{
    TableFileWriter writer(static_cast<int32_t>(rows.size()));
    for (const DrawPoolRow& row : rows)
    {
        writer.WriteUInt16(row.id);
        writer.WriteUInt8(row.pool);
        writer.WriteUInt16(row.characterId);
        writer.WriteUInt8(0);
        writer.WriteUInt16(row.value);
        writer.WriteRaw(std::vector<uint8_t>(2 + 3 + 2 + 8, 0));
        writer.WriteUInt16(row.flagBits);
    }
    return writer.GetBytes();
}

// The file through the start-up's loader and store of the pool table.
void LoadPoolTableFile(const std::vector<uint8_t>& file)
{
    auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(file.size()));
    std::copy(file.begin(), file.end(), bytes->Data());
    DataMgr::get_Instance()->StoreHeroStepRows(TableParser::LoadDataTable30(bytes));
}

void StoreCharacters(const std::vector<std::pair<uint16_t, uint8_t>>& grades)
{
    auto* rows = System::ArrayOf<CharacterRow>::New(static_cast<int32_t>(grades.size()));
    for (size_t i = 0; i < grades.size(); ++i)
    {
        CharacterRow& row = rows->At(static_cast<int32_t>(i));
        row.Init(0);
        row.id = grades[i].first;
        row.grade = grades[i].second;
    }
    DataMgr::get_Instance()->StoreCharacterRows(rows);
}

std::vector<uint16_t> RowIds(const DrawPoolMgr::PoolRows& rows)
{
    std::vector<uint16_t> ids;
    for (const DrawPoolRow& row : rows)
        ids.push_back(row.id);
    return ids;
}

std::vector<DrawPoolMgr::Presentation> s_Presented;
void RecordPresentation(DrawPoolMgr::Presentation presentation)
{
    s_Presented.push_back(presentation);
}
} // namespace

// Pools open by the flags their plain rows name (pool 1 always); the current pool is the one
// before the first closed of 2-5. The listed rows are the plain rows; a pool's character rows
// sort by their character's grade (grades outside 1-3 dropped).
TEST_F(DrawPoolTest, PoolsOpenByTheirTableFlagsAndListTheirRows)
{
    const std::vector<DrawPoolRow> table = {
        {1, 2, 0, 81, 0}, {2, 3, 0, 82, 1}, {3, 4, 0, 83, 0}, {4, 5, 0, 84, 0}, {0, 3, 0, 0, 0},
        {10, 3, 501, 0, 0}, {11, 3, 502, 0, 0}, {12, 3, 503, 0, 0}, {13, 2, 501, 0, 0}, {14, 3, 504, 0, 0},
    };
    EXPECT_EQ(DrawPoolMgr::GetPoolRowCount(), 0); // not loaded yet
    EXPECT_EQ(DrawPoolMgr::GetPoolUnlockFlag(2), 0);
    EXPECT_EQ(DrawPoolMgr::GetPoolRows().size(), 1u);
    LoadPoolTableFile(PoolTableFile(table));
    EXPECT_EQ(DrawPoolMgr::GetPoolRowCount(), 10);
    const std::vector<DrawPoolRow> rows = DrawPoolMgr::GetPoolRows();
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[0], DrawPoolRow{});
    EXPECT_TRUE(std::equal(table.begin(), table.end(), rows.begin() + 1)); // every field, in table order
    EXPECT_EQ(DrawPoolMgr::GetPoolUnlockFlag(4), 83);
    EXPECT_EQ(DrawPoolMgr::GetPoolUnlockFlag(9), 0);

    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    EXPECT_EQ(DrawPoolMgr::CurrentPool(), 1); // pool 2 closed
    player->SetFlag(81, true);
    player->SetFlag(82, true);
    EXPECT_EQ(DrawPoolMgr::CurrentPool(), 3); // 2 and 3 open, 4 closed
    EXPECT_TRUE(DrawPoolMgr::IsPoolOpen(1));
    EXPECT_FALSE(DrawPoolMgr::IsPoolOpen(4));
    player->SetFlag(83, true);
    player->SetFlag(84, true);
    EXPECT_EQ(DrawPoolMgr::CurrentPool(), 1); // all open
    EXPECT_EQ(Pools()->GetPool(), 1);
    Pools()->SetPool(4);
    EXPECT_EQ(Pools()->GetPool(), 4);

    player->SetFlag(84, false);
    Pools()->SetSelectedTab(5);
    Pools()->ShowLockedPoolTip();
    Pools()->SetSelectedTab(4);
    Pools()->ShowLockedPoolTip(); // open: no tip
    EXPECT_EQ(Tips(), (std::vector<std::string>{"t20873"}));

    Pools()->RebuildListedRows();
    EXPECT_EQ(RowIds(Pools()->GetListedRows()), (std::vector<uint16_t>{1, 2, 3, 4}));
    Pools()->SetSelectedTab(2);
    EXPECT_TRUE(Pools()->IsSelectedRowFlagged());
    Pools()->SetSelectedTab(1);
    EXPECT_FALSE(Pools()->IsSelectedRowFlagged());
    Pools()->SetSelectedTab(9);
    EXPECT_FALSE(Pools()->IsSelectedRowFlagged());

    Pools()->RebuildGradeRows(3); // no character table yet: no grades
    EXPECT_TRUE(Pools()->GetGradeRows(0).empty());
    StoreCharacters({{501, 1}, {502, 3}, {503, 4}, {504, 1}});
    Pools()->RebuildGradeRows(3);
    EXPECT_EQ(RowIds(Pools()->GetGradeRows(0)), (std::vector<uint16_t>{10, 14}));
    EXPECT_TRUE(Pools()->GetGradeRows(1).empty());
    EXPECT_EQ(RowIds(Pools()->GetGradeRows(2)), (std::vector<uint16_t>{11}));

    // A reload replaces the rows; SetPoolTable({}) leaves none.
    LoadPoolTableFile(PoolTableFile({{1, 2, 0, 91, 0}}));
    EXPECT_EQ(DrawPoolMgr::GetPoolUnlockFlag(2), 91);
    EXPECT_EQ(DrawPoolMgr::GetPoolUnlockFlag(3), 0);
    DrawPoolMgr::SetPoolTable({});
    EXPECT_EQ(DrawPoolMgr::GetPoolRowCount(), 0);
    EXPECT_FALSE(DrawPoolMgr::IsPoolOpen(2));
}

// The table writer's pool table and character rows after the generated ones (as the demo ships
// window 73's pools), read by the start-up's loaders: the pools' rows, flags and grades.
TEST_F(DrawPoolTest, PoolsAndFiguresFromTheTableWriterFillThePools)
{
    LoadPoolTableFile(
        TableFolder::TableOfRows("DataTable30", {{1, 1, 7301}, {2, 1, 7302}, {3, 2, 7303}, {22, 2, 0, 0, 8102}}));
    // Id, six numbers, the name text, the grade.
    const std::vector<uint8_t> figures = TableFolder::TableWith("DataTable07", 1,
                                                                {{7301, 0, 0, 0, 0, 0, 0, 917571, 3},
                                                                 {7302, 0, 0, 0, 0, 0, 0, 917572, 2},
                                                                 {7303, 0, 0, 0, 0, 0, 0, 917573, 3}});
    auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(figures.size()));
    std::copy(figures.begin(), figures.end(), bytes->Data());
    DataMgr* data = DataMgr::get_Instance();
    data->StoreCharacterRows(TableParser::LoadDataTable07(bytes));
    EXPECT_EQ(data->GetCharacterTable()->GetCount(), TableFolder::kRowsPerScale + 3); // generated rows first
    EXPECT_EQ(data->GetCharacter(7302).nameText, 917572u);

    EXPECT_EQ(DrawPoolMgr::GetPoolRows().size(), 5u);
    EXPECT_EQ(DrawPoolMgr::GetPoolRows()[4], (DrawPoolRow{22, 2, 0, 8102, 0}));
    EXPECT_EQ(DrawPoolMgr::GetPoolUnlockFlag(2), 8102);
    Pools()->RebuildGradeRows(1);
    EXPECT_TRUE(Pools()->GetGradeRows(0).empty());
    EXPECT_EQ(RowIds(Pools()->GetGradeRows(1)), (std::vector<uint16_t>{2}));
    EXPECT_EQ(RowIds(Pools()->GetGradeRows(2)), (std::vector<uint16_t>{1}));
    Pools()->RebuildGradeRows(2);
    EXPECT_EQ(RowIds(Pools()->GetGradeRows(2)), (std::vector<uint16_t>{3}));
}

// More than two items: with text 20109; a character grant of one or two items: standard; else
// the roll decides (below 21 the special one). Showing the result ends the draw.
TEST_F(DrawPoolTest, TheResultsPresentationFollowsItsItemsAndTheRoll)
{
    using P = DrawPoolMgr::Presentation;
    const struct
    {
        int32_t count;
        uint16_t firstId;
        int32_t roll;
        P presentation;
    } cases[] = {
        {3, 50, 1, P::StandardManyItems}, {1, 15, 1, P::Standard}, {2, 15, 20, P::Standard},
        {1, 50, 20, P::Special},          {2, 50, 21, P::Standard}, {1, 50, 100, P::Standard},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DrawPoolMgr::ChoosePresentation(c.count, c.firstId, c.roll), c.presentation) << c.count << " " << c.roll;
    Connect(false);
    s_Presented.clear();
    DrawPoolMgr::SetPresenter(&RecordPresentation);
    Pools()->RequestDraw(2, 0);
    ASSERT_TRUE(Pools()->IsBusy());
    Pools()->ShowDrawResult(3, 50);
    EXPECT_FALSE(Pools()->IsBusy());
    EXPECT_EQ(s_Presented, (std::vector<P>{P::StandardManyItems}));
}

namespace
{
std::vector<std::pair<int32_t, int32_t>> s_Redraws;
void RecordRedraw(int32_t pool, int32_t display)
{
    s_Redraws.emplace_back(pool, display);
}

// count tickets of the item in one bag slot.
void OwnTickets(uint16_t item, uint8_t count, uint16_t slotId)
{
    PlayerRowRecord slot = PlayerRowRecord::NewRow();
    slot.id = item;
    slot.byteA = count;
    slot.byteC = 255;
    PlayerDataMgr::get_Instance()->SetItemRow(slotId, slot);
    BagMgr::get_Instance()->CreateAndPut(slot, slotId);
}
} // namespace

// A pool's pair variable is asked only while the pool is open; the 16-bit one always, its reply
// redrawing the pool with the display value the request carried.
TEST_F(DrawPoolTest, PoolVariablesAreAskedForOpenPools)
{
    DrawPoolMgr::SetPoolTable({{1, 2, 0, 81, 0}, {2, 3, 0, 82, 0}});
    Connect(true);
    world->SetPairVariable(111, 4, 5);
    world->SetPairVariable(112, 9, 9);
    world->SetShortVariable(32, 14);
    s_Redraws.clear();
    DrawPoolMgr::SetPoolRedraw(&RecordRedraw);
    Pools()->RequestPoolPairVar(3); // closed: not asked
    PlayerDataMgr::get_Instance()->SetFlag(81, true);
    Pools()->RequestPoolPairVar(2);
    Pools()->RequestPoolShortVar(2, 77);
    ASSERT_TRUE(NetTest::PumpUntil([] { return Pools()->GetPoolShortEntry(2).value == 14; }, 3000));
    ASSERT_TRUE(NetTest::PumpUntil([] { return Pools()->GetPoolPairEntry(2).first == 4; }, 3000));
    EXPECT_EQ(Pools()->GetPoolPairEntry(3).first, 0);
    EXPECT_EQ(Pools()->GetPoolPairEntry(0).first, 0);
    EXPECT_EQ(s_Redraws, (std::vector<std::pair<int32_t, int32_t>>{{2, 77}}));
    Pools()->SetPool(2);
    EXPECT_EQ(Pools()->GetPoolShortValueCapped(), 10);
}

TEST_F(DrawPoolTest, TicketsAreUsedOneAtOnceOrByTheChosenCount)
{
    DrawPoolMgr::SetPoolTable({{1, 2, 0, 81, 0}});
    PlayerDataMgr::get_Instance()->SetFlag(81, true);
    Pools()->SetPool(2);
    Connect(false);
    StoreGoods({}, {GoodsItem(6332, 1), GoodsItem(6451, 1)});
    EXPECT_FALSE(Pools()->CanUseTicketSlot(0));
    Pools()->UsePoolTicket(); // none: nothing
    OwnTickets(6451, 2, 3);
    EXPECT_EQ(DrawPoolMgr::GetTicketCount6451(), 2);
    EXPECT_TRUE(DrawPoolMgr::HasTicket6451());
    OwnTickets(6332, 1, 4);
    EXPECT_TRUE(Pools()->CanUseTicketSlot(9));
    EXPECT_FALSE(Pools()->CanUseTicketSlot(10));
    Pools()->UsePoolTicket();
    EXPECT_EQ(NetTest::NextSentFrame(server), "3/3: bc 18 01 00");
    OwnTickets(6332, 3, 5);
    Pools()->UsePoolTicket();
    CostDialog* count = CostDialog::get_Instance();
    ASSERT_TRUE(count->IsQuantityDialog());
    EXPECT_EQ(count->GetMaximum(), 4);
    EXPECT_EQ(count->GetQuantity(), 4);
    count->SetQuantity(2);
    dialog->PressMessageButton(2);
    EXPECT_EQ(NetTest::NextSentFrame(server), "3/3: bc 18 02 00");
}

namespace
{
std::vector<int32_t> s_Reselected;
void RecordReselect(int32_t tab)
{
    s_Reselected.push_back(tab);
}
} // namespace

// The server's answer to a plain draw ends its wait whatever it says: a refused draw used to keep
// every later draw out. Results 2-5 and 7 say why in their own words, 6 with text 190039; a draw
// result (grants of kind 11) is presented and ends the wait too. Through the registered handlers,
// answered by the loopback server.
TEST_F(DrawPoolTest, EveryAnswerToAPlainDrawEndsItsWait)
{
    DrawPoolMgr::RegisterHandlers();
    GrantHandlers::Register();
    ASSERT_EQ(NetClient::GetHandler(3, DrawPoolMgr::kDrawSubtype), &DrawPoolMgr::OnDrawResultMessage);
    ASSERT_EQ(NetClient::GetHandler(3, DrawPoolMgr::kSelectSubtype), &DrawPoolMgr::OnSelectResultMessage);
    Connect(false);
    std::vector<std::string> fixedTexts;
    for (uint8_t result : {0, 1, 2, 3, 4, 5, 6, 7, 8, 255})
    {
        server.SetScriptedReply(3, 11, {FrameWriter::Frame(3, 11, {result})});
        Tips().clear();
        Pools()->RequestDraw(2, 0);
        EXPECT_EQ(NetTest::NextSentFrame(server), "3/11: 02 00");
        ASSERT_TRUE(NetTest::PumpUntil([] { return !Pools()->IsBusy(); }, 3000)) << int(result);
        if (result == 6)
            EXPECT_EQ(Tips(), (std::vector<std::string>{"t190039"}));
        else if (result >= 2 && result <= 7)
        {
            ASSERT_EQ(Tips().size(), 1u) << int(result);
            EXPECT_NE(Tips()[0].rfind('t', 0), 0u) << Tips()[0]; // a text of its own, not an id
            fixedTexts.push_back(Tips()[0]);
        }
        else
            EXPECT_TRUE(Tips().empty()) << int(result);
    }
    std::sort(fixedTexts.begin(), fixedTexts.end());
    EXPECT_EQ(std::unique(fixedTexts.begin(), fixedTexts.end()), fixedTexts.end());
    EXPECT_EQ(fixedTexts.size(), 5u);

    // A ten-draw granted: three items, the standard presentation with its text; a short body
    // (no answer byte) ends the wait as result 0 does.
    DrawPoolMgr::SetPresenter(&RecordPresentation);
    s_Presented.clear();
    server.SetScriptedReply(3, 11, {FrameWriter::Frame(3, 11, {1}),
                                    FrameWriter::Frame(3, 100, {11, 3, 15, 0, 1, 0, 0, 0, 7, 0, 2, 0, 0, 0, 9, 0, 1, 0, 0, 0})});
    Pools()->RequestDraw(2, 1);
    EXPECT_EQ(NetTest::NextSentFrame(server), "3/11: 02 01");
    ASSERT_TRUE(NetTest::PumpUntil([] { return !s_Presented.empty(); }, 3000));
    EXPECT_EQ(s_Presented, (std::vector<DrawPoolMgr::Presentation>{DrawPoolMgr::Presentation::StandardManyItems}));
    EXPECT_FALSE(Pools()->IsBusy());
    Pools()->RequestDraw(2, 0);
    Packet empty = HandlerPacket(3, 11, {});
    DrawPoolMgr::OnDrawResultMessage(empty);
    EXPECT_FALSE(Pools()->IsBusy());
}

// 3/25: the server took the pool chosen; window 73 selects the selected tab again. Other results,
// or no result byte, change nothing.
TEST_F(DrawPoolTest, ASelectionTakenReselectsTheSelectedTab)
{
    DrawPoolMgr::SetTabReselect(&RecordReselect);
    s_Reselected.clear();
    Pools()->SetSelectedTab(4);
    for (const std::vector<uint8_t>& body : std::vector<std::vector<uint8_t>>{{0}, {2}, {}, {1}})
    {
        Packet packet = HandlerPacket(3, 25, body);
        DrawPoolMgr::OnSelectResultMessage(packet);
    }
    EXPECT_EQ(s_Reselected, (std::vector<int32_t>{4}));
    DrawPoolMgr::SetTabReselect(nullptr);
    Packet taken = HandlerPacket(3, 25, {1});
    DrawPoolMgr::OnSelectResultMessage(taken); // no window 73: nothing to select
    EXPECT_EQ(s_Reselected.size(), 1u);
}
