// EventTrigger, EventScriptRun: the start request of an event script and the one run the script
// manager owns. A run copies its script (the data manager's EventScript: its steps, condition
// calls and action calls; each call is 31 int32 values, the slot id then arguments 1-30,
// 2147483647 marking an absent one) and walks it step by step.
// Result codes: 0 idle, 1 running, 2 waiting (a window, a choice, the server), 3 stop the chain
// and let the manager's Update act on the state, 255 end of script.
// States, acted on by Update: 0 nothing to report, 1 report the step (18/1, or 18/2 with a
// choice), 2 report a cancel, 3 start the next queued script, 4 a queued start of kind 0 that
// reports with 18/3 (sticky: whatever would set 1 leaves 4), 5 waiting for the server,
// 6 report completion.
// The action indices still to run of the current step are a bounded queue; a script that
// would queue more than it holds ends. Main thread.
#pragma once

#include "game/data/records/EventScript.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

// A start request; also the body of the step report 18/1 (12 bytes: source, scriptId, kind,
// sceneId, ownerId). Cleared: every field 0, kind 255.
struct EventTrigger
{
    uint8_t source = 0;
    int32_t scriptId = 0;
    uint8_t kind = 255;
    int16_t sceneId = 0;
    int32_t ownerId = 0;

    static constexpr uint8_t kQueuedKind = 0;
    static constexpr uint8_t kClearedKind = 255;
};

class EventScriptRun final : public System::Object
{
public:
    static constexpr uint16_t kMaxDepth = 20;
    static constexpr int32_t kActionQueueCapacity = 256;

    static constexpr int32_t kIdle = 0;
    static constexpr int32_t kRunning = 1;
    static constexpr int32_t kWaiting = 2;
    static constexpr int32_t kHandOver = 3;
    static constexpr int32_t kEnd = 255;

    static constexpr uint8_t kStateSilent = 0;
    static constexpr uint8_t kStateReport = 1;
    static constexpr uint8_t kStateCancel = 2;
    static constexpr uint8_t kStateStartNext = 3;
    static constexpr uint8_t kStateQueuedReport = 4;
    static constexpr uint8_t kStateAwaitServer = 5;
    static constexpr uint8_t kStateComplete = 6;

    EventScriptRun() { Reset(); }

    // Trigger cleared, subject null, step, choice, depth, state, result, began 0, nextStep and
    // awaitedWindow -1, no queued actions. The record is kept until the next start.
    void Reset();
    // State 1 unless the run is in the sticky state 4.
    void SetReportState();

    // The queue of the current step's action indices; Push is false (nothing stored) when full.
    bool PushAction(int32_t index);
    // The next index, or 255 when the queue is empty.
    int32_t PopAction();
    int32_t GetQueuedActionCount() const { return queuedCount; }

    // The call at an index of the record's condition or action calls; null when the index lies
    // past them or the call has fewer than 31 values.
    System::ArrayOf<int32_t>* GetCondition(int32_t index) const;
    System::ArrayOf<int32_t>* GetAction(int32_t index) const;
    int32_t GetStepCount() const;

    static void RegisterClass(Runtime::ClassBuilder<EventScriptRun>& builder);

    EventScript record{};
    System::Object* subject = nullptr;
    uint16_t depth = 0;
    uint8_t step = 0;
    uint8_t choice = 0;
    int32_t nextStep = -1;
    float startTime = 0.0f;
    uint8_t state = 0;
    EventTrigger trigger{};
    int32_t result = 0;
    int32_t awaitedWindow = -1;
    uint8_t began = 0;

private:
    int32_t queue[kActionQueueCapacity] = {};
    int32_t queueHead = 0;
    int32_t queuedCount = 0;
};
