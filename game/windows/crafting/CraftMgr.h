// CraftMgr: the manager behind the crafting window (window 91), a plain singleton. Built so far:
// the stock queries that the exchange activity of window 88 asks. CountHeld is what the bag holds
// of an item (items of kinds 101 to 115 count 1 each, others their count); HasAtLeast is false
// for item id 0 and ids without an item row (and while no item table is loaded), compares CountHeld for items of a kind above 100 and
// the player's resource amount of the id otherwise (ids above 255 name no resource and hold
// none). Main thread only.
// Block 2 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class CraftMgr final : public Singleton<CraftMgr>
{
public:
    static constexpr int32_t kWindowId = 91;
    static constexpr uint8_t kHeldKindAbove = 100;

    CraftMgr() {}

    static uint32_t CountHeld(uint16_t itemId);
    static bool HasAtLeast(uint16_t itemId, uint32_t count);
};

// Registers the folder's managers (and the recipe and price tables) in the game's assembly; later
// calls do nothing.
void RegisterCraftClasses();
