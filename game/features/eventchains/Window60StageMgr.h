// Window60StageMgr: the entries of window 60's first tab, each with its difficulty stages, as the
// code that reads their table hands them over (Store). An entry has its name and description
// texts, its kind and items (kinds 6 and 7 light the team's members whose unit type is among the
// items), its daily limit (0: none) with the player's use counter it is counted by, its opening
// time and up to nine stages (the stage's id, its required level and its clear flag among the
// player's stage flags). Stage k (from 1) is
// cleared when its flag is set; it is open when it exists and, from stage 2 on, the stage before
// it is cleared (CheckStagePrerequisite also shows tip 230195 when it is not). The remaining count
// is the limit less the counter (0 when the counter is past it). Plain statics; main thread.
// Block 5 of the game's features.
#pragma once

#include "platform/runtime/System/DateTime.h"

#include <cstdint>
#include <vector>

struct Window60Stage
{
    uint32_t id = 0;
    uint16_t requiredLevel = 0;
    uint16_t clearFlag = 0;
};

struct Window60StageEntry
{
    uint32_t nameText = 0;
    uint32_t descriptionText = 0;
    uint8_t kind = 0;
    uint8_t dailyLimit = 0;
    uint16_t counterId = 0;
    // What the count line shows for an entry without a daily limit.
    uint32_t valueText = 0;
    System::DateTime openingTime{};
    std::vector<Window60Stage> stages;
    // The unit types the entry favours (kinds 6 and 7 light the team's members of these types).
    std::vector<uint16_t> items;
};

class Window60StageMgr final
{
public:
    static constexpr uint32_t kNotClearedText = 230195;
    static constexpr uint8_t kBagCheckedKind = 6;

    static void Store(std::vector<Window60StageEntry> entries) { s_Entries = std::move(entries); }
    static int32_t GetCount() { return static_cast<int32_t>(s_Entries.size()); }
    // Null outside the entries.
    static const Window60StageEntry* GetEntry(int32_t index);
    // Null outside the entry's stages (k from 1).
    static const Window60Stage* GetStage(const Window60StageEntry& entry, int32_t k);
    static uint8_t GetRemainingCount(const Window60StageEntry& entry);
    static bool IsStageCleared(const Window60StageEntry& entry, int32_t k);
    static bool IsStageOpen(const Window60StageEntry& entry, int32_t k);
    static bool CheckStagePrerequisite(const Window60StageEntry& entry, int32_t k);
    static void ResetStatics() { s_Entries.clear(); }

private:
    static inline std::vector<Window60StageEntry> s_Entries;
};
