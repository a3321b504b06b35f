#include "game/features/notices/NoticeQueueMgr.h"

// The notices managers' classes.
void RegisterNotices()
{
    RegisterNoticeQueueClasses();
}
