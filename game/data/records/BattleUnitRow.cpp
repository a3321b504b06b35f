/*
 * Sets up a battle unit row with its skill slots, collects the slots' values as referenced ids and
 * registers the fields. Init must come before GetReferencedIds, which reads the array that Init
 * allocates.
 */
#include "game/data/records/BattleUnitRow.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"

void UnitSkillEntry::RegisterClass(Runtime::ClassBuilder<UnitSkillEntry>& builder)
{
    RECORD_FIELD(builder, UnitSkillEntry, skillId);
    RECORD_FIELD(builder, UnitSkillEntry, skillByte);
    RECORD_FIELD(builder, UnitSkillEntry, skillValue);
}

void BattleUnitRow::Init(int32_t)
{
    *this = BattleUnitRow{};
    // Follows the reset, which leaves skills null. Each row gets its own array here, but later
    // copies of the row share it.
    skills = System::ArrayOf<UnitSkillEntry>::New(kSkillCount);
}

System::ArrayOf<uint32_t>* BattleUnitRow::GetReferencedIds()
{
    // Holds the skills array through a Ref while the result is allocated and filled.
    const Runtime::Ref<System::ArrayOf<UnitSkillEntry>> slots(skills);
    auto* ids = System::ArrayOf<uint32_t>::New(kSkillCount);
    // The bound is the constant, not the array's length, so slots past the tenth would be ignored.
    // Position i of the result belongs to slot i: if only slot 2 has a value, say 40, the result
    // is 0, 0, 40 and then seven zeros.
    for (int32_t i = 0; i < kSkillCount; ++i)
        ids->At(i) = slots->At(i).skillValue;
    return ids;
}

void BattleUnitRow::RegisterClass(Runtime::ClassBuilder<BattleUnitRow>& builder)
{
    // Marks the row as a source of referenced ids; GetReferencedIds above is the method that goes
    // with it.
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, BattleUnitRow, id);
    RECORD_FIELD(builder, BattleUnitRow, value2);
    RECORD_FIELD(builder, BattleUnitRow, value3);
    RECORD_FIELD(builder, BattleUnitRow, value4);
    RECORD_FIELD(builder, BattleUnitRow, value5);
    RECORD_FIELD(builder, BattleUnitRow, factorId);
    RECORD_FIELD(builder, BattleUnitRow, attributeSetA);
    RECORD_FIELD(builder, BattleUnitRow, attributeSetB);
    RECORD_FIELD(builder, BattleUnitRow, value9);
    RECORD_FIELD(builder, BattleUnitRow, value10);
    RECORD_FIELD(builder, BattleUnitRow, value11);
    RECORD_FIELD(builder, BattleUnitRow, value12);
    RECORD_FIELD(builder, BattleUnitRow, value13);
    RECORD_FIELD_LENGTH(builder, BattleUnitRow, skills, kSkillCount);
}
