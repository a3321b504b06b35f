/*
 * Appends the mark to the sprite name, so mark 2 looks up "name_badge_2"; other marks return
 * before any lookup.
 */
#include "game/ui/gameutil/NameBadge.h"

#include "game/ui/UIMgr.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"

NuvraEngine::Sprite* NameBadge::BadgeSprite(int32_t mark)
{
    if (mark != 1 && mark != 2)
        return nullptr;
    return UIMgr::GetCachedAsset(System::String::Concat(System::String::NewUtf8(kSpriteName), System::Number::ToString(mark)));
}
