// The demo's script assembly: its entry point (kScriptAssemblyEntryPoint) registers the demo's
// classes (the update counters and the falling cube's watcher, the UI's loggers, the window
// demo's and the prompts demo's, the navigation demo's, the event-script demo's, the session demo's, the walking demo's
// and the IMGUI panel's classes), its scene-start hooks (the demo's UI, its windows, its 2D physics
// corner, its navigation walker, its event script, the session demo, its walking main actor, its
// IMGUI panel, its network game when the options ask for one, its terrain reporter, its hinged
// cube, its procedural reporter, its lineup stage, its prompts when the options ask for them,
// its bag when -window opens window 71, its shop with window 80, its player card when -window or
// the scenario opens window 108, its units when -window opens window 15, its character when the run opens window 131, then its
// scripted screenshot), the window bench's list window and the game's overlay windows
// (which the player's -window opens from the demo's window bundle), and the source of
// its behaviours' counts for the player's summary. The game session's run (a game host given)
// keeps the event system, the UI manager, the session, the walking main actor and the reporters,
// and leaves the engine demo's canvas, its windows 20 and 21, its 2D physics corner, navigation
// walker, GI, event script, IMGUI panel, hinged cube, lineup stage and webcam screen out, as does a
// run that opens the game's windows (which keeps the demo's fillings of the windows it opens); its last
// scene-start hook switches the engine demo's showcase objects off (those the demo data tags
// kDemoShowcaseTag) and draws the ground's terrain without its trees and grass, so that the scene
// shows the game's stages only. Built into the loadable module the demo data ships.
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/modules/terrain/Terrain.h"
#include "engine/scripting/ScriptAssemblyModules.h"
#include "engine/scripting/api/core/GameObject.h"
#include "game/features/achievements/views/AchievementPanel.h"
#include "game/features/badges/Window113Mgr.h"
#include "game/features/badges/views/Window113.h"
#include "game/features/challenges/RepeatRunMgr.h"
#include "game/features/challenges/views/StageMapWindow.h"
#include "game/features/debug/views/DebugPanelWindow.h"
#include "game/features/entries/views/EntryWindows.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/guild/views/MemberGroupActivityLines.h"
#include "game/features/guild/views/MemberGroupWindow.h"
#include "game/features/lineup/views/SlotItemTrainingWindow.h"
#include "game/features/modelplay/views/ModelPlayWindow.h"
#include "game/features/overlay/views/ActorBarSpawner.h"
#include "game/features/profile/views/PlayerInfoWindow.h"
#include "game/features/progress/views/ProgressGridWindow.h"
#include "game/features/settings/views/SettingsWindow.h"
#include "game/features/session/SessionMgr.h"
#include "game/world/model/SkeletonData.h"
#include "game/world/startup/GameSessionRun.h"
#include "game/world/startup/WorldStageStartup.h"
#include "tools/demo/DemoGI.h"
#include "tools/demo/DemoJoints.h"
#include "tools/demo/DemoNavigation.h"
#include "tools/demo/DemoNetwork.h"
#include "tools/demo/DemoPhysics2D.h"
#include "tools/demo/DemoAudio.h"
#include "tools/demo/DemoProcedural.h"
#include "tools/demo/DemoWebcam.h"
#include "tools/demo/DemoScripts.h"
#include "tools/demo/DemoTerrain.h"
#include "tools/demo/DemoUI.h"
#include "tools/demo/imgui/DemoIMGUI.h"
#include "tools/demo/lineup/DemoLineup.h"
#include "tools/demo/scripts/DemoEventScript.h"
#include "tools/demo/session/DemoSession.h"
#include "tools/demo/walk/DemoWalk.h"
#include "tools/demo/windows/DemoBag.h"
#include "tools/demo/windows/DemoPages.h"
#include "tools/demo/windows/DemoCatalog.h"
#include "tools/demo/windows/DemoCharacterNodes.h"
#include "tools/demo/windows/DemoPlayerCard.h"
#include "tools/demo/windows/DemoPrompts.h"
#include "tools/demo/windows/DemoRecycle.h"
#include "tools/demo/windows/DemoShop.h"
#include "tools/demo/windows/DemoSlotItems.h"
#include "tools/demo/windows/DemoTraining.h"
#include "tools/demo/windows/DemoWindows.h"
#include "tools/windows/NoticeDialogClasses.h"
#include "tools/windows/MailContactLayouts.h"
#include "tools/windows/BenchListWindow.h"
#include "tools/windows/OpenedWindowClasses.h"
#include "platform/runtime/System/String.h"

namespace
{
// The game session's run (a game host given) shows the game's own screens only.
bool GameSession()
{
    return SessionMgr::GetGameHost() != nullptr;
}

// A run that shows the game's screens only: the game session's, or one that opens the game's
// windows (-window, a scenario's "window" lines).
bool GameScreens()
{
    return GameSession() || GameScreensOnly();
}

bool StartDemoWindowsAtSceneStart(std::string&)
{
    StartDemoWindows(!GameScreens());
    return true;
}

// The game's scene: the camera and the sky of the login, the ground the main actor walks on (its
// terrain drawn bare) and the battle's ground; the engine demo's showcase switched off.
bool ShowGameStagesOnly(std::string&)
{
    if (!GameScreens())
        return true;
    auto* showcase = NuvraEngine::GameObject::FindGameObjectsWithTag(System::String::NewUtf8(kDemoShowcaseTag));
    for (int32_t i = 0; showcase != nullptr && i < showcase->GetLength(); ++i)
        showcase->At(i)->SetActive(false);
    DynamicArray<Nuvra::Object*> terrains;
    FindObjectsOfClass(Nuvra::Terrain::kClassID, terrains, false);
    for (Nuvra::Object* terrain : terrains)
        static_cast<Nuvra::Terrain*>(terrain)->m_DrawTreesAndFoliage = false;
    return true;
}

// A part of the engine demo: left out of the runs of the game's screens.
template <bool (*start)(std::string&)>
bool EngineDemoPart(std::string& error)
{
    return GameScreens() || start(error);
}

// The demo's filling of a window the run opens: left out of the game session's run.
template <bool (*start)(std::string&)>
bool WindowDemoPart(std::string& error)
{
    return GameSession() || start(error);
}
} // namespace

extern "C" void NuvraRegisterScriptAssembly()
{
    RegisterDemoScripts();
    RegisterDemoUIScripts();
    RegisterDemoWindowScripts();
    RegisterDemoPhysics2DScripts();
    RegisterDemoNavigationScripts();
    RegisterDemoGIScripts();
    RegisterDemoEventScripts();
    RegisterDemoSessionScripts();
    RegisterDemoWalkScripts();
    RegisterDemoIMGUIScripts();
    RegisterDemoTerrainScripts();
    RegisterDemoNetworkScripts();
    RegisterDemoJointScripts();
    RegisterDemoProceduralScripts();
    RegisterDemoAudioScripts();
    RegisterDemoLineupScripts();
    // Windows 14, 42, 45 and 53 of the window bundle open without a game session too.
    RegisterPlayerInfoWindowClasses();
    RegisterSettingsClasses();
    RegisterRepeatRunClasses();
    RegisterStageWindowClasses();
    // Window 24 of the window bundle (with the entry windows' classes) too.
    RegisterEntryListClasses();
    RegisterEntryWindowClasses();
    // Window 29 of the window bundle (with the slot item windows' classes) too.
    RegisterSlotItemTrainingClasses();
    // Window 134 of the window bundle (the entry catalog over the shipped menu rows) too, with its
    // watcher when the run opens it.
    RegisterDemoCatalogScripts();
    RegisterDemoPromptScripts();
    // Window 71 of the window bundle, with the demo's bag when -window opens it.
    RegisterDemoBagScripts();
    // Window 18 of the window bundle, on its page screen, with the demo's units.
    RegisterDemoRecycleScripts();
    // Window 108 of the window bundle, with the demo's other player when -window opens it.
    RegisterDemoPlayerCardScripts();
    // Window 110 of the window bundle.
    RegisterModelPlayWindowClasses();
    // Window 137 of the window bundle (the member group, empty without a game session).
    RegisterMemberGroupWindowClasses();
    // Window 138 of the window bundle (without a legion it shows its titles only).
    RegisterMemberGroupActivityLineClasses();
    // Window 15 of the window bundle, with the demo's units when -window opens it.
    RegisterDemoTrainingScripts();
    // Window 131 of the window bundle, with the demo's character when the run opens it.
    RegisterDemoCharacterNodeScripts();
    // Window 28 of the window bundle, with the demo's slot item when -window opens it.
    RegisterDemoSlotItemScripts();
    // Window 80 of the window bundle, with a purse and the purchase dialog when -window opens it.
    RegisterDemoShopScripts();
    // Window 88 of the window bundle, with the page layout table's pages when the run opens it.
    RegisterDemoPageScripts();
    RegisterBenchWindowClasses();
    RegisterOverlayClasses();
    // Window 999 of the window bundle and the windows 87 and 113 its button 11 opens.
    RegisterDebugPanelWindowClasses();
    RegisterProgressGridClasses();
    RegisterHudBadgeClasses();
    RegisterWindow113Classes();
    // Windows 27, 32, 33, 35, 41, 46, 52, 83, 91 and 106 of the window bundle.
    RegisterOpenedWindowClasses();
    // Window 36's achievements page is its panel's, which the game session's start-up installs:
    // without a session -window 36:0 showed the window's own title and labels only.
    InstallAchievementPanel();
    // The windows' model slots (windows 14, 17, 86, 105 and 112 of the window bundle) load their
    // characters' models as the game session's start-up has them load: the slots' hooks and the
    // hosts' loads through the character models. Without a session no model loaded.
    RegisterWorldModelClasses();
    RegisterWorldStageClasses();
    // The notices and dialogs of the window bundle (61, 62, 65, 92, 93, 115, 117, 126).
    RegisterNoticeDialogLayoutClasses();
    // The mail, contacts, task points and puzzle windows of the window bundle (104, 105, 109, 111).
    RegisterMailContactClasses();
    AddScriptSceneStartHook(&StartDemoEventSystem);
    AddScriptSceneStartHook(&EngineDemoPart<&StartDemoUI>);
    AddScriptSceneStartHook(&StartDemoWindowsAtSceneStart);
    AddScriptSceneStartHook(&EngineDemoPart<&StartDemoPhysics2D>);
    AddScriptSceneStartHook(&EngineDemoPart<&StartDemoNavigation>);
    AddScriptSceneStartHook(&EngineDemoPart<&StartDemoGI>);
    AddScriptSceneStartHook(&EngineDemoPart<&StartDemoEventScripts>);
    AddScriptSceneStartHook(&StartDemoSession);
    AddScriptSceneStartHook(&StartDemoWalk);
    AddScriptSceneStartHook(&EngineDemoPart<&StartDemoIMGUI>);
    AddScriptSceneStartHook(&StartDemoNetwork);
    AddScriptSceneStartHook(&StartDemoTerrain);
    AddScriptSceneStartHook(&EngineDemoPart<&StartDemoJoints>);
    AddScriptSceneStartHook(&StartDemoProcedural);
    AddScriptSceneStartHook(&StartDemoAudio);
    AddScriptSceneStartHook(&EngineDemoPart<&StartDemoWebcam>);
    AddScriptSceneStartHook(&EngineDemoPart<&StartDemoLineup>);
    AddScriptSceneStartHook(&StartDemoPrompts);
    AddScriptSceneStartHook(&WindowDemoPart<&StartDemoBag>);
    AddScriptSceneStartHook(&WindowDemoPart<&StartDemoRecycle>);
    AddScriptSceneStartHook(&WindowDemoPart<&StartDemoPlayerCard>);
    AddScriptSceneStartHook(&WindowDemoPart<&StartDemoCatalog>);
    AddScriptSceneStartHook(&WindowDemoPart<&StartDemoTraining>);
    AddScriptSceneStartHook(&WindowDemoPart<&StartDemoCharacterNodes>);
    AddScriptSceneStartHook(&WindowDemoPart<&StartDemoSlotItems>);
    AddScriptSceneStartHook(&WindowDemoPart<&StartDemoShop>);
    AddScriptSceneStartHook(&WindowDemoPart<&StartDemoPages>);
    AddScriptSceneStartHook(&ShowGameStagesOnly);
    SetScriptRunCountsSource(&GetDemoScriptCounts);
}
