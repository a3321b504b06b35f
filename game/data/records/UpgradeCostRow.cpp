/*
 * Registers one upgrade level's cost row; its materials array is registered together with its
 * fixed count of four entries.
 */
#include "game/data/records/UpgradeCostRow.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

void UpgradeCostRow::RegisterClass(Runtime::ClassBuilder<UpgradeCostRow>& builder)
{
    RECORD_FIELD(builder, UpgradeCostRow, level);
    RECORD_FIELD(builder, UpgradeCostRow, value2);
    RECORD_FIELD_LENGTH(builder, UpgradeCostRow, materials, kMaterialCount);
}
