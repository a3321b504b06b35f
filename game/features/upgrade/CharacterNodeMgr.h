// CharacterNodeMgr: the character whose nodes window 131 shows, with the per-slot levels the
// server sends. Built so far: the slot levels and their request and reply (4/25: a count byte,
// then (slot, level) byte pairs; a pair whose slot is past the 26 slots is skipped; a body cut
// inside its pairs keeps the pairs before the cut but does not mark the levels loaded), the lookup of a slot's level and the logout reset of what is built;
// the refusals of the upgrade (4/23) and switch (4/24) replies as their messages. Their
// successes reload and refresh window 131, which comes with the node tables. A plain singleton;
// main thread.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>
#include <string>

struct Packet;

class CharacterNodeMgr final : public Singleton<CharacterNodeMgr>
{
public:
    static constexpr uint8_t kGroup = 4;
    static constexpr uint8_t kLevelsSubtype = 25;
    static constexpr int32_t kSlotCount = 26;
    static constexpr uint8_t kUpgradeSubtype = 23;
    static constexpr uint8_t kSwitchSubtype = 24;
    static constexpr uint8_t kSucceeded = 1;
    static constexpr uint32_t kLevelTooLowText = 21458;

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
    // 4/23 and 4/24: a result byte; any result but 1 shows its message.
    void OnUpgradeReply(Packet& packet);
    void OnSwitchReply(Packet& packet);
    // Style-7 messages: the upgrade's code 14 text 21458, any other code the fixed text with the
    // code; the switch's codes 2 and 4 fixed texts of their own, any other code the fixed text
    // with the code.
    static void ShowUpgradeError(uint8_t code);
    static void ShowResultMessage(uint8_t code);
    static const char* NoSuchNodeText() { return "That skill is not available."; }
    static const char* NoSuchSlotText() { return "That slot cannot take the skill."; }
    static std::string CodeText(uint8_t code) { return "The request failed (code " + std::to_string(code) + ")."; }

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
