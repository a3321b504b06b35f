/*
 * Runs the player's guide one step at a time. StartGuide picks a trigger row and its first step
 * and queues them; StartNextQueued makes the front request current and shows the guide window;
 * BeginStep then arms what the step waits for. Window, entry, battle, time and network events are
 * matched against StepKindValue and WatchedValue, and a match calls Advance, which queues the
 * following step or finishes the group. A current trigger or step with a nonzero id means the
 * guide is busy, so both rows must be emptied before the next request can start.
 */
#include "game/features/guide/GuideMgr.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/GameLog.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/net/Packet.h"
#include "game/ui/SystemUtil.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/notices/NoticeQueueMgr.h"
#include "game/features/progress/ProgressListMgr.h"
#include "game/features/session/Group1Handlers.h"
#include "game/features/session/SessionMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Queue.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <set>
#include <string>

namespace
{
GuideMgr::BattleSwitchSink g_BattleSwitchSink = nullptr;
// The value the last battle-switch step set. It is kept whether or not a sink is installed, so
// GetBattleSwitch can be asked later.
bool g_BattleSwitch = false;
} // namespace

// The queue is made here, once, because the methods that use it do so without a null check.
GuideMgr::GuideMgr() : RequestQueue(Runtime::New<System::Collections::Generic::Queue<GuideRequest*>>()) {}

bool GuideMgr::IsPlayerFlagSet(int32_t flag)
{
    return PlayerDataMgr::get_Instance()->IsFlagSet(flag);
}

bool GuideMgr::IsGuideFinished()
{
    return IsPlayerFlagSet(GuideDoneFlag);
}

// Scans the trigger table in its own order and returns the first open row, or a row with id 0 when
// the whole guide is finished, the table is missing or nothing is open.
GuideStepRow GuideMgr::FindFirstOpenTrigger()
{
    if (IsGuideFinished())
        return GuideStepRow{};
    // The table is fetched on first need. A null result is not remembered as an answer, so the
    // next call asks for it again.
    if (TriggerCache == nullptr)
        TriggerCache = DataMgr::get_Instance()->GetGuideTriggers();
    if (TriggerCache == nullptr)
        return GuideStepRow{};
    for (int32_t i = 0; i < TriggerCache->GetLength(); ++i)
    {
        const GuideStepRow& row = TriggerCache->Data()[i];
        // Only rows with value3 equal to 1 start by this scan. A row without a done flag is passed
        // over, since nothing could ever mark it as done.
        if (row.id != 0 && row.value2 != 0 && row.doneFlag != 0 && row.value3 == 1 && !IsPlayerFlagSet(row.doneFlag))
            return row;
    }
    return GuideStepRow{};
}

// The lookup by id tests less than the scan does: value3 may be anything and the flag for the
// whole guide is not looked at.
GuideStepRow GuideMgr::GetTriggerIfOpen(uint16_t id)
{
    const GuideStepRow row = DataMgr::get_Instance()->GetGuideStep(id);
    if (row.id == 0 || row.value2 == 0 || IsPlayerFlagSet(row.doneFlag))
        return GuideStepRow{};
    return row;
}

// Follows nextId from stepId until a row matches group and index. Asked for group 3, index 2, a
// chain of (3,0), (3,1), (3,2) gives its third row, while (3,0), (3,4) gives the empty row because
// the index has already passed the wanted one.
GuidePageRow GuideMgr::FindStep(uint16_t stepId, int32_t group, int32_t index)
{
    // The chain is followed by a loop; a chain that returns to a row it has passed never ends in
    // the tables' own walk, so a repeat ends it with no step.
    std::set<uint16_t> visited;
    while (true)
    {
        GameLog::Log(System::String::NewUtf8(("guide step " + std::to_string(stepId) + " group " + std::to_string(group) +
                                              " index " + std::to_string(index))
                                                 .c_str()));
        const GuidePageRow row = DataMgr::get_Instance()->GetGuidePage(stepId);
        // A row with match.first 0 belongs to no group and is returned as it is, whatever group
        // and index were asked for.
        if (row.match.first == 0)
            return row;
        if (row.match.first == group && row.match.second == index)
            return row;
        // The indexes need not rise strictly along the chain, so the index test alone could loop
        // for ever; the visited set catches a row met a second time.
        if (row.match.first != group || row.match.second >= index || !visited.insert(stepId).second)
            return GuidePageRow{};
        stepId = row.nextId;
    }
}

// Only the ids of the two rows are zeroed, which is enough to count as idle. EndCallback,
// EndReported, StepCounter and WaitStarted are left to the caller. WatchedValue rests at -1.
void GuideMgr::ClearState()
{
    CurrentTrigger.id = 0;
    CurrentStep.id = 0;
    TriggerKindValue = 0;
    StepKindValue = 0;
    WatchedValue = -1;
    EndValue = 0;
}

GuideInfoRecord GuideMgr::GetGuideRecord() const
{
    GuideInfoRecord record;
    record.infoText = CurrentTrigger.value7;
    record.infoDescription = CurrentTrigger.value9;
    record.infoPicture = CurrentTrigger.value10;
    return record;
}

// Makes a trigger and step current directly, past the queue. It neither shows the guide window nor
// sets TriggerKindValue, both of which StartNextQueued does.
void GuideMgr::SetCurrent(const GuideStepRow& trigger, const GuidePageRow& step, GuideEndCallback* onEnd)
{
    CurrentTrigger = trigger;
    CurrentStep = step;
    EndCallback = onEnd;
}

// Ends the current group. With report set, the done flag goes to the server and the end message
// shows even if quiet is set too; with quiet alone there is no message; with neither, the message
// shows only for a trigger whose value3 is 2. The end callback runs unless quiet is set.
void GuideMgr::EndGuide(bool quiet, bool report)
{
    bool showMessage = false;
    if (report)
    {
        // Remembers that a report was made for a guide that is over, so that Advance can swallow
        // the late reply instead of moving a newer group on by a step.
        EndReported = true;
        const uint16_t flag = CurrentTrigger.doneFlag;
        if (flag >= kReportedFlagFirst && flag <= kReportedFlagLast && SessionMgr::get_Instance()->IsLoggedIn())
        {
            PacketCodec::WriteUInt16(flag);
            NetClient::Send(kReportGroup, kReportSubtype, true);
        }
        showMessage = true;
    }
    else if (quiet)
        EndReported = false;
    else
        showMessage = CurrentTrigger.value3 == 2;
    if (showMessage)
    {
        auto* args = System::ArrayOf<System::Object*>::New(1);
        // The message names the trigger by its value6 text, so it has to be built before the
        // current rows are emptied below.
        args->Data()[0] = TextUtil::GetText(CurrentTrigger.value6);
        // The game installs PromptMgr::ShowMessage as the tip handler.
        TextUtil::ShowTip(kEndMessageStyle, TextUtil::GetText(kEndMessageText, args));
        if (quiet)
            EndReported = false;
    }
    StepStarted = false;
    StepCounter = 0;
    CurrentTrigger = GuideStepRow{};
    CurrentStep = GuidePageRow{};
    GuideEndCallback* callback = EndCallback;
    if (!quiet && callback != nullptr)
        callback->Invoke();
    ClearState();
    EndCallback = nullptr;
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->HideWindow(kGuideWindow, true);
}

// Flags count from 1 and are packed eight to a byte, lowest bit first. Flag 1996 gives 1995 / 8 =
// 249 with remainder 3, so bit 3 (mask 8) of byte 249 is set and the byte's other flags are kept.
// Flags below 1 are ignored.
void GuideMgr::SetPlayerFlag(int32_t flag)
{
    if (flag < 1)
        return;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const uint16_t index = static_cast<uint16_t>((flag - 1) / 8);
    player->SetFlagByte(index, static_cast<uint8_t>(player->GetFlagByte(index) | (1u << ((flag - 1) % 8))));
}

int32_t GuideMgr::GetQueuedCount() const
{
    return RequestQueue->GetCount();
}

// The request holds its ids as signed 16-bit values. An id of 50001 is stored as -15535, and the
// cast back to uint16_t in StartNextQueued restores 50001.
void GuideMgr::Enqueue(uint16_t triggerId, uint16_t stepId, GuideEndCallback* onEnd)
{
    RequestQueue->Enqueue(Runtime::New<GuideRequest>(static_cast<int16_t>(triggerId), static_cast<int16_t>(stepId), onEnd));
}

// Any index other than 1 or 2 gives the third text.
System::String* GuideMgr::StepText(int32_t index) const
{
    return index == 1 ? CurrentStep.text1 : index == 2 ? CurrentStep.text2 : CurrentStep.text3;
}

// The step's parameters are numbers written in its text columns; a null text counts as 0.
int32_t GuideMgr::StepParameter(int32_t index) const
{
    System::String* text = StepText(index);
    return text != nullptr ? SystemUtil::ParseInt(text) : 0;
}

GuidePageRow GuideMgr::ChooseStartStep(const GuideStepRow& trigger)
{
    if (trigger.id == 0)
        return GuidePageRow{};
    // Window 51 follows the player's progress: while it is there and flag 1996 is set, the
    // group starts at the step of the player's progress record, and at none without one.
    if (UIMgr::HasInstance() && UIMgr::get_Instance()->GetWindow(kProgressWindow) != nullptr &&
        IsPlayerFlagSet(kFollowFlag))
    {
        PlayerProgressRecord record{};
        if (!PlayerProgressMgr::get_Instance()->TryGetRecord(record))
            return GuidePageRow{};
        return FindStep(trigger.value8, record.key, record.value);
    }
    // With group 0 and index 0 the walk never goes past its first row: that row is the start if
    // its match.first is 0, otherwise there is no start step.
    return FindStep(trigger.value8, 0, 0);
}

void GuideMgr::MoveGuideWindow(int32_t layer)
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->SetWindowLayer(kGuideWindow, static_cast<UILayer>(layer));
}

// Mode 1 runs the first open trigger, mode 2 the given one if it is still open, and other modes
// find nothing. If a step is found, onEnd travels with the request and waits for the group's end;
// in every other case it is invoked before this returns, so a caller waiting on it is not left
// hanging.
void GuideMgr::StartGuide(int32_t mode, uint16_t triggerId, GuideEndCallback* onEnd)
{
    if (Enabled == 0)
    {
        // With the guide turned off, the whole guide is marked finished, which also makes later
        // scans for an open trigger come back empty.
        SetPlayerFlag(GuideDoneFlag);
    }
    else
    {
        NextTrigger = mode == 1 ? FindFirstOpenTrigger()
                                : mode == 2 && triggerId != 0 ? GetTriggerIfOpen(triggerId) : GuideStepRow{};
        // No group left to run: the level notice of the player's level shows in its place.
        if (mode == 1 && NextTrigger.id == 0)
            NoticeQueueMgr::get_Instance()->QueueLevelNotice(true);
        NextStep = ChooseStartStep(NextTrigger);
        if (NextTrigger.id != 0 && NextStep.id != 0)
        {
            Enqueue(NextTrigger.id, NextStep.id, onEnd);
            GameLog::Log(System::String::NewUtf8(("guide queued " + std::to_string(NextTrigger.id) + " step " +
                                                  std::to_string(NextStep.id))
                                                     .c_str()));
            // If another group is running this does nothing, and the new request stays queued
            // until that group moves on.
            StartNextQueued();
            return;
        }
    }
    if (onEnd != nullptr)
        onEnd->Invoke();
}

// Takes the front request and makes it current. It runs for each step of a group, not just the
// first, because Advance sends every following step through the queue.
void GuideMgr::StartNextQueued()
{
    // A running step is never replaced. Callers that want the next request to start must empty
    // both current rows first.
    if (RequestQueue->GetCount() == 0 || CurrentTrigger.id != 0 || CurrentStep.id != 0)
        return;
    StepStarted = true;
    GuideRequest* request = RequestQueue->Dequeue();
    CurrentTrigger = DataMgr::get_Instance()->GetGuideStep(static_cast<uint16_t>(request->TriggerId));
    CurrentStep = DataMgr::get_Instance()->GetGuidePage(static_cast<uint16_t>(request->StepId));
    EndCallback = static_cast<GuideEndCallback*>(request->Source);
    TriggerKindValue = CurrentTrigger.value3;
    // The counter decides what the first Advance queues. With value5 at 0 it starts at 1, so step
    // 10 is followed by its nextId, say 11. Otherwise it stays 0, the first Advance queues step 10
    // once more, and the second goes on to 11.
    if (StepCounter == 0 && CurrentTrigger.value5 == 0)
        StepCounter = 1;
    // A negative value means no window wait is being timed.
    WaitStarted = -1.0;
    HintCounter = 0;
    GameLog::Log(System::String::NewUtf8(("guide runs " + std::to_string(CurrentTrigger.id) + " step " +
                                          std::to_string(CurrentStep.id))
                                             .c_str()));
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->ShowWindow(kGuideWindow, nullptr);
}

// Completes the current step. A step without a nextId ends the group; otherwise the next one is
// queued under the same trigger and end callback and started at once if it can be.
void GuideMgr::Advance()
{
    if (CurrentStep.value24 == kStepReport && StepParameter(1) == GuideDoneFlag)
        TextUtil::ShowTip(kEndMessageStyle, TextUtil::GetText(kFinishedStepText));
    if (CurrentStep.nextId == 0)
    {
        EndReported = false;
        FinishGroup();
        return;
    }
    // This call answers the report of a guide that was already ended, so it uses up the mark and
    // leaves the present step alone.
    if (EndReported)
    {
        EndReported = false;
        return;
    }
    const int32_t counter = StepCounter++;
    // The ids are read before the rows are emptied on the next lines; emptying them is what lets
    // StartNextQueued accept the request.
    Enqueue(CurrentTrigger.id, counter == 0 ? CurrentStep.id : CurrentStep.nextId, EndCallback);
    CurrentTrigger = GuideStepRow{};
    CurrentStep = GuidePageRow{};
    TriggerKindValue = 0;
    StepKindValue = 0;
    WatchedValue = -1;
    EndValue = 0;
    WaitStarted = -1.0;
    StartNextQueued();
}

void GuideMgr::FinishGroup()
{
    WaitStarted = -1.0;
    if (RequestQueue->GetCount() != 0)
    {
        // The queued entry runs once the finished group is no longer current.
        CurrentTrigger = GuideStepRow{};
        CurrentStep = GuidePageRow{};
        StartNextQueued();
        return;
    }
    // Copied first, because EndGuide resets TriggerKindValue to 0 through ClearState.
    const int32_t kind = TriggerKindValue;
    EndGuide(false, false);
    // Groups of kind 1 chain: when one ends, the next open trigger is looked up and started, as
    // long as the follow flag is set.
    if (kind == 1 && IsPlayerFlagSet(kFollowFlag))
        StartGuide(1, 0, nullptr);
}

// Covers a window that was already open when the step began, for which no shown event would
// follow. It does the same as OnWindowEvent does for that event.
void GuideMgr::CompleteWindowStepIfShown()
{
    if (!UIMgr::HasInstance() || !UIMgr::get_Instance()->IsWindowVisible(WatchedValue))
        return;
    if (WatchedValue == kDialogWindow)
        MoveGuideWindow(kDialogLayer);
    Advance();
}

// Text 1 of the step is the name of the scene object to tap. If the name, the object or its button
// is missing, the highlight keeps the click event it had.
void GuideMgr::BeginButtonStep(NuvraEngine::UI::Button* highlight, NuvraEngine::Events::EngineAction* listener)
{
    System::String* name = StepText(1);
    if (name == nullptr || !NuvraEngine::Object::op_Implicit(highlight))
        return;
    NuvraEngine::GameObject* target = NuvraEngine::GameObject::Find(name);
    if (!NuvraEngine::Object::op_Implicit(target))
        return;
    auto* button = target->GetComponent<NuvraEngine::UI::Button>();
    if (!NuvraEngine::Object::op_Implicit(button))
        return;
    // The highlight answers a tap as the target itself would.
    highlight->set_onClick(button->get_onClick());
    // Added after the assignment above, which replaces the highlight's click event; a listener
    // added earlier would sit on the old one.
    if (IsPlayerFlagSet(kFollowFlag) && listener != nullptr)
        highlight->get_onClick()->AddListener(listener);
}

// Arms the current step by its kind. Until this runs, the step kind that Advance reset to 0 keeps
// the event handlers from completing the new step.
void GuideMgr::BeginStep(NuvraEngine::UI::Button* highlight, NuvraEngine::Events::EngineAction* listener)
{
    if (CurrentStep.id == 0)
        return;
    StepKindValue = CurrentStep.value24;
    switch (StepKindValue)
    {
    case kStepButton: BeginButtonStep(highlight, listener); break;
    case kStepBattleSwitch:
        WatchedValue = StepParameter(1);
        g_BattleSwitch = WatchedValue == 1;
        if (g_BattleSwitchSink != nullptr)
            g_BattleSwitchSink(g_BattleSwitch);
        // Nothing to wait for: the step completes itself. Advance may already have made another
        // step current when it returns, so nothing about this step should be read afterwards.
        Advance();
        break;
    case kStepWindowShown:
        WatchedValue = StepParameter(1);
        // The wait is timed from the last tick seen, and is set before the check below because
        // Advance clears it again if the window is already shown.
        WaitStarted = LastTick;
        CompleteWindowStepIfShown();
        break;
    case kStepWindowHidden:
    case kStepEntry:
    // These kinds only note the value to match; OnWindowEvent, OnEntryEvent and CheckBattleAction
    // complete them.
    case kStepBattleAction: WatchedValue = StepParameter(1); break;
    case kStepReport:
    {
        const int32_t flag = StepParameter(1);
        if (flag >= kReportedFlagFirst && flag <= kReportedFlagLast && SessionMgr::get_Instance()->IsLoggedIn())
        {
            // No Advance here: the step goes on when the server's reply reaches OnReportReply.
            PacketCodec::WriteUInt16(static_cast<uint16_t>(flag));
            NetClient::Send(kReportGroup, kReportSubtype, true);
        }
        else
            GameLog::Log(System::String::NewUtf8(("guide report flag " + std::to_string(flag) + " not sent").c_str()));
        break;
    }
    case kStepSetFlag:
    {
        const int32_t flag = StepParameter(1);
        if (flag >= kReportedFlagFirst && flag <= kReportedFlagLast)
            SetPlayerFlag(flag);
        else
            GameLog::Log(System::String::NewUtf8(("guide flag " + std::to_string(flag) + " not set").c_str()));
        // The step moves on even when the flag was out of range and not set.
        Advance();
        break;
    }
    default: break;
    }
}

// Acts only on a button step whose second parameter is 1; the third is then the page to select,
// cut to one byte.
void GuideMgr::OnStepButton()
{
    if (CurrentStep.id == 0 || CurrentStep.value24 != kStepButton || StepParameter(2) != 1)
        return;
    const uint8_t page = static_cast<uint8_t>(StepParameter(3));
    // Window 71's own page switch comes with its class; its manager keeps the page it opens on.
    BagMgr::get_Instance()->SetSelectedPage(page);
}

// Installing a sink does not call it with the present value; GetBattleSwitch gives that.
void GuideMgr::SetBattleSwitchSink(BattleSwitchSink sink)
{
    g_BattleSwitchSink = sink;
}

bool GuideMgr::GetBattleSwitch()
{
    return g_BattleSwitch;
}

void GuideMgr::OnStateRefresh()
{
    GuideMgr* guide = get_Instance();
    // The running group has to end first, or the newly queued one would wait behind it.
    guide->EndGuide(false, false);
    guide->StartGuide(1, 0, nullptr);
}

void GuideMgr::OnLoginStarted()
{
    if (IsPlayerFlagSet(kFollowFlag))
        get_Instance()->StartGuide(1, 0, nullptr);
}

// Tells whether a battle action may go ahead. Outside a battle-action step everything may. During
// one, only a call with exactly one argument, a boxed int32_t equal to the watched value, is
// accepted, and it completes the step.
bool GuideMgr::CheckBattleAction(System::ArrayOf<System::Object*>* args)
{
    if (CurrentStep.id == 0 || StepKindValue != kStepBattleAction)
        return true;
    if (args == nullptr || args->GetLength() != 1)
        return false;
    if (Runtime::Unbox<int32_t>(args->At(0)) != WatchedValue)
        return false;
    Advance();
    return true;
}

void GuideMgr::OnBattleNotice()
{
    if (StepKindValue == kStepBattleNotice)
        Advance();
}

void GuideMgr::OnWindowEvent(int32_t windowId, int32_t kind)
{
    if (kind == 2)
    {
        // The guide window returns to its resting layer whenever the dialog window closes,
        // whatever the current step is, undoing the move made when a step waited for that dialog.
        if (windowId == kDialogWindow)
            MoveGuideWindow(kRestLayer);
        if (StepKindValue == kStepWindowHidden && windowId == WatchedValue)
            Advance();
    }
    else if (kind == 1 && StepKindValue == kStepWindowShown && windowId == WatchedValue)
    {
        if (windowId == kDialogWindow)
            MoveGuideWindow(kDialogLayer);
        Advance();
    }
}

void GuideMgr::OnEntryEvent(int32_t kind, uint16_t id, uint16_t /*value*/)
{
    // The watched value is cut to 16 bits to compare with the id, so a parameter of 70000 would
    // match id 4464.
    if (kind == 1 && StepKindValue == kStepEntry && id == static_cast<uint16_t>(WatchedValue))
        Advance();
}

void GuideMgr::OnStateEvent(int32_t code)
{
    if (code == 9)
        StartPendingGroup();
}

void GuideMgr::StartPendingGroup()
{
    const uint16_t pending = PendingGroup;
    if (pending == 0)
        return;
    // Cleared before starting, so a further state event during the start cannot start the same
    // group twice.
    PendingGroup = 0;
    // One reserved value asks for the first open trigger; any other is itself the id of the
    // trigger to run.
    if (pending == kPendingFirstOpen)
        StartGuide(1, 0, nullptr);
    else
        StartGuide(2, pending, nullptr);
}

void GuideMgr::OnTimeTick(double serverSeconds)
{
    // Stored on every tick, even with no wait running, because BeginStep takes it as the start of
    // a new wait.
    LastTick = serverSeconds;
    if (WaitStarted < 0.0 || StepKindValue != kStepWindowShown || CurrentStep.id == 0)
        return;
    if (serverSeconds - WaitStarted < kWindowWaitSeconds)
        return;
    // The window the step waits for never came: the guide ends as a skip does, reporting its
    // flag once; the reply then finds no step and ends quietly.
    GameLog::Log(System::String::NewUtf8(("guide step " + std::to_string(CurrentStep.id) + " waited for window " +
                                          std::to_string(WatchedValue) + " in vain")
                                             .c_str()));
    // EndGuide does not touch WaitStarted, so the timer is stopped here.
    WaitStarted = -1.0;
    const bool reported = EndReported;
    EndGuide(false, !reported);
}

void GuideMgr::OnServerTime(System::DateTime now)
{
    // A DateTime tick is 100 nanoseconds, so 25,000,000 ticks become 2.5 seconds.
    OnTimeTick(static_cast<double>(now.GetTicks()) / 1e7);
}

void GuideMgr::RegisterListeners()
{
    // A group left pending from before is dropped when the listeners are joined.
    PendingGroup = 0;
    GameEventHub* hub = GameEventHub::get_Instance();
    hub->AddWindowListener(static_cast<WindowEventCallback*>(
        System::Delegate::Of<&GuideMgr::OnWindowEvent>(Runtime::ClassOf<WindowEventCallback>(), this)));
    hub->AddTimeTickListener(static_cast<TimeTickCallback*>(
        System::Delegate::Of<&GuideMgr::OnServerTime>(Runtime::ClassOf<TimeTickCallback>(), this)));
    hub->AddEntryListener(static_cast<EntryEventCallback*>(
        System::Delegate::Of<&GuideMgr::OnEntryEvent>(Runtime::ClassOf<EntryEventCallback>(), this)));
    hub->AddListener<GameEventCode>(this);
}

void GuideMgr::UnregisterListeners()
{
    if (!GameEventHub::HasInstance())
        return;
    GameEventHub* hub = GameEventHub::get_Instance();
    hub->RemoveListener<GameEventCode>(this);
    // The delegates are built anew and must name the same methods and instance as in
    // RegisterListeners, so the two lists have to be changed together.
    hub->RemoveWindowListener(static_cast<WindowEventCallback*>(
        System::Delegate::Of<&GuideMgr::OnWindowEvent>(Runtime::ClassOf<WindowEventCallback>(), this)));
    hub->RemoveTimeTickListener(static_cast<TimeTickCallback*>(
        System::Delegate::Of<&GuideMgr::OnServerTime>(Runtime::ClassOf<TimeTickCallback>(), this)));
    hub->RemoveEntryListener(static_cast<EntryEventCallback*>(
        System::Delegate::Of<&GuideMgr::OnEntryEvent>(Runtime::ClassOf<EntryEventCallback>(), this)));
}

// Results 1 and 3 complete the step; any other leaves it current. The reply carries no step id
// here, which is why EndReported is needed to tell a late one apart.
void GuideMgr::OnReportReply(Packet& packet)
{
    const uint8_t result = PacketCodec::ReadByte(packet.body);
    if (result == 1 || result == 3)
        GuideMgr::get_Instance()->Advance();
}

void GuideMgr::RegisterHandlers()
{
    NetClient::RegisterHandler(kReportGroup, kReportSubtype, &OnReportReply);
    Group1Handlers::SetGuideHooks(&OnStateRefresh, &OnLoginStarted);
}

void GuideRequest::RegisterClass(Runtime::ClassBuilder<GuideRequest>& builder)
{
    builder.Field("TriggerId", &GuideRequest::TriggerId, Runtime::kFieldPublic);
    builder.Field("StepId", &GuideRequest::StepId, Runtime::kFieldPublic);
    builder.Field("Source", &GuideRequest::Source, Runtime::kFieldPublic);
}

void GuideMgr::RegisterClass(Runtime::ClassBuilder<GuideMgr>& builder)
{
    builder.Field("ModeValue", &GuideMgr::ModeValue);
    builder.Field("EndValue", &GuideMgr::EndValue);
    builder.Field("StepStarted", &GuideMgr::StepStarted);
    builder.Field("EndReported", &GuideMgr::EndReported);
    builder.Field("StepCounter", &GuideMgr::StepCounter);
    builder.Field("HintCounter", &GuideMgr::HintCounter);
    builder.Field("CurrentTrigger", &GuideMgr::CurrentTrigger);
    builder.Field("CurrentStep", &GuideMgr::CurrentStep);
    builder.Field("EndCallback", &GuideMgr::EndCallback);
    builder.Field("TriggerKindValue", &GuideMgr::TriggerKindValue);
    builder.Field("StepKindValue", &GuideMgr::StepKindValue);
    builder.Field("WatchedValue", &GuideMgr::WatchedValue);
    builder.Field("TriggerCache", &GuideMgr::TriggerCache);
    builder.Field("RequestQueue", &GuideMgr::RequestQueue);
    builder.Field("NextTrigger", &GuideMgr::NextTrigger);
    builder.Field("NextStep", &GuideMgr::NextStep);
}

void RegisterGuideClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations, so a repeated call returns without registering the classes
    // again.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<GuideEndCallback, System::MulticastDelegate>(game, "", "GuideEndCallback");
    Runtime::RegisterClass<GuideRequest, System::Object>(game, "", "GuideRequest");
    Runtime::RegisterClass<GuideMgr, System::Object>(game, "", "GuideMgr");
}
