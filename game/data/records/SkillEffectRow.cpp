/*
 * Allocates a skill's effect entries and registers both the entry and the row that holds them. The
 * entries live in one array of values, so they exist as soon as the array does and need no Init of
 * their own.
 */
#include "game/data/records/SkillEffectRow.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

void SkillEffectEntry::RegisterClass(Runtime::ClassBuilder<SkillEffectEntry>& builder)
{
    RECORD_FIELD(builder, SkillEffectEntry, kind);
    RECORD_FIELD(builder, SkillEffectEntry, param1);
    RECORD_FIELD(builder, SkillEffectEntry, param2);
    RECORD_FIELD(builder, SkillEffectEntry, param3);
    RECORD_FIELD(builder, SkillEffectEntry, param4);
    RECORD_FIELD(builder, SkillEffectEntry, param5);
}

void SkillEffectRow::Init(int32_t)
{
    id = 0;
    effects = System::ArrayOf<SkillEffectEntry>::New(kEffectCount);
}

void SkillEffectRow::RegisterClass(Runtime::ClassBuilder<SkillEffectRow>& builder)
{
    RECORD_FIELD(builder, SkillEffectRow, id);
    // kEffectCount sets both this registered length and the allocation in Init, so the two change
    // together.
    RECORD_FIELD_LENGTH(builder, SkillEffectRow, effects, kEffectCount);
}
