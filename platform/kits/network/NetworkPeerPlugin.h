// `NetworkPeerPlugin`: a part of the networking kit that works inside a peer once attached to it
// (the NAT punch-through client, the NAT type detection client, the database client). Every packet
// the peer hands out passes the attached plugins first, in the order they were attached: a plugin
// may rewrite the packet or consume it, and a consumed packet never reaches the peer's caller. A
// detached plugin sees nothing and sends nothing.
//
// A plugin is attached to at most one peer: attaching it elsewhere detaches it first. Destroying
// either side ends the attachment (a destroyed peer detaches its plugins, a destroyed plugin
// detaches itself). Same thread as the peer.
#pragma once

class NetworkPeer;
struct NetworkPacket;

class NetworkPeerPlugin
{
public:
    enum ReceiveResult
    {
        kPassOn,
        kConsumed,
    };

    NetworkPeerPlugin() = default;
    virtual ~NetworkPeerPlugin();
    NetworkPeerPlugin(const NetworkPeerPlugin&) = delete;
    NetworkPeerPlugin& operator=(const NetworkPeerPlugin&) = delete;

    // The peer it is attached to; null while detached.
    NetworkPeer* GetPeer() const { return m_Peer; }
    bool IsAttached() const { return m_Peer != nullptr; }

    // A packet on its way out of the peer's receive operation. Passes it on unless overridden.
    virtual ReceiveResult OnReceive(NetworkPacket& packet);

protected:
    // After attaching and before detaching; the peer is set in both.
    virtual void OnAttach() {}
    virtual void OnDetach() {}

private:
    friend class NetworkPeer;
    NetworkPeer* m_Peer = nullptr;
};
