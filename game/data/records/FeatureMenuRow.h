// FeatureMenuRow: a row of the feature menu table (FeatureMenuTable), keyed by its id byte: its
// sort key and category, the three unlock requirements (main level, second level, a player flag;
// 0: none), the feature id (feature type = id - id mod 1000, sub id = id mod 1000), its reward
// row and the event script the entry starts. A plain fixed-size value whose bytes as they lie
// here are the row on file (20 bytes, the two spare fields included); a zeroed row stands for a
// missing one.
#pragma once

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
    uint8_t spare0;
    uint16_t minLevel;
    uint16_t minSecondLevel;
    uint16_t flagId;
    uint16_t featureId;
    uint16_t rewardRowId;
    uint16_t spare1;
    int32_t scriptId;

    static void RegisterClass(Runtime::ClassBuilder<FeatureMenuRow>& builder);
};
static_assert(sizeof(FeatureMenuRow) == 20, "the row's bytes are the row on file");
