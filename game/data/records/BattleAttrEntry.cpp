/*
 * Registers the fields of the battle code's small value structs, each in its own RegisterClass and
 * in declaration order. The structs don't refer to one another and hold numbers only, so a plain
 * copy of one is complete and shares nothing with its source.
 */
#include "game/data/records/BattleAttrEntry.h"

#include "game/data/records/RecordConventions.h"

// Three single bytes, so the struct has no padding and takes 3 bytes in memory.
void BattleTripleEntry::RegisterClass(Runtime::ClassBuilder<BattleTripleEntry>& builder)
{
    RECORD_FIELD(builder, BattleTripleEntry, valueA);
    RECORD_FIELD(builder, BattleTripleEntry, valueB);
    RECORD_FIELD(builder, BattleTripleEntry, valueC);
}

// The field widths account for kWireSize: five int32 make 20 bytes, attr6 to attr8 bring it to 26,
// attr9 and attr10 to 28, the eleven words attr11 to attr21 to 50, and the last two bytes to 52.
// Changing a field's type or adding one breaks that sum, so the constant, the struct and this list
// have to change together.
void BattleAttrEntry::RegisterClass(Runtime::ClassBuilder<BattleAttrEntry>& builder)
{
    RECORD_FIELD(builder, BattleAttrEntry, attr1);
    RECORD_FIELD(builder, BattleAttrEntry, attr2);
    RECORD_FIELD(builder, BattleAttrEntry, attr3);
    RECORD_FIELD(builder, BattleAttrEntry, attr4);
    RECORD_FIELD(builder, BattleAttrEntry, attr5);
    RECORD_FIELD(builder, BattleAttrEntry, attr6);
    RECORD_FIELD(builder, BattleAttrEntry, attr7);
    RECORD_FIELD(builder, BattleAttrEntry, attr8);
    RECORD_FIELD(builder, BattleAttrEntry, attr9);
    RECORD_FIELD(builder, BattleAttrEntry, attr10);
    RECORD_FIELD(builder, BattleAttrEntry, attr11);
    RECORD_FIELD(builder, BattleAttrEntry, attr12);
    RECORD_FIELD(builder, BattleAttrEntry, attr13);
    RECORD_FIELD(builder, BattleAttrEntry, attr14);
    RECORD_FIELD(builder, BattleAttrEntry, attr15);
    RECORD_FIELD(builder, BattleAttrEntry, attr16);
    RECORD_FIELD(builder, BattleAttrEntry, attr17);
    RECORD_FIELD(builder, BattleAttrEntry, attr18);
    RECORD_FIELD(builder, BattleAttrEntry, attr19);
    RECORD_FIELD(builder, BattleAttrEntry, attr20);
    RECORD_FIELD(builder, BattleAttrEntry, attr21);
    RECORD_FIELD(builder, BattleAttrEntry, attr22);
    RECORD_FIELD(builder, BattleAttrEntry, attr23);
}

// Five int32 of equal width, 20 bytes. A swap of two of them would still compile, so the names are
// all that tells them apart.
void BattleBaseValues::RegisterClass(Runtime::ClassBuilder<BattleBaseValues>& builder)
{
    RECORD_FIELD(builder, BattleBaseValues, base1);
    RECORD_FIELD(builder, BattleBaseValues, base2);
    RECORD_FIELD(builder, BattleBaseValues, base3);
    RECORD_FIELD(builder, BattleBaseValues, base4);
    RECORD_FIELD(builder, BattleBaseValues, base5);
}

// Twenty-five int32 of equal width, 100 bytes, with no array or count behind them: a further value
// needs both a member in the struct and a line here.
void BattleValueBlock::RegisterClass(Runtime::ClassBuilder<BattleValueBlock>& builder)
{
    RECORD_FIELD(builder, BattleValueBlock, value1);
    RECORD_FIELD(builder, BattleValueBlock, value2);
    RECORD_FIELD(builder, BattleValueBlock, value3);
    RECORD_FIELD(builder, BattleValueBlock, value4);
    RECORD_FIELD(builder, BattleValueBlock, value5);
    RECORD_FIELD(builder, BattleValueBlock, value6);
    RECORD_FIELD(builder, BattleValueBlock, value7);
    RECORD_FIELD(builder, BattleValueBlock, value8);
    RECORD_FIELD(builder, BattleValueBlock, value9);
    RECORD_FIELD(builder, BattleValueBlock, value10);
    RECORD_FIELD(builder, BattleValueBlock, value11);
    RECORD_FIELD(builder, BattleValueBlock, value12);
    RECORD_FIELD(builder, BattleValueBlock, value13);
    RECORD_FIELD(builder, BattleValueBlock, value14);
    RECORD_FIELD(builder, BattleValueBlock, value15);
    RECORD_FIELD(builder, BattleValueBlock, value16);
    RECORD_FIELD(builder, BattleValueBlock, value17);
    RECORD_FIELD(builder, BattleValueBlock, value18);
    RECORD_FIELD(builder, BattleValueBlock, value19);
    RECORD_FIELD(builder, BattleValueBlock, value20);
    RECORD_FIELD(builder, BattleValueBlock, value21);
    RECORD_FIELD(builder, BattleValueBlock, value22);
    RECORD_FIELD(builder, BattleValueBlock, value23);
    RECORD_FIELD(builder, BattleValueBlock, value24);
    RECORD_FIELD(builder, BattleValueBlock, value25);
}

// Both halves are signed; Clear puts them back to 0.
void BattleIntPairEntry::RegisterClass(Runtime::ClassBuilder<BattleIntPairEntry>& builder)
{
    RECORD_FIELD(builder, BattleIntPairEntry, first);
    RECORD_FIELD(builder, BattleIntPairEntry, second);
}
