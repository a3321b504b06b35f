// The daily task and time-window tables: their files from the table writer read back row for row,
// time-window rows found by the first row of an id, and a damaged file refused whole (the table
// kept, one error line).
#include "game/data/tables/TaskTables.h"

#include "tests/engine/scripting/LogCapture.h"
#include "tools/tables/TaskTableFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Gives each test an empty store: whatever instance an earlier test left is destroyed before a new
// one is fetched, and the destructor drops this one too.
struct TaskTablesFixture
{
    TaskTablesFixture()
    {
        RegisterTaskTableClasses();
        TaskTables::DestroyInstance();
        tables = TaskTables::get_Instance();
    }
    ~TaskTablesFixture() { TaskTables::DestroyInstance(); }
    // Made after the earlier test's tables are forgotten (a member initialiser would run first).
    TaskTables* tables = nullptr;
};

// Fields not set here stay zero, so a test fills in just the windows and marks it checks.
TimeWindowRow Windows(uint16_t id, uint8_t markKind)
{
    TimeWindowRow row{};
    row.id = id;
    row.markKind = markKind;
    return row;
}
} // namespace

TEST(TaskTablesTest, FilesReadBackRowForRowAndWindowRowsByFirstId)
{
    TaskTablesFixture fixture;
    // The multi-byte values have bytes that differ, so a swapped order shows: 0x1234 would read
    // back as 0x3412.
    TaskTableRow task{};
    task.taskId = 0x1234;
    task.scheduleKind = 2;
    task.windowRowId = 7;
    task.conditionType = 16;
    task.params[4] = 0xA1B2C3D4;
    task.doneFlag = 900;
    task.value30 = 5;
    task.iconNumber = 0x01020304;
    // The blank row in front puts the task at index 1, where a wrong row size would shift its
    // fields.
    const std::vector<uint8_t> tasks = TaskTableFile(std::vector<TaskTableRow>{TaskTableRow{}, task});
    ASSERT_EQ(tasks.size(), 4 + 2 * sizeof(TaskTableRow));
    ASSERT_TRUE(fixture.tables->LoadTable(TaskTable::Tasks, tasks.data(), tasks.size()));
    ASSERT_EQ(fixture.tables->GetTasks()->GetLength(), 2);
    EXPECT_EQ(std::memcmp(&fixture.tables->GetTasks()->At(1), &task, sizeof(TaskTableRow)), 0);

    TimeWindowRow first = Windows(7, 1);
    first.windows[0] = 8;
    first.windows[2] = 10;
    first.marks[2] = 3;
    // Id 7 appears twice, with markKind 1 and then 2, so a lookup that let the later row win would
    // fail the comparison below.
    const std::vector<uint8_t> windows = TaskTableFile(std::vector<TimeWindowRow>{Windows(2, 0), first, Windows(7, 2)});
    ASSERT_TRUE(fixture.tables->LoadTable(TaskTable::TimeWindows, windows.data(), windows.size()));
    TimeWindowRow found{};
    ASSERT_TRUE(fixture.tables->GetTimeWindowRecord(7, found));
    EXPECT_EQ(std::memcmp(&found, &first, sizeof(TimeWindowRow)), 0) << "the first row of an id wins";
    EXPECT_FALSE(fixture.tables->GetTimeWindowRecord(8, found));
    // The row still held markKind 1 from the lookup before, so the 0 shows that a miss clears its
    // output.
    EXPECT_EQ(found.markKind, 0);
}

TEST(TaskTablesTest, ADamagedFileIsRefusedWholeAndTheTableKept)
{
    TaskTablesFixture fixture;
    const std::vector<uint8_t> good = TaskTableFile(std::vector<TimeWindowRow>{Windows(1, 0), Windows(2, 0)});
    ASSERT_TRUE(fixture.tables->LoadTable(TaskTable::TimeWindows, good.data(), good.size()));
    std::vector<uint8_t> negative = good;
    const int32_t minusOne = -1;
    std::memcpy(negative.data(), &minusOne, sizeof(minusOne));
    std::vector<uint8_t> trailing = good;
    trailing.push_back(0);
    // In order: too short for the four-byte count, a count of -1, one byte past the last row, and
    // a last row one byte short.
    const std::vector<std::vector<uint8_t>> cases = {
        {1, 0}, negative, trailing, std::vector<uint8_t>(good.begin(), good.end() - 1)};
    for (size_t i = 0; i < cases.size(); ++i)
    {
        LogCapture log;
        EXPECT_FALSE(fixture.tables->LoadTable(TaskTable::TimeWindows, cases[i].data(), cases[i].size())) << i;
        int32_t lines = 0;
        for (const CapturedMessage& message : log.Messages())
            lines += (message.mode & kLogError) != 0 && message.text.find("TimeWindowTable") != std::string::npos ? 1 : 0;
        EXPECT_EQ(lines, 1) << i;
        TimeWindowRow row{};
        // Nothing is reloaded between cases, so id 2 can be found just because the refused load
        // left the rows of the good file in place.
        EXPECT_TRUE(fixture.tables->GetTimeWindowRecord(2, row)) << i;
    }
    // No task file was loaded in this fixture, so the refused load must leave a null table and not
    // an empty one.
    EXPECT_FALSE(fixture.tables->LoadTable(TaskTable::Tasks, nullptr, 0));
    EXPECT_EQ(fixture.tables->GetTasks(), nullptr);
}
