#include "game/features/activities/views/Window48.h"
#include "game/features/battle/Group5Handlers.h"
#include "game/features/challenges/RepeatRunMgr.h"
#include "game/features/eventchains/views/Window60.h"

// The eventchains views' windows, panels and cells; window 60 follows the repeat runs' detail
// steps (window 48 after it) and redraws on a confirmed flag group (5/12) while it is shown.
void RegisterEventchainsViews()
{
    RegisterWindow60Classes();
    RepeatRunMgr::SetOtherWindowSteps(&Window60::RefreshIfShown, &Window48::RefreshIfShown);
    Group5Handlers::SetFlagGroupWindowRedraw([](WindowBase*) { Window60::RefreshIfShown(); });
}
