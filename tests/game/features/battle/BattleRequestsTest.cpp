// The group-5 requests as the loopback game server receives them, byte for byte: the battle
// request, the round commands and the result report with the elapsed time.
#include "game/data/records/StageRow.h"
#include "game/features/battle/rules/RoundCommandList.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "game/features/battle/views/BattleWindow.h"
#include "tests/game/features/battle/BattleFlowFixtures.h"

#include <cmath>
#include <limits>

namespace
{
// Each test calls the battle manager and compares the frames that reach a loopback server, read
// one at a time in the order they were sent. Because of that order, a call that must send nothing
// is checked by the next frame being that of a later call. Set-up places two units a side and
// enters round 1, so commands can be recorded at once; units[0] and units[1] are own, units[2] and
// units[3] stand in enemy slots 3 and 4.
class BattleRequestsTest : public BattleFlowTest
{
protected:
    void SetUp() override
    {
        BattleFlowTest::SetUp();
        BattleTableWriter::StoreStages({{70001, 9001}});
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(NetTest::ConnectLoopback(server));
        units = PlaceLineUp({{0, 0, 1, 900, 50}, {0, 1, 2, 900, 40}, {1, 3, 3, 900, 60}, {1, 4, 4, 900, 60}});
        turns->AdvanceRound();
    }
    void TearDown() override
    {
        // The client closes its connection while the server still runs; only then does the server
        // stop and the base fixture reset the battle state.
        NetClient::Close();
        server.Stop();
        BattleFlowTest::TearDown();
    }

    std::string Next() { return NetTest::NextSentFrame(server); }

    LoopbackGameServer server;
    std::vector<BattleManData*> units;
};

TEST_F(BattleRequestsTest, TheBattleRequestSendsItsStageIdAndZeroSendsNothing)
{
    // A stage already set shows that the request for stage 0 leaves it alone as well as sending
    // nothing.
    mgr->SetStageId(5);
    mgr->SendBattleRequest(0);
    EXPECT_EQ(mgr->GetStageId(), 5);
    NetClient::SetStateFlag(0);
    mgr->SendBattleRequest(70001);
    // Numbers go low byte first: 70001 is 0x00011171, hence 71 11 01 00. Being the first frame
    // read, it also proves that stage 0 sent none.
    EXPECT_EQ(Next(), "5/1: 71 11 01 00");
    EXPECT_EQ(mgr->GetStageId(), 70001);
    EXPECT_EQ(NetClient::GetStateFlag(), 1);
    mgr->SendBattleRequestById(7);
    mgr->SendWaveRequest(258);
    BattleMgr::SendBattleNotice(3);
    EXPECT_EQ(Next(), "5/3: 07 00 00 00");
    EXPECT_EQ(Next(), "5/4: 02 01");
    EXPECT_EQ(Next(), "5/9: 03 00");
}

TEST_F(BattleRequestsTest, RoundCommandsGoOncePerRoundAndAnEmptyRoundIsSignedZero)
{
    mgr->RecordCommand(0, 0, 10, units[3]);
    // An enemy unit's command: the round request neither counts nor writes it.
    mgr->RecordCommand(1, 3, 12, units[0]);
    // A skill above 255 fills both of its bytes (80 01), and a null target gives target slot 0,
    // which no real slot has since slots are sent plus 1.
    mgr->RecordCommand(0, 1, 0x0180, nullptr);
    mgr->SendRoundCommands();
    // Two own commands: slot + 1, skill, target side (the server's numbering) + 1, slot + 1.
    EXPECT_EQ(Next(), "5/22: 02 01 0a 00 01 05 02 80 01 01 00");
    // A second call in the same round sends nothing, or its frame would be read below in place of
    // the empty round's.
    mgr->SendRoundCommands();
    mgr->SetResultSent(false);
    turns->AdvanceRound();
    mgr->SendRoundCommands();
    EXPECT_EQ(Next(), "5/22: 00");
    // With the sides swapped the same enemy target is sent as side 02 instead of 01; the slot byte
    // stays 05.
    mgr->SetSideSwap(true);
    mgr->SetResultSent(false);
    turns->AdvanceRound();
    mgr->RecordCommand(0, 0, 10, units[3]);
    mgr->SendRoundCommands();
    EXPECT_EQ(Next(), "5/22: 01 01 0a 00 02 05");
}

TEST_F(BattleRequestsTest, TheResultReportCarriesEveryRoundsCommandsAndTheElapsedSeconds)
{
    struct Case
    {
        float elapsed;
        const char* tail;
    };
    const Case cases[] = {{12.9f, "0c 00"}, {70000.7f, "ff ff"}, {0.0f, "00 00"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.elapsed);
        // Commands and time are restarted for each case; otherwise the count would grow past 3 and
        // the last case would not report 0 s after 70000.7 s.
        mgr->ClearCommands();
        mgr->SetBattleStarted(true);
        mgr->StartTimer();
        mgr->AddElapsed(c.elapsed);
        mgr->RecordCommand(0, 0, 10, units[3]);
        // Puts the first command one round before the other two, so the report must keep each
        // command's own round.
        turns->AdvanceRound();
        mgr->RecordCommand(0, 1, 11, nullptr);
        mgr->RecordCommand(1, 3, 12, nullptr);
        mgr->SendBattleResult();
        // Three commands counted, the two own ones written with their round numbers.
        const uint8_t round = turns->GetRound();
        // The round number keeps rising from case to case, so the text is built from it. In the
        // first case the rounds are 1 and 2: 03, then 01 01 0a 00 01 05, then 02 02 0b 00 01 00,
        // then 0c 00 for 12 s.
        char expected[128];
        std::snprintf(expected, sizeof expected, "5/2: 03 01 %02x 0a 00 01 05 02 %02x 0b 00 01 00 %s", round - 1,
                      round, c.tail);
        EXPECT_EQ(Next(), expected);
    }
}

TEST_F(BattleRequestsTest, ServerPacedRejectedAndAbandonedBattlesReportTheirOwnWay)
{
    // Before the battle has started no report goes out: the first frame read below is the
    // server-paced one.
    mgr->SendBattleResult();
    mgr->SetBattleStarted(true);
    mgr->SetServerPaced(true);
    mgr->RecordCommand(0, 0, 10, units[3]);
    mgr->SendBattleResult();
    // The server-paced report is empty although a command is recorded.
    EXPECT_EQ(Next(), "5/21:");
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kWaitingForServer);

    mgr->SetServerPaced(false);
    mgr->ForceEnd(2, 1);
    mgr->SendBattleResult();
    // The abandoned battle's report still carries the command recorded above, with its round
    // number, but no seconds at the end.
    EXPECT_EQ(Next(), "5/5: 01 01 01 0a 00 01 05");

    // A play time that is no time at all is refused: 5/6, and every later report too.
    mgr->ForceEnd(2, 0);
    mgr->ClearCommands();
    mgr->AddElapsed(std::numeric_limits<float>::quiet_NaN());
    mgr->SendBattleResult();
    EXPECT_EQ(Next(), "5/6:");
    EXPECT_EQ(mgr->GetResultState(), 2);
    mgr->SendBattleResult();
    EXPECT_EQ(Next(), "5/6:");
}

TEST(BattleElapsedReport, FloorsSaturatesAndRefusesNonTimes)
{
    // 65535.9 and 70000.7 sit on either side of the 16-bit limit. The clamp has to come before the
    // conversion, since converting an out-of-range float to an integer is undefined in C++. NaN
    // gives 0 here, while a battle with such a time reports 5/6 instead.
    const std::pair<float, uint16_t> cases[] = {
        {12.9f, 12},
        {70000.7f, 65535},
        {65535.9f, 65535},
        {0.4f, 0},
        {-3.0f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 65535},
    };
    for (const auto& [seconds, report] : cases)
        EXPECT_EQ(BattleMgr::ElapsedReport(seconds), report) << seconds;
}
} // namespace

namespace
{
// Serials in the order the caption hook was called. It outlives a single test, so it is cleared
// before each part that reads it.
std::vector<int32_t> g_Captioned;
}

TEST_F(BattleRequestsTest, AnAutomaticRoundShowsEachLivingOwnUnitsSkillOnTheScreen)
{
    StoreFightTables();
    BattleWindow::SetUnitCaption([](int32_t serial, System::String*) { g_Captioned.push_back(serial); });
    g_Captioned.clear();
    mgr->SetOwnUnitRange(0, 1);
    mgr->SetOwnUnitSerial(0, units[0]->GetSerial());
    mgr->SetOwnUnitSerial(1, units[1]->GetSerial());
    // A dead unit inside the own range, which must get no caption.
    units[1]->SetHp(0);
    // Without the battle screen nothing shows.
    mgr->SendRoundCommands();
    EXPECT_EQ(Next(), "5/22: 00");
    EXPECT_TRUE(g_Captioned.empty());
    auto* window = NewObject("battle window")->AddComponent<BattleWindow>();
    mgr->SetBattleWindow(window);
    // The window is both set on the manager and registered as a listener; both are undone at the
    // end of the test.
    mgr->ScreenChanges().AddListener(window);
    mgr->SetResultSent(false);
    turns->AdvanceRound();
    mgr->SendRoundCommands();
    EXPECT_EQ(Next(), "5/22: 00");
    EXPECT_EQ(g_Captioned, std::vector<int32_t>{units[0]->GetSerial()});
    // A round with the player's commands previews nothing.
    g_Captioned.clear();
    mgr->SetResultSent(false);
    turns->AdvanceRound();
    mgr->RecordCommand(0, 0, 10, units[3]);
    mgr->SendRoundCommands();
    EXPECT_EQ(Next(), "5/22: 01 01 0a 00 01 05");
    EXPECT_TRUE(g_Captioned.empty());
    mgr->ScreenChanges().RemoveListener(window);
    mgr->SetBattleWindow(nullptr);
    // The hook is static and would otherwise stay installed for later tests.
    BattleWindow::SetUnitCaption(nullptr);
}
