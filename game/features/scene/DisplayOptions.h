// DisplayOptions: the player's display options, a plain singleton: a word of option bits (bit 6:
// every effect shown, not only the essential ones) and the follower option (the followers of the
// scene's actors shown; on by default). The options window that changes them comes with the
// player's settings. Main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class DisplayOptions final : public Singleton<DisplayOptions>
{
public:
    static constexpr int32_t kAllEffectsBit = 6;

    DisplayOptions() {}

    uint32_t GetOptionBits() const { return optionBits; }
    void SetOptionBits(uint32_t bits) { optionBits = bits; }
    // Bits 0-31; false outside them.
    bool IsOptionSet(int32_t bit) const { return bit >= 0 && bit < 32 && (optionBits >> bit & 1u) != 0; }
    bool ShowsAllEffects() const { return IsOptionSet(kAllEffectsBit); }
    bool GetShowFollowers() const { return showFollowers; }
    void SetShowFollowers(bool value) { showFollowers = value; }

    static void RegisterClass(Runtime::ClassBuilder<DisplayOptions>& builder);

private:
    uint32_t optionBits = 0;
    bool showFollowers = true;
};
