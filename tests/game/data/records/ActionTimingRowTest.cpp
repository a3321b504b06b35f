#include "game/data/records/ActionTimingRow.h"

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
System::ArrayOf<uint8_t>* Codes(const std::vector<uint8_t>& codes)
{
    auto* array = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(codes.size()));
    for (size_t i = 0; i < codes.size(); ++i)
        array->At(static_cast<int32_t>(i)) = codes[i];
    return array;
}

ActionTimingRow Timing()
{
    ActionTimingRow row{};
    row.Init(0);
    row.id = 5;
    row.durations->Add(12, {12, 1.5f});
    row.durations->Add(2, {2, 0.25f});
    row.durations->Add(3, {3, 4.0f});
    return row;
}
} // namespace

TEST(ActionTimingRowTest, SequencesAddPairTimingsWhereTheNextCodeDiffersAndIsTimed)
{
    const ActionTimingRow row = Timing();
    struct
    {
        std::vector<uint8_t> codes;
        float seconds;
    } const cases[] = {
        {{1, 2, 2}, 1.5f + 0.25f + 0.25f}, // pair 12, then 2 (next equal), then 2 (last)
        {{2, 3}, 0.25f + 4.0f},            // pair 23 untimed: the code's own duration
        {{9}, 0.0f},                       // an untimed code adds nothing
        {{}, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(row.GetSequenceSeconds(Codes(c.codes)), c.seconds) << c.codes.size();
    // The zeroed row of an absent actor times nothing.
    const ActionTimingRow absent{};
    EXPECT_EQ(absent.GetSequenceSeconds(Codes({1, 2})), 0.0f);
}
