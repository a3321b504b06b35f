// Test support: the timed gifts' two tier rows in the data manager: the gift tier of thresholds
// 5, 10, 20, 30, 60 minutes with flags 501-505, the final tier of names 600-605 and flags 700-705.
#pragma once

#include "game/data/DataMgr.h"
#include "game/data/records/TemplateLevelRow.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

inline void StoreTimedGiftTiers(uint16_t giftTier, uint16_t finalTier)
{
    auto* rows = System::ArrayOf<TemplateLevelRow>::New(2);
    const uint32_t thresholds[5] = {5, 10, 20, 30, 60};
    for (int32_t r = 0; r < 2; ++r)
    {
        TemplateLevelRow& row = rows->Data()[r];
        row.Init(0);
        row.id = r == 0 ? giftTier : finalTier;
        for (int32_t i = 0; i < 6; ++i)
        {
            TemplateLevelEntry& entry = row.levels->Data()[i];
            if (r == 0 && i < 5)
                entry = TemplateLevelEntry{thresholds[i], 0, 0, static_cast<uint16_t>(501 + i)};
            else if (r == 1)
                entry = TemplateLevelEntry{0, 600u + i, 0, static_cast<uint16_t>(700 + i)};
        }
    }
    DataMgr::get_Instance()->StoreTemplateLevelRows(rows);
}
