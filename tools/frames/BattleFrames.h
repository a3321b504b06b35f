// BattleFrames: the bodies of the battle messages of group 5 as the server writes them, field by
// field with the frame writer, for fixtures, the loopback world and its tools: the start reply
// (5/1), a player list (5/35) of hero unit entries (80 bytes: slot + 1, seven spare bytes, the
// 72-byte hero block), the own team (5/36), a round (5/20), the wave-end reply (5/2), the stage
// waves (5/31), an explicit wave (5/32), a stage wave with a held unit (5/34) and the fight
// entries (5/211), one side's received units (5/33) and the battle against another player's
// side (5/52).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace BattleFrames
{
// One unit of a player entry. Attributes: 6 attack, 10 defence, 11 speed; hp the maximum.
struct HeroSpec
{
    uint8_t slotByte;
    uint16_t heroId;
    uint16_t level = 1;
    int32_t hp = 1000;
    int32_t attack = 300;
    int32_t defence = 100;
    uint16_t speed = 100;
    uint16_t basicSkill = 10;
    uint16_t ultimateSkill = 0;
    uint16_t ultimateLevel = 0;
};

struct PlayerSpec
{
    uint8_t side;
    uint32_t playerId;
    std::u16string name;
    std::vector<HeroSpec> units;
};

// The 72-byte hero block and the 80-byte unit entry around it.
std::vector<uint8_t> HeroBlock(const HeroSpec& hero);
std::vector<uint8_t> HeroEntry(const HeroSpec& hero);
std::vector<uint8_t> StartReply(uint8_t code, uint8_t pacing, uint8_t mode, uint8_t kind, uint8_t sideFlag,
                                const uint8_t (&seed)[3], uint8_t replyByte);
std::vector<uint8_t> PlayerList(uint8_t marker, const std::vector<PlayerSpec>& players);
std::vector<uint8_t> OwnTeam(uint8_t percent);
// 5/20 code 2: (side byte, slot byte, skill) entries.
struct RoundAction
{
    uint8_t sideByte;
    uint8_t slotByte;
    uint16_t skill;
};
std::vector<uint8_t> Round(uint8_t code, const std::vector<RoundAction>& actions);
std::vector<uint8_t> WaveEnd(uint8_t code, uint8_t won);
// 5/31: waves of (stage id, mark bytes).
struct StageWave
{
    uint16_t stageId;
    std::vector<uint8_t> marks;
};
std::vector<uint8_t> StageWaves(const std::vector<StageWave>& waves);
// 5/32: (slot byte, unit id, level id, mark byte) entries after the value id.
struct ExplicitEntry
{
    uint8_t slotByte;
    uint16_t unitId;
    uint16_t levelId;
    uint8_t mark;
};
std::vector<uint8_t> ExplicitWave(uint16_t valueId, const std::vector<ExplicitEntry>& entries);
std::vector<uint8_t> HeldUnitWave(uint16_t stageId, uint8_t heldSlotByte, uint32_t startValue);
// 5/211: (side byte, slot byte, value, 52 detail bytes) entries; the detail's first 32-bit value
// and its maximum HP (the fourth) as given, the rest 0.
struct FightEntrySpec
{
    uint8_t sideByte;
    uint8_t slotByte;
    uint16_t value;
    int32_t attack;
    int32_t hp;
};
std::vector<uint8_t> FightEntries(const std::vector<FightEntrySpec>& entries);
// A received unit list: its count, (slot byte, 72-byte hero block) per unit (the slot byte is
// each HeroSpec's slotByte), then the name (fixed text of 16).
std::vector<uint8_t> ReceivedList(const std::vector<HeroSpec>& units, const std::u16string& name);
std::vector<uint8_t> SideUnits(uint8_t sideByte, const std::vector<HeroSpec>& units, const std::u16string& name);
std::vector<uint8_t> OpponentBattle(uint8_t code, uint8_t mode, const uint8_t (&seed)[3],
                                    const std::vector<HeroSpec>& own, const std::u16string& ownName,
                                    const std::vector<HeroSpec>& enemy, const std::u16string& enemyName);
} // namespace BattleFrames
