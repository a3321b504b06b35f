/*
 * Gives two feature records their starting state and registers their fields. Each Init overwrites
 * every field, so it also resets a used record.
 */
#include "game/data/records/TimedFlagEntry.h"

#include "game/data/DataMgr.h"
#include "game/data/records/RecordConventions.h"

void TimedFlagEntry::Init(int32_t)
{
    byteA = 0;
    flagged.Clear();
    time = UIValue16{};
}

void TimedFlagEntry::RegisterClass(Runtime::ClassBuilder<TimedFlagEntry>& builder)
{
    RECORD_FIELD(builder, TimedFlagEntry, byteA);
    RECORD_FIELD(builder, TimedFlagEntry, flagged);
    RECORD_FIELD(builder, TimedFlagEntry, time);
}

void DatedStateEntry::Init(int32_t)
{
    byteA = 0;
    wordA = 0;
    // The date is taken at the moment of the call, so the data manager must be reachable here, and
    // records set up later can carry a later date.
    date = DataMgr::get_Instance()->GetServerNow();
    wordB = 0;
    byteB = 0;
    time = UIValue16{};
}

void DatedStateEntry::RegisterClass(Runtime::ClassBuilder<DatedStateEntry>& builder)
{
    RECORD_FIELD(builder, DatedStateEntry, byteA);
    RECORD_FIELD(builder, DatedStateEntry, wordA);
    RECORD_FIELD(builder, DatedStateEntry, date);
    RECORD_FIELD(builder, DatedStateEntry, wordB);
    RECORD_FIELD(builder, DatedStateEntry, byteB);
    RECORD_FIELD(builder, DatedStateEntry, time);
}
