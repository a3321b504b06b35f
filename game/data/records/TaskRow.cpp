#include "game/data/records/TaskRow.h"

#include "game/data/records/RecordConventions.h"

void TaskRow::RegisterClass(Runtime::ClassBuilder<TaskRow>& builder)
{
    RECORD_FIELD(builder, TaskRow, id);
    RECORD_FIELD(builder, TaskRow, value2);
    RECORD_FIELD(builder, TaskRow, value3);
    RECORD_FIELD(builder, TaskRow, value4);
    RECORD_FIELD(builder, TaskRow, value5);
    RECORD_FIELD(builder, TaskRow, value6);
    RECORD_FIELD(builder, TaskRow, value7);
    RECORD_FIELD(builder, TaskRow, conditionKind);
    RECORD_FIELD(builder, TaskRow, value9);
    RECORD_FIELD(builder, TaskRow, value10);
    RECORD_FIELD(builder, TaskRow, value11);
    RECORD_FIELD(builder, TaskRow, value12);
    RECORD_FIELD(builder, TaskRow, value13);
    RECORD_FIELD(builder, TaskRow, value14);
    RECORD_FIELD(builder, TaskRow, value15);
}
