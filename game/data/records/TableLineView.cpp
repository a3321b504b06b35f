#include "game/data/records/TableLineView.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

void TableLineView::Init(int32_t)
{
    *this = TableLineView{};
    // ItemCountEntry's initial value is its zero value.
    entries = System::ArrayOf<ItemCountEntry>::New(kEntryCount);
    text1 = System::String::GetEmpty();
    text2 = System::String::GetEmpty();
    text3 = System::String::GetEmpty();
}

void TableLineView::RegisterClass(Runtime::ClassBuilder<TableLineView>& builder)
{
    RECORD_FIELD(builder, TableLineView, index);
    RECORD_FIELD_LENGTH(builder, TableLineView, entries, kEntryCount);
    RECORD_FIELD(builder, TableLineView, text1);
    RECORD_FIELD(builder, TableLineView, text2);
    RECORD_FIELD(builder, TableLineView, text3);
    RECORD_FIELD(builder, TableLineView, value6);
}

void TextLineView::Init(int32_t)
{
    *this = TextLineView{};
    text = System::String::GetEmpty();
}

void TextLineView::RegisterClass(Runtime::ClassBuilder<TextLineView>& builder)
{
    RECORD_FIELD(builder, TextLineView, kind);
    RECORD_FIELD(builder, TextLineView, value);
    RECORD_FIELD_LENGTH(builder, TextLineView, text, kTextLength);
}
