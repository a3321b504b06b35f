// FightActionReader: the presentation's reads of an action's skill copy (FightAction::skill):
// the effect words (skill offset 40; bits 0-15 the effect id, bits 16-23 the anchor index; words
// 0-2 the hits, 3 the area effect, 4 the projectile) and the camera kind (skill offset 48: the
// shake of a hit and the pose of a close-up). A word outside the list reads 0. Static and pure.
#pragma once

#include "game/data/records/SkillRow.h"

#include <cstdint>

class FightActionReader
{
public:
    static constexpr int32_t kProjectileWord = 4;
    static constexpr int32_t kAreaWord = 3;

    static uint32_t EffectWord(const SkillRow& skill, int32_t index)
    {
        if (skill.pairs == nullptr || index < 0 || index >= skill.pairs->GetLength())
            return 0;
        const SkillPairEntry& pair = (*skill.pairs)[index];
        return static_cast<uint32_t>(pair.value1) | (static_cast<uint32_t>(pair.value2) << 16);
    }
    static uint16_t EffectId(uint32_t word) { return static_cast<uint16_t>(word & 0xFFFFu); }
    static int32_t AnchorIndex(uint32_t word) { return static_cast<int32_t>((word >> 16) & 0xFFu); }
    static uint8_t CameraKind(const SkillRow& skill) { return skill.value22; }
};
