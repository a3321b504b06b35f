// UpgradeCostRow: the materials (four CostItemEntry) of one upgrade level. A plain value.
#pragma once

#include "game/data/records/CostItemEntry.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct UpgradeCostRow
{
    static constexpr int32_t kMaterialCount = 4;

    uint8_t level;
    uint16_t value2;
    System::ArrayOf<CostItemEntry>* materials;

    static void RegisterClass(Runtime::ClassBuilder<UpgradeCostRow>& builder);
};
