// The receive loop the servers of nuvra-netmaster share: reads what arrived on the peer and hands
// every non-empty packet to `handle`; the number of packets taken (empty ones too). One owner thread.
#pragma once

#include "platform/kits/network/NetworkPeer.h"

template <class Handle>
int PumpPeer(NetworkPeer& peer, Handle&& handle)
{
    if (!peer.IsActive())
        return 0;
    peer.Update();
    int handled = 0;
    NetworkPacket packet;
    while (peer.Receive(packet))
    {
        ++handled;
        if (!packet.data.empty())
            handle(packet);
    }
    return handled;
}
