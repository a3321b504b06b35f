/*
 * Turns a row of the daily task table into an entry that can be asked for its texts, opening hours
 * and progress. New copies the row and keeps only the usable daily windows, each packed into one
 * uint32; the methods then compute their answers at every call from that copy, the server clock
 * and the live player data. The schedule methods ask IsAlwaysOpen first, because windows may be
 * null. GetTarget and GetProgress read the same row parameters by condition type and must be
 * changed together, since IsDone compares their results.
 */
#include "game/features/tasks/TaskEntry.h"

#include "engine/core/Logging/LogAssert.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/TaskTables.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/features/activities/TimedActivityMgr.h"
#include "game/features/tasks/TaskMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/DateTime.h"

#include <algorithm>
#include <string>

namespace
{
constexpr int32_t kSecondsPerHour = 3600;

// The seconds of the day of a window's start (byte 0 hour, byte 1 minute) or end (bytes 2, 3).
int32_t StartOf(uint32_t window)
{
    // A start of 08:30 has the bytes 8 and 30 and gives 8 * 3600 + 30 * 60 = 30600.
    return static_cast<int32_t>(window & 0xFF) * kSecondsPerHour + static_cast<int32_t>((window >> 8) & 0xFF) * 60;
}

int32_t EndOf(uint32_t window)
{
    // The top byte needs no mask, as the shift of an unsigned value leaves nothing else. An end of
    // 24:00 gives 86400, which no second of the day reaches, so such a window lasts until
    // midnight.
    return static_cast<int32_t>((window >> 16) & 0xFF) * kSecondsPerHour + static_cast<int32_t>(window >> 24) * 60;
}

// A time of the day, 24:00 (the day's end) included.
bool IsClockTime(uint8_t hour, uint8_t minute)
{
    // 24:00 is minute 1440 and passes; 24:01 and 23:60 do not.
    return minute < 60 && hour * 60 + minute <= 24 * 60;
}

int32_t NowOfDay()
{
    const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
    // A tick is 100 nanoseconds, so the division gives whole seconds, rounded down.
    return static_cast<int32_t>(now.GetTimeOfDay().GetTicks() / 10000000);
}
} // namespace

TaskEntry* TaskEntry::New(const TaskTableRow& value)
{
    auto* entry = Runtime::New<TaskEntry>();
    entry->row = value;
    // On the early returns windows stays null and the day marks stay 0, which IsAlwaysOpen takes
    // as a task without hours.
    if (value.scheduleKind != 2 || value.windowRowId == 0)
        return entry;
    TimeWindowRow windowRow{};
    if (!TaskTables::get_Instance()->GetTimeWindowRecord(value.windowRowId, windowRow))
        return entry;
    uint32_t kept[TimeWindowRow::kWindowCount] = {};
    int32_t count = 0;
    for (int32_t i = 0; i < TimeWindowRow::kWindowCount; ++i)
    {
        const uint8_t* bytes = windowRow.windows + i * 4;
        // Four zero bytes mark an unused slot, so a window from 00:00 to 00:00 cannot be
        // expressed.
        if ((bytes[0] | bytes[1] | bytes[2] | bytes[3]) == 0)
            continue;
        if (!IsClockTime(bytes[0], bytes[1]) || !IsClockTime(bytes[2], bytes[3]))
        {
            const std::string line = "Task " + std::to_string(value.taskId) + ": time window " + std::to_string(i + 1) +
                                     " of row " + std::to_string(value.windowRowId) + " lies past 24:00 and is ignored";
            NUVRA_WARNING_MSG(line.c_str());
            continue;
        }
        // This byte order is the one StartOf and EndOf unpack.
        kept[count++] = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                        static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    }
    // Sized to the windows kept, so GetWindowCount leaves out unused and rejected slots.
    entry->windows = System::ArrayOf<uint32_t>::New(count);
    for (int32_t i = 0; i < count; ++i)
        entry->windows->At(i) = kept[i];
    // Mark kind 2 sets the first mark to 8 and leaves the others 0; kind 1 copies all three; any
    // other kind leaves them 0.
    if (windowRow.markKind == 2)
        entry->dayMarks[0] = 8;
    else if (windowRow.markKind == 1)
        for (int32_t i = 0; i < 3; ++i)
            entry->dayMarks[i] = windowRow.marks[i];
    return entry;
}

System::String* TaskEntry::GetTitle() const
{
    return TextUtil::GetText(row.titleTextId);
}

System::String* TaskEntry::GetDescription() const
{
    return TextUtil::GetText(row.descTextId);
}

NuvraEngine::Sprite* TaskEntry::GetIcon() const
{
    auto* args = System::ArrayOf<System::Object*>::New(1);
    args->At(0) = Runtime::Box(row.iconNumber);
    return UIMgr::GetCachedAsset(TextUtil::GetFormattedText(row.iconPatternTextId, args));
}

int32_t TaskEntry::GetScheduleClass() const
{
    return row.scheduleKind == 2 ? 2 : row.scheduleKind == 3 ? 3 : 1;
}

int32_t TaskEntry::GetWindowCount() const
{
    return windows == nullptr ? 0 : windows->GetLength();
}

bool TaskEntry::IsAlwaysOpen() const
{
    return GetScheduleClass() == 1 || GetWindowCount() == 0;
}

bool TaskEntry::AllWindowsPassed() const
{
    if (IsAlwaysOpen())
        return false;
    const int32_t now = NowOfDay();
    // The end second still belongs to the window: with an end of 10:00, second 36000 is inside and
    // 36001 is past.
    for (int32_t i = 0; i < windows->GetLength(); ++i)
        if (now <= EndOf(windows->At(i)))
            return false;
    return true;
}

uint32_t TaskEntry::GetCurrentWindow() const
{
    if (IsAlwaysOpen())
        return 0;
    if (AllWindowsPassed())
        return windows->At(0);
    const int32_t now = NowOfDay();
    int32_t chosen = -1;
    for (int32_t i = 0; i < windows->GetLength(); ++i)
    {
        const uint32_t window = windows->At(i);
        if (StartOf(window) <= now && now <= EndOf(window))
            return window;
        // Skipping finished windows leaves the earliest start still ahead. At 11:00 with
        // 08:00-10:00, 20:00-21:00 and 12:00-13:00, the first is skipped, the second chosen, and
        // the third then replaces it.
        if (EndOf(window) < now)
            continue;
        if (chosen < 0 || StartOf(window) < StartOf(windows->At(chosen)))
            chosen = i;
    }
    return windows->At(chosen < 0 ? 0 : chosen);
}

bool TaskEntry::IsOpenNow() const
{
    if (IsAlwaysOpen())
        return true;
    const uint32_t window = GetCurrentWindow();
    const int32_t now = NowOfDay();
    // The hours are tested again because GetCurrentWindow also returns windows that are still to
    // come or already over.
    return StartOf(window) <= now && now <= EndOf(window);
}

uint32_t TaskEntry::GetTarget() const
{
    const uint32_t* p = row.params;
    switch (row.conditionType)
    {
    case 1: return 1;
    case 2: return p[1];
    // Above 1 the task is a yes-or-no one: GetProgress compares the counter with p[2] itself and
    // reports 0 or 1.
    case 16: return p[0] > 1 ? 1 : p[2];
    case 27: return p[2];
    default: return 0;
    }
}

uint32_t TaskEntry::GetProgress() const
{
    const uint32_t* p = row.params;
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    switch (row.conditionType)
    {
    case 1: return player->IsFlagSet(static_cast<uint16_t>(p[0])) ? 1 : 0;
    case 2:
    {
        const int32_t slot = player->FindCounter(static_cast<uint16_t>(p[0]));
        return slot < 0 ? 0 : player->GetCounterSlot(slot).value;
    }
    case 16:
    {
        const uint8_t key = static_cast<uint8_t>(p[1] & 0xFF);
        uint32_t value = 0;
        // Capped at the target: params {1, 5, 3} with counter 5 at 4 give 3. A counter the task
        // manager does not have gives 0.
        if (p[0] == 1)
            return TaskMgr::get_Instance()->TryGetCounter(8, key, value) ? std::min(value, GetTarget()) : 0;
        if (p[0] == 2 || p[0] == 3)
            return TaskMgr::get_Instance()->TryGetCounter(p[0] == 2 ? 16 : 32, key, value) && value >= p[2] ? 1 : 0;
        return 0;
    }
    case 27: return TimedActivityMgr::GetUsedCount(p[0]);
    default: return 0;
    }
}

bool TaskEntry::IsDone() const
{
    return PlayerDataMgr::get_Instance()->IsFlagSet(row.doneFlag) || GetProgress() >= GetTarget();
}

void TaskEntry::RegisterClass(Runtime::ClassBuilder<TaskEntry>& builder)
{
    builder.Field("windows", &TaskEntry::windows);
}
