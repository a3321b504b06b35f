// Window 19 over the timed reward process: showing and becoming visible ask for the values
// (becoming visible drops the items the bag lost first), the texts while running and stopped with
// the stage line present, missing or nameless, the empty list marker, the manager's refreshes of
// a visible window only (a window shown twice and hidden once, or destroyed while it listens,
// hears no more of the manager), and the toggle's 4/40 body.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/StageRow.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/timedrewards/TimedRewardMgr.h"
#include "game/features/timedrewards/views/TimedRewardWindow.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <gtest/gtest.h>

#include <string>

using NuvraEngine::GameObject;
using UIText = NuvraEngine::UI::Text;

namespace
{
// The window is built by hand and the managers are the real ones. The server only takes the frames
// sent, so replies reach the manager by calling its handlers directly.
class TimedRewardWindowTest : public UIScriptTest
{
protected:
    TimedRewardWindowTest()
    {
        // The managers are process-wide singletons, so what an earlier test left is dropped first.
        // This has to come before SetServerTime, because it destroys the DataMgr that holds the
        // time.
        Reset();
        previousSource = TextUtil::GetTextSource();
        TextUtil::SetTextSource(&texts);
        // Ids without a text of their own come back as "t" and the number. With this format, stage
        // name 5007 ends up as "from t5007".
        texts.Set(TimedRewardWindow::kStageText, "from {0}");
        // A stopped process fills each of the three places with "--", which gives the "--:--:--"
        // expected below.
        texts.Set(TimedRewardMgr::kIdleText, "{0}:{1}:{2}");
        texts.Set(TimedRewardMgr::kTotalText, "total {0}");
        DataMgr::get_Instance()->SetServerTime(LoopbackGameWorld::kServerTime);
        EXPECT_TRUE(server.Start());
        NetClient::Init();
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
        ui = UIMgr::Attach(NewObject("UIMgr"));

        GameObject* root = MakeElement("UI019TimedReward", MakeCanvas("Canvas"), 0, 0, 960, 640);
        window = root->AddComponent<TimedRewardWindow>();
        // From here to the end of the constructor this local array hides the member of the same
        // name, so calls to texts.Set belong above it. It holds the addresses of the window's
        // fields, which lets the loop fill them in.
        UIText** texts[] = {&window->levelText,   &window->amountText1, &window->amountText2, &window->amountText3,
                            &window->amountText4, &window->timeText,    &window->stateText,   &window->stageText};
        for (UIText** text : texts)
            *text = MakeElement("Text", root, 0, 0, 100, 30)->AddComponent<UIText>();
        window->emptyListObject = MakeElement("Empty", root, 0, 0, 100, 30);
        window->runningObject = MakeElement("Running", root, 0, 0, 100, 30);
        GameObject* list = MakeElement("List", root, 0, 0, 300, 400);
        window->rewardList = list->AddComponent<LoopScrollList>();
        window->rewardList->Configure(MakeElement("Line", list, 0, 0, 300, 40), 4);
        // The window starts hidden. The tests of refreshes while hidden rely on this, and
        // OpenWindow is what makes it visible.
        root->SetActive(false);
        EXPECT_TRUE(ui->RegisterWindow(TimedRewardWindow::kWindowId, window));
        window->OnInit();

        // Row 7 has a name text, row 8 leaves nameText unset, and no row has id 9. These are the
        // three situations the stage line is tested with.
        auto* stages = System::ArrayOf<StageRow>::New(2);
        stages->At(0).id = 7;
        stages->At(0).nameText = 5007;
        stages->At(1).id = 8;
        DataMgr::get_Instance()->StoreStageRows(stages);
    }
    // The previous text source is put back because texts is a member and dies with the fixture.
    // The managers go last, after the connection and the UIMgr object.
    ~TimedRewardWindowTest() override
    {
        NetClient::Shutdown();
        server.Stop();
        TextUtil::SetTextSource(previousSource);
        NuvraEngine::Object::DestroyImmediate(ui->get_gameObject());
        UIMgr::ResetStatics();
        Reset();
    }
    static void Reset()
    {
        UIMgr::ClearNavigationStack();
        // No test here answers a request, so one that was sent stays waiting until it is cleared.
        RequestWaitMgr::get_Instance()->ClearAll();
        TimedRewardMgr::DestroyInstance();
        PlayerVarMgr::DestroyInstance();
        BagMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }
    static TimedRewardMgr* Rewards() { return TimedRewardMgr::get_Instance(); }
    static std::string TextOf(UIText* text)
    {
        // A text that was never set reads as an empty string, just like one set to nothing. An
        // expected "" therefore covers both.
        return text->get_text() != nullptr ? text->get_text()->ToUtf8() : std::string();
    }
    // Builds the answer to the request for two variables. Each entry is stored under its own id
    // and carries that id as well.
    static ShortVarEntries* Values(uint16_t boost, uint16_t stage)
    {
        auto* values = Runtime::New<ShortVarEntries>();
        values->Set(TimedRewardMgr::kBoostVariable, ShortVarEntry{TimedRewardMgr::kBoostVariable, boost});
        values->Set(TimedRewardMgr::kSecondVariable, ShortVarEntry{TimedRewardMgr::kSecondVariable, stage});
        return values;
    }
    static DoubleVarEntries* StartTime(double value)
    {
        auto* values = Runtime::New<DoubleVarEntries>();
        values->Set(TimedRewardMgr::kStartVariable, DoubleVarEntry{TimedRewardMgr::kStartVariable, value});
        return values;
    }

    LoopbackGameServer server;
    EchoTextSource texts{"t"};
    TextSource* previousSource = nullptr;
    UIMgr* ui = nullptr;
    TimedRewardWindow* window = nullptr;
};
} // namespace

TEST_F(TimedRewardWindowTest, ShowingAsksForTheValuesAndVisibleDropsLostItemsFirst)
{
    // Skips the two leading letters and takes three characters, the window number padded with
    // zeros, as in "UI019TimedReward".
    EXPECT_EQ(window->GetWindowName()->ToUtf8().substr(2, 3), "019");
    // The bag holds no item at slot 41: becoming visible drops it before asking.
    Rewards()->AddItem(41, 120, 3);
    ui->OpenWindow(TimedRewardWindow::kWindowId, nullptr);
    EXPECT_EQ(Rewards()->GetItemCount(), 0);
    // After the 02 come two variable ids, hex 49 and 4a, which are 73 and 74.
    EXPECT_EQ(NetTest::NextSentFrame(server), "4/114: 02 49 4a");

    // Shown with arguments (never read): the values are asked for, the items kept.
    RequestWaitMgr::get_Instance()->ClearAll();
    // A new PlayerVarMgr, together with the cleared waits, lets the second request go out as if
    // nothing had been asked before.
    PlayerVarMgr::DestroyInstance();
    // The bag does not hold this item either, so its survival shows that OnShow by itself drops
    // nothing.
    Rewards()->AddItem(42, 121, 1);
    auto* args = System::ArrayOf<int32_t>::New(1);
    window->OnShow(args);
    EXPECT_EQ(Rewards()->GetItemCount(), 1);
    EXPECT_EQ(NetTest::NextSentFrame(server), "4/114: 02 49 4a");
}

TEST_F(TimedRewardWindowTest, TextsFollowTheProcessAndTheStage)
{
    struct Case
    {
        bool running;
        uint16_t stage;
        const char* state;
        const char* stageLine;
        const char* time;
    };
    // Stage 7 is named 5007, stage 8 has no name, stage 9 no row.
    const Case cases[] = {
        {true, 7, "t21362", "from t5007", "00:00:30"},
        {false, 8, "t21361", "", "--:--:--"},
        {false, 9, "t21361", "", "--:--:--"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stage);
        // Clears the start set by the running case; otherwise the stopped cases after it would
        // still count as running.
        Rewards()->Reset();
        Rewards()->OnVariables(true, Values(6, c.stage));
        if (c.running)
        {
            // A start 30 seconds before the server's time gives "00:00:30". ComputeSchedule must
            // follow, since it works out from the start whether the process is active.
            Rewards()->SetStart(DataMgr::get_Instance()->GetServerNow().AddSeconds(-30));
            Rewards()->ComputeSchedule();
        }
        window->RefreshAll();
        EXPECT_EQ(TextOf(window->stateText), c.state);
        EXPECT_EQ(window->runningObject->get_activeSelf(), c.running);
        EXPECT_EQ(TextOf(window->levelText), "6");
        // Each total is text 20555 formatted with it (none gained yet).
        EXPECT_EQ(TextOf(window->amountText1), "total 0");
        // A stage without a name and a stage without a row both leave the line empty, not a bare
        // "from ".
        EXPECT_EQ(TextOf(window->stageText), c.stageLine);
        EXPECT_EQ(TextOf(window->timeText), c.time);
    }
}

TEST_F(TimedRewardWindowTest, TheEmptyMarkerShowsExactlyWithoutItems)
{
    window->RefreshRewardList();
    EXPECT_TRUE(window->emptyListObject->get_activeSelf());
    EXPECT_EQ(window->rewardList->GetLineCount(), 0);
    Rewards()->AddItem(41, 120, 3);
    Rewards()->AddItem(42, 121, 1);
    window->RefreshRewardList();
    EXPECT_FALSE(window->emptyListObject->get_activeSelf());
    // The ids differ on purpose: gains with equal ids add up in one item, which would give a
    // single line.
    EXPECT_EQ(window->rewardList->GetLineCount(), 2);
}

TEST_F(TimedRewardWindowTest, TheManagerRefreshesAVisibleWindowOnly)
{
    // Boost value and stage are in place before the window opens, so the later texts depend on the
    // refresh alone.
    Rewards()->OnVariables(true, Values(2, 7));
    // Hidden: the reloaded timer data leaves the texts alone.
    Rewards()->OnStartTime(true, StartTime(45000.0));
    EXPECT_EQ(TextOf(window->stateText), "");

    ui->OpenWindow(TimedRewardWindow::kWindowId, nullptr);
    // The same call as the one made while hidden; what differs is that the window is now visible.
    Rewards()->OnStartTime(true, StartTime(45000.0));
    EXPECT_EQ(TextOf(window->stateText), "t21362");
    EXPECT_EQ(TextOf(window->stageText), "from t5007");
    EXPECT_TRUE(window->emptyListObject->get_activeSelf());

    // A new boost value redraws the texts.
    auto* boost = Runtime::New<ShortVarEntries>();
    boost->Set(TimedRewardMgr::kBoostVariable, ShortVarEntry{TimedRewardMgr::kBoostVariable, 9});
    Rewards()->OnBoostValue(true, boost);
    EXPECT_EQ(TextOf(window->levelText), "9");
}

TEST_F(TimedRewardWindowTest, AWindowShownTwiceHearsNoScheduleOnceHidden)
{
    Rewards()->OnVariables(true, Values(2, 7));
    window->Show(nullptr);
    window->Show(nullptr);
    // The second Show must not add a second listener, or the single hide below would leave one
    // behind.
    EXPECT_EQ(Rewards()->ScheduleChanges().GetListenerCount(), 1);

    window->SetVisible(false);
    EXPECT_EQ(Rewards()->ScheduleChanges().GetListenerCount(), 0);
    Rewards()->OnStartTime(true, StartTime(45000.0));
    // Still empty: neither the two Show calls nor the start time arriving after the hide wrote the
    // state text.
    EXPECT_EQ(TextOf(window->stateText), "");
}

TEST_F(TimedRewardWindowTest, AWindowDestroyedWhileListeningHearsNothingMore)
{
    Rewards()->OnVariables(true, Values(2, 7));
    ui->OpenWindow(TimedRewardWindow::kWindowId, nullptr);
    // Proves that opening registered the window with both events; without this the zero counts
    // below would mean nothing.
    ASSERT_EQ(Rewards()->ScheduleChanges().GetListenerCount(), 1);
    ASSERT_EQ(Rewards()->BoostChanges().GetListenerCount(), 1);

    // The object goes without being hidden first, so its destruction itself has to take the
    // listeners away.
    NuvraEngine::Object::DestroyImmediate(window->get_gameObject());
    EXPECT_EQ(Rewards()->ScheduleChanges().GetListenerCount(), 0);
    EXPECT_EQ(Rewards()->BoostChanges().GetListenerCount(), 0);
    auto* boost = Runtime::New<ShortVarEntries>();
    boost->Set(TimedRewardMgr::kBoostVariable, ShortVarEntry{TimedRewardMgr::kBoostVariable, 9});
    // Nothing is compared after these two calls. They have to return without reaching the
    // destroyed window.
    Rewards()->OnBoostValue(true, boost);
    Rewards()->OnStartTime(true, StartTime(45000.0));
}

TEST_F(TimedRewardWindowTest, TheToggleStartsAStoppedProcessAndStopsARunningOne)
{
    window->OnToggleClick();
    // The second byte is the state asked for: 01 switches on, and 00, sent further down, switches
    // off.
    EXPECT_EQ(NetTest::NextSentFrame(server), "4/40: 01 01");
    // The first toggle was never answered, so its wait is cleared before the second click. For the
    // same reason the start is set by hand below.
    RequestWaitMgr::get_Instance()->ClearAll();
    Rewards()->SetStart(DataMgr::get_Instance()->GetServerNow().AddSeconds(-30));
    Rewards()->ComputeSchedule();
    window->OnToggleClick();
    EXPECT_EQ(NetTest::NextSentFrame(server), "4/40: 01 00");
}
