// LegionRankingMgr: the guild ranking (window 138's list) as the score-list reply of group 10
// gives it: up to 30 entries of legion id, value and score, asked for once and kept until
// cleared. A plain singleton; main thread.
// Block 3 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
}

struct LegionRankEntry
{
    uint16_t legionId;
    uint8_t value;
    uint32_t score;

    static void RegisterClass(Runtime::ClassBuilder<LegionRankEntry>& builder);
};

class LegionRankingMgr final : public Singleton<LegionRankingMgr>
{
public:
    static constexpr uint8_t kGroup = 10;
    static constexpr uint8_t kSubtype = 30;

    LegionRankingMgr();

    // Sends 10/30 (empty body, wait indicator) unless an answer is stored.
    void RequestIfNeeded();
    void Reload();
    bool IsLoaded() const { return loaded; }
    bool GetHasEntries() const { return hasEntries; }
    int32_t GetEntryCount() const;
    // The entry at the index; an all-zero entry outside the list.
    LegionRankEntry GetEntry(int32_t index) const;
    // Stores the answer (a copy of the list; null: none).
    void OnRanking(System::ArrayOf<LegionRankEntry>* list);
    // Empties the list and forgets the answer; whether it had entries is kept.
    void Clear();

    static void RegisterClass(Runtime::ClassBuilder<LegionRankingMgr>& builder);

private:
    bool loaded = false;
    bool hasEntries = false;
    System::ArrayOf<LegionRankEntry>* entries = nullptr;
};
