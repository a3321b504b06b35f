// EventScriptMgr: the event-script runner, a plain singleton. It owns the one run (only one
// script runs at a time), the queue of pending starts, the condition and action tables and the
// held script ids. Nothing runs per frame: the manager advances when it is called (a start, a
// server reply of group 18, a window shown or hidden, an action, a hub code).
// A run: Start (or StartNext for a queued start) copies the script and evaluates step 0; a
// step's conditions choose one of its two action ranges, whose indices are queued and run in
// order; actions wait (result 2), hand over (3) or end (255); Update then acts on the state:
// 0 resets silently, 1 reports the step (18/1 with the trigger, or 18/2 with the choice),
// 2 reports a cancel (18/254 flag 0), 3 starts the next queued script, 4 reports a queued
// start (18/3), 6 reports completion (18/254 flag 1) and resets. 18/254 is not sent while
// the battle is busy. Every report is sent with the wait flag; the replies (group 18) resume,
// chain or reset the run.
// Bad script data (a step past the script's calls, an invalid slot, a queue overflow) ends the
// run with the completion report. Starts nested inside a run's actions (a script that chains
// itself) are bounded by the action depth limit (20): past it the run ends instead of
// recursing further.
// A state-0 end launches the pending battle an action set (action 297).
// The timed choice (action 266): ShowTimedChoice shows window 54 with a prompt (GetChoicePrompt)
// while a tween of the choice's duration ticks the main actor's animation; the manager awaits
// window 54 (its window events are consumed, the first one ends the wait); the prompt's cancel
// reports the run cancelled (18/254 flag 0), its confirm goes on with the queued actions. The
// pause: window 52 shown while the run awaits it pauses the run (the scene's other actors
// hidden, hub code 10) and plays the staged scene's sequence, whose completion resumes the run;
// hub code 13 unpauses it (window 2 opened once the guide is done, the actors shown again, the
// queued actions go on). Hub codes reach OnHubCode: 13 unpauses, 11 kills the sequence, 6 kills
// and clears it and resets the run. The touch check is the scene's
// (game/world/scene/ScriptInteraction). Main thread.
#pragma once

#include "game/framework/Singleton.h"
#include "game/script/EventActionTable.h"
#include "game/script/EventConditionTable.h"
#include "game/script/EventScriptRun.h"
#include "game/script/PendingBattle.h"
#include "game/script/SequenceStep.h"

#include <cstdint>

namespace DG::Tweening
{
class Tween;
}
class TimedChoicePrompt;
class SequencePlayer;

class EventScriptMgr final : public Singleton<EventScriptMgr>
{
public:
    static constexpr uint8_t kGroup = 18;
    static constexpr uint8_t kStepReport = 1;
    static constexpr uint8_t kChoiceReport = 2;
    static constexpr uint8_t kStartReport = 3;
    static constexpr uint8_t kEndReport = 254;
    static constexpr int32_t kFinishedCode = 9;
    static constexpr int32_t kStartQueueCapacity = 64;
    static constexpr int32_t kHeldCapacity = 64;
    static constexpr float kBusyNoteSeconds = 3.0f;
    static constexpr int32_t kChoiceWindow = 54;
    static constexpr int32_t kPauseWindow = 52;
    static constexpr int32_t kMainWindow = 2;
    static constexpr int32_t kPausedCode = 10;
    static constexpr int32_t kUnpauseCode = 13;
    static constexpr int32_t kResetCode = 6;
    static constexpr int32_t kKillSequenceCode = 11;
    static constexpr int32_t kSequenceStoppedCode = 12;

    EventScriptMgr() : actions(this) {}

    void OnInit();
    void OnRelease();

    // Whether scripts may start: not in a battle, the scene ready, no timed activity under way.
    static bool CanRunScripts();
    // The gate of the battle's own starts (the turn controller's battle script, kind 4, and its
    // deferred starts, kind 3, among them the units' death scripts): a battle does not close
    // it; the scene must be ready and no timed activity under way.
    static bool CanRunBattleScripts();
    static constexpr uint8_t kDeferredBattleKind = 3;
    static constexpr uint8_t kBattleKind = 4;
    // Whether the scene is ready for the player's actions (the installed scene test; ready
    // without one).
    static bool IsSceneReady();
    // Whether (x1, z1) and (x2, z2) lie within range of each other over x and z alone (y2 is not
    // read); false for positions that are not finite.
    static bool IsWithinRange(float x1, float z1, float x2, float y2, float z2, float range);

    // A direct start; refused (nothing queued) when the gate is closed, the id is held, a run is
    // active, the script is unknown, the kind does not match it (0 and 255 match any) or the
    // battle is busy for a kind other than 3 and 4.
    void Start(System::Object* subject, int32_t scriptId, uint8_t source, uint8_t kind, int32_t ownerId);
    // A start of the battle's own (kinds 3 and 4 only; any other kind is refused) through the
    // battle gate; otherwise as Start. Every other start stays refused while in a battle.
    void StartBattleScript(System::Object* subject, int32_t scriptId, uint8_t source, uint8_t kind, int32_t ownerId);
    // Queues a start of kind 0 (false when the queue is full); nothing starts until StartNext.
    bool EnqueueScript(int32_t scriptId);
    // Starts the next queued script, or Finish when the queue is empty.
    void StartNext();
    void RunStep();
    void ContinueActions();
    void Update();
    // When waiting: running again, from the queued actions or from nextStep.
    void Resume();
    void SetChoiceAndStep(uint8_t choice, int32_t step);
    void SetChoice(uint8_t choice);
    // The run's state as a window leaves it (2: the dialogue was skipped, reported cancelled).
    void SetRunState(uint8_t state) { run->state = state; }
    void ResetRun();
    // Resets the run; a run that had begun is reported finished to the hub (code 9).
    void Finish();
    // A window shown (kind 1) or hidden (kind 2): a hidden awaited window resumes the run; window
    // 54 shown hands the timed choice's prompt to it (through the host).
    void OnWindowEvent(int32_t windowId, int32_t kind);

    // The timed choice (see above); Clear forgets the prompt and the awaited window.
    void ShowTimedChoice(int32_t animationIndex, System::String* text, int32_t durationMs);
    void ClearTimedChoice();
    void CancelTimedChoice();
    void ConfirmTimedChoice();
    TimedChoicePrompt* GetChoicePrompt() const { return choicePrompt; }
    DG::Tweening::Tween* GetChoiceTween() const { return choiceTween; }
    // The window the manager itself awaits (54 while a timed choice is shown), -1 for none.
    int32_t GetAwaitedWindow() const { return awaitedWindow; }

    // The staged scene's sequence (the staged actions append to it; window 52's pause plays it).
    SequencePlayer* GetSequence() const { return sequence; }
    void AppendStep(const SequenceStep& step);
    void AppendSteps(System::ArrayOf<SequenceStep>* steps);
    // The run resumes (OnHubResume) when the sequence completes.
    void AddSequenceCompletion();
    // Hub code 12, then the sequence is killed.
    void StopSequence();
    // ResetRun, then the sequence killed and cleared.
    void ResetAll();

    bool IsPaused() const { return paused != 0; }
    void Pause();
    void Unpause();
    void OnHubCode(int32_t code);
    void OnHubResume() { Resume(); }

    void HoldScript(int32_t scriptId);
    void ReleaseScript(int32_t scriptId);
    bool IsScriptHeld(int32_t scriptId) const;

    void SetPendingBattle(uint64_t key64, uint16_t key16, uint8_t flagA, uint8_t flagB, int16_t count,
                          System::ArrayOf<int32_t>* ids)
    {
        pendingBattle.Set(key64, key16, flagA, flagB, count, ids);
    }
    PendingBattle& GetPendingBattle() { return pendingBattle; }
    // The window argument buffer the window actions share (16 values).
    System::ArrayOf<int32_t>* GetWindowArgs() const { return windowArgs; }

    bool IsRunning() const { return run->result != EventScriptRun::kIdle; }
    EventScriptRun& GetRun() { return *run; }
    int32_t GetQueuedStartCount() const { return startCount; }
    EventConditionTable& GetConditions() { return conditions; }
    EventActionTable& GetActions() { return actions; }

    static void RegisterClass(Runtime::ClassBuilder<EventScriptMgr>& builder);

private:
    void NoteBusy();
    void EnqueueStepActions(bool ok);
    void EndRun();
    void SendEnd(uint8_t flag);
    static int16_t CurrentSceneValue();

    EventScriptRun* run = nullptr;
    // The tables live inside the manager (its storage is the collector's).
    EventConditionTable conditions;
    EventActionTable actions;
    System::ArrayOf<int32_t>* windowArgs = nullptr;
    PendingBattle pendingBattle{};
    EventTrigger starts[kStartQueueCapacity] = {};
    int32_t startHead = 0;
    int32_t startCount = 0;
    int32_t held[kHeldCapacity] = {};
    int32_t heldCount = 0;
    int32_t startNesting = 0;
    // Set by StartBattleScript for its own Start only (nested starts use the ordinary gate).
    bool battleStart = false;
    uint8_t paused = 0;
    int32_t awaitedWindow = -1;
    DG::Tweening::Tween* choiceTween = nullptr;
    TimedChoicePrompt* choicePrompt = nullptr;
    SequencePlayer* sequence = nullptr;
};

// Registers the event-script classes in the game's assembly; later calls do nothing.
void RegisterEventScriptClasses();
