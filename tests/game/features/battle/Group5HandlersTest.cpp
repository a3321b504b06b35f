// The group-5 handlers, one table per group of messages: the bodies (written field by field by
// the frame writer) and the battle manager's state after them; short and hostile bodies too.
#include "engine/ui/Text.h"
#include "game/data/records/StageRow.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "game/features/battle/Group5Handlers.h"
#include "game/features/battle/views/BattleWindow.h"
#include "game/features/battle/ScriptTweenPlayer.h"
#include "game/features/battle/rules/RoundCommandList.h"
#include "game/features/flaggroups/FlagGroupMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/game/features/battle/BattleFlowFixtures.h"
#include "tests/support/CollectionsAlongside.h"
#include "tools/frames/BattleFrames.h"
#include "tools/frames/FrameWriter.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <set>
#include <string>

namespace
{
using BattleFrames::HeroSpec;
using BattleFrames::PlayerSpec;

// The reader starts at position 0 with the body's size as its length, so the position after the
// handler ran is the number of bytes it consumed.
Packet MakePacket(uint8_t subtype, const std::vector<uint8_t>& body)
{
    Packet packet{};
    packet.group = 5;
    packet.subtype = subtype;
    packet.body = PacketReader{0, static_cast<int32_t>(body.size()), NetTest::ManagedBytes(body)};
    return packet;
}

// Runs the subtype's handler as the dispatch does; answers how many body bytes it read.
int32_t Dispatch(uint8_t subtype, const std::vector<uint8_t>& body)
{
    Packet packet = MakePacket(subtype, body);
    PacketHandler handler = NetClient::GetHandler(5, subtype);
    EXPECT_NE(handler, nullptr) << "5/" << int(subtype);
    // EXPECT_NE does not stop the function, so this check keeps a missing handler from being
    // called. The result is then 0 bytes read.
    if (handler != nullptr)
        handler(packet);
    return packet.body.position;
}

// Table index 2, position 7 and step 3, in the order the body carries them. The store's seed text
// puts the position first and reads "7,2,3".
constexpr uint8_t kSeed[3] = {2, 7, 3};

// Adds the fight tables and one battle mode record to the battle flow fixture, and offers helpers
// to start a small battle and to look up a round's commands.
class Group5HandlersTest : public BattleFlowTest
{
protected:
    void SetUp() override
    {
        BattleFlowTest::SetUp();
        StoreFightTables();
        // The record's first byte, 4, is the kind that the start replies below name. Its bytes 5
        // and 6 are both 2, so tests can recognise a copy of this record by them.
        BattleModeRecord modes[1] = {{{4, 0, 0, 0, 0, 2, 2, 0, 0, 0}}};
        DataMgr::get_Instance()->SetBattleModes(modes, 1);
    }

    // A running battle of one unit a side.
    void StartRunningBattle()
    {
        mgr->ResetBattle();
        AddFormations({{0, 0, 1, 900, 50}, {1, 0, 2, 900, 40}});
        // ASSERT leaves this helper, not the test that called it. A failed start is reported, but
        // the calling test runs on.
        ASSERT_TRUE(mgr->StartBattleInPlace());
        ASSERT_TRUE(mgr->IsInBattle());
    }

    // Answers null when no list exists for the round, because a failed lookup leaves nothing
    // usable in the out parameter; callers must check before reading commands.
    RoundCommandList* Round(uint8_t round)
    {
        RoundCommandList* list = nullptr;
        mgr->GetRoundCommands()->TryGetValue(round, list);
        return list;
    }
};

TEST_F(Group5HandlersTest, TheStartReplyPreparesTheBattleOrShowsItsCode)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> body;
        // Number of body bytes the handler must consume, which shows where it stops.
        int32_t read;
        bool prepared;
        bool flag11;
        bool flag3;
    };
    const uint8_t kind = 4;
    // A full body has nine bytes: code, server paced, mode, kind, side swap, three seed bytes and
    // the reply byte. The refused rows carry all nine too, so a read count of 1 proves that the
    // handler stopped at the code.
    const Case cases[] = {
        {"code 8 reads nothing more", {8, 1, 11, kind, 1, 2, 7, 3, 9}, 1, false, false, false},
        {"code 9 reads nothing more", {9, 1, 11, kind, 1, 2, 7, 3, 9}, 1, false, false, false},
        {"an empty body is code 0", {}, 0, false, false, false},
        {"mode 11", BattleFrames::StartReply(1, 1, 11, kind, 1, kSeed, 9), 9, true, true, false},
        {"mode 3", BattleFrames::StartReply(1, 1, 3, kind, 1, kSeed, 9), 9, true, false, true},
        {"mode 5", BattleFrames::StartReply(1, 0, 5, kind, 0, kSeed, 9), 9, true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh turn manager for each row, so that the flag set by the mode 11 row cannot carry
        // over into the mode 3 row.
        BattleTurnMgr::ResetStatics();
        turns = BattleTurnMgr::Attach(NewObject("turns"));
        // Every kind byte starts as 9. Bytes 10 and 11, which the ten-byte table record does not
        // cover, can then read 0 below only if the start clears them.
        uint8_t stale[BattleMgr::kBattleKindBytes];
        std::fill(std::begin(stale), std::end(stale), uint8_t{9});
        mgr->SetBattleKind(stale);
        mgr->SetBattleMode(0);
        mgr->SetModeFlag3(false);
        mgr->SetReplyByte(0);
        // The pending request and the state flag are raised before each dispatch, so the checks
        // show that a refused or empty reply lowers them as well.
        mgr->SetRequestPending(true);
        NetClient::SetStateFlag(1);
        EXPECT_EQ(Dispatch(1, c.body), c.read);
        EXPECT_FALSE(mgr->IsRequestPending());
        EXPECT_EQ(NetClient::GetStateFlag(), 0);
        // The reply byte is the ninth and last of the body. It stays at the 0 set above when the
        // handler stops at the code.
        EXPECT_EQ(mgr->GetReplyByte(), c.prepared ? 9 : 0);
        EXPECT_EQ(turns->GetModeFlag11(), c.flag11);
        EXPECT_EQ(mgr->GetModeFlag3(), c.flag3);
        // What follows is filled in by a prepared start. The empty body also has no bytes 1, 2 and
        // 4 to compare with.
        if (!c.prepared)
            continue;
        EXPECT_EQ(mgr->IsServerPaced(), c.body[1] == 1);
        EXPECT_EQ(mgr->GetSideSwap(), c.body[4] == 1);
        EXPECT_EQ(mgr->GetBattleMode(), c.body[2]);
        // The kind's record from the mode table: speed 2 and auto on; the manager's record runs
        // two bytes past the table's ten, both 0 (an earlier battle's kind leaves nothing).
        EXPECT_EQ(mgr->GetBattleKindByte(0), 4);
        EXPECT_EQ(mgr->GetBattleKindByte(5), 2);
        EXPECT_EQ(mgr->GetBattleKindByte(10), 0);
        EXPECT_EQ(mgr->GetBattleKindByte(11), 0);
        const BattleSeedState seed = PlayerDataMgr::get_Instance()->GetBattleSeed();
        EXPECT_EQ(seed.tableIndex, 2);
        EXPECT_EQ(seed.position, 7);
        EXPECT_EQ(seed.step, 3);
        EXPECT_EQ(System::String::ToUtf8(store->GetSeedText()), "7,2,3");
    }
}

TEST_F(Group5HandlersTest, AStartWhileABattleRunsFinishesThatBattleFirst)
{
    // The main actor's model is refreshed first, while the battle still runs; a refused start
    // (code 2) refreshes nothing.
    static int s_Refreshed = 0;
    // Static, so that the lambda below can reach it without a capture.
    static bool s_RefreshedInBattle = false;
    // Function statics keep their values when the test is repeated in one process, so the counter
    // is set again here.
    s_Refreshed = 0;
    Group5Handlers::SetMainActorRefresh([] {
        ++s_Refreshed;
        // Samples the battle state at the moment of the call. Reading it after the dispatch would
        // not show whether the refresh came before the old battle ended.
        s_RefreshedInBattle = BattleMgr::get_Instance()->IsInBattle();
    });
    StartRunningBattle();
    // Only the code: the running battle still ends.
    Dispatch(1, {1});
    EXPECT_FALSE(mgr->IsBattleStarted());
    EXPECT_FALSE(mgr->IsInBattle());
    EXPECT_EQ(s_Refreshed, 1);
    EXPECT_TRUE(s_RefreshedInBattle);
    Dispatch(1, {2});
    EXPECT_EQ(s_Refreshed, 1);
    // The refresh hook is shared by the whole process; without this, later start replies would
    // still call the lambda.
    Group5Handlers::SetMainActorRefresh(nullptr);
}

TEST_F(Group5HandlersTest, AStartForAStageWithoutARowEndsWithTheStartFlagCleared)
{
    // 4242 has no stage row, while 70001 below has one. The same body is sent for both, so the
    // stage id alone decides the outcome.
    mgr->SetStageId(4242);
    mgr->SetRequestPending(true);
    mgr->SetReplyByte(0);
    Dispatch(1, BattleFrames::StartReply(1, 1, 5, 4, 0, kSeed, 9));
    EXPECT_FALSE(mgr->IsRequestPending());
    // The body carries reply byte 9 and a paced byte of 1. Neither is in force afterwards, so the
    // start ended before it took effect, yet the pending request was still cleared.
    EXPECT_EQ(mgr->GetReplyByte(), 0);
    EXPECT_FALSE(mgr->IsServerPaced());

    mgr->SetStageId(70001);
    Dispatch(1, BattleFrames::StartReply(1, 1, 5, 4, 0, kSeed, 9));
    EXPECT_EQ(mgr->GetReplyByte(), 9);
}

TEST_F(Group5HandlersTest, TheWaveEndReplyRecordsTheOutcomeOrGoesOn)
{
    struct Case
    {
        std::vector<uint8_t> body;
        // The expected result after the reply. With code 1 the second byte chooses between 2 (byte
        // 0) and 1 (byte 1); with code 2 it is 1.
        uint8_t result;
        bool running;
    };
    // Code 1 ends the battle and code 2 goes on to the next wave. Codes 0 and 4 leave the battle
    // running, but still set the result to 0.
    const Case cases[] = {
        {BattleFrames::WaveEnd(1, 0), 2, false}, {BattleFrames::WaveEnd(1, 1), 1, false},
        {BattleFrames::WaveEnd(2, 0), 1, true},  {{0}, 0, true},
        {{4}, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.body[0]));
        StartRunningBattle();
        // 7 is none of the expected results, so each row, including those expecting 0, shows that
        // the handler wrote the value.
        mgr->SetBattleResult(7);
        // Gives the round a command to lose; without it the empty list checked after code 2 would
        // prove nothing.
        mgr->RecordCommand(0, 0, 10, nullptr);
        Dispatch(2, c.body);
        EXPECT_EQ(mgr->GetBattleResult(), c.result);
        EXPECT_EQ(mgr->IsBattleStarted(), c.running);
        if (c.body[0] == 2)
        {
            // The next wave: the round's commands dropped and the fight started again on the
            // second wave's entry (the first wave's is 1).
            EXPECT_EQ(mgr->GetRoundCommands()->GetCount(), 0);
            EXPECT_EQ(mgr->GetRoundEntryIndex(), 2);
            EXPECT_EQ(turns->GetState(), BattleTurnMgr::kResolving);
        }
        // Three of the rows leave the battle running, so it is cleaned up before the next row
        // starts its own.
        mgr->CleanUpBattle();
    }
}

// The next wave counts the stage up and the open screen's banner names it (the title text formatted
// with the stage's name and numbers).
TEST_F(Group5HandlersTest, TheNextWaveShowsItsStageBannerOnTheOpenScreen)
{
    auto* texts = System::ArrayOf<TextTable>::New(1);
    // The placeholder {1} takes the stage number, so stage 5 would give the title "Stage 5".
    texts->At(0) = TextTable{BattleWindow::kStageTitleText, System::String::NewUtf8("Stage {1}")};
    DataMgr::get_Instance()->StoreTextTable(texts);
    auto* window = NewObject("battle window")->AddComponent<BattleWindow>();
    NuvraEngine::GameObject* banner = NewObject("banner");
    auto* title = NewObject("title")->AddComponent<NuvraEngine::UI::Text>();
    // Hidden first, so that being active after the message is the message's doing.
    banner->SetActive(false);
    // Just the banner object and its title are supplied. The null parts check that the screen
    // copes with the others being absent.
    window->SetBannerParts(banner, nullptr, nullptr, title, nullptr);
    mgr->SetBattleWindow(window);
    mgr->ScreenChanges().AddListener(window);
    StartRunningBattle();
    // Read before the dispatch, so the expectation is one more than the start value, whatever
    // stage the fixture begins on.
    const int32_t stage = mgr->GetStageNumber();
    Dispatch(2, BattleFrames::WaveEnd(2, 0));
    EXPECT_TRUE(banner->get_activeSelf());
    EXPECT_EQ(mgr->GetStageNumber(), stage + 1);
    EXPECT_EQ(System::String::ToUtf8(title->get_text()), "Stage " + std::to_string(stage + 1));
    mgr->CleanUpBattle();
    mgr->ScreenChanges().RemoveListener(window);
    mgr->SetBattleWindow(nullptr);
}

TEST_F(Group5HandlersTest, TheSharedResultTableHasItsTextsAndGaps)
{
    // Codes 11, 12, 18 and 22 are the gaps: they answer 0, although codes on both sides of them
    // have texts.
    const std::pair<uint8_t, uint32_t> cases[] = {{2, 21610},  {5, 21609},  {7, 21746},  {10, 21607},
                                                  {11, 0},     {12, 0},     {14, 980026}, {17, 980029},
                                                  {18, 0},     {20, 21677}, {21, 980030}, {22, 0}};
    for (const auto& [code, text] : cases)
        EXPECT_EQ(Group5Handlers::ResultText(code), text) << int(code);
}

TEST_F(Group5HandlersTest, TheOwnTeamAddsTheCoreBonusAbove100)
{
    struct Case
    {
        uint8_t percent;
        uint32_t attack;
        uint32_t speed;
    };
    // The percentage scales both values: at 110, attack 1000 becomes 1100 and speed 200 becomes
    // 220. At 100 both stay as they are in the record.
    const Case cases[] = {{100, 1000, 200}, {110, 1100, 220}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.percent));
        // Each message adds a formation, so the count of 1 below holds only when the list starts
        // empty.
        mgr->GetFormations(false)->Clear();
        auto* team = System::ArrayOf<BattleUnitState>::New(2);
        // The slot byte is 3, yet the unit is read from index 0 of the row below, so an index into
        // this row is not the unit's slot.
        team->Data()[0] = Record({0, 3, 1, 900, 200, 1, 1000});
        team->Data()[1] = Record({0, 255, 2, 900, 200, 1, 1000});
        PlayerDataMgr::get_Instance()->SetBattleTeam(team);
        Dispatch(36, BattleFrames::OwnTeam(c.percent));
        ASSERT_EQ(mgr->GetFormations(false)->GetCount(), 1);
        BattleMgr::UnitRow* row = (*mgr->GetFormations(false))[0];
        EXPECT_EQ(row->Data()[0]->GetAttribute(6), c.attack);
        EXPECT_EQ(row->Data()[0]->GetAttribute(11), c.speed);
        EXPECT_TRUE(row->Data()[0]->IsOwn());
        // Slot byte 255: no unit.
        EXPECT_EQ(row->Data()[1]->GetUnitId(), 0);
    }
}

TEST_F(Group5HandlersTest, ThePlayerListBuildsOneFormationOfItsSide)
{
    // Different from the listed player's 8800, so the message describes somebody other than the
    // local player.
    PlayerDataMgr::get_Instance()->SetPlayerId(7001);
    // Each entry begins with a slot byte and a unit id. The second one goes on with core id 4, HP
    // 1500 and the values of attributes 6, 10 and 11.
    const std::vector<HeroSpec> units = {{0, 21}, {3, 22, 4, 1500, 320, 90, 130}, {255, 23}, {10, 24}, {5, 25}};
    // The player's side byte is 3. Side swap is off, so the odd byte means the enemy side.
    Dispatch(35, BattleFrames::PlayerList(3, {{3, 8800, u"Rook", units}}));
    ASSERT_EQ(mgr->GetFormations(true)->GetCount(), 1);
    EXPECT_EQ(System::String::ToUtf8(mgr->GetOpponentName()), "Rook");
    BattleMgr::UnitRow* row = (*mgr->GetFormations(true))[0];
    // Slot bytes 0, 255 and 10 give no record; the others fill the row in list order.
    const BattleManData* first = row->Data()[0];
    EXPECT_EQ(first->GetUnitId(), 22);
    EXPECT_EQ(first->GetSide(), 1);
    // Slot bytes count from 1: byte 3 is slot 2, and byte 5 further down is slot 4.
    EXPECT_EQ(first->GetSlot(), 2);
    EXPECT_EQ(first->GetRecord().core.id, 4);
    EXPECT_EQ(first->GetMaxHp(), 1500u);
    EXPECT_EQ(first->GetHp(), 1500u);
    EXPECT_EQ(first->GetAttribute(6), 320u);
    EXPECT_EQ(first->GetAttribute(10), 90u);
    EXPECT_EQ(first->GetAttribute(11), 130u);
    EXPECT_EQ(first->GetRecord().effects.effectA.id, 10);
    EXPECT_EQ(first->GetRecord().effects.effectC.id, 128);
    // The second accepted unit lands at index 1 although its slot is 4. Code that needs the
    // position has to ask GetSlot, not use the row index.
    EXPECT_EQ(row->Data()[1]->GetUnitId(), 25);
    EXPECT_EQ(row->Data()[1]->GetSlot(), 4);
    EXPECT_EQ(row->Data()[2]->GetUnitId(), 0);
    // The three skipped entries leave no stored record either.
    EXPECT_EQ(store->GetUnitRecordsA()->GetCount(), 2);
    // The side marker named side 2: a round entry first.
    EXPECT_EQ(mgr->GetRoundEntries()->GetCount(), 1);
}

TEST_F(Group5HandlersTest, TheSideByteMapsBySideSwap)
{
    struct Case
    {
        uint8_t side;
        bool sideSwap;
        bool enemy;
        int32_t ownFirst;
    };
    // sideSwap 0: odd bytes are the enemy, even bytes the own side; sideSwap 1: the byte itself.
    const Case cases[] = {{3, false, true, 0}, {2, false, false, 0}, {1, false, true, 0},
                          {1, true, false, 0}, {2, true, true, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.side) + (c.sideSwap ? " swapped" : ""));
        // Both sides are emptied, because each row expects one formation on one side and none on
        // the other.
        mgr->GetFormations(false)->Clear();
        mgr->GetFormations(true)->Clear();
        mgr->SetSideSwap(c.sideSwap);
        // The same id as the player in the message, which makes the units the local player's own
        // when they land on the own side.
        PlayerDataMgr::get_Instance()->SetPlayerId(7001);
        Dispatch(35, BattleFrames::PlayerList(0, {{c.side, 7001, u"Ayla", {{1, 3}, {2, 31}}}}));
        EXPECT_EQ(mgr->GetFormations(true)->GetCount(), c.enemy ? 1 : 0);
        EXPECT_EQ(mgr->GetFormations(false)->GetCount(), c.enemy ? 0 : 1);
        if (!c.enemy)
        {
            // The local player's records are the own range; a player character takes its name.
            EXPECT_EQ(mgr->GetOwnUnitFirst(), 0);
            // Two units were listed, so the range is 0 to 1, both ends included.
            EXPECT_EQ(mgr->GetOwnUnitLast(), 1);
            BattleMgr::UnitRow* row = (*mgr->GetFormations(false))[0];
            // Unit id 3 is a player character and takes the player's name from the message.
            EXPECT_EQ(System::String::ToUtf8(row->Data()[0]->GetRecord().name), "Ayla");
            EXPECT_TRUE(row->Data()[1]->IsOwn());
        }
    }
}

TEST_F(Group5HandlersTest, CountsBeyondTheBodyAreBoundedBeforeAnythingIsMade)
{
    // 200 players announced, one written; 255 units announced, two written.
    std::vector<uint8_t> body = BattleFrames::PlayerList(3, {{3, 8800, u"Rook", {{1, 21}, {2, 22}}}});
    // Byte 1 of the body is the number of players.
    body[1] = 200;
    // Index 39 is the first player's unit count: two leading bytes, then the side byte, four bytes
    // of player id and 32 bytes of name come before it.
    body[2 + 1 + 4 + 32] = 255;
    Dispatch(35, body);
    ASSERT_EQ(mgr->GetFormations(true)->GetCount(), 1);
    BattleMgr::UnitRow* row = (*mgr->GetFormations(true))[0];
    // The two units really present are built as usual; the inflated counts add no further ones.
    EXPECT_EQ(row->Data()[0]->GetUnitId(), 21);
    EXPECT_EQ(row->Data()[1]->GetUnitId(), 22);
    EXPECT_EQ(row->Data()[2]->GetUnitId(), 0);

    // A round of 255 actions with three bytes left plays an empty round.
    turns->AdvanceRound();
    // The state is moved to the command phase first, so that kResolving below can come only from
    // the message.
    turns->EnterCommandPhase();
    // Code 2, a count of 255, and then three bytes, which are too few for one action.
    Dispatch(20, {2, 255, 1, 1, 0});
    // No action was recorded, so the round has no command list at all rather than an empty one.
    EXPECT_EQ(Round(1), nullptr);
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kResolving);
}

TEST_F(Group5HandlersTest, RoundMessagesRecordTheServersActionsAndPlay)
{
    // Slots 0 to 2 are filled on side 0 and slots 0 and 1 on side 1. Skill 251 ordered by side 0
    // slot 0 therefore reaches exactly two other units.
    PlaceLineUp({{0, 0, 1, 900, 50}, {0, 1, 2, 900, 40}, {0, 2, 3, 900, 40}, {1, 0, 4, 900, 60}, {1, 1, 5, 900, 60}});
    struct Case
    {
        const char* name;
        uint8_t subtype;
        std::vector<uint8_t> body;
        // The round's commands as side:slot skill target, and whether the round was played.
        std::string commands;
        bool played;
    };
    // Side and slot bytes are mapped before recording: {2, 2, 13} becomes side 0, slot 1, skill
    // 13. In the first 5/24 body the second action is 1, 2, 0, 0, 4, 5: side 1, slot 1, default
    // skill 10, and a target whose even side byte 4 gives side 0 and whose slot byte 5 gives slot
    // 4.
    const Case cases[] = {
        {"code 2 with count 0 still plays", 20, BattleFrames::Round(2, {}), "", true},
        {"code 3 reads nothing", 20, {3, 1, 1, 1, 0}, "", false},
        {"code 2 entries, slot 0 and 10 skipped", 20,
         BattleFrames::Round(2, {{1, 1, 12}, {2, 2, 13}, {1, 0, 14}, {1, 10, 15}}), "1:0 12 - 0:1 13 -", true},
        {"5/24: slot 0 does nothing, skill 0 is the default", 24, {1, 0, 9, 0, 1, 1, 2, 0, 0, 4, 5}, "1:1 10 0:4", false},
        {"5/24: skill 251 orders every other living unit", 24, {2, 1, 251, 0, 1, 1, 0, 0, 0, 0, 0},
         "0:1 128 - 0:2 128 -", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Drops the previous row's commands; the advance that follows also gives each row a round
        // of its own.
        mgr->ClearCommands();
        turns->AdvanceRound();
        turns->EnterCommandPhase();
        Dispatch(c.subtype, c.body);
        std::string commands;
        // A missing list and an empty one both give the empty string, so rows expecting "" do not
        // tell the two apart.
        if (RoundCommandList* round = Round(turns->GetRound()))
            for (int32_t i = 0; i < round->commands->GetCount(); ++i)
            {
                const RoundCommand r = (*round->commands)[i];
                // Writes one command as side:slot, skill and target. A target side of 255 stands
                // for no target and is printed as "-".
                commands += (commands.empty() ? "" : " ") + std::to_string(r.side) + ":" + std::to_string(r.slot) +
                            " " + std::to_string(r.skillId) + " " +
                            (r.targetSide == 255 ? std::string("-")
                                                 : std::to_string(r.targetSide) + ":" + std::to_string(r.targetSlot));
            }
        EXPECT_EQ(commands, c.commands);
        // The 5/24 rows record commands but must leave the round unplayed, so a state of
        // kResolving there would be a failure.
        EXPECT_EQ(turns->GetState() == BattleTurnMgr::kResolving, c.played);
    }
}

TEST_F(Group5HandlersTest, OtherRepliesKeepTheFirstModeAndSetTheOptions)
{
    FrameWriter modes;
    modes.PutByte(2);
    // Both records name kind 3, with 1s in the first and 2s in the second. Byte 9 reading 1 shows
    // that the later duplicate was ignored.
    modes.PutBytes({3, 1, 1, 1, 1, 1, 1, 1, 1, 1}).PutBytes({3, 2, 2, 2, 2, 2, 2, 2, 2, 2});
    Dispatch(100, modes.Body());
    EXPECT_EQ(DataMgr::get_Instance()->GetBattleMode(3).bytes[9], 1);
    // SetUp gave mode 4 the value 2 in byte 5. The reply does not list mode 4, so the 0 shows that
    // a reply replaces the whole table instead of adding to it.
    EXPECT_EQ(DataMgr::get_Instance()->GetBattleMode(4).bytes[5], 0);
    // A count of 0 is a valid reply and empties the table.
    Dispatch(100, {0});
    EXPECT_EQ(DataMgr::get_Instance()->GetBattleMode(3).bytes[9], 0);
    // A cut record is still installed, its missing bytes 0.
    Dispatch(100, {1, 6, 9});
    EXPECT_EQ(DataMgr::get_Instance()->GetBattleMode(6).bytes[1], 9);

    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // The rows alternate on and off, so each one has to change the flags. An empty body switches
    // them off just as code 2 does.
    const std::pair<std::vector<uint8_t>, bool> options[] = {{{1}, true}, {{2}, false}, {{1}, true}, {{}, false}};
    for (const auto& [body, on] : options)
    {
        Dispatch(200, body);
        Dispatch(201, body);
        EXPECT_EQ(player->GetOptionFlagA(), on);
        EXPECT_EQ(player->GetOptionFlagB(), on);
    }
}

// The stage groups of the fixture: 71 (602 in cells 0 and 2, cell 2 with HP 2500 and death value
// 9; 603 in cell 7), 72 (602 in cell 4), 73 (a monster without model definition in cell 3).
TEST_F(Group5HandlersTest, StageWavesAreTheMonsterGroupsOfTheirIdsWithTheirMarks)
{
    StoreMonsterGroups();
    struct Case
    {
        const char* what;
        std::vector<uint8_t> body;
        int32_t waves;
        // Per wave, the cells whose units are marked (-1 ends).
        std::vector<std::vector<int32_t>> marked;
    };
    // The row with count 200 has bytes for a single wave after the count, so one wave is made.
    const Case cases[] = {
        {"no waves", BattleFrames::StageWaves({}), 0, {}},
        {"marks 1 and 0 both name cell 0, 10 names none",
         BattleFrames::StageWaves({{71, {1, 0}}, {72, {10}}, {72, {5}}}), 3, {{0}, {}, {4}}},
        {"an unknown stage is a wave of empty cells", BattleFrames::StageWaves({{99, {}}}), 1, {{}}},
        {"a count past the body reads only the waves there", {0, 200, 71, 0, 0}, 1, {{}}},
        {"a body cut inside the count", {0}, 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The counts below are expected for each row by itself, so round entries and enemy
        // formations must both start from nothing.
        mgr->ResetBattle();
        mgr->GetFormations(true)->Clear();
        Dispatch(31, c.body);
        ASSERT_EQ(mgr->GetFormations(true)->GetCount(), c.waves);
        ASSERT_EQ(mgr->GetRoundEntries()->GetCount(), c.waves);
        for (int32_t w = 0; w < c.waves; ++w)
        {
            BattleMgr::UnitRow* row = (*mgr->GetFormations(true))[w];
            for (int32_t cell = 0; cell < BattleMgr::kSlotCount; ++cell)
            {
                const bool marked = std::find(c.marked[w].begin(), c.marked[w].end(), cell) != c.marked[w].end();
                // Every cell is compared, unmarked ones too, so a mark that lands in a wrong cell
                // fails as well.
                EXPECT_EQ(row->Data()[cell]->GetRecord().flag1, marked) << w << ":" << cell;
            }
        }
    }

    // Group 71 as a wave: its monsters, the overrides, the stage value copied also when 0.
    mgr->GetFormations(true)->Clear();
    Dispatch(31, BattleFrames::StageWaves({{71, {}}}));
    BattleMgr::UnitRow* row = (*mgr->GetFormations(true))[0];
    // Round entries are numbered from 1, so passing the count fetches the latest one, the entry
    // this wave just added.
    EXPECT_EQ(mgr->GetRoundEntry(mgr->GetRoundEntries()->GetCount()), (BattleRoundEntry{1, 21010, 21011}));
    EXPECT_EQ(row->Data()[0]->GetUnitId(), 7002);
    EXPECT_EQ(row->Data()[0]->GetSide(), 1);
    EXPECT_EQ(row->Data()[0]->GetRecord().valueB, 0);
    // Cell 2 has HP 2500 and a death value of 9 from the group, while cell 0 holds the same
    // monster without those overrides.
    EXPECT_EQ(row->Data()[2]->GetMaxHp(), 2500u);
    EXPECT_EQ(row->Data()[2]->GetRecord().valueB, 9);
    EXPECT_EQ(row->Data()[7]->GetUnitId(), 7003);
    // The group names no monster for cell 1, so the cell exists with unit id 0.
    EXPECT_EQ(row->Data()[1]->GetUnitId(), 0);
}

TEST_F(Group5HandlersTest, AHeldUnitStartsWithItsValueAndTheStageValueStaysTheBuiltOne)
{
    StoreMonsterGroups();
    struct Case
    {
        uint8_t held;
        uint32_t hpCell2;
        uint32_t hpCell0;
    };
    // Held byte 3 names cell 2; 0 and 10 name no cell, so every unit starts full.
    const Case cases[] = {{3, 700, 1000}, {1, 2500, 700}, {0, 2500, 1000}, {10, 2500, 1000}};
    // The held value is 700. Byte 3 puts it on cell 2 and leaves cell 0 at 1000; byte 1 puts it on
    // cell 0 and leaves cell 2 at 2500.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.held));
        mgr->GetFormations(true)->Clear();
        // Set outside any valid range, so that the 0 and 1 checked below must come from this
        // message.
        mgr->SetOwnUnitRange(-1, -1);
        Dispatch(34, BattleFrames::HeldUnitWave(71, c.held, 700));
        ASSERT_EQ(mgr->GetFormations(true)->GetCount(), 1);
        BattleMgr::UnitRow* row = (*mgr->GetFormations(true))[0];
        EXPECT_EQ(row->Data()[2]->GetHp(), c.hpCell2);
        EXPECT_EQ(row->Data()[0]->GetHp(), c.hpCell0);
        // The same cell of group 71 has the death value 9 when it arrives as a stage wave. A
        // held-unit wave does not copy it.
        EXPECT_EQ(row->Data()[2]->GetRecord().valueB, 0);
        EXPECT_EQ(mgr->GetOwnUnitFirst(), 0);
        EXPECT_EQ(mgr->GetOwnUnitLast(), 1);
    }
}

TEST_F(Group5HandlersTest, AnExplicitWavePlacesEachMonsterInItsCell)
{
    StoreMonsterGroups();
    // Slot bytes 1 and 5 fill cells 0 and 4; 10 is outside the grid and 604 cannot be built,
    // but their bytes are read all the same.
    const std::vector<uint8_t> body = BattleFrames::ExplicitWave(
        40, {{1, 602, 602, 1}, {10, 602, 602, 0}, {4, 604, 604, 0}, {5, 603, 603, 0}});
    // Reading to the very end confirms that a rejected entry does not stop the loop or shift the
    // entries after it.
    EXPECT_EQ(Dispatch(32, body), static_cast<int32_t>(body.size()));
    ASSERT_EQ(mgr->GetFormations(true)->GetCount(), 1);
    EXPECT_EQ(mgr->GetRoundEntries()->GetCount(), 1);
    BattleMgr::UnitRow* row = (*mgr->GetFormations(true))[0];
    EXPECT_EQ(row->Data()[0]->GetUnitId(), 7002);
    EXPECT_TRUE(row->Data()[0]->GetRecord().flag1);
    EXPECT_EQ(row->Data()[4]->GetUnitId(), 7003);
    EXPECT_FALSE(row->Data()[4]->GetRecord().flag1);
    // Slot byte 4 would have been this cell, but monster 604 cannot be built, so the cell stays
    // without a unit.
    EXPECT_EQ(row->Data()[3]->GetUnitId(), 0);
    // Two of the four entries were built, and the rejected ones leave no record behind.
    EXPECT_EQ(store->GetUnitRecordsA()->GetCount(), 2);
}

TEST_F(Group5HandlersTest, FightEntriesAreKeptWithOnlyWhatTheyCarry)
{
    // The five numbers of an entry become indexA, indexB, word1, attr1 and attr4, as the checks
    // below follow them.
    Dispatch(211, BattleFrames::FightEntries({{2, 5, 31, 480, 3000}, {1, 1, 0, 0, 0}}));
    ASSERT_EQ(store->GetUnitRecordsB()->GetCount(), 2);
    const BattleUnitState first = (*store->GetUnitRecordsB())[0].record;
    EXPECT_EQ(first.indexA, 2);
    EXPECT_EQ(first.indexB, 5);
    EXPECT_EQ(first.word1, 31);
    EXPECT_EQ(first.core.attrs.attr1, 480);
    EXPECT_EQ(first.core.attrs.attr4, 3000);
    // Fields the message does not carry stay 0 instead of being filled from unit tables.
    EXPECT_EQ(first.core.id, 0);
    EXPECT_EQ(first.effects.effectA.id, 0);
    // A count past the body keeps only the whole entries there; a missing count keeps none.
    std::vector<uint8_t> cut = BattleFrames::FightEntries({{2, 5, 31, 480, 3000}, {1, 1, 0, 0, 0}});
    // Byte 0 is the count. With 9 announced and the last byte removed, the first entry is whole
    // and the second is one byte short.
    cut[0] = 9;
    cut.resize(cut.size() - 1);
    Dispatch(211, cut);
    // Messages append: the two entries from before plus the one whole entry of the cut body make
    // 3.
    EXPECT_EQ(store->GetUnitRecordsB()->GetCount(), 3);
    Dispatch(211, {});
    EXPECT_EQ(store->GetUnitRecordsB()->GetCount(), 3);
}

TEST_F(Group5HandlersTest, FightEntriesKeepTheirEffectArraysThroughCollections)
{
    // Collections on another thread land while the entries are read, when the entries read so far
    // are held by the handler alone: each must reach the store with its own effect array.
    CollectionsAlongside collections;
    constexpr int32_t kEntries = 200;
    // The entries are identical, so the address of its effect array is what tells one from
    // another.
    const std::vector<uint8_t> body =
        BattleFrames::FightEntries(std::vector<BattleFrames::FightEntrySpec>(kEntries, {1, 2, 7, 100, 900}));
    int32_t shared = 0;
    int32_t broken = 0;
    // Repeated because a collection has to land in the middle of a read; the loop stops at the
    // first bad pass.
    for (int32_t pass = 0; pass < 50 && shared == 0 && broken == 0; ++pass)
    {
        // Empties the store, so that each pass expects exactly 200 entries and compares only
        // arrays made in that pass.
        store->ClearAll();
        Dispatch(211, body);
        ASSERT_EQ(store->GetUnitRecordsB()->GetCount(), kEntries);
        // All 200 records are still in the store while the addresses are gathered, so an address
        // seen twice means one array shared by two entries.
        std::set<const void*> arrays;
        for (int32_t i = 0; i < kEntries; ++i)
        {
            const BattleUnitState& record = (*store->GetUnitRecordsB())[i].record;
            const System::ArrayOf<BattleEffectEntry>* effects = record.effects.effects;
            // An intact entry has an effect array of full length, a name that is present but
            // empty, and the 7 it was sent with in word1.
            if (effects == nullptr || effects->GetLength() != BattleEffectSet::kEffectCount ||
                record.name == nullptr || record.name->GetLength() != 0 || record.word1 != 7)
                ++broken;
            else if (!arrays.insert(effects).second)
                ++shared;
        }
    }
    // At least one collection must have run alongside; otherwise the two checks below would pass
    // without having tested anything.
    EXPECT_GT(collections.Stop(), 0u);
    EXPECT_EQ(shared, 0) << "effect arrays handed to two entries";
    EXPECT_EQ(broken, 0);
}

TEST_F(Group5HandlersTest, OneSidesReceivedUnitsFillCellsInListOrderWithThePlayersName)
{
    struct Case
    {
        uint8_t sideByte;
        bool sideSwap;
        bool enemy;
    };
    // Without sideSwap an even byte is the own side; with it the byte itself (2: the enemy).
    const Case cases[] = {{2, true, true}, {2, false, false}, {3, false, true}, {1, true, false}};
    // Slot bytes 0 and 10 are skipped but keep their place; id 3 is a player character, 40 not.
    const std::vector<HeroSpec> units = {{0, 3}, {5, 3, 2, 1800}, {10, 3}, {1, 40}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.sideByte) + (c.sideSwap ? " swapped" : ""));
        mgr->ResetBattle();
        mgr->GetFormations(false)->Clear();
        mgr->GetFormations(true)->Clear();
        // A name left over from earlier, which shows that units for the own side clear the
        // opponent's name instead of leaving it.
        mgr->SetOpponentName(System::String::NewUtf8("earlier"));
        mgr->SetSideSwap(c.sideSwap);
        Dispatch(33, BattleFrames::SideUnits(c.sideByte, units, u"Rook"));
        ASSERT_EQ(mgr->GetFormations(c.enemy)->GetCount(), 1);
        EXPECT_EQ(mgr->GetFormations(!c.enemy)->GetCount(), 0);
        EXPECT_EQ(System::String::ToUtf8(mgr->GetOpponentName()), c.enemy ? "Rook" : "");
        // Only units on the enemy side bring a round entry with them.
        EXPECT_EQ(mgr->GetRoundEntries()->GetCount(), c.enemy ? 1 : 0);
        BattleMgr::UnitRow* row = (*mgr->GetFormations(c.enemy))[0];
        // The entry with slot byte 0 came first in the list. It leaves index 0 empty rather than
        // letting the next unit move up.
        EXPECT_EQ(row->Data()[0]->GetUnitId(), 0);
        EXPECT_EQ(row->Data()[1]->GetUnitId(), 3);
        EXPECT_EQ(row->Data()[1]->GetSlot(), 4);
        EXPECT_EQ(row->Data()[1]->GetMaxHp(), 1800u);
        EXPECT_EQ(System::String::ToUtf8(row->Data()[1]->GetRecord().name), "Rook");
        EXPECT_EQ(row->Data()[1]->IsOwn(), !c.enemy);
        EXPECT_EQ(row->Data()[2]->GetUnitId(), 0);
        EXPECT_EQ(row->Data()[3]->GetUnitId(), 40);
        // Id 40 is not a player character, so it keeps a name other than the player's.
        EXPECT_NE(System::String::ToUtf8(row->Data()[3]->GetRecord().name), "Rook");
    }
}

TEST_F(Group5HandlersTest, AnOpponentBattleCarriesBothSidesAndStartsItself)
{
    // An empty name after cleaning: player characters show text 21171.
    const std::vector<uint8_t> body = BattleFrames::OpponentBattle(
        1, 4, kSeed, {{1, 2, 3, 1500, 500, 100, 120}, {7, 5, 3, 1500, 500, 100, 110}}, u"",
        {{5, 9, 3, 900, 200, 100, 90}, {0, 4}}, u"Rook");
    EXPECT_EQ(Dispatch(52, body), static_cast<int32_t>(body.size()));
    EXPECT_TRUE(mgr->IsBattleStarted());
    // The message alone begins the start; the rest of it is completed here so that the formation
    // cells can be inspected.
    EXPECT_TRUE(mgr->FinishStartInPlace());
    EXPECT_EQ(mgr->GetBattleMode(), 5);
    EXPECT_FALSE(mgr->IsServerPaced());
    // Byte 6 of the mode record stored in SetUp, which shows that the kind was looked up in the
    // table.
    EXPECT_EQ(mgr->GetBattleKindByte(6), 2);
    const BattleSeedState seed = PlayerDataMgr::get_Instance()->GetBattleSeed();
    EXPECT_EQ(seed.tableIndex, kSeed[0]);
    EXPECT_EQ(mgr->GetRoundEntryCount(), 1);
    // Units stand in the cells of their slots.
    EXPECT_EQ(mgr->GetFormationSlot(0, 0)->GetUnitId(), 2);
    // Slot byte 7 means cell 6, though the unit is second in the list. This message places units
    // by slot, unlike the one-side message 5/33.
    EXPECT_EQ(mgr->GetFormationSlot(0, 6)->GetUnitId(), 5);
    EXPECT_EQ(System::String::ToUtf8(mgr->GetFormationSlot(0, 0)->GetRecord().name),
              System::String::ToUtf8(TextUtil::GetText(21171)));
    EXPECT_EQ(mgr->GetFormationSlot(1, 4)->GetUnitId(), 9);
    EXPECT_EQ(System::String::ToUtf8(mgr->GetFormationSlot(1, 4)->GetRecord().name), "Rook");
    // The opponent's second entry has slot byte 0 and is not placed, so one unit is alive.
    EXPECT_EQ(mgr->GetLivingCount(1), 1);
    // The fight is resolved on the device; the server's wave-end reply ends it.
    RunToEnd(0.1f, 3000);
    // The result is already known here, before any reply from the server has arrived.
    EXPECT_NE(mgr->GetBattleResult(), 0);
    Dispatch(2, BattleFrames::WaveEnd(1, 1));
    RunToEnd();
    EXPECT_FALSE(mgr->IsBattleStarted());

    // Any other code changes nothing; a body cut inside the second list places only the whole
    // entries there (none).
    Dispatch(52, BattleFrames::OpponentBattle(2, 4, kSeed, {}, u"", {}, u""));
    EXPECT_FALSE(mgr->IsBattleStarted());
    std::vector<uint8_t> cut = body;
    // Cuts far enough back to reach into the opponent's list while the own side's entries stay
    // whole, as unit 5 in cell 6 confirms below.
    cut.resize(cut.size() - 115);
    Dispatch(52, cut);
    EXPECT_TRUE(mgr->IsBattleStarted());
    mgr->FinishStartInPlace();
    EXPECT_EQ(mgr->GetFormationSlot(0, 6)->GetUnitId(), 5);
    // The battle still starts, with no living opponent, because the cut list holds no complete
    // entry.
    EXPECT_EQ(mgr->GetLivingCount(1), 0);
    mgr->CleanUpBattle();
}

TEST_F(Group5HandlersTest, AConfirmedFlagGroupSetsItsPlayerFlags)
{
    // The flags 3 and 10 are deliberately not adjacent, so that setting a whole range would be
    // noticed at flag 4.
    auto* flags = System::ArrayOf<int32_t>::New(2);
    flags->At(0) = 3;
    flags->At(1) = 10;
    FlagGroup* group = Runtime::New<FlagGroup>();
    group->Init(40, flags);
    FlagGroupMgr::get_Instance()->AddGroup(group);
    struct Case
    {
        const char* what;
        std::vector<uint8_t> body;
        bool set;
        bool redrawn;
        // True unless a row says otherwise; only the last row hides the window.
        bool shown = true;
    };
    // Window 60 registered: a code-1 reply redraws it while it shows, a known group or not.
    UIMgr::ResetStatics();
    UIMgr::ClearNavigationStack();
    UIMgr* ui = UIMgr::Attach(NewObject("ui"));
    NuvraEngine::GameObject* holder = NewObject("window 60");
    WindowBase* window60 = holder->AddComponent<WindowBase>();
    ASSERT_TRUE(ui->RegisterWindow(Group5Handlers::kFlagGroupWindowId, window60));
    // Static, so that the redraw lambda needs no capture. It is cleared right away because it
    // keeps its contents if the test is repeated.
    static std::vector<WindowBase*> s_Redrawn;
    s_Redrawn.clear();
    Group5Handlers::SetFlagGroupWindowRedraw([](WindowBase* window) { s_Redrawn.push_back(window); });
    // The group id takes two bytes, low byte first, so 40, 0 is group 40. Flags and redraw are
    // independent: an unknown group redraws without setting flags, and a hidden window sets flags
    // without a redraw.
    const Case cases[] = {
        {"code 1, group 40", {1, 40, 0}, true, true},
        {"another code", {2, 40, 0}, false, false},
        {"an unknown group", {1, 41, 0}, false, true},
        {"a missing code", {}, false, false},
        {"a missing group id reads group 0", {1}, false, true},
        {"code 1, window 60 hidden", {1, 40, 0}, true, false, false},
    };
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Flags stay set until cleared, so without this the first row's flags would make the later
        // rows fail.
        player->ClearFlags();
        window60->SetVisible(c.shown);
        s_Redrawn.clear();
        Dispatch(12, c.body);
        EXPECT_EQ(player->IsFlagSet(3), c.set);
        EXPECT_EQ(player->IsFlagSet(10), c.set);
        EXPECT_FALSE(player->IsFlagSet(4));
        // Compares the whole list, so a second redraw for one message would fail too.
        EXPECT_EQ(s_Redrawn, c.redrawn ? std::vector<WindowBase*>{window60} : std::vector<WindowBase*>{});
    }
    Group5Handlers::SetFlagGroupWindowRedraw(nullptr);
    UIMgr::ResetStatics();
    UIMgr::ClearNavigationStack();
    // Drops the manager along with group 40, so that later tests do not find the group.
    FlagGroupMgr::DestroyInstance();
}
} // namespace

TEST_F(Group5HandlersTest, TheWaitingTurnAndTheServersRoundCancelTheScriptsSequenceAndDriveTheBanner)
{
    ScriptTweenPlayer* player = ScriptTweenPlayer::get_Instance();
    // Half a second of waiting, with no time advanced in this test, keeps the sequence playing
    // until a message cancels it.
    player->AddObjectStep(DG::Tweening::DOTween::Sequence()->AppendInterval(0.5f));
    player->Play(nullptr);
    ASSERT_TRUE(player->IsPlaying());
    EXPECT_EQ(Dispatch(21, {1}), 1);
    EXPECT_FALSE(player->IsPlaying());
    // Stopping is not enough: the player must also let go of the sequence.
    EXPECT_FALSE(player->HasSequence());
    EXPECT_EQ(Dispatch(21, {}), 0) << "a short body changes nothing more";
    // The server's round (5/20 code 1) cancels it too.
    player->AddObjectStep(DG::Tweening::DOTween::Sequence()->AppendInterval(0.5f));
    player->Play(nullptr);
    ASSERT_TRUE(player->IsPlaying());
    // No battle screen is set at this point, so the sequence is cancelled without one.
    Dispatch(20, {1});
    EXPECT_FALSE(player->IsPlaying());
    ScriptTweenPlayer::DestroyInstance();

    // The open battle screen shows its waiting banner.
    auto* window = NewObject("battle window")->AddComponent<BattleWindow>();
    NuvraEngine::GameObject* banner = NewObject("banner");
    NuvraEngine::GameObject* badge = NewObject("badge");
    banner->SetActive(false);
    badge->SetActive(false);
    // Only the banner and the badge are given. Both were hidden just above, so the message has to
    // show them.
    window->SetBannerParts(banner, badge, nullptr, nullptr, nullptr);
    mgr->SetBattleWindow(window);
    mgr->ScreenChanges().AddListener(window);
    Dispatch(21, {1});
    EXPECT_TRUE(banner->get_activeSelf());
    EXPECT_TRUE(badge->get_activeSelf());
    // The server's round closes it again; another code leaves it.
    Dispatch(20, {3});
    // Code 3 comes first, while the banner is open, to show that it takes code 1 to close it.
    EXPECT_TRUE(banner->get_activeSelf());
    Dispatch(20, {1});
    EXPECT_FALSE(banner->get_activeSelf());
    mgr->ScreenChanges().RemoveListener(window);
    mgr->SetBattleWindow(nullptr);
}

namespace
{
// Serials of the captioned units in call order. The caption callback captures nothing, so it
// writes here.
std::vector<int32_t> g_CaptionedSerials;
}

TEST_F(Group5HandlersTest, CaptionedActionsShowTheirSkillsOverTheUnitsOfTheOpenScreen)
{
    std::vector<BattleManData*> units =
        PlaceLineUp({{0, 0, 1, 900, 50}, {0, 1, 2, 900, 40}, {0, 2, 3, 900, 40}, {1, 0, 4, 900, 60}});
    BattleWindow::SetUnitCaption([](int32_t serial, System::String*) { g_CaptionedSerials.push_back(serial); });
    g_CaptionedSerials.clear();
    turns->AdvanceRound();
    turns->EnterCommandPhase();
    // Side byte 2 and slot byte 2 name side 0 slot 1, which is units[1], with skill 13. The second
    // action has slot byte 0 and orders nobody.
    const std::vector<uint8_t> plain = {2, 2, 13, 0, 1, 1, 0, 0, 0, 0, 0};
    Dispatch(24, plain);
    EXPECT_TRUE(g_CaptionedSerials.empty()) << "no battle screen, no captions";
    auto* window = NewObject("battle window")->AddComponent<BattleWindow>();
    mgr->SetBattleWindow(window);
    mgr->ScreenChanges().AddListener(window);
    // The same body as before; the listed window is the only difference, so it is what makes the
    // caption appear.
    Dispatch(24, plain);
    EXPECT_EQ(g_CaptionedSerials, std::vector<int32_t>{units[1]->GetSerial()});
    // Skill 251: every other living unit of the side, with its own skill; the actor none.
    g_CaptionedSerials.clear();
    // Slot byte 1 makes units[0] the actor. Captions go to units[1] and units[2], while units[3]
    // stands on the other side and gets none.
    Dispatch(24, {2, 1, 251, 0, 1, 1, 0, 0, 0, 0, 0});
    EXPECT_EQ(g_CaptionedSerials, (std::vector<int32_t>{units[1]->GetSerial(), units[2]->GetSerial()}));
    mgr->ScreenChanges().RemoveListener(window);
    mgr->SetBattleWindow(nullptr);
    // The caption callback is static and would otherwise stay installed for later tests.
    BattleWindow::SetUnitCaption(nullptr);
}
