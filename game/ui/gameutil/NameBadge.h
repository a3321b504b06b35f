// NameBadge: the badge shown beside a name over an actor of relation mark 1 or 2, a sprite of
// the UI manager's cache (kSpriteName with the mark); other marks, or a missing asset, none.
// Static; main thread.
#pragma once

#include <cstdint>

namespace NuvraEngine
{
class Sprite;
}

class NameBadge
{
public:
    static constexpr char kSpriteName[] = "name_badge_";

    static NuvraEngine::Sprite* BadgeSprite(int32_t mark);
};
