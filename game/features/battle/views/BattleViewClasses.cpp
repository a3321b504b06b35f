/*
 * Makes the battle's view classes known to the runtime, then connects them to the battle rules.
 * RegisterBattleViewClasses runs its body once, registering the classes before it installs the
 * window class, the unit-placed hook and LoadingScreenBusy, so the rules reach the views through
 * what is installed here.
 */
#include "game/features/battle/BattleScriptHooks.h"
#include "game/features/battle/BattleStartRoutine.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/battle/views/BattleUnitCard.h"
#include "game/features/battle/views/BattleUnitMarker.h"
#include "game/features/battle/views/BattleWindow.h"
#include "game/features/battle/views/MarkedLineCell.h"
#include "game/features/battle/views/SlotIndicator.h"
#include "game/features/requests/views/LoadingWindow.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"

namespace
{
// The loading screen is busy while a loaded, live window 4 still loads its picture.
bool LoadingScreenBusy()
{
    UIMgr* ui = UIMgr::HasInstance() ? UIMgr::get_Instance() : nullptr;
    // A missing or destroyed UI manager counts as not busy, as does a missing screen below.
    if (!NuvraEngine::Object::op_Implicit(ui))
        return false;
    LoadingWindow* screen = nullptr;
    if (!ui->TryGetWindow<LoadingWindow>(BattleStartRoutine::kLoadingWindowId, screen) ||
        !NuvraEngine::Object::op_Implicit(screen))
        return false;
    return screen->IsBusy();
}
} // namespace

void RegisterBattleViewClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations run, so a nested call returns at once instead of registering
    // everything twice.
    s_Registered = true;
    RegisterBattleClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<BattleWindow, WindowBase>(game, "", "BattleWindow");
    RegisterBattleWindowClasses();
    RegisterMarkedLineCellClasses();
    Runtime::RegisterClass<BattleUnitCard, CachedBehaviour>(game, "", "BattleUnitCard");
    Runtime::RegisterClass<BattleUnitMarker, CachedBehaviour>(game, "", "BattleUnitMarker");
    Runtime::RegisterClass<SlotIndicator, CachedBehaviour>(game, "", "SlotIndicator");
    BattleMgr::SetBattleWindowClass(Runtime::ClassOf<BattleWindow>());
    // An own unit placed on the field gets its marker on the battle window.
    BattleMgr::SetUnitPlacedHook([](BattleManData* unit) {
        // The window is looked up at each call, not captured, since it need not exist when the
        // hook is installed; when the cast gives null, no marker is added.
        if (auto* window = Runtime::As<BattleWindow>(BattleMgr::get_Instance()->GetBattleWindow()))
            window->AddUnitMarker(unit);
    });
    BattleStartRoutine::SetScreenBusy(&LoadingScreenBusy);
}
