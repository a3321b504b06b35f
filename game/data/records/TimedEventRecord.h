// TimedEventRecord: one row of the time-limited event table, the fields in file order (unnamed
// ones keep their position). The event chains read the category-10 rows: their kind is
// chain * 10 + step. A missing id yields the zeroed record. A plain value.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct TimedEventRecord
{
    uint32_t id = 0;
    uint16_t value2 = 0;
    uint8_t category = 0;
    uint8_t kind = 0;
    uint32_t titleTextId = 0;
    uint32_t descTextId = 0;
    uint32_t chainTextId = 0;
    uint16_t value8 = 0;
    uint16_t value9 = 0;
    int32_t rewardId = 0;
    int32_t actionValue = 0;
    uint16_t value12 = 0;
    uint16_t value13 = 0;
    uint16_t value14 = 0;
    uint16_t value15 = 0;
    uint16_t minLevel = 0;
    uint8_t dailyLimit = 0;
    uint16_t counterKey = 0;
    uint8_t value19 = 0;
    uint8_t memberConditionType = 0;
    uint8_t memberConditionValue = 0;
    uint16_t requiredFlagA = 0;
    uint16_t doneFlag = 0;
    uint16_t chainDoneFlag = 0;
    uint32_t hintTextId = 0;
    uint16_t requiredFlagB = 0;
    uint32_t value27 = 0;
    uint8_t clientFilter = 0;

    bool operator==(const TimedEventRecord&) const = default;
    bool Equals(const TimedEventRecord& other) const { return *this == other; }
    static void RegisterClass(Runtime::ClassBuilder<TimedEventRecord>& builder)
    {
        builder.Field("id", &TimedEventRecord::id, Runtime::kFieldPublic);
        builder.Field("category", &TimedEventRecord::category, Runtime::kFieldPublic);
        builder.Field("kind", &TimedEventRecord::kind, Runtime::kFieldPublic);
    }
};
