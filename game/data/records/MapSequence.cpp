/*
 * Converts map sequences between the table row with its 30 fixed slots and the kept form, whose
 * array is only as long as its used steps. Both directions take their count from UsedSteps and
 * pass each step through MapSequenceStepEntry::Copy, so the two forms never share a values array.
 * The list constructor builds the kept form from objects that convert themselves to a step.
 */
#include "game/data/records/MapSequence.h"

#include "game/data/records/IMapSequenceStepSource.h"
#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Collections/Generic/List.h"

#include <algorithm>

void MapSequenceStepEntry::Init(int32_t)
{
    *this = MapSequenceStepEntry{};
    values = System::ArrayOf<int32_t>::New(kValueCount);
}

MapSequenceStepEntry MapSequenceStepEntry::Copy() const
{
    // This assignment copies the values pointer too, so the copy needs its own array before it is
    // returned; otherwise a change through one step would show in the other.
    MapSequenceStepEntry copy = *this;
    copy.values = System::ArrayOf<int32_t>::New(kValueCount);
    // Null values count as 0 entries and a longer array is cut: 4 entries give those 4 and then
    // six zeros, 12 entries lose the last two.
    const int32_t count = values == nullptr ? 0 : std::min(values->GetLength(), kValueCount);
    std::copy_n(values != nullptr ? values->Data() : nullptr, count, copy.values->Data());
    return copy;
}

void MapSequenceStepEntry::RegisterClass(Runtime::ClassBuilder<MapSequenceStepEntry>& builder)
{
    RECORD_FIELD(builder, MapSequenceStepEntry, value1);
    RECORD_FIELD(builder, MapSequenceStepEntry, value2);
    RECORD_FIELD(builder, MapSequenceStepEntry, value3);
    RECORD_FIELD(builder, MapSequenceStepEntry, value4);
    RECORD_FIELD(builder, MapSequenceStepEntry, value5);
    RECORD_FIELD(builder, MapSequenceStepEntry, value6);
    RECORD_FIELD(builder, MapSequenceStepEntry, value7);
    RECORD_FIELD(builder, MapSequenceStepEntry, value8);
    RECORD_FIELD(builder, MapSequenceStepEntry, value9);
    RECORD_FIELD(builder, MapSequenceStepEntry, value10);
    RECORD_FIELD(builder, MapSequenceStepEntry, value11);
    RECORD_FIELD(builder, MapSequenceStepEntry, value12);
    RECORD_FIELD(builder, MapSequenceStepEntry, value13);
    RECORD_FIELD(builder, MapSequenceStepEntry, value14);
    RECORD_FIELD_LENGTH(builder, MapSequenceStepEntry, values, kValueCount);
}

namespace
{
// The used count cut to 0..limit and to the steps present.
int32_t UsedSteps(int32_t count, System::ArrayOf<MapSequenceStepEntry>* steps, int32_t limit)
{
    // Null steps count as 0 present. With a limit of 30, a count of 35 over 30 steps gives 30, 5
    // over 3 steps gives 3, and -1 gives 0, so callers can index each step below the result.
    const int32_t present = steps == nullptr ? 0 : steps->GetLength();
    return std::clamp(count, 0, std::min(present, limit));
}
} // namespace

MapSequence::MapSequence(const MapSequenceRow& row) : value1(row.value1), id(row.id)
{
    const int32_t count = UsedSteps(row.stepCount, row.steps, MapSequenceRow::kStepSlots);
    steps = System::ArrayOf<MapSequenceStepEntry>::New(count);
    for (int32_t i = 0; i < count; ++i)
        steps->At(i) = row.steps->At(i).Copy();
}

MapSequence::MapSequence(uint16_t value1, uint16_t id, System::Collections::Generic::List<System::Object*>* sources)
    : value1(value1), id(id)
{
    // No limit of 30 applies here; a longer list is kept whole and is cut only when the sequence
    // is turned into a MapSequenceRow.
    const int32_t count = Runtime::Ref<System::Collections::Generic::List<System::Object*>>(sources)->GetCount();
    steps = System::ArrayOf<MapSequenceStepEntry>::New(count);
    for (int32_t i = 0; i < count; ++i)
    {
        System::Object* object = (*sources)[i];
        if (object == nullptr)
            Runtime::ThrowNullReference();
        auto* source = dynamic_cast<IMapSequenceStepSource*>(object);
        if (source == nullptr)
            Runtime::ThrowInvalidCast();
        steps->At(i) = source->ToStepEntry().Copy();
    }
}

void MapSequence::RegisterClass(Runtime::ClassBuilder<MapSequence>& builder)
{
    RECORD_FIELD(builder, MapSequence, value1);
    RECORD_FIELD(builder, MapSequence, id);
    RECORD_FIELD(builder, MapSequence, steps);
}

MapSequenceRow::MapSequenceRow(const MapSequence& sequence) : value1(sequence.value1), id(sequence.id)
{
    // With kStepSlots passed as the count, the array length decides: 12 steps give 12, 40 give 30,
    // null gives 0.
    stepCount = UsedSteps(kStepSlots, sequence.steps, kStepSlots);
    steps = System::ArrayOf<MapSequenceStepEntry>::New(kStepSlots);
    for (int32_t i = 0; i < kStepSlots; ++i)
    {
        // Unused slots need Init because a zeroed step still has a null values pointer.
        if (i < stepCount)
            steps->At(i) = sequence.steps->At(i).Copy();
        else
            steps->At(i).Init(0);
    }
}

void MapSequenceRow::RegisterClass(Runtime::ClassBuilder<MapSequenceRow>& builder)
{
    RECORD_FIELD(builder, MapSequenceRow, value1);
    RECORD_FIELD(builder, MapSequenceRow, id);
    RECORD_FIELD(builder, MapSequenceRow, stepCount);
    RECORD_FIELD_LENGTH(builder, MapSequenceRow, steps, kStepSlots);
}
