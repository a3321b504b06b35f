// The loopback world's guild: the fixture guild it holds and its answers to the guild requests of
// group 10 (own guild, members, rights, join settings, ranking).
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <string>

namespace
{
constexpr size_t kNameUnits = 16;
constexpr size_t kNoticeUnits = 50;
constexpr size_t kRankSlots = 30;
constexpr size_t kTableCells = 27;
} // namespace

LoopbackGameWorld::GuildFixture LoopbackGameWorld::DefaultGuild(uint32_t leaderId, const std::u16string& leaderName)
{
    GuildFixture guild;
    guild.members = {{leaderId, leaderName, 0, 30}, {7101, u"Brannoc", 1, 24}, {7102, u"Ceridwen", 2, 27},
                     {7103, u"Dafydd", 3, 19}, {7104, u"Elowen", 3, 22}};
    // Rank 1 may change the notice, answer applicants and clear them; rank 2 the notice only.
    for (size_t right : {0, 2, 3})
        guild.rights[right] = 1;
    guild.rights[9 + 0] = 1;
    guild.ranking = {{12, 3, 5400}, {0, 0, 0}, {31, 2, 4800}, {44, 4, 3900}};
    guild.ranking.resize(kRankSlots);
    return guild;
}

std::vector<uint8_t> LoopbackGameWorld::OwnGuildBody(const GuildFixture& guild)
{
    FrameWriter body;
    body.PutByte(1).PutUInt16(guild.id).PutFixedText(guild.name, kNameUnits).PutByte(guild.level);
    body.PutByte(0).PutByte(5).PutUInt32(1200).PutUInt32(0).PutFixedText(guild.notice, kNoticeUnits);
    body.PutByte(0).PutByte(0).PutByte(0).PutByte(0).PutByte(guild.featureValue).PutUInt32(0).PutUInt32(0);
    body.PutByte(guild.limits[0]).PutByte(guild.limits[1]).PutByte(guild.limits[2]);
    return body.Body();
}

std::vector<uint8_t> LoopbackGameWorld::GuildMemberBytes(const GuildFixtureMember& member)
{
    FrameWriter bytes;
    bytes.PutByte(1).PutUInt32(member.id).PutFixedText(member.name, kNameUnits).PutByte(member.role);
    bytes.PutUInt16(member.level).PutByte(0).PutUInt32(0).PutUInt32(0).PutUInt32(0).PutUInt32(0);
    bytes.PutBool(true).PutByte(0).PutDouble(kServerTime).PutUInt16(0).PutByte(0).PutByte(0);
    return bytes.Body();
}

std::vector<uint8_t> LoopbackGameWorld::GuildMembersBody(const std::vector<GuildFixtureMember>& members)
{
    FrameWriter body;
    body.PutByte(1).PutByte(static_cast<uint8_t>(members.size()));
    for (const GuildFixtureMember& member : members)
        body.PutBytes(GuildMemberBytes(member));
    return body.Body();
}

std::vector<uint8_t> LoopbackGameWorld::GuildRankingBody(const GuildFixture& guild)
{
    FrameWriter body;
    body.PutByte(0);
    for (size_t i = 0; i < kRankSlots; ++i)
    {
        const auto slot = i < guild.ranking.size() ? guild.ranking[i] : std::tuple<uint16_t, uint8_t, uint32_t>{};
        body.PutUInt16(std::get<0>(slot)).PutByte(std::get<1>(slot)).PutUInt32(std::get<2>(slot));
    }
    return body.Body();
}

void LoopbackGameWorld::SetGuild(const GuildFixture& guild)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Guild = guild;
}

LoopbackGameWorld::Frames LoopbackGameWorld::Guild(const LoopbackGameServer::ReceivedFrame& request)
{
    const std::vector<uint8_t>& body = request.body;
    const std::string id = "10/" + std::to_string(request.subtype);
    std::vector<uint8_t> reply;
    std::string line;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        switch (request.subtype)
        {
        case 11:
            reply = OwnGuildBody(m_Guild);
            line = " own guild " + std::to_string(m_Guild.id);
            break;
        case 12:
            reply = GuildMembersBody(m_Guild.members);
            line = " members: " + std::to_string(m_Guild.members.size());
            break;
        case 16:
            if (body.size() < kTableCells)
                break;
            std::copy(body.begin(), body.begin() + kTableCells, m_Guild.rights);
            reply = {2};
            reply.insert(reply.end(), std::begin(m_Guild.rights), std::end(m_Guild.rights));
            line = " rights stored";
            break;
        case 17:
            if (body.size() < 2)
                break;
            m_Guild.joinMode = body[0];
            m_Guild.joinLevelIndex = body[1];
            reply = {2, body[0], body[1]};
            line = " join settings " + std::to_string(body[0]) + "," + std::to_string(body[1]);
            break;
        default:
            reply = GuildRankingBody(m_Guild);
            line = " ranking";
            break;
        }
    }
    if (reply.empty())
    {
        Log(id + " refused: short body");
        return {};
    }
    Log(id + line);
    FrameWriter frame;
    frame.PutBytes(reply);
    return {frame.Frame(request.group, request.subtype)};
}

void LoopbackGameWorld::InstallGuildRules()
{
    m_Guild = DefaultGuild(static_cast<uint32_t>(m_Config.characterId), std::u16string(m_Config.character.begin(), m_Config.character.end()));
    for (uint8_t subtype : {uint8_t{11}, uint8_t{12}, uint8_t{16}, uint8_t{17}, uint8_t{30}})
    {
        m_Server.SetReplyRule(10, subtype, [this](const LoopbackGameServer::ReceivedFrame& request) { return Guild(request); });
        m_Installed.emplace_back(10, subtype);
    }
}
