/*
 * Builds an activity entry from its id or from a server record, and answers from it whether the
 * activity is open, whether the player may use it and how long it still runs. Every record passes
 * through TakeRecord, which replaces the old one, looks up the definition and its link row, and
 * then judges the times. The opening test and the time left both read the server clock.
 */
#include "game/features/activities/ActivityEntry.h"

#include "engine/scripting/api/core/Debug.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/ActivityTables.h"
#include "game/features/activities/ActivityMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
bool IsServerYear(const System::DateTime& date)
{
    const int32_t year = date.GetYear();
    return year >= ActivityEntry::kFirstYear && year <= ActivityEntry::kLastYear;
}

System::DateTime ServerNow()
{
    return DataMgr::get_Instance()->GetServerNow();
}
} // namespace

ActivityEntry* ActivityEntry::New(uint16_t id)
{
    ActivityEntry* entry = Runtime::New<ActivityEntry>();
    entry->id = id;
    entry->def = ActivityTables::get_Instance()->GetActivityDefById(id);
    entry->link = ActivityTables::get_Instance()->GetLinkRow(entry->def.linkId);
    return entry;
}

ActivityEntry* ActivityEntry::New(uint16_t id, const ActivityData& data)
{
    ActivityEntry* entry = Runtime::New<ActivityEntry>();
    entry->id = id;
    // The id is already set here because TakeRecord may name it in its warning.
    entry->TakeRecord(data);
    return entry;
}

void ActivityEntry::SetData(const ActivityData& record)
{
    loaded = true;
    TakeRecord(record);
}

void ActivityEntry::TakeRecord(const ActivityData& record)
{
    data = record;
    // The definition must be replaced before the time check below, since IsServerTimed reads it.
    // For a server-timed kind, a start in 2024 with an end in 2101 sets closed.
    def = ActivityTables::get_Instance()->GetActivityDef(record.kind);
    link = ActivityTables::get_Instance()->GetLinkRow(def.linkId);
    // The server's times are outside data: a time the calendar cannot hold reads as the zero
    // date, and one outside the years the server names would make the opening test and the
    // time left meaningless. Such an activity stays closed until a sound record arrives.
    closed = IsServerTimed() && !(IsServerYear(record.startTime) && IsServerYear(record.endTime));
    if (closed)
        NuvraEngine::Debug::LogWarning(System::String::NewUtf8(
            ("Activity " + std::to_string(id) + ": times outside " + std::to_string(kFirstYear) + "-" +
             std::to_string(kLastYear) + ", closed")
                .c_str()));
}

bool ActivityEntry::IsOpen() const
{
    if (!IsServerTimed())
        return true;
    if (closed)
        return false;
    // Both ends are excluded: from 10:00 to 11:00, 10:00 sharp is not yet open. An entry still
    // waiting for its record has a zero end date and so is not open either.
    const System::DateTime now = ServerNow();
    return data.startTime < now && now < data.endTime;
}

System::TimeSpan ActivityEntry::GetTimeLeft() const
{
    const System::DateTime now = ServerNow();
    // At the exact end the subtraction below gives zero by itself.
    if (closed || data.endTime < now)
        return System::TimeSpan{};
    return data.endTime.Subtract(now);
}

bool ActivityEntry::IsAvailable(bool showMessage) const
{
    // The lock is tested first, so its tip can appear outside the opening hours too. An unlocked
    // activity that is not open gives false without a tip.
    return !ActivityMgr::IsEntryLocked(def, showMessage) && IsOpen();
}

void ActivityEntry::RegisterClass(Runtime::ClassBuilder<ActivityEntry>& builder)
{
    builder.Field("loaded", &ActivityEntry::loaded);
    builder.Field("closed", &ActivityEntry::closed);
    builder.Field("id", &ActivityEntry::id);
    builder.Field("data", &ActivityEntry::data);
    builder.Field("def", &ActivityEntry::def);
    builder.Field("link", &ActivityEntry::link);
}
