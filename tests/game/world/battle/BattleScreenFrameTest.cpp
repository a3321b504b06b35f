// The battle screen's frame on parts found by their names at set-up: the two exit buttons by the
// battle kind, flag 9, the round and the opponent gate (tips and exit modes), showing the window
// (round text, the parked hint arrow, the glow rebuilt only with auto on) and hiding it (both
// looping sequences killed, the stage panel down), the stage information panel with its default
// objectives and the input hint's move, the detail panel's pips and status icons, and a window
// first loaded mid-battle keeping the battle's auto flag.
#include "game/features/battle/views/BattleWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/framework/TextUtil.h"
#include "game/features/battle/BattleTurnMgr.h"
#include "game/features/battle/rules/BattleManData.h"
#include "platform/kits/tween/DOTween.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tools/battle/BattleTableWriter.h"
#include "tests/game/features/battle/BattleFlowFixtures.h"

#include <string>
#include <vector>

namespace
{
using P = BattleWindowParts;
// Filled by the tip handler from SetUp. That handler is a lambda with no capture, so it can't
// reach a fixture member and needs this namespace-scope list. SetUp empties it, and the tests
// empty it again wherever they check an exact list.
std::vector<std::string> g_FrameTips;
// The exit gates read this and g_GatePasses at the time of the call, so a test can change them
// after SetUp and the next button press sees the new value.
bool g_Flag9 = false;
bool g_GatePasses = false;

// Builds the window's object tree by hand under one root and keeps pointers to the parts the tests
// read back. The battle manager, the turn manager and NewObject come from the base fixture.
class BattleScreenFrameTest : public BattleFlowTest
{
protected:
    void SetUp() override
    {
        BattleFlowTest::SetUp();
        g_FrameTips.clear();
        TextUtil::SetTextSource(&texts);
        TextUtil::SetTipHandler([](int32_t, System::String* text) { g_FrameTips.push_back(System::String::ToUtf8(text)); });
        // The second gate passes for id 77 alone, so a row that needs it also checks that the
        // window hands over the battle's own opponent id.
        BattleWindow::SetExitGates({[] { return g_Flag9; }, [](uint32_t id) { return g_GatePasses && id == 77; }});
        mgr->ResetBattle();
        NuvraEngine::GameObject* root = NewObject("UI011");
        window = root->AddComponent<BattleWindow>();
        round = Part<NuvraEngine::UI::Text>(P::kRoundText, root);
        NuvraEngine::GameObject* autoButton = NewObject(P::kAutoButton, root);
        NewObject(P::kAutoOff, autoButton);
        NewObject(P::kAutoOn, autoButton);
        glow = Part<NuvraEngine::UI::Image>(P::kAutoGlow, autoButton);
        hint = NewObject(P::kHintArrow, root);
        // HintAt and the tests cast this object's transform to RectTransform, and that cast is
        // valid only because the component is added here.
        hint->AddComponent<NuvraEngine::RectTransform>();
        stageInfo = NewObject(P::kStageInfo, root);
        stageTitle = Part<NuvraEngine::UI::Text>(P::kStageTitle, stageInfo);
        objectives[0] = Part<NuvraEngine::UI::Text>(P::kObjectiveFirst, stageInfo);
        objectives[1] = Part<NuvraEngine::UI::Text>(P::kObjectiveSecond, stageInfo);
        NuvraEngine::GameObject* detail = NewObject(P::kDetailPanel, root);
        statusText = Part<NuvraEngine::UI::Text>(P::kStatusText, detail);
        for (int32_t i = 0; i < BattleWindow::kPipCount; ++i)
        {
            // Part names count from 1 while the arrays count from 0: pipFirst[0] belongs to the
            // object named with the prefix and "1". The status roots below follow the same rule.
            NuvraEngine::GameObject* pip = NewObject((P::kPipPrefix + std::to_string(i + 1)).c_str(), detail);
            pipFirst[i] = Part<NuvraEngine::UI::Image>(P::kPipFirst, pip);
            NuvraEngine::GameObject* second = NewObject(P::kPipSecond, pip);
            second->AddComponent<NuvraEngine::UI::Image>();
            pipOutline[i] = second->AddComponent<NuvraEngine::UI::Shadow>();
        }
        for (int32_t i = 0; i < BattleWindow::kStatusIconCount; ++i)
        {
            statusRoots[i] = NewObject((P::kStatusPrefix + std::to_string(i + 1)).c_str(), detail);
            Part<NuvraEngine::UI::Image>(P::kStatusIcon, statusRoots[i]);
            counts[i] = Part<NuvraEngine::UI::Text>(P::kStatusCount, statusRoots[i]);
        }
        // Must stay last: the window looks its parts up by name here, so the whole tree has to
        // exist first.
        window->OnInit();
    }
    // Tweens are killed first, while the objects they move still exist. The gates, the tip handler
    // and the text source are static and outlive the test; the text source points at a fixture
    // member, so it must be cleared before the fixture goes.
    void TearDown() override
    {
        DG::Tweening::DOTween::KillAll();
        BattleWindow::SetExitGates({nullptr, nullptr});
        TextUtil::SetTipHandler(nullptr);
        TextUtil::SetTextSource(nullptr);
        BattleFlowTest::TearDown();
    }
    template <class T>
    T* Part(const char* name, NuvraEngine::GameObject* parent)
    {
        return NewObject(name, parent)->AddComponent<T>();
    }
    // The other bytes of the kind record stay zero, so rows that use this differ in the kind byte
    // alone.
    void SetKind(uint8_t kind)
    {
        uint8_t bytes[BattleMgr::kBattleKindBytes] = {};
        bytes[0] = kind;
        mgr->SetBattleKind(bytes);
    }
    NuvraEngine::Vector2 HintAt() const
    {
        return static_cast<NuvraEngine::RectTransform*>(hint->get_transform())->get_anchoredPosition();
    }

    // Echoes a text id behind the prefix, so id 21114 reads "t21114" and the expectations name ids
    // instead of wording.
    EchoTextSource texts{"t"};
    BattleWindow* window = nullptr;
    NuvraEngine::UI::Text* round = nullptr;
    NuvraEngine::UI::Image* glow = nullptr;
    NuvraEngine::GameObject* hint = nullptr;
    NuvraEngine::GameObject* stageInfo = nullptr;
    NuvraEngine::UI::Text* stageTitle = nullptr;
    NuvraEngine::UI::Text* objectives[2] = {};
    NuvraEngine::UI::Text* statusText = nullptr;
    NuvraEngine::UI::Image* pipFirst[BattleWindow::kPipCount] = {};
    NuvraEngine::UI::Shadow* pipOutline[BattleWindow::kPipCount] = {};
    NuvraEngine::GameObject* statusRoots[BattleWindow::kStatusIconCount] = {};
    NuvraEngine::UI::Text* counts[BattleWindow::kStatusIconCount] = {};
};

// Turns a 0 to 1 colour channel into the nearest whole step of 255. The added half matters because
// the cast cuts off the fraction: 0.25 gives 63.75, which becomes 64 and not 63.
int FrameChannel(float value)
{
    return static_cast<int>(value * 255.0f + 0.5f);
}
} // namespace

TEST_F(BattleScreenFrameTest, TheFirstExitButtonFollowsTheBattleKind)
{
    // Mode 0 means the exit was refused and mode 1 that it was granted. Neighbouring rows change
    // one condition at a time: kind 2 is refused in round 1 without the flag, but granted in round
    // 2 or with the flag. Kind 3 needs both the flag and the gate, and each missing one has its
    // own tip. Kind 4 needs the flag and a round after the first. Kind 0 is refused even with
    // everything in its favour.
    const struct
    {
        uint8_t kind;
        bool flag9;
        uint8_t round;
        bool gate;
        const char* tip;
        int32_t mode;
    } rows[] = {
        {0, true, 5, true, "t21115", 0},  {1, false, 1, false, "t21114", 1}, {7, false, 1, false, "t21114", 1},
        {2, false, 1, false, "t21116", 0}, {2, false, 2, false, "t21114", 1}, {2, true, 1, false, "t21114", 1},
        {3, false, 3, true, "t21728", 0}, {3, true, 3, false, "t21117", 0}, {3, true, 3, true, "t21114", 1},
        {4, false, 3, false, "t21728", 0}, {4, true, 1, false, "t21116", 0}, {4, true, 2, false, "t21114", 1},
        {5, false, 2, false, "t21728", 0}, {5, true, 1, false, "t21114", 1},
    };
    mgr->SetOpponentId(77);
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.kind) + " flag " + std::to_string(row.flag9) + " round " + std::to_string(row.round));
        g_FrameTips.clear();
        // A granted row leaves mode 1 behind, which would make a following refused row fail its
        // check for 0.
        mgr->SetResultState(0);
        SetKind(row.kind);
        g_Flag9 = row.flag9;
        g_GatePasses = row.gate;
        turns->SetRound(row.round);
        turns->SetState(BattleTurnMgr::kResolving);
        window->OnExitButton1();
        EXPECT_EQ(g_FrameTips, std::vector<std::string>{row.tip});
        EXPECT_EQ(mgr->GetResultState(), row.mode);
    }
    // Already leaving in phase 0: nothing. The second button: mode 2, not twice, not in phase 0.
    g_FrameTips.clear();
    turns->SetState(0);
    window->OnExitButton1();
    window->OnExitButton2();
    EXPECT_TRUE(g_FrameTips.empty());
    turns->SetState(BattleTurnMgr::kCommandPhase);
    // The last row left the mode at 1, so the first press also shows that the second button
    // replaces mode 1 with 2. The repeated press finds mode 2 and adds no second tip.
    window->OnExitButton2();
    window->OnExitButton2();
    EXPECT_EQ(g_FrameTips, std::vector<std::string>{"t21114"});
    EXPECT_EQ(mgr->GetResultState(), 2);
}

TEST_F(BattleScreenFrameTest, ShowingRefreshesTheScreenAndHidingKillsBothSequences)
{
    turns->SetRound(4);
    turns->SetAutoCommand(true);
    // The info panel flag, the stage panel and the arrow's position all start out different from
    // what is expected, so the checks below pass only if showing the window really resets them.
    turns->SetInfoPanel(true);
    stageInfo->SetActive(true);
    static_cast<NuvraEngine::RectTransform*>(hint->get_transform())->set_anchoredPosition({3, 4});
    window->OnVisible(true);
    EXPECT_EQ(System::String::ToUtf8(round->get_text()), "4");
    EXPECT_EQ(HintAt().x, 1000.0f);
    EXPECT_EQ(HintAt().y, 145.0f);
    EXPECT_NE(window->GetGlowSequence(), nullptr);
    EXPECT_FALSE(turns->GetInfoPanel());
    EXPECT_FALSE(stageInfo->get_activeSelf());
    // Showing the window is checked for the glow alone, so the hint is started here to give the
    // hiding step two live sequences to kill.
    window->PlayInputHint();
    ASSERT_NE(window->GetHintSequence(), nullptr);
    window->OnVisible(false);
    EXPECT_EQ(window->GetGlowSequence(), nullptr);
    EXPECT_EQ(window->GetHintSequence(), nullptr);
    // Shown again with auto off: no glow.
    turns->SetAutoCommand(false);
    window->OnVisible(true);
    EXPECT_EQ(window->GetGlowSequence(), nullptr);
}

TEST_F(BattleScreenFrameTest, TheStagePanelShowsItsObjectivesAndTheHintMovesInTheInputPhase)
{
    mgr->SetHintTarget({-120.0f, 60.0f});
    turns->SetState(BattleTurnMgr::kCommandPhase);
    turns->SetAutoCommand(true);
    window->ShowStageInfo();
    EXPECT_TRUE(turns->GetInfoPanel());
    EXPECT_TRUE(stageInfo->get_activeSelf());
    EXPECT_EQ(System::String::ToUtf8(stageTitle->get_text()), "t20170");
    EXPECT_EQ(System::String::ToUtf8(objectives[0]->get_text()), "t21713");
    EXPECT_EQ(System::String::ToUtf8(objectives[1]->get_text()), "t21714");
    ASSERT_NE(window->GetHintSequence(), nullptr);
    // The first step lands part way between 0 and -120. The second brings the total to 0.25 s, by
    // which time the arrow has arrived exactly and the window has let go of the finished sequence.
    DG::Tweening::DOTween::ManualUpdate(0.1f);
    EXPECT_LT(HintAt().x, 0.0f);
    EXPECT_GT(HintAt().x, -120.0f);
    DG::Tweening::DOTween::ManualUpdate(0.15f);
    EXPECT_EQ(HintAt().x, -120.0f);
    EXPECT_EQ(HintAt().y, 60.0f);
    EXPECT_EQ(window->GetHintSequence(), nullptr);
    // The battle's own objective texts win over the defaults.
    mgr->SetObjectiveTexts(System::String::NewUtf8("beat them"), nullptr);
    // The second text is null, so it alone falls back to its default: each objective is chosen
    // separately, and the texts are read again on each call.
    window->ShowStageInfo();
    EXPECT_EQ(System::String::ToUtf8(objectives[0]->get_text()), "beat them");
    EXPECT_EQ(System::String::ToUtf8(objectives[1]->get_text()), "t21714");
}

TEST_F(BattleScreenFrameTest, TheDetailPanelColoursItsPipsAndShowsTheStatusIcons)
{
    StoreFightTables();
    BattleTableWriter::StoreStatuses({{40, 2, 1, 2, 1, 1, 0}, {41, 2, 1, 3, 1, 1, 0, 1}, {42, 3, 1, 6, 1, 1, 0}, {43, 2, 1, 7, 1, 1, 0}});
    std::vector<BattleManData*> units = PlaceLineUp({{0, 0, 1, 100, 10, 1, 10}, {0, 1, 2, 100, 10, 1, 10}});
    // Slot 1 empty, 2 a status, 3 a flagged one; 6 an icon with 3 turns, 7 a status without icon.
    const struct
    {
        // Slots count from 1. Slots 1 to 5 colour the pips, so slot 2 is expectedFirst[1]; slot 6
        // is the first status icon, statusRoots[0], and slot 7 the second.
        uint8_t slot;
        uint16_t id, icon, flags, turns;
    } statuses[] = {{2, 40, 0, 0, 2}, {3, 41, 0, 1, 2}, {6, 42, 905, 0, 3}, {7, 43, 0, 0, 2}};
    for (const auto& status : statuses)
    {
        StatusEffectRow row{};
        row.id = status.id;
        row.iconNumber = status.icon;
        row.optionFlags = status.flags;
        row.value4 = status.turns;
        row.value9 = status.slot;
        // Only the first unit gets statuses; the second stays bare for the switch at the end.
        units[0]->SetStatus(row, 0, 0, 0, BattleIntPairEntry{});
    }
    window->SelectUnit(units[0]->GetSerial());
    const int expectedFirst[5][3] = {{99, 99, 99}, {25, 190, 64}, {199, 25, 25}, {99, 99, 99}, {99, 99, 99}};
    for (int32_t i = 0; i < BattleWindow::kPipCount; ++i)
    {
        SCOPED_TRACE(i + 1);
        const NuvraEngine::Color colour = pipFirst[i]->get_color();
        EXPECT_EQ(FrameChannel(colour.r), expectedFirst[i][0]);
        EXPECT_EQ(FrameChannel(colour.g), expectedFirst[i][1]);
        EXPECT_EQ(FrameChannel(colour.b), expectedFirst[i][2]);
    }
    // Pip 3 holds the flagged status, and its outline colour is checked as well as its fill.
    EXPECT_EQ(FrameChannel(pipOutline[2]->get_effectColor().r), 127);
    EXPECT_TRUE(statusRoots[0]->get_activeSelf());
    EXPECT_EQ(System::String::ToUtf8(counts[0]->get_text()), "3");
    EXPECT_EQ(window->GetShownStatusIcon(0), 905);
    EXPECT_FALSE(statusRoots[1]->get_activeSelf());
    EXPECT_EQ(System::String::ToUtf8(statusText->get_text()), "");
    // A unit without icons: the no-status text.
    window->SelectUnit(units[1]->GetSerial());
    EXPECT_FALSE(statusRoots[0]->get_activeSelf());
    EXPECT_EQ(System::String::ToUtf8(statusText->get_text()), "t20981");
}

// The window first loaded while a battle runs on auto (the battle opens it as its start ends)
// keeps the battle on auto and shows it; loaded outside a battle it turns auto off.
TEST_F(BattleScreenFrameTest, AWindowLoadedDuringABattleKeepsItsAutoFlag)
{
    for (const bool inBattle : {true, false})
    {
        SCOPED_TRACE(inBattle);
        mgr->SetInBattle(inBattle);
        // Auto starts on in both passes, so the pass outside a battle proves that OnInit turned it
        // off. Both values are set before OnInit, which decides from them.
        turns->SetAutoCommand(true);
        NuvraEngine::GameObject* root = NewObject("UI011");
        NuvraEngine::GameObject* autoButton = NewObject(P::kAutoButton, root);
        // This tree has just the auto button and its on image; OnInit runs without the other
        // parts.
        NuvraEngine::GameObject* on = NewObject(P::kAutoOn, autoButton);
        auto* late = root->AddComponent<BattleWindow>();
        late->OnInit();
        EXPECT_EQ(turns->GetAutoCommand(), inBattle);
        EXPECT_EQ(on->get_activeSelf(), inBattle);
    }
    mgr->SetInBattle(false);
}
