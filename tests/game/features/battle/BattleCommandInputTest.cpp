// The player's command input of a round: the walk over the own units, the kept commands and the
// end of the input; the tutorial guide's part in it.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/features/battle/views/BattleSkillSlot.h"
#include "game/features/battle/views/BattleWindow.h"
#include "game/features/battle/rules/RoundCommandList.h"
#include "game/features/guide/GuideMgr.h"
#include "game/framework/TextUtil.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/features/battle/BattleFlowFixtures.h"

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
class BattleCommandInputTest : public BattleFlowTest
{
protected:
    void SetUp() override
    {
        BattleFlowTest::SetUp();
        StoreFightTables();
        units = PlaceLineUp({{0, 0, 1, 900, 50}, {0, 1, 2, 900, 40}, {1, 0, 3, 900, 60}, {1, 4, 4, 900, 60}});
        mgr->SetOwnUnitRange(0, 1);
        mgr->SetOwnUnitSerial(0, units[0]->GetSerial());
        mgr->SetOwnUnitSerial(1, units[1]->GetSerial());
        turns->AdvanceRound();
        turns->EnterCommandPhase();
    }

    RoundCommandList* Round(uint8_t round)
    {
        RoundCommandList* list = nullptr;
        mgr->GetRoundCommands()->TryGetValue(round, list);
        return list;
    }

    std::vector<BattleManData*> units;
};

TEST_F(BattleCommandInputTest, AutoBattleIgnoresSelectNextActor)
{
    turns->SetAutoCommand(true);
    mgr->SetCommandCursor(0);
    mgr->SelectNextActor();
    EXPECT_EQ(mgr->GetCommandCursor(), 0);
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kCommandPhase);
}

TEST_F(BattleCommandInputTest, TheWalkSkipsUnitsThatCannotActAndEndsPastTheLast)
{
    // Each unit's input shows the command title, the commands sent to the server the waiting one.
    auto* window = NewObject("battle window")->AddComponent<BattleWindow>();
    mgr->SetBattleWindow(window);
    mgr->ScreenChanges().AddListener(window);
    mgr->SetCommandCursor(0);
    mgr->SelectNextActor();
    EXPECT_EQ(mgr->GetCommandCursor(), 1);
    EXPECT_EQ(window->GetTitleTextId(), BattleMgr::kCommandTitleText);
    mgr->SetServerPaced(true);
    mgr->FinishCommandInput();
    EXPECT_EQ(window->GetTitleTextId(), BattleMgr::kWaitingTitleText);
    mgr->SetServerPaced(false);
    mgr->ScreenChanges().RemoveListener(window);
    mgr->SetBattleWindow(nullptr);
    turns->EnterCommandPhase();
    mgr->SetCommandCursor(1);
    // The second unit is held (status 7): skipped, and the input ends.
    units[1]->SetStatusCount(7, 1);
    mgr->SelectNextActor();
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kResolving);

    turns->EnterCommandPhase();
    mgr->SetCommandCursor(2);
    mgr->SelectNextActor();
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kResolving);
}

// A battle without own units (a player list that named none leaves the first at -1) and a row
// longer than the six serials kept: the input ends instead of reading outside the serials.
TEST_F(BattleCommandInputTest, ACursorOutsideTheOwnSerialsEndsTheInput)
{
    for (const auto& [first, last, cursor] : {std::tuple{-1, 1, -1}, std::tuple{0, 8, 6}})
    {
        SCOPED_TRACE(cursor);
        turns->EnterCommandPhase();
        mgr->SetOwnUnitRange(first, last);
        mgr->SetCommandCursor(cursor);
        mgr->SelectNextActor();
        EXPECT_EQ(turns->GetState(), BattleTurnMgr::kResolving);
    }
}

// Reselecting offers the unit whose skills showed again; skipping to the end offers the last own
// unit, and with auto battle on ends the input.
TEST_F(BattleCommandInputTest, ReselectingOffersTheSameUnitAgainAndSkippingTheLast)
{
    auto* window = NewObject("battle window")->AddComponent<BattleWindow>();
    mgr->SetBattleWindow(window);
    mgr->ScreenChanges().AddListener(window);
    // From the unit offered at the cursor: both end on the last own unit, the input still open.
    for (const auto& [start, step] : {std::pair{1, &BattleMgr::ReselectActor}, std::pair{0, &BattleMgr::SkipToEnd}})
    {
        SCOPED_TRACE(start);
        mgr->SetCommandCursor(start);
        mgr->SelectNextActor();
        ASSERT_EQ(window->GetSkillUnit(), units[start]);
        // The bar shows the first unit: only a new offer brings the last one back.
        window->ShowSkillBar(units[0], true);
        (mgr->*step)();
        EXPECT_EQ(window->GetSkillUnit(), units[1]);
        EXPECT_EQ(mgr->GetCommandCursor(), 2);
        EXPECT_EQ(turns->GetState(), BattleTurnMgr::kCommandPhase);
    }
    turns->SetAutoCommand(true);
    mgr->SkipToEnd();
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kResolving);
    mgr->ScreenChanges().RemoveListener(window);
    mgr->SetBattleWindow(nullptr);
}

TEST_F(BattleCommandInputTest, ASecondCommandForOneActorIsKeptToo)
{
    mgr->RecordCommand(0, 0, 10, units[2]);
    mgr->RecordCommand(0, 0, 128, nullptr);
    RoundCommandList* round = Round(1);
    ASSERT_NE(round, nullptr);
    ASSERT_EQ(round->commands->GetCount(), 2);
    const RoundCommand first = (*round->commands)[0];
    const RoundCommand second = (*round->commands)[1];
    EXPECT_EQ(first, (RoundCommand{0, 0, 1, 0, 10}));
    EXPECT_EQ(second, (RoundCommand{0, 0, 255, 255, 128}));
}

TEST_F(BattleCommandInputTest, AChosenSkillAndTargetRecordTheCommandAndMoveOn)
{
    mgr->SetCommandCursor(0);
    mgr->SelectNextActor();
    EXPECT_FALSE(mgr->OnSkillChosen(0, 0));
    ASSERT_TRUE(mgr->OnSkillChosen(10, 0));
    // A unit of the own side is not a target of the strike: ignored.
    mgr->OnTargetChosen(units[1]->GetSerial());
    EXPECT_EQ(Round(1), nullptr);
    mgr->OnTargetChosen(units[2]->GetSerial());
    ASSERT_NE(Round(1), nullptr);
    EXPECT_EQ((*Round(1)->commands)[0], (RoundCommand{0, 0, 1, 0, 10}));
    EXPECT_EQ(mgr->GetCommandCursor(), 2);
    EXPECT_EQ(mgr->GetSelectedTargetId(), 0);
}

// A command chosen gives the banner its command look: the skill information hides, the extra
// mark shows and the title reads text 20273; a touch the input ignores changes none of them.
TEST_F(BattleCommandInputTest, AChosenCommandGivesTheBannerItsCommandLook)
{
    EchoTextSource texts{"t"};
    TextSource* kept = TextUtil::GetTextSource();
    TextUtil::SetTextSource(&texts);
    auto* window = NewObject("battle window")->AddComponent<BattleWindow>();
    NuvraEngine::GameObject* banner = NewObject("banner");
    NuvraEngine::GameObject* mark = NewObject("mark", banner);
    mark->SetActive(false);
    auto* title = NewObject("title", banner)->AddComponent<NuvraEngine::UI::Text>();
    window->SetBannerParts(banner, nullptr, mark, title, nullptr);
    NuvraEngine::GameObject* info = NewObject("info");
    window->SetSkillInfoParts(info, nullptr, nullptr, nullptr, nullptr, nullptr);
    mgr->SetBattleWindow(window);
    mgr->ScreenChanges().AddListener(window);
    mgr->SetCommandCursor(0);
    mgr->SelectNextActor();
    ASSERT_TRUE(mgr->OnSkillChosen(10, 0));
    mgr->OnTargetChosen(units[1]->GetSerial());
    EXPECT_TRUE(info->get_activeSelf());
    EXPECT_FALSE(mark->get_activeSelf());
    mgr->OnTargetChosen(units[2]->GetSerial());
    EXPECT_FALSE(info->get_activeSelf());
    EXPECT_TRUE(mark->get_activeSelf());
    EXPECT_EQ(System::String::ToUtf8(title->get_text()), "t20273");
    mgr->ScreenChanges().RemoveListener(window);
    mgr->SetBattleWindow(nullptr);
    TextUtil::SetTextSource(kept);
}

// The marks each unit view is given, in order.
std::vector<std::pair<BattleManData*, BattleUnitMarks>> g_Marks;

// A chosen target's model flashes once the command is recorded, before the next actor is offered;
// a refused target flashes nothing.
TEST_F(BattleCommandInputTest, AChosenTargetFlashesWhenTheCommandIsKept)
{
    BattleViewHooks hooks{};
    hooks.marks = [](BattleManData* unit, BattleUnitMarks marks) { g_Marks.emplace_back(unit, marks); };
    BattleManData::SetViewHooks(hooks);
    for (BattleManData* unit : units)
        unit->SetView(NewObject("view"));
    g_Marks.clear();
    mgr->SetCommandCursor(0);
    mgr->SelectNextActor();
    ASSERT_TRUE(mgr->OnSkillChosen(10, 0));
    const auto flashes = [] {
        std::vector<BattleManData*> flashed;
        for (const auto& [unit, marks] : g_Marks)
            if (marks == BattleUnitMarks::Flashed)
                flashed.push_back(unit);
        return flashed;
    };
    mgr->OnTargetChosen(units[1]->GetSerial());
    EXPECT_TRUE(flashes().empty());
    const size_t before = g_Marks.size();
    mgr->OnTargetChosen(units[2]->GetSerial());
    EXPECT_EQ(flashes(), std::vector<BattleManData*>{units[2]});
    // The flash comes before the next actor's marks are cleared.
    ASSERT_GT(g_Marks.size(), before);
    EXPECT_EQ(g_Marks[before], std::make_pair(units[2], BattleUnitMarks::Flashed));

    BattleManData::SetViewHooks({});
    for (BattleManData* unit : units)
        unit->SetView(nullptr);
    g_Marks.clear();
}

float g_ViewSpeed = 0.0f;

TEST_F(BattleCommandInputTest, TheBattleKindSetsAutoAndSpeed)
{
    // No battle window: the units' animators still take the speed (0.5 / the factor).
    units[0]->SetView(NewObject("view"));
    BattleMgr::SetViewSpeedSetter([](System::Object*, float speed) {
        g_ViewSpeed = speed;
        return true;
    });
    struct Case
    {
        uint8_t autoMode;
        uint8_t speed;
        bool autoBefore;
        bool autoAfter;
        float factor;
    };
    const Case cases[] = {{0, 1, true, false, 0.8f}, {2, 2, false, true, 0.66f}, {1, 3, true, true, 0.5f},
                          {1, 4, false, false, 0.8f}};
    for (const Case& c : cases)
    {
        turns->SetAutoCommand(c.autoBefore);
        turns->SetTimeFactor(0.8f);
        uint8_t kind[BattleMgr::kBattleKindBytes] = {};
        kind[5] = c.speed;
        kind[6] = c.autoMode;
        mgr->SetBattleKind(kind);
        mgr->ApplyBattleOptions();
        EXPECT_EQ(turns->GetAutoCommand(), c.autoAfter);
        EXPECT_FLOAT_EQ(turns->GetTimeFactor(), c.factor);
        EXPECT_FLOAT_EQ(g_ViewSpeed, 0.5f / c.factor);
    }
    BattleMgr::SetViewSpeedSetter(nullptr);
    units[0]->SetView(nullptr);
}

int32_t g_Callbacks = 0;

TEST_F(BattleCommandInputTest, ThePendingCommandCallbackRunsOnceInTheCommandPhase)
{
    g_Callbacks = 0;
    turns->SetPresenting(false);
    mgr->SetCommandCallback([] { ++g_Callbacks; });
    EXPECT_TRUE(turns->GetHasCommandCallback());
    turns->Tick(0.5f);
    turns->Tick(0.5f);
    EXPECT_EQ(g_Callbacks, 1);
    EXPECT_TRUE(turns->GetPresenting());
    mgr->ClearCommandCallbackFlags();
    EXPECT_FALSE(turns->GetPresenting());
    EXPECT_FALSE(turns->GetHasCommandCallback());
}

TEST_F(BattleCommandInputTest, TheGuideHearsTheInputTurnAndDecidesTheTargetByItsCode)
{
    GuideStepRow group{};
    group.id = 40;
    group.value2 = 1;
    group.doneFlag = 765;
    group.value8 = 401;
    auto* groups = System::ArrayOf<GuideStepRow>::New(1);
    groups->At(0) = group;
    DataMgr::get_Instance()->StoreGuideStepRows(groups);
    const std::tuple<uint16_t, uint16_t, uint8_t, const char*> steps[] = {
        {401, 402, GuideMgr::kStepBattleNotice, nullptr},
        {402, 403, GuideMgr::kStepBattleAction, "25"},
        {403, 0, GuideMgr::kStepTap, nullptr},
    };
    auto* pages = System::ArrayOf<GuidePageRow>::New(3);
    for (int32_t i = 0; i < 3; ++i)
    {
        const auto& [id, next, kind, parameter] = steps[i];
        pages->At(i).id = id;
        pages->At(i).nextId = next;
        pages->At(i).value24 = kind;
        pages->At(i).text1 = parameter != nullptr ? System::String::NewUtf8(parameter) : nullptr;
    }
    DataMgr::get_Instance()->StoreGuidePageRows(pages);
    GuideMgr::DestroyInstance();
    GuideMgr* guide = GuideMgr::get_Instance();
    // Each step begins as the guide's window shows it.
    guide->StartGuide(2, 40, nullptr);
    guide->BeginStep();
    ASSERT_EQ(guide->GetCurrentStep().id, 401);

    mgr->SetCommandCursor(0);
    mgr->SelectNextActor();
    EXPECT_EQ(guide->GetCurrentStep().id, 402);
    guide->BeginStep();
    ASSERT_TRUE(mgr->OnSkillChosen(10, 0));
    // Side 1 slot 0 is code 21: refused, nothing recorded. With it fallen, side 1 slot 4 (code
    // 25) is the strike's target.
    mgr->OnTargetChosen(units[2]->GetSerial());
    EXPECT_EQ(Round(1), nullptr);
    units[2]->SetHp(0);
    mgr->OnTargetChosen(units[3]->GetSerial());
    ASSERT_NE(Round(1), nullptr);
    EXPECT_EQ((*Round(1)->commands)[0], (RoundCommand{0, 0, 1, 4, 10}));
    EXPECT_EQ(guide->GetCurrentStep().id, 403);
    GuideMgr::DestroyInstance();
}
} // namespace

namespace
{
std::vector<int32_t> g_Ordered;
}

TEST_F(BattleCommandInputTest, TheOrderAllCommandGivesTheOtherOwnUnitsTheirSkillsAndShowsThem)
{
    BattleTableWriter::StoreSkills({{.id = 10}, {.id = 128}, {.id = 251}});
    for (BattleManData* unit : {units[0], units[1]})
        unit->SetOwn(true);
    // The order needs a target with a kill chance (record byte 102).
    BattleUnitState record = units[2]->GetRecord();
    record.effects.byteA = 1;
    units[2]->SetRecord(record);
    auto* window = NewObject("battle window")->AddComponent<BattleWindow>();
    mgr->SetBattleWindow(window);
    mgr->ScreenChanges().AddListener(window);
    BattleWindow::SetUnitCaption([](int32_t serial, System::String*) { g_Ordered.push_back(serial); });
    g_Ordered.clear();
    mgr->SetCommandCursor(0);
    mgr->SelectNextActor();
    ASSERT_TRUE(mgr->OnSkillChosen(251, 0));
    mgr->OnTargetChosen(units[2]->GetSerial());
    ASSERT_NE(Round(1), nullptr);
    ASSERT_EQ(Round(1)->commands->GetCount(), 2);
    EXPECT_EQ((*Round(1)->commands)[0], (RoundCommand{0, 0, 1, 0, 251}));
    EXPECT_EQ((*Round(1)->commands)[1], (RoundCommand{0, 1, 255, 255, 128}));
    EXPECT_EQ(g_Ordered, std::vector<int32_t>{units[1]->GetSerial()});
    // The input is over: the round went to the local flow.
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kResolving);
    BattleWindow::SetUnitCaption(nullptr);
    mgr->ScreenChanges().RemoveListener(window);
    mgr->SetBattleWindow(nullptr);
}

// The command input's camera: each actor's turn and the end of the input return it to the
// overview, a chosen strike shows the enemy side (the arena's origin + 6.22 on z) over time factor
// x 0.2 s; without hooks (no battle camera) nothing is called.
std::vector<std::string> g_CameraCalls;

TEST_F(BattleCommandInputTest, TheCameraReturnsForEachActorAndShowsTheTargetsSide)
{
    BattleTurnMgr::CameraHooks hooks{};
    hooks.reset = [](float x, float y, float z, float duration) {
        g_CameraCalls.push_back("reset " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) + " " +
                                std::to_string(duration));
    };
    hooks.move = [](float x, float y, float z, float duration) {
        g_CameraCalls.push_back("move " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) + " " +
                                std::to_string(duration));
    };
    BattleTurnMgr::SetCameraHooks(hooks);
    g_CameraCalls.clear();
    turns->SetTimeFactor(0.5f);
    const NuvraEngine::Vector3 o = mgr->GetArenaOrigin();
    const std::string home = "reset " + std::to_string(o.x) + " " + std::to_string(o.y) + " " + std::to_string(o.z) +
                             " " + std::to_string(0.1f);
    mgr->SetCommandCursor(0);
    mgr->SelectNextActor();
    ASSERT_TRUE(mgr->OnSkillChosen(10, 0));
    mgr->FinishCommandInput();
    const std::vector<std::string> want = {home,
                                           "move " + std::to_string(o.x) + " " + std::to_string(o.y) + " " +
                                               std::to_string(o.z + 6.22f) + " " + std::to_string(0.1f),
                                           home};
    EXPECT_EQ(g_CameraCalls, want);

    BattleTurnMgr::SetCameraHooks({nullptr, nullptr, nullptr});
    g_CameraCalls.clear();
    mgr->SetCommandCursor(0);
    mgr->SelectNextActor();
    ASSERT_TRUE(mgr->OnSkillChosen(10, 0));
    EXPECT_TRUE(g_CameraCalls.empty());
}

namespace
{
// The command panel's slides: out to (1000, 145) and in to (-150, 145), 0.3 s each, with the
// unit's skills shown between.
class BattleCommandPanelTest : public BattleCommandInputTest
{
protected:
    void SetUp() override
    {
        BattleCommandInputTest::SetUp();
        NuvraEngine::GameObject* root = NewObject(BattleWindowParts::kWindowName);
        window = root->AddComponent<BattleWindow>();
        panel = NewObject(BattleWindowParts::kCommandPanel, root);
        panel->AddComponent<NuvraEngine::RectTransform>();
        subPanel = NewObject(BattleWindowParts::kExtraPanel, root);
        window->OnInit();
        subPanel->SetActive(true);
        panel->SetActive(false);
        mgr->SetBattleWindow(window);
        mgr->ScreenChanges().AddListener(window);
        mgr->SetCommandCursor(0);
    }
    void TearDown() override
    {
        DG::Tweening::DOTween::KillAll();
        mgr->ScreenChanges().RemoveListener(window);
        mgr->SetBattleWindow(nullptr);
        BattleCommandInputTest::TearDown();
    }
    NuvraEngine::Vector2 PanelAt() const
    {
        return static_cast<NuvraEngine::RectTransform*>(panel->get_transform())->get_anchoredPosition();
    }
    void PlacePanel(NuvraEngine::Vector2 at)
    {
        static_cast<NuvraEngine::RectTransform*>(panel->get_transform())->set_anchoredPosition(at);
    }
    static void Step(float seconds) { DG::Tweening::DOTween::ManualUpdate(seconds); }

    BattleWindow* window = nullptr;
    NuvraEngine::GameObject* panel = nullptr;
    NuvraEngine::GameObject* subPanel = nullptr;
};

TEST_F(BattleCommandPanelTest, ThePanelSlidesOutThenInWithTheSkillsShownBetween)
{
    PlacePanel({-150.0f, 145.0f});
    mgr->SelectNextActor();
    EXPECT_TRUE(panel->get_activeSelf());
    EXPECT_FALSE(subPanel->get_activeSelf());
    ASSERT_NE(window->GetPanelSequence(), nullptr);
    EXPECT_EQ(window->GetPanelSequence()->GetChildCount(), 3);
    Step(0.15f);
    EXPECT_GT(PanelAt().x, -150.0f);
    EXPECT_LT(PanelAt().x, 1000.0f);
    EXPECT_EQ(window->GetSkillUnit(), nullptr) << "the skills show once the panel is out";
    Step(0.16f);
    EXPECT_EQ(window->GetSkillUnit(), units[0]);
    Step(0.15f);
    EXPECT_LT(PanelAt().x, 1000.0f);
    EXPECT_GT(PanelAt().x, -150.0f);
    Step(0.2f);
    EXPECT_EQ(PanelAt(), (NuvraEngine::Vector2{-150.0f, 145.0f}));
    EXPECT_EQ(window->GetPanelSequence(), nullptr) << "its end releases it";

    // The next actor's input stops the running slide: the first one never shows its skills.
    mgr->SetCommandCursor(0);
    mgr->SelectNextActor();
    DG::Tweening::Sequence* first = window->GetPanelSequence();
    ASSERT_NE(first, nullptr);
    Step(0.1f);
    mgr->SelectNextActor();
    EXPECT_FALSE(first->IsActive());
    ASSERT_NE(window->GetPanelSequence(), first);
    Step(1.0f);
    EXPECT_EQ(window->GetSkillUnit(), units[1]);
    EXPECT_EQ(PanelAt(), (NuvraEngine::Vector2{-150.0f, 145.0f}));
}

// While the panel slides from one unit to the next the skill bar still shows the unit just
// commanded: a tap on it then is refused (it would give that unit a second command and take the
// next unit's turn); once the panel is in, the next unit's tap is taken.
TEST_F(BattleCommandPanelTest, SkillTapsWaitForThePanelsSlide)
{
    PlacePanel({1000.0f, 145.0f});
    mgr->SelectNextActor();
    auto* tap = Runtime::New<BattleSkillSlotTap>();
    tap->entry.id = 10;
    tap->unitPosition = 0;
    tap->state = 1;
    tap->window = window;
    window->OnSkillSlotClick(tap);
    EXPECT_EQ(mgr->GetPendingCommand().skillId, 0) << "the panel is still sliding in";
    Step(0.31f);
    ASSERT_EQ(window->GetPanelSequence(), nullptr);
    window->OnSkillSlotClick(tap);
    ASSERT_EQ(mgr->GetPendingCommand().skillId, 10);
    mgr->OnTargetChosen(units[2]->GetSerial());
    ASSERT_EQ(mgr->GetCommandCursor(), 2);

    for (float step : {0.1f, 0.35f})
    {
        Step(step);
        ASSERT_NE(window->GetPanelSequence(), nullptr);
        window->OnSkillSlotClick(tap);
        EXPECT_EQ(mgr->GetPendingCommand().skillId, 0) << step;
        mgr->OnTargetChosen(units[2]->GetSerial());
    }
    ASSERT_NE(Round(1), nullptr);
    EXPECT_EQ(Round(1)->commands->GetCount(), 1);
    EXPECT_EQ(mgr->GetCommandCursor(), 2);
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kCommandPhase);
    Step(0.3f);
    EXPECT_EQ(window->GetSkillUnit(), units[1]);
    tap->unitPosition = 1;
    window->OnSkillSlotClick(tap);
    EXPECT_EQ(mgr->GetPendingCommand().skillId, 10);
    EXPECT_EQ(mgr->GetPendingCommand().actorSlot, 1);
}

TEST_F(BattleCommandPanelTest, APanelAlreadyOffScreenOnlySlidesIn)
{
    PlacePanel({1000.0f, 145.0f});
    mgr->SelectNextActor();
    ASSERT_NE(window->GetPanelSequence(), nullptr);
    EXPECT_EQ(window->GetPanelSequence()->GetChildCount(), 2);
    Step(0.01f);
    EXPECT_EQ(window->GetSkillUnit(), units[0]);
    Step(0.3f);
    EXPECT_EQ(PanelAt(), (NuvraEngine::Vector2{-150.0f, 145.0f}));

    // A window without the panel shows the skills at once.
    window->SetCommandPanel(nullptr);
    mgr->SelectNextActor();
    EXPECT_EQ(window->GetSkillUnit(), units[1]);
    EXPECT_EQ(window->GetPanelSequence(), nullptr);
}

TEST_F(BattleCommandPanelTest, AUnitThatCannotActIsSkippedAndTheEndOfTheInputSlidesThePanelOut)
{
    PlacePanel({1000.0f, 145.0f});
    units[0]->SetStatusCount(7, 1);
    mgr->SelectNextActor();
    EXPECT_EQ(mgr->GetCommandCursor(), 2);
    Step(0.01f);
    EXPECT_EQ(window->GetSkillUnit(), units[1]);
    Step(0.3f);
    ASSERT_EQ(PanelAt(), (NuvraEngine::Vector2{-150.0f, 145.0f}));

    // Neither can act: the input ends, the panel leaves and nothing shows.
    units[1]->SetStatusCount(7, 1);
    turns->EnterCommandPhase();
    mgr->SetCommandCursor(0);
    subPanel->SetActive(true);
    mgr->SelectNextActor();
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kResolving);
    EXPECT_TRUE(window->IsPanelLeaving());
    EXPECT_FALSE(subPanel->get_activeSelf());
    Step(0.15f);
    EXPECT_GT(PanelAt().x, -150.0f);
    EXPECT_LT(PanelAt().x, 1000.0f);
    Step(0.2f);
    EXPECT_EQ(PanelAt(), (NuvraEngine::Vector2{1000.0f, 145.0f}));
    EXPECT_EQ(window->GetPanelSequence(), nullptr);
    EXPECT_EQ(window->GetSkillUnit(), units[1]) << "no unit's skills showed again";
}
} // namespace
