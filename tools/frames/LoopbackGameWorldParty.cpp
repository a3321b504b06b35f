// The loopback world's party (group 7) with its two fixture players, the guide's report (4/55),
// the result board of the fixture players (6/6) and the trio pick's roll and pick (15/21, 15/22:
// the fixture players in slots 0 and 2, the player's own data in slot 1) and its history (5/51).
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <algorithm>
#include <string>

namespace
{
// Plays the server's side of the party, guide report, result board and trio pick exchanges,
// answering each request with frames built by FrameWriter. InstallPartyRules ties each message
// pair to a handler, which parses the request body, picks a result byte and returns the frames to
// send. The constant fixture table supplies the other players everywhere, while m_PartyMembers,
// guarded by m_Mutex, is the party state: PartyInvite adds to it, PartyLeave removes from it, and
// PartyFrame and GetPartyMembers read it. The trio pick keeps no state, so the roll and the pick
// agree only because both work from the same table and formulas.
struct FixturePlayer
{
    uint32_t id;
    const char16_t* name;
    const char* logName;
    uint16_t level;
};
// The order matters: the trio pick indexes this table with slot / 2, so slot 0 takes the first
// entry and slot 2 the second. Dropping to one entry would make slot 2 read past the end.
constexpr FixturePlayer kFixturePlayers[] = {{LoopbackGameWorld::kPartyFixtureIds[0], u"Brin", "Brin", 14},
                                             {LoopbackGameWorld::kPartyFixtureIds[1], u"Cato", "Cato", 9}};

// The pointer refers into the constant table, so it stays valid without a lock; an unknown id
// gives nullptr.
const FixturePlayer* FindFixture(uint32_t id)
{
    for (const FixturePlayer& player : kFixturePlayers)
        if (player.id == id)
            return &player;
    return nullptr;
}

// Reads low byte first: 01 02 00 00 gives 513. A body too short yields 0 and clears ok; ok is
// never set back to true, so a failure the caller noted earlier survives the call.
uint32_t ReadUInt32(const std::vector<uint8_t>& body, size_t offset, bool& ok)
{
    if (body.size() < offset + 4)
    {
        ok = false;
        return 0;
    }
    return uint32_t(body[offset]) | uint32_t(body[offset + 1]) << 8 | uint32_t(body[offset + 2]) << 16 |
           uint32_t(body[offset + 3]) << 24;
}

// Slot numbers start at 1, and the slot also shows in the word 100 + slotNumber, so slot 2 sends
// 102.
void PutMember(FrameWriter& w, uint8_t slotNumber, uint32_t id, const std::u16string& name, uint16_t level)
{
    w.PutByte(slotNumber).PutUInt32(id).PutFixedText(name, 16);
    w.PutByte(1).PutUInt16(0).PutByte(2).PutUInt16(static_cast<uint16_t>(100 + slotNumber)).PutUInt16(level);
    w.PutUInt16(0).PutByte(3).PutDouble(LoopbackGameWorld::kServerTime);
}
} // namespace

// Takes m_Mutex itself, and a std::mutex can't be locked twice by one thread, so callers must have
// released it first. The state is copied under the lock and the frame built from the copies.
std::vector<uint8_t> LoopbackGameWorld::PartyFrame(uint8_t reason)
{
    std::vector<uint32_t> members;
    std::u16string own;
    int32_t ownId;
    uint16_t level;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        members = m_PartyMembers;
        own = WidenName(m_Config.character);
        ownId = m_Config.characterId;
        level = m_Config.level;
    }
    FrameWriter w;
    // The player isn't stored in m_PartyMembers, hence the + 1: two fixture members give a count
    // of 3. An empty party sends 0 and no records, not a party of one.
    w.PutByte(reason).PutByte(static_cast<uint8_t>(members.empty() ? 0 : members.size() + 1));
    if (!members.empty())
    {
        PutMember(w, 1, static_cast<uint32_t>(ownId), own, level);
        for (size_t i = 0; i < members.size(); ++i)
        {
            // The result is used unchecked, which relies on m_PartyMembers holding only ids of the
            // fixture table; PartyInvite looks an id up before adding it.
            const FixturePlayer* player = FindFixture(members[i]);
            PutMember(w, static_cast<uint8_t>(i + 2), player->id, player->name, player->level);
        }
    }
    w.PutByte(0).PutByte(members.empty() ? 0 : 1);
    return w.Frame(7, 3);
}

// Returns a copy, so the caller can walk it while a handler changes the party.
std::vector<uint32_t> LoopbackGameWorld::GetPartyMembers()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_PartyMembers;
}

LoopbackGameWorld::Frames LoopbackGameWorld::PartyCandidates(const LoopbackGameServer::ReceivedFrame& request)
{
    // An empty body reads as kind 0 and so falls into the refusal below.
    const uint8_t kind = request.body.empty() ? 0 : request.body[0];
    if (kind != 1 && kind != 2)
    {
        Log("7/6 candidates of kind " + std::to_string(kind) + ": refused");
        return {FrameWriter().PutByte(2).PutByte(kind).Frame(7, 6)};
    }
    FrameWriter w;
    w.PutByte(1).PutByte(kind).PutByte(static_cast<uint8_t>(std::size(kFixturePlayers)));
    for (const FixturePlayer& player : kFixturePlayers)
    {
        w.PutUInt32(player.id).PutFixedText(player.name, 16).PutByte(1).PutUInt16(player.level).PutUInt16(player.level);
        w.PutUInt16(0);
        // Records of kind 1 are one byte longer than those of kind 2, so the kind written at the
        // head decides how the list is read.
        if (kind == 1)
            w.PutByte(4);
    }
    Log("7/6 candidates of kind " + std::to_string(kind) + ": " + std::to_string(std::size(kFixturePlayers)) + " players");
    return {w.Frame(7, 6)};
}

LoopbackGameWorld::Frames LoopbackGameWorld::PartyInvite(const LoopbackGameServer::ReceivedFrame& request)
{
    bool ok = true;
    const uint32_t id = ReadUInt32(request.body, 0, ok);
    const FixturePlayer* player = ok ? FindFixture(id) : nullptr;
    if (player == nullptr)
    {
        Log("7/1 invite " + std::to_string(id) + ": no such player");
        return {FrameWriter().PutByte(3).Frame(7, 1)};
    }
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Inviting a member again adds no duplicate but is still answered as joined.
        if (std::find(m_PartyMembers.begin(), m_PartyMembers.end(), id) == m_PartyMembers.end())
            m_PartyMembers.push_back(id);
    }
    Log(std::string("7/1 invite ") + player->logName + ": joined");
    // The block above has closed by now, because PartyFrame locks m_Mutex again. It also has to
    // run after the insertion for the new member to be listed.
    return {FrameWriter().PutByte(0).Frame(7, 1), PartyFrame(1)};
}

// A pick of slot 0-2 answers result 2 with the slot's candidate one level up, a power of 100 more
// and an experience of 50 more; any other index (and an empty body) result 1.
LoopbackGameWorld::Frames LoopbackGameWorld::TrioPick(const LoopbackGameServer::ReceivedFrame& request)
{
    // 255 stands for a missing slot, as it fails the range check that follows.
    const uint8_t slot = request.body.empty() ? 255 : request.body[0];
    if (slot > 2)
    {
        Log("15/22 pick " + std::to_string(slot) + ": refused");
        return {FrameWriter().PutByte(1).Frame(15, 22)};
    }
    uint16_t level;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        level = m_Config.level;
    }
    // Slots 0 and 2 replace the player's level with that of table entry 0 or 1.
    if (slot != 1)
        level = kFixturePlayers[slot / 2].level;
    // Slot 0 at level 14 was rolled with 1400 and 280; the pick answers level 15, 1500 and 330.
    // The factors 100 and 20 must match those of the 15/21 roll.
    const uint32_t power = level * 100u + 100u;
    Log("15/22 pick " + std::to_string(slot) + ": level " + std::to_string(level + 1));
    return {FrameWriter().PutByte(2).PutByte(slot).PutUInt16(static_cast<uint16_t>(level + 1)).PutUInt32(power)
                .PutUInt32(level * 20u + 50u).Frame(15, 22)};
}

// The body is one byte for the manner of leaving, then the id. The player's own id empties the
// whole party, a fixture player's id removes just that one, and anything else is refused with
// result 2.
LoopbackGameWorld::Frames LoopbackGameWorld::PartyLeave(const LoopbackGameServer::ReceivedFrame& request)
{
    bool ok = request.body.size() >= 5;
    const uint8_t how = ok ? request.body[0] : 0;
    const uint32_t id = ReadUInt32(request.body, 1, ok);
    std::u16string name;
    uint32_t ownId;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        ownId = static_cast<uint32_t>(m_Config.characterId);
        name = WidenName(m_Config.character);
        const auto found = std::find(m_PartyMembers.begin(), m_PartyMembers.end(), id);
        // After this test, an id other than the player's own is known to be in the list, so the
        // erase below gets a valid iterator. The search and the erase share one lock, since a
        // change between them could invalidate it.
        if (!ok || (id != ownId && found == m_PartyMembers.end()))
            ok = false;
        else if (id == ownId)
            m_PartyMembers.clear();
        else
            m_PartyMembers.erase(found);
    }
    if (!ok)
    {
        Log("7/5 leave " + std::to_string(id) + ": not in the party");
        return {FrameWriter().PutByte(2).Frame(7, 5)};
    }
    // The name starts as the player's own and is replaced when a fixture player is the one
    // leaving.
    if (const FixturePlayer* player = FindFixture(id))
        name = player->name;
    Log("7/5 leave " + std::to_string(id) + ": left");
    return {FrameWriter().PutByte(1).PutByte(how == 1 ? 1 : 2).PutUInt32(id).PutText(name).Frame(7, 5)};
}

// The lambdas hold this, so the world must stay alive and in place for as long as the server can
// run them.
void LoopbackGameWorld::InstallPartyRules()
{
    m_Server.SetReplyRule(7, 6, [this](const LoopbackGameServer::ReceivedFrame& request) { return PartyCandidates(request); });
    m_Server.SetReplyRule(7, 1, [this](const LoopbackGameServer::ReceivedFrame& request) { return PartyInvite(request); });
    m_Server.SetReplyRule(7, 5, [this](const LoopbackGameServer::ReceivedFrame& request) { return PartyLeave(request); });
    // The guide's report: recorded and answered, result 1 for a guide flag (751-850), else 2.
    m_Server.SetReplyRule(4, 55, [this](const LoopbackGameServer::ReceivedFrame& request) {
        Record(request);
        const bool whole = request.body.size() >= 2;
        // Low byte first: EF 02 is 751, the lowest flag accepted. A body under two bytes counts as
        // flag 0 and gets result 2.
        const uint16_t flag = whole ? static_cast<uint16_t>(request.body[0] | request.body[1] << 8) : 0;
        const uint8_t result = flag >= 751 && flag <= 850 ? 1 : 2;
        Log("4/55 guide flag " + std::to_string(flag) + ": result " + std::to_string(result));
        return Frames{FrameWriter().PutByte(result).Frame(4, 55)};
    });
    // The result board: the two fixture players' places (status 1), each with one entry per level
    // digit, whatever board the request's argument names.
    m_Server.SetReplyRule(6, 6, [this](const LoopbackGameServer::ReceivedFrame& request) {
        bool ok = true;
        // The board number goes only into the log; a short body reads as 0 and still receives the
        // places.
        const uint32_t board = ReadUInt32(request.body, 0, ok);
        FrameWriter w;
        w.PutByte(1).PutByte(static_cast<uint8_t>(std::size(kFixturePlayers)));
        for (const FixturePlayer& player : kFixturePlayers)
        {
            w.PutFixedText(player.name, 16).PutByte(1);
            w.PutInt16(static_cast<int16_t>(player.level)).PutInt16(1).PutInt16(0);
            w.PutUInt32(player.level * 100u);
        }
        Log("6/6 board " + std::to_string(board) + ": " + std::to_string(std::size(kFixturePlayers)) + " places");
        return Frames{w.Frame(6, 6)};
    });
    // The trio pick's roll: three candidates, the record of zeros in slot 1 for the player's own.
    m_Server.SetReplyRule(15, 21, [this](const LoopbackGameServer::ReceivedFrame& request) {
        // A repeated roll differs only in its log line; the candidates stay the same.
        const int again = request.body.empty() ? 0 : request.body[0];
        FrameWriter w;
        w.PutByte(3);
        for (uint8_t slot = 0; slot < 3; ++slot)
        {
            // Slot 1 has no fixture player: its level, derived values and name are empty, though
            // its slot number and the fixed byte 2 are still written.
            const FixturePlayer* player = slot == 1 ? nullptr : &kFixturePlayers[slot / 2];
            const uint16_t level = player != nullptr ? player->level : 0;
            w.PutByte(slot).PutUInt16(level).PutUInt16(player != nullptr ? 1000 + slot : 0).PutByte(2);
            w.PutUInt32(level * 100u).PutUInt32(level * 20u).PutFixedText(player != nullptr ? player->name : u"", 16);
        }
        Log(std::string(again == 1 ? "15/21 roll again" : "15/21 roll") + ": 3 candidates");
        return Frames{w.Frame(15, 21)};
    });
    m_Server.SetReplyRule(15, 22, [this](const LoopbackGameServer::ReceivedFrame& request) { return TrioPick(request); });
    // The trio pick's history: one entry per fixture player (its id, kind 1), its two 16-byte
    // sub-records the player's level and power, then zeros.
    m_Server.SetReplyRule(5, 51, [this](const LoopbackGameServer::ReceivedFrame&) {
        FrameWriter w;
        w.PutByte(static_cast<uint8_t>(std::size(kFixturePlayers)));
        for (const FixturePlayer& player : kFixturePlayers)
        {
            w.PutUInt32(player.id).PutByte(1);
            for (int record = 0; record < 2; ++record)
            {
                w.PutUInt16(player.level).PutUInt32(player.level * 100u);
                // Ten zeros fill the record: 2 bytes of level + 4 of power + 10 = 16.
                for (int pad = 0; pad < 10; ++pad)
                    w.PutByte(0);
            }
        }
        Log("5/51 history: " + std::to_string(std::size(kFixturePlayers)) + " entries");
        return Frames{w.Frame(5, 51)};
    });
    // Keep this list in step with the rules set above. The first pair spells out its type so that
    // the bare braces after it can take the same one.
    for (const auto& id :
         {std::pair<uint8_t, uint8_t>{7, 6}, {7, 1}, {7, 5}, {4, 55}, {6, 6}, {15, 21}, {15, 22}, {5, 51}})
        m_Installed.push_back(id);
}
