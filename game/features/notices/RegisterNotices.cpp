#include "game/features/notices/NoticeQueueMgr.h"
#include "game/features/notices/Window86Handlers.h"
#include "game/framework/SessionResetList.h"

namespace
{
void ResetNoticeQueue()
{
    if (NoticeQueueMgr::HasInstance())
        NoticeQueueMgr::get_Instance()->Reset();
}
} // namespace

// The notices managers' classes.
void RegisterNotices()
{
    RegisterNoticeQueueClasses();
    AddSessionResetStep({"NoticeQueueMgr::Reset", &ResetNoticeQueue, 24});
}

// Its message handlers, stored when the network client builds its handler table.
void RegisterNoticesHandlers()
{
    Window86Handlers::Register();
}
