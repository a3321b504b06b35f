/*
 * Gives the two bonus rows their starting state and describes their fields to the runtime's class
 * builder. Init makes the arrays with the same count constants that RegisterClass passes as field
 * lengths, so changing a constant moves both together. BonusEffectRow also hands out its text ids
 * through GetReferencedIds.
 */
#include "game/data/records/BonusEffectRow.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

void BonusEffectRow::Init(int32_t)
{
    *this = BonusEffectRow{};
    // The reset above leaves values and bonuses null, so the arrays must be made after it; the
    // other order would drop them.
    values = System::ArrayOf<uint16_t>::New(kValueCount);
    bonuses = System::ArrayOf<AttributeBonusEntry>::New(kBonusCount);
}

System::ArrayOf<uint32_t>* BonusEffectRow::GetReferencedIds()
{
    // The result has two slots, name first; an unset id stays as 0 rather than shortening the
    // array.
    auto* ids = System::ArrayOf<uint32_t>::New(2);
    ids->At(0) = nameText;
    ids->At(1) = descriptionText;
    return ids;
}

void BonusEffectRow::RegisterClass(Runtime::ClassBuilder<BonusEffectRow>& builder)
{
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, BonusEffectRow, id);
    RECORD_FIELD(builder, BonusEffectRow, value2);
    RECORD_FIELD(builder, BonusEffectRow, nameText);
    RECORD_FIELD(builder, BonusEffectRow, descriptionText);
    RECORD_FIELD(builder, BonusEffectRow, value5);
    RECORD_FIELD_LENGTH(builder, BonusEffectRow, values, kValueCount);
    RECORD_FIELD(builder, BonusEffectRow, kind);
    RECORD_FIELD_LENGTH(builder, BonusEffectRow, bonuses, kBonusCount);
}

void TotalBonusRow::Init(int32_t)
{
    // There is no whole-row reset here, so a field added to TotalBonusRow needs its own line.
    threshold = 0;
    bonuses = System::ArrayOf<AttributeBonusEntry>::New(kBonusCount);
}

void TotalBonusRow::RegisterClass(Runtime::ClassBuilder<TotalBonusRow>& builder)
{
    RECORD_FIELD(builder, TotalBonusRow, threshold);
    RECORD_FIELD_LENGTH(builder, TotalBonusRow, bonuses, kBonusCount);
}
