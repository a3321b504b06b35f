// Packet: one received frame, a slot of the receive ring: its message id (group, subtype) and
// its body (position 0, length = total length - 6). The reserved fields stay 0. The body array
// of a slot is reused for later frames when it is large enough, so bytes past the body's length
// may belong to an older frame. A plain value.
#pragma once

#include "game/net/PacketReader.h"

#include <cstdint>

struct Packet
{
    int32_t reserved0;
    uint8_t group;
    uint8_t subtype;
    int16_t reserved1;
    int32_t reserved2;
    PacketReader body;

    static void RegisterClass(Runtime::ClassBuilder<Packet>& builder)
    {
        builder.Field("reserved0", &Packet::reserved0, Runtime::kFieldPublic);
        builder.Field("group", &Packet::group, Runtime::kFieldPublic);
        builder.Field("subtype", &Packet::subtype, Runtime::kFieldPublic);
        builder.Field("reserved1", &Packet::reserved1, Runtime::kFieldPublic);
        builder.Field("reserved2", &Packet::reserved2, Runtime::kFieldPublic);
        builder.Field("body", &Packet::body, Runtime::kFieldPublic);
    }
};
