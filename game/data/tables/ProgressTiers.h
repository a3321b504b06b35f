// ProgressTiers: the tiered progression's two lists as its feature manager builds them from the
// progress-step table (rows copied in table order): a tier entry (tier index = tier - 1,
// tierValue) for each row whose tier index differs from the previous row's (so a tier in two
// separated runs has two entries), and a step entry (position in the rows, tier index,
// stepValue) for every row. Next step: the row of id current step + 1. Main thread.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

class DataMgr;
struct ProgressStepRow;

struct ProgressTierEntry
{
    int32_t tierIndex;
    uint32_t tierValue;

    bool operator==(const ProgressTierEntry&) const = default;
    bool Equals(const ProgressTierEntry& other) const { return *this == other; }
    static void RegisterClass(Runtime::ClassBuilder<ProgressTierEntry>& builder);
};

struct ProgressStepEntry
{
    int32_t position;
    int32_t tierIndex;
    uint32_t stepValue;

    bool operator==(const ProgressStepEntry&) const = default;
    bool Equals(const ProgressStepEntry& other) const { return *this == other; }
    static void RegisterClass(Runtime::ClassBuilder<ProgressStepEntry>& builder);
};

namespace Runtime
{
class Image;
}

// Registers the value types of the table rules (and the player data they read); later calls do
// nothing.
void RegisterTableRuleClasses(Runtime::Image* image);

class ProgressTiers
{
public:
    // NullReferenceException when the table is not stored.
    static void Build(const DataMgr& data, System::Collections::Generic::List<ProgressTierEntry>*& tiers,
                      System::Collections::Generic::List<ProgressStepEntry>*& steps);
    static ProgressStepRow NextStep(const DataMgr& data, uint16_t currentStep);
};
