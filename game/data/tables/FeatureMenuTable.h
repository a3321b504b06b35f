// FeatureMenuTable: the feature menu's table (FeatureMenuRow), a plain singleton beside the data
// manager. LoadTable reads a table file, keeps the first row of each id in file order (a later
// row of the same id is dropped) and hands the kept rows to the rows listener, which the game's
// start-up installs (the feature menu makes its entries of them); without a listener the rows
// are only kept. Main thread only.
//
// The file: an int32 row count, then that many rows, each the row's 36 bytes in the record's
// field order (FeatureMenuRow.h, little-endian, its spare bytes included), nothing after the
// last row. A count that is negative or does not fit the bytes, a short last row or trailing
// bytes refuse the whole file: one error line naming the table ("FeatureMenuTable"), the table
// stays as it was and the listener is not called.
#pragma once

#include "game/data/records/FeatureMenuRow.h"
#include "game/framework/Singleton.h"

#include <cstddef>
#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
}

class FeatureMenuTable final : public Singleton<FeatureMenuTable>
{
public:
    static constexpr const char* kTableName = "FeatureMenuTable";

    FeatureMenuTable() {}

    // The kept rows in file order (null before the first file was read).
    System::ArrayOf<FeatureMenuRow>* GetRows() const { return rows; }
    // Reads a table file; false (and the error line) for a refused file.
    bool LoadTable(const uint8_t* bytes, size_t length);
    // LoadTable of the instance, in the shape of a table-file reader (the table number is
    // ignored: the menu has one table).
    static bool ReadFile(int32_t table, const uint8_t* bytes, size_t length)
    {
        return get_Instance()->LoadTable(bytes, length);
    }

    // (rows): called with the kept rows of each file read whole (null: none); kept across
    // DestroyInstance.
    static void SetRowsListener(void (*listener)(System::ArrayOf<FeatureMenuRow>* rows)) { s_RowsListener = listener; }

    static void RegisterClass(Runtime::ClassBuilder<FeatureMenuTable>& builder);

private:
    System::ArrayOf<FeatureMenuRow>* rows = nullptr;

    static inline void (*s_RowsListener)(System::ArrayOf<FeatureMenuRow>* rows) = nullptr;
};

// Registers the table's class and its row record in the game's assembly; later calls do nothing.
void RegisterFeatureMenuTableClasses();
