// One battle against the loopback world: the request, the world's start reply, sides and start,
// the rounds played on the device in frames, the result report and the world's answer; the same
// seed gives the same result line every time; the world's wave stage brings its monster groups
// wave after wave; behind a game server gone bad the battle still ends once, or the session
// names why not.
#include "game/data/DataMgr.h"
#include "game/data/records/StageRow.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/net/RequestWaitMgr.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/game/features/battle/BattleFlowFixtures.h"
#include "tools/battle/BattleTableWriter.h"
#include "tools/battle/BattleWaveMonsters.h"
#include "tools/frames/FaultyGameProxy.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <memory>
#include <set>
#include <string>
#include <tuple>

namespace
{
class BattleSessionTest : public BattleFlowTest
{
protected:
    void SetUp() override
    {
        BattleFlowTest::SetUp();
        StoreFightTables();
        PlayerDataMgr::get_Instance()->SetPlayerId(7001);
        ASSERT_TRUE(server.Start());
        world = std::make_unique<LoopbackGameWorld>(server, GameWorldConfig{});
        ASSERT_TRUE(NetTest::ConnectLoopback(server));
    }
    void TearDown() override
    {
        NetClient::Close();
        world.reset();
        server.Stop();
        BattleFlowTest::TearDown();
    }

    // Requests the stage and plays frames of 0.1 s until the battle's result line is in; every
    // enemy unit seen on the grid goes into seen (unit id, cell, maximum HP).
    std::string PlayOneBattle(uint32_t stage = 70001)
    {
        mgr->SendBattleRequest(stage);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (mgr->GetLastResultLine() == nullptr && std::chrono::steady_clock::now() < deadline)
        {
            NetTest::PumpOnce();
            // The start sequence runs under the routine manager, frame by frame.
            Frame();
            BattleMgr::get_Instance()->Update();
            turns->Tick(0.1f);
            for (int32_t slot = 0; slot < BattleMgr::kSlotCount && mgr->IsBattleStarted(); ++slot)
            {
                const BattleManData* unit = mgr->GetFormationSlot(1, slot);
                if (unit != nullptr && unit->GetUnitId() != 0)
                    seen.insert({unit->GetUnitId(), slot, unit->GetMaxHp()});
            }
        }
        return mgr->GetLastResultLine() == nullptr ? "none" : System::String::ToUtf8(mgr->GetLastResultLine());
    }

    LoopbackGameServer server;
    std::unique_ptr<LoopbackGameWorld> world;
    std::set<std::tuple<uint16_t, int32_t, uint32_t>> seen;
};

TEST_F(BattleSessionTest, ABattleRunsFromTheRequestToTheWorldsResult)
{
    const std::string line = PlayOneBattle();
    EXPECT_EQ(line.rfind("Battle: stage 70001 result 1 rounds ", 0), 0u) << line;
    EXPECT_FALSE(mgr->IsInBattle());
    const std::vector<std::string> log = world->GetLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "5/1 battle 70001: started"), log.end());
    const auto report = std::find_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("5/2 report: ", 0) == 0; });
    ASSERT_NE(report, log.end());
    // The report's seconds are the line's.
    EXPECT_NE(line.find("elapsed " + report->substr(report->find("elapsed ") + 8, report->find(" s") - report->find("elapsed ") - 8)),
              std::string::npos)
        << *report;
}

// Stage 70002: the first wave's three monsters, the world's "next wave" after the first report,
// the second wave's one (its raised HP), then the win after the second report.
TEST_F(BattleSessionTest, TheWaveStageFightsItsMonsterGroupsInTurn)
{
    BattleTableWriter::StoreWaveMonsters();
    const std::string line = PlayOneBattle(BattleTableWriter::kWaveStageId);
    EXPECT_EQ(line.rfind("Battle: stage 70002 result 1 rounds ", 0), 0u) << line;
    EXPECT_FALSE(mgr->IsInBattle());
    using Seen = std::tuple<uint16_t, int32_t, uint32_t>;
    EXPECT_EQ(seen, (std::set<Seen>{{8010, 1, 1200}, {8010, 4, 1200}, {8020, 7, 800}, {8010, 4, 2000}}));
    const std::vector<std::string> log = world->GetLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "5/1 battle 70002: started, 2 waves");
    EXPECT_EQ(log[1].rfind("5/2 report: ", 0), 0u) << log[1];
    EXPECT_EQ(log[2].rfind("5/2 report: ", 0), 0u) << log[2];
    // A new battle of the stage starts with all its waves again.
    BattleMgr::ResetStatics();
    mgr = BattleMgr::Attach(NewObject("battle again"));
    EXPECT_EQ(PlayOneBattle(BattleTableWriter::kWaveStageId), line);
    EXPECT_EQ(world->GetLog().size(), 6u);
}

TEST_F(BattleSessionTest, TheSameSeedGivesTheSameResultLine)
{
    BattleTableWriter::StoreWaveMonsters();
    for (uint32_t stage : {70001u, BattleTableWriter::kWaveStageId})
    {
        const std::string first = PlayOneBattle(stage);
        ASSERT_NE(first, "none") << stage;
        for (int32_t run = 1; run < 10; ++run)
        {
            BattleMgr::ResetStatics();
            mgr = BattleMgr::Attach(NewObject("battle again"));
            EXPECT_EQ(PlayOneBattle(stage), first);
        }
        BattleMgr::ResetStatics();
        mgr = BattleMgr::Attach(NewObject("next stage"));
    }
}

// The world behind the faulty proxy: every frame twice, or the frames swapped in pairs (the start
// reply ahead of the battle modes, the start ahead of a side's list). The battle starts and ends
// with the world's result, each reply taken once (a second start or wave-end reply dropped with
// its line), or the session's one loss line says why it could not.
TEST_F(BattleSessionTest, BehindAFaultyServerTheBattleEndsOnceOrTheSessionNamesWhyNot)
{
    using Fault = FaultyGameProxy::Fault;
    struct Case
    {
        const char* name;
        Fault fault;
        std::vector<std::string> dropped;
    };
    const Case cases[] = {
        {"duplicated", Fault::kDuplicate,
         {"game server reply 5/1 answers no pending request; dropped",
          "game server reply 5/2 answers no pending request; dropped"}},
        {"reordered", Fault::kReorder, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NetClient::Close();
        FaultyGameProxy proxy;
        ASSERT_TRUE(proxy.Start(server.GetPort(), c.fault));
        NetClient::ResetLosses();
        // No request of an earlier test still waits: each reply answers this battle's requests.
        RequestWaitMgr::get_Instance()->ClearAll();
        LogCapture log;
        ASSERT_TRUE(NetTest::ConnectThrough(proxy));
        const size_t worldLogBefore = world->GetLog().size();
        const std::string line = PlayOneBattle();
        // Whatever the proxy still holds arrives before the lines are read.
        NetTest::PumpUntil([] { return false; }, 150, 0.0f);
        std::vector<std::string> dropped, lost;
        for (const CapturedMessage& message : log.Messages())
        {
            if (message.text.rfind("game server reply ", 0) == 0)
                dropped.push_back(message.text);
            if (message.text.rfind("game server connection lost: ", 0) == 0)
                lost.push_back(message.text);
        }
        const std::vector<std::string> worldLog = world->GetLog();
        EXPECT_EQ(std::count(worldLog.begin() + static_cast<std::ptrdiff_t>(worldLogBefore), worldLog.end(),
                             "5/1 battle 70001: started"),
                  1);
        if (NetClient::GetLossCount() != 0)
        {
            ASSERT_EQ(lost.size(), 1u);
            EXPECT_NE(lost[0], "game server connection lost: ");
        }
        else
        {
            EXPECT_EQ(line.rfind("Battle: stage 70001 result 1 rounds ", 0), 0u) << line;
            EXPECT_EQ(dropped, c.dropped);
        }
        BattleMgr::ResetStatics();
        mgr = BattleMgr::Attach(NewObject("battle again"));
    }
}

namespace
{
std::vector<std::string> g_FaultDialogs;

void KeepFaultDialog(System::String*, System::String* text, DialogCallback*, int32_t, DialogCallback*, int32_t,
                     System::String*, int32_t)
{
    g_FaultDialogs.push_back(System::String::ToUtf8(text));
}
} // namespace

// The world's scripted frame faults at the battle's request (its answer: the battle modes 5/100,
// the start reply, both sides and the start). A frame the client cannot read ends the session as
// a protocol error: the lost connection's dialog (text 28068) with the frame's header and what is
// wrong, one loss line, no battle. Frames swapped in pairs are still matched to their request by
// id: the battle runs to its result, also with every frame the world sends swapped with the next
// (across answers: the battle's pushes with the replies before and after them).
TEST_F(BattleSessionTest, TheWorldsFrameFaultsEndTheSessionWithTheirReasonOrTheBattleRuns)
{
    // The client started afresh, as the game starts it: the message no handler takes is named
    // again, also when an earlier run of this case in the process named it.
    NetClient::Init();
    auto* texts = System::ArrayOf<TextTable>::New(1);
    texts->At(0) = TextTable{28068, System::String::NewUtf8("Connection lost")};
    DataMgr::get_Instance()->StoreTextTable(texts);
    ResUpdateMgr::DialogHost host;
    host.showTwoButtonDialog = &KeepFaultDialog;
    ResUpdateMgr::SetDialogHost(host);
    const std::string unreadable = "unreadable frame from the game server ";
    struct Row
    {
        const char* mode;
        // The loss's reason; empty: the battle of the stage ends with its result.
        std::string reason;
        uint32_t stage = 70001;
        // The world's line (none: "fault 5/1 <mode>").
        const char* world = nullptr;
    };
    const Row rows[] = {
        {"shortlen", unreadable + "(group 5, message 100, length 4): length under the 6-byte header"},
        {"bad-magic", unreadable + "(group 5, message 100, length 17): bad magic 0xEDB3"},
        // The battle modes come whole; the bytes past them are no frame.
        {"oversize", unreadable + "(group 0, message 0, length 0): bad magic 0x0000"},
        // A message no handler takes is consumed (and named): the battle goes on.
        {"unknown-message", ""},
        {"reordered-pair", ""},
        // The start reply ahead of the modes, the waves ahead of the own side.
        {"reordered-pair", "", BattleTableWriter::kWaveStageId},
        {"reordered-pairs", "", 70001, "frames reordered-pairs\n"},
        {"reordered-pairs", "", BattleTableWriter::kWaveStageId, "frames reordered-pairs\n"},
    };
    BattleTableWriter::StoreWaveMonsters();
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.mode);
        NetClient::Close();
        world.reset();
        std::string error;
        const std::string worldFile = row.world != nullptr ? row.world : std::string("fault 5/1 ") + row.mode + "\n";
        const std::optional<GameWorldConfig> config = ParseGameWorld(worldFile, error);
        ASSERT_TRUE(config.has_value()) << error;
        world = std::make_unique<LoopbackGameWorld>(server, *config);
        NetClient::ResetLosses();
        RequestWaitMgr::get_Instance()->ClearAll();
        g_FaultDialogs.clear();
        LogCapture log;
        const int32_t swappedBefore = server.GetSwappedPairCount();
        ASSERT_TRUE(NetTest::ConnectLoopback(server));
        std::string line;
        if (row.reason.empty())
            line = PlayOneBattle(row.stage);
        else
        {
            mgr->SendBattleRequest(70001);
            ASSERT_TRUE(NetTest::PumpUntil([] { return NetClient::GetLossCount() > 0; }, 5000));
            NetTest::PumpUntil([] { return false; }, 100);
        }
        std::vector<std::string> lost;
        for (const CapturedMessage& message : log.Messages())
            if (message.text.rfind("game server connection lost: ", 0) == 0)
                lost.push_back(message.text);
        const std::vector<std::string> worldLog = world->GetLog();
        if (row.world == nullptr)
        {
            EXPECT_NE(std::find(worldLog.begin(), worldLog.end(), std::string("fault at 5/1: ") + row.mode),
                      worldLog.end())
                << ::testing::PrintToString(worldLog);
        }
        else
        {
            // The start, the sides and every round's reply came swapped.
            EXPECT_GE(server.GetSwappedPairCount() - swappedBefore, 3);
        }
        std::printf("%s: dialog [%s], log [%s], battle [%s]\n", row.mode,
                    g_FaultDialogs.empty() ? "" : g_FaultDialogs[0].c_str(), lost.empty() ? "" : lost[0].c_str(),
                    line.c_str());
        if (std::string(row.mode) == "unknown-message")
        {
            bool named = false;
            for (const CapturedMessage& message : log.Messages())
                named = named || message.text == "game server message 3/200 (2 bytes) has no handler; consumed";
            EXPECT_TRUE(named);
        }
        if (row.reason.empty())
        {
            EXPECT_EQ(line.rfind("Battle: stage " + std::to_string(row.stage) + " result 1 rounds ", 0), 0u) << line;
            EXPECT_TRUE(lost.empty());
            EXPECT_TRUE(g_FaultDialogs.empty());
            EXPECT_TRUE(NetClient::IsConnected());
        }
        else
        {
            EXPECT_FALSE(mgr->IsBattleStarted());
            EXPECT_FALSE(NetClient::HasSocket());
            EXPECT_EQ(lost, (std::vector<std::string>{"game server connection lost: " + row.reason}));
            EXPECT_EQ(NetClient::GetLossCount(), 1);
            EXPECT_EQ(g_FaultDialogs, (std::vector<std::string>{"Connection lost (" + row.reason + ")"}));
        }
        BattleMgr::ResetStatics();
        mgr = BattleMgr::Attach(NewObject("battle again"));
    }
    ResUpdateMgr::SetDialogHost(ResUpdateMgr::DialogHost{});
}
} // namespace
