// Writes the seed corpus of the group-10 harness with the loopback world's guild writers: the
// guild list, own guild, members, applicants, event log and ranking of the fixture guild, and
// the short replies (create, apply, cancel, answer, rights, join settings), the membership and
// reward pushes and the two value pushes, each behind the selector byte of its message in the harness's list. Usage: make_group10_corpus <folder>.
#include "CorpusFile.h"
#include "GuildLogSeed.h"

#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// The harness's selectors: its list is 1, 3, 4, 6, 11, 12, 13, 16, 17, 23, 30, 7, 8, 9, 14, 15,
// 18, 21, 27, 2, 5, 20, 31, 25, 26.
enum Selector : uint8_t
{
    kList = 0,
    kApply = 1,
    kAccept = 2,
    kRefuse = 3,
    kOwn = 4,
    kMembers = 5,
    kApplicants = 6,
    kRights = 7,
    kJoin = 8,
    kLog = 9,
    kRanking = 10,
    kSettings = 14,
    kRank = 16,
    kMemberPush = 17,
    kCreate = 19,
    kCancel = 20,
    kMembership = 21,
    kReward = 22,
    kGainValue = 23,
    kShortValue = 24,
};

void Save(const std::string& folder, const char* name, uint8_t selector, const std::vector<uint8_t>& bytes)
{
    WriteSelectedCorpusFile(folder + "/" + name, selector, bytes);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_group10_corpus <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    using World = LoopbackGameWorld;
    const World::GuildFixture guild = World::DefaultGuild(7001, u"Ayla");
    Save(folder, "guild_list", kList, World::GuildListBody(guild));
    Save(folder, "apply", kApply, {1});
    Save(folder, "accept", kAccept, {1});
    Save(folder, "refuse", kRefuse, {4});
    Save(folder, "own_guild", kOwn, World::OwnGuildBody(guild));
    Save(folder, "members", kMembers, World::GuildMembersBody(guild.members));
    Save(folder, "applicants", kApplicants, World::GuildApplicantsBody(guild));
    std::vector<uint8_t> rights{2};
    rights.insert(rights.end(), std::begin(guild.rights), std::end(guild.rights));
    Save(folder, "rights", kRights, rights);
    Save(folder, "join_settings", kJoin, {3, 2, 1});
    Save(folder, "log", kLog, GuildLogSeedBody());
    Save(folder, "ranking", kRanking, World::GuildRankingBody(guild));
    FrameWriter settings;
    settings.PutByte(1).PutByte(2).PutByte(1).PutByte(3).PutUInt16(0).PutUInt16(20).PutUInt16(40);
    settings.PutBytes(std::vector<uint8_t>(std::begin(guild.rights), std::end(guild.rights))).PutBytes(std::vector<uint8_t>(27, 2));
    Save(folder, "settings", kSettings, settings.Body());
    Save(folder, "rank_change", kRank, FrameWriter().PutByte(1).PutUInt32(7103).PutByte(1).Body());
    std::vector<uint8_t> joined{1};
    const std::vector<uint8_t> member = World::GuildMemberBytes({7301, u"Hywel", 3, 8});
    joined.insert(joined.end(), member.begin(), member.end());
    Save(folder, "member_joined", kMemberPush, joined);
    Save(folder, "create", kCreate, {9});
    Save(folder, "cancel", kCancel, {1});
    Save(folder, "membership", kMembership, FrameWriter().PutUInt16(12).PutByte(2).PutFixedText(u"Wardens", 16).Body());
    Save(folder, "membership_cut", kMembership, {12, 0});
    Save(folder, "reward", kReward, FrameWriter().PutUInt32(1500).PutByte(3).Body());
    Save(folder, "gain_value", kGainValue, FrameWriter().PutUInt32(320).PutByte(2).PutUInt32(7001).Body());
    Save(folder, "short_value", kShortValue, FrameWriter().PutUInt16(45).Body());
    return 0;
}
