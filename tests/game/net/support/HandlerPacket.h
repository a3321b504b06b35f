// A received packet over a body of bytes, as the dispatcher hands it to a handler.
#pragma once

#include "game/net/Packet.h"

#include <algorithm>
#include <vector>

inline Packet HandlerPacket(uint8_t group, uint8_t subtype, const std::vector<uint8_t>& body)
{
    Packet packet{};
    packet.group = group;
    packet.subtype = subtype;
    packet.body.data = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(body.size()));
    std::copy(body.begin(), body.end(), packet.body.data->Data());
    packet.body.length = static_cast<int32_t>(body.size());
    return packet;
}
