// 10,000 condition checks and action dispatches through the event-script tables against a plain
// `switch` over the same slot ids doing the same work inline: each round checks one step of
// one condition (always-true slots, a player-flag test, a deferring slot, a slot without
// handler) and executes one action (the step-done slot, a reserved slot, a slot without
// handler, a text check of a missing text), with the same run state changes. Prints the ratio
// of the medians (target 1.5).
#include "BenchmarkSupport.h"

#include "game/data/GameDataClasses.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/EventScriptRow.h"
#include "game/framework/TextUtil.h"
#include "game/script/EventActionTable.h"
#include "game/script/EventConditionTable.h"
#include "game/script/EventScriptHost.h"
#include "game/script/EventScriptMgr.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/String.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace
{
// Sends the same conditions and actions through the event-script tables and through a switch
// written out in PlainCheck and PlainExecute. PrepareRun builds one EventScriptRun that both
// benchmarks share, and the round number picks the condition and the action. Each round first
// resets result and state, since the calls change them, and then adds the outcome to a sum so that
// the work cannot be optimised away. main registers the classes, sets the player flags and
// prepares the run before any benchmark starts.
constexpr int32_t kRounds = 10000;
// Marks an unused argument; the flag test stops at the first one it meets.
constexpr int32_t kAbsent = 2147483647;
// This and kActionKinds must equal the number of lists in PrepareRun, because rounds use them as
// the modulus for the index.
constexpr int32_t kConditionKinds = 6;
constexpr int32_t kActionKinds = 4;

EventScriptRun* s_Run = nullptr;

// Turns each inner list into one call: the slot id first, then its arguments. A list must not be
// longer than the values array of an entry.
System::ArrayOf<EventScriptCallEntry>* Calls(const std::vector<std::vector<int32_t>>& calls)
{
    auto* array = System::ArrayOf<EventScriptCallEntry>::New(static_cast<int32_t>(calls.size()));
    for (int32_t i = 0; i < array->GetLength(); ++i)
    {
        array->At(i).Init(0);
        for (size_t v = 0; v < calls[static_cast<size_t>(i)].size(); ++v)
            array->At(i).values->At(static_cast<int32_t>(v)) = calls[static_cast<size_t>(i)][v];
    }
    return array;
}

// First and last are the same, so the step covers exactly one condition. The index has to stay
// below 255, which the plain side treats as no condition.
EventScriptStepEntry StepAt(int32_t index)
{
    EventScriptStepEntry step;
    step.Reset();
    step.firstCondition = static_cast<uint8_t>(index);
    step.lastCondition = static_cast<uint8_t>(index);
    return step;
}

void PrepareRun()
{
    s_Run = Runtime::New<EventScriptRun>();
    const int32_t A = kAbsent;
    // In the first 114 call the mode is 2, the flags are 3 and 9, and the wanted values are 1 and
    // 0: it passes when flag 3 is set and flag 9 is clear.
    s_Run->record.conditionCalls = Calls({{1},
                                          {121},
                                          {114, 1, 2, A, A, A, 3, 9, A, A, A, 1, 0},
                                          {114, 1, 3, A, A, A, 4, 5, 6, A, A, 1, 1, 1},
                                          {160},
                                          {2}});
    s_Run->record.actionCalls = Calls({{0}, {4}, {600}, {215, 99}});
}

// The player flag test of slot 114, written out.
bool PlainFlags(const System::ArrayOf<int32_t>* v, const PlayerDataMgr* player)
{
    if (v->At(1) != 1)
        return false;
    // Mode 1 passes when no listed flag is as wanted, mode 2 when all are, mode 3 when at least
    // one is.
    const int32_t mode = v->At(2);
    for (int32_t i = 0; i < 5; ++i)
    {
        // Flags at 6 to 10 pair up with wanted values at 11 to 15.
        const int32_t flag = v->At(6 + i);
        // The list ends here. Modes 1 and 2 have met no contradiction and pass; mode 3 has found
        // no match and fails.
        if (flag == kAbsent)
            return mode != 3;
        const bool asWanted = player->IsFlagSet(static_cast<uint16_t>(flag)) == (v->At(11 + i) == 1);
        if ((mode == 2 && !asWanted) || (mode == 1 && asWanted))
            return false;
        if (mode == 3 && asWanted)
            return true;
        if (mode < 1 || mode > 3)
            return false;
    }
    return mode != 3;
}

bool PlainCheck(EventScriptRun& run, int32_t index)
{
    const System::ArrayOf<int32_t>* v = run.GetCondition(index);
    if (v == nullptr)
    {
        run.result = 255;
        return false;
    }
    switch (v->At(0))
    {
    case 1:
    case 121:
    case 123:
    case 124:
    case 159:
        return true;
    case 114:
        return PlainFlags(v, PlayerDataMgr::get_Instance());
    case 160:
    case 161:
    case 169:
        run.result = 3;
        return false;
    default:
        // An id outside 0 to 599 gives 255, while an id in range without a case, such as 2, gives
        // 3.
        if (v->At(0) < 0 || v->At(0) >= 600)
            run.result = 255;
        else
            run.result = 3;
        return false;
    }
}

// Leaves state alone while a battle is busy, and never moves a run out of state 4.
void PlainContinue(EventScriptRun& run)
{
    if (EventScriptHost::BattleBusy())
        return;
    if (run.state != 4)
        run.state = 1;
}

void PlainExecute(EventScriptRun& run, int32_t index)
{
    // Returns before depth is raised, so a refused call leaves the count balanced.
    if (run.depth >= 20)
        return;
    run.depth += 1;
    const System::ArrayOf<int32_t>* v = run.GetAction(index);
    if (v == nullptr)
    {
        run.result = 255;
    }
    else
    {
        switch (v->At(0))
        {
        case 0:
        case 4:
            // Neither benchmark resets began, so once it is set the later rounds skip this write.
            if (run.began == 0)
                run.began = 1;
            PlainContinue(run);
            break;
        case 215:
        {
            if (run.began == 0)
                run.began = 1;
            System::String* text = TextUtil::GetText(static_cast<uint32_t>(v->At(1)));
            // A missing or empty text changes only result; state is not advanced in this case.
            if (text == nullptr || text->GetLength() == 0)
                run.result = 255;
            break;
        }
        default:
            // Unlike PlainContinue, this does not ask whether a battle is busy. Action 600 ends up
            // here.
            if (run.state != 4)
                run.state = 1;
            break;
        }
    }
    if (run.depth != 0)
        run.depth -= 1;
}

void BM_EventTables(benchmark::State& state)
{
    EventConditionTable conditions;
    EventActionTable& actions = EventScriptMgr::get_Instance()->GetActions();
    int64_t held = 0;
    for (auto _ : state)
    {
        for (int32_t i = 0; i < kRounds; ++i)
        {
            s_Run->result = 1;
            s_Run->state = 0;
            // Conditions cycle every 6 rounds and actions every 4, so the pairs repeat after 12.
            // Round 7 uses condition 1 and action 3.
            held += conditions.CheckStep(nullptr, *s_Run, StepAt(i % kConditionKinds)) ? 1 : 0;
            actions.Execute(*s_Run, i % kActionKinds);
            held += s_Run->state + s_Run->result;
        }
    }
    benchmark::DoNotOptimize(held);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRounds);
}

void BM_PlainSwitch(benchmark::State& state)
{
    int64_t held = 0;
    for (auto _ : state)
    {
        for (int32_t i = 0; i < kRounds; ++i)
        {
            s_Run->result = 1;
            s_Run->state = 0;
            const EventScriptStepEntry step = StepAt(i % kConditionKinds);
            held += step.firstCondition != 255 && PlainCheck(*s_Run, step.firstCondition) ? 1 : 0;
            PlainExecute(*s_Run, i % kActionKinds);
            held += s_Run->state + s_Run->result;
        }
    }
    benchmark::DoNotOptimize(held);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRounds);
}

BENCHMARK(BM_EventTables)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainSwitch)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Bench Domain"))
        return 1;
    System::RegisterClassLibrary();
    RegisterGameDataClasses();
    RegisterPlayerDataClasses();
    RegisterEventScriptClasses();
    // 0x14 sets bits 2 and 4 of the first flag byte, so the flag tests have both set and clear
    // flags to read.
    PlayerDataMgr::get_Instance()->SetFlagByte(0, 0x14);
    PrepareRun();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("event_tables", "BM_EventTables", "BM_PlainSwitch", "1.5");
    return 0;
}
