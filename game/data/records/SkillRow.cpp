/*
 * Sets up a skill row, lists the ids it refers to, answers its flag tests and registers its
 * fields. The row itself is a value but its two arrays are held by pointer, so a plain copy of a
 * row shares them with the original.
 */
#include "game/data/records/SkillRow.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

void SkillPairEntry::RegisterClass(Runtime::ClassBuilder<SkillPairEntry>& builder)
{
    RECORD_FIELD(builder, SkillPairEntry, value1);
    RECORD_FIELD(builder, SkillPairEntry, value2);
}

void SkillRow::Init(int32_t)
{
    *this = SkillRow{};
    // Both arrays are made after the assignment, which nulls the pointers. Since equality compares
    // arrays by reference, two rows that each ran Init are unequal even with the same numbers in
    // them, while a copy equals its source until a field changes.
    pairs = System::ArrayOf<SkillPairEntry>::New(kPairCount);
    values25 = System::ArrayOf<uint32_t>::New(kValues25Count);
}

System::ArrayOf<uint32_t>* SkillRow::GetReferencedIds()
{
    // A new array per call, in a fixed order: nameText 10, descriptionText 11, extraText 0 and
    // value5 12 give {10, 11, 0, 12}. Callers that look up the ids have to expect the zeros.
    auto* ids = System::ArrayOf<uint32_t>::New(4);
    ids->At(0) = nameText;
    ids->At(1) = descriptionText;
    ids->At(2) = extraText;
    ids->At(3) = value5;
    return ids;
}

// The five tests read the flags word, not battleFlags, and differ just in the flag number they
// pass; HasRecordFlag decides which bit a number selects.
bool SkillRow::HasFlag1() const { return HasRecordFlag(flags, 1); }
bool SkillRow::HasFlag2() const { return HasRecordFlag(flags, 2); }
bool SkillRow::HasFlag3() const { return HasRecordFlag(flags, 3); }
bool SkillRow::HasFlag4() const { return HasRecordFlag(flags, 4); }
bool SkillRow::HasFlag5() const { return HasRecordFlag(flags, 5); }

void SkillRow::RegisterClass(Runtime::ClassBuilder<SkillRow>& builder)
{
    // Registers the interface for which GetReferencedIds supplies the ids.
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, SkillRow, id);
    RECORD_FIELD(builder, SkillRow, nameText);
    RECORD_FIELD(builder, SkillRow, descriptionText);
    RECORD_FIELD(builder, SkillRow, extraText);
    RECORD_FIELD(builder, SkillRow, value5);
    RECORD_FIELD(builder, SkillRow, value6);
    RECORD_FIELD(builder, SkillRow, value7);
    RECORD_FIELD(builder, SkillRow, value8);
    RECORD_FIELD(builder, SkillRow, category);
    RECORD_FIELD(builder, SkillRow, value10);
    RECORD_FIELD(builder, SkillRow, value11);
    RECORD_FIELD(builder, SkillRow, value12);
    RECORD_FIELD(builder, SkillRow, battleFlags);
    RECORD_FIELD(builder, SkillRow, value14);
    RECORD_FIELD(builder, SkillRow, value15);
    RECORD_FIELD(builder, SkillRow, requiredValue);
    RECORD_FIELD(builder, SkillRow, value17);
    RECORD_FIELD(builder, SkillRow, value18);
    RECORD_FIELD(builder, SkillRow, value19);
    RECORD_FIELD(builder, SkillRow, value20);
    // The two arrays are registered with the lengths Init allocates, 5 pairs here and 2 numbers in
    // values25, so a change of either constant reaches both places.
    RECORD_FIELD_LENGTH(builder, SkillRow, pairs, kPairCount);
    RECORD_FIELD(builder, SkillRow, value22);
    RECORD_FIELD(builder, SkillRow, value23);
    RECORD_FIELD(builder, SkillRow, iconNumber);
    RECORD_FIELD_LENGTH(builder, SkillRow, values25, kValues25Count);
    RECORD_FIELD(builder, SkillRow, effectId);
    RECORD_FIELD(builder, SkillRow, value27);
    RECORD_FIELD(builder, SkillRow, flags);
}
