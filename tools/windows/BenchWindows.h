// The window bench's fixtures: the layouts of its list window (BenchListWindow.h) and of window
// 139, their sprites, their texts (the list's title and line texts, which the demo text table
// holds too) and the bundle of the layouts, in memory or as a file. Main thread.
#pragma once

#include "tools/windows/BenchListWindow.h"
#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>



// Window 139 ("UI139FlyIcon"): its icon (an image of kIconSprite, 96 units square at the
// window's centre); the window's class is the game's "FlyIconWindow", found by name in the game's
// assembly when it is registered (the layout's class is null otherwise).
struct FlyIconLayout
{
    static constexpr int32_t kWindowId = 139;
    static constexpr const char* kWindowName = "UI139FlyIcon";
    static constexpr const char* kClassName = "FlyIconWindow";
    static constexpr const char* kIconSprite = "bench_icon";
    static constexpr ColorRGBA32 kIconFill{240, 190, 40, 255};
    static constexpr NuvraEngine::Vector2 kIconSize{96.0f, 96.0f};
};

// The list window's layout (the window class must be registered).
WindowLayout BenchListWindowLayout();
WindowLayout FlyIconWindowLayout();
// The bench's layouts, in id order (window 139's only while its class is registered).
std::vector<WindowLayout> BenchWindowLayouts();
// The sprites the bench's layouts use.
std::vector<UISpriteSpec> BenchSpriteSpecs();
// The text rows the bench's fixtures use: the list's title, then its line texts ("Line 1" ...).
std::vector<std::pair<uint32_t, std::u16string>> BenchTextRows();
// The bundle of the bench's layouts; empty with error when it cannot be made.
std::vector<uint8_t> BuildBenchWindowBundle(const std::string& bundleName, std::string& error);
// The bundle file of the demo data ("Data/Raw/windows.assetbundle"): the bench's layouts with
// windows 13 and 14 (UnitWindowLayouts.h), the training window 15 (UnitTrainingLayouts.h, with
// its bar's sprite), the slot item training window 28 (SlotItemTrainingLayouts.h, with its bar's
// sprite), the stage map 42 and stage detail 45
// (StageWindowLayouts.h), window 24 (UnitTitleBonusLayouts.h), the slot item picker 29 and
// stage-up 31 (SlotItemLayouts.h), the unit popup 17 (UnitInfoLayouts.h) and the unit
// upgrade 22 (UnitUpgradeLayouts.h), the player card 108
// (PlayerCardLayouts.h), the entry catalog 134 (EntryCatalogLayouts.h), the settings window 53
// (SettingsWindowLayouts.h) and the prefabs of the
// bag (window 71, BagPrefabs.h), the shop (window 80, ShopPrefabs.h), window 88's pages
// (ActivityPrefabs.h), the model play (window 110, ModelPlayPrefabs.h) and the recycle window
// (18, RecycleLayouts.h), window 999 with the bare windows 87 and 113 its button 11 opens
// (DevPanelLayouts.h), the compose window 91 (ComposePrefabs.h) and the tier progress window 83
// (TierProgressPrefabs.h), and the OpenedWindowLayouts, their classes and the overlay's
// registered here, a script manager of its own when none is set. False with error when it cannot
// be made or written.
bool WriteBenchWindowBundleFile(const std::string& path, std::string& error);
// The windows the game opens that the bundle also ships, so that the player's -window opens
// them: the slot transfer 27 and the item refine 32 (RefineWindowLayouts.h), the talent tree 33,
// the team window 35, the map 41, the story dialogue 46 and the cinematic bars 52
// (StoryWindowLayouts.h), the leaderboard 106, the login 101 and the role creation 102
// (CreationWindowLayouts.h) and the chat 103 (with its bubble's sprite); the bundle also ships
// the market's prefab (74).
// Their classes: OpenedWindowClasses.h.
std::vector<WindowLayout> OpenedWindowLayouts();
