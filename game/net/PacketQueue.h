// PacketQueue: the handler table and the receive ring between the receive step and the
// dispatch. handlers has 255 x 255 entries, entry group x 255 + subtype (null: no handler);
// ring has kRingCapacity slots; the queue is empty when readIndex equals writeIndex and full
// when writeIndex is one slot behind readIndex (framing then waits). The current-packet fields
// name the packet being dispatched. replyIds (null: none) has a bit per entry of the table, set
// for the ids whose packets are replies only (taken while a request of the id is pending).
// Owned by NetClient; main thread only.
#pragma once

#include "game/net/Packet.h"

#include <cstdint>

using PacketHandler = void (*)(Packet& packet);
// Fills the slot with the frame at the accumulator's read position and moves that position
// past it; false when no whole frame is there (the accumulator may have been emptied).
using PacketFramer = bool (*)(Packet& slot, PacketReader& accumulator);

struct PacketQueue
{
    static constexpr int32_t kTableSide = 255;
    static constexpr int32_t kTableSize = kTableSide * kTableSide;
    static constexpr int32_t kRingCapacity = 1024;

    PacketHandler* handlers;
    System::ArrayOf<Packet>* ring;
    uint64_t* replyIds;
    int32_t readIndex;
    int32_t writeIndex;
    int32_t currentReserved;
    uint8_t currentGroup;
    uint8_t currentSubtype;

    static int32_t NextIndex(int32_t index) { return index + 1 >= kRingCapacity ? 0 : index + 1; }
    bool IsReplyId(uint8_t group, uint8_t subtype) const
    {
        if (replyIds == nullptr || group >= kTableSide || subtype >= kTableSide)
            return false;
        const int32_t entry = group * kTableSide + subtype;
        return (replyIds[entry >> 6] >> (entry & 63) & 1) != 0;
    }
    bool IsEmpty() const { return readIndex == writeIndex; }
    bool IsFull() const { return NextIndex(writeIndex) == readIndex; }
    int32_t Count() const
    {
        return writeIndex >= readIndex ? writeIndex - readIndex : writeIndex + kRingCapacity - readIndex;
    }
};
