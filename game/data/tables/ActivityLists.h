// ActivityLists: the activity windows' rules over the activity table and the player's progress.
// - Build walks ids 1 to the table's row count inclusive, skips ids not stored and rows whose
//   edition fails the platform test, and sorts each id into one of five tab lists by category:
//   1, 2, 3 to lists 1 to 3, 4 to 7 to list 4, 10 to list 5 (8, 9 and values outside 1 to 10
//   are in none). Lists keep ascending id order.
// - Platform test of edition: 0 passes, 4 never, any other value only when equal to the
//   platform id.
// - An entry can be done again while the player's use counter of its counterSlot is below
//   useLimit; a list has an open entry when one of its entries has requiredLevel not above the
//   player's level and can be done again.
// - The "new" mark shows when flags requiredFlagA, B and C are all set and doneFlag is not.
// Static; main thread. The table must be stored (NullReferenceException otherwise).
#pragma once

#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

class DataMgr;
struct ActivityRow;

class ActivityLists
{
public:
    static constexpr int32_t kListCount = 5;
    static constexpr uint8_t kNeverEdition = 4;

    // Five new lists (index 0 is tab list 1).
    static System::ArrayOf<System::Collections::Generic::List<uint32_t>*>* Build(const DataMgr& data, int32_t platformId);
    static bool PassesEdition(uint8_t edition, int32_t platformId);
    // The tab list (1 to 5) of a category; 0 for none.
    static int32_t ListOfCategory(uint8_t category);
    static bool CanRepeat(const ActivityRow& row);
    static bool HasOpenEntry(const DataMgr& data, System::Collections::Generic::List<uint32_t>* ids, uint16_t playerLevel);
    static bool ShowsNewMark(const ActivityRow& row);
};
