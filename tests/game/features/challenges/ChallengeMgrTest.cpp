// The three-opponent challenge: the player's own slot and the grade bounds, the win points, the
// 15/11 and 15/12 replies (short bodies too), the 15/12 body as the loopback game server reads
// it, the counter answers with their texts, and the challenge button's dialogs.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/net/Packet.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/challenges/ChallengeMgr.h"
#include "game/features/challenges/views/ChallengeWindow.h"
#include "game/features/events/GameEventHub.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "tests/game/features/challenges/ChallengeTestSupport.h"

#include <string>
#include <vector>

namespace
{
// The model stage calls of window 125, in order.
std::string s_ModelCalls;
void AddModelCall(const std::string& call)
{
    s_ModelCalls += (s_ModelCalls.empty() ? "" : " ") + call;
}
void RecordModelReset(int32_t slot)
{
    AddModelCall("r" + std::to_string(slot));
}
void RecordModelState(int32_t slot, int32_t state)
{
    AddModelCall("s" + std::to_string(slot) + "=" + std::to_string(state));
}
void RecordModelTint(int32_t, NuvraEngine::Color colour)
{
    auto byte = [](float v) { return std::to_string(static_cast<int32_t>(v * 255.0f + 0.5f)); };
    AddModelCall(byte(colour.r) + "," + byte(colour.g) + "," + byte(colour.b));
}

System::Collections::IEnumerator* RecordModelLoad(int32_t slot, NuvraEngine::Transform*, uint16_t characterId, uint16_t level)
{
    AddModelCall("load " + std::to_string(slot) + " " + std::to_string(characterId) + " " + std::to_string(level));
    return nullptr;
}

class ChallengeMgrTest : public ChallengeTestBase
{
protected:
    ChallengeMgrTest()
    {
        ChallengeMgr::DestroyInstance();
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        // The main unit (template 501, star rank 3, level 33) is the formation's one member,
        // power 1000.
        PlayerRow row{};
        row.dataId = 501;
        row.status = 3;
        row.valueA = 33;
        player->StoreUnit(0, row);
        UnitStats stats;
        stats.power = 1000;
        player->StoreUnitStats(0, stats);
        player->SetFormationEntry(0, 0, 0 | (4 << 8));
        texts.Set(ChallengeMgr::kAttemptsText, "left {0}");
        texts.Set(ChallengeMgr::kAttemptsCountText, "{0}/{1}");
        texts.Set(ChallengeMgr::kStreakText, "streak {0}");
        texts.Set(ChallengeMgr::kStreakCountText, "{0} of {1}");
        texts.Set(ChallengeMgr::kStreakRefreshText, "refresh for {0}");
        texts.Set(ChallengeMgr::kBuyAttemptText, "buy for {0}, you have {1}");
    }
    ~ChallengeMgrTest() override { ChallengeMgr::DestroyInstance(); }

    static ChallengeMgr* Challenge() { return ChallengeMgr::get_Instance(); }

    static ChallengeOpponent Opponent(uint8_t slot, uint16_t level, uint16_t leader, uint8_t grade, uint32_t power)
    {
        ChallengeOpponent opponent;
        opponent.Slot = slot;
        opponent.Level = level;
        opponent.LeaderId = leader;
        opponent.Grade = grade;
        opponent.Power = power;
        opponent.Name = System::String::NewUtf8("rival");
        return opponent;
    }

    // One opponent on the wire: slot, level, leader, grade, power, the name padded to 16 units.
    static void AppendOpponent(std::vector<uint8_t>& body, uint8_t slot, uint16_t level, uint32_t power, const char* name)
    {
        body.insert(body.end(), {slot, uint8_t(level), uint8_t(level >> 8), 7, 0, 2});
        for (int32_t i = 0; i < 4; ++i)
            body.push_back(uint8_t(power >> (8 * i)));
        for (int32_t i = 0; i < ChallengeMgr::kNameUnits; ++i)
        {
            const char c = i < static_cast<int32_t>(std::char_traits<char>::length(name)) ? name[i] : 0;
            body.insert(body.end(), {uint8_t(c), 0});
        }
    }

    static void Deliver(void (*handler)(Packet&), const std::vector<uint8_t>& bytes)
    {
        Packet packet{};
        packet.body = PacketReader{0, static_cast<int32_t>(bytes.size()), NetTest::ManagedBytes(bytes)};
        handler(packet);
    }

    static void Counters(std::vector<PairVarEntry> entries)
    {
        auto* counters = Runtime::New<PairVarEntries>();
        for (const PairVarEntry& entry : entries)
            counters->Set(entry.id, entry);
        Challenge()->OnCounters(true, counters);
    }
};
} // namespace

TEST_F(ChallengeMgrTest, AllZeroOpponentIsThePlayerAndGradesStayInRange)
{
    Challenge()->StoreOpponent(Opponent(1, 0, 0, 0, 0));
    const ChallengeOpponent self = Challenge()->GetOpponent(1);
    EXPECT_EQ(self.Level, 33);
    EXPECT_EQ(self.Power, 1000u);
    EXPECT_EQ(self.Name->ToUtf8(), "t21171");
    EXPECT_EQ(self.LeaderId, 501);
    EXPECT_EQ(self.Grade, 3);

    struct Case
    {
        uint8_t grade, shown;
    };
    for (const Case c : {Case{0, 1}, Case{5, 1}, Case{255, 1}, Case{1, 1}, Case{4, 4}})
    {
        Challenge()->StoreOpponent(Opponent(2, 40, 9, c.grade, 1200));
        EXPECT_EQ(Challenge()->GetOpponent(2).Grade, c.shown) << int(c.grade);
        EXPECT_EQ(Challenge()->GetOpponent(2).Name->ToUtf8(), "rival");
    }
    // Slots past 2 are ignored.
    Challenge()->StoreOpponent(Opponent(3, 40, 9, 2, 1200));
    Challenge()->UpdateOpponent(3, 99, 99);
    EXPECT_EQ(Challenge()->GetOpponent(3).Level, 0);
}

TEST_F(ChallengeMgrTest, PointsGrowWithLevelAndPower)
{
    struct Case
    {
        uint8_t levelBase;
        uint16_t level;
        uint32_t power;
        uint32_t points;
    };
    // Team power 1000; base 20 unless the rule table says otherwise.
    const Case cases[] = {
        {0, 40, 800, 16},  // x = 1: 16, even ratio band
        {0, 40, 1000, 19}, // at least as strong: 16 * 1.2
        {0, 40, 799, 14},  // much weaker: 16 * 0.9
        {0, 10, 900, 15},  // below the base: x = 0
        {0, 70, 900, 17},  // x = 2.5: floor(17.5)
        {30, 90, 900, 17}, // base 30: x = 2
    };
    for (const Case& c : cases)
    {
        // Row 4 of the rule table names the base; the other rows do not count.
        const RuleRow rows[] = {{3, 0, 40}, {4, 7, c.levelBase}, {5, 0, 50}};
        RuleTable::get_Instance()->StoreRows(rows, 3);
        EXPECT_EQ(Challenge()->ComputePoints(c.level, c.power), c.points) << c.level << " " << c.power;
    }
    // No row 4: base 20. A team power of 0: any positive power counts as at least equal.
    RuleTable::get_Instance()->StoreRows(nullptr, 0);
    EXPECT_EQ(Challenge()->ComputePoints(70, 900), 17u);
    PlayerDataMgr::get_Instance()->SetFormationEntry(0, 0, 255 | (4 << 8));
    EXPECT_EQ(Challenge()->ComputePoints(40, 1), 19u);
}

TEST_F(ChallengeMgrTest, ChallengeBodyCarriesTheSlotAndItsValue)
{
    Challenge()->StoreOpponent(Opponent(0, 40, 9, 2, 1000)); // 19 points
    Counters({{27, 250, 0}, {16, 0, 3}});
    struct Case
    {
        uint8_t slot;
        const char* sent;
    };
    // (19 + 250) mod 256 = 13; an empty slot has 0 points: 250.
    const Case cases[] = {{0, "15/12: 00 0d 00"}, {1, "15/12: 01 fa 00"}, {255, "15/12: ff 00"}, {3, "15/12: ff 00"}};
    for (const Case& c : cases)
    {
        Challenge()->SetSelectedSlot(c.slot);
        Challenge()->Challenge();
        EXPECT_EQ(NextSent(), c.sent) << int(c.slot);
    }
    EXPECT_EQ(BattleMgr::get_Instance()->GetTitleText()->ToUtf8(), "t21005");
    Challenge()->RequestOpponents();
    EXPECT_EQ(NextSent(), "15/11:");
    EXPECT_TRUE(Challenge()->IsRevealDone());
    Challenge()->RequestNewOpponentsCheck();
    EXPECT_EQ(NextSent(), "15/13:");
}

TEST_F(ChallengeMgrTest, RepliesStoreOpponentsAndStopAtTheirEnd)
{
    std::vector<uint8_t> body = {4};
    AppendOpponent(body, 0, 40, 1000, "ann");
    AppendOpponent(body, 7, 40, 1000, "far");
    AppendOpponent(body, 2, 0, 0, "");
    AppendOpponent(body, 1, 60, 500, "cut");
    body.resize(body.size() - 5);
    Deliver(&ChallengeMgr::OnOpponentsMessage, body);
    EXPECT_EQ(Challenge()->GetOpponent(0).Name->ToUtf8(), "ann");
    EXPECT_EQ(Challenge()->GetPoints(0), 19);
    // Level 0 and power 0 with leader 7 is no player slot.
    EXPECT_EQ(Challenge()->GetOpponent(2).LeaderId, 7);
    EXPECT_EQ(Challenge()->GetOpponent(2).Name->ToUtf8(), "");
    EXPECT_EQ(Challenge()->GetOpponent(1).Name, nullptr) << "the record cut short is not stored";
    Deliver(&ChallengeMgr::OnOpponentsMessage, {});

    // 15/12 result 2 updates the slot and tells so; other results and short bodies change nothing.
    Deliver(&ChallengeMgr::OnChallengeMessage, {2, 0, 40, 0, 0xd0, 0x07, 0, 0});
    EXPECT_EQ(Challenge()->GetOpponent(0).Power, 2000u);
    EXPECT_EQ(TakeTips(), "t21139");
    Deliver(&ChallengeMgr::OnChallengeMessage, {1, 0, 10, 0, 1, 0, 0, 0});
    Deliver(&ChallengeMgr::OnChallengeMessage, {2, 0, 10, 0});
    EXPECT_EQ(Challenge()->GetOpponent(0).Level, 40);
    EXPECT_EQ(TakeTips(), "<none>");
    // The game's start-up installs both handlers.
    EXPECT_EQ(NetClient::GetHandler(15, 11), &ChallengeMgr::OnOpponentsMessage);
    EXPECT_EQ(NetClient::GetHandler(15, 12), &ChallengeMgr::OnChallengeMessage);
}

TEST_F(ChallengeMgrTest, CountersSetTheirFieldsAndTexts)
{
    Counters({{16, 1, 5}, {28, 2, 9}, {31, 4, 6}, {29, 77, 77}});
    EXPECT_EQ(Challenge()->GetAttemptsUsed(), 1);
    EXPECT_EQ(Challenge()->GetAttemptsTotal(), 5);
    EXPECT_EQ(Challenge()->GetAttemptsText()->ToUtf8(), "left 4/5");
    EXPECT_EQ(Challenge()->GetProgressNow(), 2);
    EXPECT_EQ(Challenge()->GetProgressMax(), 9);

    Counters({{30, 3, 0}});
    EXPECT_TRUE(Challenge()->GetStreakFlag());
    EXPECT_EQ(Challenge()->GetStreakText()->ToUtf8(), "streak 2 of 5");
    Counters({{30, 5, 0}});
    EXPECT_FALSE(Challenge()->GetStreakFlag());
    EXPECT_EQ(Challenge()->GetStreakText()->ToUtf8(), "refresh for 0");
    Challenge()->OnCounters(false, nullptr);
    EXPECT_EQ(Challenge()->GetStreak(), 5);

    auto* shorts = Runtime::New<ShortVarEntries>();
    shorts->Set(50, ShortVarEntry{50, 1234});
    Challenge()->OnSpecialCounter(true, shorts);
    EXPECT_EQ(Challenge()->GetSpecialCounter(), 1234);
}

TEST_F(ChallengeMgrTest, NoAttemptLeftOffersTheExtraAttemptOrTheShop)
{
    Counters({{16, 3, 3}});
    PaidActionMgr::get_Instance()->SetEntry(ChallengeMgr::kExtraAttemptAction, 1, 50, 0, 0);
    auto* ids = System::ArrayOf<int32_t>::New(1);
    ids->At(0) = ChallengeMgr::kExtraAttemptAction;
    Challenge()->OnActionsKnown(true, ids);
    EXPECT_EQ(Challenge()->GetExtraAttemptCost(), 50u);
    PlayerDataMgr::get_Instance()->SetResourceAmount(1, 20);

    Challenge()->Challenge();
    EXPECT_EQ(DialogTitle(), "t20496");
    EXPECT_EQ(DialogText(), "buy for 50, you have 20");
    EXPECT_EQ(dialog->GetButtonLabel(2)->ToUtf8(), "t20001");
    EXPECT_EQ(NothingSent(), "none");
    // Confirming with too little money: the shortage dialog, nothing performed.
    dialog->PressMessageButton(2);
    EXPECT_EQ(DialogTitle(), "t28098");
    EXPECT_EQ(DialogText(), "t28002");
    EXPECT_EQ(NothingSent(), "none");

    // Enough money: action 58 performed with the challenge body after it.
    PlayerDataMgr::get_Instance()->SetResourceAmount(1, 80);
    Challenge()->SetSelectedSlot(255);
    Challenge()->BuyExtraAttempt();
    EXPECT_EQ(NextSent(), "3/31: 3a 00 00 ff 00");
}

TEST_F(ChallengeMgrTest, OpponentsArrivingWhileTheWindowShowsAreRevealedThenTheResult)
{
    // Without the model stage the cards' texts come with their reveal.
    const ThreeSlotModelHooks stage = ThreeSlotWindow::GetModelHooks();
    ThreeSlotWindow::SetModelHooks({});
    auto* window = NewObject("Window125")->AddComponent<ChallengeWindow>();
    UIMgr::get_Instance()->RegisterWindow(ChallengeMgr::kWindowId, window);
    window->OnInit();
    window->Show(nullptr);
    Challenge()->SetSelectedSlot(1);
    Challenge()->RequestOpponents();
    EXPECT_TRUE(Challenge()->IsRevealDone()) << "3 once requested";
    std::vector<uint8_t> body = {3};
    AppendOpponent(body, 0, 40, 1000, "ann");
    AppendOpponent(body, 1, 40, 800, "bob");
    AppendOpponent(body, 2, 10, 900, "cy");
    Deliver(&ChallengeMgr::OnOpponentsMessage, body);
    EXPECT_FALSE(Challenge()->IsRevealDone()) << "the reveal has begun";
    for (int32_t frame = 0; frame < 20 && window->GetResultsShown() == 0; ++frame)
        Frame(0.02);
    EXPECT_TRUE(Challenge()->IsRevealDone());
    EXPECT_EQ(window->GetRevealsPlayed(), 3);
    EXPECT_EQ(window->GetResultsShown(), 1);
    EXPECT_EQ(window->GetResultSlot(), 1);
    EXPECT_EQ(window->GetCardName(1)->ToUtf8(), "bob");
    EXPECT_EQ(window->GetCardPoints(0), 19);
    // The counters' texts reach the window; a slot update redraws its card.
    Counters({{16, 1, 5}, {30, 3, 0}});
    EXPECT_EQ(window->GetAttemptsText()->ToUtf8(), "left 4/5");
    EXPECT_EQ(window->GetStreakText()->ToUtf8(), "streak 2 of 5");
    Challenge()->UpdateOpponent(2, 40, 2000);
    EXPECT_EQ(window->GetCardPoints(2), 19);
    EXPECT_EQ(NextSent(), "15/101: 02 04 00") << "the opening's progress value";
    EXPECT_EQ(NextSent(), "15/11:");
    ThreeSlotWindow::SetModelHooks(stage);
}


void RecordModelClear()
{
    AddModelCall("clear");
}

// The opening clears the model stage and asks for the progress value {2, 4} and the opponents
// once its three pictures are counted (a load counts when it ends, found or not: here the local
// folder lacks them, so they end at once; a missing picture counts at once); the count starts
// again at 0, so every show loads them again. A show while an earlier opening's pictures are still
// out waits for those to be counted, frame by frame. Hiding clears the stage.
TEST_F(ChallengeMgrTest, TheOpeningWaitsForItsPicturesBeforeItAsks)
{
    const ThreeSlotModelHooks stage = ThreeSlotWindow::GetModelHooks();
    ThreeSlotModelHooks hooks{};
    hooks.clearAll = &RecordModelClear;
    ThreeSlotWindow::SetModelHooks(hooks);
    s_ModelCalls.clear();
    auto* window = NewObject("Window125")->AddComponent<ChallengeWindow>();
    window->background1 = NewObject("Back1")->AddComponent<NuvraEngine::UI::RawImage>();
    window->frame2 = NewObject("Frame2");
    window->frame2->AddComponent<NuvraEngine::UI::RawImage>();
    UIMgr::get_Instance()->RegisterWindow(ChallengeMgr::kWindowId, window);
    window->OnInit();
    auto drain = [this] {
        while (NextSent() != "none")
        {
        }
    };
    for (int32_t show = 0; show < 2; ++show)
    {
        SCOPED_TRACE(show);
        window->Show(nullptr);
        EXPECT_EQ(s_ModelCalls, "clear");
        EXPECT_EQ(window->imagesLoaded, 0) << "counted to three, then back to 0";
        EXPECT_EQ(NextSent(), "15/101: 02 04 00");
        EXPECT_EQ(NextSent(), "15/11:");
        drain();
        window->SetVisible(false);
        EXPECT_EQ(s_ModelCalls, "clear clear");
        s_ModelCalls.clear();
    }

    window->imagesLoaded = 1; // an earlier opening's pictures still out: none loaded again
    window->Show(nullptr);
    Frame(0.02);
    EXPECT_EQ(NothingSent(), "none");
    window->OnPictureLoaded();
    Frame(0.02);
    EXPECT_EQ(NothingSent(), "none") << "two of three";
    window->OnPictureLoaded();
    Frame(0.02);
    EXPECT_EQ(NextSent(), "15/101: 02 04 00");
    EXPECT_EQ(window->imagesLoaded, 0);
    drain();
    ThreeSlotWindow::SetModelHooks(stage);
}

TEST_F(ChallengeMgrTest, HubFlagEventsReachTheOpenWindowOnly)
{
    GameEventHub* hub = GameEventHub::get_Instance();
    const int32_t others = hub->GetListenerCount<ScriptFlagEvent>();
    const auto text = [](System::String* value) { return value == nullptr ? std::string("<none>") : value->ToUtf8(); };
    // Registered without a window: nothing to show, nothing breaks.
    Challenge()->Register();
    hub->Fire(ScriptFlagEvent{7, 0});
    Challenge()->Unregister();

    auto* window = NewObject("Window125")->AddComponent<ChallengeWindow>();
    UIMgr::get_Instance()->RegisterWindow(ChallengeMgr::kWindowId, window);
    window->OnInit();
    window->Show(nullptr);
    EXPECT_EQ(NextSent(), "15/101: 02 04 00") << "no pictures to wait for";
    EXPECT_EQ(NextSent(), "15/11:") << "opening asks for the opponents";
    struct Case
    {
        uint16_t value;
        uint8_t set;
        const char* power;
        const char* count;
    };
    const Case cases[] = {
        {7, 0, "1000", "7"},
        {9, 1, "1000", "7"}, // a set byte: ignored
        {0, 0, "1000", "t21132"},
        {65535, 0, "1000", "65535"},
    };
    for (const Case& c : cases)
    {
        hub->Fire(ScriptFlagEvent{c.value, c.set});
        EXPECT_EQ(text(window->GetPowerText()), c.power) << c.value;
        EXPECT_EQ(text(window->GetCountText()), c.count) << c.value;
    }
    // Hiding the window takes the manager off the channel; so does its release.
    window->SetVisible(false);
    hub->Fire(ScriptFlagEvent{3, 0});
    EXPECT_EQ(text(window->GetCountText()), "65535");
    window->SetVisible(true);
    ChallengeMgr::DestroyInstance();
    EXPECT_EQ(hub->GetListenerCount<ScriptFlagEvent>(), others);
}

// The slots' texts: the name and the two numbers in texts 21108 and 20726 (a slot past the three
// changes nothing); the selection frame moves under the selected slot's button and the second
// frame beside its model, for 255 under the deselect button and first under the second frame's
// home; every slot's model is reset, the selected one plays state 1 in the light tint, the others
// state 0 in the dark one (all three for 255); nothing is selected while the window is hidden.
TEST_F(ChallengeMgrTest, SlotTextsAndTheSelectionFrameFollowTheSelectedSlot)
{
    texts.Set(ThreeSlotWindow::kFirstNumberText, "power {0}");
    texts.Set(ThreeSlotWindow::kSecondNumberText, "+{0}");
    NuvraEngine::GameObject* root = NewObject("Window125");
    auto* window = root->AddComponent<ThreeSlotWindow>();
    for (int32_t i = 0; i < ThreeSlotWindow::kSlotCount; ++i)
    {
        SlotView& slot = window->slots->At(i);
        slot.selectButton = NewObject("Select", root)->AddComponent<NuvraEngine::UI::Button>();
        slot.nameText = NewObject("Name", root)->AddComponent<NuvraEngine::UI::Text>();
        slot.firstNumberText = NewObject("First", root)->AddComponent<NuvraEngine::UI::Text>();
        slot.secondNumberText = NewObject("Second", root)->AddComponent<NuvraEngine::UI::Text>();
    }
    for (int32_t i = 0; i < ThreeSlotWindow::kSlotCount; ++i)
        window->slots->At(i).modelHolder = NewObject("Holder", NewObject("Stage", root))->get_transform();
    window->deselectButton = NewObject("Deselect", root)->AddComponent<NuvraEngine::UI::Button>();
    window->selectionFrame = NewObject("Frame", root);
    window->frame2 = NewObject("Frame2", root);
    window->frame2Home = NewObject("Frame2Home", root);
    NewObject("Before", window->frame2Home);
    const ThreeSlotModelHooks stage = ThreeSlotWindow::GetModelHooks();
    ThreeSlotWindow::SetModelHooks({&RecordModelReset, &RecordModelState, &RecordModelTint});
    UIMgr::get_Instance()->RegisterWindow(ThreeSlotWindow::kWindowId, window);
    window->OnInit();

    window->SetSlotTexts(1, System::String::NewUtf8("bob"), 4200000000u, 65535);
    const SlotView& bob = window->slots->At(1);
    EXPECT_EQ(bob.nameText->get_text()->ToUtf8(), "bob");
    EXPECT_EQ(bob.firstNumberText->get_text()->ToUtf8(), "power 4200000000");
    EXPECT_EQ(bob.secondNumberText->get_text()->ToUtf8(), "+65535");
    window->SetSlotTexts(3, System::String::NewUtf8("none"), 1, 1);
    EXPECT_EQ(window->GetCardName(1)->ToUtf8(), "bob");

    window->Select(2);
    EXPECT_EQ(Challenge()->GetSelectedSlot(), ChallengeMgr::kNoSlot) << "hidden: nothing selected";
    window->Show(nullptr);
    ASSERT_TRUE(Challenge()->IsRevealDone());
    struct Case
    {
        int32_t slot;
        NuvraEngine::Transform* parent;
        NuvraEngine::Transform* secondParent;
        std::string models;
    };
    const std::string dim = "80,80,80";
    const std::string lit = "189,189,189";
    for (const Case& c : {Case{2, window->slots->At(2).selectButton->get_transform(), window->slots->At(2).modelHolder->get_parent(),
                               "r0 s0=0 " + dim + " r1 s1=0 " + dim + " r2 s2=1 " + lit},
                          Case{0, window->slots->At(0).selectButton->get_transform(), window->slots->At(0).modelHolder->get_parent(),
                               "r0 s0=1 " + lit + " r1 s1=0 " + dim + " r2 s2=0 " + dim},
                          Case{255, window->deselectButton->get_transform(), window->frame2Home->get_transform(),
                               "r0 s0=0 " + dim + " r1 s1=0 " + dim + " r2 s2=0 " + dim}})
    {
        s_ModelCalls.clear();
        window->Select(c.slot);
        EXPECT_EQ(Challenge()->GetSelectedSlot(), c.slot);
        EXPECT_EQ(window->selectionFrame->get_transform()->get_parent(), c.parent) << c.slot;
        EXPECT_EQ(window->frame2->get_transform()->get_parent(), c.secondParent) << c.slot;
        EXPECT_EQ(s_ModelCalls, c.models) << c.slot;
    }
    EXPECT_EQ(window->frame2->get_transform()->GetSiblingIndex(), 0) << "first under its home";

    // A card's reveal loads the opponent's model at its level first; level 0 shows none but the
    // texts still come.
    ThreeSlotWindow::SetModelHooks({nullptr, nullptr, nullptr, &RecordModelLoad});
    struct RevealCase
    {
        uint16_t level;
        const char* name;
        std::string loads;
    };
    for (const RevealCase& c : {RevealCase{0, "first", ""}, RevealCase{2, "second", "load 1 7 2"}})
    {
        s_ModelCalls.clear();
        ChallengeOpponent opponent;
        opponent.LeaderId = 7;
        opponent.Level = c.level;
        opponent.Name = System::String::NewUtf8(c.name);
        System::Collections::IEnumerator* reveal = window->PlaySlotReveal(1, opponent);
        while (reveal->MoveNext())
        {
        }
        EXPECT_EQ(s_ModelCalls, c.loads) << c.level;
        EXPECT_EQ(window->slots->At(1).nameText->get_text()->ToUtf8(), c.name) << c.level;
    }
    ThreeSlotWindow::SetModelHooks(stage);
}

// The counters' answer reaches the open window's widgets: the attempts in the status text, the
// progress on its bar (its label and the done mark by whether it is full; no maximum reads as
// empty), the bonus in the number display, the streak in the on message with the off one hidden,
// and the other way round. The navigation buttons act only once the cards' reveal is done.
TEST_F(ChallengeMgrTest, CountersFillTheWindowsWidgetsAndItsButtonsWaitForTheReveal)
{
    texts.Set(ChallengeWindow::kProgressFullText, "full");
    texts.Set(ChallengeWindow::kProgressText, "filling");
    texts.Set(ChallengeWindow::kNumberCaptionText, "+{0}");
    NuvraEngine::GameObject* root = NewObject("Window125");
    auto* window = root->AddComponent<ChallengeWindow>();
    const auto text = [this, root](const char* name) { return NewObject(name, root)->AddComponent<NuvraEngine::UI::Text>(); };
    window->statusText = text("Status");
    window->progressLabel = text("ProgressLabel");
    window->numberText = text("Number");
    window->numberCaption = text("NumberCaption");
    window->messageOn = text("MessageOn");
    window->messageOff = text("MessageOff");
    window->progressBar = NewObject("ProgressBar", root)->AddComponent<NuvraEngine::UI::Image>();
    window->doneMark = NewObject("DoneMark", root);
    UIMgr::get_Instance()->RegisterWindow(ChallengeMgr::kWindowId, window);
    window->OnInit();
    window->Show(nullptr);
    while (NextSent(200) != "none")
    {
    }
    const auto label = [](NuvraEngine::UI::Text* shown) { return shown->get_text()->ToUtf8(); };

    Counters({{16, 1, 5}, {28, 3, 5}, {27, 4, 0}, {30, 2, 0}});
    EXPECT_EQ(label(window->statusText), "left 4/5");
    EXPECT_FLOAT_EQ(window->progressBar->get_fillAmount(), 0.6f);
    EXPECT_EQ(label(window->progressLabel), "filling");
    EXPECT_FALSE(window->doneMark->get_activeSelf());
    EXPECT_EQ(label(window->numberText), "4");
    EXPECT_EQ(label(window->numberCaption), "+4");
    EXPECT_TRUE(window->messageOn->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(window->messageOff->get_gameObject()->get_activeSelf());
    EXPECT_EQ(label(window->messageOn), "streak 3 of 5");

    Counters({{28, 5, 5}, {30, 5, 0}});
    EXPECT_FLOAT_EQ(window->progressBar->get_fillAmount(), 1.0f);
    EXPECT_EQ(label(window->progressLabel), "full");
    EXPECT_TRUE(window->doneMark->get_activeSelf());
    EXPECT_FALSE(window->messageOn->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(window->messageOff->get_gameObject()->get_activeSelf());
    EXPECT_EQ(label(window->messageOff), "refresh for 0");
    Counters({{28, 0, 0}});
    EXPECT_FLOAT_EQ(window->progressBar->get_fillAmount(), 0.0f);
    EXPECT_FALSE(window->doneMark->get_activeSelf());

    // While the cards are being revealed the challenge button sends nothing; after, the challenge.
    Challenge()->ResetState();
    window->OnChallengeClick();
    EXPECT_EQ(NextSent(200), "none");
    Challenge()->SetRevealedCount(ChallengeMgr::kSlotCount);
    window->OnChallengeClick();
    EXPECT_EQ(NextSent(), "15/12: ff 00");
}
