// UnlockGroupTable: the groups of window 44's unlock list by byte id, in table order. A group
// has, for each of the two list modes, the player flag and the counter that unlock it and the
// ids of its entries (tracked records). ReadTable reads the table file: a u32 label text base
// (a group's label is the text base + its id), an int32 row count, then per row byte id and for
// mode 1, then mode 2: u16 flag id, u16 counter id; then per mode a byte count and that many u16
// entry ids; little-endian, nothing after the last row. A count the bytes cannot hold, a short
// row, a repeated id or trailing bytes refuse the whole file (the table stays as it was).
// Managed objects; main thread.
// Block 4 of the game's features (window 44's groups).
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Object.h"

#include <cstddef>
#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
namespace Collections::Generic
{
template <class T>
class List;
}
} // namespace System

class UnlockGroup final : public System::Object
{
public:
    UnlockGroup() {}

    uint8_t id = 0;
    uint16_t flagIds[2] = {};
    uint16_t counterIds[2] = {};
    System::ArrayOf<uint16_t>* entries1 = nullptr;
    System::ArrayOf<uint16_t>* entries2 = nullptr;

    // Mode 1 or 2; null (no entries) and id 0 (no flag, no counter) for another mode.
    System::ArrayOf<uint16_t>* GetEntries(uint8_t mode) const;
    uint16_t GetFlagId(uint8_t mode) const { return mode == 1 || mode == 2 ? flagIds[mode - 1] : 0; }
    uint16_t GetCounterId(uint8_t mode) const { return mode == 1 || mode == 2 ? counterIds[mode - 1] : 0; }

    static void RegisterClass(Runtime::ClassBuilder<UnlockGroup>& builder);
};

class UnlockGroupTable final : public System::Object
{
public:
    UnlockGroupTable();

    int32_t GetCount() const;
    // The group at its position in table order.
    UnlockGroup* GetAt(int32_t index) const;
    uint32_t GetLabelBase() const { return labelBase; }
    // False (table kept) for a file that is not such a table.
    bool ReadTable(const uint8_t* bytes, size_t length);

    static void RegisterClass(Runtime::ClassBuilder<UnlockGroupTable>& builder);

private:
    uint32_t labelBase = 0;
    System::Collections::Generic::List<UnlockGroup*>* groups = nullptr;
};
