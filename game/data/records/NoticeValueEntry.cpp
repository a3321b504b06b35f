/*
 * Lists the seven integers of the notice entry for its class builder. Four 16-bit and three 32-bit
 * fields make 4 x 2 + 3 x 4 = 20 bytes with no padding between them.
 */
#include "game/data/records/NoticeValueEntry.h"

#include "game/data/records/RecordConventions.h"

void NoticeValueEntry::RegisterClass(Runtime::ClassBuilder<NoticeValueEntry>& builder)
{
    RECORD_FIELD(builder, NoticeValueEntry, a);
    RECORD_FIELD(builder, NoticeValueEntry, b);
    RECORD_FIELD(builder, NoticeValueEntry, c);
    RECORD_FIELD(builder, NoticeValueEntry, d);
    RECORD_FIELD(builder, NoticeValueEntry, e);
    RECORD_FIELD(builder, NoticeValueEntry, f);
    RECORD_FIELD(builder, NoticeValueEntry, g);
}
