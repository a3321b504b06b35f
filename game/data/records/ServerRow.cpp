/*
 * Registers the fields of the server and notice records with the runtime, in declaration order;
 * the texts are registered as references to strings, next to the plain numbers.
 */
#include "game/data/records/ServerRow.h"

#include "game/data/records/RecordConventions.h"
#include "platform/runtime/System/String.h"

void ServerRow::RegisterClass(Runtime::ClassBuilder<ServerRow>& builder)
{
    RECORD_FIELD(builder, ServerRow, id);
    RECORD_FIELD(builder, ServerRow, state);
    RECORD_FIELD(builder, ServerRow, name);
    RECORD_FIELD(builder, ServerRow, host);
}

void NoticeRow::RegisterClass(Runtime::ClassBuilder<NoticeRow>& builder)
{
    RECORD_FIELD(builder, NoticeRow, key);
    RECORD_FIELD(builder, NoticeRow, text);
}
