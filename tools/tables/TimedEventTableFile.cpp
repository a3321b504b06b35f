/*
 * Turns timed event records into a counted row file and supplies two demo records to put in it.
 */
#include "tools/tables/TimedEventTableFile.h"

#include "tools/tables/CountedRowFile.h"

std::vector<uint8_t> TimedEventTableFile(const std::vector<TimedEventRecord>& rows)
{
    return CountedRowFile(rows);
}

std::vector<TimedEventRecord> TimedEventDemoRows()
{
    TimedEventRecord first{};
    first.id = kTimedEventDemoId;
    first.category = 1;
    first.kind = 1;
    first.titleTextId = 700101;
    first.descTextId = 700102;
    first.minLevel = 10;
    first.dailyLimit = 1;
    // Copying the first row carries over its kind, level and daily limit; only the fields set
    // below differ.
    TimedEventRecord second = first;
    second.id = kTimedEventDemoId + 1;
    second.category = 2;
    second.titleTextId = 700201;
    second.descTextId = 700202;
    return {first, second};
}
