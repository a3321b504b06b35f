/*
 * Looks rows up by scanning the array in table order, and swaps the whole array when a file has
 * been read. Contains and GetRecord both rest on IndexOf, so they agree on which row an id means.
 * LoadTable stores rows only after a complete read.
 */
#include "game/data/tables/TimedEventTable.h"

#include "game/data/internal/CountedRows.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

int32_t TimedEventTable::IndexOf(uint32_t id) const
{
    if (rows == nullptr)
        return -1;
    for (int32_t i = 0; i < rows->GetLength(); ++i)
        if (rows->At(i).id == id)
            return i;
    return -1;
}

bool TimedEventTable::Contains(uint32_t id) const
{
    return IndexOf(id) >= 0;
}

TimedEventRecord TimedEventTable::GetRecord(uint32_t id) const
{
    // A null table also comes back as a negative index, so the next line reaches rows only when it
    // is set.
    const int32_t index = IndexOf(id);
    return index < 0 ? TimedEventRecord{} : rows->At(index);
}

bool TimedEventTable::LoadTable(const uint8_t* bytes, size_t length)
{
    System::ArrayOf<TimedEventRecord>* read = CountedRows::Read<TimedEventRecord>(bytes, length);
    if (read == nullptr)
    {
        CountedRows::ReportRefused(TableName(), length);
        return false;
    }
    StoreRows(read);
    return true;
}

void TimedEventTable::RegisterClass(Runtime::ClassBuilder<TimedEventTable>& builder)
{
    builder.Field("rows", &TimedEventTable::rows);
}

void RegisterTimedEventTableClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations, so a repeated call returns at once.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<TimedEventRecord>(game, "", "TimedEventRecord");
    Runtime::RegisterClass<TimedEventTable, System::Object>(game, "", "TimedEventTable");
}
