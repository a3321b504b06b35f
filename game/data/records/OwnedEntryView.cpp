/*
 * Clears a flat view record while keeping one of its numbers, and lists its 44 fields for the
 * class builder. Clear is therefore not the same as assigning a new value: a record that was used
 * before may still carry a nonzero int2 afterwards.
 */
#include "game/data/records/OwnedEntryView.h"

#include "game/data/records/RecordConventions.h"

// Resets everything except int2. With word1 = 5, int1 = 9 and int2 = 7, the result is word1 = 0,
// int1 = 0 and int2 = 7.
void OwnedEntryView::Clear()
{
    // Must be read before the assignment below, which zeroes int2 with the rest. Another field
    // that has to survive needs the same save and restore, while any other new field is reset
    // without a change here.
    const int32_t kept = int2;
    *this = OwnedEntryView{};
    int2 = kept;
}

// The numbers in the names count per prefix and not by position: int1 and int2 come between word5
// and word6, and int5 between word33 and word34.
void OwnedEntryView::RegisterClass(Runtime::ClassBuilder<OwnedEntryView>& builder)
{
    RECORD_FIELD(builder, OwnedEntryView, word1);
    RECORD_FIELD(builder, OwnedEntryView, word2);
    RECORD_FIELD(builder, OwnedEntryView, word3);
    RECORD_FIELD(builder, OwnedEntryView, word4);
    RECORD_FIELD(builder, OwnedEntryView, word5);
    RECORD_FIELD(builder, OwnedEntryView, int1);
    RECORD_FIELD(builder, OwnedEntryView, int2);
    RECORD_FIELD(builder, OwnedEntryView, word6);
    RECORD_FIELD(builder, OwnedEntryView, int3);
    RECORD_FIELD(builder, OwnedEntryView, int4);
    RECORD_FIELD(builder, OwnedEntryView, word7);
    RECORD_FIELD(builder, OwnedEntryView, word8);
    RECORD_FIELD(builder, OwnedEntryView, word9);
    RECORD_FIELD(builder, OwnedEntryView, byte1);
    RECORD_FIELD(builder, OwnedEntryView, byte2);
    RECORD_FIELD(builder, OwnedEntryView, word10);
    RECORD_FIELD(builder, OwnedEntryView, word11);
    RECORD_FIELD(builder, OwnedEntryView, word12);
    RECORD_FIELD(builder, OwnedEntryView, word13);
    RECORD_FIELD(builder, OwnedEntryView, word14);
    RECORD_FIELD(builder, OwnedEntryView, word15);
    RECORD_FIELD(builder, OwnedEntryView, word16);
    RECORD_FIELD(builder, OwnedEntryView, word17);
    RECORD_FIELD(builder, OwnedEntryView, word18);
    RECORD_FIELD(builder, OwnedEntryView, word19);
    RECORD_FIELD(builder, OwnedEntryView, word20);
    RECORD_FIELD(builder, OwnedEntryView, word21);
    RECORD_FIELD(builder, OwnedEntryView, word22);
    RECORD_FIELD(builder, OwnedEntryView, word23);
    RECORD_FIELD(builder, OwnedEntryView, word24);
    RECORD_FIELD(builder, OwnedEntryView, word25);
    RECORD_FIELD(builder, OwnedEntryView, word26);
    RECORD_FIELD(builder, OwnedEntryView, word27);
    RECORD_FIELD(builder, OwnedEntryView, word28);
    RECORD_FIELD(builder, OwnedEntryView, word29);
    RECORD_FIELD(builder, OwnedEntryView, word30);
    RECORD_FIELD(builder, OwnedEntryView, word31);
    RECORD_FIELD(builder, OwnedEntryView, word32);
    RECORD_FIELD(builder, OwnedEntryView, word33);
    RECORD_FIELD(builder, OwnedEntryView, int5);
    RECORD_FIELD(builder, OwnedEntryView, word34);
    RECORD_FIELD(builder, OwnedEntryView, word35);
    RECORD_FIELD(builder, OwnedEntryView, word36);
    RECORD_FIELD(builder, OwnedEntryView, word37);
}
