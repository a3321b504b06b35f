#include "game/features/noticepages/NoticePageMgr.h"

// The notice pages.
void RegisterNoticepages()
{
    RegisterNoticePageClasses();
}
