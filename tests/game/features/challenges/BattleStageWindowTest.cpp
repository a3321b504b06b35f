// Window 45's attempts, reward icons, bonus totals and stage moves: the attempts left by the daily limit and
// the stage's use counter (unlimited: 10, the attempts text hidden), the reward list's bonuses by
// item kind (levels figures scaled by 0.01 and truncated; kinds without a total add nothing; the
// three item rewards before them are not summed; they are the icons, each click the item's tip), the stage held by the stage service in place
// of the caller's key, and the previous and next stages, which move only to an open stage; the
// condition rows and sweep buttons by the stage's flags, the kind-4 claim panel and its claim
// (6/5), the board query (6/6) and the challenge (5/1 after the counter and bag checks).
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/PersistentListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/ColorTable.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/data/player/PlayerProgress.h"
#include "game/data/records/QuestObjective.h"
#include "game/data/records/RewardRecord.h"
#include "game/data/records/StageRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/PlayerLevelRow.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/challenges/BattleStageMgr.h"
#include "game/features/challenges/views/StageDetailWindow.h"
#include "game/features/challenges/views/StageMapWindow.h"
#include "game/features/common/views/ItemCellView.h"
#include "game/features/items/ItemTipMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/framework/CoroutineMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "tests/game/ui/PrefabButtonBinding.h"
#include "tests/game/features/challenges/ChallengeTestSupport.h"

namespace
{
// Holds window 45 with the named children its set-up looks for. Tests store their table rows
// first, then show a stage and read texts, colours and active flags back through the helpers. A
// text id that is not set in `texts` reads as "t" and its number, which is why expectations such
// as "t20553" name the id itself.
class BattleStageWindowTest : public ChallengeTestBase
{
protected:
    BattleStageWindowTest()
    {
        // The held stage and the pending key are static, so they are reset before each test as
        // well as after it.
        BattleStageMgr::ResetStatics();
        PlayerProgress::DestroyInstance();
        texts.Set(StageDetailWindow::kAttemptsText, "today {0}");
        texts.Set(StageDetailWindow::kAttemptsTotalText, "left {0}");
        GameObject* root = NewObject("Wi045BattleStage");
        for (const char* name : {StageDetailWindow::kNameTextName, StageDetailWindow::kAttemptsName,
                                 StageDetailWindow::kAttemptsTotalName, StageDetailWindow::kCaptionName, StageDetailWindow::kBonusNames[0],
                                 StageDetailWindow::kBonusNames[1], StageDetailWindow::kBonusNames[2]})
            NewObject(name, root)->AddComponent<NuvraEngine::UI::Text>();
        // Each condition is a pair, a mark image and a text, and the two are coloured by separate
        // rules.
        for (int32_t i = 0; i < StageDetailWindow::kConditionCount; ++i)
        {
            NewObject(StageDetailWindow::kConditionMarkNames[i], root)->AddComponent<NuvraEngine::UI::Image>();
            NewObject(StageDetailWindow::kConditionTextNames[i], root)->AddComponent<NuvraEngine::UI::Text>();
        }
        for (const char* name : {StageDetailWindow::kSweepAllName, StageDetailWindow::kSweepAllShadowName,
                                 StageDetailWindow::kSweepOnceName, StageDetailWindow::kSweepOnceShadowName})
            NewObject(name, root)->AddComponent<NuvraEngine::UI::Image>();
        GameObject* claim = NewObject(StageDetailWindow::kClaimPanelName, root);
        NewObject(StageDetailWindow::kClaimTitleName, claim)->AddComponent<NuvraEngine::UI::Text>();
        // The three rows use the same part names, so a part can only be found by way of its row.
        for (const char* row : StageDetailWindow::kClaimRowNames)
        {
            GameObject* line = NewObject(row, claim);
            for (const char* part : {StageDetailWindow::kClaimIndexName, StageDetailWindow::kClaimNoteName,
                                     StageDetailWindow::kClaimCountName})
                NewObject(part, line)->AddComponent<NuvraEngine::UI::Text>();
        }
        // The reward icons: a button over the item's icon and amount.
        for (const char* name : StageDetailWindow::kRewardNames)
        {
            GameObject* icon = NewObject(name, root);
            icon->AddComponent<NuvraEngine::UI::Image>();
            icon->AddComponent<NuvraEngine::UI::Button>();
            NewObject("Icon", icon)->AddComponent<NuvraEngine::UI::Image>();
            NewObject("Amount", icon)->AddComponent<NuvraEngine::UI::Text>();
        }
        ItemTipMgr::DestroyInstance();
        window = root->AddComponent<BattleStageWindow>();
        window->InitWidgets();
        // Registered under its id so that PushWindow, IsWindowVisible and GoBack reach this window
        // in the challenge test.
        EXPECT_TRUE(UIMgr::get_Instance()->RegisterWindow(BattleStageWindow::kWindowId, window));
    }
    ~BattleStageWindowTest() override
    {
        // The check is a static function that may point at a test's local variable, so it must not
        // stay installed after the test.
        BattleStageMgr::SetFeatureCheck(nullptr);
        // Stopped before the managers are destroyed, so that no coroutine begun by a test runs on
        // into the next one.
        CoroutineMgr::StopAll();
        BattleStageMgr::ResetStatics();
        PlayerProgress::DestroyInstance();
        ItemTipMgr::DestroyInstance();
    }
    using GameObject = NuvraEngine::GameObject;

    // A row with every other field zero; tests set the kind, flags and texts on the returned copy.
    // A limit of 0 means unlimited, a required flag of 0 an open stage and a reward pack of 0 no
    // rewards. The name text comes from the id's last two digits: 101011 gives 511.
    static StageRow Stage(uint32_t id, uint8_t limit, uint16_t counter, uint16_t required = 0, uint16_t rewards = 0)
    {
        StageRow row{};
        row.id = id;
        row.nameText = 500 + id % 100;
        row.attemptLimit = limit;
        row.attemptCounterId = counter;
        row.requiredFlag = required;
        row.rewardPackId = rewards;
        return row;
    }
    // Keeps the rows in the order given, which lets a test store them out of number order.
    static void StoreStages(std::initializer_list<StageRow> rows)
    {
        auto* stages = System::ArrayOf<StageRow>::New(static_cast<int32_t>(rows.size()));
        int32_t i = 0;
        for (const StageRow& row : rows)
            stages->At(i++) = row;
        DataMgr::get_Instance()->StoreStageRows(stages);
    }
    // Calls Show directly, without the window manager. Argument 0 is the stage key, 1 to 6 are the
    // battle preset, here absent or zero, and 7 is the stay flag, here set.
    void ShowStage(uint32_t id)
    {
        auto* args = System::ArrayOf<int32_t>::New(8);
        const int32_t values[8] = {static_cast<int32_t>(id), StageDetailWindow::kAbsent, 0, 0, 0, 0, 0, 1};
        for (int32_t i = 0; i < 8; ++i)
            args->At(i) = values[i];
        window->Show(args);
    }
    std::string Text(const char* name)
    {
        auto* text = window->get_gameObject()->get_transform()->Find(System::String::NewUtf8(name))->GetComponent<NuvraEngine::UI::Text>();
        return text->get_text() == nullptr ? "<none>" : text->get_text()->ToUtf8();
    }
    // Reads the colour through Graphic, the common base of Image and Text, so one helper serves
    // marks, labels and button shadows.
    NuvraEngine::Color Colour(const char* name)
    {
        return FindNamedObject(window->get_gameObject(), System::String::NewUtf8(name))
            ->GetComponent<NuvraEngine::UI::Graphic>()
            ->get_color();
    }
    // Finds the row first and then the part inside it. A part switched off reads "<hidden>"
    // whatever its text; only the part's own flag counts, so a test must check the panel
    // separately.
    std::string ClaimText(int32_t row, const char* part)
    {
        GameObject* line = FindNamedObject(window->get_gameObject(), System::String::NewUtf8(StageDetailWindow::kClaimRowNames[row]));
        auto* text = FindChildComponent<NuvraEngine::UI::Text>(line, System::String::NewUtf8(part));
        if (!text->get_gameObject()->get_activeSelf())
            return "<hidden>";
        return text->get_text() == nullptr ? "<none>" : text->get_text()->ToUtf8();
    }
    // Tells the object's own active flag, not whether its parents are active too.
    bool Shown(const char* name)
    {
        return window->get_gameObject()->get_transform()->Find(System::String::NewUtf8(name))->get_gameObject()->get_activeSelf();
    }

    BattleStageWindow* window = nullptr;
};
} // namespace

TEST_F(BattleStageWindowTest, AttemptsFollowTheDailyLimitAndTheUseCounter)
{
    auto* counters = System::ArrayOf<uint8_t>::New(4);
    // Two counters share a byte, so counter 2 is the low half of byte 1, and the value 2 means two
    // uses.
    counters->At(1) = 2; // use counter 2
    PlayerDataMgr::get_Instance()->LoadNibbleBytes(counters->Data(), counters->GetLength());
    // The three stages share the counter: 5 - 2 = 3 left, limit 0 gives the fixed 10 whatever the
    // counter says, and 2 - 2 = 0.
    StoreStages({Stage(101011, 5, 2), Stage(101021, 0, 2), Stage(101031, 2, 2)});
    const struct
    {
        uint32_t id;
        int32_t left;
        bool shown;
        const char* total;
    } cases[] = {
        {101011, 3, true, "left 3"},
        {101021, 10, false, "left 10"},
        {101031, 0, true, "left 0"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        ShowStage(c.id);
        EXPECT_EQ(window->GetAttemptsLeft(), c.left);
        EXPECT_EQ(Shown(StageDetailWindow::kAttemptsName), c.shown);
        // The text of a hidden line is not compared, as only its being hidden matters.
        if (c.shown)
        {
            EXPECT_EQ(Text(StageDetailWindow::kAttemptsName), "today " + std::to_string(c.left));
        }
        // The total line is written for the unlimited stage too, with its 10.
        EXPECT_EQ(Text(StageDetailWindow::kAttemptsTotalName), c.total);
        EXPECT_EQ(Text(StageDetailWindow::kCaptionName), "t20553");
    }
}

TEST_F(BattleStageWindowTest, BonusesAreSummedByItemKindFromTheFourthEntry)
{
    // Level figures 1, 2, 3 = 20, 30, 7.
    const uint32_t figures[3] = {20, 30, 7};
    const struct
    {
        uint8_t kind;
        uint32_t value;
        int32_t a, b, c;
    } cases[] = {
        {11, 150, 10, 0, 0}, // 7 x 150 x 0.01 = 10.5
        {3, 150, 150, 0, 0},  {6, 40, 0, 40, 0},    {7, 9, 0, 0, 9},
        {12, 15, 0, 3, 0},    // 20 x 15 x 0.01
        {17, 5, 0, 0, 1},     // 30 x 5 x 0.01 = 1.5
        {2, 99, 0, 0, 0},     {4, 99, 0, 0, 0},     {5, 99, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // AddBonus adds to what the array holds, so each case starts from zeros and also proves
        // that the other two totals stay untouched.
        int32_t totals[3] = {};
        StageDetailWindow::AddBonus(c.kind, c.value, figures, totals);
        EXPECT_EQ(totals[0], c.a);
        EXPECT_EQ(totals[1], c.b);
        EXPECT_EQ(totals[2], c.c);
    }

    // Through the stage's reward list: the first three entries are item rewards.
    auto* items = System::ArrayOf<ItemRow>::New(2);
    items->At(0) = ItemRow{};
    items->At(0).id = 31;
    items->At(0).type = 11;
    items->At(1) = ItemRow{};
    items->At(1).id = 32;
    items->At(1).type = 6;
    DataMgr::get_Instance()->StoreItemRows(items);
    auto* levels = System::ArrayOf<PlayerLevelRow>::New(1);
    levels->At(0) = PlayerLevelRow{};
    // The figures are taken from the row of the player's own level, so the row must carry that
    // level. Its value4 is the third figure, the 7 used above.
    levels->At(0).level = PlayerDataMgr::get_Instance()->GetLevel();
    levels->At(0).value4 = 7;
    DataMgr::get_Instance()->StorePlayerLevelRows(levels);
    auto* entries = System::ArrayOf<QuestRewardEntry>::New(5);
    // Entries 0 to 2 are item 32 with 1000 each and would put 3000 in the second total if they
    // were summed. Entries 3 and 4 are item 31 with 150 each.
    for (int32_t i = 0; i < 5; ++i)
        entries->At(i) = QuestRewardEntry{static_cast<uint16_t>(i < 3 ? 32 : 31), i < 3 ? 1000u : 150u, 0};
    auto* records = System::ArrayOf<RewardRecord>::New(1);
    records->At(0) = RewardRecord{77, entries};
    DataMgr::get_Instance()->StoreRewardRecords(records);
    StoreStages({Stage(101011, 0, 0, 0, 77), Stage(101021, 0, 0)});
    ShowStage(101011);
    // Each entry is truncated before it is added: 10.5 becomes 10 twice, which makes 20. Adding
    // first would give 21.
    EXPECT_EQ(Text(StageDetailWindow::kBonusNames[0]), "20") << "two kind-11 entries of 10 each";
    EXPECT_EQ(Text(StageDetailWindow::kBonusNames[1]), "0") << "the item rewards are not summed";
    // A stage without a reward pack next: its totals read 0, not the stage before's.
    ShowStage(101021);
    // The text and the stored total are both checked, since either could keep the 20 of the stage
    // before.
    EXPECT_EQ(Text(StageDetailWindow::kBonusNames[0]), "0");
    EXPECT_EQ(window->GetBonusTotals()[0], 0);

    // A pack whose bonuses the level does not scale needs no level row: a level table without
    // the player's level and without row 0 (as the demo's holds) still gives the totals.
    levels->At(0).level = static_cast<uint16_t>(PlayerDataMgr::get_Instance()->GetLevel() + 1);
    DataMgr::get_Instance()->StorePlayerLevelRows(levels);
    // Edits the array the stored record already points to, so the records are not stored again;
    // the next show reads the pack anew. Both entries become kind 6, and 150 + 150 = 300.
    for (int32_t i = 3; i < 5; ++i)
        entries->At(i).wordA = 32;
    ShowStage(101011);
    EXPECT_EQ(Text(StageDetailWindow::kBonusNames[1]), "300") << "two kind-6 entries of 150";
}

TEST_F(BattleStageWindowTest, TheServicesStageWinsAndMovesGoOnlyToOpenStages)
{
    // Neighbours are found by id in steps of 10, not by table order: 1010 is stored after 1030 and
    // still comes before 1020. Stage 1030 needs flag 9.
    StoreStages({Stage(1020, 0, 0), Stage(1030, 0, 0, 9), Stage(1010, 0, 0), Stage(2020, 0, 0)});
    BattleStageMgr::SetCurrentStage(2020);
    ShowStage(1020);
    EXPECT_EQ(window->GetStageInfo().id, 2020u) << "the held stage overrides args[0]";
    // Key 0 lets go of the held stage, so the caller's key counts again.
    BattleStageMgr::SetCurrentStage(0);
    ShowStage(1020);
    EXPECT_EQ(window->GetStageInfo().id, 1020u);

    // A refused move must leave both the shown stage and the pending key as they were.
    window->OnNextStage();
    EXPECT_EQ(window->GetStageInfo().id, 1020u) << "1030 is not open";
    EXPECT_EQ(BattleStageMgr::GetPendingStageKey(), 1020u);
    auto* flags = System::ArrayOf<uint8_t>::New(4);
    // Stage flags count from 1, so flag 9 is the lowest bit of byte 1.
    flags->At(1) = 1; // stage flag 9
    PlayerDataMgr::get_Instance()->SetFlagSet2(flags);
    // Stops the test here if the flag did not open the stage, since the moves below would then
    // prove nothing.
    ASSERT_TRUE(BattleStageMgr::IsStageOpen(1030));
    window->OnNextStage();
    EXPECT_EQ(window->GetStageInfo().id, 1030u);
    EXPECT_EQ(BattleStageMgr::GetPendingStageKey(), 1030u);
    // Two moves back from 1030 pass 1020 and reach 1010, which also shows that the step works in
    // both directions.
    window->OnPreviousStage();
    window->OnPreviousStage();
    EXPECT_EQ(window->GetStageInfo().id, 1010u);
    window->OnPreviousStage();
    EXPECT_EQ(window->GetStageInfo().id, 1010u) << "no stage 1000";
}

TEST_F(BattleStageWindowTest, ConditionsAndSweepButtonsFollowTheStagesFlags)
{
    // The first condition's text is this fixed id for the stage, while the other two come from the
    // row's goalText2 and goalText3.
    texts.Set(20616, "clear it");
    // Flags 3, 4 and 5: clear, second goal, third goal.
    StageRow plain = Stage(101011, 0, 0);
    plain.clearFlag = 3;
    plain.goalFlag2 = 4;
    plain.goalFlag3 = 5;
    plain.goalText2 = 7002;
    plain.goalText3 = 7003;
    // Same flags and texts as the plain stage, so only the kind can explain a difference in
    // colour.
    StageRow chest = plain;
    chest.id = 101021;
    chest.stageType = 4;
    StoreStages({plain, chest});
    const NuvraEngine::Color light = ColorTable::Entry(1);
    const NuvraEngine::Color dark = ColorTable::Entry(57);
    const NuvraEngine::Color grey = ColorTable::Entry(45);
    const NuvraEngine::Color open = ColorTable::Entry(6);
    const NuvraEngine::Color closed = ColorTable::Entry(3);
    bool featureOpen = false;
    // The check is a lambda that captures nothing, so it reaches the test's local through a static
    // pointer. The pointer is set anew on each run, and the fixture's destructor removes the check
    // once the local is gone.
    static bool* s_Feature = nullptr;
    s_Feature = &featureOpen;
    BattleStageMgr::SetFeatureCheck([](int32_t feature) { return feature == 8 && *s_Feature; });
    // An unmet goal has a dark mark and a grey label. Sweeping once needs all three flags;
    // sweeping all needs them and feature 8. The first row has the feature but lacks a flag, so
    // both stay closed; the third has the flags without the feature, so only the single sweep
    // opens.
    const struct
    {
        uint32_t id;
        bool flags[3];
        bool feature;
        NuvraEngine::Color marks[3];
        NuvraEngine::Color labels[3];
        NuvraEngine::Color sweepAll, sweepOnce;
    } cases[] = {
        {101011, {true, false, true}, true, {light, dark, light}, {light, grey, light}, closed, closed},
        // Kind 4 marks all three rows by the first flag; the labels keep their own flags.
        {101021, {true, false, false}, true, {light, light, light}, {light, grey, grey}, closed, closed},
        {101011, {true, true, true}, false, {light, light, light}, {light, light, light}, closed, open},
        {101011, {true, true, true}, true, {light, light, light}, {light, light, light}, open, open},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.flags[1] << c.flags[2] << c.feature);
        // 1 sets a flag and 2 clears it. Clearing must be explicit, because the flags stay in the
        // player data from one case to the next.
        for (int32_t i = 0; i < 3; ++i)
            PlayerDataMgr::get_Instance()->SetProgressBit(c.flags[i] ? 1 : 2, 3 + i);
        // Set before the show, since that is when the window picks its colours.
        featureOpen = c.feature;
        ShowStage(c.id);
        for (int32_t i = 0; i < 3; ++i)
        {
            EXPECT_EQ(Colour(StageDetailWindow::kConditionMarkNames[i]), c.marks[i]) << i;
            EXPECT_EQ(Colour(StageDetailWindow::kConditionTextNames[i]), c.labels[i]) << i;
        }
        // The state of a sweep button is read from the colour of its shadow image.
        EXPECT_EQ(Colour(StageDetailWindow::kSweepAllShadowName), c.sweepAll);
        EXPECT_EQ(Colour(StageDetailWindow::kSweepOnceShadowName), c.sweepOnce);
    }
    EXPECT_EQ(Text(StageDetailWindow::kConditionTextNames[0]), "clear it");
    EXPECT_EQ(Text(StageDetailWindow::kConditionTextNames[1]), "t7002");
    EXPECT_EQ(Text(StageDetailWindow::kConditionTextNames[2]), "t7003");
    // A refresh after a flag is cleared closes the buttons again.
    PlayerDataMgr::get_Instance()->SetProgressBit(2, 4);
    window->Refresh();
    EXPECT_EQ(Colour(StageDetailWindow::kSweepOnceShadowName), closed);
}

TEST_F(BattleStageWindowTest, KindFourStagesClaimThroughTheirPanelAndTheQueryAsksForTheBoard)
{
    StageRow chest = Stage(101031, 0, 0);
    chest.stageType = 4;
    // Both stages use flag 6, so once it is set only the kind decides whether the claim panel
    // appears.
    chest.goalFlag2 = 6;
    StageRow plain = Stage(101011, 0, 0);
    plain.goalFlag2 = 6;
    StoreStages({chest, plain});
    ShowStage(chest.id);
    EXPECT_FALSE(Shown(StageDetailWindow::kClaimPanelName)) << "flag 6 is not set";
    PlayerDataMgr::get_Instance()->SetProgressBit(1, 6);
    // Setting the flag does not touch the window; the stage is shown again to bring up the panel.
    ShowStage(chest.id);
    ASSERT_TRUE(Shown(StageDetailWindow::kClaimPanelName));
    EXPECT_EQ(FindChildComponent<NuvraEngine::UI::Text>(window->get_gameObject(),
                                                        System::String::NewUtf8(StageDetailWindow::kClaimTitleName))
                  ->get_text()
                  ->ToUtf8(),
              "t20562");
    // The first row has no note and a count text of its own, while the other two share theirs.
    const struct
    {
        int32_t row;
        const char* index;
        const char* note;
        const char* count;
    } rows[] = {{0, "1.", "<hidden>", "t20006"}, {1, "2.", "t20660", "t20563"}, {2, "3.", "t20660", "t20563"}};
    for (const auto& r : rows)
    {
        EXPECT_EQ(ClaimText(r.row, StageDetailWindow::kClaimIndexName), r.index) << r.row;
        EXPECT_EQ(ClaimText(r.row, StageDetailWindow::kClaimNoteName), r.note) << r.row;
        EXPECT_EQ(ClaimText(r.row, StageDetailWindow::kClaimCountName), r.count) << r.row;
    }
    window->OnClaim(2);
    // The body is the stage id with its low byte first, 101031 = 0x18AA7, followed by one byte for
    // the claimed count.
    EXPECT_EQ(NextSent(), "6/5: a7 8a 01 00 02");
    // The panel must be down as soon as the claim call returns.
    EXPECT_FALSE(Shown(StageDetailWindow::kClaimPanelName));
    window->OnStageQuery();
    // The query carries the same id but no count byte.
    EXPECT_EQ(NextSent(), "6/6: a7 8a 01 00");

    // Other kinds have no claim panel and claim nothing.
    ShowStage(plain.id);
    EXPECT_FALSE(Shown(StageDetailWindow::kClaimPanelName));
    // Flag 6 is still set here, so it is the kind alone that stops the claim from being sent.
    window->OnClaim(1);
    EXPECT_EQ(NothingSent(), "none");
}

// The prefab's buttons name the window's handlers: each binds by its name with its argument mode,
// and a bound press runs the handler (the claim with its count, the board query without one).
TEST_F(BattleStageWindowTest, ThePrefabsButtonsReachTheHandlersByName)
{
    using NuvraEngine::Events::ListenerArgumentMode;
    // Makes the listener entry a prefab would hold: target, method name, argument mode and
    // argument.
    auto bind = [&](const char* method, ListenerArgumentMode mode, int32_t argument) {
        return PrefabButtonBinding::Listener(window, method, mode, argument);
    };
    auto* button = NewObject("Pressed")->AddComponent<NuvraEngine::UI::Button>();
    // Each name is looked up twice, since the mode is part of the match: a handler without
    // arguments must not be found when the listener carries a number.
    for (const char* method : {"OnChallenge", "OnCloseToMain", "OnPreviousStage", "OnNextStage", "OnStageQuery",
                               "OnSweepAll", "OnRunOnceClick"})
    {
        EXPECT_NE(button->get_onClick()->FindListenerMethod(bind(method, ListenerArgumentMode::NoArgument, 0)), nullptr)
            << method;
        EXPECT_EQ(button->get_onClick()->FindListenerMethod(bind(method, ListenerArgumentMode::IntArgument, 0)), nullptr)
            << method;
    }
    // Here the number is needed: it says how much to claim.
    EXPECT_NE(button->get_onClick()->FindListenerMethod(bind("OnClaim", ListenerArgumentMode::IntArgument, 0)), nullptr);

    // Goes the whole way from the method name to the handler, where the lookups above only show
    // that a match exists.
    auto press = [&](const char* method, ListenerArgumentMode mode, int32_t argument) {
        PrefabButtonBinding::PressBound(window, method, mode, argument);
    };
    StageRow chest = Stage(101031, 0, 0);
    chest.stageType = 4;
    chest.goalFlag2 = 6;
    StoreStages({chest});
    // Set before the show, so that the stage comes up ready to claim.
    PlayerDataMgr::get_Instance()->SetProgressBit(1, 6);
    ShowStage(chest.id);
    // The bound argument 3 must arrive as the last byte of the message.
    press("OnClaim", ListenerArgumentMode::IntArgument, 3);
    EXPECT_EQ(NextSent(), "6/5: a7 8a 01 00 03");
    press("OnStageQuery", ListenerArgumentMode::NoArgument, 0);
    EXPECT_EQ(NextSent(), "6/6: a7 8a 01 00");
}

// The challenge, on the loopback game server: too little on the refill counter for the stage's
// cost runs the counter's refill flow and a full bag shows the full-bag dialog, neither sending the
// battle request; an allowed challenge hands the preset (arguments 1 to 6) to the player data as
// the pending battle, resets it and sends 5/1 with the stage id, going back to the main screen
// first only for a kind other than 4 shown without the stay flag.
TEST_F(BattleStageWindowTest, TheChallengeHandsThePresetOverAndSendsTheBattleRequest)
{
    BattleMgr* battle = BattleMgr::Attach(NewObject("Battle"));
    PlayerVarMgr::get_Instance()->SetDoubleVar(4, 0.0);
    // Room for ten entries keeps the bag check out of the way until the test sets the capacity to
    // 0.
    PlayerDataMgr::get_Instance()->SetBagCapacity(10);
    // Hands the refill manager a new set of entries; the count under test is the one in entry 118.
    const auto setCounter = [](uint8_t count) {
        auto* vars = Runtime::New<PairVarEntries>();
        vars->Set(1, PairVarEntry{1, 0, 0});
        vars->Set(118, PairVarEntry{118, count, 200});
        RefillCounterMgr::get_Instance()->OnVars(true, vars);
    };
    StageRow plain = Stage(101011, 5, 0);
    // value5 is the stage's cost, so a counter of 5 is too low and 6 is just enough.
    plain.value5 = 6;
    StageRow kept = Stage(101031, 0, 0);
    kept.stageType = 4;
    kept.value5 = 6;
    StoreStages({plain, kept});
    // Opens the window through the manager, unlike ShowStage, because the test checks whether it
    // is still on screen afterwards. Arguments 1 to 6 carry a preset with distinct values, so a
    // swapped field would show.
    const auto open = [this](uint32_t id, int32_t stay) {
        auto* args = System::ArrayOf<int32_t>::New(8);
        const int32_t values[8] = {static_cast<int32_t>(id), 300, 7, 9, 1500, -2500, 2, stay};
        for (int32_t i = 0; i < 8; ++i)
            args->At(i) = values[i];
        UIMgr::get_Instance()->PushWindow(BattleStageWindow::kWindowId, args);
        EXPECT_TRUE(UIMgr::get_Instance()->IsWindowVisible(BattleStageWindow::kWindowId));
    };
    // Reads the queue until it is empty, since the refill flow may send messages of its own, and
    // so leaves nothing in front of the later battle request. The colon in "5/1:" matters: without
    // it 5/11 would match too.
    const auto noBattleRequest = [this] {
        for (std::string sent = NextSent(); sent != "none"; sent = NextSent())
            if (sent.substr(0, 4) == "5/1:")
                return false;
        return true;
    };

    // Refusals: the counter below the cost, then a full bag; the preset stays for a later try.
    open(plain.id, StageDetailWindow::kAbsent);
    setCounter(5);
    window->OnChallenge();
    EXPECT_TRUE(noBattleRequest()) << "the refill flow, no battle";
    // The counter is checked with room in the bag, so no dialog title may appear.
    EXPECT_EQ(DialogTitle(), "<none>") << "not the full-bag dialog";
    // A counter equal to the cost passes, so the next refusal can only come from the bag.
    setCounter(6);
    PlayerDataMgr::get_Instance()->SetBagCapacity(0);
    window->OnChallenge();
    EXPECT_EQ(DialogTitle(), "t28097");
    EXPECT_EQ(DialogText(), "t38144");
    EXPECT_TRUE(noBattleRequest());
    // Neither refusal may use up the preset, as the allowed challenge below hands over this same
    // one.
    EXPECT_EQ(window->GetPreset().firstValue, 300);
    PlayerDataMgr::get_Instance()->SetBagCapacity(10);

    // Allowed, kind 1 without the stay flag: back to the main screen, then the request.
    window->OnChallenge();
    // 101011 is 0x18A93, sent low byte first.
    EXPECT_EQ(NextSent(), "5/1: 93 8a 01 00");
    EXPECT_FALSE(UIMgr::get_Instance()->IsWindowVisible(BattleStageWindow::kWindowId)) << "back to the main screen";
    const PlayerDataMgr::PendingBattle pending = PlayerDataMgr::get_Instance()->GetPendingBattle();
    // Arguments 1 to 3 arrive as a, b and c, and argument 6 as d. Arguments 4 and 5 are in
    // thousandths: 1500 becomes 1.5 and -2500 becomes -2.5.
    EXPECT_EQ(pending.a, 300);
    EXPECT_EQ(pending.b, 7);
    EXPECT_EQ(pending.c, 9);
    EXPECT_EQ(pending.d, 2) << "the return mode";
    EXPECT_FLOAT_EQ(pending.x, 1.5f);
    EXPECT_FLOAT_EQ(pending.y, -2.5f);
    EXPECT_EQ(window->GetPreset().firstValue, 0) << "the preset is handed over once";
    // The cleared marker reads 255, not 0, unlike the first value and the option.
    EXPECT_EQ(window->GetPreset().marker, 255);
    EXPECT_EQ(window->GetOption(), 0);

    // Kind 4 stays (and keeps the stay flag set); so does a kind-1 stage opened with the flag.
    const struct
    {
        uint32_t id;
        int32_t stay;
        const char* request;
    } staying[] = {{kept.id, StageDetailWindow::kAbsent, "5/1: a7 8a 01 00"}, {plain.id, 1, "5/1: 93 8a 01 00"}};
    for (const auto& c : staying)
    {
        open(c.id, c.stay);
        window->OnChallenge();
        EXPECT_EQ(NextSent(), c.request) << c.id;
        EXPECT_TRUE(UIMgr::get_Instance()->IsWindowVisible(BattleStageWindow::kWindowId)) << c.id;
        // The kind-4 case was opened with the stay flag absent, so the 1 here was set by the
        // window itself.
        EXPECT_EQ(window->GetModeValue(), 1) << c.id;
        // Closes the window so that the next case opens it anew with its own arguments.
        UIMgr::get_Instance()->GoBack();
    }
    // Destroyed at once and before its statics are reset. The fixture's destructor does not cover
    // BattleMgr, so the test does it here.
    NuvraEngine::Object::DestroyImmediate(battle->get_CachedGameObject());
    BattleMgr::ResetStatics();
}

TEST_F(BattleStageWindowTest, RewardIconsShowTheFirstThreeEntriesAndTheirClicksTheItemsTip)
{
    // The clicks' closures and the tip's classes, as the game registers them at start.
    RegisterStageWindowClasses();
    RegisterItemClasses();
    // Pack 78: two items and an amount of no item; stage 101021 has no pack.
    auto* entries = System::ArrayOf<QuestRewardEntry>::New(3);
    entries->At(0) = QuestRewardEntry{31, 2, 0};
    entries->At(1) = QuestRewardEntry{32, 5, 0};
    // The amount of 9 is there to show that an entry without an item id stays empty even when it
    // has an amount.
    entries->At(2) = QuestRewardEntry{0, 9, 0};
    auto* records = System::ArrayOf<RewardRecord>::New(1);
    records->At(0) = RewardRecord{78, entries};
    DataMgr::get_Instance()->StoreRewardRecords(records);
    auto* levels = System::ArrayOf<PlayerLevelRow>::New(1);
    levels->At(0) = PlayerLevelRow{};
    levels->At(0).level = PlayerDataMgr::get_Instance()->GetLevel();
    DataMgr::get_Instance()->StorePlayerLevelRows(levels);
    auto* items = System::ArrayOf<ItemRow>::New(2);
    for (int32_t i = 0; i < 2; ++i)
    {
        items->At(i) = ItemRow{};
        items->At(i).id = static_cast<uint16_t>(31 + i);
    }
    DataMgr::get_Instance()->StoreItemRows(items);
    StoreStages({Stage(101011, 0, 0, 0, 78), Stage(101021, 0, 0)});
    // Sums up the icons in one string: "-" for a button that cannot be pressed, otherwise its
    // amount, so "2 5 -" means two items and an empty icon.
    const auto icons = [&] {
        std::string marks;
        System::ArrayOf<ItemCellView*>* slots = window->GetRewardSlots();
        for (int32_t i = 0; i < slots->GetLength(); ++i)
        {
            auto* button = slots->At(i)->root->GetComponent<NuvraEngine::UI::Button>();
            System::String* amount = slots->At(i)->amount->get_text();
            marks += std::string(i == 0 ? "" : " ") + (!button->get_interactable() ? "-" : amount == nullptr ? "<none>" : amount->ToUtf8());
        }
        return marks;
    };
    const auto click = [&](int32_t i) {
        // Cleared before each press, so a record left by an earlier click cannot pass for the
        // result of this one.
        ItemTipMgr::get_Instance()->set_Record(nullptr);
        // Invoke runs the event directly, whatever the button's interactable state, so -1 means
        // that no listener opened a tip and not merely that the button is greyed.
        window->GetRewardSlots()->At(i)->root->GetComponent<NuvraEngine::UI::Button>()->get_onClick()->Invoke();
        TableEntryRecord* tip = ItemTipMgr::get_Instance()->get_Record();
        return tip == nullptr ? -1 : tip->get_Id();
    };
    // The slots exist from the set-up on, before a stage is shown.
    ASSERT_NE(window->GetRewardSlots(), nullptr);
    ShowStage(101011);
    EXPECT_EQ(icons(), "2 5 -") << "two items; an entry of no item makes no icon";
    // Pressed out of order, so each icon must hold its own item and not the last one filled.
    EXPECT_EQ(click(1), 32);
    EXPECT_EQ(click(0), 31);
    EXPECT_EQ(click(2), -1) << "an empty icon does nothing";
    // Another stage without a pack: every icon empty, the earlier clicks gone.
    ShowStage(101021);
    EXPECT_EQ(icons(), "- - -");
    // Icon 0 opened item 31 a moment ago; a listener left over from that stage would give 31
    // again.
    EXPECT_EQ(click(0), -1);
}
