// The rows of the daily task table and of the time-window table: TaskTableRow (one task: when it
// is open, the condition that measures it, its done flag and display texts) and TimeWindowRow
// (up to four daily windows and the day marks of the task window). Plain fixed-size values whose
// bytes as they lie here are the rows on file (spare bytes included); a zeroed row stands for a
// missing one. TaskTableRow is another table's row than TaskRow (DataTable42).
#pragma once

#include <cstdint>

// 56 bytes on file. Schedule kind 1 always open, 2 open in the daily windows of the time-window
// row, 3 no windows, any other kind always open. The kind is also the row's category, which picks
// the task window's list that lists it: 1 the current tasks, 10 the second list, 20 the third
// (rows of other kinds are listed only when the server names them). Condition types 1, 2, 16 and
// 27 measure progress (params p0..p4).
struct TaskTableRow
{
    static constexpr int32_t kParamCount = 5;

    uint16_t taskId;
    uint8_t scheduleKind;
    uint8_t spare0;
    uint16_t windowRowId;
    uint16_t value6;
    uint8_t value8;
    uint8_t value9;
    uint8_t conditionType;
    uint8_t spare1;
    uint32_t params[kParamCount];
    uint16_t doneFlag;
    uint8_t value26;
    uint8_t spare2;
    uint16_t value28;
    uint8_t value30;
    uint8_t spare3;
    uint32_t titleTextId;
    uint32_t descTextId;
    uint32_t iconPatternTextId;
    uint32_t iconNumber;
};
static_assert(sizeof(TaskTableRow) == 56);

// 26 bytes on file. Each window is four bytes, lowest first: start hour, start minute, end hour,
// end minute (both bounds inclusive, on the current server day); a window of four zero bytes is
// unused. Mark kind 2 marks the first day (8, 0, 0); kind 1 takes the first three mark bytes.
struct TimeWindowRow
{
    static constexpr int32_t kWindowCount = 4;
    static constexpr int32_t kMarkCount = 7;

    uint16_t id;
    uint8_t windows[kWindowCount * 4];
    uint8_t markKind;
    uint8_t marks[kMarkCount];
};
static_assert(sizeof(TimeWindowRow) == 26);
