/*
 * Runs one event script at a time as a state machine around a single EventScriptRun. Start or
 * StartNext fills the run, RunStep has the condition table judge the current step,
 * EnqueueStepActions queues its actions or else actions, and ContinueActions executes them until
 * one waits, hands over or ends the run. The run's result steers that loop, while its state tells
 * Update what to send or reset afterwards. Window events, hub codes and the timed choice bring a
 * waiting run back in. OnInit has to come first, since the start path uses run without a null
 * check.
 */
#include "game/script/EventScriptMgr.h"

#include "engine/scripting/api/core/Time.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/framework/GameFrameworkClasses.h"
#include "game/script/ActionTween.h"
#include "game/script/ClickBinder.h"
#include "game/script/ClickRelay.h"
#include "game/script/ColourFadeCover.h"
#include "game/script/DelayedCall.h"
#include "game/script/EventActionTable.h"
#include "game/script/EventConditionTable.h"
#include "game/script/EventScriptHost.h"
#include "game/script/OpenWindowCall.h"
#include "game/script/GoToDestinationCall.h"
#include "game/script/SequencePlayer.h"
#include "game/script/StepMotion.h"
#include "game/script/WindowStep.h"
#include "game/script/TimedChoice.h"
#include "game/ui/UIMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Tweener.h"
#include "game/script/PlayerScriptOps.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"

#include <utility>

namespace
{
constexpr int32_t kGuideDoneFlag = 1996;
constexpr uint8_t kBattleKindA = 3;
constexpr uint8_t kBattleKindB = 4;

bool KindAllowedInBusyBattle(uint8_t kind)
{
    return kind == kBattleKindA || kind == kBattleKindB;
}

// Counts a nesting level for the lifetime of a scope.
class NestingScope
{
public:
    explicit NestingScope(int32_t& counter) : counter(counter) { ++counter; }
    ~NestingScope() { --counter; }
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;

private:
    int32_t& counter;
};
} // namespace

void EventScriptMgr::OnInit()
{
    run = Runtime::New<EventScriptRun>();
    sequence = Runtime::New<SequencePlayer>();
    windowArgs = System::ArrayOf<int32_t>::New(16);
}

void EventScriptMgr::OnRelease()
{
    // DOTween drives its tweens by itself, so dropping the pointer would leave this one ticking;
    // it is killed first. The null checks let release work when OnInit has not run.
    if (choiceTween != nullptr)
        choiceTween->Kill(false);
    choiceTween = nullptr;
    choicePrompt = nullptr;
    if (sequence != nullptr)
        sequence->KillAndClear();
    sequence = nullptr;
    run = nullptr;
}

bool EventScriptMgr::CanRunScripts()
{
    // The battle test is the sole difference from CanRunBattleScripts: in a battle, with the scene
    // ready and no activity under way, this is false and the other true.
    return !EventScriptHost::InBattle() && CanRunBattleScripts();
}

bool EventScriptMgr::CanRunBattleScripts()
{
    return EventScriptHost::SceneReady() && !EventScriptHost::ActivityUnderway();
}

void EventScriptMgr::StartBattleScript(System::Object* subject, int32_t scriptId, uint8_t source, uint8_t kind,
                                       int32_t ownerId)
{
    if (!KindAllowedInBusyBattle(kind))
        return;
    // Start takes the flag down on entry, so it covers this one start; a start made from inside
    // the script's own actions is judged by CanRunScripts again.
    battleStart = true;
    Start(subject, scriptId, source, kind, ownerId);
    battleStart = false;
}

bool EventScriptMgr::IsSceneReady()
{
    return EventScriptHost::SceneReady();
}

// Measures on the x-z plane and ignores the unnamed height between x2 and z2. Squares are compared
// to avoid a root, and the edge counts as inside: offsets 3 and 4 with range 5 give 25 <= 25,
// true.
bool EventScriptMgr::IsWithinRange(float x1, float z1, float x2, float, float z2, float range)
{
    const float dx = x1 - x2;
    const float dz = z1 - z2;
    return dx * dx + dz * dz <= range * range;
}

int16_t EventScriptMgr::CurrentSceneValue()
{
    // The 16 bits are kept and only the sign reading changes: 40000 is stored as -25536, and
    // WriteInt16 later sends the same bits.
    return static_cast<int16_t>(EventScriptHost::SceneValue());
}

void EventScriptMgr::NoteBusy()
{
    const float now = NuvraEngine::Time::get_time();
    // Refused starts move startTime forward at most once per kBusyNoteSeconds; repeats within that
    // span change nothing.
    if (now - run->startTime >= kBusyNoteSeconds)
        run->startTime = now;
}

void EventScriptMgr::Start(System::Object* subject, int32_t scriptId, uint8_t source, uint8_t kind, int32_t ownerId)
{
    const bool fromBattle = std::exchange(battleStart, false);
    if (!(fromBattle ? CanRunBattleScripts() : CanRunScripts()) || IsScriptHeld(scriptId))
        return;
    // A run that waits for a window or for the server is not idle either, so the new start is
    // refused here and not queued.
    if (run->result != EventScriptRun::kIdle)
    {
        NoteBusy();
        return;
    }
    EventScript record = DataMgr::get_Instance()->GetEventScript(scriptId);
    if (record.id < 1)
        return;
    // Queued and cleared starts pass whatever the record's trigger kind; another kind must equal
    // it, so a script recorded for kind 3 ignores a start of kind 4.
    if (kind != EventTrigger::kQueuedKind && kind != EventTrigger::kClearedKind && kind != record.triggerKind)
        return;
    if (EventScriptHost::BattleBusy() && !KindAllowedInBusyBattle(kind))
        return;
    // Up to here a refused start leaves the run's script untouched; from here its old contents are
    // gone. RunStep works synchronously, so the new run may already be over when Start returns.
    run->Reset();
    run->subject = subject;
    run->trigger.source = source;
    run->trigger.scriptId = record.id;
    run->trigger.kind = kind;
    run->trigger.ownerId = ownerId;
    run->trigger.sceneId = CurrentSceneValue();
    run->result = EventScriptRun::kRunning;
    run->startTime = NuvraEngine::Time::get_time();
    run->record = record;
    RunStep();
}

bool EventScriptMgr::EnqueueScript(int32_t scriptId)
{
    if (startCount >= kStartQueueCapacity)
        return false;
    EventTrigger trigger;
    trigger.scriptId = scriptId;
    trigger.kind = EventTrigger::kQueuedKind;
    trigger.sceneId = CurrentSceneValue();
    // The queue is a ring: with startHead 2 and startCount 3 the entry goes to index 5, wrapped at
    // the capacity. Nothing is started here and duplicates are accepted; a full queue refuses the
    // script.
    starts[(startHead + startCount) % kStartQueueCapacity] = trigger;
    ++startCount;
    return true;
}

void EventScriptMgr::StartNext()
{
    if (startCount == 0)
    {
        Finish();
        return;
    }
    // The entry leaves the queue before it is checked, so a start refused below is lost, not
    // retried, and the one behind it needs another StartNext.
    const EventTrigger trigger = starts[startHead];
    startHead = (startHead + 1) % kStartQueueCapacity;
    --startCount;
    // A start inside a run's own actions (a chain) nests one level deeper; past the depth limit
    // the start is dropped and the run ends rather than recursing on.
    if (startNesting >= EventScriptRun::kMaxDepth)
    {
        EndRun();
        return;
    }
    // The scope object lowers the count again on whichever return leaves this method, including
    // the refusals below.
    NestingScope nesting(startNesting);
    // The previous run is cleared without going through Finish, so a chained start sends no
    // finished code from here; that comes when the queue is found empty.
    ResetRun();
    if (!CanRunScripts() || IsScriptHeld(trigger.scriptId))
        return;
    if (run->result != EventScriptRun::kIdle)
    {
        NoteBusy();
        return;
    }
    EventScript record = DataMgr::get_Instance()->GetEventScript(trigger.scriptId);
    if (record.id < 1)
        return;
    if (trigger.kind != EventTrigger::kQueuedKind && trigger.kind != record.triggerKind)
        return;
    // Once the guide flag is set, a busy battle no longer blocks a queued start. Start has no such
    // exception.
    if (!PlayerDataMgr::get_Instance()->IsFlagSet(kGuideDoneFlag) && EventScriptHost::BattleBusy() &&
        !KindAllowedInBusyBattle(trigger.kind))
        return;
    run->Reset();
    run->subject = nullptr;
    run->trigger = trigger;
    run->result = EventScriptRun::kRunning;
    run->startTime = NuvraEngine::Time::get_time();
    run->record = record;
    // Set before RunStep, which can reach Update at once. If the state is still this one when the
    // actions run out, Update sends the start report.
    if (trigger.kind == EventTrigger::kQueuedKind)
        run->state = EventScriptRun::kStateQueuedReport;
    EventScriptHost::NotifyHub(8);
    RunStep();
}

void EventScriptMgr::RunStep()
{
    if (run->step >= run->GetStepCount())
    {
        EndRun();
        return;
    }
    // The bool picks the actions or the else actions, but a result of kHandOver or kEnd overrides
    // it. A step on condition 160 therefore queues neither list and goes to the server, while a
    // plain false, as from player flags that do not match, leads to the else actions.
    const bool ok = conditions.CheckStep(run->subject, *run, run->record.steps->At(run->step));
    if (run->result == EventScriptRun::kHandOver)
    {
        // Update looks at the state and not at the result, so the report state has to be in place
        // before the call.
        run->SetReportState();
        Update();
        return;
    }
    if (run->result == EventScriptRun::kEnd)
    {
        EndRun();
        return;
    }
    EnqueueStepActions(ok);
}

void EventScriptMgr::EnqueueStepActions(bool ok)
{
    const EventScriptStepEntry& step = run->record.steps->At(run->step);
    const uint8_t first = ok ? step.firstAction : step.firstElseAction;
    const uint8_t last = ok ? step.lastAction : step.lastElseAction;
    // Both ends are included: first 2 and last 4 queue three actions. With kNone at either end, or
    // first above last, this step adds nothing.
    if (first != EventScriptStepEntry::kNone && last != EventScriptStepEntry::kNone)
    {
        for (int32_t index = first; index <= last; ++index)
        {
            if (!run->PushAction(index))
            {
                // A failed push ends the run before the actions queued so far are executed.
                EndRun();
                return;
            }
        }
    }
    ContinueActions();
}

// Works through the queue and checks the result after each action. It does not move on to another
// step itself: an empty queue leads to Update, where the run's state decides what follows. On
// kWaiting the rest stays queued for a later call.
void EventScriptMgr::ContinueActions()
{
    for (;;)
    {
        if (run->GetQueuedActionCount() == 0)
        {
            Update();
            return;
        }
        // The action is off the queue before it executes, so after a wait the next call begins
        // with the one behind it.
        actions.Execute(*run, run->PopAction());
        switch (run->result)
        {
        case EventScriptRun::kWaiting:
            return;
        case EventScriptRun::kHandOver:
            Update();
            return;
        case EventScriptRun::kEnd:
            EndRun();
            return;
        default:
            break;
        }
    }
}

void EventScriptMgr::EndRun()
{
    // kStateComplete makes Update send the end report with flag 1 and then reset the run.
    run->state = EventScriptRun::kStateComplete;
    Update();
}

void EventScriptMgr::SendEnd(uint8_t flag)
{
    // Checked before the writes, so nothing is written for a report that will not be sent. Flag 1
    // comes from a completed run, 0 from a cancelled one.
    if (EventScriptHost::BattleBusy())
        return;
    PacketCodec::WriteInt32(run->trigger.scriptId);
    PacketCodec::WriteByte(flag);
    NetClient::Send(kGroup, kEndReport, true);
}

void EventScriptMgr::Update()
{
    // The report and cancel cases move on to kStateAwaitServer, which falls under default, so a
    // further Update sends nothing until the state changes.
    switch (run->state)
    {
    case EventScriptRun::kStateSilent:
        // The run is cleared before the launch, so the battle does not start with the old script
        // still in it.
        ResetRun();
        pendingBattle.Launch();
        break;
    case EventScriptRun::kStateReport:
        if (run->choice == 0)
        {
            PacketCodec::WriteByte(run->trigger.source);
            PacketCodec::WriteInt32(run->trigger.scriptId);
            PacketCodec::WriteByte(run->trigger.kind);
            PacketCodec::WriteInt16(run->trigger.sceneId);
            PacketCodec::WriteInt32(run->trigger.ownerId);
            NetClient::Send(kGroup, kStepReport, true);
        }
        else
        {
            PacketCodec::WriteInt32(run->trigger.scriptId);
            PacketCodec::WriteByte(run->choice);
            NetClient::Send(kGroup, kChoiceReport, true);
            // Cleared once sent; otherwise the run's next report would go out as a choice again
            // and OnWindowEvent would keep taking its choice branch.
            run->choice = 0;
        }
        run->state = EventScriptRun::kStateAwaitServer;
        break;
    case EventScriptRun::kStateCancel:
        SendEnd(0);
        run->state = EventScriptRun::kStateAwaitServer;
        break;
    case EventScriptRun::kStateStartNext:
        StartNext();
        break;
    case EventScriptRun::kStateQueuedReport:
        PacketCodec::WriteInt32(run->trigger.scriptId);
        NetClient::Send(kGroup, kStartReport, true);
        run->state = EventScriptRun::kStateAwaitServer;
        break;
    case EventScriptRun::kStateComplete:
        SendEnd(1);
        ResetRun();
        break;
    default:
        break;
    }
}

void EventScriptMgr::Resume()
{
    // A repeated resume finds another result than kWaiting and does nothing, so a run that is
    // already going is not entered twice.
    if (run->result != EventScriptRun::kWaiting)
        return;
    run->result = EventScriptRun::kRunning;
    if (run->nextStep < 0)
    {
        ContinueActions();
        return;
    }
    // The step is 8 bits wide, so nextStep must lie within 0-255. It goes back to -1 so that a
    // later Resume continues the queued actions instead of jumping again.
    run->step = static_cast<uint8_t>(run->nextStep);
    run->nextStep = -1;
    RunStep();
}

// Records a choice and the step it leads to, but runs nothing yet. After SetChoiceAndStep(2, 5), a
// kind 2 event of the run's awaited window calls Resume, which needs the kWaiting set here, and
// step 5 is judged; the next Update in the report state sends choice 2. A negative step drops the
// run.
void EventScriptMgr::SetChoiceAndStep(uint8_t choice, int32_t step)
{
    run->result = EventScriptRun::kWaiting;
    if (step < 0)
    {
        ResetRun();
        return;
    }
    run->choice = choice;
    run->nextStep = step;
    run->SetReportState();
}

// Leaves result and nextStep alone: the run goes on where it is and the choice is sent by the next
// Update in the report state.
void EventScriptMgr::SetChoice(uint8_t choice)
{
    run->choice = choice;
    run->SetReportState();
}

void EventScriptMgr::ResetRun()
{
    run->Reset();
}

void EventScriptMgr::Finish()
{
    // Read before the reset, which would otherwise wipe the run it is asked of.
    const bool began = run->began != 0;
    ResetRun();
    if (began)
        EventScriptHost::NotifyHub(kFinishedCode);
}

void EventScriptMgr::OnWindowEvent(int32_t windowId, int32_t kind)
{
    // Two waits are kept apart: the manager's own awaitedWindow for the timed choice and the run's
    // awaitedWindow for its actions. The manager's is matched first and returns, so that event
    // does not move the run.
    if (windowId == awaitedWindow)
    {
        // Window 54 shown: the timed choice's prompt goes to it.
        if (windowId == kChoiceWindow)
        {
            // Cleared before the hand-over, so a further event for this window does not pass the
            // prompt on a second time.
            awaitedWindow = -1;
            if (const EventScriptHost& host = EventScriptHost::Get(); choicePrompt != nullptr && host.handTimedChoice != nullptr)
                host.handTimedChoice(choicePrompt);
        }
        return;
    }
    if (windowId != run->awaitedWindow)
        return;
    if (kind == 2)
    {
        // A silent run would just be reset when its actions run out; as a cancel it sends the end
        // report with flag 0 and awaits the server.
        if (run->state == EventScriptRun::kStateSilent)
            run->state = EventScriptRun::kStateCancel;
        run->awaitedWindow = -1;
        if (run->choice != 0)
        {
            Resume();
            return;
        }
        run->result = EventScriptRun::kRunning;
        ContinueActions();
        return;
    }
    if (kind == 1)
    {
        // For a window other than the pause window, kind 1 changes nothing and the run keeps
        // waiting for it.
        if (windowId == kPauseWindow)
        {
            Pause();
            run->awaitedWindow = -1;
        }
        return;
    }
    run->awaitedWindow = -1;
    ContinueActions();
}

namespace
{
// Start value of the tween in ShowTimedChoice: a single float running from 0 to 1.
void ChoiceStartValue(System::Object*, float* values)
{
    values[0] = 0.0f;
}

void ShowWindow(int32_t id)
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->ShowWindow(id, System::ArrayOf<int32_t>::New(0));
}

void KillTween(DG::Tweening::Tween*& tween)
{
    if (tween != nullptr)
        tween->Kill(false);
    tween = nullptr;
}
} // namespace

void EventScriptMgr::ShowTimedChoice(int32_t animationIndex, System::String* text, int32_t durationMs)
{
    // The tween and the prompt share this length, so they run equally long: 2500 ms gives 2.5
    // seconds.
    const float seconds = static_cast<float>(durationMs) / 1000.0f;
    KillTween(choiceTween);
    const float end = 1.0f;
    choiceTween = DG::Tweening::DOTween::To(TimedChoice::New(animationIndex), &ChoiceStartValue, &TimedChoice::Tick, &end, 1,
                                            seconds);
    choicePrompt = TimedChoicePrompt::New(text, seconds);
    // Set before the window is shown, because its event may arrive during ShowWindow and must find
    // the window awaited.
    awaitedWindow = kChoiceWindow;
    ShowWindow(kChoiceWindow);
}

void EventScriptMgr::ClearTimedChoice()
{
    // The tween is not touched here, so a caller that wants it stopped has to kill it first, as
    // CancelTimedChoice does.
    awaitedWindow = -1;
    choicePrompt = nullptr;
}

void EventScriptMgr::CancelTimedChoice()
{
    KillTween(choiceTween);
    EventScriptHost::PlayMainActorState(0);
    ClearTimedChoice();
    run->result = EventScriptRun::kHandOver;
    // Through this state Update sends the end report with flag 0. The run is not reset here, so it
    // stays non-idle and Start refuses other scripts meanwhile.
    run->state = EventScriptRun::kStateCancel;
    Update();
}

// Stops the countdown and lets the run carry on with the actions still queued; unlike a cancel,
// nothing is reported from here.
void EventScriptMgr::ConfirmTimedChoice()
{
    KillTween(choiceTween);
    EventScriptHost::PlayMainActorState(0);
    run->result = EventScriptRun::kRunning;
    ContinueActions();
}

void EventScriptMgr::Pause()
{
    paused = 1;
    // The run is put on hold before the sequence starts, so whatever the sequence triggers already
    // finds it waiting.
    run->result = EventScriptRun::kWaiting;
    EventScriptHost::SetSceneActorsVisible(false);
    EventScriptHost::NotifyHub(kPausedCode);
    sequence->Start();
}

void EventScriptMgr::AppendStep(const SequenceStep& step)
{
    sequence->AppendStep(step);
}

void EventScriptMgr::AppendSteps(System::ArrayOf<SequenceStep>* steps)
{
    sequence->AppendSteps(steps);
}

void EventScriptMgr::AddSequenceCompletion()
{
    // The callback captures nothing and looks the manager up when it fires, since the instance may
    // be gone by the time the sequence ends.
    sequence->AddCompletion([] {
        if (HasInstance())
            get_Instance()->OnHubResume();
    });
}

void EventScriptMgr::StopSequence()
{
    EventScriptHost::NotifyHub(kSequenceStoppedCode);
    sequence->Kill();
}

void EventScriptMgr::ResetAll()
{
    ResetRun();
    sequence->KillAndClear();
}

void EventScriptMgr::Unpause()
{
    paused = 0;
    // A run that was reset during the pause has nothing to continue, so only the paused mark is
    // cleared.
    if (run->result == EventScriptRun::kIdle)
        return;
    if (PlayerDataMgr::get_Instance()->IsFlagSet(kGuideDoneFlag) && UIMgr::HasInstance())
        UIMgr::get_Instance()->OpenWindow(kMainWindow, System::ArrayOf<int32_t>::New(0));
    // Restored before the actions go on, because ContinueActions returns when it reads kWaiting
    // after an action.
    run->result = EventScriptRun::kRunning;
    EventScriptHost::SetSceneActorsVisible(true);
    ContinueActions();
}

void EventScriptMgr::OnHubCode(int32_t code)
{
    if (code == kUnpauseCode)
    {
        Unpause();
    }
    else if (code == kKillSequenceCode)
    {
        sequence->Kill();
    }
    else if (code == kResetCode)
    {
        sequence->KillAndClear();
        ResetRun();
    }
}

void EventScriptMgr::HoldScript(int32_t scriptId)
{
    // Holds are not counted: an id is stored once, so one ReleaseScript frees it however often it
    // was held. With the list full, the script is not held.
    if (IsScriptHeld(scriptId) || heldCount >= kHeldCapacity)
        return;
    held[heldCount++] = scriptId;
}

void EventScriptMgr::ReleaseScript(int32_t scriptId)
{
    for (int32_t i = 0; i < heldCount; ++i)
    {
        if (held[i] == scriptId)
        {
            // The last entry fills the gap, so order is not kept: releasing 7 from 7, 8, 9 leaves
            // 9, 8. Releasing an id that is not held does nothing.
            held[i] = held[--heldCount];
            return;
        }
    }
}

bool EventScriptMgr::IsScriptHeld(int32_t scriptId) const
{
    for (int32_t i = 0; i < heldCount; ++i)
        if (held[i] == scriptId)
            return true;
    return false;
}

void EventScriptMgr::RegisterClass(Runtime::ClassBuilder<EventScriptMgr>& builder)
{
    // The five objects that the methods above create and keep are all listed here, next to some
    // plain counters.
    builder.Field("run", &EventScriptMgr::run);
    builder.Field("windowArgs", &EventScriptMgr::windowArgs);
    builder.Field("startCount", &EventScriptMgr::startCount);
    builder.Field("heldCount", &EventScriptMgr::heldCount);
    builder.Field("paused", &EventScriptMgr::paused);
    builder.Field("awaitedWindow", &EventScriptMgr::awaitedWindow);
    builder.Field("choiceTween", &EventScriptMgr::choiceTween);
    builder.Field("choicePrompt", &EventScriptMgr::choicePrompt);
    builder.Field("sequence", &EventScriptMgr::sequence);
}

void RegisterEventScriptClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work, so a second call, even one made during registration, does not create
    // the image and classes again.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<EventScriptRun, System::Object>(game, "", "EventScriptRun");
    Runtime::RegisterClass<EventScriptMgr, System::Object>(game, "", "EventScriptMgr");
    Runtime::RegisterClass<PlayerScriptOps, System::Object>(game, "", "PlayerScriptOps");
    Runtime::RegisterClass<OpenWindowCall, System::Object>(game, "", "OpenWindowCall");
    Runtime::RegisterClass<GoToDestinationCall, System::Object>(game, "", "GoToDestinationCall");
    Runtime::RegisterClass<TimedChoice, System::Object>(game, "", "TimedChoice");
    Runtime::RegisterClass<TimedChoicePrompt, System::Object>(game, "", "TimedChoicePrompt");
    Runtime::RegisterClass<SequencePlayer, System::Object>(game, "", "SequencePlayer");
    Runtime::RegisterClass<WindowStep, System::Object>(game, "", "WindowStep");
    Runtime::RegisterClass<StepGroupStart, System::Object>(game, "", "StepGroupStart");
    Runtime::RegisterClass<ShakeMotion, System::Object>(game, "", "ShakeMotion");
    Runtime::RegisterClass<DelayedAction, System::MulticastDelegate>(game, "", "DelayedAction");
    Runtime::RegisterClass<DelayedCall, System::Object>(game, "", "DelayedCall");
    Runtime::RegisterClass<ActionTweenStep, System::Object>(game, "", "ActionTweenStep");
    Runtime::RegisterClass<ButtonCallback, System::MulticastDelegate>(game, "", "ButtonCallback");
    Runtime::RegisterClass<ClickCallback, System::MulticastDelegate>(game, "", "ClickCallback");
    Runtime::RegisterClass<IndexedClickCallback, System::MulticastDelegate>(game, "", "IndexedClickCallback");
    Runtime::RegisterClass<ClickRelay, System::Object>(game, "", "ClickRelay");
    Runtime::RegisterClass<ClickBinder, System::Object>(game, "", "ClickBinder");
    // Stands before ColourFadeCover, the one class here registered on CachedBehaviour and not on a
    // System base.
    RegisterGameFrameworkClasses();
    Runtime::RegisterClass<ColourFadeCover, CachedBehaviour>(game, "", "ColourFadeCover");
}
