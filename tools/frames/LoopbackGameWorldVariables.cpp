// The loopback world's player variables: the values it holds and its answers to the variable
// requests of group 4; and the timed reward process (4/40), whose start is one of them.
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <string>

// Replaces the value held under the id and sends nothing: the client learns of it with its next
// request. The lock is needed because the reply rules read the same maps.
void LoopbackGameWorld::SetPairVariable(uint8_t id, uint8_t first, uint8_t second)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_PairVariables[id] = {first, second};
}

void LoopbackGameWorld::SetShortVariable(uint8_t id, uint16_t value)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_ShortVariables[id] = value;
}

void LoopbackGameWorld::SetIntVariable(uint8_t id, uint32_t value)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_IntVariables[id] = value;
}

void LoopbackGameWorld::SetDoubleVariable(uint8_t id, double value)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_DoubleVariables[id] = value;
}

namespace
{
// Looks up with find, so asking for an unset id adds no entry: it answers 0, or a pair of zeros.
// The map is read in place, so the caller must hold m_Mutex.
template <class Map>
typename Map::mapped_type ValueOf(const Map& values, uint8_t id)
{
    const auto found = values.find(id);
    return found != values.end() ? found->second : typename Map::mapped_type{};
}
} // namespace

LoopbackGameWorld::Frames LoopbackGameWorld::Variables(const LoopbackGameServer::ReceivedFrame& request)
{
    const std::vector<uint8_t>& body = request.body;
    const size_t asked = body.empty() ? 0 : body[0];
    // Limits the asked count to the ids that are there. Body {3, 10, 11} asks for 3, but 3 < 3
    // fails and the count is 3 - 1 = 2; an empty body gives 0.
    const size_t count = asked < body.size() ? asked : body.size() - (body.empty() ? 0 : 1);
    FrameWriter reply;
    reply.PutByte(static_cast<uint8_t>(count));
    {
        // Held over the whole loop, so the values of one reply belong to one moment.
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (size_t i = 0; i < count; ++i)
        {
            const uint8_t id = body[1 + i];
            reply.PutByte(id);
            switch (request.subtype)
            {
            case 106:
            {
                const auto pair = ValueOf(m_PairVariables, id);
                reply.PutByte(pair.first).PutByte(pair.second);
                break;
            }
            case 114: reply.PutUInt16(ValueOf(m_ShortVariables, id)); break;
            case 119: reply.PutUInt32(ValueOf(m_IntVariables, id)); break;
            // Of the subtypes installed for this method only 130 comes here.
            default: reply.PutDouble(ValueOf(m_DoubleVariables, id)); break;
            }
        }
    }
    std::string ids;
    for (size_t i = 0; i < count; ++i)
        ids += (i == 0 ? "" : ",") + std::to_string(body[1 + i]);
    Log(std::to_string(request.group) + "/" + std::to_string(request.subtype) + " variables " + ids + ": " + std::to_string(count) +
        (count == 1 ? " record" : " records"));
    return {reply.Frame(request.group, request.subtype)};
}

void LoopbackGameWorld::InstallVariableRules()
{
    for (uint8_t subtype : {uint8_t{106}, uint8_t{114}, uint8_t{119}, uint8_t{130}})
    {
        // The rule captures this, so it must not run once the world is gone.
        m_Server.SetReplyRule(4, subtype, [this](const LoopbackGameServer::ReceivedFrame& request) { return Variables(request); });
        m_Installed.emplace_back(4, subtype);
    }
    m_Server.SetReplyRule(4, 40, [this](const LoopbackGameServer::ReceivedFrame& request) { return TimedRewards(request); });
    m_Installed.emplace_back(4, 40);
}

// TimedRewards takes kinds from 100 up as items and narrows their amount to a byte for the item's
// frame, so an item amount here must stay within 255.
std::vector<LoopbackGameWorld::TimedRewardGain> LoopbackGameWorld::TimedRewardGains()
{
    // Gold, experience and marks (kinds 6, 3 and 16), two tonics and an oak shield.
    return {{6, 120}, {3, 40}, {16, 2}, {302, 2}, {310, 1}};
}

// Mode 1 with a switch byte starts or stops the process, and mode 2 alone collects the gains. The
// body length must match exactly: {1, 0} stops, while {1}, {2, 0} and an empty body (mode 0) are
// refused with no frame.
LoopbackGameWorld::Frames LoopbackGameWorld::TimedRewards(const LoopbackGameServer::ReceivedFrame& request)
{
    const std::vector<uint8_t>& body = request.body;
    const uint8_t mode = body.empty() ? 0 : body[0];
    if (mode == 1 && body.size() == 2)
    {
        const bool on = body[1] != 0;
        // A start of 0.0 is the mark for stopped, which collecting tests.
        const double start = on ? kServerTime : 0.0;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_DoubleVariables[kTimedRewardStartVariable] = start;
        }
        Log(std::string("4/40 switch ") + (on ? "on: running" : "off: stopped"));
        // The changed start first (the variable's update), so that the client reads it anew.
        return {FrameWriter().PutByte(1).PutByte(kTimedRewardStartVariable).PutDouble(start).Frame(4, 130),
                FrameWriter().PutByte(1).PutByte(on ? 1 : 0).Frame(4, 40)};
    }
    if (mode != 2 || body.size() != 1)
    {
        Log("4/40 mode " + std::to_string(mode) + ": refused");
        return {};
    }
    Frames frames;
    FrameWriter gains;
    uint16_t count = 0;
    bool running = false;
    {
        // Covers both the running test and the taking of bag keys, so a switch from another thread
        // cannot fall between them. TakeFreeBagKey is therefore called with m_Mutex held.
        std::lock_guard<std::mutex> lock(m_Mutex);
        running = ValueOf(m_DoubleVariables, kTimedRewardStartVariable) != 0.0;
        // Stopped: no gains.
        for (const TimedRewardGain& gain : running ? TimedRewardGains() : std::vector<TimedRewardGain>{})
        {
            uint16_t key = 0;
            if (gain.kind >= 100)
            {
                // An item goes to the lowest free key of the bag; with none free it is not gained.
                const int32_t free = TakeFreeBagKey();
                // Skips before the record and the count are written, so the two stay equal in
                // number.
                if (free < 0)
                    continue;
                key = static_cast<uint16_t>(free);
                frames.push_back(ItemPutFrame(key, gain.kind, static_cast<uint8_t>(gain.amount)));
            }
            // Gains that are not items keep key 0. Collecting leaves the start as it is, so the
            // next collect gains again.
            gains.PutUInt16(gain.kind).PutUInt32(gain.amount).PutUInt16(key);
            ++count;
        }
    }
    Log(running ? "4/40 collect: " + std::to_string(count) + " gains" : std::string("4/40 collect: not running"));
    FrameWriter reply;
    reply.PutByte(2).PutUInt16(count).PutBytes(gains.Body());
    // The item frames come before the reply that names their keys. With both items placed that is
    // three frames, the last with 5 records; when stopped it is the reply alone, with count 0.
    frames.push_back(reply.Frame(4, 40));
    return frames;
}
