// BattleUnitWriter: writes battle unit records (BattleUnitState) by code for fixtures, fuzz seeds
// and benchmarks: side, slot and unit id, HP, energy, attributes by their battle ids (6, 7, 8,
// 10-24, 26, cut to their record widths), the skill slots and the skill kinds the unit owns.
// Bytes() gives the record's byte image: its fields at the record's offsets, the name and the
// list of further slots left out, then the ten further slots of 16 bytes each; FromBytes reads
// any byte string back (missing bytes read as 0). Needs the managed runtime (the record's slot
// list is a managed array). Main thread.
#pragma once

#include "game/data/records/BattleUnitState.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class BattleUnitWriter
{
public:
    static constexpr size_t kRecordBytes = 176;
    static constexpr size_t kSlotBytes = 16;
    static constexpr size_t kImageBytes = kRecordBytes + BattleEffectSet::kEffectCount * kSlotBytes;

    // The skill slots of a unit.
    enum class Slot : uint8_t
    {
        Basic,
        Ultimate,
        Fallback,
        Special
    };

    BattleUnitWriter(uint8_t side, uint8_t slot, uint16_t unitId);

    // Maximum and current HP (current = maximum when 0).
    BattleUnitWriter& Hp(uint32_t maximum, uint32_t current = 0);
    BattleUnitWriter& Energy(uint16_t energy);
    // The base of the attribute of the battle id (other ids change nothing).
    BattleUnitWriter& Attribute(int32_t id, uint32_t value);
    // A named skill slot: skill id, level (0 = not learned), cooldown and turns of it left.
    BattleUnitWriter& Skill(Slot slot, uint16_t skillId, uint16_t level = 1, uint8_t cooldown = 0,
                            uint8_t cooldownLeft = 0);
    // Further slot index 0..9.
    BattleUnitWriter& FurtherSkill(int32_t index, uint16_t skillId, uint16_t level = 1, uint8_t cooldown = 0,
                                   uint8_t cooldownLeft = 0);
    // The record's marks of owned guard (category 6), miss-answer (10) and counter (8) skills.
    BattleUnitWriter& Owns(bool guard, bool missAnswer, bool counter);
    // Template id (monsters; gives a fixed affinity), affinity angle and fixed affinity value.
    BattleUnitWriter& Affinity(uint16_t templateId, uint8_t angle, uint8_t fixedValue);

    const BattleUnitState& Record() const { return record; }
    std::vector<uint8_t> Bytes() const;
    static BattleUnitState FromBytes(const uint8_t* bytes, size_t size);

private:
    BattleUnitState record;
};
