/*
 * Lights the slot board's badge on the main screen window only while feature 33 is open and the
 * slot board's notice is set; without the window or its badge object the call changes nothing.
 */
#include "game/features/mainscreen/MainScreenMgr.h"

#include "engine/scripting/api/core/GameObject.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/mainscreen/views/MainHudWindow.h"
#include "game/features/slotboard/SlotBoardMgr.h"

void MainScreenMgr::RefreshSlotBoardBadge()
{
    MainHudWindow* window = nullptr;
    if (!UIMgr::HasInstance() || !UIMgr::get_Instance()->TryGetWindow(kMainScreenWindow, window))
        return;
    NuvraEngine::GameObject* badge = window->slotBoardBadge;
    if (!NuvraEngine::Object::op_Implicit(badge))
        return;
    badge->SetActive(!GameUtil::IsFeatureClosed(kSlotBoardFeature, false) && SlotBoardMgr::get_Instance()->IsNoticeSet());
}
