// The item rows of the scripted loopback world's login items as the demo data's item table has
// them, with their names (a worn blade 301, a stack of kind 116 302, a shield 310), and the bag's
// count and amount texts, stored in the data manager; the game's texts read from it afterwards.
#pragma once

#include <cstdint>

inline constexpr uint32_t kLoopbackItemNameTexts = 900000;

void StoreLoopbackItemTables();
