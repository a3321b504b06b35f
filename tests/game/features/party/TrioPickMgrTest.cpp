// The trio pick of window 130: the 15/21 candidates (the player's own data for a record of zeros,
// grades kept within 1..4, the experience walked on the level table, a body cut inside a record),
// the 15/22 result, the roll's states, the pick button's choices and the requests read back at the
// loopback game server; a roll and a pick answered by the loopback world through the handlers the
// game's start stores.
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerRow.h"
#include "game/data/tables/PlayerLevelRow.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/triopick/TrioPickMgr.h"
#include "game/features/triopick/views/Window130.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameServer.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> s_TrioTips;
void RecordTrioTip(int32_t style, System::String* text)
{
    s_TrioTips.push_back(std::to_string(style) + ":" + System::String::ToUtf8(text));
}

PlayerLevelRow TrioLevelRow(uint16_t level, uint32_t need)
{
    PlayerLevelRow row{};
    row.level = level;
    row.value2 = need;
    row.pairs = System::ArrayOf<LevelPairEntry>::New(PlayerLevelRow::kPairCount);
    return row;
}

// One 15/21 record as the server writes it.
void PutCandidate(FrameWriter& w, uint8_t slot, uint16_t level, uint16_t entry, uint8_t grade, uint32_t power,
                  uint32_t experience, const std::u16string& name)
{
    w.PutByte(slot).PutUInt16(level).PutUInt16(entry).PutByte(grade).PutUInt32(power).PutUInt32(experience);
    w.PutFixedText(name, TrioPickMgr::kNameLength);
}

class TrioPickMgrTest : public ApiTest
{
protected:
    TrioPickMgrTest() : texts("t")
    {
        RegisterTrioPickClasses();
        RegisterWindow130Classes();
        previousSource = TextUtil::GetTextSource();
        previousTip = TextUtil::GetTipHandler();
        TextUtil::SetTextSource(&texts);
        TextUtil::SetTipHandler(&RecordTrioTip);
        s_TrioTips.clear();
        TrioPickMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        DataMgr::DestroyInstance();
        // Level 1 needs 100, level 2 200, level 3 is the last.
        auto* rows = System::ArrayOf<PlayerLevelRow>::New(3);
        rows->At(0) = TrioLevelRow(1, 100);
        rows->At(1) = TrioLevelRow(2, 200);
        rows->At(2) = TrioLevelRow(3, 300);
        DataMgr::get_Instance()->StorePlayerLevelRows(rows);
        UIMgr::DestroyInstance();
        UIMgr::ResetStatics();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        window = NewObject("Window130")->AddComponent<Window130>();
        EXPECT_TRUE(ui->RegisterWindow(Window130::kWindowId, window));
        dialog = NewObject("Dialog")->AddComponent<DialogWindow>();
        EXPECT_TRUE(ui->RegisterWindow(DialogWindow::kWindowId, dialog));
        PromptMgr::DestroyInstance();
        PaidActionMgr::DestroyInstance();
        BagMgr::DestroyInstance();
        NetClient::Init();
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    ~TrioPickMgrTest() override
    {
        NetClient::Shutdown();
        RequestWaitMgr::get_Instance()->ClearAll();
        server.Stop();
        UIMgr::DestroyInstance();
        UIMgr::ResetStatics();
        TextUtil::SetTipHandler(previousTip);
        TextUtil::SetTextSource(previousSource);
        TrioPickMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        DataMgr::DestroyInstance();
        PromptMgr::DestroyInstance();
        PaidActionMgr::DestroyInstance();
        BagMgr::DestroyInstance();
    }

    std::string Dialog() const
    {
        auto utf8 = [](System::String* text) { return text == nullptr ? std::string("<none>") : text->ToUtf8(); };
        return utf8(dialog->GetTitle()) + "|" + utf8(dialog->GetText());
    }
    static void Price(int32_t action, uint32_t amount)
    {
        PaidActionMgr::get_Instance()->SetEntry(static_cast<uint8_t>(action), 1, amount, 0, 0);
        auto* ids = System::ArrayOf<int32_t>::New(1);
        ids->At(0) = action;
        Trio()->OnPrices(true, ids);
    }

    static TrioPickMgr* Trio() { return TrioPickMgr::get_Instance(); }
    static std::string NameOf(int32_t slot) { return System::String::ToUtf8(Trio()->GetCandidate(slot).name); }
    std::string NextSent() { return NetTest::NextSentFrame(server, false); }

    EchoTextSource texts;
    TextSource* previousSource = nullptr;
    TextUtil::TipHandler previousTip = nullptr;
    LoopbackGameServer server;
    UIMgr* ui = nullptr;
    Window130* window = nullptr;
    DialogWindow* dialog = nullptr;
};
} // namespace

TEST_F(TrioPickMgrTest, CandidatesFromTheRollReply)
{
    // The player's head row: level 41, entry 3005, the grade byte 3.
    PlayerRow head{};
    head.dataId = 3005;
    head.valueA = 41;
    head.pairField[0] = 3; // the row's byte at the grade's place
    PlayerDataMgr::get_Instance()->GetRowTable().PutRow(0, head);

    FrameWriter w;
    w.PutByte(5);
    PutCandidate(w, 0, 20, 1001, 4, 5000, 99, u"Ana");  // below level 1's need: level 1
    PutCandidate(w, 1, 0, 0, 0, 0, 300, u"ignored");    // the player's own data
    PutCandidate(w, 3, 9, 9, 9, 9, 9, u"Slot3");        // no such slot
    PutCandidate(w, 2, 30, 1002, 7, 6000, 700, u"Bo");  // grade 7 stored as 1; past the table: 3
    PutCandidate(w, 0, 21, 1003, 2, 7000, 100, u"Cy");  // cut inside the record: never read
    std::vector<uint8_t> body = w.Body();
    body.resize(body.size() - 4);
    NetClient::SetStateFlag(1);
    Packet packet = HandlerPacket(TrioPickMgr::kGroup, TrioPickMgr::kRollSubtype, body);
    {
        LogCapture log;
        TrioPickMgr::OnCandidatesMessage(packet);
        int32_t warnings = 0;
        for (const CapturedMessage& message : log.Messages())
            warnings += message.text.find("past the three slots") != std::string::npos ? 1 : 0;
        EXPECT_EQ(warnings, 1) << "the candidate for slot 3 is named once";
    }
    EXPECT_EQ(NetClient::GetStateFlag(), 0);

    const TrioCandidate first = Trio()->GetCandidate(0);
    EXPECT_EQ(NameOf(0), "Ana");
    EXPECT_EQ(first.level, 20);
    EXPECT_EQ(first.grade, 4);
    EXPECT_EQ(Trio()->GetExperienceLevel(0), 1);

    const TrioCandidate own = Trio()->GetCandidate(1);
    EXPECT_EQ(NameOf(1), "t21171");
    EXPECT_EQ(own.level, 41);
    EXPECT_EQ(own.entryId, 3005);
    EXPECT_EQ(own.grade, 3);
    EXPECT_EQ(own.power, 0u) << "an empty lineup";
    EXPECT_EQ(Trio()->GetExperienceLevel(1), 3);

    EXPECT_EQ(NameOf(2), "Bo");
    EXPECT_EQ(Trio()->GetCandidate(2).grade, 1);
    EXPECT_EQ(Trio()->GetExperienceLevel(2), 3);

    // 15/22: result 2 updates the slot and window 130, then text 21139 (a slot past the three
    // only shows the text); other results and a cut body nothing.
    struct Case
    {
        std::vector<uint8_t> body;
        bool updated;
        bool tip;
    };
    const Case cases[] = {
        {FrameWriter().PutByte(1).PutByte(0).PutUInt16(50).PutUInt32(1).PutUInt32(1).Body(), false, false},
        {FrameWriter().PutByte(2).PutByte(3).PutUInt16(50).PutUInt32(1).PutUInt32(1).Body(), false, true},
        {FrameWriter().PutByte(2).PutByte(0).PutUInt16(50).Body(), false, false},
        {FrameWriter().PutByte(2).PutByte(0).PutUInt16(50).PutUInt32(8000).PutUInt32(150).Body(), true, true},
    };
    for (const Case& c : cases)
    {
        s_TrioTips.clear();
        Packet reply = HandlerPacket(TrioPickMgr::kGroup, TrioPickMgr::kPickSubtype, c.body);
        TrioPickMgr::OnPickMessage(reply);
        EXPECT_EQ(Trio()->GetCandidate(0).level, c.updated ? 50 : 20);
        EXPECT_EQ(s_TrioTips, c.tip ? std::vector<std::string>{"7:t21139"} : std::vector<std::string>{});
    }
    EXPECT_EQ(Trio()->GetCandidate(0).power, 8000u);
    EXPECT_EQ(Trio()->GetExperienceLevel(0), 2);
    const Window130Slot shown = window->GetSlot(0);
    EXPECT_EQ(System::String::ToUtf8(shown.name), "Ana");
    EXPECT_EQ(shown.power, 8000u);
    EXPECT_EQ(shown.experienceLevel, 2);
}

TEST_F(TrioPickMgrTest, TheRollAndThePickButton)
{
    // A roll runs until its third slot finishes; a second one meanwhile is refused.
    EXPECT_TRUE(Trio()->BeginRoll());
    EXPECT_FALSE(Trio()->IsIdle());
    EXPECT_FALSE(Trio()->BeginRoll());
    Trio()->SetSelected(2);
    Trio()->OnSlotFinished();
    Trio()->OnSlotFinished();
    EXPECT_EQ(Trio()->GetState(), TrioPickMgr::kRolling);
    Trio()->OnSlotFinished();
    EXPECT_EQ(Trio()->GetState(), TrioPickMgr::kRolled);
    EXPECT_EQ(window->GetShownSelected(), 2);
    Trio()->RollAgain();
    EXPECT_EQ(NextSent(), "15/21: 1");
    EXPECT_EQ(Trio()->GetState(), TrioPickMgr::kIdle);
    EXPECT_EQ(NetClient::GetStateFlag(), 1);

    // The counters: free ones first even with paid ones left; then paid; then none (21345).
    Trio()->OnCounter(TrioPickMgr::kFreeCounter, 1, 2);
    Trio()->OnCounter(TrioPickMgr::kPaidCounter, 0, 1);
    EXPECT_EQ(Trio()->OnPickButton(), TrioPickMgr::PickChoice::FreePick);
    EXPECT_EQ(NextSent(), "15/22: 2");
    Trio()->SetSelected(4);
    Trio()->OnCounter(TrioPickMgr::kFreeCounter, 0, 1);
    EXPECT_EQ(Trio()->OnPickButton(), TrioPickMgr::PickChoice::FreePick);
    EXPECT_EQ(NextSent(), "15/22: 255") << "an index above 3";
    Trio()->OnCounter(TrioPickMgr::kFreeCounter, 1, 1);
    EXPECT_EQ(Trio()->OnPickButton(), TrioPickMgr::PickChoice::PaidPick);
    Trio()->OnCounter(TrioPickMgr::kPaidCounter, 1, 1);
    s_TrioTips.clear();
    EXPECT_EQ(Trio()->OnPickButton(), TrioPickMgr::PickChoice::NoAttempts);
    EXPECT_EQ(s_TrioTips, std::vector<std::string>{"7:t21345"});
    Trio()->SetCooldownActive(true);
    EXPECT_EQ(Trio()->OnPickButton(), TrioPickMgr::PickChoice::ResetDialog);

    // The own experience on the window, and the history requests.
    Trio()->OnValue65(350);
    EXPECT_EQ(window->GetOwnExperienceLevel(), 3);
    EXPECT_EQ(window->GetOwnExperienceValue(), 350u);
    Trio()->RequestHistoryDetail(77);
    EXPECT_EQ(NextSent(), "5/52: 77 0 0 0");
}

TEST_F(TrioPickMgrTest, PaidPicksAndTheResetAskFirst)
{
    texts.Set(TrioPickMgr::kCurrencyText, "{0} used, you have {1}");
    texts.Set(TrioPickMgr::kResetText, "reset, you have {0}");
    PlayerDataMgr::get_Instance()->SetResourceAmount(1, 20);
    Trio()->OnCounter(TrioPickMgr::kFreeCounter, 1, 1);
    Trio()->OnCounter(TrioPickMgr::kPaidCounter, 1, 3);

    // No tickets: the currency dialog; its confirmation with a price above the currency opens
    // the no-currency dialog instead of performing.
    Price(TrioPickMgr::kPickAction, 50);
    EXPECT_EQ(Trio()->GetPrice(TrioPickMgr::kPickAction), 50u);
    EXPECT_EQ(Trio()->OnPickButton(), TrioPickMgr::PickChoice::PaidPick);
    EXPECT_EQ(Dialog(), "t20496|1 used, you have 20");
    Trio()->OnCurrencyConfirmed(nullptr, 0);
    EXPECT_EQ(Dialog(), "t28098|t28002");

    // Affordable: action 82 carries the pick's body (no 15/22 of its own).
    Price(TrioPickMgr::kPickAction, 20);
    Trio()->SetSelected(1);
    Trio()->PickWithCurrency();
    EXPECT_EQ(NextSent().substr(0, 5), "3/31:");

    // The cooldown: the reset dialog, whatever the attempts.
    Trio()->SetCooldownActive(true);
    EXPECT_EQ(Trio()->OnPickButton(), TrioPickMgr::PickChoice::ResetDialog);
    EXPECT_EQ(Dialog(), "t21342|reset, you have 20");
    Price(TrioPickMgr::kResetAction, 21);
    Trio()->OnResetConfirmed(nullptr, 0);
    EXPECT_EQ(Dialog(), "t28098|t28002");

    // Only a successful perform of action 58 asks for its price again.
    Trio()->OnPerformed58(false, TrioPickMgr::kAction58);
    Trio()->OnPerformed58(true, TrioPickMgr::kPickAction);
    Trio()->OnPerformed58(true, TrioPickMgr::kAction58);
    EXPECT_EQ(NextSent(), "3/30: 1 58 0 0");
}

// A 15/21 reply while window 130 shows rolls the slots: nothing for the first 0.2 s, then each
// slot shows its candidate and the roll ends with the selected index; a roll started while one
// runs ends at once.
TEST_F(TrioPickMgrTest, TheRollRoutineShowsTheSlotsAfterItsWait)
{
    ui->ShowWindow(Window130::kWindowId, System::ArrayOf<int32_t>::New(0));
    ASSERT_TRUE(ui->IsWindowVisible(Window130::kWindowId));
    Trio()->SetSelected(1);
    FrameWriter w;
    w.PutByte(3);
    PutCandidate(w, 0, 20, 1001, 1, 5000, 150, u"Ana");
    PutCandidate(w, 1, 21, 1002, 2, 6000, 10, u"Bo");
    PutCandidate(w, 2, 22, 1003, 3, 7000, 350, u"Cy");
    Packet packet = HandlerPacket(TrioPickMgr::kGroup, TrioPickMgr::kRollSubtype, w.Body());
    TrioPickMgr::OnCandidatesMessage(packet);
    Frame(0.05);
    EXPECT_EQ(Trio()->GetState(), TrioPickMgr::kRolling);
    EXPECT_EQ(window->GetSlot(2).name, nullptr);
    System::Collections::IEnumerator* second = Trio()->CreateRollRoutine();
    EXPECT_FALSE(second->MoveNext()) << "a roll is running";
    for (int32_t frame = 0; frame < 20 && Trio()->GetState() == TrioPickMgr::kRolling; ++frame)
        Frame(0.05);
    EXPECT_EQ(Trio()->GetState(), TrioPickMgr::kRolled);
    EXPECT_EQ(Trio()->GetFinishedSlots(), 3);
    const char* names[] = {"Ana", "Bo", "Cy"};
    const int32_t levels[] = {2, 1, 3};
    for (int32_t slot = 0; slot < 3; ++slot)
    {
        EXPECT_EQ(System::String::ToUtf8(window->GetSlot(slot).name), names[slot]);
        EXPECT_EQ(window->GetSlot(slot).power, 5000u + 1000u * static_cast<uint32_t>(slot));
        EXPECT_EQ(window->GetSlot(slot).experienceLevel, levels[slot]);
    }
    EXPECT_EQ(window->GetShownSelected(), 1);
}

// Window 130 hears the trio pick while the UI manager holds it (hidden too); a window 130 it does
// not hold takes nothing and hands no slot routine; a destroyed one leaves the trio pick's changes.
TEST_F(TrioPickMgrTest, TheRegisteredWindowHearsTheTrioPickAndNothingOnceDestroyed)
{
    Window130* loose = NewObject("Loose")->AddComponent<Window130>();
    ASSERT_FALSE(ui->IsWindowVisible(Window130::kWindowId));
    Trio()->OnValue65(250);
    EXPECT_EQ(window->GetOwnExperienceLevel(), 2);
    EXPECT_EQ(window->GetOwnExperienceValue(), 250u);
    EXPECT_EQ(loose->GetOwnExperienceValue(), 0u);
    Trio()->UpdateCandidate(1, 5, 900, 120);
    EXPECT_EQ(window->GetSlot(1).power, 900u);
    EXPECT_EQ(loose->GetSlot(1).power, 0u);
    // The slot routine waits on the registered window's animation.
    System::Collections::IEnumerator* slot = Trio()->CreateSlotRoutine(1);
    EXPECT_TRUE(slot->MoveNext());
    EXPECT_NE(slot->get_Current(), nullptr);

    const int32_t listening = TrioPickMgr::Changes().GetListenerCount();
    NuvraEngine::Object::DestroyImmediate(window);
    NuvraEngine::Object::DestroyImmediate(loose);
    EXPECT_EQ(TrioPickMgr::Changes().GetListenerCount(), listening - 2);
    Trio()->OnValue65(100);
    System::Collections::IEnumerator* unseen = Trio()->CreateSlotRoutine(0);
    EXPECT_FALSE(unseen->MoveNext()) << "no window: nothing to wait for";
    window = nullptr;
}

// The 5/51 history: emptied by the request, filled by the reply up to a cut entry; the cooldown
// end from double 7.
TEST_F(TrioPickMgrTest, TheHistoryReplyAndTheCooldownEnd)
{
    TrioHistoryEntry stale{};
    stale.id = 1;
    Trio()->AddHistory(stale);
    Trio()->RequestHistory();
    EXPECT_EQ(NextSent(), "5/51:");
    EXPECT_EQ(Trio()->GetHistoryCount(), 0);
    FrameWriter w;
    w.PutByte(3);
    for (uint32_t id : {0xFFFFFFFEu, 12u, 13u})
    {
        w.PutUInt32(id).PutByte(static_cast<uint8_t>(id));
        for (int32_t b = 0; b < 2 * TrioPickMgr::kHistoryRecordSize; ++b)
            w.PutByte(static_cast<uint8_t>(b + id));
    }
    std::vector<uint8_t> body = w.Body();
    body.pop_back();
    Packet packet = HandlerPacket(TrioPickMgr::kHistoryGroup, TrioPickMgr::kHistorySubtype, body);
    TrioPickMgr::OnHistoryMessage(packet);
    EXPECT_EQ(NetClient::GetStateFlag(), 0);
    ASSERT_EQ(Trio()->GetHistoryCount(), 2);
    EXPECT_EQ(Trio()->GetHistory(0).id, -2);
    EXPECT_EQ(Trio()->GetHistory(1).kind, 12);
    EXPECT_EQ(Trio()->GetHistory(1).records->At(31), 43);
    EXPECT_EQ(Trio()->GetHistory(2).records, nullptr);
    EXPECT_EQ(Trio()->GetHistory(-1).id, 0);

    PlayerVarMgr::get_Instance()->SetDoubleVar(TrioPickMgr::kCooldownValue, 5.5e8);
    Trio()->RequestTimeValue();
    EXPECT_DOUBLE_EQ(Trio()->GetTimeValue(), 5.5e8);
    PlayerVarMgr::DestroyInstance();
}

TEST_F(TrioPickMgrTest, TheLoopbackWorldRollsTheFixturePlayersAndAnswersThePick)
{
    LoopbackGameWorld world(server, GameWorldConfig{});
    NetClient::SetStateFlag(0);
    Trio()->Roll();
    ASSERT_TRUE(NetTest::PumpUntil([] { return NameOf(2) == "Cato"; }));
    EXPECT_EQ(NameOf(0), "Brin");
    EXPECT_EQ(NameOf(1), "t21171") << "slot 1 is the player's own";
    EXPECT_EQ(Trio()->GetCandidate(0).level, 14);
    EXPECT_EQ(NetClient::GetStateFlag(), 0);

    Trio()->SetSelected(2);
    Trio()->SendPick();
    ASSERT_TRUE(NetTest::PumpUntil([] { return Trio()->GetCandidate(2).level == 10; }));
    EXPECT_EQ(Trio()->GetCandidate(2).power, 1000u);
    EXPECT_EQ(s_TrioTips, std::vector<std::string>{"7:t21139"});
    // An index above 3 goes out as 255: the world refuses it and nothing changes.
    Trio()->SetSelected(7);
    Trio()->SendPick();
    ASSERT_TRUE(NetTest::PumpUntil([] { return NetClient::GetStateFlag() == 0; }));
    // The history: one entry per fixture player, the busy mark cleared by the reply.
    Trio()->RequestHistory();
    EXPECT_EQ(NetClient::GetStateFlag(), 1);
    ASSERT_TRUE(NetTest::PumpUntil([] { return Trio()->GetHistoryCount() == 2; }));
    EXPECT_EQ(NetClient::GetStateFlag(), 0);
    EXPECT_EQ(Trio()->GetHistory(0).id, static_cast<int32_t>(LoopbackGameWorld::kPartyFixtureIds[0]));
    EXPECT_EQ(Trio()->GetHistory(1).id, static_cast<int32_t>(LoopbackGameWorld::kPartyFixtureIds[1]));
    EXPECT_EQ(Trio()->GetHistory(1).records->At(TrioPickMgr::kHistoryRecordSize), 9) << "Cato's level";
    EXPECT_EQ(world.GetLog(), (std::vector<std::string>{"15/21 roll: 3 candidates", "15/22 pick 2: level 10",
                                                        "15/22 pick 255: refused", "5/51 history: 2 entries"}));
    EXPECT_EQ(s_TrioTips.size(), 1u);
}
