/*
 * Registers the single byte that makes up an option-switch row.
 */
#include "game/data/records/OptionSwitchRow.h"

#include "game/data/records/RecordConventions.h"

void OptionSwitchRow::RegisterClass(Runtime::ClassBuilder<OptionSwitchRow>& builder)
{
    RECORD_FIELD(builder, OptionSwitchRow, optionId);
}
