/*
 * Builds demo daily tasks and time windows as in-memory table files, together with the texts the
 * tasks refer to. TaskTableAssets fills both row vectors in one loop, appends two tasks for the
 * task window's other lists, then turns the vectors into bytes through the TaskTableFile
 * overloads. TaskTableTextRows repeats the same clamp, key order and text bases, so both functions
 * need the same row argument for texts and tasks to match.
 */
#include "tools/tables/TaskTableFiles.h"

#include "game/data/tables/TaskTables.h"
#include "tools/tables/CountedRowFile.h"

#include <iterator>

std::vector<uint8_t> TaskTableFile(const std::vector<TaskTableRow>& rows) { return CountedRowFile(rows); }

std::vector<uint8_t> TaskTableFile(const std::vector<TimeWindowRow>& rows) { return CountedRowFile(rows); }

namespace
{
constexpr uint8_t kConditionTypes[] = {1, 2, 16, 27};
constexpr uint32_t kTitleTexts = 24000;
constexpr uint32_t kDescriptionTexts = 25000;

// Clamps the requested count to 0 to 255: -4 gives 0 and 300 gives 255. Title ids therefore stay
// below the description ids, since even the last extra task, key 257, has title 24257.
uint16_t RowCount(int32_t rows)
{
    return static_cast<uint16_t>(rows < 0 ? 0 : rows > 255 ? 255 : rows);
}

// Widens each char to one UTF-16 unit without decoding, so the text passed in must be ASCII.
std::u16string Wide(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}
} // namespace

std::vector<std::pair<std::string, std::vector<uint8_t>>> TaskTableAssets(int32_t rows)
{
    const uint16_t count = RowCount(rows);
    std::vector<TaskTableRow> tasks(count);
    std::vector<TimeWindowRow> windows(count);
    for (uint16_t i = 0; i < count; ++i)
    {
        const uint16_t key = static_cast<uint16_t>(i + 1);
        TaskTableRow& task = tasks[i];
        task.taskId = key;
        // Kind and condition type cycle at different lengths: i = 5 gives key 6, schedule kind 3
        // and condition type 2.
        task.scheduleKind = static_cast<uint8_t>(1 + i % 3);
        task.windowRowId = key;
        task.conditionType = kConditionTypes[i % 4];
        task.params[0] = 5u * key;
        task.doneFlag = static_cast<uint16_t>(500 + key);
        task.titleTextId = kTitleTexts + key;
        task.descTextId = kDescriptionTexts + key;
        TimeWindowRow& window = windows[i];
        window.id = key;
        const uint8_t open[8] = {8, 0, 10, 0, 20, 0, 22, 30};
        for (int32_t b = 0; b < 8; ++b)
            window.windows[b] = open[b];
    }
    // The task window's second and third lists: one task of each, measured by a flag.
    for (const uint8_t category : {TaskTables::kSecondListCategory, TaskTables::kThirdListCategory})
    {
        TaskTableRow task{};
        // The size grows with each push, so the ids continue at count + 1 and then count + 2.
        task.taskId = static_cast<uint16_t>(tasks.size() + 1);
        task.scheduleKind = category;
        task.conditionType = kConditionTypes[0];
        task.params[0] = 5u * task.taskId;
        task.doneFlag = static_cast<uint16_t>(500 + task.taskId);
        task.titleTextId = kTitleTexts + task.taskId;
        task.descTextId = kDescriptionTexts + task.taskId;
        tasks.push_back(task);
    }
    std::vector<std::pair<std::string, std::vector<uint8_t>>> assets;
    assets.emplace_back(TaskTables::TableName(TaskTable::Tasks), TaskTableFile(tasks));
    assets.emplace_back(TaskTables::TableName(TaskTable::TimeWindows), TaskTableFile(windows));
    // Stops the build when a task table is added without adding its file above.
    static_assert(TaskTables::kTableCount == 2, "one file per task table");
    return assets;
}

std::vector<std::pair<uint32_t, std::u16string>> TaskTableTextRows(int32_t rows)
{
    // By condition type: a flag, a counter, the server's counters, a timed event's uses.
    const char* const descriptions[] = {"Greet the village elder", "Win a battle on the plains",
                                        "Trade once at the market", "Open a timed chest"};
    static_assert(std::size(descriptions) == std::size(kConditionTypes), "one description per condition type");
    std::vector<std::pair<uint32_t, std::u16string>> texts;
    const uint16_t count = RowCount(rows);
    for (uint16_t key = 1; key <= count; ++key)
    {
        texts.emplace_back(kTitleTexts + key, Wide("Daily task " + std::to_string(key)));
        // key - 1 equals the index i in TaskTableAssets, so key 6 picks description 1, the one for
        // condition type 2.
        texts.emplace_back(kDescriptionTexts + key, Wide(descriptions[(key - 1) % std::size(descriptions)]));
    }
    texts.emplace_back(kTitleTexts + count + 1, u"Weekly task");
    texts.emplace_back(kDescriptionTexts + count + 1, u"Clear the old mine five times");
    texts.emplace_back(kTitleTexts + count + 2, u"Festival task");
    texts.emplace_back(kDescriptionTexts + count + 2, u"Light the harvest lanterns");
    return texts;
}
