// The loopback world's player variables: the values it holds and its answers to the variable
// requests of group 4.
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <string>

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
    const size_t count = asked < body.size() ? asked : body.size() - (body.empty() ? 0 : 1);
    FrameWriter reply;
    reply.PutByte(static_cast<uint8_t>(count));
    {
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
        m_Server.SetReplyRule(4, subtype, [this](const LoopbackGameServer::ReceivedFrame& request) { return Variables(request); });
        m_Installed.emplace_back(4, subtype);
    }
}
