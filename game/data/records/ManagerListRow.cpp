/*
 * Answers the referenced ids of two row types and registers their fields. Both RegisterClass
 * methods declare the interface that their GetReferencedIds fulfils, as the structs have no base
 * class to state it.
 */
#include "game/data/records/ManagerListRow.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"

// The ids are value3 and value11, in that order. Both are stored unfiltered, so a row with value3
// = 5 and value11 = 0 gives {5, 0}, not a shorter array.
System::ArrayOf<uint32_t>* ManagerListRow::GetReferencedIds()
{
    auto* ids = System::ArrayOf<uint32_t>::New(2);
    ids->At(0) = value3;
    ids->At(1) = value11;
    return ids;
}

void ManagerListRow::RegisterClass(Runtime::ClassBuilder<ManagerListRow>& builder)
{
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, ManagerListRow, id);
    RECORD_FIELD(builder, ManagerListRow, value2);
    RECORD_FIELD(builder, ManagerListRow, value3);
    RECORD_FIELD(builder, ManagerListRow, value4);
    RECORD_FIELD(builder, ManagerListRow, value5);
    RECORD_FIELD(builder, ManagerListRow, value6);
    RECORD_FIELD(builder, ManagerListRow, value7);
    RECORD_FIELD(builder, ManagerListRow, value8);
    RECORD_FIELD(builder, ManagerListRow, value9);
    RECORD_FIELD(builder, ManagerListRow, value10);
    RECORD_FIELD(builder, ManagerListRow, value11);
    RECORD_FIELD(builder, ManagerListRow, value12);
    RECORD_FIELD(builder, ManagerListRow, value13);
}

// The row's text field is its one referenced id. A zero text still gives an array of one element,
// {0}, never null.
System::ArrayOf<uint32_t>* NoticeTextRow::GetReferencedIds()
{
    auto* ids = System::ArrayOf<uint32_t>::New(1);
    ids->At(0) = text;
    return ids;
}

void NoticeTextRow::RegisterClass(Runtime::ClassBuilder<NoticeTextRow>& builder)
{
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, NoticeTextRow, id);
    RECORD_FIELD(builder, NoticeTextRow, text);
    RECORD_FIELD(builder, NoticeTextRow, parameter);
}
