// TimedEventTable: the time-limited event table, a plain singleton beside the data manager. The
// rows are kept in table order and looked up by id (the first row of an id wins; a missing id,
// or any id before the first store, gives the zeroed record). A store replaces the table with
// the rows given (null: an empty table). Main thread only.
//
// The table file: an int32 row count, then that many rows, each the record's bytes in field
// order (TimedEventRecord.h, little-endian, its spare bytes included), nothing after the last
// row. A count that is negative or does not fit the bytes, a short last row or trailing bytes
// refuse the whole file: one error line naming "TimedEventTable", and the table stays as it was.
#pragma once

#include "game/data/records/TimedEventRecord.h"
#include "game/framework/Singleton.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstddef>
#include <cstdint>

class TimedEventTable final : public Singleton<TimedEventTable>
{
public:
    TimedEventTable() {}

    void StoreRows(System::ArrayOf<TimedEventRecord>* table) { rows = table; }
    // Every row in table order (null before the first store).
    System::ArrayOf<TimedEventRecord>* GetRows() const { return rows; }
    int32_t GetRowCount() const { return rows == nullptr ? 0 : rows->GetLength(); }
    bool Contains(uint32_t id) const;
    TimedEventRecord GetRecord(uint32_t id) const;

    static const char* TableName() { return "TimedEventTable"; }
    // Reads a table file; false (and the error line) for a refused file.
    bool LoadTable(const uint8_t* bytes, size_t length);

    static void RegisterClass(Runtime::ClassBuilder<TimedEventTable>& builder);

private:
    int32_t IndexOf(uint32_t id) const;

    System::ArrayOf<TimedEventRecord>* rows = nullptr;
};

// Registers the table's class and its record in the game's assembly; later calls do nothing.
void RegisterTimedEventTableClasses();
