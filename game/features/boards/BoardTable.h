// BoardTable: the leaderboard's board rows (BoardRow), kept in table order with a lookup by board
// id. No table file carries them yet: the rows are stored by code (Store), a zeroed row answers
// an unknown id. A plain singleton; main thread.
// Block 3 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
}

// One board: its group line, name and description texts, what 15/101 and 15/102 send for it,
// its reward id and its flags (numbered from 1, ConvertUtil's bit order).
struct BoardRow
{
    static constexpr int32_t kFlagMarker = 1;
    static constexpr int32_t kFlagOpenMode0 = 2;
    static constexpr int32_t kFlagGuildEntry = 7;

    uint16_t BoardId;
    uint16_t GroupId;
    uint32_t NameTextId;
    // 0: no description.
    uint32_t DescriptionTextId;
    uint8_t RequestKind;
    uint16_t BoardNumber;
    // The reward steps window 107 shows for the board (0: none).
    uint16_t RewardId;
    uint16_t Flags;

    bool HasFlag(int32_t flag) const;
    bool operator==(const BoardRow&) const = default;
    bool Equals(const BoardRow& other) const { return *this == other; }
    static void RegisterClass(Runtime::ClassBuilder<BoardRow>& builder);
};

class BoardTable final : public Singleton<BoardTable>
{
public:
    BoardTable() {}

    // Replaces the rows (null: none).
    void Store(System::ArrayOf<BoardRow>* rows);
    int32_t GetCount() const;
    // The row at the index in table order; a zeroed row outside the table.
    BoardRow GetAt(int32_t index) const;
    // The first row of the board id; a zeroed row when none.
    BoardRow Get(uint16_t boardId) const;

    static void RegisterClass(Runtime::ClassBuilder<BoardTable>& builder);

private:
    System::ArrayOf<BoardRow>* rows = nullptr;
};
