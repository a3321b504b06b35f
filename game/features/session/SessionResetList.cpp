/*
 * Supplies the session's own steps of the logout reset as a table of name, function and order
 * number, and hands them to the shared reset list. A step either rebuilds a singleton, so that its
 * state starts anew, or clears a manager that stays in place. The goodbye is numbered before the
 * stopping of the routines and the renewal of the player data.
 */
#include "game/features/session/SessionResetList.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/CoroutineMgr.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/account/AccountStore.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/featurestate/FeatureStateMgr.h"
#include "game/features/notices/Window86QueueMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/session/SessionMgr.h"
#include "game/features/tapgame/TapEventMgr.h"


namespace
{
// Destroys the singleton and creates its successor at once. Pointers taken from get_Instance
// before the call must not be used afterwards.
template <class T>
void Renew()
{
    T::DestroyInstance();
    T::get_Instance();
}

// The chat keeps its manager; its reset does not read the stored block list again.
void ResetChat()
{
    ChatMgr::get_Instance()->Reset();
}

void ClearQuickStartFlag()
{
    AccountStore::get_Instance()->SetIssuedAccountFlag(0);
}

// The reset is itself called from the logout routine; the steps after this one belong to the same
// running call and still follow.
void StopRoutines()
{
    CoroutineMgr::StopAll();
}

void ReturnToMainScreen()
{
    UIMgr* ui = UIMgr::get_Instance();
    if (NuvraEngine::Object::op_Implicit(ui))
        ui->ReturnToMainScreen();
}

// The player's own data; the chosen server is the device's, not the account's, and stays.
void ResetPlayerData()
{
    // Read before Renew, which discards the instance holding it: with server 7 selected, 7 is
    // copied out, the data is rebuilt, and 7 is set on the new instance.
    const uint16_t server = PlayerDataMgr::get_Instance()->GetSelectedServer();
    Renew<PlayerDataMgr>();
    PlayerDataMgr::get_Instance()->SetSelectedServer(server);
}

void ResetBattle()
{
    // A component singleton: only one that exists has a battle to reset.
    if (BattleMgr::HasInstance())
        BattleMgr::get_Instance()->ResetBattle();
}

void ClearTapGameAndQueue()
{
    TapEventMgr::get_Instance()->Clear();
    Window86QueueMgr::get_Instance()->Reset();
}

void ClearWaits()
{
    RequestWaitMgr::get_Instance()->ClearAll();
}

const SessionResetStep kSteps[] = {
    {"AccountStore quick-start flag", &ClearQuickStartFlag, 1},
    {"SessionMgr::SendLogout", &SessionMgr::SendLogout, 2},
    {"CoroutineMgr::StopAll", &StopRoutines, 3},
    {"UIMgr::ReturnToMainScreen", &ReturnToMainScreen, 4},
    {"PlayerDataMgr", &ResetPlayerData, 6},
    {"PaidActionMgr", &Renew<PaidActionMgr>, 8},
    {"SceneMgr", &Renew<SceneMgr>, 9},
    {"FeatureStateMgr", &Renew<FeatureStateMgr>, 12},
    {"BattleMgr", &ResetBattle, 14},
    {"ChatMgr::Reset", &ResetChat, 26},
    {"TapEventMgr::Clear and Window86QueueMgr::Reset", &ClearTapGameAndQueue},
    {"RequestWaitMgr::ClearAll", &ClearWaits, 42},
};
} // namespace

void AddSessionOwnResetSteps()
{
    for (const SessionResetStep& step : kSteps)
        AddSessionResetStep(step);
}
