/*
 * Gives slot records their unset starting values and registers their fields. A group allocates its
 * pairs and then runs each pair's Init, since a newly made array does not call it.
 */
#include "game/data/records/SlotGroupEntry.h"

#include "game/data/records/GameConst.h"
#include "game/data/records/RecordConventions.h"

void SlotBytePair::Init(int32_t)
{
    byteA = kUnset;
    byteB = kUnset;
}

void SlotBytePair::RegisterClass(Runtime::ClassBuilder<SlotBytePair>& builder)
{
    RECORD_FIELD(builder, SlotBytePair, byteA);
    RECORD_FIELD(builder, SlotBytePair, byteB);
}

void SlotMarkEntry::Init(int32_t)
{
    word = 0;
    byteA = 0;
    // The one field that starts at 255; zeroing the record instead of calling Init would lose
    // this.
    byteB = 255;
}

void SlotMarkEntry::RegisterClass(Runtime::ClassBuilder<SlotMarkEntry>& builder)
{
    RECORD_FIELD(builder, SlotMarkEntry, word);
    RECORD_FIELD(builder, SlotMarkEntry, byteA);
    RECORD_FIELD(builder, SlotMarkEntry, byteB);
}

void SlotGroupEntry::Init(int32_t)
{
    value = -1;
    pairs = System::ArrayOf<SlotBytePair>::New(GameConst::SlotPairCount);
    // The reference makes Init write into the array's own elements; a copy would leave the pairs
    // as allocated.
    for (SlotBytePair& pair : *pairs)
        pair.Init(0);
}

void SlotGroupEntry::RegisterClass(Runtime::ClassBuilder<SlotGroupEntry>& builder)
{
    RECORD_FIELD(builder, SlotGroupEntry, value);
    RECORD_FIELD(builder, SlotGroupEntry, pairs);
}
