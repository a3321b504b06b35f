/*
 * Detaches a plugin from its peer on destruction and passes packets on by default.
 */
#include "platform/kits/network/NetworkPeerPlugin.h"

#include "platform/kits/network/NetworkPeer.h"

NetworkPeerPlugin::~NetworkPeerPlugin()
{
    if (m_Peer != nullptr)
        m_Peer->DetachPlugin(*this);
}

NetworkPeerPlugin::ReceiveResult NetworkPeerPlugin::OnReceive(NetworkPacket&)
{
    return kPassOn;
}
