// The leaderboards of window 106: the count text, the boards an opening picks and their menu, the
// group and board clicks with the requests they send (read back at a bare loopback server), the
// entry replies with their board events, cut bodies included, and the own entry's sources; both
// replies answered by the server and dispatched to the handlers the game's start stores.
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/TextTable.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/framework/CoroutineMgr.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "engine/ui/Text.h"
#include "game/features/boards/LeaderboardMgr.h"
#include "game/features/boards/views/LeaderboardWindow.h"
#include "game/features/rewards/RewardListMgr.h"
#include "tests/game/features/rewards/RewardRowFixture.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/progress/ProgressListMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/game/features/guild/SentFrames.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameServer.h"
#include "tools/frames/LoopbackGameWorld.h"
#include "tools/tables/BoardTableFile.h"
#include "game/features/boards/BoardTableFiles.h"
#include "game/features/boards/RankingKind.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
struct HeardBoardEvents final : IGameEventListener<BoardEvent>
{
    std::vector<std::pair<int32_t, int32_t>> heard; // (mode, position)
    void OnGameEvent(BoardEvent event) override { heard.emplace_back(event.Mode, event.Entry.Position); }
};

// Boards 11 and 12 of group 1 (12 with flag 2 and a description), 21 of group 2 (flags 2 and 7:
// a guild board), 31 of group 3.
const BoardRow kBoards[] = {
    {11, 1, 900, 0, 4, 110, 0, 0},
    {21, 2, 902, 0, 5, 210, 0, (1 << 1) | (1 << 6)},
    {12, 1, 901, 950, 4, 120, 0, (1 << 1) | 1},
    {31, 3, 903, 0, 6, 310, 0, 0},
};

class LeaderboardTest : public ApiTest
{
protected:
    LeaderboardTest()
    {
        LeaderboardMgr::DestroyInstance();
        GuildMgr::DestroyInstance();
        NetClient::Init();
        const std::pair<uint32_t, const char*> texts[] = {
            {LeaderboardMgr::kNoCountText, "none"}, {900, "Might"}, {950, "The richest"}, {901, "Wealth"}, {902, "Legions"}, {903, "Arena"}};
        auto* rows = System::ArrayOf<TextTable>::New(static_cast<int32_t>(std::size(texts)));
        for (int32_t i = 0; i < rows->GetLength(); ++i)
            rows->At(i) = TextTable{texts[i].first, System::String::NewUtf8(texts[i].second)};
        DataMgr::get_Instance()->StoreTextTable(rows);
        auto* boards = System::ArrayOf<BoardRow>::New(static_cast<int32_t>(std::size(kBoards)));
        for (int32_t i = 0; i < boards->GetLength(); ++i)
            boards->At(i) = kBoards[i];
        BoardTable::get_Instance()->Store(boards);
        GameEventHub::get_Instance()->AddListener<BoardEvent>(&events);
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    ~LeaderboardTest() override
    {
        GameEventHub::get_Instance()->RemoveListener<BoardEvent>(&events);
        BoardTable::get_Instance()->Store(nullptr);
        LeaderboardMgr::DestroyInstance();
        GuildMgr::DestroyInstance();
        RequestWaitMgr::get_Instance()->ClearAll();
        server.Stop();
        NetClient::Shutdown();
    }

    static LeaderboardMgr* Boards() { return LeaderboardMgr::get_Instance(); }

    static System::ArrayOf<int32_t>* Args(const std::vector<int32_t>& values)
    {
        auto* args = System::ArrayOf<int32_t>::New(static_cast<int32_t>(values.size()));
        int32_t i = 0;
        for (int32_t value : values)
            args->At(i++) = value;
        return args;
    }

    std::vector<std::string> SentBy(const std::function<void()>& action) { return SentFrames(server, action, 15, 0); }

    // "kind:id:state" of every menu line.
    static std::vector<std::string> Menu()
    {
        std::vector<std::string> lines;
        for (int32_t i = 0; i < Boards()->GetMenuItemCount(); ++i)
        {
            const BoardMenuItem item = Boards()->GetMenuItem(i);
            lines.push_back(std::to_string(item.Kind) + ":" + std::to_string(item.Id) + ":" + std::to_string(item.State));
        }
        return lines;
    }

    static FrameWriter& PutEntry(FrameWriter& writer, uint32_t id, int16_t position, uint32_t score, const std::u16string& name)
    {
        return writer.PutUInt32(id).PutInt16(position).PutInt16(30).PutInt16(5).PutByte(1).PutUInt32(score).PutUInt32(800)
            .PutUInt64(9).PutText(name);
    }

    static bool DeliverEntries(const std::vector<uint8_t>& body)
    {
        Packet packet = HandlerPacket(15, 102, body);
        return LeaderboardMgr::ReadEntriesReply(packet.body);
    }

    HeardBoardEvents events;
    LoopbackGameServer server;
};
} // namespace

TEST_F(LeaderboardTest, CountTextAndTheBoardsAnOpeningPicks)
{
    for (auto [n, text] : std::vector<std::pair<int32_t, const char*>>{{0, "none"}, {-5, "none"}, {7, "7"}, {1200, "1200"}})
        EXPECT_EQ(Utf8(LeaderboardMgr::FormatCountText(n)), text) << n;

    struct Case
    {
        std::vector<int32_t> args;
        std::vector<int32_t> boards;
        std::vector<std::string> menu;
    };
    const Case cases[] = {
        {{0}, {21, 12}, {"1:2:0", "1:1:0"}},
        // An unknown id gives a zeroed row (and its group 0 line).
        {{1, 31, 999, 11}, {31, 0, 11}, {"1:3:0", "1:0:0", "1:1:0"}},
        {{2, 3, 1}, {31, 11, 12}, {"1:3:0", "1:1:0"}},
        {{2, 7}, {}, {}},
        {{5}, {11, 21, 12, 31}, {"1:1:0", "1:2:0", "1:3:0"}},
    };
    for (const Case& c : cases)
    {
        Boards()->Reset();
        Boards()->Open(Args(c.args));
        std::vector<int32_t> boards;
        for (int32_t i = 0; i < Boards()->GetRowCount(); ++i)
            boards.push_back(Boards()->GetRow(i).BoardId);
        EXPECT_EQ(boards, c.boards) << c.args[0];
        EXPECT_EQ(Menu(), c.menu) << c.args[0];
    }
    EXPECT_EQ(Utf8(Boards()->GetMenuItem(0).Label), "Group 1");
    EXPECT_EQ(Boards()->GetMenuItem(-1).Kind, 0);

    // Opened: a second opening rebuilds nothing and only asks the current board again.
    SentBy([] {
        Boards()->ToggleGroup(nullptr, 1, 0);
        Boards()->SelectBoard(nullptr, 12, 0);
    });
    const std::vector<std::string> before = Menu();
    EXPECT_EQ(SentBy([] { Boards()->Open(Args({0})); }), std::vector<std::string>{"15/102 4 120 0 1 0"});
    EXPECT_EQ(Menu(), before);
    Boards()->Reset();
    EXPECT_FALSE(Boards()->IsOpened());
    EXPECT_EQ(Boards()->GetMenuItemCount(), 0);
    EXPECT_EQ(Boards()->GetCurrentRow().BoardId, 0);
    EXPECT_ANY_THROW(Boards()->Open(Args({})));
}

TEST_F(LeaderboardTest, GroupAndBoardClicks)
{
    Boards()->Open(Args({5}));
    using Lines = std::vector<std::string>;
    // Opening group 1 lists its boards in table order under it; opening group 2 right after it.
    Boards()->ToggleGroup(nullptr, 1, 0);
    EXPECT_EQ(Menu(), (Lines{"1:1:1", "2:11:0", "2:12:0", "1:2:0", "1:3:0"}));
    EXPECT_EQ(Utf8(Boards()->GetMenuItem(2).Label), "Wealth");
    Boards()->ToggleGroup(nullptr, 2, 0);
    EXPECT_EQ(Menu(), (Lines{"1:1:1", "2:11:0", "2:12:0", "1:2:1", "2:21:0", "1:3:0"}));

    // Selecting a board: that line alone selected, its entries and own entry asked for.
    EXPECT_EQ(SentBy([] { Boards()->SelectBoard(nullptr, 12, 0); }),
              (Lines{"15/102 4 120 0 1 0", "15/101 4 120 0"}));
    EXPECT_EQ(Menu(), (Lines{"1:1:1", "2:11:0", "2:12:1", "1:2:1", "2:21:0", "1:3:0"}));
    EXPECT_EQ(Boards()->GetCurrentRow().DescriptionTextId, 950u);
    EXPECT_FALSE(Boards()->IsOwnEntryReceived());
    EXPECT_EQ(SentBy([] { Boards()->SelectBoard(nullptr, 12, 1); }), Lines{});

    // Closing group 1 removes exactly its board lines, though group 2 follows directly.
    Boards()->ToggleGroup(nullptr, 1, 1);
    EXPECT_EQ(Menu(), (Lines{"1:1:0", "1:2:1", "2:21:0", "1:3:0"}));
    // Reopened: the current board is shown selected; an unknown group changes nothing.
    Boards()->ToggleGroup(nullptr, 1, 0);
    EXPECT_EQ(Menu(), (Lines{"1:1:1", "2:11:0", "2:12:1", "1:2:1", "2:21:0", "1:3:0"}));
    Boards()->ToggleGroup(nullptr, 9, 0);
    EXPECT_EQ(Boards()->GetMenuItemCount(), 6);
}

TEST_F(LeaderboardTest, EntryRepliesAndTheOwnEntry)
{
    Boards()->Open(Args({5}));
    SentBy([] { Boards()->LoadBoard(11); });
    // Two list records of the same position leave the later one; the trailing record is kept.
    FrameWriter list;
    list.PutByte(4).PutUInt16(110).PutByte(3);
    PutEntry(list, 501, 1, 9000, u"Ayla");
    PutEntry(list, 502, 2, 8000, u"Brannoc");
    PutEntry(list, 503, 1, 9500, u"Ceridwen");
    list.PutByte(0);
    PutEntry(list, 504, 40, 100, u"Dafydd");
    EXPECT_TRUE(DeliverEntries(list.Body()));
    ASSERT_EQ(Boards()->GetEntryCount(), 2);
    EXPECT_EQ(Utf8(Boards()->GetEntry(0).Name), "Ceridwen");
    EXPECT_EQ(Boards()->GetEntry(0).Score, 9500u);
    EXPECT_EQ(Boards()->GetEntry(1).Power, 800u);
    EXPECT_EQ(Boards()->GetEntry(-1).Id, 0u);
    EXPECT_EQ(Boards()->GetEntry(2).Id, 0u);
    EXPECT_EQ(Boards()->GetTrailingEntry().Position, 40);
    EXPECT_EQ(events.heard, (std::vector<std::pair<int32_t, int32_t>>{{2, 1}, {2, 2}, {2, 1}, {1, 40}}));

    // Count 0 reads nothing more; a count past the body takes the whole entries only.
    events.heard.clear();
    EXPECT_TRUE(DeliverEntries({4, 110, 0, 0}));
    FrameWriter cut;
    cut.PutByte(4).PutUInt16(110).PutByte(200);
    PutEntry(cut, 505, 3, 10, u"Elowen");
    PutEntry(cut, 506, 4, 10, u"Fenwick");
    std::vector<uint8_t> body = cut.Body();
    body.resize(body.size() - 20);
    EXPECT_FALSE(DeliverEntries(body));
    EXPECT_EQ(Boards()->GetEntryCount(), 3);
    EXPECT_EQ(events.heard, (std::vector<std::pair<int32_t, int32_t>>{{2, 3}}));
    EXPECT_EQ(Boards()->GetTrailingEntry().Position, 40);

    // Another board empties the list before its entries arrive.
    Boards()->LoadBoard(21);
    EXPECT_EQ(Boards()->GetEntryCount(), 0);

    // The own entry: from the guild's record on a guild board, else from the player.
    GuildInfo guild{};
    guild.id = 12;
    guild.name = Text("Wardens");
    guild.byte1 = 6;
    GuildMgr::get_Instance()->SetGuildInfo(guild);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetName(Text("Ayla"));
    player->SetPlayerId(7001);
    events.heard.clear();
    Boards()->OnOwnEntry(17, 4200);
    EXPECT_TRUE(Boards()->IsOwnEntryReceived());
    EXPECT_EQ(Boards()->GetOwnEntry().Position, 17);
    EXPECT_EQ(Boards()->GetOwnEntry().Score, 4200u);
    EXPECT_EQ(Utf8(Boards()->GetOwnEntry().Name), "Wardens");
    EXPECT_EQ(Boards()->GetOwnEntry().Level, 6);
    EXPECT_EQ(events.heard, (std::vector<std::pair<int32_t, int32_t>>{{0, 17}}));
    Boards()->LoadBoard(11);
    Boards()->OnOwnEntry(3, 10);
    EXPECT_EQ(Utf8(Boards()->GetOwnEntry().Name), "Ayla");
    EXPECT_EQ(Boards()->GetOwnEntry().Id, 7001u);
    EXPECT_EQ(Boards()->GetOwnEntry().Flag, 0);
    player->SetPlayerId(0);
}

TEST_F(LeaderboardTest, TheServersRepliesReachTheBoardThroughTheDispatch)
{
    // 15/102: one entry and the trailing one; 15/101: position 17, score 4200, which the progress
    // values keep as well (id 17, value 4200).
    FrameWriter list;
    list.PutByte(4).PutUInt16(110).PutByte(1);
    PutEntry(list, 501, 1, 9000, u"Ayla");
    list.PutByte(0);
    PutEntry(list, 504, 40, 100, u"Dafydd");
    server.SetScriptedReply(15, 102, {list.Frame(15, 102)});
    server.SetScriptedReply(15, 101, {FrameWriter().PutByte(4).PutUInt16(11).PutUInt16(17).PutUInt32(4200).Frame(15, 101)});
    ProgressListMgr::DestroyInstance();
    Boards()->Open(Args({5}));
    Boards()->LoadBoard(11);
    Boards()->RequestOwnEntry(4, 11);
    ASSERT_TRUE(NetTest::PumpUntil([] { return Boards()->IsOwnEntryReceived() && Boards()->GetEntryCount() == 1; }));
    EXPECT_EQ(Utf8(Boards()->GetEntry(0).Name), "Ayla");
    EXPECT_EQ(Boards()->GetTrailingEntry().Position, 40);
    EXPECT_EQ(Boards()->GetOwnEntry().Position, 17);
    EXPECT_EQ(Boards()->GetOwnEntry().Score, 4200u);
    EXPECT_EQ(ProgressListMgr::get_Instance()->GetValue(17), 4200u);
    EXPECT_EQ(NetClient::GetStateFlag(), 0);
    server.ClearScriptedReplies();
    ProgressListMgr::DestroyInstance();
}

// The loopback world answers every board with its places from the first place asked, the
// character's own entry after them; a first place past the list is answered with none, and a
// request of another size is not answered.
TEST_F(LeaderboardTest, TheWorldsPlacesFillTheBoardFromThePlaceAsked)
{
    GameWorldConfig config;
    LoopbackGameWorld world(server, config);
    Boards()->Open(Args({5}));
    Boards()->LoadBoard(11);
    const size_t places = LoopbackGameWorld::BoardEntries(7001, u"Ayla", config.level).size();
    ASSERT_TRUE(NetTest::PumpUntil([places] { return Boards()->GetEntryCount() == static_cast<int32_t>(places); }));
    EXPECT_EQ(Utf8(Boards()->GetEntry(0).Name), "Rook");
    EXPECT_EQ(Boards()->GetEntry(0).Position, 1);
    const LeaderboardEntry own = Boards()->GetEntry(9);
    EXPECT_EQ(Utf8(own.Name), config.character);
    EXPECT_EQ(own.Position, 10);
    EXPECT_EQ(own.Level, static_cast<int16_t>(config.level));
    EXPECT_EQ(Boards()->GetTrailingEntry().Id, static_cast<uint32_t>(config.characterId)) << "the own entry follows the list";
    EXPECT_EQ(Boards()->GetTrailingEntry().Position, 10);

    LeaderboardMgr::RequestEntries(4, 110, static_cast<uint16_t>(places + 1));
    NetClient::Send(15, 102, false);
    const auto boardLines = [&world] {
        std::vector<std::string> lines;
        for (const std::string& line : world.GetLog())
            if (line.rfind("15/102", 0) == 0)
                lines.push_back(line);
        return lines;
    };
    ASSERT_TRUE(NetTest::PumpUntil([&boardLines] { return boardLines().size() >= 3; }));
    EXPECT_EQ(boardLines(), (std::vector<std::string>{"15/102 board 110 from 1: 12 entries", "15/102 board 110 from 13: 0 entries",
                                             "15/102 board: refused (0 bytes)"}));
    EXPECT_EQ(Boards()->GetEntryCount(), static_cast<int32_t>(places)) << "an empty later page adds nothing";
}

// The board files the demo's table bundle ships read into the board table and the ranking kinds
// (both boards open from the main screen); a file cut short or with bytes left over is refused
// whole and leaves the table as it was.
TEST_F(LeaderboardTest, TheShippedBoardFilesReadWholeOrNotAtAll)
{
    const std::vector<uint8_t> boards = BoardTableFile(BoardDemoRows());
    ASSERT_TRUE(BoardTableFiles::ReadBoards(0, boards.data(), boards.size()));
    ASSERT_EQ(BoardTable::get_Instance()->GetCount(), 2);
    EXPECT_EQ(BoardTable::get_Instance()->GetAt(1), BoardDemoRows()[1]);
    Boards()->Open(Args({0}));
    EXPECT_EQ(Menu(), (std::vector<std::string>{"1:1:0"})) << "one group line for the two boards";
    Boards()->ToggleGroup(nullptr, BoardDemo::kGroup, 0);
    EXPECT_EQ(Boards()->GetMenuItemCount(), 3) << "both boards open from the main screen";
    const std::vector<uint8_t> kinds = RankingKindTableFile(RankingKindDemoRows());
    ASSERT_TRUE(BoardTableFiles::ReadRankingKinds(0, kinds.data(), kinds.size()));
    EXPECT_EQ(RankingKind::get_Instance()->Get(BoardDemo::kSecondNumber).ScoreTextId, BoardDemo::kScoreText);

    std::vector<uint8_t> cut(boards.begin(), boards.end() - 1);
    std::vector<uint8_t> longer = boards;
    longer.push_back(0);
    BoardTable::get_Instance()->Store(nullptr);
    for (const std::vector<uint8_t>& damaged : {cut, longer})
    {
        EXPECT_FALSE(BoardTableFiles::ReadBoards(0, damaged.data(), damaged.size())) << damaged.size() << " bytes";
        EXPECT_EQ(BoardTable::get_Instance()->GetCount(), 0);
    }
    std::vector<uint8_t> cutKinds(kinds.begin(), kinds.end() - 2);
    EXPECT_FALSE(BoardTableFiles::ReadRankingKinds(0, cutKinds.data(), cutKinds.size()));
    RankingKind::DestroyInstance();
}

namespace
{
// Window 106 registered with its parts: a menu list pooling `menuRows` lines, an entry list, the
// marker and the description.
class LeaderboardWindowTest : public LeaderboardTest
{
protected:
    LeaderboardWindowTest()
    {
        RegisterLeaderboardClasses();
        RegisterLeaderboardWindowClasses();
        // A UI manager another test left behind keeps its windows.
        UIMgr::ResetStatics();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        NuvraEngine::GameObject* root = NewObject("Wi106Leaderboard");
        NuvraEngine::GameObject* menuObject = NewObject(LeaderboardWindow::kMenuListName, root);
        menu = menuObject->AddComponent<LoopScrollList>();
        menu->Configure(NewObject("Line", menuObject), 6);
        list = NewObject(LeaderboardWindow::kEntryListName, root)->AddComponent<LoopScrollList>();
        marker = NewObject(LeaderboardWindow::kMarkerName, root);
        description = NewObject(LeaderboardWindow::kDescriptionName, root);
        description->AddComponent<NuvraEngine::UI::Text>();
        detail = NewObject(LeaderboardWindow::kDetailName, root);
        empty = NewObject(LeaderboardWindow::kEmptyName, root);
        window = root->AddComponent<LeaderboardWindow>();
        window->InitWidgets();
        EXPECT_TRUE(ui->RegisterWindow(LeaderboardWindow::kWindowId, window));
    }
    ~LeaderboardWindowTest() override
    {
        CoroutineMgr::StopAll();
        UIMgr::ResetStatics();
    }

    UIMgr* ui = nullptr;
    LoopScrollList* menu = nullptr;
    LoopScrollList* list = nullptr;
    NuvraEngine::GameObject* marker = nullptr;
    NuvraEngine::GameObject* description = nullptr;
    NuvraEngine::GameObject* detail = nullptr;
    NuvraEngine::GameObject* empty = nullptr;
    LeaderboardWindow* window = nullptr;
};
} // namespace

TEST_F(LeaderboardWindowTest, Window106FollowsTheMenuTheSelectedBoardAndItsEntries)
{
    ASSERT_EQ(window->GetMenuList(), menu);
    EXPECT_FALSE(detail->get_activeSelf()) << "hidden at set-up";

    // Showing the window opens the boards: one menu line per group, then per opened board; the
    // first board's automatic selection is started.
    const int32_t routines = CoroutineMgr::get_Count();
    SentBy([this] { window->Show(Args({5})); });
    EXPECT_EQ(CoroutineMgr::get_Count(), routines + 1);
    CoroutineMgr::StopAll();
    EXPECT_TRUE(Boards()->IsOpened());
    EXPECT_EQ(menu->GetLineCount(), 3);
    Boards()->ToggleGroup(nullptr, 1, 0);
    EXPECT_EQ(menu->GetLineCount(), 5);

    // Board 12 carries the marker flag and a description; board 11 neither.
    SentBy([] { Boards()->SelectBoard(nullptr, 12, 0); });
    EXPECT_TRUE(marker->get_activeSelf());
    EXPECT_TRUE(description->get_activeSelf());
    EXPECT_EQ(Utf8(window->GetDescription()->get_text()), "The richest");
    // The entries of the reply: a line each, from the first.
    FrameWriter reply;
    reply.PutByte(4).PutUInt16(120).PutByte(2);
    PutEntry(reply, 1, 1, 90, u"Ann");
    PutEntry(reply, 2, 2, 80, u"Bo").PutByte(0);
    PutEntry(reply, 3, 9, 10, u"Me");
    list->SetLineCount(9);
    list->ScrollToLine(4);
    EXPECT_TRUE(DeliverEntries(reply.Body()));
    EXPECT_EQ(list->GetLineCount(), 2);
    EXPECT_EQ(list->GetFirstLine(), 0);
    EXPECT_TRUE(detail->get_activeSelf()) << "the board has entries";
    EXPECT_FALSE(empty->get_activeSelf());
    // A new board empties the list before its reply arrives.
    SentBy([] { Boards()->SelectBoard(nullptr, 11, 0); });
    EXPECT_EQ(list->GetLineCount(), 0);
    EXPECT_FALSE(detail->get_activeSelf());
    EXPECT_TRUE(empty->get_activeSelf());
    EXPECT_FALSE(marker->get_activeSelf());
    EXPECT_FALSE(description->get_activeSelf());

    // Closing the group takes its board lines off the menu; a hidden window's entry list stays.
    Boards()->ToggleGroup(nullptr, 1, 1);
    EXPECT_EQ(menu->GetLineCount(), 3);
    window->SetVisible(false);
    FrameWriter board11;
    board11.PutByte(4).PutUInt16(110).PutByte(2);
    PutEntry(board11, 1, 1, 90, u"Ann");
    PutEntry(board11, 2, 2, 80, u"Bo").PutByte(0);
    PutEntry(board11, 3, 9, 10, u"Me");
    EXPECT_TRUE(DeliverEntries(board11.Body()));
    EXPECT_EQ(Boards()->GetEntryCount(), 2);
    EXPECT_EQ(list->GetLineCount(), 0);
}

TEST_F(LeaderboardWindowTest, TheFirstBoardOfTheFirstGroupIsSelectedOnceTheMenuIsBuilt)
{
    using Lines = std::vector<std::string>;
    SentBy([this] { window->Show(Args({5})); });
    CoroutineMgr::StopAll();
    System::Collections::IEnumerator* routine = Boards()->NewAutoSelectRoutine(window->GetMenuList());
    // A short wait, then the line showing line 0 opens group 1, then its first board is chosen.
    ASSERT_TRUE(routine->MoveNext());
    EXPECT_NE(routine->get_Current(), nullptr);
    EXPECT_EQ(Menu(), (Lines{"1:1:0", "1:2:0", "1:3:0"}));
    ASSERT_TRUE(routine->MoveNext());
    EXPECT_EQ(Menu(), (Lines{"1:1:1", "2:11:0", "2:12:0", "1:2:0", "1:3:0"}));
    EXPECT_EQ(SentBy([routine] { EXPECT_FALSE(routine->MoveNext()); }), (Lines{"15/102 4 110 0 1 0", "15/101 4 110 0"}));
    EXPECT_EQ(Menu(), (Lines{"1:1:1", "2:11:1", "2:12:0", "1:2:0", "1:3:0"}));
    EXPECT_EQ(Boards()->GetCurrentRow().BoardId, 11);
    // Without menu lines, or once the menu list is gone, the routine ends at once.
    Boards()->Reset();
    EXPECT_FALSE(Boards()->NewAutoSelectRoutine(menu)->MoveNext());
    Boards()->RebuildMenuFromAllRows();
    CoroutineMgr::StopAll();
    routine = Boards()->NewAutoSelectRoutine(menu);
    ASSERT_TRUE(routine->MoveNext());
    NuvraEngine::Object::DestroyImmediate(menu);
    EXPECT_FALSE(routine->MoveNext());
}

TEST_F(LeaderboardWindowTest, Window106HearsTheBoardsOnlyWhileShownAndNotOnceDestroyed)
{
    // Registered but not shown: a menu built is not drawn and starts no selection.
    const int32_t routines = CoroutineMgr::get_Count();
    Boards()->Open(Args({5}));
    EXPECT_EQ(CoroutineMgr::get_Count(), routines);
    EXPECT_EQ(menu->GetLineCount(), 0);

    SentBy([this] { window->Show(Args({5})); });
    window->SetVisible(true);
    CoroutineMgr::StopAll();
    EXPECT_EQ(Boards()->Changes().GetListenerCount(), 1) << "shown twice, listed once";
    EXPECT_EQ(menu->GetLineCount(), 3);
    window->SetVisible(false);
    EXPECT_EQ(Boards()->Changes().GetListenerCount(), 0);
    Boards()->ToggleGroup(nullptr, 1, 0);
    EXPECT_EQ(menu->GetLineCount(), 3) << "a hidden window hears nothing";

    // Shown again: group 2 opens its one board line under the five.
    SentBy([this] { window->Show(Args({5})); });
    Boards()->ToggleGroup(nullptr, 2, 0);
    EXPECT_EQ(menu->GetLineCount(), 6);
    NuvraEngine::Object::DestroyImmediate(window->get_gameObject());
    EXPECT_EQ(Boards()->Changes().GetListenerCount(), 0);
    Boards()->ToggleGroup(nullptr, 2, 1);
    SentBy([] { Boards()->SelectBoard(nullptr, 12, 0); });
    EXPECT_EQ(Boards()->GetCurrentRow().BoardId, 12);
}

TEST_F(LeaderboardWindowTest, AShowWithoutArgumentsListsEveryBoardAndTheCloseButtonForgetsThem)
{
    // Every board of the table, whatever the last mode picked; hiding keeps the menu.
    Boards()->Open(Args({0}));
    ASSERT_EQ(Boards()->GetRowCount(), 2);
    SentBy([this] { window->Show(nullptr); });
    EXPECT_EQ(Boards()->GetRowCount(), 4);
    CoroutineMgr::StopAll();
    EXPECT_EQ(Menu(), (std::vector<std::string>{"1:1:0", "1:2:0", "1:3:0"}));
    EXPECT_EQ(menu->GetLineCount(), 3);
    window->SetVisible(false);
    EXPECT_EQ(Boards()->GetMenuItemCount(), 3);

    // The home button keeps the boards, the close button forgets them.
    ui->OpenWindow(LeaderboardWindow::kWindowId, Args({5}));
    CoroutineMgr::StopAll();
    ASSERT_TRUE(Boards()->IsOpened());
    window->OnBackToMain();
    EXPECT_TRUE(Boards()->IsOpened());
    ui->OpenWindow(LeaderboardWindow::kWindowId, Args({5}));
    CoroutineMgr::StopAll();
    window->OnClose();
    EXPECT_FALSE(ui->IsWindowVisible(LeaderboardWindow::kWindowId));
    EXPECT_FALSE(Boards()->IsOpened());
    EXPECT_EQ(Boards()->GetMenuItemCount(), 0);
}

TEST_F(LeaderboardWindowTest, TheRewardButtonShowsTheBoardsStepsOnlyWithFlagOneAndARewardId)
{
    // Board 41 has flag 1 and reward row 77; board 42 flag 1 without a reward; board 43 a reward
    // without flag 1.
    const BoardRow boards[] = {
        {41, 4, 900, 0, 4, 410, 77, 1}, {42, 4, 901, 0, 4, 420, 0, 1}, {43, 4, 902, 0, 4, 430, 77, 1 << 1}};
    auto* rows = System::ArrayOf<BoardRow>::New(3);
    for (int32_t i = 0; i < 3; ++i)
        rows->At(i) = boards[i];
    BoardTable::get_Instance()->Store(rows);
    StoreRewardRows({{77, {{501, 1}, {502, 2}}}});
    RewardListMgr::DestroyInstance();
    SentBy([this] { window->Show(Args({5})); });
    CoroutineMgr::StopAll();
    Boards()->OnOwnEntry(6, 300);
    for (uint16_t board : {42, 43})
    {
        SentBy([board] { Boards()->LoadBoard(board); });
        window->OpenRewards();
        EXPECT_EQ(RewardListMgr::get_Instance()->GetItemCount(), 0) << board;
        EXPECT_EQ(RewardListMgr::get_Instance()->GetStepCount(), 0) << board;
    }
    // The steps of row 77, measured against the player's own position on the board.
    SentBy([] { Boards()->LoadBoard(41); });
    Boards()->OnOwnEntry(6, 300);
    window->OpenRewards();
    EXPECT_EQ(RewardListMgr::get_Instance()->GetItemCount(), 2);
    EXPECT_EQ(RewardListMgr::get_Instance()->GetStepCount(), 6);
    RewardListMgr::DestroyInstance();
}
