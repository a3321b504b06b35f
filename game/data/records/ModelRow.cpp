/*
 * Lists the seventeen fields of ModelRow for its class builder, in the order the struct declares
 * them. All of them are plain integers, so the row needs no Init: value-initializing it, as Clear
 * does, already gives the complete zero row.
 */
#include "game/data/records/ModelRow.h"

#include "game/data/records/RecordConventions.h"

void ModelRow::RegisterClass(Runtime::ClassBuilder<ModelRow>& builder)
{
    RECORD_FIELD(builder, ModelRow, id);
    RECORD_FIELD(builder, ModelRow, kind);
    RECORD_FIELD(builder, ModelRow, variant);
    RECORD_FIELD(builder, ModelRow, value4);
    RECORD_FIELD(builder, ModelRow, value5);
    RECORD_FIELD(builder, ModelRow, value6);
    RECORD_FIELD(builder, ModelRow, value7);
    RECORD_FIELD(builder, ModelRow, value8);
    RECORD_FIELD(builder, ModelRow, value9);
    RECORD_FIELD(builder, ModelRow, value10);
    RECORD_FIELD(builder, ModelRow, value11);
    RECORD_FIELD(builder, ModelRow, value12);
    RECORD_FIELD(builder, ModelRow, portraitIcon);
    RECORD_FIELD(builder, ModelRow, soundId);
    RECORD_FIELD(builder, ModelRow, altSoundId);
    RECORD_FIELD(builder, ModelRow, value16);
    RECORD_FIELD(builder, ModelRow, value17);
}
