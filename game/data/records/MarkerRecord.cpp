/*
 * Sets a marker's defaults and registers the marker and small flag records. Unlike a cleared
 * SmallFlagRecord, a marker after Init is not all zero, so resetting one by plain zeroing would
 * give a different state.
 */
#include "game/data/records/MarkerRecord.h"

#include "game/data/records/RecordConventions.h"
#include "game/framework/ColorTable.h"
#include "platform/runtime/System/String.h"

void MarkerRecord::Init(int32_t)
{
    id = 0;
    position = NuvraEngine::Vector2{0.0f, 0.0f};
    color = NuvraEngine::Color32::FromColor(ColorTable::Entry(0));
    // The texts start as empty string objects and not as null, so code that reads a fresh marker's
    // texts meets no null pointer.
    textA = System::String::GetEmpty();
    textB = System::String::GetEmpty();
    byteA = 255;
    byteB = 1;
}

void MarkerRecord::RegisterClass(Runtime::ClassBuilder<MarkerRecord>& builder)
{
    RECORD_FIELD(builder, MarkerRecord, id);
    RECORD_FIELD(builder, MarkerRecord, position);
    RECORD_FIELD(builder, MarkerRecord, color);
    RECORD_FIELD(builder, MarkerRecord, textA);
    RECORD_FIELD(builder, MarkerRecord, textB);
    RECORD_FIELD(builder, MarkerRecord, byteA);
    RECORD_FIELD(builder, MarkerRecord, byteB);
}

void SmallFlagRecord::RegisterClass(Runtime::ClassBuilder<SmallFlagRecord>& builder)
{
    RECORD_FIELD(builder, SmallFlagRecord, byteA);
    RECORD_FIELD(builder, SmallFlagRecord, word);
    RECORD_FIELD(builder, SmallFlagRecord, byteB);
    RECORD_FIELD(builder, SmallFlagRecord, flag);
}
