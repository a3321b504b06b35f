/*
 * Looks up windows 15, 16 and 18 for the entry lists and registers the entry windows' classes with
 * the runtime. The lookups hold no state: each hands a reference owned by EntryListMgr to its
 * CachedWindow template, and the template argument fixes the class asked for. The registration
 * fills one game image, partly by direct calls and partly through the register functions of the
 * tabs and pages, which all receive that image.
 */
#include "game/features/entries/views/EntryWindows.h"

#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/views/LevelUpTab.h"
#include "game/features/entries/views/MaterialSlots.h"
#include "game/features/entries/views/RecycleWindow.h"
#include "game/features/entries/views/StarUpTab.h"
#include "game/features/entries/views/TitleUpTab.h"
#include "game/features/entries/views/UnitInfoWindow.h"
#include "game/features/entries/views/UnitListWindow.h"
#include "game/features/entries/views/UnitRecyclePage.h"
#include "game/features/entries/views/UnitTitleBonusWindow.h"
#include "game/features/entries/views/UnitTrainingWindow.h"
#include "game/features/entries/views/UnitUpgradeWindow.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

UnitTrainingWindow* EntryWindow15()
{
    return EntryListMgr::CachedWindow<UnitTrainingWindow>(EntryListMgr::get_Instance()->CachedWindow15());
}

UnitListWindow* EntryWindow16() { return EntryListMgr::CachedWindow<UnitListWindow>(EntryListMgr::get_Instance()->CachedWindow16()); }

RecycleWindow* EntryWindow18() { return EntryListMgr::CachedWindow<RecycleWindow>(EntryListMgr::get_Instance()->CachedWindow18()); }

void RegisterEntryWindowClasses()
{
    // A plain flag without a lock, so calls must stay on one thread.
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work starts, so a call made from inside one of the register functions would
    // return at once instead of registering twice.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<UnitTrainingWindow, WindowBase>(game, "", "UnitTrainingWindow");
    Runtime::RegisterClass<UnitListWindow, WindowBase>(game, "", "UnitListWindow");
    RegisterUnitListClasses(game);
    // Structs held by value go through RegisterValueType and name no base class, unlike the
    // windows and closures around them.
    Runtime::RegisterValueType<TabSlotWidgets>(game, "", "TabSlotWidgets");
    Runtime::RegisterValueType<IconSlotWidgets>(game, "", "IconSlotWidgets");
    RegisterUnitInfoClasses(game);
    Runtime::RegisterClass<RecycleWindow, WindowBase>(game, "", "RecycleWindow");
    RegisterRecyclePageClasses(game);
    Runtime::RegisterValueType<RecycleCellWidgets>(game, "", "RecycleCellWidgets");
    Runtime::RegisterValueType<RecycleTraySlot>(game, "", "RecycleTraySlot");
    Runtime::RegisterClass<CellToggleClosure, System::Object>(game, "", "CellToggleClosure");
    Runtime::RegisterClass<TraySlotClosure, System::Object>(game, "", "TraySlotClosure");
    Runtime::RegisterClass<RecycleCellLine, NuvraEngine::MonoBehaviour>(game, "", "RecycleCellLine");
    Runtime::RegisterClass<RecycleTrayLine, NuvraEngine::MonoBehaviour>(game, "", "RecycleTrayLine");
    Runtime::RegisterClass<UnitUpgradeWindow, WindowBase>(game, "", "UnitUpgradeWindow");
    RegisterUnitUpgradeClasses(game);
    RegisterLevelUpTabClasses(game);
    RegisterTitleUpTabClasses(game);
    RegisterUnitTitleBonusClasses(game);
    RegisterStarUpTabClasses(game);
    RegisterMaterialSlotClasses(game);
}
