// OwnedTemplateRules: what features compute from the owned-template table.
// - Levels in use: the leading entries of a level table's levels whose value1 is not 0.
// - The scaled count of a feature: with B the value7 of the template whose secondKey is 4 (20
//   when that is 0 or there is none), n = floor(max((a - B) / B, 0) + 15), times 1.2 when b is at
//   least the team's sum, times 0.9 when b is below 0.8 of it, rounded down; single-precision
//   arithmetic in that order. Static; main thread.
#pragma once

#include <cstdint>

class DataMgr;
struct TemplateLevelRow;

class OwnedTemplateRules
{
public:
    static constexpr uint16_t kBaseSecondKey = 4;
    static constexpr float kDefaultBase = 20.0f;

    static int32_t LevelsInUse(const TemplateLevelRow& row);
    // NullReferenceException before the owned-template table is stored.
    static int32_t ScaledCount(const DataMgr& data, float a, float b, float teamSum);
};
