// Writes the seed corpus of the battle-view harness: fights of one to four units a side (plain,
// strong against weak, full rows) without messages, and the same fights with group-5 messages
// between their frames (a round reply with entries, an empty one, captions, a wave end, a start
// reply), each behind the harness's selector of its subtype. Usage: make_battle_view_corpus <folder>.
#include "CorpusFile.h"
#include "Group5Subtypes.h"

#include "tools/frames/BattleFrames.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
struct Unit
{
    uint8_t slot, hp, attack, skill;
};

std::vector<uint8_t> Fight(int own, int enemy, const std::vector<Unit>& units)
{
    std::vector<uint8_t> bytes{static_cast<uint8_t>((own - 1) | (enemy - 1) << 2)};
    for (const Unit& unit : units)
        bytes.insert(bytes.end(), {unit.slot, unit.hp, unit.attack, unit.skill});
    return bytes;
}

void AddMessage(std::vector<uint8_t>& bytes, uint8_t gap, uint8_t subtype, const std::vector<uint8_t>& body)
{
    bytes.push_back(gap);
    bytes.push_back(Group5Selector(subtype));
    bytes.push_back(static_cast<uint8_t>(body.size() > 255 ? 255 : body.size()));
    bytes.insert(bytes.end(), body.begin(), body.begin() + static_cast<long>(body.size() > 255 ? 255 : body.size()));
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_battle_view_corpus <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    const std::vector<uint8_t> duel = Fight(1, 1, {{0, 20, 100, 0}, {4, 20, 100, 1}});
    const std::vector<uint8_t> uneven = Fight(1, 2, {{4, 200, 250, 0}, {0, 5, 10, 0}, {1, 5, 10, 1}});
    const std::vector<uint8_t> rows = Fight(4, 4, {{0, 30, 80, 0}, {1, 30, 90, 1}, {2, 30, 70, 0}, {0, 30, 60, 1},
                                                   {3, 30, 80, 0}, {4, 30, 90, 1}, {5, 30, 70, 0}, {8, 30, 60, 1}});
    WriteCorpusFile(folder + "/duel", duel);
    WriteCorpusFile(folder + "/uneven", uneven);
    WriteCorpusFile(folder + "/rows", rows);
    const uint8_t seed[3] = {1, 5, 3};
    std::vector<uint8_t> messages = rows;
    AddMessage(messages, 3, 20, BattleFrames::Round(2, {{1, 1, 10}, {2, 5, 128}, {3, 10, 10}}));
    AddMessage(messages, 2, 20, BattleFrames::Round(2, {}));
    AddMessage(messages, 2, 24, {1, 1, 10, 0, 2, 5, 2, 251, 0, 0, 0});
    AddMessage(messages, 4, 21, {0});
    WriteCorpusFile(folder + "/rows-rounds", messages);
    std::vector<uint8_t> restart = duel;
    AddMessage(restart, 2, 2, BattleFrames::WaveEnd(2, 0));
    AddMessage(restart, 1, 1, BattleFrames::StartReply(1, 1, 11, 4, 1, seed, 2));
    WriteCorpusFile(folder + "/duel-restart", restart);
    return 0;
}
