// ItemAppearanceTables: the item appearance rows and the appearance records, a plain singleton
// beside the data manager. An item's appearance row lists the appearance ids of the item (at
// most three, the first its default look); an appearance record gives the icon number the item
// icons are named by. Each store replaces its table with the rows given (null or a count of 0:
// an empty table); a repeated key keeps its first row. Lookups answer copies; a missing key gives
// the zeroed row. Rows come from the table files through LoadTable or are stored by code. Main
// thread only.
//
// A table file: an int32 row count, then that many rows, each the record's bytes in field order
// (little-endian, the spare byte included), nothing after the last row. A count that is negative
// or does not fit the bytes, a short last row, trailing bytes or an appearance row listing more
// than three ids refuse the whole file: one error line naming the table ("ItemAppearanceTable",
// "AppearanceTable"), and the table stays as it was.
#pragma once

#include "game/framework/Singleton.h"

#include <cstddef>
#include <cstdint>

namespace Runtime
{
template <class T>
class ClassBuilder;
}
namespace System
{
template <class T>
class ArrayOf;
}

// The appearances of one item: count ids of appearanceIds are used.
struct ItemAppearanceRow
{
    static constexpr uint8_t kMaxAppearances = 3;

    uint16_t itemId;
    uint8_t count;
    uint8_t spare;
    uint16_t appearanceIds[kMaxAppearances];
};
static_assert(sizeof(ItemAppearanceRow) == 10, "the row's bytes on file");

struct AppearanceRecord
{
    uint16_t id;
    uint16_t iconNumber;
};
static_assert(sizeof(AppearanceRecord) == 4, "the record's bytes on file");

enum class ItemAppearanceTable : int32_t
{
    ItemAppearances,
    Appearances,
};

class ItemAppearanceTables final : public Singleton<ItemAppearanceTables>
{
public:
    ItemAppearanceTables() {}

    void StoreItemAppearances(const ItemAppearanceRow* rows, int32_t count);
    void StoreAppearances(const AppearanceRecord* rows, int32_t count);
    // Reads a table file into its table; false (and the error line) for a refused file.
    bool LoadTable(ItemAppearanceTable table, const uint8_t* bytes, size_t length);
    static const char* TableName(ItemAppearanceTable table);

    ItemAppearanceRow GetItemAppearances(uint16_t itemId) const;
    AppearanceRecord GetAppearanceRecord(uint16_t id) const;
    // The appearance id at position index of the item's list; false past its end.
    bool TryGetAppearanceId(uint16_t itemId, int32_t index, uint16_t& appearanceId) const;

    static void RegisterClass(Runtime::ClassBuilder<ItemAppearanceTables>& builder);

private:
    System::ArrayOf<uint8_t>* itemAppearances = nullptr;
    System::ArrayOf<uint8_t>* appearances = nullptr;
};

// Registers the tables' class in the game's assembly; later calls do nothing.
void RegisterItemAppearanceTableClasses();
