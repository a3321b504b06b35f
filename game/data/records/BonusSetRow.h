// BonusSetRow: one bonus set (id 1 to 255) of a character (CharacterRow ids 1 to 10 stand for the
// player's own), its grade (1 to 5) and four stages; each BonusStageEntry holds two attribute
// bonuses, a value and the points a reached stage adds to the player's bonus total. Plain
// values; Init zeroes the numbers and makes four stages, each after its Init (two zeroed
// bonuses).
#pragma once

#include "game/data/tables/ItemRow.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct BonusStageEntry
{
    static constexpr int32_t kBonusCount = 2;

    System::ArrayOf<AttributeBonusEntry>* bonuses;
    uint16_t value2;
    uint8_t points;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<BonusStageEntry>& builder);
};

struct BonusSetRow
{
    static constexpr int32_t kStageCount = 4;

    uint8_t id;
    uint8_t value2;
    uint16_t value3;
    uint8_t value4;
    uint16_t characterId;
    uint8_t grade;
    System::ArrayOf<BonusStageEntry>* stages;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<BonusSetRow>& builder);
};
