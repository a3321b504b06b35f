// Writes the seed corpus of the group-5 harness with the battle frame writer: start replies of
// every mode flag and the refusal codes, wave-end replies, rounds (with entries and empty),
// captioned actions, player lists of both sides, the own team, the battle-mode table and the
// options, stage waves (stage 1 holds monsters), an explicit wave, a held unit, fight entries, one
// side's received units, a battle against another player's side, a flag group (group 1) and a
// challenge history,
// each behind the selector byte of its subtype in the harness's list and the running
// byte (1: a battle runs). Usage: make_group5_corpus <folder>.
#include "CorpusFile.h"
#include "Group5Subtypes.h"

#include "tools/frames/BattleFrames.h"
#include "tools/frames/FrameWriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
void Save(const std::string& folder, const std::string& name, uint8_t subtype, bool running,
          const std::vector<uint8_t>& body)
{
    std::vector<uint8_t> file{Group5Selector(subtype), static_cast<uint8_t>(running ? 1 : 0)};
    file.insert(file.end(), body.begin(), body.end());
    WriteCorpusFile(folder + "/" + name + (running ? "-running" : "-idle"), file);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_group5_corpus <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    const uint8_t seed[3] = {1, 5, 3};
    using BattleFrames::HeroSpec;
    const std::vector<HeroSpec> heroes = {{.slotByte = 1, .heroId = 31}, {.slotByte = 0, .heroId = 32},
                                          {.slotByte = 255, .heroId = 33}, {.slotByte = 9, .heroId = 34, .speed = 200}};
    for (bool running : {false, true})
    {
        Save(folder, "start-mode11", 1, running, BattleFrames::StartReply(1, 1, 11, 4, 1, seed, 2));
        Save(folder, "start-mode3", 1, running, BattleFrames::StartReply(1, 0, 3, 4, 0, seed, 0));
        Save(folder, "start-refused", 1, running, BattleFrames::StartReply(16, 0, 0, 0, 0, seed, 0));
        Save(folder, "wave-won", 2, running, BattleFrames::WaveEnd(1, 1));
        Save(folder, "wave-next", 2, running, BattleFrames::WaveEnd(2, 0));
        Save(folder, "result-code", 3, running, {14});
        Save(folder, "request-code", 4, running, {31});
        Save(folder, "submitted", 5, running, {2});
        Save(folder, "round", 20, running, BattleFrames::Round(2, {{1, 1, 10}, {2, 5, 128}, {3, 10, 10}}));
        Save(folder, "round-empty", 20, running, BattleFrames::Round(2, {}));
        Save(folder, "round-closed", 20, running, BattleFrames::Round(1, {}));
        Save(folder, "waiting", 21, running, {0});
        Save(folder, "captions", 24, running, {1, 1, 10, 0, 2, 5, 2, 251, 0, 0, 0});
        Save(folder, "start", 30, running, {});
        Save(folder, "players-enemy", 35, running, BattleFrames::PlayerList(3, {{3, 8800, u"Rook", heroes}}));
        Save(folder, "players-own", 35, running, BattleFrames::PlayerList(2, {{2, 7001, u"Ayla", heroes}}));
        Save(folder, "own-team", 36, running, BattleFrames::OwnTeam(110));
        FrameWriter modes;
        modes.PutByte(2).PutBytes({4, 0, 0, 0, 0, 1, 2, 0, 0, 0}).PutBytes({4, 1, 1, 1, 1, 3, 0, 1, 1, 1});
        Save(folder, "modes", 100, running, modes.Body());
        Save(folder, "option-a", 200, running, {1});
        Save(folder, "report-line", 210, running, FrameWriter().PutText(u"round 1").Body());
        Save(folder, "stage-waves", 31, running, BattleFrames::StageWaves({{1, {1, 0, 10}}, {2, {}}, {1, {5}}}));
        Save(folder, "explicit-wave", 32, running, BattleFrames::ExplicitWave(3, {{1, 1, 1, 1}, {10, 1, 1, 0}, {5, 2, 1, 0}}));
        Save(folder, "held-unit", 34, running, BattleFrames::HeldUnitWave(1, 5, 200));
        const std::vector<HeroSpec> side = {{.slotByte = 1, .heroId = 3}, {.slotByte = 10, .heroId = 4}};
        Save(folder, "side-units", 33, running, BattleFrames::SideUnits(3, side, u"Rook"));
        Save(folder, "opponent-battle", 52, running, BattleFrames::OpponentBattle(1, 4, seed, side, u"", side, u"Rook"));
        Save(folder, "flag-group", 12, running, {1, 1, 0});
        std::vector<uint8_t> history{2};
        for (uint8_t entry = 1; entry <= 2; ++entry)
        {
            const std::vector<uint8_t> head{entry, 0, 0, 0, entry};
            history.insert(history.end(), head.begin(), head.end());
            history.insert(history.end(), 32, static_cast<uint8_t>(entry + 40));
        }
        Save(folder, "challenge-history", 51, running, history);
        Save(folder, "fight-entries", 211, running, BattleFrames::FightEntries({{1, 2, 3, 100, 900}, {2, 9, 0, 0, 0}}));
    }
    return 0;
}
