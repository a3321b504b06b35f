// ModelRecordTable: the model records' table (AppearanceModel), a plain singleton beside the data
// manager: what a scene's appearance rule turns an actor into. A store keeps the first row of each
// id in table order (id 0 and later rows of an id are dropped); Find answers a zeroed record for
// an id it does not hold. Main thread only.
//
// The table file ("ModelRecordTable"): an int32 row count, then that many rows, each the record's
// 12 bytes in field order, little-endian, nothing after the last row. A count that is negative or
// does not fit the bytes, a short last row or trailing bytes refuse the whole file: one error line
// naming the table, and the table stays as it was.
#pragma once

#include "game/data/records/AppearanceModel.h"
#include "game/framework/Singleton.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstddef>
#include <cstdint>

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
} // namespace System::Collections::Generic

class ModelRecordTable final : public Singleton<ModelRecordTable>
{
public:
    static constexpr const char* kTableName = "ModelRecordTable";

    ModelRecordTable();

    void StoreRows(System::ArrayOf<AppearanceModel>* rows);
    AppearanceModel Find(uint16_t id) const;
    // Find on the table's instance (no instance yet: a zeroed record).
    static AppearanceModel GetModelRecord(uint16_t id);
    // Reads a table file into the table; false (and the error line) for a refused file.
    bool LoadTable(const uint8_t* bytes, size_t length);
    // The start-up load's reader (table 0 only).
    static bool ReadFile(int32_t table, const uint8_t* bytes, size_t length);

    static void RegisterClass(Runtime::ClassBuilder<ModelRecordTable>& builder);

private:
    System::Collections::Generic::Dictionary<int32_t, AppearanceModel>* rows = nullptr;
};

// Registers the table's class and its record in the game's assembly; later calls do nothing.
void RegisterModelRecordTableClasses();
