#include "tools/frames/BattleFrames.h"

#include "tools/frames/FrameWriter.h"

std::vector<uint8_t> BattleFrames::HeroBlock(const HeroSpec& hero)
{
    FrameWriter w;
    w.PutUInt16(hero.heroId).PutUInt16(hero.level).PutUInt16(0).PutByte(1).PutByte(0);
    w.PutUInt16(hero.basicSkill).PutUInt16(0);
    // The attribute bytes: attack, magic, guard (32-bit), maximum HP, defence, then speed and the
    // 16- and 8-bit ones.
    w.PutInt32(hero.attack).PutInt32(0).PutInt32(0).PutInt32(hero.hp).PutInt32(hero.defence);
    w.PutUInt16(hero.speed).PutUInt16(0).PutUInt16(0).PutByte(0).PutByte(0);
    for (int32_t i = 0; i < 10; ++i)
        w.PutUInt16(0);
    w.PutUInt32(0);
    w.PutUInt16(hero.ultimateSkill).PutUInt16(hero.ultimateLevel).PutUInt16(0).PutUInt16(0);
    return w.Body();
}

std::vector<uint8_t> BattleFrames::HeroEntry(const HeroSpec& hero)
{
    FrameWriter w;
    w.PutByte(hero.slotByte).PutBytes(std::vector<uint8_t>(7, 0)).PutBytes(HeroBlock(hero));
    return w.Body();
}

std::vector<uint8_t> BattleFrames::StartReply(uint8_t code, uint8_t pacing, uint8_t mode, uint8_t kind,
                                              uint8_t sideFlag, const uint8_t (&seed)[3], uint8_t replyByte)
{
    FrameWriter w;
    w.PutByte(code);
    if (code == 1)
        w.PutByte(pacing).PutByte(mode).PutByte(kind).PutByte(sideFlag).PutByte(seed[0]).PutByte(seed[1])
            .PutByte(seed[2]).PutByte(replyByte);
    return w.Body();
}

std::vector<uint8_t> BattleFrames::PlayerList(uint8_t marker, const std::vector<PlayerSpec>& players)
{
    FrameWriter w;
    w.PutByte(marker).PutByte(static_cast<uint8_t>(players.size()));
    for (const PlayerSpec& player : players)
    {
        w.PutByte(player.side).PutUInt32(player.playerId).PutFixedText(player.name, 16);
        w.PutByte(static_cast<uint8_t>(player.units.size()));
        for (const HeroSpec& hero : player.units)
            w.PutBytes(HeroEntry(hero));
    }
    return w.Body();
}

std::vector<uint8_t> BattleFrames::OwnTeam(uint8_t percent)
{
    FrameWriter w;
    w.PutByte(0).PutByte(percent);
    return w.Body();
}

std::vector<uint8_t> BattleFrames::Round(uint8_t code, const std::vector<RoundAction>& actions)
{
    FrameWriter w;
    w.PutByte(code);
    if (code == 2)
    {
        w.PutByte(static_cast<uint8_t>(actions.size()));
        for (const RoundAction& a : actions)
            w.PutByte(a.sideByte).PutByte(a.slotByte).PutUInt16(a.skill);
    }
    return w.Body();
}

std::vector<uint8_t> BattleFrames::WaveEnd(uint8_t code, uint8_t won)
{
    FrameWriter w;
    w.PutByte(code);
    if (code == 1)
        w.PutByte(won);
    return w.Body();
}

std::vector<uint8_t> BattleFrames::StageWaves(const std::vector<StageWave>& waves)
{
    FrameWriter w;
    w.PutByte(0).PutByte(static_cast<uint8_t>(waves.size()));
    for (const StageWave& wave : waves)
    {
        w.PutUInt16(wave.stageId).PutByte(static_cast<uint8_t>(wave.marks.size()));
        w.PutBytes(wave.marks);
    }
    return w.Body();
}

std::vector<uint8_t> BattleFrames::ExplicitWave(uint16_t valueId, const std::vector<ExplicitEntry>& entries)
{
    FrameWriter w;
    w.PutByte(0).PutUInt16(valueId).PutByte(static_cast<uint8_t>(entries.size()));
    for (const ExplicitEntry& e : entries)
        w.PutByte(e.slotByte).PutUInt16(e.unitId).PutUInt16(e.levelId).PutByte(e.mark);
    return w.Body();
}

std::vector<uint8_t> BattleFrames::HeldUnitWave(uint16_t stageId, uint8_t heldSlotByte, uint32_t startValue)
{
    FrameWriter w;
    w.PutByte(0).PutUInt16(stageId).PutByte(heldSlotByte).PutUInt32(startValue);
    return w.Body();
}

std::vector<uint8_t> BattleFrames::FightEntries(const std::vector<FightEntrySpec>& entries)
{
    FrameWriter w;
    w.PutByte(static_cast<uint8_t>(entries.size()));
    for (const FightEntrySpec& e : entries)
    {
        w.PutByte(e.sideByte).PutByte(e.slotByte).PutUInt16(e.value);
        w.PutInt32(e.attack).PutInt32(0).PutInt32(0).PutInt32(e.hp);
        w.PutBytes(std::vector<uint8_t>(52 - 16, 0));
    }
    return w.Body();
}

std::vector<uint8_t> BattleFrames::ReceivedList(const std::vector<HeroSpec>& units, const std::u16string& name)
{
    FrameWriter w;
    w.PutByte(static_cast<uint8_t>(units.size()));
    for (const HeroSpec& hero : units)
        w.PutByte(hero.slotByte).PutBytes(HeroBlock(hero));
    w.PutFixedText(name, 16);
    return w.Body();
}

std::vector<uint8_t> BattleFrames::SideUnits(uint8_t sideByte, const std::vector<HeroSpec>& units,
                                             const std::u16string& name)
{
    FrameWriter w;
    w.PutByte(sideByte).PutBytes(ReceivedList(units, name));
    return w.Body();
}

std::vector<uint8_t> BattleFrames::OpponentBattle(uint8_t code, uint8_t mode, const uint8_t (&seed)[3],
                                                  const std::vector<HeroSpec>& own, const std::u16string& ownName,
                                                  const std::vector<HeroSpec>& enemy,
                                                  const std::u16string& enemyName)
{
    FrameWriter w;
    w.PutByte(code);
    if (code != 1)
        return w.Body();
    w.PutByte(mode).PutByte(seed[0]).PutByte(seed[1]).PutByte(seed[2]);
    w.PutBytes(ReceivedList(own, ownName)).PutBytes(ReceivedList(enemy, enemyName));
    return w.Body();
}
