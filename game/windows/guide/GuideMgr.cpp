/*
 * Finds trigger and step rows for the guide and winds down the one that is running. Lookups return
 * rows by value, and a zeroed row means that nothing fits, so callers test the id instead of a
 * pointer. SetCurrent stores the trigger, step and callback that EndGuide later reads and resets.
 * Progress is kept in the player's flags, which are asked for anew on each lookup, while the
 * trigger table is fetched once and kept.
 */
#include "game/windows/guide/GuideMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/GameLog.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/windows/session/SessionMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Queue.h"
#include "platform/runtime/System/String.h"

#include <set>
#include <string>

// The queue exists from construction on, unlike TriggerCache, which stays null until the first
// search for an open trigger.
GuideMgr::GuideMgr() : RequestQueue(Runtime::New<System::Collections::Generic::Queue<GuideRequest*>>()) {}

bool GuideMgr::IsPlayerFlagSet(int32_t flag)
{
    return PlayerDataMgr::get_Instance()->IsFlagSet(flag);
}

bool GuideMgr::IsGuideFinished()
{
    return IsPlayerFlagSet(GuideDoneFlag);
}

GuideStepRow GuideMgr::FindFirstOpenTrigger()
{
    if (IsGuideFinished())
        return GuideStepRow{};
    // A null answer is not remembered: the search returns a zeroed row and the next call asks
    // DataMgr again.
    if (TriggerCache == nullptr)
        TriggerCache = DataMgr::get_Instance()->GetGuideTriggers();
    if (TriggerCache == nullptr)
        return GuideStepRow{};
    for (int32_t i = 0; i < TriggerCache->GetLength(); ++i)
    {
        const GuideStepRow& row = TriggerCache->Data()[i];
        if (row.id != 0 && row.value2 != 0 && row.doneFlag != 0 && row.value3 == 1 && !IsPlayerFlagSet(row.doneFlag))
            return row;
    }
    return GuideStepRow{};
}

// Looser than FindFirstOpenTrigger: neither value3 nor the finished guide is looked at, so this
// can return a trigger which that search passes over.
GuideStepRow GuideMgr::GetTriggerIfOpen(uint16_t id)
{
    const GuideStepRow row = DataMgr::get_Instance()->GetGuideStep(id);
    if (row.id == 0 || row.value2 == 0 || IsPlayerFlagSet(row.doneFlag))
        return GuideStepRow{};
    return row;
}

// Example: row 10 is group 3, index 1, nextId 11, and row 11 is group 3, index 2. FindStep(10, 3,
// 2) finds index 1 too low, moves to row 11 and returns it. FindStep(11, 3, 1) returns a zeroed
// row, because the walk has no way back to a lower index.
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
        if (row.match.first == 0)
            return row;
        if (row.match.first == group && row.match.second == index)
            return row;
        // The insert comes last on purpose: it runs only for a row the walk is about to leave, and
        // it fails when that id was left before.
        if (row.match.first != group || row.match.second >= index || !visited.insert(stepId).second)
            return GuidePageRow{};
        stepId = row.nextId;
    }
}

void GuideMgr::ClearState()
{
    // Only the ids are zeroed here; the other fields of both rows keep their values. WatchedValue
    // rests at -1, not 0.
    CurrentTrigger.id = 0;
    CurrentStep.id = 0;
    TriggerKindValue = 0;
    StepKindValue = 0;
    WatchedValue = -1;
    EndValue = 0;
}

void GuideMgr::SetCurrent(const GuideStepRow& trigger, const GuidePageRow& step, GuideEndCallback* onEnd)
{
    CurrentTrigger = trigger;
    CurrentStep = step;
    EndCallback = onEnd;
}

void GuideMgr::EndGuide(bool quiet, bool report)
{
    bool showMessage = false;
    // Report wins over quiet. With both set, the flag is sent and the message shown, then
    // EndReported drops back to false and the callback is skipped. With neither set, EndReported
    // keeps its earlier value.
    if (report)
    {
        EndReported = true;
        const uint16_t flag = CurrentTrigger.doneFlag;
        if (flag >= kReportedFlagFirst && flag <= kReportedFlagLast && SessionMgr::get_Instance()->IsLoggedIn())
        {
            // The write names no packet, so it has to come directly before the Send that carries
            // the flag.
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
        // The trigger's own text fills the slot in the end message. This needs CurrentTrigger
        // intact, so the block must stay ahead of the reset below.
        auto* args = System::ArrayOf<System::Object*>::New(1);
        args->Data()[0] = TextUtil::GetText(CurrentTrigger.value6);
        // The game installs PromptMgr::ShowMessage as the tip handler.
        TextUtil::ShowTip(kEndMessageStyle, TextUtil::GetText(kEndMessageText, args));
        if (quiet)
            EndReported = false;
    }
    StepStarted = false;
    StepCounter = 0;
    // Both rows are already zeroed when the callback runs, so it cannot read from them which guide
    // has ended.
    CurrentTrigger = GuideStepRow{};
    CurrentStep = GuidePageRow{};
    GuideEndCallback* callback = EndCallback;
    if (!quiet && callback != nullptr)
        callback->Invoke();
    ClearState();
    EndCallback = nullptr;
    // A guide can end when no UI manager exists; there is then no window to hide.
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->HideWindow(kGuideWindow, true);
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
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("Assembly-CSharp.dll");
    Runtime::RegisterClass<GuideEndCallback, System::MulticastDelegate>(game, "", "GuideEndCallback");
    Runtime::RegisterClass<GuideRequest, System::Object>(game, "", "GuideRequest");
    Runtime::RegisterClass<GuideMgr, System::Object>(game, "", "GuideMgr");
}
