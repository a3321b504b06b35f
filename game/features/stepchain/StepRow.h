// StepRow: one step of the step chain: its key, the order key the chain sorts by (also the value
// a reward's icon is found by), the player flag or condition it waits for, its title text id,
// its kind (1 a flag step, 2 a variable step, others plain), the three display bits (1, 2, 4),
// its texts (0 in progress, 1 in progress and not done, 2 finished, 3 finished and not done),
// its variable ids (0 the pair variable, 1 the double variable), the client edition it belongs
// to, its marker (only rows marked 1 are used) and its display value.
// StepTable holds the rows in file order. ReadTable reads the table file: an int32 row count,
// then per row byte key, u16 order key, u16 condition id, u32 title text id, byte kind, three
// bytes for the bits 1, 2 and 4, a byte count and that many u32 text ids, a byte count and that
// many variable id bytes, byte edition, byte marker, u16 display value, little-endian, nothing
// after the last row. A count the bytes cannot hold, a short row or trailing bytes refuse the
// whole file (the rows are left as they were). Managed objects; main thread.
// Block 4 of the game's features.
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

class StepRow final : public System::Object
{
public:
    static constexpr uint8_t kFlagStep = 1;
    static constexpr uint8_t kVariableStep = 2;

    StepRow() {}

    uint8_t stepKey = 0;
    uint16_t orderKey = 0;
    uint16_t conditionId = 0;
    uint32_t titleTextId = 0;
    uint8_t kind = 0;
    bool bit1 = false;
    bool bit2 = false;
    bool bit4 = false;
    System::ArrayOf<uint32_t>* textIds = nullptr;
    System::ArrayOf<uint8_t>* varIds = nullptr;
    uint8_t edition = 0;
    uint8_t marker = 0;
    uint16_t displayValue = 0;

    // The three bits as flag values 1, 2 and 4.
    int32_t GetFlags() const;
    // Element index of the text ids; the index error outside them.
    uint32_t GetTextId(int32_t index) const;
    // Element index of the variable ids; the index error outside them.
    uint8_t GetVarId(int32_t index) const;

    static void RegisterClass(Runtime::ClassBuilder<StepRow>& builder);
};

class StepTable final : public System::Object
{
public:
    StepTable();

    int32_t GetCount() const;
    StepRow* GetRow(int32_t index) const;
    void Add(StepRow* row);
    // Replaces the rows with the file's; false (rows kept) for a file that is not such a table.
    bool ReadTable(const uint8_t* bytes, size_t length);

    static void RegisterClass(Runtime::ClassBuilder<StepTable>& builder);

private:
    System::Collections::Generic::List<StepRow*>* rows = nullptr;
};
