/*
 * Initialises and registers two message records and the views that wrap them. Each Init zeroes the
 * whole record first and then fills in what must not stay null or zeroed. A view runs its record's
 * Init on a local and copies the result in.
 */
#include "game/data/records/ValueSetInfo.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

void KeyValueEntry::RegisterClass(Runtime::ClassBuilder<KeyValueEntry>& builder)
{
    RECORD_FIELD(builder, KeyValueEntry, key);
    RECORD_FIELD(builder, KeyValueEntry, value);
}

void ValueSetInfo::Init(int32_t)
{
    // Prepared in a local because the assignment below wipes detail along with everything else;
    // setting it earlier in place would lose it.
    ListEntryDetail initialDetail{};
    initialDetail.Init(0);
    *this = ValueSetInfo{};
    detail = initialDetail;
    // Needed after the wipe, which leaves pairs null.
    pairs = System::ArrayOf<KeyValueEntry>::New(kPairCount);
}

void ValueSetInfo::RegisterClass(Runtime::ClassBuilder<ValueSetInfo>& builder)
{
    RECORD_FIELD(builder, ValueSetInfo, kind);
    RECORD_FIELD(builder, ValueSetInfo, value2);
    RECORD_FIELD(builder, ValueSetInfo, value3);
    RECORD_FIELD(builder, ValueSetInfo, value4);
    RECORD_FIELD(builder, ValueSetInfo, detail);
    RECORD_FIELD_LENGTH(builder, ValueSetInfo, pairs, kPairCount);
}

void ValueSetView::Init(int32_t)
{
    ValueSetInfo initialInfo{};
    initialInfo.Init(0);
    *this = ValueSetView{};
    // This copies the pairs pointer, not the array. The view ends up holding the array that
    // initialInfo allocated, and no second one is made.
    info = initialInfo;
}

void ValueSetView::RegisterClass(Runtime::ClassBuilder<ValueSetView>& builder)
{
    RECORD_FIELD(builder, ValueSetView, value1);
    RECORD_FIELD(builder, ValueSetView, info);
    RECORD_FIELD(builder, ValueSetView, flag);
}

void NamedValueSetInfo::Init(int32_t)
{
    *this = NamedValueSetInfo{};
    // The zeroed record holds null strings, so both texts are replaced by the empty string.
    name = System::String::GetEmpty();
    text = System::String::GetEmpty();
    pairs = System::ArrayOf<KeyValueEntry>::New(kPairCount);
}

void NamedValueSetInfo::RegisterClass(Runtime::ClassBuilder<NamedValueSetInfo>& builder)
{
    RECORD_FIELD(builder, NamedValueSetInfo, id);
    RECORD_FIELD(builder, NamedValueSetInfo, value2);
    RECORD_FIELD(builder, NamedValueSetInfo, value3);
    // The two texts are registered with limits of 16 and 50 characters, pairs with a count of 4
    // elements.
    RECORD_FIELD_LENGTH(builder, NamedValueSetInfo, name, kNameLength);
    RECORD_FIELD_LENGTH(builder, NamedValueSetInfo, text, kTextLength);
    RECORD_FIELD_LENGTH(builder, NamedValueSetInfo, pairs, kPairCount);
}

void NamedValueSetView::Init(int32_t)
{
    NamedValueSetInfo initialInfo{};
    initialInfo.Init(0);
    *this = NamedValueSetView{};
    info = initialInfo;
}

void NamedValueSetView::RegisterClass(Runtime::ClassBuilder<NamedValueSetView>& builder)
{
    RECORD_FIELD(builder, NamedValueSetView, value1);
    RECORD_FIELD(builder, NamedValueSetView, info);
    RECORD_FIELD(builder, NamedValueSetView, flag);
}
