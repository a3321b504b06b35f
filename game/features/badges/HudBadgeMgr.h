// HudBadgeMgr: the badge of the main screen window (window 2): one flag byte per reason the
// features set or clear, and the badge object shown while any flag is set. Refresh hands the
// answer to the main screen's badge view, which the main screen installs (without one the
// answer is only kept). Flags outside the array are ignored (read as 0). Plain singleton; main
// thread.
// Block 3 of the game's features.
// With window 113's manager, which clears one of its flags (Window113Mgr), the main screen's badge's
// face to other features.
#pragma once

#include "game/framework/Singleton.h"
#include "game/features/badges/Window113Mgr.h"

#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
}

class HudBadgeMgr final : public Singleton<HudBadgeMgr>
{
public:
    static constexpr int32_t kFlagCount = 8;

    HudBadgeMgr();

    uint8_t GetFlag(int32_t index) const;
    void SetFlag(int32_t index, uint8_t value);
    void ClearFlag(int32_t index) { SetFlag(index, 0); }
    bool AnyFlagSet() const;
    // Shows the main screen's badge object when any flag is set, hides it otherwise.
    void Refresh();
    // What the last Refresh showed.
    bool IsBadgeShown() const { return badgeShown; }

    // (shown): the main screen window's badge object set active or inactive (null: none).
    static void SetBadgeView(void (*view)(bool shown)) { s_BadgeView = view; }

    static void RegisterClass(Runtime::ClassBuilder<HudBadgeMgr>& builder);

private:
    System::ArrayOf<uint8_t>* flags;
    bool badgeShown = false;

    static inline void (*s_BadgeView)(bool shown) = nullptr;
};
