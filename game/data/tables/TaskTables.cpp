/*
 * Reads task table files into row arrays and answers lookups by scanning them. LoadTable picks the
 * row type from the table number, and only a successful read reaches StoreTasks or
 * StoreTimeWindows, so the earlier rows survive a refusal. Lookups also work before any load, when
 * the arrays are null.
 */
#include "game/data/tables/TaskTables.h"

#include "game/data/internal/CountedRows.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

namespace
{
// Both arrays are indexed by the TaskTable value, so their entries must stay in enum order.
constexpr const char* kTaskTableNames[TaskTables::kTableCount] = {"DailyTaskTable", "TimeWindowTable"};
constexpr size_t kTaskRowSizes[TaskTables::kTableCount] = {sizeof(TaskTableRow), sizeof(TimeWindowRow)};

// The enum can hold any int32, so both ends are checked before a value is used as an index.
bool IsTaskTable(TaskTable table)
{
    return static_cast<int32_t>(table) >= 0 && static_cast<int32_t>(table) < TaskTables::kTableCount;
}
} // namespace

System::ArrayOf<TaskTableRow>* TaskTables::RowsOfCategory(uint8_t category) const
{
    // The first pass sizes the array; the second reuses count as the write index. For category 1
    // and kinds 1, 10, 1, count reaches 2, then rows 0 and 2 land in slots 0 and 1.
    int32_t count = 0;
    for (int32_t i = 0; tasks != nullptr && i < tasks->GetLength(); ++i)
        count += tasks->At(i).scheduleKind == category ? 1 : 0;
    auto* rows = System::ArrayOf<TaskTableRow>::New(count);
    count = 0;
    for (int32_t i = 0; tasks != nullptr && i < tasks->GetLength(); ++i)
        if (tasks->At(i).scheduleKind == category)
            rows->At(count++) = tasks->At(i);
    return rows;
}

bool TaskTables::GetTimeWindowRecord(uint16_t id, TimeWindowRow& row) const
{
    // Cleared first so that a miss cannot leave the caller's old values in row.
    row = TimeWindowRow{};
    if (timeWindows == nullptr)
        return false;
    for (int32_t i = 0; i < timeWindows->GetLength(); ++i)
        if (timeWindows->At(i).id == id)
        {
            row = timeWindows->At(i);
            return true;
        }
    return false;
}

const char* TaskTables::TableName(TaskTable table)
{
    return IsTaskTable(table) ? kTaskTableNames[static_cast<int32_t>(table)] : "";
}

size_t TaskTables::RowBytes(TaskTable table)
{
    return IsTaskTable(table) ? kTaskRowSizes[static_cast<int32_t>(table)] : 0;
}

bool TaskTables::LoadTable(TaskTable table, const uint8_t* bytes, size_t length)
{
    // An unknown table number fails here without an error line, as TableName has only an empty
    // string for it.
    if (!IsTaskTable(table))
        return false;
    bool loaded = false;
    if (table == TaskTable::Tasks)
    {
        if (System::ArrayOf<TaskTableRow>* rows = CountedRows::Read<TaskTableRow>(bytes, length))
        {
            StoreTasks(rows);
            loaded = true;
        }
    }
    else if (System::ArrayOf<TimeWindowRow>* rows = CountedRows::Read<TimeWindowRow>(bytes, length))
    {
        StoreTimeWindows(rows);
        loaded = true;
    }
    if (!loaded)
        CountedRows::ReportRefused(TableName(table), length);
    return loaded;
}

void TaskTables::RegisterClass(Runtime::ClassBuilder<TaskTables>& builder)
{
    builder.Field("tasks", &TaskTables::tasks);
    builder.Field("timeWindows", &TaskTables::timeWindows);
}

void RegisterTaskTableClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<TaskTableRow>(game, "", "TaskTableRow");
    Runtime::RegisterValueType<TimeWindowRow>(game, "", "TimeWindowRow");
    Runtime::RegisterClass<TaskTables, System::Object>(game, "", "TaskTables");
}
