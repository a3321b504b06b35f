// PacketCodec: the receive step and the dispatch of the network client.
#include "game/net/PacketCodec.h"

#include "engine/scripting/api/core/Debug.h"
#include "game/net/RequestWaitMgr.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/Net/Sockets/Socket.h"
#include "platform/runtime/System/String.h"

#include <bitset>
#include <cstring>
#include <exception>
#include <string>

namespace
{
// The bytes framed so far leave the accumulator's front, once per receive.
void CompactAccumulator(PacketReader& accumulator)
{
    if (accumulator.position <= 0)
        return;
    const int32_t rest = accumulator.length - accumulator.position;
    if (rest > 0)
        std::memmove(accumulator.data->Data(), accumulator.data->Data() + accumulator.position, static_cast<size_t>(rest));
    accumulator.length = rest > 0 ? rest : 0;
    accumulator.position = 0;
}

// The ids of the messages named as unreadable since the client's start.
std::bitset<PacketQueue::kTableSide * PacketQueue::kTableSide> s_NamedUnreadable;

// The ids of the messages named as having no handler since the client's start.
std::bitset<PacketQueue::kTableSide * PacketQueue::kTableSide> s_NamedUnhandled;

// Names the first message of each id whose handler could not read it; later ones stay silent.
void NameUnreadableMessage(const Packet& slot, const std::string& reason)
{
    auto& named = s_NamedUnreadable;
    const size_t id = size_t(slot.group) * PacketQueue::kTableSide + slot.subtype;
    if (id >= named.size() || named.test(id))
        return;
    named.set(id);
    NuvraEngine::Debug::LogError(System::String::NewUtf8(("game server message " + std::to_string(slot.group) + "/" +
                                                           std::to_string(slot.subtype) + " (" + std::to_string(slot.body.length) +
                                                           " bytes) could not be read (" + reason + "); the window keeps what it showed")
                                                              .c_str()));
}

void ClearSlot(Packet& slot)
{
    slot.reserved0 = 0;
    slot.reserved1 = 0;
    slot.reserved2 = 0;
    slot.group = 0;
    slot.subtype = 0;
    slot.body.position = 0;
}
} // namespace

void PacketCodec::ForgetUnreadableNames()
{
    s_NamedUnreadable.reset();
}

void PacketCodec::ForgetUnhandledNames()
{
    s_NamedUnhandled.reset();
}

int32_t PacketCodec::FrameQueued(PacketQueue& queue, PacketReader& accumulator, PacketFramer framer)
{
    if (queue.ring == nullptr || accumulator.data == nullptr || framer == nullptr)
        return 0;
    int32_t queued = 0;
    // A full ring stops framing: the bytes wait in the accumulator for a later frame.
    while (accumulator.length - accumulator.position > 0 && !queue.IsFull())
    {
        if (!framer(queue.ring->Data()[queue.writeIndex], accumulator))
            break;
        queue.writeIndex = PacketQueue::NextIndex(queue.writeIndex);
        ++queued;
    }
    CompactAccumulator(accumulator);
    return queued;
}

bool PacketCodec::ReceiveTcp(System::Net::Sockets::Socket* socket, PacketQueue& queue, PacketReader& accumulator,
                             PacketFramer framer, uint8_t key)
{
    if (socket == nullptr || !socket->get_Connected() || accumulator.data == nullptr)
        return true;
    const int32_t available = socket->get_Available();
    // A receive takes at most the accumulator's free space; the rest stays in the socket.
    const int32_t space = accumulator.data->GetLength() - accumulator.length;
    int32_t wanted = available < kReceiveChunkSize ? available : kReceiveChunkSize;
    wanted = wanted < space ? wanted : space;
    if (available < 1 && space > 0 && socket->Poll(0, System::Net::Sockets::SelectMode::SelectRead))
    {
        // Readable with nothing counted: the peer has closed (the read answers 0) or the
        // connection failed (the read raises). A byte that arrived meanwhile is kept.
        wanted = 1;
    }
    if (wanted > 0)
    {
        // Straight into the accumulator's free space: no second copy of every byte.
        const int32_t received = socket->Receive(accumulator.data, accumulator.length, wanted);
        if (received == 0)
            return false;
        if (key != 0)
        {
            uint8_t* bytes = accumulator.data->Data() + accumulator.length;
            for (int32_t i = 0; i < received; ++i)
                bytes[i] ^= key;
        }
        accumulator.length += received;
    }
    // Bytes held back by a full ring are framed once the dispatch made room, new bytes or not.
    if (accumulator.length > accumulator.position)
        FrameQueued(queue, accumulator, framer);
    return true;
}

void PacketCodec::DispatchQueued(PacketQueue& queue)
{
    if (queue.ring == nullptr)
        return;
    int32_t handled = 0;
    while (!queue.IsEmpty() && handled < kDispatchLimit)
    {
        Packet& slot = queue.ring->Data()[queue.readIndex];
        queue.currentReserved = slot.reserved0;
        queue.currentGroup = slot.group;
        queue.currentSubtype = slot.subtype;
        PacketHandler handler = nullptr;
        if (queue.handlers != nullptr && slot.group < PacketQueue::kTableSide && slot.subtype < PacketQueue::kTableSide)
            handler = queue.handlers[slot.group * PacketQueue::kTableSide + slot.subtype];
        // A reply that answers no pending request (a duplicate, or one whose request timed out)
        // is never applied a second time.
        if (handler != nullptr && queue.IsReplyId(slot.group, slot.subtype) &&
            !RequestWaitMgr::get_Instance()->HasPending(RequestWaitMgr::kNetworkKind, slot.group, slot.subtype))
        {
            NuvraEngine::Debug::LogWarning(System::String::NewUtf8(
                ("game server reply " + std::to_string(slot.group) + "/" + std::to_string(slot.subtype) +
                 " answers no pending request; dropped")
                    .c_str()));
            handler = nullptr;
        }
        else if (handler == nullptr && slot.group < PacketQueue::kTableSide && slot.subtype < PacketQueue::kTableSide)
        {
            // A message no handler takes is consumed; the first of each id is named.
            auto& named = s_NamedUnhandled;
            const size_t id = size_t(slot.group) * PacketQueue::kTableSide + slot.subtype;
            if (!named.test(id))
            {
                named.set(id);
                NuvraEngine::Debug::LogWarning(System::String::NewUtf8(
                    ("game server message " + std::to_string(slot.group) + "/" + std::to_string(slot.subtype) + " (" +
                     std::to_string(slot.body.length) + " bytes) has no handler; consumed")
                        .c_str()));
            }
        }
        if (handler != nullptr)
        {
            // A handler that raises (a reply its manager cannot read) loses the rest of its
            // packet only: its wait is already over, so the window that asked stays usable with
            // what it showed. The first failure of each id is named with its reason.
            bool failed = false;
            std::string reason;
            try
            {
                RequestWaitMgr::get_Instance()->Remove(RequestWaitMgr::kNetworkKind, slot.group, slot.subtype);
                handler(slot);
            }
            catch (System::Exception* error)
            {
                failed = true;
                reason = System::String::ToUtf8(error->GetMessage());
            }
            catch (const std::exception& error)
            {
                failed = true;
                reason = error.what();
            }
            if (failed)
                NameUnreadableMessage(slot, reason);
        }
        queue.currentReserved = 0;
        queue.currentGroup = 0;
        queue.currentSubtype = 0;
        ClearSlot(slot);
        queue.readIndex = PacketQueue::NextIndex(queue.readIndex);
        ++handled;
    }
}
