// The prefab of window 71 (the bag, "UI071", BagWindow) for fixtures, with every widget the window
// binds. Placed from the screen's centre in canvas units (the window's root stretches over the
// screen; the card frame is moved by the window itself to the layout of the kind it shows):
//
// - the dark panel over the screen, the seven filter tabs in a row above the list (a button with
//   a "Label" text each), the category strip at the panel's lower left (its node "CategoryStrip"
//   holding the eight buttons, folded on its head as the window starts);
// - the grid: a recycling list ("Grid", kGridCentre, kGridSize) whose rows stack from its top by
//   a vertical layout, kPoolLines pooled lines cloned from its template "Line" (a BagGridLine,
//   kLineSize) of four cells "Cell1".."Cell4" (kCellSize, kCellStep apart, centred on the line):
//   each a plate under its button with the grade strip "Frame" along its bottom, the "Icon"
//   (kIconSize; an item without an icon sprite draws it in kCellIcon), the "Count" text and the
//   "Selected" marker at its top right;
// - the count text under the grid;
// - the detail area: the card frame (kCardSize, the window moves it), the card body in kCardBody
//   (the window sizes it) with the empty and the filled detail, the filled one holding the
//   card's widgets (icon with grade and quality frames, name, texts, state, the three buttons,
//   the content with its three text blocks), and the card anchor;
// - the panels the page masks switch, the ready marker, the merge button and marker, and the
//   action popup with its use panel.
//
// Texts are stored without a font (the reader's default). The classes are registered by
// RegisterBagPrefabClasses before the prefab is made or loaded. Main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "game/features/bag/views/EntryDetailCard.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/PrefabParts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct UIPrefabSpec;

struct BagPrefabLayout
{
    static constexpr const char* kWindowName = "UI071";
    static constexpr int32_t kPoolLines = 3;
    static constexpr NuvraEngine::Vector2 kGridCentre{-225.0f, 10.0f};
    static constexpr NuvraEngine::Vector2 kGridSize{420.0f, 330.0f};
    static constexpr float kLineSpacing = 10.0f;
    static constexpr NuvraEngine::Vector2 kLineSize{420.0f, 100.0f};
    static constexpr float kCellSize = 90.0f;
    static constexpr float kCellStep = 105.0f;
    // A cell's icon above its stack count, which sits on the cell's plate (the count's colour is
    // the game's, light, and reads there over any icon).
    static constexpr float kIconSize = 52.0f;
    static constexpr float kIconY = 10.0f;
    static constexpr float kCountY = -27.0f;
    static constexpr float kCountHeight = 20.0f;
    static constexpr NuvraEngine::Vector2 kCardSize{395.0f, 463.0f};
    // RGB.
    static constexpr uint8_t kPanel[3] = {30, 36, 50};
    static constexpr uint8_t kCellPlate[3] = {62, 72, 96};
    static constexpr uint8_t kCellIcon[3] = {226, 186, 80};
    static constexpr uint8_t kGradeStrip[3] = {140, 140, 150};
    static constexpr uint8_t kCardBody[3] = {36, 42, 62};
    static constexpr uint8_t kTab[3] = {86, 106, 148};
    static constexpr int32_t kCountFontSize = 18;
    static constexpr int32_t kCellCountFontSize = 16;
    // The category strip's buttons (between the panel's edge and the grid, for a short word at
    // kTabFontSize, shrunk to fit when longer; a little lower than the glide's step so that the
    // unfolded buttons stand apart) and their captions: demo text rows, light on the strip's blue.
    // The folded strip's head lies at kStripHeadY, the unfolded strip rises from it.
    static constexpr float kCategoryX = -454.0f;
    static constexpr float kStripHeadY = -190.0f;
    static constexpr NuvraEngine::Vector2 kCategorySize{48.0f, 36.0f};
    static constexpr int32_t kTabFontSize = 16;
    // The tabs' and categories' sprite: a dark plate with a lighter rim, which the window's state
    // tints (light grey on the chosen filter tab, mid grey on the others) darken, so that its
    // cream and grey captions read on both.
    static constexpr const char* kTabSprite = "bag_tab";
    static constexpr uint8_t kTabFill[3] = {66, 80, 116};
    static constexpr uint8_t kTabRim[3] = {112, 128, 170};
    static constexpr uint32_t kCategoryTexts[8] = {960041, 960042, 960043, 960044, 960045, 960046, 960047, 960048};
};

void RegisterBagPrefabClasses();

// The text rows window 71 shows with the demo's items: the bag's count text, a stack's amount in
// its cell, the card's owned count, the empty category's message, the category buttons' captions
// and those of the main page's filter tabs whose text ids no other text of the game shares.
std::vector<std::pair<uint32_t, std::u16string>> BagTextRows();

UIPrefabSpec BagWindowPrefab();

// The entry card's widgets (window 71's detail, window 84's panel), by node: the icon with its
// grade and quality frames, the name, owned, level and flag texts, the state line, the
// description, the stats, the content's three text blocks, the three buttons and the labels of
// the first two.
struct BagCardNodes
{
    int grade, quality, icon, name, owned, level, flag, stateRoot, state, description, stats, content;
    int blocks[EntryDetailCard::kTextBlockCount];
    int buttons[3];
    int labels[2];
};
// Adds the card's widgets under `detail` (a node about 400 x 420 units, the card's centre).
BagCardNodes AddBagCard(prefabparts::NodeTable& table, int detail);
// Hands the card its widgets as the prefab is made.
void BindBagCard(EntryDetailCard* card, const BagCardNodes& nodes, const UIPrefabParts& parts);
// The sprites the bag's prefab names (its tab plate), for the sprite set of a bundle that holds it.
std::vector<UISpriteSpec> BagSpriteSpecs();
// The bundle of window 71's prefab (the UI writer's, LZMA, no sprites); empty with error when it
// cannot be made. Needs the classes registered and a script manager.
std::vector<uint8_t> BuildBagPrefabBundle(const std::string& bundleName, std::string& error);
