/*
 * Turns a successful 4/135 reply into one queued display of window 86.
 */
#include "game/features/notices/Window86Handlers.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/features/notices/Window86QueueMgr.h"

void Window86Handlers::OnRowEventReply(Packet& packet)
{
    if (PacketCodec::ReadByte(packet.body) != 0 || !UIMgr::HasInstance())
        return;
    UIMgr* ui = UIMgr::get_Instance();
    // Has to be asked before BackToMain, which leaves that screen.
    if (!ui->IsWindowVisible(kSourceWindowId))
        return;
    ui->BackToMain();
    Window86QueueMgr* queue = Window86QueueMgr::get_Instance();
    // Queued before ShowNext, which on an empty queue would only reset it and hide window 86.
    queue->Enqueue(PlayerDataMgr::get_Instance()->GetUnitRow(0).dataId, kRowEventParam);
    queue->ShowNext();
}

void Window86Handlers::Register()
{
    NetClient::RegisterHandler(4, 135, &OnRowEventReply);
}
