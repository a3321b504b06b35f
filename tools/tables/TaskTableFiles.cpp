#include "tools/tables/TaskTableFiles.h"

#include "game/data/tables/TaskTables.h"
#include "tools/tables/CountedRowFile.h"

std::vector<uint8_t> TaskTableFile(const std::vector<TaskTableRow>& rows) { return CountedRowFile(rows); }

std::vector<uint8_t> TaskTableFile(const std::vector<TimeWindowRow>& rows) { return CountedRowFile(rows); }

std::vector<std::pair<std::string, std::vector<uint8_t>>> TaskTableAssets(int32_t rows)
{
    constexpr uint8_t kConditionTypes[] = {1, 2, 16, 27};
    const uint16_t count = static_cast<uint16_t>(rows < 0 ? 0 : rows > 255 ? 255 : rows);
    std::vector<TaskTableRow> tasks(count);
    std::vector<TimeWindowRow> windows(count);
    for (uint16_t i = 0; i < count; ++i)
    {
        const uint16_t key = static_cast<uint16_t>(i + 1);
        TaskTableRow& task = tasks[i];
        task.taskId = key;
        task.scheduleKind = static_cast<uint8_t>(1 + i % 3);
        task.windowRowId = key;
        task.conditionType = kConditionTypes[i % 4];
        task.params[0] = 5u * key;
        task.doneFlag = static_cast<uint16_t>(500 + key);
        task.titleTextId = 24000u + key;
        task.descTextId = 25000u + key;
        TimeWindowRow& window = windows[i];
        window.id = key;
        const uint8_t open[8] = {8, 0, 10, 0, 20, 0, 22, 30};
        for (int32_t b = 0; b < 8; ++b)
            window.windows[b] = open[b];
    }
    std::vector<std::pair<std::string, std::vector<uint8_t>>> assets;
    assets.emplace_back(TaskTables::TableName(TaskTable::Tasks), TaskTableFile(tasks));
    assets.emplace_back(TaskTables::TableName(TaskTable::TimeWindows), TaskTableFile(windows));
    static_assert(TaskTables::kTableCount == 2, "one file per task table");
    return assets;
}
