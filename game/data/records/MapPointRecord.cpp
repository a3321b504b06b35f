#include "game/data/records/MapPointRecord.h"

#include "game/data/records/RecordConventions.h"

void MapPointRecord::RegisterClass(Runtime::ClassBuilder<MapPointRecord>& builder)
{
    RECORD_FIELD(builder, MapPointRecord, sceneId);
    RECORD_FIELD(builder, MapPointRecord, x);
    RECORD_FIELD(builder, MapPointRecord, y);
    RECORD_FIELD(builder, MapPointRecord, kind);
    RECORD_FIELD(builder, MapPointRecord, walkTarget);
}
