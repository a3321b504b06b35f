/*
 * Builds an empty exchange row and describes it and its requirement entries to the runtime. Init
 * replaces the whole row, so values must be filled in after it, not before.
 */
#include "game/data/records/ExchangeRow.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

void ExchangeRequirementEntry::RegisterClass(Runtime::ClassBuilder<ExchangeRequirementEntry>& builder)
{
    RECORD_FIELD(builder, ExchangeRequirementEntry, itemId);
    RECORD_FIELD(builder, ExchangeRequirementEntry, amount);
}

void ExchangeRow::Init(int32_t)
{
    *this = ExchangeRow{};
    // Allocated after the reset, which clears the pointer. Row equality compares this pointer and
    // not the entries, so two rows initialised separately are unequal even when all their numbers
    // match.
    requirements = System::ArrayOf<ExchangeRequirementEntry>::New(kRequirementCount);
}

void ExchangeRow::RegisterClass(Runtime::ClassBuilder<ExchangeRow>& builder)
{
    RECORD_FIELD(builder, ExchangeRow, id);
    RECORD_FIELD(builder, ExchangeRow, kind);
    RECORD_FIELD(builder, ExchangeRow, group);
    RECORD_FIELD(builder, ExchangeRow, value4);
    RECORD_FIELD(builder, ExchangeRow, value5);
    RECORD_FIELD(builder, ExchangeRow, value6);
    // The slot count is registered with the array; a row that needs fewer than four requirements
    // leaves item id 0 in the others.
    RECORD_FIELD_LENGTH(builder, ExchangeRow, requirements, kRequirementCount);
    RECORD_FIELD(builder, ExchangeRow, extraItemId);
    RECORD_FIELD(builder, ExchangeRow, extraAmount);
    RECORD_FIELD(builder, ExchangeRow, value10);
    RECORD_FIELD(builder, ExchangeRow, value11);
    RECORD_FIELD(builder, ExchangeRow, matchValue);
    RECORD_FIELD(builder, ExchangeRow, value13);
    RECORD_FIELD(builder, ExchangeRow, value14);
    RECORD_FIELD(builder, ExchangeRow, value15);
    RECORD_FIELD(builder, ExchangeRow, value16);
}
