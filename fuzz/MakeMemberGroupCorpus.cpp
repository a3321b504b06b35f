// Writes the seed corpus of the member-group replies harness with the loopback world's guild
// writers and the frame writer: each list reply alone (directory, members, requests, log, one
// ranking page), all of them in one run with the 15/103 page, two ranking pages of places 1-20
// and 21-22, a member list cut short of its announced length, and the requests followed by an
// accepted and a refused answer. Each message is the harness's selector byte, its 16-bit
// little-endian length and the body. Usage: make_member_group_corpus <folder>.
#include "CorpusFile.h"
#include "GuildLogSeed.h"

#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// The harness's selectors: its list is 10/1, 10/12, 10/13, 10/23, 15/102, 15/103, 10/6, 10/4.
enum Selector : uint8_t
{
    kDirectory = 0,
    kMembers = 1,
    kRequests = 2,
    kLog = 3,
    kRankingPage = 4,
    kRankingNext = 5,
    kAccepted = 6,
    kRefused = 7,
};

using Bytes = std::vector<uint8_t>;
using World = LoopbackGameWorld;

// One message of a run; `announced` stands in for the body's length when it is given.
Bytes Message(uint8_t selector, const Bytes& body, int announced = -1)
{
    const int length = announced >= 0 ? announced : static_cast<int>(body.size());
    Bytes bytes{selector, static_cast<uint8_t>(length & 0xFF), static_cast<uint8_t>(length >> 8)};
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

Bytes Run(std::initializer_list<Bytes> messages)
{
    Bytes run;
    for (const Bytes& message : messages)
        run.insert(run.end(), message.begin(), message.end());
    return run;
}

// A ranking page of the places first .. first + count - 1, then the trailing entry.
Bytes RankingPage(int16_t first, uint8_t count)
{
    FrameWriter page;
    page.PutByte(4).PutUInt16(11).PutByte(count);
    for (int16_t place = first; place < first + count; ++place)
        page.PutUInt32(500u + uint32_t(place)).PutInt16(place).PutInt16(30).PutInt16(5).PutByte(1).PutUInt32(9000u - uint32_t(place))
            .PutUInt32(800).PutUInt64(9).PutText(u"Ayla");
    page.PutByte(0).PutUInt32(504).PutInt16(40).PutInt16(30).PutInt16(5).PutByte(1).PutUInt32(100).PutUInt32(800).PutUInt64(9);
    page.PutText(u"Brin");
    return page.Body();
}

bool Save(const std::string& folder, const char* name, const Bytes& bytes)
{
    return WriteCorpusFile(folder + "/" + name, bytes);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_member_group_corpus <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    const World::GuildFixture guild = World::DefaultGuild(7001, u"Ayla");
    const Bytes directory = Message(kDirectory, World::GuildListBody(guild));
    const Bytes members = World::GuildMembersBody(guild.members);
    const Bytes requests = Message(kRequests, World::GuildApplicantsBody(guild));
    const Bytes log = Message(kLog, GuildLogSeedBody());
    const Bytes page = Message(kRankingPage, RankingPage(1, 2));
    bool ok = Save(folder, "directory", directory) && Save(folder, "members", Message(kMembers, members)) &&
              Save(folder, "requests", requests) && Save(folder, "log", log) && Save(folder, "ranking_page", page);
    ok = ok && Save(folder, "all_lists", Run({directory, Message(kMembers, members), requests, log, page,
                                              Message(kRankingNext, RankingPage(3, 1))}));
    ok = ok && Save(folder, "ranking_twice", Run({Message(kRankingPage, RankingPage(1, 20)), Message(kRankingPage, RankingPage(21, 2))}));
    const Bytes half(members.begin(), members.begin() + static_cast<std::ptrdiff_t>(members.size() / 2));
    ok = ok && Save(folder, "members_cut", Message(kMembers, half, static_cast<int>(members.size()) + 40));
    ok = ok && Save(folder, "request_accepted", Run({requests, Message(kAccepted, {1})}));
    ok = ok && Save(folder, "request_refused", Run({requests, Message(kRefused, {1}), Message(kRefused, {4})}));
    if (!ok)
    {
        std::fprintf(stderr, "make_member_group_corpus: could not write the seeds into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
