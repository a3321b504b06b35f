// FunctionButtonTable: the rows that place the main screen's function buttons, grouped by row
// kind in table order (FunctionButtonRow, 20 bytes a row in the table). Row kinds are walked in
// the order of FunctionRowKind; a kind without rows has an empty list. Built so far: the rows are
// installed whole by the code that reads them (SetRows); the table's own file is not read yet.
// Plain singleton; main thread.
// Block 5 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

// The placement rows of the main screen: 0 keeps the buttons' own positions, 1 takes the fixed
// slots, 2 the grid that grows to the left, 3 the slide bar.
enum class FunctionRowKind : uint8_t
{
    Fixed = 0,
    Slots = 1,
    Grid = 2,
    Bar = 3,
};

struct FunctionButtonRow
{
    uint8_t buttonId;    // 1-based index into the main screen's buttons
    uint32_t labelTextId;
    uint8_t rowKind;
    uint16_t minLevel;
    uint16_t requiredFlag; // 0: none
    uint8_t modeMask;      // mask positions 1, 2, 3 for screen modes 0, 1, 2
    uint8_t hideFlag;      // 1: hidden while the window-78 flag is set

    bool Equals(const FunctionButtonRow& other) const
    {
        return buttonId == other.buttonId && labelTextId == other.labelTextId && rowKind == other.rowKind &&
               minLevel == other.minLevel && requiredFlag == other.requiredFlag && modeMask == other.modeMask &&
               hideFlag == other.hideFlag;
    }

    static void RegisterClass(Runtime::ClassBuilder<FunctionButtonRow>& builder);
};

class FunctionButtonTable final : public Singleton<FunctionButtonTable>
{
public:
    static constexpr int32_t kRowKindCount = 4;

    // Replaces every row (null or empty: none).
    void SetRows(System::Collections::Generic::List<FunctionButtonRow>* rows);
    // The rows of a kind in table order; null for a kind without rows.
    System::Collections::Generic::List<FunctionButtonRow>* GetRowsOf(uint8_t rowKind) const;

    static void RegisterClass(Runtime::ClassBuilder<FunctionButtonTable>& builder);

private:
    // One list a row kind (null entries: no rows); null before the first SetRows.
    System::ArrayOf<System::Collections::Generic::List<FunctionButtonRow>*>* byKind = nullptr;
};
