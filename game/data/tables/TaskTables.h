// TaskTables: the daily task table and the time-window table, a plain singleton beside the data
// manager. The tasks are kept in table order (GetTasks answers all of them; GetTaskRowsA, B and C
// the rows of the task window's three lists: those whose schedule kind, the row's category, is 1,
// 10 or 20, in table order, each a new array, empty without a table); the time-window rows
// in table order too, looked up by id (the first row of an id wins; a missing id gives no row).
// Each store replaces its table with the rows given (null or empty: an empty table). Main thread
// only.
//
// A task table file: an int32 row count, then that many rows, each the row's bytes in the
// record's field order (TaskTableRows.h, little-endian, its spare bytes included), nothing after
// the last row. A count that is negative or does not fit the bytes, a short last row or trailing
// bytes refuse the whole file: one error line naming the table, and the table stays as it was.
#pragma once

#include "game/data/records/TaskTableRows.h"
#include "game/framework/Singleton.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstddef>
#include <cstdint>

enum class TaskTable : int32_t
{
    Tasks,
    TimeWindows,
};

class TaskTables final : public Singleton<TaskTables>
{
public:
    static constexpr int32_t kTableCount = 2;

    TaskTables() {}

    void StoreTasks(System::ArrayOf<TaskTableRow>* rows) { tasks = rows; }
    void StoreTimeWindows(System::ArrayOf<TimeWindowRow>* rows) { timeWindows = rows; }
    System::ArrayOf<TaskTableRow>* GetTasks() const { return tasks; }
    static constexpr uint8_t kCurrentListCategory = 1;
    static constexpr uint8_t kSecondListCategory = 10;
    static constexpr uint8_t kThirdListCategory = 20;
    System::ArrayOf<TaskTableRow>* GetTaskRowsA() const { return RowsOfCategory(kCurrentListCategory); }
    System::ArrayOf<TaskTableRow>* GetTaskRowsB() const { return RowsOfCategory(kSecondListCategory); }
    System::ArrayOf<TaskTableRow>* GetTaskRowsC() const { return RowsOfCategory(kThirdListCategory); }
    // The time-window row of the id; false (and the zeroed row) when there is none.
    bool GetTimeWindowRecord(uint16_t id, TimeWindowRow& row) const;

    // The table's name in error lines ("DailyTaskTable", "TimeWindowTable") and its row size on
    // file.
    static const char* TableName(TaskTable table);
    static size_t RowBytes(TaskTable table);
    // Reads a table file into its table; false (and the error line) for a refused file.
    bool LoadTable(TaskTable table, const uint8_t* bytes, size_t length);

    static void RegisterClass(Runtime::ClassBuilder<TaskTables>& builder);

private:
    System::ArrayOf<TaskTableRow>* RowsOfCategory(uint8_t category) const;

    System::ArrayOf<TaskTableRow>* tasks = nullptr;
    System::ArrayOf<TimeWindowRow>* timeWindows = nullptr;
};

// Registers the tables' class and its row records in the game's assembly; later calls do nothing.
void RegisterTaskTableClasses();
