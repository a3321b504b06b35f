// BagHandlers: the bag's part of message group 3. The receive handlers of reply 3/3 (byte
// result: 1 the item was used) and reply 3/5 (byte result: 1 the layout batch was saved, any
// other value refused) and the listener of the player-row
// handlers that keeps the bag's records with the rows: the full list (3/1) rebuilds the store,
// a row stored by 3/2 arrives as new, an emptied row leaves, fields of kinds 1, 2, 3 and 5 (3/9)
// rebuild the record, two exchanged rows (3/8) exchange their records and the ring slots of the
// layouts; message 3/36 (byte kind) opens a feature window (BagMgr::OnFeatureOpen). Static; main
// thread.
#pragma once

#include <cstdint>

struct Packet;

class BagHandlers
{
public:
    static constexpr uint8_t kGroup = 3;
    static constexpr uint8_t kUseReply = 3;
    static constexpr uint8_t kLayoutReply = 5;
    static constexpr uint8_t kFeatureOpen = 36;

    // Stores the handler in the network client's table and installs the row listener.
    static void Register();
    static void OnUseReply(Packet& packet);
    static void OnLayoutReply(Packet& packet);
    static void OnFeatureOpen(Packet& packet);
};
