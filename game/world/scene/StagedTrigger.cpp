/*
 * Sizes a trigger's stage array and gathers the ids the trigger refers to. SetStageCount comes
 * first and leaves the elements for its caller to fill; CollectIds then walks the trigger, its
 * stages and their marks, passing each value through one range filter. Collecting changes nothing
 * in the trigger, so it can be repeated after the stages change.
 */
#include "game/world/scene/StagedTrigger.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <vector>

namespace
{
constexpr uint32_t kFirstReferencedId = 20001;
constexpr uint32_t kLastReferencedId = 1000000;

// Both ends are kept: 20001 and 1000000 pass, 20000 and 0 do not. Repeated values stay repeated.
void KeepReferenced(std::vector<uint32_t>& ids, uint32_t value)
{
    if (value >= kFirstReferencedId && value <= kLastReferencedId)
        ids.push_back(value);
}
} // namespace

void TriggerStage::RegisterClass(Runtime::ClassBuilder<TriggerStage>& builder)
{
    builder.Field("stageValue", &TriggerStage::stageValue);
    builder.Field("marks", &TriggerStage::marks);
}

// A count of 3 gives four elements, 0 to 3; zero or a negative count gives one. The previous array
// is replaced, not extended.
void StagedTrigger::SetStageCount(int32_t count)
{
    stages = System::ArrayOf<TriggerStage*>::New(count < 0 ? 1 : count + 1);
}

System::ArrayOf<uint32_t>* StagedTrigger::CollectIds() const
{
    std::vector<uint32_t> ids;
    KeepReferenced(ids, idA);
    KeepReferenced(ids, idB);
    for (int32_t s = 0; stages != nullptr && s < stages->GetLength(); ++s)
    {
        const TriggerStage* stage = stages->At(s);
        // Covers element 0 as well as a stage that has not been filled in.
        if (stage == nullptr)
            continue;
        KeepReferenced(ids, stage->stageValue);
        for (int32_t m = 0; stage->marks != nullptr && m < stage->marks->GetLength(); ++m)
            KeepReferenced(ids, stage->marks->At(m).markValue);
    }
    if (ids.empty())
        return nullptr;
    auto* array = System::ArrayOf<uint32_t>::New(static_cast<int32_t>(ids.size()));
    for (int32_t i = 0; i < array->GetLength(); ++i)
        array->At(i) = ids[static_cast<size_t>(i)];
    return array;
}

void StagedTrigger::RegisterClass(Runtime::ClassBuilder<StagedTrigger>& builder)
{
    builder.Field("id", &StagedTrigger::id);
    builder.Field("idA", &StagedTrigger::idA);
    builder.Field("idB", &StagedTrigger::idB);
    builder.Field("minLevel", &StagedTrigger::minLevel);
    builder.Field("keyC", &StagedTrigger::keyC);
    builder.Field("doneFlag", &StagedTrigger::doneFlag);
    builder.Field("requiredFlag", &StagedTrigger::requiredFlag);
    builder.Field("stages", &StagedTrigger::stages);
}
