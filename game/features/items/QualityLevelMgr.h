// QualityLevelMgr: the per-quality enhancement levels, a plain singleton: one byte per item
// quality 1 to 5 (entry quality - 1); an equipment item whose enhancement level equals its
// quality's entry is at its quality level (TableEntryRecord::AtQualityLevel). Every entry starts
// at 0. Block 3 of the game's features. Main thread.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class QualityLevelMgr final : public Singleton<QualityLevelMgr>
{
public:
    static constexpr int32_t kEntryCount = 5;

    QualityLevelMgr() {}

    // False (nothing stored) outside 0 to 4.
    bool SetLevel(int32_t index, uint8_t level);
    // False outside 0 to 4.
    bool TryGetLevel(int32_t index, uint8_t& level) const;

    static void RegisterClass(Runtime::ClassBuilder<QualityLevelMgr>& builder);

private:
    uint8_t levels[kEntryCount] = {};
};
