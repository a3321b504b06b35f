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
// The guide's flow (starting guides, advancing steps, watching windows and values) comes with the
// rest of the guide. Plain singleton; main thread.
// Block 5 of the game's features (state and lookups in block 4).
#pragma once

#include "game/data/records/GuidePageRow.h"
#include "game/data/records/GuideStepRow.h"
#include "game/framework/Singleton.h"
#include "platform/runtime/System/MulticastDelegate.h"

#include <cstdint>

namespace System
{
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

class GuideMgr : public Singleton<GuideMgr>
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

    GuideMgr();

    static bool IsGuideFinished();
    bool GetStepStarted() const { return StepStarted; }
    int32_t GetStepCounter() const { return StepCounter; }
    bool GetEndReported() const { return EndReported; }
    int32_t GetWatchedValue() const { return WatchedValue; }
    GuideStepRow GetCurrentTrigger() const { return CurrentTrigger; }
    GuidePageRow GetCurrentStep() const { return CurrentStep; }

    GuideStepRow FindFirstOpenTrigger();
    static GuideStepRow GetTriggerIfOpen(uint16_t id);
    GuidePageRow FindStep(uint16_t stepId, int32_t group, int32_t index);
    void ClearState();
    void EndGuide(bool quiet, bool report);

    // The running guide's trigger, step and end callback, as the guide's flow sets them.
    void SetCurrent(const GuideStepRow& trigger, const GuidePageRow& step, GuideEndCallback* onEnd);

    static void RegisterClass(Runtime::ClassBuilder<GuideMgr>& builder);

private:
    static bool IsPlayerFlagSet(int32_t flag);

    int32_t ModeValue = 15;
    int32_t EndValue = 0;
    bool StepStarted = false;
    bool EndReported = false;
    int32_t StepCounter = 0;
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
