/*
 * Turns the entry training replies into calls on the windows that show them. Each handler checks
 * that the body is long enough, reads its fields, and only then looks the window up, so a closed
 * window costs nothing but the read. Register ties the handlers to their message numbers and also
 * installs OnValueChange as the player data listener.
 */
#include "game/features/entrytraining/views/EntryTrainingHandlers.h"

#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/features/entrytraining/views/SlotTransferWindow.h"
#include "game/features/entrytraining/views/UnitRefineWindow.h"
#include "game/features/playerdata/PlayerDataHandlers.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/IO/EndOfStreamException.h"
#include "platform/runtime/Throw.h"

namespace
{
// The result stays null when there is no UIMgr yet or the lookup fills in nothing, so callers test
// it before use.
template <class W>
W* RegisteredWindow()
{
    W* window = nullptr;
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->TryGetWindow<W>(W::kWindowId, window);
    return window;
}
void OnValueChange(const uint16_t (&before)[5], const uint16_t (&after)[5])
{
    if (AttributeDrawWindow* window = RegisteredWindow<AttributeDrawWindow>())
        window->OnAttributeChange(before, after);
}
} // namespace

void EntryTrainingHandlers::OnTransferResult(Packet& packet)
{
    if (packet.body.Remaining() < 1)
        return;
    const uint8_t code = PacketCodec::ReadByte(packet.body);
    if (SlotTransferWindow* window = RegisteredWindow<SlotTransferWindow>())
        window->OnTransferResult(code);
}

void EntryTrainingHandlers::OnDrawAck(Packet& packet)
{
    if (packet.body.Remaining() < 1)
        return;
    const uint8_t ack = PacketCodec::ReadByte(packet.body);
    if (AttributeDrawWindow* window = RegisteredWindow<AttributeDrawWindow>())
        window->OnDrawAck(ack);
}

void EntryTrainingHandlers::OnDrawOptions(Packet& packet)
{
    // Short of its three keys the reply cannot be read: raised, so that the client names it once
    // and the window keeps the targets it shows.
    if (packet.body.Remaining() < 2 * AttributeDrawWindow::kOptionCount)
        Runtime::Throw(Runtime::New<System::IO::EndOfStreamException>());
    // All ids are read before the window is looked up, so the window gets a complete set or none.
    uint16_t ids[AttributeDrawWindow::kOptionCount];
    for (uint16_t& id : ids)
        id = PacketCodec::ReadUInt16(packet.body);
    if (AttributeDrawWindow* window = RegisteredWindow<AttributeDrawWindow>())
        window->OnOptionIds(ids);
}

void EntryTrainingHandlers::Register()
{
    NetClient::RegisterHandler(kGroup, kTransferResult, &OnTransferResult);
    NetClient::RegisterHandler(kGroup, kDrawAck, &OnDrawAck);
    PlayerDataHandlers::SetValueChangeListener(&OnValueChange);
    NetClient::RegisterHandler(kGroup, kDrawOptions, &OnDrawOptions);
}

void RegisterEntryTrainingClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the two calls below, so a call that comes back here while they run returns at
    // once.
    s_Registered = true;
    RegisterGameUIClasses();
    RegisterPlayerVarClasses();
}
