// PreviewRowTable: the preview rows by byte key, a plain singleton beside the data manager. A
// row holds its key, a number, a kind, three 16-bit values, a text and a group (the fields the
// features read). The store replaces the table (null: empty); the first row of a key wins; a
// missing key gives a zeroed row. The rows come from the table file through its loader, or from
// a fixture's writer. Main thread only.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}

struct PreviewRow
{
    uint8_t key;
    uint16_t number;
    uint8_t kind;
    uint16_t values[3];
    System::String* text;
    uint8_t group;

    static void RegisterClass(Runtime::ClassBuilder<PreviewRow>& builder);
};

class PreviewRowTable final : public Singleton<PreviewRowTable>
{
public:
    PreviewRowTable() {}

    void StoreRows(System::ArrayOf<PreviewRow>* rows);
    PreviewRow GetRow(uint8_t key) const;
    // The rows in table order (null before the first store).
    System::ArrayOf<PreviewRow>* GetRows() const { return rows; }

    static void RegisterClass(Runtime::ClassBuilder<PreviewRowTable>& builder);

private:
    System::ArrayOf<PreviewRow>* rows = nullptr;
};

// Registers the table's class and its row record in the game's assembly; later calls do nothing.
void RegisterPreviewRowTableClasses();
