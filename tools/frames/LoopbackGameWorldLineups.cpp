// The loopback world's lineups: the three it keeps, the active index, and its answers to the
// lineup requests of group 4 (4/9 save, 4/12 all, 4/13 activate); and the three refine targets it
// offers the unit refine window (4/31), moved on by a free draw (4/30).
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace
{
// SaveLineup and ActivateLineup test the requested index against this bound, so it has to equal
// the number of entries InstallLineupRules puts in m_Lineups.
constexpr size_t kLineups = 3;

// Writes the item, then six byte pairs whose second byte is the cell. {{0, 4}, {1, 1}} gives the
// item, the bytes 0 4 1 1 and four pairs of 255 255. Nothing cuts off a list longer than six, so
// callers must pass at most six members.
std::vector<uint8_t> LineupBytes(int32_t item, std::initializer_list<std::pair<uint8_t, uint8_t>> members)
{
    FrameWriter w;
    w.PutInt32(item);
    size_t placed = 0;
    for (const auto& member : members)
    {
        w.PutByte(member.first).PutByte(member.second);
        ++placed;
    }
    for (; placed < 6; ++placed)
        w.PutByte(255).PutByte(255);
    return w.Body();
}

// Every cell 0..8 or 255, none twice.
bool CellsValid(const std::vector<uint8_t>& lineup)
{
    // Bit n is set once cell n has been seen: cells 4 and 1 leave 0x12, and another 4 then finds
    // its bit taken.
    uint32_t named = 0;
    // Offset 5 skips the four item bytes and the first byte of the first pair. The step of two
    // then lands on the cell of each pair, so the item and the first bytes of the pairs go
    // unchecked.
    for (size_t at = 5; at < lineup.size(); at += 2)
    {
        const uint8_t cell = lineup[at];
        if (cell == 255)
            continue;
        // The range test has to come first: it keeps the shift below the width of the mask, since
        // shifting by 32 or more is undefined.
        if (cell > 8 || (named & (1u << cell)) != 0)
            return false;
        named |= 1u << cell;
    }
    return true;
}
} // namespace

// Returns a copy made under the lock, or an empty vector for an index past the stored lineups.
std::vector<uint8_t> LoopbackGameWorld::GetLineup(uint8_t index)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return index < m_Lineups.size() ? m_Lineups[index] : std::vector<uint8_t>{};
}

// AllLineups returns exactly one frame, so front() is valid. It also takes m_Mutex and logs a 4/12
// line, so this must not be called with the mutex held.
std::vector<uint8_t> LoopbackGameWorld::LineupsFrame()
{
    return AllLineups().front();
}

uint8_t LoopbackGameWorld::GetActiveLineup()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_ActiveLineup;
}

// The body is an index byte followed by exactly kLineupBytes of lineup. With any other size the
// local lineup stays empty, which makes the request invalid, and the stored lineup is kept.
LoopbackGameWorld::Frames LoopbackGameWorld::SaveLineup(const LoopbackGameServer::ReceivedFrame& request)
{
    const std::vector<uint8_t>& body = request.body;
    // For an empty body the 0 only serves the log line; the empty lineup already refuses the save.
    const uint8_t index = body.empty() ? 0 : body[0];
    std::vector<uint8_t> lineup;
    if (body.size() == 1 + kLineupBytes)
        lineup.assign(body.begin() + 1, body.end());
    const bool valid = !lineup.empty() && index < kLineups && CellsValid(lineup);
    if (valid)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Lineups[index] = lineup;
    }
    Log("4/9 lineup " + std::to_string(index) + ": result " + (valid ? "1" : "0"));
    FrameWriter reply;
    reply.PutByte(valid ? 1 : 0);
    // The index is echoed only on success, so a refusal is the single byte 0.
    if (valid)
        reply.PutByte(index);
    return {reply.Frame(4, 9)};
}

LoopbackGameWorld::Frames LoopbackGameWorld::ActivateLineup(const LoopbackGameServer::ReceivedFrame& request)
{
    // The size test guards the read of body[0], and the bound keeps the active index on an
    // existing lineup.
    const bool valid = request.body.size() == 1 && request.body[0] < kLineups;
    if (valid)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_ActiveLineup = request.body[0];
    }
    Log("4/13 active " + std::to_string(request.body.empty() ? 0 : request.body[0]) + ": result " + (valid ? "1" : "0"));
    return {FrameWriter().PutByte(valid ? 1 : 0).Frame(4, 13)};
}

LoopbackGameWorld::Frames LoopbackGameWorld::AllLineups()
{
    FrameWriter reply;
    uint8_t active;
    {
        // One lock covers the index and the lineups, so a save or activation on another thread
        // cannot fall between them. The lineups follow in index order with no count or index of
        // their own.
        std::lock_guard<std::mutex> lock(m_Mutex);
        active = m_ActiveLineup;
        reply.PutByte(active);
        for (const std::vector<uint8_t>& lineup : m_Lineups)
            reply.PutBytes(lineup);
    }
    Log("4/12 lineups: active " + std::to_string(active));
    return {reply.Frame(4, 12)};
}

// The item slots' state (slot number, mode byte), both slots empty: the slot windows ask in mode
// 1 and get the slot's owner (255, none), item row (0xFFFF, none), bonuses and option; the main
// screen asks in mode 2 and gets the slot's content (255, empty).
LoopbackGameWorld::Frames LoopbackGameWorld::SlotState(const LoopbackGameServer::ReceivedFrame& request)
{
    const std::vector<uint8_t>& body = request.body;
    // A malformed request is answered with an empty frame list, not with an error result.
    if (body.size() != 2)
    {
        Log("4/52 slot state: refused (" + std::to_string(body.size()) + " bytes)");
        return {};
    }
    const uint8_t mode = body[1];
    Log("4/52 slot " + std::to_string(body[0]) + " (mode " + std::to_string(mode) + "): empty");
    // Only mode 1 gets the 0xFFFF marker; any other mode, not just 2, gets 0 in the same place, so
    // the body keeps one layout.
    const uint16_t itemRow = mode == 1 ? 0xFFFF : 0;
    return {FrameWriter().PutByte(mode).PutByte(255).PutUInt16(itemRow).PutByte(0).PutInt32(0).PutByte(0).Frame(4, 52)};
}

std::vector<uint16_t> LoopbackGameWorld::GetRefineTargets()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return {m_RefineTargets[0], m_RefineTargets[1], m_RefineTargets[2]};
}

LoopbackGameWorld::Frames LoopbackGameWorld::RefineTargets()
{
    FrameWriter reply;
    std::string keys;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (uint16_t key : m_RefineTargets)
        {
            reply.PutUInt16(key);
            keys += (keys.empty() ? "" : ",") + std::to_string(key);
        }
    }
    Log("4/31 refine targets " + keys);
    return {reply.Frame(4, 31)};
}

// A free draw: every target moves on to the next key of the world's targets (kRefineTargetKeys
// of them, from 1), acknowledged (4/30 {1}) before the new targets.
LoopbackGameWorld::Frames LoopbackGameWorld::RefineDraw()
{
    {
        // The inner scope must end before RefineTargets is called below, because that locks the
        // same non-recursive mutex.
        std::lock_guard<std::mutex> lock(m_Mutex);
        // The modulo comes before the increment, which keeps keys in 1 to kRefineTargetKeys: 1
        // becomes 2, and the last key wraps to 1, never to 0.
        for (uint16_t& key : m_RefineTargets)
            key = static_cast<uint16_t>(key % kRefineTargetKeys + 1);
    }
    Log("4/30 refine draw: result 1");
    Frames frames{FrameWriter().PutByte(1).Frame(4, 30)};
    for (std::vector<uint8_t>& frame : RefineTargets())
        frames.push_back(std::move(frame));
    return frames;
}

void LoopbackGameWorld::InstallLineupRules()
{
    // The lineups are filled before any rule is set, so the handlers find all three entries when
    // they index m_Lineups.
    m_Lineups = {LineupBytes(-1, {{0, 4}, {1, 1}}), LineupBytes(-1, {{1, 7}}), LineupBytes(-1, {})};
    // The rules capture this, so they must not be run after the world is destroyed.
    m_Server.SetReplyRule(4, 9, [this](const LoopbackGameServer::ReceivedFrame& request) { return SaveLineup(request); });
    m_Server.SetReplyRule(4, 12, [this](const LoopbackGameServer::ReceivedFrame&) { return AllLineups(); });
    m_Server.SetReplyRule(4, 13, [this](const LoopbackGameServer::ReceivedFrame& request) { return ActivateLineup(request); });
    m_Server.SetReplyRule(4, 52, [this](const LoopbackGameServer::ReceivedFrame& request) { return SlotState(request); });
    m_Server.SetReplyRule(4, 31, [this](const LoopbackGameServer::ReceivedFrame&) { return RefineTargets(); });
    m_Server.SetReplyRule(4, 30, [this](const LoopbackGameServer::ReceivedFrame&) { return RefineDraw(); });
    // Records every group 4 subtype set above; a rule added there needs its subtype in this list
    // too.
    for (uint8_t subtype : {uint8_t{9}, uint8_t{12}, uint8_t{13}, uint8_t{52}, uint8_t{31}, uint8_t{30}})
        m_Installed.emplace_back(4, subtype);
}
