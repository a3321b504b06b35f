// RosterBonusTable: the roster bonus table (RosterBonusRow), a plain singleton beside the data
// manager: the bonuses every unit of the player's roster takes while their flag is set
// (PlayerDataMgr::ComputeGlobalBonus). A store keeps the first row of each id in the order given
// (rows of id 0 are kept too; the bonus skips them); null or empty: no rows. Main thread only.
//
// The table file ("RosterBonusTable"): an int32 row count, then that many rows, each the row's
// 16 bytes in the record's field order (RosterBonusRow.h, little-endian, its unnamed bytes
// included), nothing after the last row. A count that is negative or does not fit the bytes, a
// short last row or trailing bytes refuse the whole file: one error line naming the table, and
// the table stays as it was.
#pragma once

#include "game/data/records/RosterBonusRow.h"
#include "game/framework/Singleton.h"

#include <cstddef>
#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
}

class RosterBonusTable final : public Singleton<RosterBonusTable>
{
public:
    static constexpr const char* kTableName = "RosterBonusTable";

    RosterBonusTable() {}

    void StoreRows(const RosterBonusRow* rows, int32_t count);
    int32_t GetRowCount() const;
    // The row at a position of the stored order (zeroed outside it).
    RosterBonusRow GetRowAt(int32_t index) const;
    // Reads a table file into the table; false (and the error line) for a refused file.
    bool LoadTable(const uint8_t* bytes, size_t length);
    // The start-up load's reader (table 0 only).
    static bool ReadFile(int32_t table, const uint8_t* bytes, size_t length);

    static void RegisterClass(Runtime::ClassBuilder<RosterBonusTable>& builder);

private:
    System::ArrayOf<RosterBonusRow>* rows = nullptr;
};

// Registers the table's class and its row record in the game's assembly; later calls do nothing.
void RegisterRosterBonusTableClasses();
