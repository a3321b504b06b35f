// The daily task entries over the task and time-window tables: the windows of the day on the
// server's clock (the current window at 12:00 and at 23:59 with every window passed, a row without
// a used window always open, a window past 24:00 left out with a warning), the day marks, and the
// progress and target of each condition type (16 never past its target; an unknown type done).
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerProgress.h"
#include "game/data/tables/TimedEventTable.h"
#include "game/data/tables/TaskTables.h"
#include "game/features/tasks/TaskEntry.h"
#include "game/features/tasks/TaskMgr.h"
#include "platform/runtime/GCHandle.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace
{
// A packed window (start hour, start minute, end hour, end minute).
constexpr uint32_t Window(uint8_t sh, uint8_t sm, uint8_t eh, uint8_t em)
{
    return sh | static_cast<uint32_t>(sm) << 8 | static_cast<uint32_t>(eh) << 16 | static_cast<uint32_t>(em) << 24;
}

class TaskEntryTest : public ApiTest
{
protected:
    TaskEntryTest()
    {
        RegisterTaskClasses();
        DestroyManagers();
    }
    ~TaskEntryTest() override
    {
        for (uint32_t handle : handles)
            Runtime::GCHandle::Free(handle);
        DestroyManagers();
    }
    static void DestroyManagers()
    {
        for (void (*destroy)() : {&DataMgr::DestroyInstance, &PlayerDataMgr::DestroyInstance, &TaskMgr::DestroyInstance,
                                  &TaskTables::DestroyInstance, &TimedEventTable::DestroyInstance,
                                  &PlayerProgress::DestroyInstance})
            destroy();
    }

    // The server's clock at hh:mm of some day.
    static void ServerTimeAt(int32_t hour, int32_t minute)
    {
        DataMgr::get_Instance()->SetServerTime(45000.0 + (hour * 60 + minute) / 1440.0 + 1.0 / 86400.0);
        DataMgr::get_Instance()->UpdateServerTime();
    }

    // Time-window row 7 with the windows (as four bytes each) and the marks.
    static void StoreWindows(std::initializer_list<std::vector<uint8_t>> windows, uint8_t markKind = 0)
    {
        auto* rows = System::ArrayOf<TimeWindowRow>::New(1);
        TimeWindowRow& row = rows->At(0);
        row = TimeWindowRow{};
        row.id = 7;
        int32_t at = 0;
        for (const std::vector<uint8_t>& window : windows)
            for (uint8_t byte : window)
                row.windows[at++] = byte;
        row.markKind = markKind;
        row.marks[0] = 4;
        row.marks[1] = 5;
        row.marks[2] = 6;
        TaskTables::get_Instance()->StoreTimeWindows(rows);
    }

    TaskEntry* Entry(uint8_t scheduleKind, uint8_t conditionType = 0, std::vector<uint32_t> params = {})
    {
        TaskTableRow row{};
        row.taskId = 31;
        row.scheduleKind = scheduleKind;
        row.windowRowId = 7;
        row.conditionType = conditionType;
        row.doneFlag = 950;
        for (size_t i = 0; i < params.size(); ++i)
            row.params[i] = params[i];
        TaskEntry* entry = TaskEntry::New(row);
        handles.push_back(Runtime::GCHandle::New(entry));
        return entry;
    }

    std::vector<uint32_t> handles;
};
} // namespace

TEST_F(TaskEntryTest, TheCurrentWindowOfTheDay)
{
    StoreWindows({{20, 0, 21, 0}, {14, 0, 15, 0}});
    struct Case
    {
        int32_t hour, minute;
        uint32_t current;
        bool open, allPassed;
    };
    const Case cases[] = {
        {12, 0, Window(14, 0, 15, 0), false, false},
        {14, 30, Window(14, 0, 15, 0), true, false},
        {15, 30, Window(20, 0, 21, 0), false, false},
        {20, 59, Window(20, 0, 21, 0), true, false},
        // Every window passed: the first, closed.
        {23, 59, Window(20, 0, 21, 0), false, true},
    };
    TaskEntry* entry = Entry(2);
    ASSERT_EQ(entry->GetWindowCount(), 2);
    for (const Case& c : cases)
    {
        ServerTimeAt(c.hour, c.minute);
        EXPECT_EQ(entry->GetCurrentWindow(), c.current) << c.hour << ":" << c.minute;
        EXPECT_EQ(entry->IsOpenNow(), c.open) << c.hour << ":" << c.minute;
        EXPECT_EQ(entry->AllWindowsPassed(), c.allPassed) << c.hour << ":" << c.minute;
    }

    StoreWindows({{8, 0, 10, 0}, {20, 0, 21, 0}});
    ServerTimeAt(23, 59);
    EXPECT_EQ(Entry(2)->GetCurrentWindow(), Window(8, 0, 10, 0));
    EXPECT_FALSE(Entry(2)->IsOpenNow());
}

TEST_F(TaskEntryTest, RowsWithoutAUsedWindowAreAlwaysOpenAndLateWindowsAreLeftOut)
{
    ServerTimeAt(3, 0);
    StoreWindows({{0, 0, 0, 0}}, 2);
    TaskEntry* empty = Entry(2);
    EXPECT_TRUE(empty->IsAlwaysOpen());
    EXPECT_TRUE(empty->IsOpenNow());
    EXPECT_EQ(empty->GetCurrentWindow(), 0u);
    EXPECT_EQ(empty->GetDayMarks()[0], 8);
    // Other schedule kinds never read the windows; a missing row leaves no windows.
    StoreWindows({{1, 0, 2, 0}}, 1);
    EXPECT_TRUE(Entry(1)->IsOpenNow());
    EXPECT_EQ(Entry(3)->GetScheduleClass(), 3);
    EXPECT_EQ(Entry(9)->GetScheduleClass(), 1);
    EXPECT_EQ(Entry(2)->GetDayMarks()[2], 6);
    EXPECT_FALSE(Entry(2)->IsOpenNow());

    // A window past 24:00 is left out with one warning, not carried into the next day; 24:00
    // itself ends the day.
    LogCapture log;
    StoreWindows({{25, 0, 26, 0}, {2, 30, 24, 0}, {2, 0, 24, 1}, {2, 0, 4, 0}});
    TaskEntry* late = Entry(2);
    EXPECT_EQ(late->GetWindowCount(), 2);
    EXPECT_TRUE(late->IsOpenNow());
    int32_t warnings = 0;
    for (const CapturedMessage& message : log.Messages())
        warnings += message.text.find("lies past 24:00") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 2);
}

TEST_F(TaskEntryTest, ProgressAndTargetByConditionType)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    TaskMgr* tasks = TaskMgr::get_Instance();
    player->SetFlag(12, true);
    player->SetCounterById(40, 6, true);
    tasks->StoreCounter(8, 0x21, 9);
    tasks->StoreCounter(16, 0x21, 500);
    tasks->StoreCounter(32, 0x22, 70);
    // Timed event 5 (its counter 5): one entry and one extra use.
    auto* events = System::ArrayOf<TimedEventRecord>::New(1);
    events->At(0).id = 5;
    events->At(0).counterKey = 5;
    TimedEventTable::get_Instance()->StoreRows(events);
    const uint8_t counters[] = {0, 0, 0, 0, 0x11};
    player->LoadNibbleBytes(counters, 5);
    struct Case
    {
        uint8_t type;
        std::vector<uint32_t> params;
        uint32_t target, progress;
        bool done;
    };
    const Case cases[] = {
        {1, {12}, 1, 1, true},
        {1, {13}, 1, 0, false},
        {2, {40, 8}, 8, 6, false},
        // Type 16, p0 1: the 8-bit counter, never past the target.
        {16, {1, 0x121, 4}, 4, 4, true},
        {16, {1, 0x30, 4}, 4, 0, false},
        {16, {2, 0x21, 500}, 1, 1, true},
        {16, {2, 0x21, 501}, 1, 0, false},
        {16, {3, 0x22, 80}, 1, 0, false},
        {16, {4, 0x21, 1}, 1, 0, false},
        {27, {5, 0, 3}, 3, 2, false},
        {27, {6, 0, 3}, 3, 0, false}, // no such event: nothing used
        // No progress for other types: target 0, so done.
        {9, {1, 2, 3}, 0, 0, true},
    };
    for (const Case& c : cases)
    {
        TaskEntry* entry = Entry(1, c.type, c.params);
        EXPECT_EQ(entry->GetTarget(), c.target) << int(c.type) << " " << c.params[0];
        EXPECT_EQ(entry->GetProgress(), c.progress) << int(c.type) << " " << c.params[0];
        EXPECT_EQ(entry->IsDone(), c.done) << int(c.type) << " " << c.params[0];
    }
    // The done flag counts whatever the progress.
    player->SetFlag(950, true);
    EXPECT_TRUE(Entry(1, 1, {13})->IsDone());
}
