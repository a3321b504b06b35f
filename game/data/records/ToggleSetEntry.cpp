/*
 * Puts the ten toggles into their default state and registers them one by one.
 */
#include "game/data/records/ToggleSetEntry.h"

#include "game/data/records/RecordConventions.h"

void ToggleSetEntry::Init(int32_t)
{
    // The argument plays no part, so Init and Reset leave identical records.
    Reset();
}

void ToggleSetEntry::Reset()
{
    // The defaults are mixed: toggles 1, 4 and 10 are off and the other seven on. A zeroed record
    // therefore differs from a reset one.
    toggle1 = 0;
    toggle2 = 1;
    toggle3 = 1;
    toggle4 = 0;
    toggle5 = 1;
    toggle6 = 1;
    toggle7 = 1;
    toggle8 = 1;
    toggle9 = 1;
    toggle10 = 0;
}

void ToggleSetEntry::RegisterClass(Runtime::ClassBuilder<ToggleSetEntry>& builder)
{
    RECORD_FIELD(builder, ToggleSetEntry, toggle1);
    RECORD_FIELD(builder, ToggleSetEntry, toggle2);
    RECORD_FIELD(builder, ToggleSetEntry, toggle3);
    RECORD_FIELD(builder, ToggleSetEntry, toggle4);
    RECORD_FIELD(builder, ToggleSetEntry, toggle5);
    RECORD_FIELD(builder, ToggleSetEntry, toggle6);
    RECORD_FIELD(builder, ToggleSetEntry, toggle7);
    RECORD_FIELD(builder, ToggleSetEntry, toggle8);
    RECORD_FIELD(builder, ToggleSetEntry, toggle9);
    RECORD_FIELD(builder, ToggleSetEntry, toggle10);
}
