/*
 * Hands the rules one table of callbacks, so code at the data level can ask about scripts, battle
 * and screens without including those features. Each callback reads the live state when it is
 * called; nothing is captured at install time.
 */
#include "game/world/startup/GameRuleWiring.h"

#include "game/data/rules/GameRuleUtil.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/mainscreen/views/MainHudWindow.h"
#include "game/features/stepchain/StepChainMgr.h"
#include "game/script/EventScriptMgr.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"

void InstallGameRuleSources()
{
    GameRuleSources sources;
    // A run in progress holds the player, as does a run paused for its staged scene.
    sources.scriptHoldsPlayer = [] {
        if (!EventScriptMgr::HasInstance())
            return false;
        const EventScriptMgr* scripts = EventScriptMgr::get_Instance();
        return scripts->IsRunning() || scripts->IsPaused();
    };
    // Without a manager the answer is false, and get_Instance is not reached; the script and
    // alternative mode sources do the same.
    sources.inBattle = [] { return BattleMgr::HasInstance() && BattleMgr::get_Instance()->IsInBattle(); };
    sources.altModeOn = [] { return StepChainMgr::HasInstance() && StepChainMgr::get_Instance()->IsAltMode(); };
    sources.mainScreenMode = [] { return MainHudWindow::screenMode; };
    sources.uiAsset = &UIMgr::GetCachedAsset;
    sources.unitIcon = &GameUtil::GetUnitIcon;
    GameRuleUtil::SetSources(sources);
}
