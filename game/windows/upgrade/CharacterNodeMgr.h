// CharacterNodeMgr: the character whose nodes window 131 shows, with the per-slot levels the
// server sends. Built so far: the slot levels and their request and reply (4/25: a count byte,
// then (slot, level) byte pairs; a pair whose slot is past the 26 slots is skipped; a body cut
// inside its pairs keeps the pairs before the cut but does not mark the levels loaded), the lookup of a slot's level and the logout reset of what is built. A
// plain singleton; main thread.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

struct Packet;

class CharacterNodeMgr final : public Singleton<CharacterNodeMgr>
{
public:
    static constexpr uint8_t kGroup = 4;
    static constexpr uint8_t kLevelsSubtype = 25;
    static constexpr int32_t kSlotCount = 26;

    CharacterNodeMgr() {}

    // Logout: both flags, the loaded and selected indices and the slot levels start again.
    void Reset();

    // The larger of 1 and the slot's level; 1 for a slot outside the 26.
    uint8_t GetSlotLevel(int32_t slot) const;
    bool AreLevelsLoaded() const { return levelsLoaded; }
    bool AreLevelsRequested() const { return levelsRequested; }

    // Sends 4/25 (no body) until its reply has arrived; nothing once the levels are loaded.
    void RequestLevels();
    void OnLevelsReply(Packet& packet);

    static void RegisterHandlers();
    static void RegisterClass(Runtime::ClassBuilder<CharacterNodeMgr>& builder);

private:
    bool levelsLoaded = false;
    bool levelsRequested = false;
    uint8_t loadedRowIndex = 0;
    uint8_t selectedIndex = 0;
    uint8_t slotLevels[kSlotCount] = {};
};

void RegisterCharacterNodeClasses();
