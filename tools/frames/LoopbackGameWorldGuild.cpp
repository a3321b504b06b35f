// The loopback world's guild: the fixture guild it holds and its answers to the guild requests of
// group 10 (own guild, members, list, search, applying and cancelling, applicants, rights, join
// settings, log, ranking) and to the requests of its territories (group 15: the claimed territory,
// a territory's claimants, the state of its call and switching it on), and the names of its feat holders (1/5 of
// requester 138).
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <string>

namespace
{
// Widths of the fixed text fields. Changing one moves every field written after it in the same
// record.
constexpr size_t kNameUnits = 16;
constexpr size_t kNoticeUnits = 50;
constexpr size_t kRankSlots = 30;
// The rights table holds nine cells for each rank, starting with rank 1, so a right's cell is 9 *
// (rank - 1) + right.
constexpr size_t kTableCells = 27;

// One offered guild as the list and the search write it: level 3, values 10 and 20, join level 15
// (none for the fixture's own guild), not applied.
void PutSummary(FrameWriter& body, uint16_t id, const std::u16string& name, uint16_t ownId)
{
    body.PutUInt16(id).PutFixedText(name, kNameUnits).PutByte(3).PutByte(0).PutByte(10).PutByte(20);
    body.PutFixedText(u"Leader", kNameUnits).PutUInt16(id == ownId ? 0 : 15).PutByte(0);
}

// Applying and cancelling both decide their result by this test alone.
bool IsOffered(const LoopbackGameWorld::GuildFixture& guild, uint16_t guildId)
{
    for (const auto& entry : guild.offered)
    {
        if (entry.first == guildId)
            return true;
    }
    return false;
}
} // namespace

// Fields not set here, such as the guild's id, name and notice, keep the defaults of GuildFixture.
// The leader is whoever the caller names; InstallGuildRules passes the world's character.
LoopbackGameWorld::GuildFixture LoopbackGameWorld::DefaultGuild(uint32_t leaderId, const std::u16string& leaderName)
{
    GuildFixture guild;
    // Each with the points the legion's tiers count: 620 in all, the world's character 180.
    guild.members = {{leaderId, leaderName, 0, 30, 180}, {7101, u"Brannoc", 1, 24, 150}, {7102, u"Ceridwen", 2, 27, 130},
                     {7103, u"Dafydd", 3, 19, 90}, {7104, u"Elowen", 3, 22, 70}};
    // Rank 1 may change the notice, answer applicants and clear them; rank 2 the notice only.
    for (size_t right : {0, 2, 3})
        guild.rights[right] = 1;
    // Rank 2's row starts at 9 * (2 - 1) = 9, and right 0 is the notice.
    guild.rights[9 + 0] = 1;
    guild.applicants = {{7201, u"Fenwick"}, {7202, u"Gwenllian"}};
    guild.offered = {{12, u"Wardens"}, {31, u"Harbour Watch"}, {44, u"Stone Circle"}};
    guild.log = {{kJoinedLogText, u"Dafydd"}};
    // The legion's feats as the 10/30 list holds them: (feat, times, holder), the holders members.
    guild.ranking = {{12, 3, 7101}, {0, 0, 0}, {31, 2, 7102}, {44, 4, 7103}};
    // The four entries are padded with 26 zero ones. A slot's position counts, which is why the
    // empty second entry is kept.
    guild.ranking.resize(kRankSlots);
    guild.claimedTerritory = kClaimedTerritory;
    guild.claimants = {{12, u"Wardens", 3}, {31, u"Harbour Watch", 2}, {44, u"Stone Circle", 1}};
    return guild;
}

// Like the other body builders here, this takes no lock: the caller holds m_Mutex or passes its
// own copy. Values without a fixture field are written as constants, since each must still fill
// its place in the layout.
std::vector<uint8_t> LoopbackGameWorld::OwnGuildBody(const GuildFixture& guild)
{
    FrameWriter body;
    body.PutByte(1).PutUInt16(guild.id).PutFixedText(guild.name, kNameUnits).PutByte(guild.level);
    body.PutByte(0).PutByte(5).PutUInt32(1200).PutUInt32(0).PutFixedText(guild.notice, kNoticeUnits);
    body.PutByte(0).PutByte(0).PutByte(0).PutByte(0).PutByte(guild.featureValue).PutUInt32(0).PutUInt32(0);
    body.PutByte(guild.limits[0]).PutByte(guild.limits[1]).PutByte(guild.limits[2]);
    return body.Body();
}

// One member's record, built apart from the list around it. The name has a fixed width, so the
// records are equally long whatever the name.
std::vector<uint8_t> LoopbackGameWorld::GuildMemberBytes(const GuildFixtureMember& member)
{
    FrameWriter bytes;
    bytes.PutByte(1).PutUInt32(member.id).PutFixedText(member.name, kNameUnits).PutByte(member.role);
    bytes.PutUInt16(member.level).PutByte(0).PutUInt32(0).PutUInt32(0).PutUInt32(0).PutUInt32(member.points);
    bytes.PutBool(true).PutByte(0).PutDouble(kServerTime).PutUInt16(0).PutByte(0).PutByte(0);
    return bytes.Body();
}

std::vector<uint8_t> LoopbackGameWorld::GuildMembersBody(const std::vector<GuildFixtureMember>& members)
{
    FrameWriter body;
    // The count is a single byte, so it matches the records that follow only up to 255 members.
    // Each accepted applicant adds one.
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
        // A guild given through SetGuild may have a ranking of another length: missing slots are
        // written as zeros and those past the thirtieth are left out. The body is therefore always
        // 1 + 30 * 7 = 211 bytes.
        const auto slot = i < guild.ranking.size() ? guild.ranking[i] : std::tuple<uint16_t, uint8_t, uint32_t>{};
        body.PutUInt16(std::get<0>(slot)).PutByte(std::get<1>(slot)).PutUInt32(std::get<2>(slot));
    }
    return body.Body();
}

std::vector<uint8_t> LoopbackGameWorld::GuildListBody(const GuildFixture& guild)
{
    FrameWriter body;
    body.PutUInt16(static_cast<uint16_t>(guild.offered.size()));
    // The guild's own id goes along so that its own entry, if offered, is written with join level
    // 0.
    for (const auto& [id, name] : guild.offered)
        PutSummary(body, id, name, guild.id);
    return body.Body();
}

std::vector<uint8_t> LoopbackGameWorld::GuildApplicantsBody(const GuildFixture& guild)
{
    FrameWriter body;
    body.PutByte(1).PutByte(static_cast<uint8_t>(guild.applicants.size()));
    // The fixture knows only an applicant's id and name; the other values are the same for all of
    // them.
    for (const auto& [id, name] : guild.applicants)
        body.PutUInt32(id).PutFixedText(name, kNameUnits).PutUInt16(18).PutByte(0).PutFixedText(u"", kNameUnits);
    return body.Body();
}

std::vector<uint8_t> LoopbackGameWorld::GuildLogBody(const GuildFixture& guild)
{
    FrameWriter body;
    body.PutByte(1).PutByte(static_cast<uint8_t>(guild.log.size()));
    // Entries go out in the order they were added, so the latest to join comes last. Names are
    // counted text here, which makes the records differ in length.
    for (const auto& [text, name] : guild.log)
        body.PutByte(2).PutUInt32(text).PutText(name).PutDouble(kServerTime);
    return body.Body();
}

// Replaces the whole guild, including changes made by earlier requests. Call it after
// InstallGuildRules, which puts the default guild in place and would overwrite this one.
void LoopbackGameWorld::SetGuild(const GuildFixture& guild)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Guild = guild;
}

// Each case fills the reply bytes and the log line; a case that finds the body too short leaves
// both empty, and that emptiness is the sign of refusal after the switch. Logging and framing wait
// until the lock is released.
LoopbackGameWorld::Frames LoopbackGameWorld::Guild(const LoopbackGameServer::ReceivedFrame& request)
{
    const std::vector<uint8_t>& body = request.body;
    const std::string id = "10/" + std::to_string(request.subtype);
    std::vector<uint8_t> reply;
    std::string line;
    {
        // One lock covers the whole switch, so a change and the reply describing it can't be split
        // by another request.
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
            // The test comes before the copy, so a short table leaves the stored rights as they
            // were. Bytes past the 27th are ignored.
            if (body.size() < kTableCells)
                break;
            std::copy(body.begin(), body.begin() + kTableCells, m_Guild.rights);
            // The answer is 2 and then the table read back from the guild, 28 bytes in all.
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
        case 1:
            reply = GuildListBody(m_Guild);
            line = " guild list: " + std::to_string(m_Guild.offered.size());
            break;
        case 3:
        {
            if (body.size() < 2)
                break;
            // The low byte comes first: 44, 0 is guild 44 and 44, 1 would be 300.
            const uint16_t guildId = static_cast<uint16_t>(body[0] | body[1] << 8);
            // No application is recorded, so asking again for the same offered guild gives 1
            // again.
            reply = {static_cast<uint8_t>(IsOffered(m_Guild, guildId) ? 1 : 3)};
            line = " apply " + std::to_string(guildId) + ": result " + std::to_string(reply[0]);
            break;
        }
        case 5:
        {
            if (body.size() < 2)
                break;
            const uint16_t guildId = static_cast<uint16_t>(body[0] | body[1] << 8);
            // The result doesn't depend on an earlier application: an offered guild gives 1, an
            // unknown one 4.
            reply = {static_cast<uint8_t>(IsOffered(m_Guild, guildId) ? 1 : 4)};
            line = " cancel " + std::to_string(guildId) + ": result " + std::to_string(reply[0]);
            break;
        }
        case 19:
        {
            // By id (kind 1, UInt16) or by name (counted text): result 1 with tag 1 and the
            // offered guild, 2 when none matches.
            if (body.size() < 3)
                break;
            std::u16string wanted;
            // The name starts at byte 3, after the kind and the two bytes of its count, and runs
            // to the end of the body. Stopping at i + 1 keeps an odd last byte from being read as
            // half a unit.
            for (size_t i = 3; i + 1 < body.size(); i += 2)
                wanted.push_back(static_cast<char16_t>(body[i] | body[i + 1] << 8));
            // Read for both kinds, but for a search by name these bytes are the text's count and
            // the comparison doesn't use them.
            const uint16_t wantedId = static_cast<uint16_t>(body[1] | body[2] << 8);
            FrameWriter found;
            for (const auto& [guildId, name] : m_Guild.offered)
            {
                if (body[0] == 1 ? guildId == wantedId : name == wanted)
                {
                    found.PutByte(1).PutByte(1);
                    PutSummary(found, guildId, name, m_Guild.id);
                    // The first match ends the search, so the reply holds one guild at most.
                    break;
                }
            }
            // Nothing written means nothing matched.
            reply = found.Body().empty() ? std::vector<uint8_t>{2} : found.Body();
            line = std::string(" search: result ") + std::to_string(reply[0]);
            break;
        }
        case 4:
        case 6:
        {
            if (body.size() < 4)
                break;
            // Each byte is widened before its shift, because a last byte of 128 or more shifted by
            // 24 as an int would reach the sign bit. The bytes 33, 28, 0, 0 give 7201, which is
            // Fenwick.
            const uint32_t playerId = uint32_t(body[0]) | uint32_t(body[1]) << 8 | uint32_t(body[2]) << 16 | uint32_t(body[3]) << 24;
            // Stays 3 when no applicant has this id, as when the same player is accepted a second
            // time.
            uint8_t result = 3;
            for (auto it = m_Guild.applicants.begin(); it != m_Guild.applicants.end(); ++it)
            {
                if (it->first != playerId)
                    continue;
                if (request.subtype == 4)
                {
                    // The new member takes role 3 and level 1. Both lines read the name through
                    // the iterator, so they must come before the erase.
                    m_Guild.members.push_back({playerId, it->second, 3, 1});
                    m_Guild.log.emplace_back(kJoinedLogText, it->second);
                }
                // Erasing makes the iterator invalid, so the loop has to end here rather than step
                // on.
                m_Guild.applicants.erase(it);
                result = 1;
                break;
            }
            reply = {result};
            line = (request.subtype == 4 ? " accept " : " refuse ") + std::to_string(playerId) + ": result " + std::to_string(result);
            break;
        }
        case 13:
            reply = GuildApplicantsBody(m_Guild);
            line = " applicants: " + std::to_string(m_Guild.applicants.size());
            break;
        case 23:
            reply = GuildLogBody(m_Guild);
            line = " log: " + std::to_string(m_Guild.log.size());
            break;
        default:
            // Of the subtypes installed for this handler only 30 has no case of its own. Another
            // one installed without a case would be answered with the ranking too.
            reply = GuildRankingBody(m_Guild);
            line = " ranking";
            break;
        }
    }
    // Every answered case writes at least one byte, so an empty reply can only come from a length
    // test above.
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

// Unlike the guild's other lists of names, the claimants carry theirs as counted text. The
// territory asked for isn't a parameter: each gets the same claimants.
std::vector<uint8_t> LoopbackGameWorld::TerritoryClaimantsBody(const GuildFixture& guild)
{
    FrameWriter body;
    body.PutByte(1).PutByte(static_cast<uint8_t>(guild.claimants.size()));
    for (const auto& [legionId, name, standing] : guild.claimants)
        body.PutUInt16(legionId).PutText(name).PutByte(0).PutByte(0).PutByte(standing);
    return body.Body();
}

std::vector<uint8_t> LoopbackGameWorld::GuildMemberNamesBody(const GuildFixture& guild, uint8_t requester,
                                                               const std::vector<uint32_t>& ids)
{
    FrameWriter body;
    body.PutByte(requester).PutByte(static_cast<uint8_t>(ids.size()));
    for (uint32_t id : ids)
    {
        // An id that no member has keeps an empty name but still gets a record, so the records
        // match the count and the order asked.
        std::u16string name;
        for (const GuildFixtureMember& member : guild.members)
            if (member.id == id)
                name = member.name;
        // A player's summary: id, name, then its numbers and second text left empty.
        body.PutUInt32(id).PutFixedText(name, kNameUnits).PutByte(0).PutUInt16(0).PutUInt16(0).PutUInt16(0);
        body.PutByte(0).PutByte(0).PutFixedText(u"", kNameUnits).PutUInt32(0).PutByte(0).PutByte(0).PutBool(false);
        body.PutUInt16(0);
    }
    return body.Body();
}

void LoopbackGameWorld::InstallGuildRules()
{
    // This discards any guild set earlier. The character becomes the leader under its configured
    // id and name.
    m_Guild = DefaultGuild(static_cast<uint32_t>(m_Config.characterId), std::u16string(m_Config.character.begin(), m_Config.character.end()));
    // Every subtype here goes to Guild, which tells them apart by the request's own subtype.
    for (uint8_t subtype : {1, 3, 4, 5, 6, 11, 19, 12, 13, 16, 17, 23, 30})
    {
        m_Server.SetReplyRule(10, subtype, [this](const LoopbackGameServer::ReceivedFrame& request) { return Guild(request); });
        m_Installed.emplace_back(10, subtype);
    }
    m_Server.SetReplyRule(15, 29, [this](const LoopbackGameServer::ReceivedFrame&) {
        uint16_t claimed = 0;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            claimed = m_Guild.claimedTerritory;
        }
        Log("15/29 claimed " + std::to_string(claimed));
        return Frames{FrameWriter().PutByte(1).PutUInt16(claimed).Frame(15, 29)};
    });
    m_Server.SetReplyRule(15, 30, [this](const LoopbackGameServer::ReceivedFrame& request) {
        // A body of the wrong size becomes territory 0, so it's refused in the same way as a
        // request that names 0.
        const uint16_t territory =
            request.body.size() == 2 ? static_cast<uint16_t>(request.body[0] | request.body[1] << 8) : 0;
        if (territory == 0)
        {
            Log("15/30 refused: no territory");
            return Frames{FrameWriter().PutByte(2).Frame(15, 30)};
        }
        // The guild is copied under the lock, so the body and the log line are made from one state
        // without holding it.
        GuildFixture guild;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            guild = m_Guild;
        }
        Log("15/30 territory " + std::to_string(territory) + ": " + std::to_string(guild.claimants.size()) + " claimants");
        return Frames{FrameWriter::Frame(15, 30, TerritoryClaimantsBody(guild))};
    });
    // The names of the legion's feat holders (requester 138): a byte count and that many UInt32
    // ids, answered in the order asked; the other requesters' name queries go unanswered.
    m_Server.SetReplyRule(1, 5, [this](const LoopbackGameServer::ReceivedFrame& request) {
        const std::vector<uint8_t>& body = request.body;
        // The length must fit the count exactly: three ids need 2 + 4 * 3 = 14 bytes. A count of 0
        // with 2 bytes passes and is answered with an empty list. The first test guards the reads
        // of body[0] and body[1].
        if (body.size() < 2 || body[0] != kFeatHoldersRequester || body.size() != 2u + 4u * body[1])
        {
            Log("1/5 names: unanswered (" + std::to_string(body.size()) + " bytes)");
            return Frames{};
        }
        std::vector<uint32_t> ids;
        for (size_t i = 2; i + 3 < body.size(); i += 4)
            ids.push_back(uint32_t(body[i]) | uint32_t(body[i + 1]) << 8 | uint32_t(body[i + 2]) << 16 | uint32_t(body[i + 3]) << 24);
        GuildFixture guild;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            guild = m_Guild;
        }
        Log("1/5 names for " + std::to_string(body[0]) + ": " + std::to_string(ids.size()));
        return Frames{FrameWriter::Frame(1, 5, GuildMemberNamesBody(guild, body[0], ids))};
    });
    m_Server.SetReplyRule(15, 27, [this](const LoopbackGameServer::ReceivedFrame&) {
        bool on = false;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            // Switched on by 15/5; SetGuild replaces it along with the rest of the guild.
            on = m_Guild.callOn;
        }
        Log(std::string("15/27 call ") + (on ? "on" : "off"));
        return Frames{FrameWriter().PutByte(on ? 1 : 0).Frame(15, 27)};
    });
    // The call switched on: the UInt16 kind of the legion's call, answered with result 1 and the
    // kind; the territories' claims are not the world's to settle.
    m_Server.SetReplyRule(15, 5, [this](const LoopbackGameServer::ReceivedFrame& request) {
        const uint16_t kind = request.body.size() == 2 ? static_cast<uint16_t>(request.body[0] | request.body[1] << 8) : 0;
        // A body of the wrong size gives kind 0, and the separate size test refuses it whatever
        // value kLegionCallKind has.
        if (request.body.size() != 2 || kind != kLegionCallKind)
        {
            Log("15/5 id " + std::to_string(kind) + ": unanswered (" + std::to_string(request.body.size()) + " bytes)");
            return Frames{};
        }
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            // Repeating the request changes nothing and gets the same answer.
            m_Guild.callOn = true;
        }
        Log("15/5 call " + std::to_string(kind) + ": on");
        return Frames{FrameWriter().PutByte(1).PutUInt16(kind).Frame(15, 5)};
    });
    // The five rules set one by one above are recorded here; those of group 10 were recorded in
    // their loop. A rule added above needs its pair here as well.
    m_Installed.emplace_back(15, 5);
    m_Installed.emplace_back(15, 27);
    m_Installed.emplace_back(15, 29);
    m_Installed.emplace_back(15, 30);
    m_Installed.emplace_back(1, 5);
}
