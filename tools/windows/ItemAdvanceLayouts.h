// The layout of window 133 ("UI133ItemAdvance", ItemAdvanceWindow) for the window bench and the
// demo's window bundle, with its text rows: the panel, title and second line, the item and target
// slots (item cells: a button root, its icon and amount), the placement between them, the cost
// and advance button; the make page (its four material cells with their counts and the level
// hint) and the refine page (the material cell with its placeholder, the next-level marks, the
// top-level mark and three columns of five stat lines), each under its own node the window shows
// by mode; and the close button.
// Main thread; the window's classes must be registered (RegisterItemAdvanceLayoutClasses).
#pragma once

#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct ItemAdvanceLayout
{
    // Our own labels' rows of the text table.
    static constexpr uint32_t kCloseText = 918101;
    static constexpr uint32_t kAdvanceText = 918102;
    static constexpr uint32_t kLevelHintText = 918103;
    static constexpr uint32_t kCostLabelText = 918104;
    static constexpr uint32_t kTopLevelText = 918105;
    // The demo's item, its product and the recipe's two further materials: their ids and names.
    static constexpr uint16_t kItem = 13301;
    static constexpr uint16_t kProduct = 13302;
    static constexpr uint16_t kMaterials[2] = {13303, 13304};
    static constexpr uint32_t kItemNameTexts[4] = {918111, 918112, 918113, 918114};
    static constexpr uint16_t kRecipe = 1331;
    // The demo item's two stats: their kinds (named by the attribute names' rows of the text
    // table) and the values a held copy carries, which the refine page's columns list.
    static constexpr uint8_t kStatKinds[2] = {5, 6};
    static constexpr uint16_t kStatValues[2] = {120, 80};
};

WindowLayout ItemAdvanceWindowLayout();
std::vector<std::pair<uint32_t, std::u16string>> ItemAdvanceTextRows();
// The item table's rows of the demo's item, its product and materials, and the one recipe that
// makes the product from the item (its surcharge 500); the item's two stat kinds.
void StoreItemAdvanceDemoRows();
// Registers the window's classes; later calls do nothing.
void RegisterItemAdvanceLayoutClasses();
