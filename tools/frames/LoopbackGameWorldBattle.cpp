// The loopback world's battle (group 5): the answer to a battle request (the start reply, both
// sides and the start), the round replies and the answer to the result report.
#include "tools/frames/BattleFrames.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"
#include "tools/battle/BattleTableWriter.h"

#include <iterator>
#include <string>

namespace
{
constexpr size_t kReportCommandBytes = 6;
constexpr uint8_t kStageBattleMode = 1;
constexpr uint8_t kDuelBattleMode = 5;

uint32_t LittleEndian(const std::vector<uint8_t>& body, size_t at, size_t bytes)
{
    uint32_t value = 0;
    for (size_t i = 0; i < bytes && at + i < body.size(); ++i)
        value |= uint32_t(body[at + i]) << (8 * i);
    return value;
}
} // namespace

std::vector<uint16_t> LoopbackGameWorld::StageWaveIds(uint32_t stageId)
{
    if (stageId != BattleTableWriter::kWaveStageId)
        return {};
    return {std::begin(BattleTableWriter::kWaveGroupIds), std::end(BattleTableWriter::kWaveGroupIds)};
}

std::vector<std::vector<uint8_t>> LoopbackGameWorld::BattleStartFrames(int32_t characterId, const std::u16string& name,
                                                                       const std::vector<uint16_t>& waveIds)
{
    using BattleFrames::HeroSpec;
    // The own side (an even side byte) outmatches Rook's: the world's battles are won.
    const std::vector<HeroSpec> own = {{.slotByte = 1, .heroId = 1, .level = 5, .hp = 3200, .attack = 520, .speed = 120},
                                       {.slotByte = 2, .heroId = 31, .level = 4, .hp = 2600, .attack = 470, .speed = 95},
                                       {.slotByte = 5, .heroId = 32, .level = 4, .hp = 3000, .attack = 430, .speed = 80}};
    const std::vector<HeroSpec> enemy = {{.slotByte = 1, .heroId = 41, .level = 3, .hp = 2100, .attack = 360, .speed = 110},
                                         {.slotByte = 3, .heroId = 42, .level = 3, .hp = 1900, .attack = 340, .speed = 90},
                                         {.slotByte = 5, .heroId = 43, .level = 3, .hp = 2300, .attack = 330, .speed = 70}};
    // Battle kind 4: the player's speed (the battle screen's speed button), automatic commands.
    FrameWriter modes;
    modes.PutByte(1).PutBytes({4, 0, 0, 0, 0, 0, 2, 0, 0, 0});
    // A stage's waves are a stage battle (mode 1, whose win opens the result window); the lone
    // opponent's a duel (mode 5, back to the world at its end).
    const uint8_t mode = waveIds.empty() ? kDuelBattleMode : kStageBattleMode;
    Frames frames = {
        modes.Frame(5, 100),
        FrameWriter::Frame(5, 1, BattleFrames::StartReply(1, 0, mode, 4, 0, kBattleSeed, 0)),
        FrameWriter::Frame(5, 35, BattleFrames::PlayerList(2, {{2, static_cast<uint32_t>(characterId), name, own}})),
    };
    if (waveIds.empty())
        frames.push_back(FrameWriter::Frame(5, 35, BattleFrames::PlayerList(3, {{3, kBattleOpponentId, u"Rook", enemy}})));
    else
    {
        std::vector<BattleFrames::StageWave> waves;
        for (uint16_t id : waveIds)
            waves.push_back({id, {}});
        frames.push_back(FrameWriter::Frame(5, 31, BattleFrames::StageWaves(waves)));
    }
    frames.push_back(FrameWriter().Frame(5, 30));
    return frames;
}

LoopbackGameWorld::Frames LoopbackGameWorld::BattleRequest(const LoopbackGameServer::ReceivedFrame& request)
{
    const uint32_t stage = LittleEndian(request.body, 0, 4);
    if (request.body.size() != 4 || stage == 0)
    {
        Log("5/1 battle " + std::to_string(stage) + ": refused");
        return {FrameWriter().PutByte(2).Frame(5, 1)};
    }
    const std::vector<uint16_t> waves = StageWaveIds(stage);
    int32_t id;
    std::u16string name;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        id = m_Config.characterId;
        name = WidenName(m_Config.character);
        m_BattleWavesLeft = waves.empty() ? 0 : waves.size() - 1;
    }
    Log("5/1 battle " + std::to_string(stage) + ": started" +
        (waves.empty() ? std::string() : ", " + std::to_string(waves.size()) + " waves"));
    return BattleStartFrames(id, name, waves);
}

LoopbackGameWorld::Frames LoopbackGameWorld::BattleReport(const LoopbackGameServer::ReceivedFrame& request)
{
    const std::vector<uint8_t>& body = request.body;
    const size_t count = body.empty() ? 0 : body[0];
    // The report writes the own commands only: at most count of them, then the seconds.
    const bool whole = body.size() >= 3 && (body.size() - 3) % kReportCommandBytes == 0 &&
                       (body.size() - 3) / kReportCommandBytes <= count;
    if (!whole)
    {
        Log("5/2 report: refused (" + std::to_string(body.size()) + " bytes)");
        return {FrameWriter::Frame(5, 2, BattleFrames::WaveEnd(3, 0))};
    }
    const uint32_t seconds = LittleEndian(body, body.size() - 2, 2);
    Log("5/2 report: " + std::to_string(count) + " commands, elapsed " + std::to_string(seconds) + " s");
    bool nextWave = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        nextWave = m_BattleWavesLeft > 0;
        if (nextWave)
            --m_BattleWavesLeft;
    }
    if (nextWave)
        return {FrameWriter::Frame(5, 2, BattleFrames::WaveEnd(2, 0))};
    // The win, then the battle's rewards (3/100 of kind 1).
    FrameWriter rewards;
    const auto granted = BattleRewards();
    rewards.PutByte(1).PutByte(static_cast<uint8_t>(granted.size()));
    for (const auto& [kind, amount] : granted)
        rewards.PutUInt16(kind).PutUInt32(amount);
    return {FrameWriter::Frame(5, 2, BattleFrames::WaveEnd(1, 1)), rewards.Frame(3, 100)};
}

std::vector<std::pair<uint16_t, uint32_t>> LoopbackGameWorld::BattleRewards()
{
    // Experience twice (one total), gold, two items and a character grant.
    return {{6, 120}, {12, 30}, {7, 500}, {302, 2}, {301, 1}, {15, 7}};
}

void LoopbackGameWorld::InstallBattleRules()
{
    auto rule = [this](uint8_t subtype, LoopbackGameServer::ReplyRule answer) {
        m_Server.SetReplyRule(5, subtype, std::move(answer));
        m_Installed.emplace_back(5, subtype);
    };
    rule(1, [this](const LoopbackGameServer::ReceivedFrame& request) { return BattleRequest(request); });
    rule(2, [this](const LoopbackGameServer::ReceivedFrame& request) { return BattleReport(request); });
    rule(22, [this](const LoopbackGameServer::ReceivedFrame& request) {
        Log("5/22 round: " + std::to_string(request.body.empty() ? 0 : request.body[0]) + " commands");
        // The commands taken (5/22's own answer), then the round to play.
        return Frames{FrameWriter().PutByte(1).Frame(5, 22), FrameWriter::Frame(5, 20, BattleFrames::Round(2, {}))};
    });
    rule(21, [this](const LoopbackGameServer::ReceivedFrame&) {
        Log("5/21 round done");
        return Frames{FrameWriter().PutByte(0).Frame(5, 21), FrameWriter::Frame(5, 20, BattleFrames::Round(1, {}))};
    });
}
