// Chapter and stage rows: ChapterStageRow (a chapter's stage with its title), StageRow (a stage:
// name, type, reward pack, attempt counter and limit, the flags that require, clear and mark
// its goals, and the goal texts), ChapterRewardRow (three reward packs and their claim flags),
// MapRouteRow (100 arrival ids) and UnitFactorRow (seven factors). Plain values.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct ChapterStageRow
{
    uint32_t id;
    uint8_t mode;
    uint8_t chapter;
    uint8_t stage;
    uint32_t titleText;
    uint8_t value6;

    void Clear() { *this = ChapterStageRow{}; }
    // titleText.
    System::ArrayOf<uint32_t>* GetReferencedIds();

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const ChapterStageRow&) const = default;
    bool Equals(const ChapterStageRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<ChapterStageRow>& builder);
};

struct StageRow
{
    uint32_t id;
    uint32_t nameText;
    uint8_t value3;
    uint8_t stageType;
    uint8_t value5;
    uint16_t value6;
    uint16_t value7;
    uint16_t rewardPackId;
    uint16_t value9;
    uint16_t attemptCounterId;
    uint8_t attemptLimit;
    uint8_t value12;
    uint8_t value13;
    uint16_t requiredFlag;
    uint16_t clearFlag;
    uint16_t goalFlag2;
    uint32_t goalText2;
    uint16_t goalFlag3;
    uint32_t goalText3;
    uint8_t value20;

    void Clear() { *this = StageRow{}; }
    // nameText, goalText2, goalText3.
    System::ArrayOf<uint32_t>* GetReferencedIds();

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const StageRow&) const = default;
    bool Equals(const StageRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<StageRow>& builder);
};

struct ChapterRewardRow
{
    uint32_t id;
    uint16_t rewardPackId1;
    uint16_t rewardPackId2;
    uint16_t rewardPackId3;
    uint16_t claimFlag1;
    uint16_t claimFlag2;
    uint16_t claimFlag3;

    void Clear() { *this = ChapterRewardRow{}; }

    static void RegisterClass(Runtime::ClassBuilder<ChapterRewardRow>& builder);
};

struct MapRouteRow
{
    static constexpr int32_t kArrivalCount = 100;

    uint16_t id;
    System::ArrayOf<uint16_t>* arrivalIds;

    static void RegisterClass(Runtime::ClassBuilder<MapRouteRow>& builder);
};

struct UnitFactorRow
{
    uint16_t id;
    uint32_t factor1;
    uint32_t factor2;
    uint32_t factor3;
    uint32_t factor4;
    uint32_t factor5;
    uint32_t factor6;
    uint32_t factor7;

    static void RegisterClass(Runtime::ClassBuilder<UnitFactorRow>& builder);
};
