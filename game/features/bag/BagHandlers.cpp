/*
 * Connects the server's bag messages and the player-row changes to BagMgr. Register puts three
 * reply handlers into the network client and one listener into the row handlers. Each handler
 * reads one result or kind byte and passes the outcome to the bag singleton; the listener reads no
 * packet and gets slot keys.
 */
#include "game/features/bag/BagHandlers.h"

#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/inventory/PlayerRowHandlers.h"

namespace
{
using RowChange = PlayerRowHandlers::RowChange;

// Runs after the player's rows have changed, because RefreshSlot reads the row again.
void OnRowChange(RowChange change, uint16_t key, uint16_t other)
{
    BagMgr* bag = BagMgr::get_Instance();
    switch (change)
    {
    case RowChange::AllRows:
        bag->LoadFromPlayerData();
        break;
    case RowChange::Put:
        // The id is listed first: RefreshSlot marks the rebuilt record as new only when its slot
        // is already in the list.
        bag->AddNewSlotId(key);
        bag->RefreshSlot(key);
        break;
    case RowChange::Removed:
        bag->Remove(key);
        break;
    case RowChange::Field:
        // Here other is the field kind; kind 4 leaves the record alone, yet the bag-changed notice
        // below still goes out.
        if (other != 4)
            bag->RefreshSlot(key);
        break;
    case RowChange::Exchanged:
        bag->RefreshSlot(key);
        bag->RefreshSlot(other);
        bag->OnRingItemsSwapped(key, other);
        break;
    case RowChange::Notified:
        bag->OnItemsChanged();
        break;
    }
    BagMgr::NotifyBagChanged(change == RowChange::AllRows);
}
} // namespace

void BagHandlers::OnLayoutReply(Packet& packet)
{
    const uint8_t result = PacketCodec::ReadByte(packet.body);
    if (result == 1)
    {
        // The layout takes the save before the listener hears of it.
        BagMgr::get_Instance()->OnLayoutSaved();
        BagMgr::NotifyLayoutSaved();
    }
    else
        BagMgr::get_Instance()->OnLayoutSaveFailed();
}

void BagHandlers::OnUseReply(Packet& packet)
{
    if (PacketCodec::ReadByte(packet.body) != 1)
        return;
    BagMgr::get_Instance()->OnItemUsed();
    BagMgr::NotifyBagChanged();
}

void BagHandlers::OnFeatureOpen(Packet& packet)
{
    // A body without its byte reads as kind 0, which opens nothing.
    BagMgr::get_Instance()->OnFeatureOpen(PacketCodec::ReadByte(packet.body));
}

void BagHandlers::Register()
{
    NetClient::RegisterHandler(kGroup, kFeatureOpen, &OnFeatureOpen);
    NetClient::RegisterHandler(kGroup, kUseReply, &OnUseReply);
    NetClient::RegisterHandler(kGroup, kLayoutReply, &OnLayoutReply);
    PlayerRowHandlers::SetRowListener(&OnRowChange);
}
