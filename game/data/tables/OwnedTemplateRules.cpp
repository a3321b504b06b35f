/*
 * Two independent calculations over template data, both without side effects.
 */
#include "game/data/tables/OwnedTemplateRules.h"

#include "game/data/DataMgr.h"
#include "game/data/records/OwnedTemplateRow.h"
#include "game/data/records/TemplateLevelRow.h"

#include <algorithm>
#include <cmath>

int32_t OwnedTemplateRules::LevelsInUse(const TemplateLevelRow& row)
{
    if (row.levels == nullptr)
        return 0;
    int32_t count = 0;
    // The length test must come first, as a full array has no zero entry to stop at. Values 3, 1,
    // 0, 2 count as 2.
    while (count < row.levels->GetLength() && row.levels->Data()[count].value1 != 0)
        ++count;
    return count;
}

int32_t OwnedTemplateRules::ScaledCount(const DataMgr& data, float a, float b, float teamSum)
{
    const uint8_t value7 = data.FindOwnedTemplateBySecondKey(kBaseSecondKey).value7;
    const float base = value7 != 0 ? static_cast<float>(value7) : kDefaultBase;
    // With base 20 and a = 50 this is floor(1.5 + 15) = 16. If b reaches the team's sum, 19.2
    // becomes 19; with b = 70 against a sum of 100, 14.4 becomes 14.
    float n = std::floor(std::max((a - base) / base, 0.0f) + 15.0f);
    if (b >= teamSum)
        n *= 1.2f;
    if (b < 0.8f * teamSum)
        n *= 0.9f;
    return static_cast<int32_t>(std::floor(n));
}
