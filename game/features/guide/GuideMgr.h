// GuideMgr: the state of the running guide (tutorial) and its lookups. A guide starts from a
// trigger row (the guide-trigger table, rows `GuideStepRow`: id, kind, state, done flag, text id
// in value6) and runs through step rows (the guide-step table, rows `GuidePageRow`: id, group and
// index in match, the next step in nextId). Built here:
// - IsGuideFinished: the player's flag 806 is set;
// - FindFirstOpenTrigger: a zeroed row once the guide is finished; else, over every trigger row
//   in table order (cached at first use), the first with id, kind and flag non-zero, state 1 and
//   its flag not set;
// - GetTriggerIfOpen(id): the row when its id and kind are non-zero and its flag is not set, else
//   a zeroed row;
// - FindStep(step, group, index): the step row when its group is 0 or group and index match; when
//   only the group matches and the row's index is lower, the chain is followed through nextId (a
//   chain that comes back to a row already visited ends with a zeroed row); else a zeroed row;
// - EndGuide(quiet, report): with report, a trigger flag of 751-850 is sent as 4/55 while logged
//   in and the end message is shown; without report it is shown only for a trigger of state 2 and
//   not quiet; then the state is cleared, the end callback runs unless quiet, and window 56 is
//   hidden with notification.
// The running side: StartGuide chooses a trigger (mode 1: the first open one, else the level
// notice list adds the current level; mode 2: the one of the given id) and its first step
// (FindStep(value8, 0, 0); while window 51 is registered and flag 1996 is set, FindStep(value8,
// key, value) of the player's progress record, no step without one) and queues the pair; a pair
// queued while a guide runs waits until the running one advances or finishes. StartNextQueued
// takes the next pair when no trigger and no step are current and shows window 56; BeginStep
// performs the step's begin action by its kind (value24): 1 and 8 none; 2 hands the click event
// of the button named by text1 to window 56's highlight (and, with flag 1996, the window's
// listener to it); 3 and 4 watch for window text1 being shown or hidden (3 completes at once when
// it is visible); 5 waits for entry event text1; 6 sends 4/55 with text1 (751-850, while logged
// in) and waits for the reply; 7 sets player flag text1 (751-850) and completes; 9 sets the
// battle's guide switch (text1 is 1) and completes; 10 waits for the battle action text1. Window
// 56 moves to layer 9 while window 1 is shown (for a window step on it) and back to layer 7 when
// window 1 hides. Advance queues the next step (the same one first when value5, the counter rule,
// is not 0) or, after the last step, FinishGroup serves the queue or ends the guide (a chained
// trigger of state 1 starts the next open one while flag 1996 is set). A step that waits for a
// window which does not come within 30 s of server time ends the guide with its report; the
// report is sent once. The runner hears the hub's window, entry, state (code 9: a script ended,
// the pending group starts) and time channels, and the session's state refresh (1/68: the guide
// ends quietly and the first open group starts) and login (1/71: the first open group starts
// while flag 1996 is set). Plain singleton; main thread.
// Block 5 of the game's features (state and lookups in block 4).
#pragma once

#include "game/data/records/GuidePageRow.h"
#include "game/data/records/GuideStepRow.h"
#include "game/framework/Singleton.h"
#include "game/features/events/HubChannel.h"
#include "platform/runtime/System/MulticastDelegate.h"

#include <cstdint>

struct Packet;

namespace NuvraEngine::UI
{
class Button;
}
namespace NuvraEngine::Events
{
class EngineAction;
}

namespace System
{
struct DateTime;
template <class T>
class ArrayOf;
namespace Collections::Generic
{
template <class T>
class Queue;
}
} // namespace System

// (): run when a guide ends, not quietly.
class GuideEndCallback final : public System::MulticastDelegate
{
};

class GuideRequest final : public System::Object
{
public:
    GuideRequest() {}
    GuideRequest(int16_t trigger, int16_t step, System::Object* source) : TriggerId(trigger), StepId(step), Source(source)
    {
    }
    int16_t TriggerId = 0;
    int16_t StepId = 0;
    System::Object* Source = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<GuideRequest>& builder);
};

// What window 56 shows of the running guide besides its step: the guide's information text (0:
// none; a guide with one is an informative guide, shown on a darkened screen with an information
// panel, else a forced one, whose target the player must touch), the information panel's
// description text and picture number. Read from the trigger row's values that the runner leaves
// alone: value7, value9 and value10.
struct GuideInfoRecord
{
    uint32_t infoText = 0;
    uint32_t infoDescription = 0;
    uint32_t infoPicture = 0;
};

class GuideMgr : public Singleton<GuideMgr>, public IGameEventListener<GameEventCode>
{
public:
    static constexpr int32_t GuideDoneFlag = 806;
    static constexpr int32_t kGuideWindow = 56;
    static constexpr uint32_t kEndMessageText = 230287;
    static constexpr int32_t kEndMessageStyle = 7;
    static constexpr uint16_t kReportedFlagFirst = 751;
    static constexpr uint16_t kReportedFlagLast = 850;
    static constexpr uint8_t kReportGroup = 4;
    static constexpr uint8_t kReportSubtype = 55;
    static constexpr int32_t kFollowFlag = 1996;
    static constexpr uint32_t kFinishedStepText = 230289;
    static constexpr uint16_t kPendingFirstOpen = 0xFFFF;
    static constexpr double kWindowWaitSeconds = 30.0;
    static constexpr int32_t kDialogWindow = 1;
    static constexpr int32_t kProgressWindow = 51;
    static constexpr int32_t kDialogLayer = 9;
    static constexpr int32_t kRestLayer = 7;
    enum StepKind : int32_t
    {
        kStepTap = 1,
        kStepButton = 2,
        kStepWindowShown = 3,
        kStepWindowHidden = 4,
        kStepEntry = 5,
        kStepReport = 6,
        kStepSetFlag = 7,
        kStepBattleNotice = 8,
        kStepBattleSwitch = 9,
        kStepBattleAction = 10,
    };

    GuideMgr();

    static bool IsGuideFinished();
    bool GetStepStarted() const { return StepStarted; }
    int32_t GetStepCounter() const { return StepCounter; }
    bool GetEndReported() const { return EndReported; }
    int32_t GetWatchedValue() const { return WatchedValue; }
    GuideStepRow GetCurrentTrigger() const { return CurrentTrigger; }
    GuidePageRow GetCurrentStep() const { return CurrentStep; }
    // A guide runs while it has a current trigger or step.
    bool IsRunning() const { return CurrentTrigger.id != 0 || CurrentStep.id != 0; }

    // Window 56's reading of the running guide.
    static bool IsFinished() { return IsGuideFinished(); }
    GuideInfoRecord GetGuideRecord() const;
    bool IsForced() const { return GetGuideRecord().infoText == 0; }
    // Touches beside the target: counted from 0 for every step; at kHintLimit window 56 offers
    // to skip the guide.
    static constexpr int32_t kHintLimit = 15;
    int32_t GetHintCounter() const { return HintCounter; }
    void SetHintCounter(int32_t value) { HintCounter = value; }

    GuideStepRow FindFirstOpenTrigger();
    static GuideStepRow GetTriggerIfOpen(uint16_t id);
    GuidePageRow FindStep(uint16_t stepId, int32_t group, int32_t index);
    void ClearState();
    void EndGuide(bool quiet, bool report);

    // The running guide's trigger, step and end callback, as the guide's flow sets them.
    void SetCurrent(const GuideStepRow& trigger, const GuidePageRow& step, GuideEndCallback* onEnd);

    // The running side.
    void SetEnabled(bool value) { Enabled = value ? 1 : 0; }
    void StartGuide(int32_t mode, uint16_t triggerId, GuideEndCallback* onEnd);
    void StartNextQueued();
    void Advance();
    void FinishGroup();
    // Called by window 56 once it shows the step: highlight is its highlight button, listener
    // what a hooked button (kind 2) runs besides its own click.
    void BeginStep(NuvraEngine::UI::Button* highlight, NuvraEngine::Events::EngineAction* listener);
    void BeginStep() { BeginStep(nullptr, nullptr); }
    // Window 56's click on a kind-2 step, before it advances: text2 1 selects page text3 of
    // window 71 (recorded in its manager).
    void OnStepButton();
    bool CheckBattleAction(System::ArrayOf<System::Object*>* args);
    void OnBattleNotice();
    // kind 1 shown, 2 hidden.
    void OnWindowEvent(int32_t windowId, int32_t kind);
    void OnEntryEvent(int32_t kind, uint16_t id, uint16_t value);
    // Code 9: an event-script run has finished.
    void OnStateEvent(int32_t code);
    void OnGameEvent(GameEventCode code) override { OnStateEvent(static_cast<int32_t>(code)); }
    // What kind-9 steps set: the battle presentation's guide switch, installed by the battle
    // presentation (which lies above the guide); the last value is kept for it.
    using BattleSwitchSink = void (*)(bool on);
    static void SetBattleSwitchSink(BattleSwitchSink sink);
    static bool GetBattleSwitch();
    // The session's callers: 1/68 ends the guide quietly and starts the first open group; 1/71
    // starts it while flag 1996 is set.
    static void OnStateRefresh();
    static void OnLoginStarted();
    void SetPendingGroup(uint16_t triggerId) { PendingGroup = triggerId; }
    uint16_t GetPendingGroup() const { return PendingGroup; }
    void StartPendingGroup();
    // A window step that still waits kWindowWaitSeconds after it began ends the guide.
    void OnTimeTick(double serverSeconds);
    void OnServerTime(System::DateTime now);
    int32_t GetQueuedCount() const;
    // Adds the runner to the hub's window, entry, state and time-tick channels; Unregister
    // removes it.
    void RegisterListeners();
    void UnregisterListeners();
    // The singleton's hooks: the listeners are added on creation and removed on release.
    void OnInit() { RegisterListeners(); }
    void OnRelease() { UnregisterListeners(); }
    // The reply 4/55: result 1 or 3 advances.
    static void OnReportReply(Packet& packet);
    static void RegisterHandlers();

    static void RegisterClass(Runtime::ClassBuilder<GuideMgr>& builder);

private:
    static bool IsPlayerFlagSet(int32_t flag);
    static void SetPlayerFlag(int32_t flag);
    void Enqueue(uint16_t triggerId, uint16_t stepId, GuideEndCallback* onEnd);
    int32_t StepParameter(int32_t index) const;
    void CompleteWindowStepIfShown();
    void BeginButtonStep(NuvraEngine::UI::Button* highlight, NuvraEngine::Events::EngineAction* listener);
    GuidePageRow ChooseStartStep(const GuideStepRow& trigger);
    static void MoveGuideWindow(int32_t layer);
    System::String* StepText(int32_t index) const;

    uint8_t Enabled = 1;
    uint16_t PendingGroup = 0;
    // Server seconds when the running window step began; negative while none waits.
    double WaitStarted = -1.0;
    double LastTick = 0.0;

    int32_t ModeValue = 15;
    int32_t EndValue = 0;
    bool StepStarted = false;
    bool EndReported = false;
    int32_t StepCounter = 0;
    int32_t HintCounter = 0;
    GuideStepRow CurrentTrigger{};
    GuidePageRow CurrentStep{};
    GuideEndCallback* EndCallback = nullptr;
    int32_t TriggerKindValue = 0;
    int32_t StepKindValue = 0;
    int32_t WatchedValue = -1;
    System::ArrayOf<GuideStepRow>* TriggerCache = nullptr;
    System::Collections::Generic::Queue<GuideRequest*>* RequestQueue = nullptr;
    GuideStepRow NextTrigger{};
    GuidePageRow NextStep{};
};

// Registers the guide's classes; later calls do nothing.
void RegisterGuideClasses();
