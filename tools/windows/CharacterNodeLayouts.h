// The layout of window 131 ("UI131CharacterUpgrade", CharacterUpgradeWindow) for the window bench
// and the demo's window bundle, with its text rows: the panel and title, the points of the node
// resource, the selected node's colour swatch, icon, name, type, level, description and
// requirement lines, the switch marker, the list of the character's visible nodes, the hidden
// panel of the node's alternatives (its list and close button) and the alternatives and back
// buttons. The lists' lines are node lines (CharacterNodeLineCell: the node's name and the selection
// mark; a node line's press selects its node).
// Main thread; the window's classes must be registered (RegisterCharacterNodeLayoutClasses).
#pragma once

#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct CharacterNodeLayout
{
    // Our own labels' rows of the text table.
    static constexpr uint32_t kTitleText = 917501;
    static constexpr uint32_t kPointsLabelText = 917502;
    static constexpr uint32_t kAlternativesText = 917503;
    static constexpr uint32_t kBackText = 917504;
    static constexpr uint32_t kCloseText = 917505;
    static constexpr uint32_t kMarkerText = 917506;
    // The demo node names and descriptions (a name and a description a node).
    static constexpr int32_t kNodes = 3;
    static constexpr uint32_t kNodeTexts[2 * kNodes] = {917507, 917508, 917509, 917510, 917511, 917512};
    // The demo's node table and the keys of its nodes.
    static constexpr uint16_t kNodeTable = 31;
    static constexpr uint16_t kFirstKey = 3101;
};

WindowLayout CharacterUpgradeWindowLayout();
std::vector<std::pair<uint32_t, std::u16string>> CharacterNodeTextRows();
// The node table of the roster's first character's template (three nodes, the first learned),
// its nodes' details and the player's node points, over the units already in the roster.
void StoreCharacterNodeDemoRows();
// Registers the window's classes; later calls do nothing.
void RegisterCharacterNodeLayoutClasses();
