// The item rows of the scripted loopback world's login items as the demo data's item table has
// them, with their names (a worn blade 301, a stack of kind 116 302, a shield 310), and the bag's
// count and amount texts, stored in the data manager; the game's texts read from it afterwards.
// Main thread.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

inline constexpr uint32_t kLoopbackItemNameTexts = 900000;

// extraTexts: further (id, text) rows of the text table.
void StoreLoopbackItemTables(const std::vector<std::pair<uint32_t, const char*>>& extraTexts = {});
// The text table of the extra rows and the session windows' rows the demo's table holds
// (SessionTexts.h; an extra row's id wins), the game's texts read from it.
void StoreSessionTexts(const std::vector<std::pair<uint32_t, const char*>>& extraTexts = {});
// The item ids of the bag's listed candidates, ascending.
std::vector<uint16_t> ListedBagItemIds();
