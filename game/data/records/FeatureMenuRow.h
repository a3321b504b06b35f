// FeatureMenuRow: a row of the feature menu table (FeatureMenuTable), keyed by its id byte: its
// sort key and category, the animation value its preview plays (0 to 16), its description and
// name text ids, the three unlock requirements (main level, second level, a player flag; 0:
// none), the feature id (feature type = id - id mod 1000, sub id = id mod 1000), its reward row,
// the event script the entry starts and its icon's two numbers (the UI asset's group and id). A
// plain fixed-size value whose bytes as they lie here are the row on file (36 bytes, the spare
// fields included); a zeroed row stands for a missing one.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Runtime
{
template <class T>
class ClassBuilder;
}

struct FeatureMenuRow
{
    uint8_t id;
    uint8_t sortKey;
    uint8_t category;
    uint8_t animation;
    uint32_t descriptionText;
    uint16_t minLevel;
    uint16_t minSecondLevel;
    uint16_t flagId;
    uint16_t featureId;
    uint16_t rewardRowId;
    uint16_t spare1;
    int32_t scriptId;
    uint32_t nameText;
    uint16_t iconGroup;
    uint16_t iconId;
    uint32_t spare2;

    static void RegisterClass(Runtime::ClassBuilder<FeatureMenuRow>& builder);
};
static_assert(sizeof(FeatureMenuRow) == 36, "the row's bytes are the row on file");
static_assert(offsetof(FeatureMenuRow, descriptionText) == 4 && offsetof(FeatureMenuRow, nameText) == 24,
              "the description and name text ids sit at 4 and 24");
