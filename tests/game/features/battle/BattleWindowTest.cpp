// The battle screen's speed button and the animator speed it applies: the kinds' intervals, the
// cycle 0.8 -> 0.66 -> 0.5 -> 0.8 with any other interval restarting at kind 1, kinds outside 1..3
// changing nothing, and 0.5 / time factor for every present unit with a view.
#include "game/features/battle/views/BattleWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/features/battle/rules/BattleManData.h"
#include "platform/runtime/New.h"
#include "tests/game/features/battle/BattleFlowFixtures.h"

#include <utility>
#include <vector>

namespace
{
// Filled by KeepSpeed, a free function with no state of its own, so the record sits at namespace
// scope. It outlives a test, and a test that counts entries must clear it first.
std::vector<std::pair<System::Object*, float>> g_Speeds;

bool KeepSpeed(System::Object* view, float speed)
{
    g_Speeds.emplace_back(view, speed);
    return true;
}

class BattleWindowTest : public BattleFlowTest
{
protected:
    void TearDown() override
    {
        // The speed setter is static on BattleMgr. Left in place, it would go on writing to
        // g_Speeds during later tests.
        BattleMgr::SetViewSpeedSetter(nullptr);
        BattleFlowTest::TearDown();
    }
};
} // namespace

TEST_F(BattleWindowTest, TheSpeedButtonCyclesThroughTheThreeIntervals)
{
    struct Case
    {
        float interval;
        int32_t kind;
        float next;
    };
    // The 1.0 row matches none of the three intervals and so exercises the fallback to kind 1.
    const Case cases[] = {{0.8f, 2, 0.66f}, {0.66f, 3, 0.5f}, {0.5f, 1, 0.8f}, {1.0f, 1, 0.8f}};
    auto* window = NewObject("battle window")->AddComponent<BattleWindow>();
    ASSERT_NE(window, nullptr);
    for (const Case& c : cases)
    {
        // Setting the interval directly makes each row independent of what the button did in the
        // row before.
        turns->SetTimeFactor(c.interval);
        EXPECT_EQ(BattleWindow::NextSpeedKind(c.interval), c.kind) << c.interval;
        window->OnSpeedButton();
        EXPECT_EQ(turns->GetTimeFactor(), c.next) << c.interval;
    }
    for (int32_t kind : {0, 4, -1})
    {
        // 0.66 belongs to kind 2, so clamping would show: 0 or -1 clamped to kind 1 would give
        // 0.8, and 4 clamped to kind 3 would give 0.5.
        turns->SetTimeFactor(0.66f);
        window->SetSpeed(kind);
        EXPECT_EQ(turns->GetTimeFactor(), 0.66f) << kind;
    }
}

TEST_F(BattleWindowTest, AnimatorsRunAtHalfOverTheTimeFactorForUnitsWithViews)
{
    g_Speeds.clear();
    BattleMgr::SetViewSpeedSetter(&KeepSpeed);
    mgr->ResetBattle();
    // The first two numbers are side and slot. The third unit, at side 0 slot 2, gets no view
    // below.
    std::vector<BattleManData*> units = PlaceLineUp({{0, 0, 1, 100, 10, 1, 10}, {1, 4, 2, 100, 10, 1, 10}, {0, 2, 3, 100, 10, 1, 10}});
    auto* viewA = Runtime::New<System::Object>();
    auto* viewB = Runtime::New<System::Object>();
    units[0]->SetView(viewA);
    units[1]->SetView(viewB);
    auto* window = NewObject("battle window")->AddComponent<BattleWindow>();
    window->SetSpeed(3);
    // Kind 3 has the interval 0.5, and 0.5 / 0.5 = 1.0. Kind 1 below gives 0.5 / 0.8 = 0.625.
    EXPECT_FLOAT_EQ(BattleMgr::AnimatorSpeed(), 1.0f);
    window->SetSpeed(1);
    EXPECT_FLOAT_EQ(BattleMgr::AnimatorSpeed(), 0.625f);
    // Side 0 first, then side 1; the unit without a view is left out.
    ASSERT_EQ(g_Speeds.size(), 4u);
    EXPECT_EQ(g_Speeds[0], std::make_pair(static_cast<System::Object*>(viewA), 1.0f));
    EXPECT_EQ(g_Speeds[1], std::make_pair(static_cast<System::Object*>(viewB), 1.0f));
    EXPECT_EQ(g_Speeds[2], std::make_pair(static_cast<System::Object*>(viewA), 0.625f));
    EXPECT_EQ(g_Speeds[3].second, 0.625f);
}

// The battle screen hears the flow from its set-up until it is destroyed, hidden too (a battle
// that ends under another window still clears the screen's objects); set up twice, listed once.
TEST_F(BattleWindowTest, TheScreenHearsTheFlowFromItsSetUpUntilItIsDestroyed)
{
    auto* window = NewObject("battle window")->AddComponent<BattleWindow>();
    // The label has its own object, so it survives the window's destruction and can still show
    // whether anything wrote to it afterwards.
    auto* label = NewObject("round")->AddComponent<NuvraEngine::UI::Text>();
    window->SetControls(label, nullptr);
    const auto shown = [label] { return System::String::ToUtf8(label->get_text()); };
    turns->AdvanceRound();
    EXPECT_EQ(shown(), "") << "not set up: nothing heard";

    window->OnInit();
    window->OnInit();
    EXPECT_EQ(mgr->ScreenChanges().GetListenerCount(), 1);
    turns->AdvanceRound();
    // The unheard advance before the set-up counted as round 1, so the first round the label shows
    // is 2.
    EXPECT_EQ(shown(), "2");
    window->SetVisible(false);
    turns->AdvanceRound();
    EXPECT_EQ(shown(), "3") << "hidden, it still follows the battle";

    // Destruction has to be immediate: the listener count is checked on the next line, with no
    // frame in between.
    NuvraEngine::Object::DestroyImmediate(window->get_gameObject());
    EXPECT_EQ(mgr->ScreenChanges().GetListenerCount(), 0);
    turns->AdvanceRound();
    mgr->CleanUpBattle();
    EXPECT_EQ(shown(), "3");
    mgr->SetBattleWindow(nullptr);
}

TEST_F(BattleWindowTest, TheRoundLabelShowsRoundZeroAtTheStartAndEachNewRound)
{
    auto* window = NewObject("battle window")->AddComponent<BattleWindow>();
    auto* label = NewObject("round")->AddComponent<NuvraEngine::UI::Text>();
    ASSERT_NE(label, nullptr);
    window->SetControls(label, nullptr);
    mgr->SetBattleWindow(window);
    // This test skips OnInit and lists the window by hand, so it must also remove the window
    // itself at the end.
    mgr->ScreenChanges().AddListener(window);
    turns->AdvanceRound();
    EXPECT_EQ(System::String::ToUtf8(label->get_text()), "1");
    turns->AdvanceRound();
    EXPECT_EQ(System::String::ToUtf8(label->get_text()), "2");
    // Starting after round 2 makes the 0 meaningful: the label has to be written again, since it
    // held "2".
    turns->StartBattle();
    EXPECT_EQ(System::String::ToUtf8(label->get_text()), "0");
    mgr->ScreenChanges().RemoveListener(window);
    mgr->SetBattleWindow(nullptr);
}
