// The prefab of window 84 ("UI084", ItemDetailWindow) for the window bench and the
// demo's window bundle: a shade over the screen, the three rects the window's layouts place (the
// card's back plate, the body holding the card and an inner frame), the entry card's widgets in
// the body (the icon in its grade and quality frames, the name, owned, level and flag texts, the
// state line, the description and stats, the content's three text blocks and the three buttons,
// the third, the use button, captioned "Use") and the close button under the card, whose action
// the window sets. ItemDetailTextRows: the use and close captions in our own words.
// Main thread; the window's classes must be registered (RegisterItemDetailWindowClasses, with the
// bag's for its card).
#pragma once

#include "tools/ui/UIPrefab.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct ItemDetailPrefabLayout
{
    static constexpr uint32_t kUseCaption = 974417;
    static constexpr uint32_t kCloseCaption = 974418;
};

UIPrefabSpec ItemDetailWindowPrefab();
std::vector<std::pair<uint32_t, std::u16string>> ItemDetailTextRows();
