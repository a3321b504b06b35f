// The layout of window 72 ("UI072ItemSet", ItemSetWindow) for the window bench and the demo's
// window bundle: a panel whose background ("Background", stretched across the panel from its top)
// the window sizes to its set section, the section ("Section": the set's name, five item places,
// each a button over its grade frame and icon with the item's name at its foot, and four bonus
// rows, each its label and two value texts) and the close button (Close) under it.
// ItemSetTextRows: the caption, the bonus label, the no-set tip and a sample set's names in our
// own words.
// Main thread; the window's classes must be registered (RegisterItemSetWindowClasses).
#pragma once

#include "tools/ui/UIPrefab.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct ItemSetLayout
{
    static constexpr int32_t kItemPlaces = 5;
    static constexpr int32_t kBonusRows = 4;
    static constexpr uint32_t kCloseCaption = 974411;
    // A sample set's name and its four items' names (974413 to 974416), for the demo's tables.
    static constexpr uint32_t kSampleSetName = 974412;
    static constexpr uint32_t kSampleItemNames = 974413;
};

UIPrefabSpec ItemSetWindowPrefab();
std::vector<std::pair<uint32_t, std::u16string>> ItemSetTextRows();
