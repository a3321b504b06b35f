/*
 * Registers the id, the attributes and the kind of an attribute set, one by one in declaration
 * order.
 */
#include "game/data/records/AttributeSetRow.h"

#include "game/data/records/RecordConventions.h"

// The attributes differ in width: 1, 2, 4 and 5 have 32 bits, 9 and 10 have 8, the others 16. The
// field widths add up to 51 bytes, but alignment makes the struct larger (attr1 starts at offset
// 4, not 2), so packed bytes can't be copied over it whole.
void AttributeSetRow::RegisterClass(Runtime::ClassBuilder<AttributeSetRow>& builder)
{
    RECORD_FIELD(builder, AttributeSetRow, id);
    RECORD_FIELD(builder, AttributeSetRow, attr1);
    RECORD_FIELD(builder, AttributeSetRow, attr2);
    RECORD_FIELD(builder, AttributeSetRow, attr3);
    RECORD_FIELD(builder, AttributeSetRow, attr4);
    RECORD_FIELD(builder, AttributeSetRow, attr5);
    RECORD_FIELD(builder, AttributeSetRow, attr6);
    RECORD_FIELD(builder, AttributeSetRow, attr7);
    RECORD_FIELD(builder, AttributeSetRow, attr8);
    RECORD_FIELD(builder, AttributeSetRow, attr9);
    RECORD_FIELD(builder, AttributeSetRow, attr10);
    RECORD_FIELD(builder, AttributeSetRow, attr11);
    RECORD_FIELD(builder, AttributeSetRow, attr12);
    RECORD_FIELD(builder, AttributeSetRow, attr13);
    RECORD_FIELD(builder, AttributeSetRow, attr14);
    RECORD_FIELD(builder, AttributeSetRow, attr15);
    RECORD_FIELD(builder, AttributeSetRow, attr16);
    RECORD_FIELD(builder, AttributeSetRow, attr17);
    RECORD_FIELD(builder, AttributeSetRow, attr18);
    RECORD_FIELD(builder, AttributeSetRow, attr19);
    RECORD_FIELD(builder, AttributeSetRow, attr20);
    RECORD_FIELD(builder, AttributeSetRow, attr21);
    RECORD_FIELD(builder, AttributeSetRow, kind);
}
