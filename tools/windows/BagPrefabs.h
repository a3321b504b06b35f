// The prefab of window 71 (the bag, "UI071", BagWindow) for fixtures, with every widget the window
// binds. Placed from the screen's centre in canvas units (the window's root stretches over the
// screen; the card frame is moved by the window itself to the layout of the kind it shows):
//
// - the dark panel over the screen, the seven filter tabs in a row above the list (a button with
//   a "Label" text each), the eight category buttons down the panel's left edge;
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
    static constexpr float kIconSize = 64.0f;
    static constexpr NuvraEngine::Vector2 kCardSize{395.0f, 463.0f};
    // RGB.
    static constexpr uint8_t kPanel[3] = {30, 36, 50};
    static constexpr uint8_t kCellPlate[3] = {62, 72, 96};
    static constexpr uint8_t kCellIcon[3] = {226, 186, 80};
    static constexpr uint8_t kGradeStrip[3] = {140, 140, 150};
    static constexpr uint8_t kCardBody[3] = {48, 58, 82};
    static constexpr uint8_t kTab[3] = {86, 106, 148};
    static constexpr int32_t kCountFontSize = 18;
};

void RegisterBagPrefabClasses();

// The text rows window 71 shows with the demo's items: the bag's count text, a stack's amount in
// its cell, the card's owned count and the empty category's message.
std::vector<std::pair<uint32_t, std::u16string>> BagTextRows();

UIPrefabSpec BagWindowPrefab();
// The bundle of window 71's prefab (the UI writer's, LZMA, no sprites); empty with error when it
// cannot be made. Needs the classes registered and a script manager.
std::vector<uint8_t> BuildBagPrefabBundle(const std::string& bundleName, std::string& error);
