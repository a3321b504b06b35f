// Window 51 over the tracker slots: the player's counters fill the slots and the manager switches
// the window between tracks (tracks 1 to 3 only while 4 and 5 are empty); each track's title in
// its colour, the task's name and step text, an empty track's empty texts; the shortcuts to
// windows 42 and 134; the window leaves the manager when destroyed.
#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/MapSceneRow.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/territory/TerritoryMgr.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/framework/WorldStateCheck.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/ui/Group19Mgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/trackers/AutoTaskMgr.h"
#include "game/features/trackers/views/TaskTrackerWindow.h"
#include "game/features/trackers/TrackedRecord.h"
#include "game/features/trackers/TrackerMgr.h"
#include "game/script/EventScriptMgr.h"
#include "game/world/startup/ActivityWiring.h"
#include "game/world/startup/WorldFeatureHooks.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/features/trackers/TrackedRecordFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using NuvraEngine::GameObject;
using UIText = NuvraEngine::UI::Text;

namespace
{
std::vector<std::string> s_Opened;

// A window that records its id and the number of arguments it is opened with ("42:0").
class TrackerShortcutRecorder final : public WindowBase
{
public:
    void OnVisible(bool visible) override
    {
        if (visible)
            s_Opened.push_back(std::to_string(GetWindowId()) + ":0");
    }
    void OnShow(System::ArrayOf<int32_t>* args) override
    {
        s_Opened.push_back(std::to_string(GetWindowId()) + ":" + std::to_string(args->GetLength()));
    }
    static void RegisterClass(Runtime::ClassBuilder<TrackerShortcutRecorder>&) {}
};

void RegisterShortcutRecorder()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::RegisterClass<TrackerShortcutRecorder, WindowBase>(
        Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll"), "", "TrackerShortcutRecorder");
}

class TaskTrackerWindowTest : public ApiTest
{
protected:
    TaskTrackerWindowTest() : texts("t")
    {
        Reset();
        RegisterTaskTrackerWindowClasses();
        RegisterShortcutRecorder();
        TextUtil::SetTextSource(&texts);
        s_Opened.clear();
        auto* table = Runtime::New<TrackedRecordTable>();
        const std::vector<uint8_t> file = TrackedRecordFile({
            {9000, 100, 1, 9000, {1000, 1001}},
            {9500, 101, 2, 9500, {1100, 1101}},
            {11000, 102, 4, 11000, {1200}},
            {9700, 103, 5, 9700, {1300}},
        });
        EXPECT_TRUE(table->ReadTable(file.data(), file.size()));
        TrackerMgr::get_Instance()->SetRecords(table);
        ui = UIMgr::Attach(NewObject("UIMgr"));
        GameObject* root = NewObject(TaskTrackerWindow::kWindowName);
        window = root->AddComponent<TaskTrackerWindow>();
        for (UIText** text : {&window->titleText, &window->taskNameText, &window->taskDescText, &window->headerText})
            *text = NewObject("Text", root)->AddComponent<UIText>();
        window->flashGraphic = NewObject("Flash", root)->AddComponent<NuvraEngine::UI::Image>();
        window->flashGraphic->set_color(kFlashColour);
        EXPECT_TRUE(ui->RegisterWindow(TaskTrackerWindow::kWindowId, window));
        window->OnInit();
        for (int32_t id : {TaskTrackerWindow::kWindow42, TaskTrackerWindow::kWindow134})
        {
            GameObject* holder = NewObject("Shortcut");
            holder->SetActive(false);
            EXPECT_TRUE(ui->RegisterWindow(id, holder->AddComponent<TrackerShortcutRecorder>()));
        }
    }
    ~TaskTrackerWindowTest() override
    {
        window->SetFlash(false);
        Reset();
        TextUtil::SetTextSource(nullptr);
    }
    static void Reset()
    {
        TrackerMgr::SetWindow(nullptr);
        TrackerMgr::DestroyInstance();
        SceneMgr::DestroyInstance();
        BattleMgr::ResetStatics();
        PlayerDataMgr::DestroyInstance();
        UIMgr::DestroyInstance();
        UIMgr::ClearNavigationStack();
    }

    // "title|name|description" as the window shows them.
    std::string Shown()
    {
        return System::String::ToUtf8(window->titleText->get_text()) + "|" +
               System::String::ToUtf8(window->taskNameText->get_text()) + "|" +
               System::String::ToUtf8(window->taskDescText->get_text());
    }

    static constexpr NuvraEngine::Color kFlashColour{1.0f, 0.5f, 0.25f, 0.8f};

    EchoTextSource texts;
    UIMgr* ui = nullptr;
    TaskTrackerWindow* window = nullptr;
};
} // namespace

TEST_F(TaskTrackerWindowTest, CounterChangesSwitchTheTrackAndItsTexts)
{
    const NuvraEngine::Color yellow = ColorTable::FromBytes(247, 242, 83, 255);
    const NuvraEngine::Color orange = ColorTable::FromBytes(241, 118, 44, 255);
    const NuvraEngine::Color pink = ColorTable::FromBytes(255, 142, 150, 255);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    struct Case
    {
        const char* what;
        void (*change)(PlayerDataMgr* player);
        int32_t slot;
        const char* shown;
        NuvraEngine::Color colour;
    } cases[] = {
        {"track 1 gets its task", [](PlayerDataMgr* p) { p->AddCounter(9000, 1); }, 1, "[t20365]|t100|t1001", yellow},
        {"track 4 takes the window", [](PlayerDataMgr* p) { p->AddCounter(11000, 0); }, 4, "[t20784]|t102|t1200", orange},
        {"track 2 waits while track 4 is held", [](PlayerDataMgr* p) { p->AddCounter(9500, 1); }, 4,
         "[t20784]|t102|t1200", orange},
        {"track 4 emptied: back to track 1", [](PlayerDataMgr* p) { p->ClearCounterById(11000); }, 1,
         "[t20365]|t100|t1001", yellow},
        {"track 5", [](PlayerDataMgr* p) { p->AddCounter(9700, 0); }, 5, "[t161751]|t103|t1300", pink},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.change(player);
        EXPECT_EQ(window->GetShownSlot(), c.slot);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(window->titleText->get_color(), c.colour);
    }
    // Shown from outside: a held track and an empty one.
    window->ShowTrack2();
    EXPECT_EQ(Shown(), "[t20366]|t101|t1101");
    window->ShowTrack3();
    EXPECT_EQ(Shown(), "[t20367]||");
    EXPECT_EQ(window->titleText->get_color(), yellow);
}

TEST_F(TaskTrackerWindowTest, TheHeaderTheShortcutsAndLeavingTheManager)
{
    EXPECT_EQ(System::String::ToUtf8(window->headerText->get_text()), "t20636");
    EXPECT_EQ(TrackerMgr::GetWindow51(), static_cast<TrackerWindow*>(window));
    window->OnClickWindow42();
    window->OnClickWindow134();
    EXPECT_EQ(s_Opened, (std::vector<std::string>{"42:0", "134:0"}));
    window->OnDestroy();
    EXPECT_EQ(TrackerMgr::GetWindow51(), nullptr);
    // Without the window the slots still change.
    PlayerDataMgr::get_Instance()->AddCounter(9000, 0);
    EXPECT_FALSE(TrackerMgr::get_Instance()->GetSlot1()->IsEmpty());
}

// Shown with no task in its track nor in track 1, the window has the slots built from the
// counters the player already holds; shown with one, the slots are left as they are.
TEST_F(TaskTrackerWindowTest, ShownWithoutATaskTheSlotsAreBuiltFromTheCounters)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    TrackedRecordTable* table = TrackerMgr::get_Instance()->GetRecords();
    TrackerMgr::DestroyInstance();
    player->AddCounter(9000, 1);
    TrackerMgr::get_Instance()->SetRecords(table);
    TrackerMgr::SetWindow(window);
    ui->ShowWindow(TaskTrackerWindow::kWindowId, nullptr);
    EXPECT_EQ(Shown(), "[t20365]|t100|t1001");

    // Track 1 holds its task: a counter the slots missed stays unread.
    TrackerMgr::DestroyInstance();
    player->AddCounter(9500, 0);
    TrackerMgr::get_Instance()->SetRecords(table);
    TrackerMgr::get_Instance()->GetSlot1()->TrackedRecord = table->Find(9000);
    ui->HideWindow(TaskTrackerWindow::kWindowId, false);
    ui->ShowWindow(TaskTrackerWindow::kWindowId, nullptr);
    EXPECT_TRUE(TrackerMgr::get_Instance()->GetSlot2()->IsEmpty());
}

// The flash fades the graphic out and in again, half a second each, without end; stopping it (or
// showing or hiding the window) gives the graphic its colour from init; a second start replaces
// the running flash.
TEST_F(TaskTrackerWindowTest, TheFlashLoopsUntilStoppedAndLeavesTheColourFromInit)
{
    auto alpha = [this] { return window->flashGraphic->get_color().a; };
    const int32_t before = DG::Tweening::DOTween::TotalActiveTweens();
    window->SetFlash(true);
    window->SetFlash(true);
    const int32_t running = DG::Tweening::DOTween::TotalActiveTweens();
    // (step, alpha after it): out by 0.5 s, in again by just before 1 s, out again at 1.5 s.
    const std::pair<float, float> steps[] = {{0.5f, 0.0f}, {0.49f, 1.0f}, {0.51f, 0.0f}};
    for (const auto& [step, a] : steps)
    {
        DG::Tweening::DOTween::ManualUpdate(step);
        EXPECT_NEAR(alpha(), a, 0.01f) << step;
    }
    DG::Tweening::DOTween::ManualUpdate(0.2f);
    window->SetFlash(false);
    EXPECT_EQ(window->flashGraphic->get_color(), kFlashColour);
    DG::Tweening::DOTween::ManualUpdate(0.3f);
    EXPECT_EQ(window->flashGraphic->get_color(), kFlashColour) << "a stopped flash writes nothing";
    EXPECT_EQ(DG::Tweening::DOTween::TotalActiveTweens(), before);
    EXPECT_EQ(running, before + 1) << "the second start killed the first flash";

    window->SetFlash(true);
    DG::Tweening::DOTween::ManualUpdate(0.2f);
    ui->HideWindow(TaskTrackerWindow::kWindowId, false);
    EXPECT_EQ(window->flashGraphic->get_color(), kFlashColour);
    EXPECT_EQ(DG::Tweening::DOTween::TotalActiveTweens(), before);
}

namespace
{
struct TrackerScene
{
    bool walks = true;
    bool instance = false;
};
TrackerScene s_TrackerScene;

void InstallTrackerScene()
{
    s_TrackerScene = TrackerScene{};
    SceneMgr::get_Instance()->SetSceneReady(true);
    TaskTrackerWorld world;
    world.figureWalking = [] { return s_TrackerScene.walks; };
    world.instanceScene = [] { return s_TrackerScene.instance; };
    TaskTrackerWindow::SetWorld(world);
}
} // namespace

// The walk button's indicator: its dots count 1, 2, 3, 1 a second while the figure walks, a
// running event script hides it while the walking goes on, a battle hides it at once and ends the
// walking; hub codes other than 3 and 4 end the walking,
// code 4 lays the window out again (3 does nothing), and only while the window is shown.
TEST_F(TaskTrackerWindowTest, TheWalkingDotsCountOnEverySecondAndTheNoticesEndOrRedrawIt)
{
    InstallTrackerScene();
    GameObject* root = window->get_gameObject();
    window->walkIndicator = NewObject("Walking", root);
    window->dotsText = NewObject("Dots", window->walkIndicator)->AddComponent<UIText>();
    window->walkLabel = NewObject("WalkLabel", root)->AddComponent<UIText>();
    for (GameObject** part : {&window->trackerRoot, &window->scenePanelRoot, &window->sceneButtonRoot, &window->extraA,
                              &window->extraB, &window->extraC})
        *part = NewObject("Part", root);
    window->sceneButtonText = NewObject("SceneButton", window->sceneButtonRoot)->AddComponent<UIText>();
    ui->ShowWindow(TaskTrackerWindow::kWindowId, nullptr);
    ASSERT_TRUE(window->IsListening());

    window->OnClickWalk();
    EXPECT_EQ(System::String::ToUtf8(window->walkLabel->get_text()), "t21478");
    // Half a second in, the dots are as they were; past the second they count on.
    std::vector<std::string> halves;
    std::vector<std::string> dots;
    for (int32_t second = 0; second < 4; ++second)
    {
        window->Update();
        EXPECT_TRUE(window->walkIndicator->get_activeSelf());
        Frame(0.5);
        halves.push_back(System::String::ToUtf8(window->dotsText->get_text()));
        for (int32_t i = 0; i < 3; ++i)
            Frame(0.3);
        dots.push_back(System::String::ToUtf8(window->dotsText->get_text()));
    }
    EXPECT_EQ(halves, (std::vector<std::string>{"", ".", "..", "..."}));
    EXPECT_EQ(dots, (std::vector<std::string>{".", "..", "...", "."}));
    RegisterEventScriptClasses();
    EventScriptMgr::get_Instance()->GetRun().result = EventScriptRun::kWaiting;
    window->Update();
    EXPECT_FALSE(window->walkIndicator->get_activeSelf()) << "an event script runs";
    EXPECT_TRUE(window->IsWalking());
    EventScriptMgr::DestroyInstance();
    window->Update();
    EXPECT_TRUE(window->walkIndicator->get_activeSelf());
    BattleMgr* battle = BattleMgr::Attach(NewObject("Battle"));
    battle->SetInBattle(true);
    window->Update();
    EXPECT_FALSE(window->walkIndicator->get_activeSelf());
    EXPECT_FALSE(window->IsWalking());
    battle->SetInBattle(false);

    // State codes: 3 and 4 leave the walking; another ends it.
    struct Case
    {
        int32_t code;
        bool walking;
    } cases[] = {{3, true}, {4, true}, {5, false}};
    for (const Case& c : cases)
    {
        window->OnClickWalk();
        GameEventHub::get_Instance()->Fire(static_cast<GameEventCode>(c.code));
        EXPECT_EQ(window->IsWalking(), c.walking) << c.code;
    }

    // Code 4 lays out the open world by group 19's state; code 3 leaves the layout alone.
    Group19Mgr* group19 = Group19Mgr::Attach(NewObject("Group19"));
    group19->SetStateWord(1);
    GameEventHub::get_Instance()->Fire(static_cast<GameEventCode>(4));
    EXPECT_TRUE(window->trackerRoot->get_activeSelf());
    EXPECT_FALSE(window->scenePanelRoot->get_activeSelf());
    EXPECT_TRUE(window->extraA->get_activeSelf());
    EXPECT_FALSE(window->extraB->get_activeSelf());
    EXPECT_FALSE(window->sceneButtonRoot->get_activeSelf());
    group19->SetStateWord(0);
    s_TrackerScene.instance = true;
    GameEventHub::get_Instance()->Fire(static_cast<GameEventCode>(3));
    EXPECT_TRUE(window->extraA->get_activeSelf()) << "code 3 redraws nothing";
    GameEventHub::get_Instance()->Fire(static_cast<GameEventCode>(4));
    EXPECT_FALSE(window->trackerRoot->get_activeSelf());
    EXPECT_TRUE(window->scenePanelRoot->get_activeSelf());
    EXPECT_FALSE(window->extraA->get_activeSelf());
    EXPECT_TRUE(window->sceneButtonRoot->get_activeSelf());

    // A timed confirm request ends the walking; hidden, the window hears nothing.
    window->OnClickWalk();
    GameEventHub::get_Instance()->Fire(static_cast<TimedConfirmRequest*>(nullptr));
    EXPECT_FALSE(window->IsWalking());
    window->OnClickWalk();
    window->SetVisible(false);
    EXPECT_FALSE(window->IsListening());
    GameEventHub::get_Instance()->Fire(static_cast<GameEventCode>(5));
    EXPECT_TRUE(window->IsWalking());
    TaskTrackerWindow::SetWorld(TaskTrackerWorld{});
    Group19Mgr::ResetStatics();
}

// The automatic-task switch holds only with group 19's state set, and flashes a shown window 51
// while on; hidden, the window hears no more of it.
TEST_F(TaskTrackerWindowTest, TheAutomaticTaskSwitchNeedsGroup19AndFlashesTheWindow)
{
    AutoTaskMgr::DestroyInstance();
    window->Show(nullptr);
    window->OnClickAuto();
    EXPECT_FALSE(AutoTaskMgr::get_Instance()->GetAuto()) << "no group 19 state";
    EXPECT_EQ(window->flashTween, nullptr);
    Group19Mgr* group19 = Group19Mgr::Attach(NewObject("Group19"));
    group19->SetStateWord(2);
    window->OnClickAuto();
    EXPECT_TRUE(AutoTaskMgr::get_Instance()->GetAuto());
    EXPECT_NE(window->flashTween, nullptr);
    window->walkLabel = NewObject("WalkLabel", window->get_gameObject())->AddComponent<UIText>();
    window->OnClickWalk();
    EXPECT_EQ(System::String::ToUtf8(window->walkLabel->get_text()), "t230231");
    window->OnClickAuto();
    EXPECT_FALSE(AutoTaskMgr::get_Instance()->GetAuto());
    EXPECT_EQ(window->flashTween, nullptr);
    // Hidden, the window hears no more of the switch.
    window->SetVisible(false);
    AutoTaskMgr::get_Instance()->SetAuto(true);
    EXPECT_EQ(window->flashTween, nullptr);
    EXPECT_EQ(AutoTaskMgr::get_Instance()->Changes().GetListenerCount(), 0);
    AutoTaskMgr::DestroyInstance();
    Group19Mgr::ResetStatics();
}

namespace
{
int32_t s_SceneCounter = 0;
}

// An instance scene's counter panel: at 5 the counter button is disabled and its name greyed; a
// fade brings the counter's new value, and at 0 the button is enabled again with a white name;
// the open world hides the panel and stops hearing the fades.
TEST_F(TaskTrackerWindowTest, TheSceneCounterDisablesItsButtonUntilItReachesZero)
{
    InstallTrackerScene();
    TaskTrackerWorld world = TaskTrackerWindow::World();
    world.hasSceneCounter = [] { return true; };
    world.sceneCounter = [] { return s_SceneCounter; };
    world.counterName = [] { return System::String::NewUtf8("Waves"); };
    TaskTrackerWindow::SetWorld(world);
    GameObject* root = window->get_gameObject();
    for (GameObject** part : {&window->trackerRoot, &window->scenePanelRoot, &window->sceneButtonRoot})
        *part = NewObject("Part", root);
    GameObject* button = NewObject("Counter", root);
    button->AddComponent<NuvraEngine::UI::Image>();
    window->counterButton = button->AddComponent<NuvraEngine::UI::Button>();
    window->counterText = NewObject("Value", button)->AddComponent<UIText>();
    window->counterText->get_gameObject()->SetActive(false);
    window->counterNameText = NewObject("Name", button)->AddComponent<UIText>();
    window->counterIcon = NewObject("Icon", button)->AddComponent<NuvraEngine::UI::Image>();
    ui->ShowWindow(TaskTrackerWindow::kWindowId, nullptr);

    s_SceneCounter = 5;
    s_TrackerScene.instance = true;
    GameEventHub::get_Instance()->Fire(static_cast<GameEventCode>(4));
    EXPECT_TRUE(button->get_activeSelf());
    EXPECT_FALSE(window->counterButton->get_interactable());
    EXPECT_EQ(System::String::ToUtf8(window->counterText->get_text()), "5");
    EXPECT_EQ(System::String::ToUtf8(window->counterNameText->get_text()), "Waves");
    EXPECT_NEAR(window->counterNameText->get_color().r, 189.0f / 255.0f, 1e-3f);
    EXPECT_NEAR(window->counterIcon->get_color().g, 189.0f / 255.0f, 1e-3f);

    s_SceneCounter = 2;
    GameEventHub::get_Instance()->Fire(Window65Event{});
    EXPECT_EQ(System::String::ToUtf8(window->counterText->get_text()), "2");
    s_SceneCounter = 0;
    GameEventHub::get_Instance()->Fire(Window65Event{});
    EXPECT_TRUE(window->counterButton->get_interactable());
    EXPECT_FALSE(window->counterText->get_gameObject()->get_activeSelf());
    EXPECT_EQ(System::String::ToUtf8(window->counterText->get_text()), "");
    EXPECT_FLOAT_EQ(window->counterNameText->get_color().r, 1.0f);

    // The open world: no panel, and a fade reads nothing.
    s_TrackerScene.instance = false;
    GameEventHub::get_Instance()->Fire(static_cast<GameEventCode>(4));
    EXPECT_FALSE(button->get_activeSelf());
    s_SceneCounter = 7;
    GameEventHub::get_Instance()->Fire(Window65Event{});
    EXPECT_EQ(window->GetCounter(), 0);
    TaskTrackerWindow::SetWorld(TaskTrackerWorld{});
}

namespace
{
std::vector<uint16_t> s_Walks;
bool s_MayAct = true;
std::string s_SceneInfo;

// The world's hold on the figure (a battle, a script, a pending state ...) while the player may
// not act; the player's shortcuts recorded.
bool HeldStill()
{
    return !s_MayAct;
}

bool RecordWalk(uint16_t destination)
{
    s_Walks.push_back(destination);
    return true;
}

void SetTrackerLevel(uint16_t level)
{
    PlayerDataMgr::get_Instance()->SetMainLevel(level);
}
} // namespace

// A task above the player's level: its description ends with the level hint and the walk button
// offers window 42 instead of walking; at the level the walk heads for the current step's
// destination as the player's shortcut of it, only while the world leaves the player free to move
// and never to a destination whose low 16 bits are 0. The task button opens window 43 with the task's argument.
TEST_F(TaskTrackerWindowTest, TheLevelHintHoldsTheWalkAndTheStepTargetLeadsIt)
{
    texts.Set(TaskTrackerWindow::kLevelHintText, " (level {0})");
    auto* table = Runtime::New<TrackedRecordTable>();
    const std::vector<uint8_t> file = TrackedRecordFile({
        {9000, 100, 1, 9000, {1000, 1001, 1002}, 0, 0, 30, 77, {0x20004, 0x10005, 0x30000}},
    });
    ASSERT_TRUE(table->ReadTable(file.data(), file.size()));
    TrackerMgr::get_Instance()->SetRecords(table);
    PromptMgr::DestroyInstance();
    auto* dialog = NewObject("Dialog")->AddComponent<DialogWindow>();
    ASSERT_TRUE(ui->RegisterWindow(DialogWindow::kWindowId, dialog));
    GameObject* holder43 = NewObject("Shortcut");
    holder43->SetActive(false);
    ASSERT_TRUE(ui->RegisterWindow(TaskTrackerWindow::kWindow43, holder43->AddComponent<TrackerShortcutRecorder>()));
    s_Walks.clear();
    s_MayAct = true;
    WorldStateCheck::Clear();
    ASSERT_TRUE(WorldStateCheck::AddBlockingState(&HeldStill));
    PlayerDataMgr::SetShortcutRunner(&RecordWalk);
    SetTrackerLevel(25);
    PlayerDataMgr::get_Instance()->AddCounter(9000, 1);
    EXPECT_EQ(Shown(), "[t20365]|t100|t1001 (level 30)");
    EXPECT_EQ(System::String::ToUtf8(window->GetLevelHint()), " (level 30)");

    window->OnClickWalk();
    EXPECT_FALSE(window->IsWalking());
    EXPECT_TRUE(s_Walks.empty());
    EXPECT_EQ(System::String::ToUtf8(dialog->GetTitle()), "t161493");
    EXPECT_EQ(System::String::ToUtf8(dialog->GetText()), "t161494");
    EXPECT_EQ(System::String::ToUtf8(dialog->GetButtonLabel(1)), "t20002");
    EXPECT_EQ(System::String::ToUtf8(dialog->GetButtonLabel(2)), "t20004");
    dialog->PressMessageButton(2);
    EXPECT_EQ(s_Opened, (std::vector<std::string>{"42:0"}));

    // At the level: no hint, and the walk takes step 1's destination 5 (low 16 bits).
    SetTrackerLevel(30);
    window->ShowTaskText();
    EXPECT_EQ(Shown(), "[t20365]|t100|t1001");
    struct Case
    {
        const char* what;
        uint16_t step;
        bool mayAct;
        std::vector<uint16_t> walks;
    } cases[] = {
        {"step 1 walks to destination 5", 1, true, {5}},
        {"the player may not steer the figure", 1, false, {}},
        {"step 2's destination has low bits 0", 2, true, {}},
        {"step 0", 0, true, {4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        s_Walks.clear();
        s_MayAct = c.mayAct;
        GameEventHub::get_Instance()->Fire(CounterEvent{static_cast<int32_t>(uint32_t(c.step) << 16 | 9000), 2});
        window->StopWalking();
        window->OnClickWalk();
        EXPECT_EQ(s_Walks, c.walks);
        EXPECT_TRUE(window->IsWalking()) << "walking is set also when no walk started";
    }
    window->OnClickTask();
    EXPECT_EQ(s_Opened.back(), "43:1");

    // An emptied track: no target, no walk, no hint.
    PlayerDataMgr::get_Instance()->ClearCounterById(9000);
    s_Walks.clear();
    window->OnClickWalk();
    EXPECT_EQ(window->GetDestination(), 0u);
    EXPECT_TRUE(s_Walks.empty());
    PlayerDataMgr::SetShortcutRunner(nullptr);
    WorldStateCheck::Clear();
    PromptMgr::DestroyInstance();
}

// Inside an instance scene the scene's information text shows in its holder, which is hidden for
// an empty text, and extra C shows for the scene kinds that have it; the scene button shows its
// mark there and loses it in the open world, where the holder is enabled again.
TEST_F(TaskTrackerWindowTest, TheInstanceSceneShowsItsInformationAndTheButtonsMark)
{
    InstallTrackerScene();
    TaskTrackerWorld world = TaskTrackerWindow::World();
    world.showsSceneExtra = [] { return true; };
    world.sceneInfoText = [] { return System::String::NewUtf8(s_SceneInfo.c_str()); };
    TaskTrackerWindow::SetWorld(world);
    GameObject* root = window->get_gameObject();
    for (GameObject** part : {&window->trackerRoot, &window->scenePanelRoot, &window->sceneButtonRoot, &window->extraA,
                              &window->extraB, &window->extraC, &window->sceneButtonMark})
        *part = NewObject("Part", root);
    window->sceneButtonText = NewObject("SceneButton", window->sceneButtonRoot)->AddComponent<UIText>();
    window->sceneButtonImage = NewObject("ScenePicture", window->sceneButtonRoot)->AddComponent<NuvraEngine::UI::Image>();
    window->sceneInfoText = NewObject("Info", root)->AddComponent<UIText>();
    window->sceneInfo = window->sceneInfoText;
    ui->ShowWindow(TaskTrackerWindow::kWindowId, nullptr);

    s_TrackerScene.instance = true;
    s_SceneInfo = "Wave 2 of 5";
    GameEventHub::get_Instance()->Fire(static_cast<GameEventCode>(4));
    EXPECT_TRUE(window->sceneInfoText->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(window->sceneInfo->get_enabled());
    EXPECT_EQ(System::String::ToUtf8(window->sceneInfoText->get_text()), "Wave 2 of 5");
    EXPECT_TRUE(window->extraC->get_activeSelf());
    EXPECT_TRUE(window->sceneButtonMark->get_activeSelf());
    EXPECT_EQ(System::String::ToUtf8(window->sceneButtonText->get_text()), "");

    s_SceneInfo.clear();
    GameEventHub::get_Instance()->Fire(static_cast<GameEventCode>(4));
    EXPECT_FALSE(window->sceneInfoText->get_gameObject()->get_activeSelf()) << "an empty text hides its holder";

    s_TrackerScene.instance = false;
    GameEventHub::get_Instance()->Fire(static_cast<GameEventCode>(4));
    EXPECT_TRUE(window->sceneInfoText->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(window->sceneInfo->get_enabled());
    EXPECT_EQ(System::String::ToUtf8(window->sceneInfoText->get_text()), "");
    EXPECT_FALSE(window->extraC->get_activeSelf());
    EXPECT_FALSE(window->sceneButtonMark->get_activeSelf());
    EXPECT_EQ(System::String::ToUtf8(window->sceneButtonText->get_text()), "t20421");
    TaskTrackerWindow::SetWorld(TaskTrackerWorld{});
}

// The special maps through the game's own facts (the start-up's InstallTaskTrackerWorld over
// ActivityMgr's map helpers): on the territory map inside an instance scene the panel shows the
// map's status line, extra C and the counter with its title; the scene button opens window 58
// with the territory's eight arguments, extra C window 106 with its values and the counter the
// paid extra's dialog (action 151). A map type without help or rewards opens nothing, and in the
// open world the scene button opens window 44 while the other two do nothing.
TEST_F(TaskTrackerWindowTest, OnASpecialMapTheScenePanelShowsTheMapAndItsButtonsOpenItsWindows)
{
    InstallTaskTrackerWorld();
    InstallActivityWiring();
    GameObject* root = window->get_gameObject();
    for (GameObject** part : {&window->trackerRoot, &window->scenePanelRoot, &window->sceneButtonRoot, &window->extraA,
                              &window->extraB, &window->extraC, &window->sceneButtonMark})
        *part = NewObject("Part", root);
    window->sceneInfoText = NewObject("Info", root)->AddComponent<UIText>();
    window->sceneInfo = window->sceneInfoText;
    GameObject* button = NewObject("Counter", root);
    button->AddComponent<NuvraEngine::UI::Image>();
    window->counterButton = button->AddComponent<NuvraEngine::UI::Button>();
    window->counterNameText = NewObject("Name", button)->AddComponent<UIText>();
    for (int32_t id : {TaskTrackerWindow::kWindow44, 58, ActivityMgr::kMapRewardsWindow})
    {
        GameObject* holder = NewObject("Opened");
        holder->SetActive(false);
        ASSERT_TRUE(ui->RegisterWindow(id, holder->AddComponent<TrackerShortcutRecorder>()));
    }
    GameObject* dialogHolder = NewObject("Dialog");
    dialogHolder->SetActive(false);
    ASSERT_TRUE(ui->RegisterWindow(DialogWindow::kWindowId, dialogHolder->AddComponent<DialogWindow>()));
    PaidActionMgr::get_Instance()->SetEntry(TerritoryMgr::kExtraAction, 1, 50, 4, 0);
    ui->ShowWindow(TaskTrackerWindow::kWindowId, nullptr);

    SceneMgr::get_Instance()->SetSceneKind(2);
    MapSceneRow territory{};
    territory.id = 23;
    SceneMgr::get_Instance()->SetMapTypeRecord(territory);
    GameEventHub::get_Instance()->Fire(static_cast<GameEventCode>(4));
    EXPECT_TRUE(window->scenePanelRoot->get_activeSelf());
    EXPECT_EQ(System::String::ToUtf8(window->sceneInfoText->get_text()), "t100517");
    EXPECT_TRUE(window->extraC->get_activeSelf());
    EXPECT_TRUE(button->get_activeSelf());
    EXPECT_EQ(System::String::ToUtf8(window->counterNameText->get_text()), "t100533");
    window->OnClickSceneButton();
    window->OnClickSceneAction();
    EXPECT_EQ(s_Opened, (std::vector<std::string>{"58:8", "106:2"}));
    window->OnClickCounter();
    ASSERT_NE(DialogWindow::Registered(), nullptr);
    EXPECT_EQ(System::String::ToUtf8(DialogWindow::Registered()->GetTitle()), "t100490");

    // Map type 21 has rewards but no help; type 3 neither, nor a counter.
    s_Opened.clear();
    MapSceneRow other{};
    other.id = 21;
    SceneMgr::get_Instance()->SetMapTypeRecord(other);
    GameEventHub::get_Instance()->Fire(static_cast<GameEventCode>(4));
    EXPECT_FALSE(button->get_activeSelf());
    window->OnClickSceneButton();
    window->OnClickSceneAction();
    other.id = 3;
    SceneMgr::get_Instance()->SetMapTypeRecord(other);
    GameEventHub::get_Instance()->Fire(static_cast<GameEventCode>(4));
    EXPECT_FALSE(window->extraC->get_activeSelf());
    window->OnClickSceneAction();
    EXPECT_EQ(s_Opened, (std::vector<std::string>{"106:3"}));

    // The open world: the scene button leads to window 44.
    s_Opened.clear();
    SceneMgr::get_Instance()->SetSceneKind(0);
    SceneMgr::get_Instance()->SetMapTypeRecord(territory);
    window->OnClickSceneButton();
    window->OnClickSceneAction();
    window->OnClickCounter();
    EXPECT_EQ(s_Opened, (std::vector<std::string>{"44:0"}));

    TaskTrackerWindow::SetWorld(TaskTrackerWorld{});
    ActivityMgr::SetTerritoryExtraAction(nullptr);
    ActivityMgr::SetTerritoryValueSource(nullptr);
    ActivityMgr::SetTerritoryIdSource(nullptr);
    PaidActionMgr::DestroyInstance();
    PromptMgr::DestroyInstance();
    TerritoryMgr::DestroyInstance();
    ActivityMgr::DestroyInstance();
}
