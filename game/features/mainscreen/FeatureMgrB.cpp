/*
 * Forwards the main screen's request and tick to the activity page's manager and keeps no state
 * itself.
 */
#include "game/features/mainscreen/FeatureMgrB.h"

#include "game/features/activitypage/ActivityPageMgr.h"

void FeatureMgrB::Request(int32_t kind)
{
    ActivityPageMgr::get_Instance()->OpenActivity(kind);
}

void FeatureMgrB::Tick(NuvraEngine::GameObject* root, NuvraEngine::UI::Text* text)
{
    ActivityPageMgr::get_Instance()->UpdateCountdown(root, text);
}
