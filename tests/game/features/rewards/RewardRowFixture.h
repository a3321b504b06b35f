// Reward rows for the tests of the features that read them: each row's id with its (item id,
// amount) entries, stored in the data manager as its reward table (a row with no entries gets no
// entry array). Header only; main thread.
#pragma once

#include "game/data/DataMgr.h"
#include "game/data/records/RewardRecord.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

struct RewardRowFixture
{
    uint16_t id;
    std::initializer_list<std::pair<uint16_t, uint32_t>> items;
};

inline void StoreRewardRows(std::initializer_list<RewardRowFixture> rows)
{
    auto* records = System::ArrayOf<RewardRecord>::New(static_cast<int32_t>(rows.size()));
    int32_t r = 0;
    for (const RewardRowFixture& row : rows)
    {
        System::ArrayOf<QuestRewardEntry>* entries = nullptr;
        if (row.items.size() != 0)
        {
            entries = System::ArrayOf<QuestRewardEntry>::New(static_cast<int32_t>(row.items.size()));
            int32_t i = 0;
            for (const auto& [item, amount] : row.items)
                entries->At(i++) = QuestRewardEntry{item, amount, 0};
        }
        records->At(r++) = RewardRecord{row.id, entries};
    }
    DataMgr::get_Instance()->StoreRewardRecords(records);
}
