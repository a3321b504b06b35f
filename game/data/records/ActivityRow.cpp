/*
 * Gives a new activity row its defaults, gathers the ids it refers to into one array, and
 * registers the row with the runtime. Registration also ties the row to IReferencedIdSource, the
 * interface that GetReferencedIds belongs to.
 */
#include "game/data/records/ActivityRow.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"

void ActivityRow::Init(int32_t)
{
    *this = ActivityRow{};
    // Has to follow the reset, which would set it back to 0.
    category = 1;
}

// Builds a new array on each call, so changing the result leaves the row alone. Unset ids are not
// left out: a row with only nameText 7 and trackText 9 gives 7, 0, 0, 9, 0, and a reader has to
// expect zeros.
System::ArrayOf<uint32_t>* ActivityRow::GetReferencedIds()
{
    auto* ids = System::ArrayOf<uint32_t>::New(5);
    ids->At(0) = nameText;
    ids->At(1) = value6;
    ids->At(2) = altNameText;
    ids->At(3) = trackText;
    ids->At(4) = trackText2;
    return ids;
}

void ActivityRow::RegisterClass(Runtime::ClassBuilder<ActivityRow>& builder)
{
    // The struct has no C++ base class; this line is what tells the runtime that the row
    // implements the interface.
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, ActivityRow, id);
    RECORD_FIELD(builder, ActivityRow, value2);
    RECORD_FIELD(builder, ActivityRow, category);
    RECORD_FIELD(builder, ActivityRow, kind);
    RECORD_FIELD(builder, ActivityRow, nameText);
    RECORD_FIELD(builder, ActivityRow, value6);
    RECORD_FIELD(builder, ActivityRow, altNameText);
    RECORD_FIELD(builder, ActivityRow, value8);
    RECORD_FIELD(builder, ActivityRow, value9);
    RECORD_FIELD(builder, ActivityRow, value10);
    RECORD_FIELD(builder, ActivityRow, value11);
    RECORD_FIELD(builder, ActivityRow, value12);
    RECORD_FIELD(builder, ActivityRow, value13);
    RECORD_FIELD(builder, ActivityRow, doneFlag);
    RECORD_FIELD(builder, ActivityRow, value15);
    RECORD_FIELD(builder, ActivityRow, requiredLevel);
    RECORD_FIELD(builder, ActivityRow, useLimit);
    RECORD_FIELD(builder, ActivityRow, counterSlot);
    RECORD_FIELD(builder, ActivityRow, value19);
    RECORD_FIELD(builder, ActivityRow, value20);
    RECORD_FIELD(builder, ActivityRow, value21);
    RECORD_FIELD(builder, ActivityRow, unlockFlag);
    RECORD_FIELD(builder, ActivityRow, requiredFlagA);
    RECORD_FIELD(builder, ActivityRow, requiredFlagB);
    RECORD_FIELD(builder, ActivityRow, trackText);
    RECORD_FIELD(builder, ActivityRow, requiredFlagC);
    RECORD_FIELD(builder, ActivityRow, trackText2);
    RECORD_FIELD(builder, ActivityRow, edition);
}
