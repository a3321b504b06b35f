/*
 * Prepares a text record with empty strings and describes its fields, giving the name and the
 * three long texts their declared lengths.
 */
#include "game/data/records/DetailTextInfo.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

void DetailTextInfo::Init(int32_t)
{
    *this = DetailTextInfo{};
    // The reset above leaves the four string pointers null, so they are set after it. Code reading
    // a record that was initialised but not yet filled then meets empty texts instead of null.
    name = System::String::GetEmpty();
    text1 = System::String::GetEmpty();
    text2 = System::String::GetEmpty();
    text3 = System::String::GetEmpty();
}

void DetailTextInfo::RegisterClass(Runtime::ClassBuilder<DetailTextInfo>& builder)
{
    RECORD_FIELD(builder, DetailTextInfo, id);
    // The name has its own limit of 16; the other three texts share kTextLength.
    RECORD_FIELD_LENGTH(builder, DetailTextInfo, name, kNameLength);
    RECORD_FIELD(builder, DetailTextInfo, value3);
    RECORD_FIELD(builder, DetailTextInfo, value4);
    RECORD_FIELD(builder, DetailTextInfo, value5);
    RECORD_FIELD_LENGTH(builder, DetailTextInfo, text1, kTextLength);
    RECORD_FIELD_LENGTH(builder, DetailTextInfo, text2, kTextLength);
    RECORD_FIELD_LENGTH(builder, DetailTextInfo, text3, kTextLength);
    RECORD_FIELD(builder, DetailTextInfo, flag);
    RECORD_FIELD(builder, DetailTextInfo, value10);
}
