// The main screen's prefab (window 2, "UI002", MainHudWindow) for fixtures and the session demo,
// with the widgets the window binds, laid out plainly on a stretched root (centred points of the
// UI root's 960-unit wide canvas): the grid's background in its holder, the four button rows
// (rows 0 to 2 share the grid's origin on the right, row 3 is the slide bar's, bottom left),
// kButtonCount function buttons (each a flat-coloured tap target with its "Label" inside, bound
// to its handler of kButtonHandlers), the seventeen notice marks (hidden) at the top right, the
// player panel at the top left (the portrait with the level's badge, the name, the experience
// bar, the power, the scene title and the two counters), under the panel the activity page's
// countdown (hidden: its root "FeatureBTimer" with the text "FeatureBTime", shown by the window's
// tick), the slide bar, its toggle, the minimap slot (the map window's grid map lands on the left
// under the panel) with its two buttons under the minimap (the area map bound to OnMinimapKind2,
// the world map to OnMinimapKind1) and under the grid the special maps' activity area (hidden:
// three place texts, the scene's time and the leave button bound to OnLeaveMap, captioned with
// text 20699).
// A button's handler is bound as a stored listener of its click, so a loaded window answers taps
// without code of its own. Main thread; the main screen's classes are registered first (RegisterMainScreenClasses).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct UIPrefabSpec;
struct UISpriteSpec;

// Where the main screen's parts sit (centred canvas points): the grid's and the bar's row
// origins, the notice marks, the player's name (the panel round it) and the minimap (the centre
// of the map window's grid map once the window borrows it: its slot stands off by the window's
// grid offset; the minimap's two buttons under it).
struct MainScreenPlacement
{
    float gridX, gridY, barX, barY, markX, markY, nameX, nameY, minimapX, minimapY;
};

// The session demo's bundle of the main screen for the session's 1136 x 640 screen (with the
// shop, the dialog, the tips, window 20, the loading window, the level notice, the place's name
// banner and the map units' models).
constexpr const char* kMainScreenPrefabBundleFile = "mainscreen.assetbundle";

struct MainScreenPrefabLayout
{
    static constexpr const char* kPrefabName = "UI002";
    static constexpr int32_t kButtonCount = 11;
    // Button i + 1's handler (a method of MainHudWindow) and its background (RGB): the bag, the
    // shop, ..., button 9 the step chain's (its label the chain's title), button 10 the activity hub,
    // button 11 the activity page of kind 50 (its countdown under the player's name).
    static constexpr const char* kButtonHandlers[kButtonCount] = {
        "OnOpenWindow71", "OnOpenWindow80A", "OnOpenWindow16",     "OnOpenWindow13", "OnOpenWindow14",
        "OnOpenWindow36", "OnOpenWindow73Free", "OnOpenWindow83", "OnOpenWindow78", "OnOpenWindow88",
        "OnFeatureBButton"};
    static constexpr uint8_t kButtonColours[kButtonCount][3] = {{220, 80, 60},   {80, 200, 90},   {70, 110, 230}, {230, 200, 60},
                                                                {200, 90, 200},  {60, 190, 190},  {240, 140, 40}, {150, 150, 150},
                                                                {110, 70, 160},  {250, 120, 160}, {90, 170, 120}};
    // Button i + 1's label: the demo text table's row (the function's name in a word), given to
    // the button rows as their label text ids; drawn in the ink that reads on its background.
    static constexpr uint32_t kButtonLabelTexts[kButtonCount] = {960021, 960022, 960023, 960024, 960025,
                                                                 960026, 960027, 960028, 960029, 960030, 960038};
    static constexpr int32_t kButtonLabelFontSize = 14;
    static constexpr float kButtonSize = 60.0f;
    static constexpr uint8_t kGridBack[3] = {30, 30, 40};
    static constexpr uint8_t kMark[3] = {250, 30, 30};
    // The leave button of the special maps' activity area.
    static constexpr uint8_t kLeaveButton[3] = {170, 60, 60};
    // The activity page's countdown under the player panel (hidden until the page runs).
    static constexpr uint8_t kFeatureTimerBack[3] = {40, 60, 50};
    static constexpr float kFeatureTimerDrop = 100.0f;
    // The minimap's two buttons in a line under the minimap: the area map (OnMinimapKind2), the
    // world map (OnMinimapKind1) left of it, each a plate with its caption of the demo text table.
    static constexpr int32_t kMinimapButtonCount = 2;
    static constexpr const char* kMinimapButtonNames[kMinimapButtonCount] = {"MinimapArea", "MinimapWorld"};
    static constexpr const char* kMinimapButtonHandlers[kMinimapButtonCount] = {"OnMinimapKind2", "OnMinimapKind1"};
    static constexpr uint32_t kMinimapButtonTexts[kMinimapButtonCount] = {960039, 960040};
    static constexpr uint8_t kMinimapButton[3] = {50, 80, 120};
    static constexpr float kMinimapButtonWidth = 96.0f;
    static constexpr float kMinimapButtonHeight = 34.0f;
    // The special maps' activity area under the grid: the place texts' centre.
    static constexpr float kActivityAreaX = 340.0f;
    static constexpr float kActivityAreaY = -150.0f;
    static constexpr float kMinimapButtonRight = 57.0f;
    static constexpr float kMinimapButtonDrop = 125.0f;
    // The rows' origins (centred canvas points).
    static constexpr float kGridRowX = 300.0f;
    static constexpr float kGridRowY = 150.0f;
    // The grid's frame, the window's background that the layout puts at (168, -2) and sizes by
    // the grid's columns, is held by its right edge (its columns grow to the left as the frame
    // widens) under a holder placed this far left of and under the grid's origin: the frame's
    // margins the same on each side of two columns of four rows.
    static constexpr float kGridFrameHolderX = kGridRowX - 90.0f;
    static constexpr float kGridFrameHolderY = kGridRowY - 97.0f;
    static constexpr float kBarRowX = -400.0f;
    static constexpr float kBarRowY = -232.0f;
    static constexpr float kMarkX = 455.0f;
    static constexpr float kMarkY = 245.0f;
    // The player panel beside the player's name (nameX, nameY, the name's centre): the portrait on
    // its left with the level's badge on the portrait's corner, under the name the experience bar
    // and the formation's power (after its mark), the scene title under the portrait; the two
    // counters along the top right of it (the money, resource 3, then the currency, resource 1),
    // each a plate with its mark and its amount. All on dark plates: the world behind them is of
    // any colour.
    static constexpr uint8_t kPanelBack[3] = {24, 30, 44};
    static constexpr float kPanelWidth = 250.0f;
    static constexpr float kPanelHeight = 76.0f;
    static constexpr float kPanelLeft = 37.0f;
    static constexpr float kPanelDrop = 22.0f;
    static constexpr uint8_t kPortraitBack[3] = {120, 96, 72};
    static constexpr float kPortraitSize = 64.0f;
    static constexpr float kPortraitLeft = 120.0f;
    static constexpr float kPortraitDrop = 22.0f;
    // The portrait's own picture, the empty portrait (no first unit yet): the bundle's sprite of
    // that name (MainScreenSpriteSpecs), or a plate of its colour where the bundle lacks it.
    static constexpr const char* kEmptyPortraitSprite = "hud_portrait_empty";
    static constexpr uint8_t kEmptyPortrait[3] = {70, 62, 56};
    static constexpr uint8_t kLevelBadge[3] = {190, 150, 40};
    static constexpr float kLevelBadgeWidth = 36.0f;
    static constexpr float kLevelBadgeHeight = 22.0f;
    static constexpr float kNameWidth = 170.0f;
    static constexpr float kNameHeight = 26.0f;
    static constexpr uint8_t kExpBack[3] = {50, 52, 64};
    static constexpr uint8_t kExpFill[3] = {90, 200, 250};
    static constexpr float kExpDrop = 18.0f;
    static constexpr float kExpHeight = 8.0f;
    static constexpr uint8_t kPowerMark[3] = {220, 70, 60};
    static constexpr float kPowerDrop = 38.0f;
    static constexpr float kSceneTitleDrop = 72.0f;
    static constexpr float kSceneTitleWidth = 250.0f;
    static constexpr int32_t kCounterCount = 2;
    static constexpr uint8_t kCounterMarks[kCounterCount][3] = {{240, 200, 60}, {80, 160, 240}};
    static constexpr float kCounterRight[kCounterCount] = {200.0f, 345.0f};
    static constexpr float kCounterWidth = 130.0f;
    static constexpr float kCounterHeight = 28.0f;
    static constexpr float kCounterMarkSize = 16.0f;
    // Placed for the UI root's canvas, 960 units wide (960 x 540 on a 16:9 screen, the session's
    // 1136 x 640 among them; a wider canvas only adds room at the edges), and for the player's
    // 320 x 480 screen, whose canvas keeps that width (960 x 1440 units): the bar, name and marks
    // near the taller screen's edges.
    static constexpr MainScreenPlacement kWide{kGridRowX, kGridRowY, kBarRowX, kBarRowY, kMarkX, kMarkY, -315.0f, 244.0f, -360.0f, 15.0f};
    static constexpr MainScreenPlacement kTall{kGridRowX, kGridRowY, -380.0f, -620.0f, 400.0f, 680.0f, -315.0f, 660.0f, -360.0f, 430.0f};
};

UIPrefabSpec MainHudWindowPrefab(const MainScreenPlacement& placement = MainScreenPrefabLayout::kWide);
// The main screen's own sprites: the empty portrait (a dark disc under a light rim).
std::vector<UISpriteSpec> MainScreenSpriteSpecs();
// The bundle of the main screen's prefab, the prefabs of the windows its first buttons open (the
// bag's "UI071", the shop's "UI080", the activity hub's "UI088") and the fixture windows of the names
// given; empty with error when it cannot be made. Needs the classes of the main screen, the bag's
// prefab, the shop, the activity hub's prefab and the fixture window registered, and a script
// manager.
std::vector<uint8_t> BuildMainScreenPrefabBundle(const std::string& bundleName, const std::vector<std::string>& windowNames,
                                                 std::string& error);
// The session demo's bundle file: the main screen placed for the 1136 x 640 screen, the shop
// ("UI080") its second button opens, the dialog ("UI001") the shop's purchases ask, the tip
// window ("UI005") their results show in, window 20 and the timed gifts (window 112); the loading
// window ("UI004", the battle's prefab) that entering a map shows, the level notice ("UI010",
// window 10, which the main screen shows once the login queued the player's level) and the place's
// name banner ("UI061", window 61, which the arrival on a map shows), and the map units' models
// (BattlePrefabLayout::kSceneUnitModelIds, each the battle's unit model of that id), the battle's
// unit models of the modelled characters (the player's and the other players' bodies, the battle's
// heroes), the windows' models of the others (window 112's), and the world's
// look the scene entry loads (WorldSceneAssets.h: map 1's cell table, its asset set, the material
// templates and the ground prefab) (the classes registered here; a script manager of its own when
// none is set). False with error when it cannot be made or written.
bool WriteMainScreenPrefabBundleFile(const std::string& path, std::string& error);
