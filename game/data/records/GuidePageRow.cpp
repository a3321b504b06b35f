/*
 * Gathers a guide page's separate fields into arrays for its callers and registers the row's
 * fields and its interface. Both getters build a new array on each call, so a caller that changes
 * the array leaves the row as it was.
 */
#include "game/data/records/GuidePageRow.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"
#include "platform/runtime/System/String.h"

// The array has exactly one element even when value5 is 0, so a reader has to expect a zero id.
System::ArrayOf<uint32_t>* GuidePageRow::GetReferencedIds()
{
    auto* ids = System::ArrayOf<uint32_t>::New(1);
    ids->At(0) = value5;
    return ids;
}

System::ArrayOf<System::String*>* GuidePageRow::GetTexts() const
{
    // Puts the separately named fields into an indexable list, so text3 ends up at index 2. Only
    // pointers are copied; the strings are shared with the row. If kTextCount were raised without
    // adding names here, the extra places would be null.
    System::String* const texts[kTextCount] = {text1, text2, text3, text4, text5,
                                               text6, text7, text8, text9, text10};
    auto* result = System::ArrayOf<System::String*>::New(kTextCount);
    for (int32_t i = 0; i < kTextCount; ++i)
        result->At(i) = texts[i];
    return result;
}

void GuidePageRow::RegisterClass(Runtime::ClassBuilder<GuidePageRow>& builder)
{
    // Declares the row as a source of referenced ids, the role GetReferencedIds serves.
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, GuidePageRow, id);
    // One registered field that itself holds a pair.
    RECORD_FIELD(builder, GuidePageRow, match);
    RECORD_FIELD(builder, GuidePageRow, value3);
    RECORD_FIELD(builder, GuidePageRow, value4);
    RECORD_FIELD(builder, GuidePageRow, value5);
    RECORD_FIELD(builder, GuidePageRow, value6);
    RECORD_FIELD(builder, GuidePageRow, value7);
    RECORD_FIELD(builder, GuidePageRow, value8);
    RECORD_FIELD(builder, GuidePageRow, value9);
    RECORD_FIELD(builder, GuidePageRow, value10);
    RECORD_FIELD(builder, GuidePageRow, value11);
    RECORD_FIELD(builder, GuidePageRow, value12);
    RECORD_FIELD(builder, GuidePageRow, value13);
    RECORD_FIELD(builder, GuidePageRow, value14);
    RECORD_FIELD(builder, GuidePageRow, value15);
    RECORD_FIELD(builder, GuidePageRow, value16);
    RECORD_FIELD(builder, GuidePageRow, value17);
    RECORD_FIELD(builder, GuidePageRow, value18);
    RECORD_FIELD(builder, GuidePageRow, value19);
    RECORD_FIELD(builder, GuidePageRow, value20);
    RECORD_FIELD(builder, GuidePageRow, value21);
    RECORD_FIELD(builder, GuidePageRow, value22);
    // The numbers in the field names follow the position in this list: nextId is the 23rd field,
    // between value22 and value24.
    RECORD_FIELD(builder, GuidePageRow, nextId);
    RECORD_FIELD(builder, GuidePageRow, value24);
    RECORD_FIELD(builder, GuidePageRow, text1);
    RECORD_FIELD(builder, GuidePageRow, text2);
    RECORD_FIELD(builder, GuidePageRow, text3);
    RECORD_FIELD(builder, GuidePageRow, text4);
    RECORD_FIELD(builder, GuidePageRow, text5);
    RECORD_FIELD(builder, GuidePageRow, text6);
    RECORD_FIELD(builder, GuidePageRow, text7);
    RECORD_FIELD(builder, GuidePageRow, text8);
    RECORD_FIELD(builder, GuidePageRow, text9);
    RECORD_FIELD(builder, GuidePageRow, text10);
}
