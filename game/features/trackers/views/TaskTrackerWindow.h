// TaskTrackerWindow: window 51, the task tracker beside the open world: the tracker slot it shows
// (TrackerMgr's slots 1 to 5 are its tracks) with the track's title in the track's colour (tracks
// 1-3 texts 20365-20367, track 4 text 20784, track 5 text 161751), the task's name (its tracked
// record's title text) and the description (the slot's step text); a slot without a record shows
// empty texts. Shown while neither its track nor track 1 holds a task, it has the slots built
// again from the player's counters first (TrackerMgr::Refresh). It installs itself as TrackerMgr's window when it initialises and leaves when it
// is destroyed, so the manager's track switching (slots 1 to 3 only while 4 and 5 are empty)
// reaches it. The shortcut buttons open windows 42 and 134. SetFlash(true) fades the flash
// graphic's alpha to 0 and back to 1 (0.5 s each) without end, SetFlash(false) stops it and gives
// the graphic the colour it had at init; every showing or hiding stops it. While shown it
// follows the automatic-task switch's change events (AutoTaskMgr::Changes): flashing while on.
// While shown the window hears the hub's game events (OnStateNotice: a code other than 3 and 4
// ends the walking once the scene is ready; OnRefreshNotice: code 4 lays the window out again
// for the open world or an instance scene, any other code does nothing) and its timed confirm
// requests (StopWalking); hidden or destroyed, it hears neither. The walk button marks the figure
// as walking (its label text 230231 while the automatic-task switch is on, else 21478); each
// frame, once the scene is ready, the walking indicator shows while the figure walks along a path
// (never in battle, which also ends the walking, nor while an event script runs), and its dots
// count 1, 2, 3, 1 ... one change a second. The scene's readiness, the battle and the event
// scripts' run are their managers' (SceneMgr::IsSceneReady, BattleMgr::IsInBattle,
// EventScriptMgr::IsRunning; no manager: not ready, no battle, no script); whether the main figure
// walks along a path is the world's, through TaskTrackerWorld (none installed: it never walks), as
// are the instance scene's facts. The open-world layout shows
// extra A while group 19's state is set, else extra B and the scene button (text 20421 and its
// open-world picture; inside an instance scene no text, the scene picture and its mark). A task
// whose minimum level is above the player's shows the level hint (text 160383 with that level)
// after its description, and its walk button offers window 42 in a three-button dialog (161493,
// 161494) instead of walking; otherwise the walk heads for the current step's target when its
// destination is set and the player may steer the figure (GameUtil::CanControlMainActor), as the
// player's shortcut of that destination (PlayerDataMgr::RunShortcut). The
// task button opens window 43 with the task's argument. Inside an instance scene the scene's
// information text shows (its holder hidden when the text is empty) and extra C shows for the
// scene kinds that have it. The instance scene's counter panel (shown while the scene has a
// counter) disables its button and greys its name (189, 189, 189) while the counter runs, and
// hears the fade channel meanwhile. Inside an instance scene the scene button opens the special
// map's help, extra C (the map's rewards) its reward window and the counter button the territory
// map's paid extra (ActivityMgr's map helpers). Owned by the UI
// manager's registry; main thread. Block 8 of the game's windows.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "game/ui/WindowBase.h"
#include "game/features/events/HubChannel.h"
#include "game/features/trackers/AutoTaskMgr.h"
#include "game/features/trackers/TrackerMgr.h"
#include "platform/runtime/System/Collections/IEnumerator.h"

#include <cstdint>

namespace NuvraEngine
{
class Behaviour;
class GameObject;
class Sprite;
namespace UI
{
class Button;
class Graphic;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

namespace DG::Tweening
{
class Sequence;
}

class TaskTrackerWindow;

// The values of a task step's target (TrackedRecord::kTargetFields).
constexpr int32_t TrackedRecordTargetFields = 7;

// What window 51 reads of the scene through the world: the main figure walks along a path, the
// scene is an instance scene.
struct TaskTrackerWorld
{
    bool (*figureWalking)() = nullptr;
    bool (*instanceScene)() = nullptr;
    // The instance scene's counter: whether the scene has one, its value, its name and its icon
    // (null: the icon keeps its sprite).
    bool (*hasSceneCounter)() = nullptr;
    int32_t (*sceneCounter)() = nullptr;
    System::String* (*counterName)() = nullptr;
    NuvraEngine::Sprite* (*counterIcon)() = nullptr;
    // The scene kinds with extra C; the instance scene's information text (empty: none).
    bool (*showsSceneExtra)() = nullptr;
    System::String* (*sceneInfoText)() = nullptr;
};

// The walking indicator's dots: waits a second, then shows the window's dot count and counts on.
class TrackerDotsRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    TrackerDotsRoutine() {}
    explicit TrackerDotsRoutine(TaskTrackerWindow* owner) : window(owner) {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<TrackerDotsRoutine>& builder);

private:
    TaskTrackerWindow* window = nullptr;
    System::Object* current = nullptr;
    int32_t step = 0;
};

class TaskTrackerWindow final : public WindowBase,
                                public TrackerWindow,
                                public IGameEventListener<GameEventCode>,
                                public IGameEventListener<TimedConfirmRequest*>,
                                public IGameEventListener<Window65Event>,
                                public IGameEventListener<AutoTaskChange>
{
public:
    static constexpr int32_t kWindowId = 51;
    static constexpr uint32_t kHeaderText = 20636;
    static constexpr uint32_t kTrackTitleTexts[TrackerMgr::kSlotCount] = {20365, 20366, 20367, 20784, 161751};
    static constexpr int32_t kWindow42 = 42;
    static constexpr int32_t kWindow134 = 134;
    static constexpr char kWindowName[] = "UI051TaskTracker";
    // The format around a track's title.
    static constexpr char kTitleFormat[] = "[{0}]";
    // The walking indicator's repeated text.
    static constexpr char kDotText[] = ".";
    static constexpr int32_t kMaxDots = 3;
    static constexpr float kDotSeconds = 1.0f;
    static constexpr int32_t kRefreshCode = 4;
    static constexpr uint32_t kWalkAutoText = 230231;
    static constexpr uint32_t kWalkText = 21478;
    static constexpr uint32_t kSceneButtonText = 20421;
    static constexpr uint8_t kCountingGrey = 189;
    static constexpr uint32_t kLevelHintText = 160383;
    static constexpr uint32_t kLevelDialogTitle = 161493;
    static constexpr uint32_t kLevelDialogText = 161494;
    static constexpr uint32_t kLevelDialogKeepText = 20002;
    static constexpr uint32_t kLevelDialogGoText = 20004;
    static constexpr int32_t kDialogStyle = 4;
    static constexpr int32_t kWindow43 = 43;
    // The scene button's pictures inside an instance scene and in the open world.
    static constexpr char kScenePicture[] = "tracker_scene_button";
    static constexpr char kWorldPicture[] = "tracker_world_button";

    System::String* GetWindowName() override;
    void OnInit() override;
    void OnVisible(bool visible) override;
    void OnDestroy();

    // TrackerMgr's view of the window.
    int32_t GetShownSlot() override { return shownSlot; }
    void ShowSlot(int32_t slotNo) override;
    void Redraw() override { ShowTaskText(); }

    void ShowTrack1() { ShowSlot(1); }
    void ShowTrack2() { ShowSlot(2); }
    void ShowTrack3() { ShowSlot(3); }
    void ShowTrack4() { ShowSlot(4); }
    void ShowTrack5() { ShowSlot(5); }
    void ShowTaskText();
    // The title in its colour inside the title format; the name and description emptied.
    void SetTitle(System::String* text, NuvraEngine::Color colour);
    void SetFlash(bool on);
    void OnClickWindow42();
    void OnClickWindow134();
    void OnClickWalk();
    void OnClickAuto();
    void OnClickTask();
    // The scene panel's buttons: inside an instance scene the special map's help (window 58 with
    // the map type's arguments), its rewards (window 106) and the territory map's paid extra
    // (action 151); in the open world the scene button opens window 44 and the other two do
    // nothing.
    void OnClickSceneButton();
    void OnClickSceneAction();
    void OnClickCounter();
    static constexpr int32_t kWindow44 = 44;
    // The level dialog's third button: window 42.
    void OnLevelDialogGo(System::Object*, int32_t) { OnClickWindow42(); }
    // The current step's target (zeroed without a task); kept when the step has none.
    void SelectTarget();
    uint32_t GetDestination() const { return target[1]; }
    // Whether the player's level reaches the shown task's minimum (true without a task).
    bool IsLevelMet();
    System::String* GetLevelHint() const { return levelHint; }
    void RefreshSceneInfo();

    // Every frame: the walking indicator and its dots.
    void Update();
    bool CanShowWalking();
    void OnStateNotice(int32_t value);
    void OnRefreshNotice(int32_t value);
    void StopWalking() { walking = false; }
    // The open-world or instance-scene layout.
    void Refresh();
    void SetSceneButton(bool show);
    void OnGameEvent(GameEventCode code) override;
    void OnGameEvent(TimedConfirmRequest* request) override;
    // A fade while the counter panel is shown: the counter read again.
    void OnGameEvent(Window65Event fade) override;
    void OnGameEvent(AutoTaskChange change) override;
    // The counter panel: shown, it reads the scene's counter and hears the fade channel.
    void SetCounterPanel(bool show);
    void OnCounterNotice();
    // Counting (not 0): the counter button disabled, the name greyed, the value shown; 0: the
    // button enabled again, the name white, the value hidden.
    void UpdateCounter();
    int32_t GetCounter() const { return counter; }
    bool IsListening() const { return listening; }
    bool IsWalking() const { return walking; }
    // The dots routine's two steps.
    void BeginDots() { dotsReady = false; }
    void ShowDots();

    static void SetWorld(const TaskTrackerWorld& world) { s_World = world; }
    static const TaskTrackerWorld& World() { return s_World; }

    // The colour of track 1..5's title.
    static NuvraEngine::Color GetTrackColor(int32_t slotNo);

    static void RegisterClass(Runtime::ClassBuilder<TaskTrackerWindow>& builder);

    NuvraEngine::UI::Text* titleText = nullptr;
    NuvraEngine::UI::Text* taskNameText = nullptr;
    NuvraEngine::UI::Text* taskDescText = nullptr;
    NuvraEngine::UI::Graphic* flashGraphic = nullptr;
    DG::Tweening::Sequence* flashTween = nullptr;
    NuvraEngine::Color flashColor{};
    NuvraEngine::UI::Text* headerText = nullptr;
    NuvraEngine::GameObject* trackerRoot = nullptr;
    NuvraEngine::GameObject* scenePanelRoot = nullptr;
    NuvraEngine::GameObject* walkIndicator = nullptr;
    NuvraEngine::UI::Text* walkLabel = nullptr;
    NuvraEngine::UI::Text* dotsText = nullptr;
    NuvraEngine::GameObject* sceneButtonRoot = nullptr;
    NuvraEngine::UI::Text* sceneButtonText = nullptr;
    NuvraEngine::GameObject* extraA = nullptr;
    NuvraEngine::GameObject* extraB = nullptr;
    NuvraEngine::GameObject* extraC = nullptr;
    NuvraEngine::UI::Text* sceneInfoText = nullptr;
    NuvraEngine::UI::Button* counterButton = nullptr;
    NuvraEngine::UI::Text* counterText = nullptr;
    NuvraEngine::UI::Text* counterNameText = nullptr;
    NuvraEngine::UI::Image* counterIcon = nullptr;
    NuvraEngine::Behaviour* sceneInfo = nullptr;
    NuvraEngine::UI::Image* sceneButtonImage = nullptr;
    NuvraEngine::GameObject* sceneButtonMark = nullptr;
    System::String* levelHint = nullptr;

    static constexpr float kFlashFadeSeconds = 0.5f;

private:
    TrackerSlot* CurrentSlot() const;
    void Listen(bool on);

    int32_t shownSlot = 1;
    bool walking = false;
    bool dotsReady = true;
    uint8_t dotCount = 1;
    bool listening = false;
    bool hearingFades = false;
    int32_t counter = 0;
    uint32_t target[TrackedRecordTargetFields] = {};

    static inline TaskTrackerWorld s_World{};
};

// Registers window 51; later calls do nothing.
void RegisterTaskTrackerWindowClasses();
