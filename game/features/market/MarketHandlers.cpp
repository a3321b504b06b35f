/*
 * Decodes the market replies and passes them to MarketMgr, which keeps the listings. Each handler
 * reads its body strictly in wire order, since every read moves the reader on. Where a reply
 * changes a list, the change comes before the refresh, so window 74's page reloads from the new
 * rows. Register ties the handlers to their subtypes and has to run before replies can arrive
 * here.
 */
#include "game/features/market/MarketHandlers.h"

#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/features/market/MarketMgr.h"

#include <algorithm>

namespace
{
constexpr uint32_t kSaleLockedText = 21084;

void ShowReplyText(uint32_t id)
{
    TextUtil::ShowTip(MarketMgr::kMessageStyle, TextUtil::GetText(id));
}

// Window 74's page reloads what it lists (the lists' change event); false (nothing raised)
// without a window 74.
bool RefreshWindow74List()
{
    if (MarketMgr::GetWindow74() == nullptr)
        return false;
    MarketMgr::get_Instance()->ListChanges().Fire(MarketListChange{});
    return true;
}

// The count, cut to the whole records of recordBytes the body still holds.
int32_t BoundedCount(const PacketReader& body, uint8_t count, int32_t recordBytes)
{
    // Integer division drops a partial record: with 95 bytes left and records of 20, a count of 10
    // becomes 4.
    return std::min<int32_t>(count, body.Remaining() / recordBytes);
}
} // namespace

void MarketHandlers::OnSellResult(Packet& packet)
{
    const uint8_t result = PacketCodec::ReadByte(packet.body);
    if (result == 6)
        ShowReplyText(kSaleLockedText);
    else if (result == 7)
        ShowReplyText(MarketMgr::kNotEnoughText);
}

void MarketHandlers::OnWithdrawResult(Packet& packet)
{
    PacketCodec::ReadByte(packet.body);
}

void MarketHandlers::OnBuyResult(Packet& packet)
{
    const uint8_t result = PacketCodec::ReadByte(packet.body);
    MarketMgr* market = MarketMgr::get_Instance();
    if (result == 0)
    {
        ShowReplyText(MarketMgr::kBoughtText);
        // Without the window there is no page to search again for.
        if (RefreshWindow74List())
            market->QueryFilter(market->GetFilterValue());
    }
    else if (result == 5)
    {
        ShowReplyText(MarketMgr::kOwnListingText);
    }
}

void MarketHandlers::OnSearchResult(Packet& packet)
{
    PacketReader& body = packet.body;
    const uint8_t status = PacketCodec::ReadByte(body);
    MarketMgr* market = MarketMgr::get_Instance();
    if (status == 1)
    {
        market->ClearResults();
        RefreshWindow74List();
        return;
    }
    // A status other than 0 and 1 leaves the present results as they are.
    if (status != 0)
        return;
    const uint8_t append = PacketCodec::ReadByte(body);
    const uint8_t count = PacketCodec::ReadByte(body);
    // With append not 0 the new listings go behind those already held.
    if (append == 0)
        market->ClearResults();
    const int32_t listings = BoundedCount(body, count, MarketListing::kWireBytes);
    for (int32_t i = 0; i < listings; ++i)
        market->AddResult(MarketListing::Read(body));
    RefreshWindow74List();
}

void MarketHandlers::OnOwnListings(Packet& packet)
{
    PacketReader& body = packet.body;
    const uint8_t count = PacketCodec::ReadByte(body);
    MarketMgr* market = MarketMgr::get_Instance();
    market->ClearOwnListings();
    // Each record is a slot byte followed by a listing, hence the extra 1.
    const int32_t pairs = BoundedCount(body, count, 1 + MarketListing::kWireBytes);
    for (int32_t i = 0; i < pairs; ++i)
    {
        // The slot is read in a statement of its own, because the order in which call arguments
        // are evaluated is not fixed. Slots 1 to 5 become 0 to 4; a slot of 0 wraps to 255, which
        // SetOwnListing drops. The listing is read even then, so the next record starts at the
        // right byte.
        const uint8_t slot = PacketCodec::ReadByte(body);
        market->SetOwnListing(static_cast<uint8_t>(slot - 1), MarketListing::Read(body));
    }
    if (count == 0)
        market->ClearOwnListings();
    if (market->GetTabIndex() == 1)
        RefreshWindow74List();
}

void MarketHandlers::Register()
{
    NetClient::RegisterHandler(MarketMgr::kGroup, MarketMgr::kSellSubtype, &OnSellResult);
    NetClient::RegisterHandler(MarketMgr::kGroup, MarketMgr::kWithdrawSubtype, &OnWithdrawResult);
    NetClient::RegisterHandler(MarketMgr::kGroup, MarketMgr::kBuySubtype, &OnBuyResult);
    NetClient::RegisterHandler(MarketMgr::kGroup, MarketMgr::kSearchSubtype, &OnSearchResult);
    NetClient::RegisterHandler(MarketMgr::kGroup, MarketMgr::kOwnListingsSubtype, &OnOwnListings);
}
