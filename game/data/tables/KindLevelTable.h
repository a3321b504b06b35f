// KindLevelTable: the rows of the kind-and-level table that several features pick from by a kind
// and a level (the guild's two level lists among them). The least of the table built so far: each
// row's id, kind and level byte (level 0 = every level), kept in stored order; the rows come from
// the start-up's table file ("KindLevelTable") or from code (Store). A plain singleton; main thread.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
}

struct KindLevelRow
{
    uint16_t Id;
    uint8_t Kind;
    // 0: the row belongs to every level.
    uint8_t Level;

    bool operator==(const KindLevelRow&) const = default;
    bool Equals(const KindLevelRow& other) const { return *this == other; }
    static void RegisterClass(Runtime::ClassBuilder<KindLevelRow>& builder);
};

class KindLevelTable final : public Singleton<KindLevelTable>
{
public:
    KindLevelTable() {}

    // Replaces the rows (null: none).
    void Store(System::ArrayOf<KindLevelRow>* rows);
    int32_t GetCount() const;
    // The row at the index in stored order; a zeroed row outside the table.
    KindLevelRow GetAt(int32_t index) const;

    static void RegisterClass(Runtime::ClassBuilder<KindLevelTable>& builder);

private:
    System::ArrayOf<KindLevelRow>* rows = nullptr;
};

// Registers the table's classes in the game's assembly; later calls do nothing.
void RegisterKindLevelTableClasses();
