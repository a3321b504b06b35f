// RankingKind: what the ranking rows of window 106 need to know of a board's kind value (the
// BoardNumber 15/101 and 15/102 send): its category (4 an item shown with its name, 5 entries
// that open their details, 6 titles by place, 7 avatar portraits, any other a plain score and a
// second value), the texts of its score and of its second value, and the title table its places
// earn titles from. The title tables are steps of (table id, place threshold, title id): a place
// earns the title of the first step of its table, in stored order, whose threshold is at or
// above the place. No table file carries them yet: the rows are stored by code (Store), a zeroed
// row answers an unknown kind value. A plain singleton; main thread.
// Block 3 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
}

struct RankingKindRow
{
    uint16_t KindValue;
    uint8_t Category;
    // 0: no such text (the row's text stays empty).
    uint32_t ScoreTextId;
    uint32_t ValueTextId;
    // 0: no title table.
    uint16_t TitleTableId;

    static void RegisterClass(Runtime::ClassBuilder<RankingKindRow>& builder);
};

struct RankingTitleStep
{
    uint16_t TableId;
    uint16_t PlaceThreshold;
    uint16_t TitleId;

    static void RegisterClass(Runtime::ClassBuilder<RankingTitleStep>& builder);
};

class RankingKind final : public Singleton<RankingKind>
{
public:
    static constexpr uint8_t kItemCategory = 4;
    static constexpr uint8_t kEntryViewCategory = 5;
    static constexpr uint8_t kTitleCategory = 6;
    static constexpr uint8_t kAvatarCategory = 7;

    RankingKind() {}

    // Replace the rows (null: none).
    void Store(System::ArrayOf<RankingKindRow>* rows);
    void StoreTitleSteps(System::ArrayOf<RankingTitleStep>* steps);
    // The first row of the kind value; a zeroed row when none.
    RankingKindRow Get(uint16_t kindValue) const;
    // The title a place earns in a title table; 0 for table 0, place 0 or no step at or above it.
    uint16_t TitleFor(uint16_t tableId, int32_t place) const;

    static bool IsCategory(uint16_t kindValue, uint8_t category);

    static void RegisterClass(Runtime::ClassBuilder<RankingKind>& builder);

private:
    System::ArrayOf<RankingKindRow>* rows = nullptr;
    System::ArrayOf<RankingTitleStep>* titleSteps = nullptr;
};
