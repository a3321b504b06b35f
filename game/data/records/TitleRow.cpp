/*
 * Registers the nine fields of a title row with the class builder in the order the struct declares
 * them; a field left out here would stay unregistered.
 */
#include "game/data/records/TitleRow.h"

#include "game/data/records/RecordConventions.h"

void TitleRow::RegisterClass(Runtime::ClassBuilder<TitleRow>& builder)
{
    RECORD_FIELD(builder, TitleRow, id);
    RECORD_FIELD(builder, TitleRow, value2);
    RECORD_FIELD(builder, TitleRow, value3);
    RECORD_FIELD(builder, TitleRow, value4);
    RECORD_FIELD(builder, TitleRow, value5);
    RECORD_FIELD(builder, TitleRow, value6);
    RECORD_FIELD(builder, TitleRow, value7);
    RECORD_FIELD(builder, TitleRow, colorCode);
    RECORD_FIELD(builder, TitleRow, value9);
}
