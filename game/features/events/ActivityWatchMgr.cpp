/*
 * Subscribes to each kind and writes it to the request in the same loop, so the local
 * subscriptions and the kinds asked for stay equal.
 */
#include "game/features/events/ActivityWatchMgr.h"

#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/features/events/ChangeNotifier.h"
#include "platform/runtime/ClassBuilder.h"

void ActivityWatchMgr::OnLogin()
{
    ChangeNotifier* notifier = ChangeNotifier::get_Instance();
    // The count goes first: the payload is 2, 1, 118.
    PacketCodec::WriteByte(static_cast<uint8_t>(std::size(kKinds)));
    for (uint8_t kind : kKinds)
    {
        notifier->Subscribe(kind);
        PacketCodec::WriteByte(kind);
    }
    NetClient::Send(kRequestGroup, kRequestSubtype, false);
}

void ActivityWatchMgr::RegisterClass(Runtime::ClassBuilder<ActivityWatchMgr>&)
{
}
