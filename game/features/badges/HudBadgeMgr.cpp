/*
 * Keeps the flag bytes and derives one shown state from them; setting a flag changes nothing on
 * screen until Refresh is called.
 */
#include "game/features/badges/HudBadgeMgr.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

HudBadgeMgr::HudBadgeMgr() : flags(System::ArrayOf<uint8_t>::New(kFlagCount))
{
}

uint8_t HudBadgeMgr::GetFlag(int32_t index) const
{
    // With 8 flags the valid indexes are 0 to 7; -1 and 8 both read as 0.
    return index >= 0 && index < flags->GetLength() ? flags->Data()[index] : 0;
}

void HudBadgeMgr::SetFlag(int32_t index, uint8_t value)
{
    if (index >= 0 && index < flags->GetLength())
        flags->Data()[index] = value;
}

bool HudBadgeMgr::AnyFlagSet() const
{
    for (int32_t i = 0; i < flags->GetLength(); ++i)
    {
        if (flags->Data()[i] != 0)
            return true;
    }
    return false;
}

void HudBadgeMgr::Refresh()
{
    // Kept before the view is called, so IsBadgeShown is already up to date inside the view's
    // code.
    badgeShown = AnyFlagSet();
    if (s_BadgeView != nullptr)
        s_BadgeView(badgeShown);
}

void HudBadgeMgr::RegisterClass(Runtime::ClassBuilder<HudBadgeMgr>& builder)
{
    builder.Field("flags", &HudBadgeMgr::flags);
    builder.Field("badgeShown", &HudBadgeMgr::badgeShown);
}
