#include "game/features/noticepages/NoticePageMgr.h"
#include "game/features/session/Group1Handlers.h"

namespace
{
void ShowNoticePagesAtLogin()
{
    NoticePageMgr::get_Instance()->ShowFrom(0);
}
} // namespace

// The notice pages.
void RegisterNoticepages()
{
    RegisterNoticePageClasses();
    // The notice pages are walked from page 0 at the end of every login's start steps.
    Group1Handlers::SetLoginEndHook(&ShowNoticePagesAtLogin);
}
