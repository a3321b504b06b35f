// MarketHandlers: the receive handlers of the market's group-9 replies. 9/1 the sale's result
// (6: text 21084, 7: text 28104), 9/2 the withdrawal's (nothing shown), 9/3 the purchase's (0:
// text 28103 and, while window 74 is open, the search repeated; 5: text 21250), 9/4 the search
// results (status 1: cleared; status 0: an append byte, 0 clearing first, a count and that many
// listings), 9/9 the own listings (a count, then that many slot bytes 1-5 with a listing; other
// slots dropped). The purchase, every search reply and, while the sell tab is current, the own
// listings have window 74's page reload its list (no window 74: nothing, and the purchase's search
// is not repeated). A missing field reads as 0; counts are bounded by the whole listings the body
// holds. Static; main thread.
#pragma once

struct Packet;

class MarketHandlers
{
public:
    static void Register();

    static void OnSellResult(Packet& packet);
    static void OnWithdrawResult(Packet& packet);
    static void OnBuyResult(Packet& packet);
    static void OnSearchResult(Packet& packet);
    static void OnOwnListings(Packet& packet);
};
