/*
 * Prepares and registers three records nested in one another: the view holds an info, which holds
 * a detail. Each outer Init runs the Init of the record inside it, so one call on the view
 * allocates the detail's array too.
 */
#include "game/data/records/ListEntryInfo.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

void ListEntryDetail::Init(int32_t)
{
    *this = ListEntryDetail{};
    values = System::ArrayOf<uint32_t>::New(kValueCount);
}

void ListEntryDetail::RegisterClass(Runtime::ClassBuilder<ListEntryDetail>& builder)
{
    RECORD_FIELD(builder, ListEntryDetail, kind);
    RECORD_FIELD(builder, ListEntryDetail, value2);
    RECORD_FIELD(builder, ListEntryDetail, value3);
    RECORD_FIELD_LENGTH(builder, ListEntryDetail, values, kValueCount);
}

void ListEntryInfo::Init(int32_t)
{
    ListEntryDetail initialDetail{};
    // The detail is built in a local and copied in after the reset, which would otherwise null its
    // values pointer. The copy takes over the same array.
    initialDetail.Init(0);
    *this = ListEntryInfo{};
    detail = initialDetail;
    text = System::String::GetEmpty();
}

void ListEntryInfo::RegisterClass(Runtime::ClassBuilder<ListEntryInfo>& builder)
{
    RECORD_FIELD(builder, ListEntryInfo, id);
    RECORD_FIELD(builder, ListEntryInfo, detail);
    RECORD_FIELD(builder, ListEntryInfo, value3);
    RECORD_FIELD(builder, ListEntryInfo, text);
}

void ListEntryView::Init(int32_t)
{
    ListEntryInfo initialInfo{};
    // Gives the nested info its own empty text and its three values; the view's text below is a
    // separate field.
    initialInfo.Init(0);
    *this = ListEntryView{};
    info = initialInfo;
    text = System::String::GetEmpty();
}

void ListEntryView::RegisterClass(Runtime::ClassBuilder<ListEntryView>& builder)
{
    RECORD_FIELD(builder, ListEntryView, value1);
    RECORD_FIELD(builder, ListEntryView, info);
    RECORD_FIELD_LENGTH(builder, ListEntryView, text, kTextLength);
    RECORD_FIELD(builder, ListEntryView, flag);
}
