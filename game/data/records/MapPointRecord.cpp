/*
 * Registers the fields of a world-map point with its class builder, one entry per member in
 * declaration order; the record holds only numbers, so a plain assignment copies it whole and
 * nothing needs allocating.
 */
#include "game/data/records/MapPointRecord.h"

#include "game/data/records/RecordConventions.h"

void MapPointRecord::RegisterClass(Runtime::ClassBuilder<MapPointRecord>& builder)
{
    RECORD_FIELD(builder, MapPointRecord, sceneId);
    RECORD_FIELD(builder, MapPointRecord, x);
    RECORD_FIELD(builder, MapPointRecord, y);
    RECORD_FIELD(builder, MapPointRecord, kind);
    RECORD_FIELD(builder, MapPointRecord, walkTarget);
    RECORD_FIELD(builder, MapPointRecord, iconNumber);
    RECORD_FIELD(builder, MapPointRecord, firstValue);
    RECORD_FIELD(builder, MapPointRecord, secondValue);
    RECORD_FIELD(builder, MapPointRecord, labelFlag);
    RECORD_FIELD(builder, MapPointRecord, labelTextId);
    RECORD_FIELD(builder, MapPointRecord, nameTextId);
}
