// TaskEntry: one task of the daily task table as the task window lists it: whether it is open now
// (schedule kind 2: the daily windows of its time-window row, on the server's clock; other kinds,
// or a row without a used window, always open), how far the player has come by its condition
// type (1 a player flag, 2 a player counter's value half, 16 the task manager's counters, 27 the
// timed event's used count from the installed source) against its target, and whether it is done
// (its done flag, or progress reaching the target; a type without progress has target 0 and so
// counts as done). A window with a time past 24:00 (or a minute past 59) is left out with one
// warning line, not carried into the next day. Made from a row (copied); main thread.
// Block 2 of the game's features.
#pragma once

#include "game/data/records/TaskTableRows.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class Sprite;
}

namespace System
{
class String;
template <class T>
class ArrayOf;
} // namespace System

class TaskEntry final : public System::Object
{
public:
    TaskEntry() {}
    static TaskEntry* New(const TaskTableRow& row);

    uint16_t GetId() const { return row.taskId; }
    uint8_t GetScheduleKind() const { return row.scheduleKind; }
    uint16_t GetDoneFlag() const { return row.doneFlag; }
    uint16_t GetValue6() const { return row.value6; }
    uint8_t GetValue8() const { return row.value8; }
    uint8_t GetValue9() const { return row.value9; }
    uint8_t GetValue26() const { return row.value26; }
    uint16_t GetValue28() const { return row.value28; }
    uint8_t GetValue30() const { return row.value30; }
    // Three day marks.
    const uint8_t* GetDayMarks() const { return dayMarks; }
    bool IsCounterTask() const { return row.conditionType == 16; }
    uint32_t GetParam0() const { return row.params[0]; }
    uint32_t GetParam1() const { return row.params[1]; }
    System::String* GetTitle() const;
    System::String* GetDescription() const;
    // The UI asset named by the icon-pattern text formatted with the icon number.
    NuvraEngine::Sprite* GetIcon() const;

    // Schedule kind 2 -> 2, 3 -> 3, any other -> 1.
    int32_t GetScheduleClass() const;
    bool IsAlwaysOpen() const;
    bool AllWindowsPassed() const;
    // A packed window (start hour, start minute, end hour, end minute, lowest byte first): the
    // zero window when always open, the first when all have passed, else the one holding now or
    // the soonest to start (the first on a tie or when none is found).
    uint32_t GetCurrentWindow() const;
    bool IsOpenNow() const;
    int32_t GetWindowCount() const;

    uint32_t GetTarget() const;
    uint32_t GetProgress() const;
    bool IsDone() const;

    static void RegisterClass(Runtime::ClassBuilder<TaskEntry>& builder);

private:
    TaskTableRow row{};
    System::ArrayOf<uint32_t>* windows = nullptr;
    uint8_t dayMarks[3] = {};
};
