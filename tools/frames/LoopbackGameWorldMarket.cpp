// The loopback world's market: the listings it offers, the character's own listings, and its
// answers to the market requests of group 9 (9/1 sell, 9/2 withdraw, 9/3 buy, 9/4 search).
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <algorithm>
#include <string>

namespace
{
// A sale is refused once this many own listings are held, so the fifth is accepted and the sixth
// is not.
constexpr size_t kMaxOwnListings = 5;
// The lowest accepted price: 10 passes, 9 is refused.
constexpr uint32_t kMinimumPrice = 10;

// Reads four bytes, lowest first: 44 1 0 0 gives 300. A body that is too short gives 0, which is
// also a possible value, so callers test the body size separately before acting on the result.
uint32_t MarketUInt32(const std::vector<uint8_t>& body, size_t at)
{
    if (body.size() < at + 4)
        return 0;
    return static_cast<uint32_t>(body[at]) | static_cast<uint32_t>(body[at + 1]) << 8 |
           static_cast<uint32_t>(body[at + 2]) << 16 | static_cast<uint32_t>(body[at + 3]) << 24;
}
} // namespace

// Expiries are in days after kServerTime: 0.03 is about 43 minutes and 0.5 is twelve hours.
std::vector<LoopbackGameWorld::WorldListing> LoopbackGameWorld::DefaultListings()
{
    // Two of Rook's listings and one of a third seller, expiring within the hour, the day and
    // the next days.
    return {{501, 301, 1, 40, static_cast<int32_t>(kBattleOpponentId), kServerTime + 0.03},
            {502, 302, 5, 250, static_cast<int32_t>(kBattleOpponentId), kServerTime + 0.5},
            {503, 310, 1, 900, 8801, kServerTime + 3.0}};
}

// Each listing takes the same 74 bytes, so lists can place them back to back without lengths. Only
// the id, goods, amount, price, seller and expiry vary; the rest is fixed filler that must keep
// its width.
std::vector<uint8_t> LoopbackGameWorld::MarketListingBytes(const WorldListing& listing)
{
    FrameWriter w;
    w.PutUInt32(listing.id).PutUInt16(listing.goodsId).PutByte(listing.amount).PutByte(0);
    w.PutUInt16(0).PutUInt16(0);
    for (int i = 0; i < 4; ++i)
        w.PutUInt32(0);
    w.PutByte(255).PutByte(0).PutUInt32(0).PutByte(0);
    // These bytes bring the price to offset 58; a different count would shift the price, seller
    // and expiry for the reader.
    for (int i = 0; i < 23; ++i)
        w.PutByte(0);
    w.PutUInt32(listing.price).PutInt32(listing.sellerId).PutDouble(listing.expiry);
    return w.Body();
}

// The count is a single byte, so a list must not exceed 255 listings.
std::vector<uint8_t> LoopbackGameWorld::MarketSearchBody(uint8_t append, const std::vector<WorldListing>& listings)
{
    FrameWriter w;
    w.PutByte(0).PutByte(append).PutByte(static_cast<uint8_t>(listings.size()));
    for (const WorldListing& listing : listings)
        w.PutBytes(MarketListingBytes(listing));
    return w.Body();
}

// Each listing is preceded by its position, counted from 1. Positions are worked out anew on each
// call, so withdrawing the first of two listings moves the other from 2 to 1; the listing id is
// what stays stable.
std::vector<uint8_t> LoopbackGameWorld::OwnListingsBody(const std::vector<WorldListing>& listings)
{
    FrameWriter w;
    w.PutByte(static_cast<uint8_t>(listings.size()));
    for (size_t i = 0; i < listings.size(); ++i)
        w.PutByte(static_cast<uint8_t>(i + 1)).PutBytes(MarketListingBytes(listings[i]));
    return w.Body();
}

std::vector<LoopbackGameWorld::WorldListing> LoopbackGameWorld::GetOwnListings()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_OwnListings;
}

// Serves all four market subtypes. The lock is held for the whole switch, so finding a listing,
// changing the list and building the reply from it happen as one step; each case leaves its log
// text in line and its replies in frames.
LoopbackGameWorld::Frames LoopbackGameWorld::MarketRequest(const LoopbackGameServer::ReceivedFrame& request)
{
    const std::vector<uint8_t>& body = request.body;
    auto result = [](uint8_t subtype, uint8_t code) { return FrameWriter().PutByte(code).Frame(9, subtype); };
    Frames frames;
    std::string line;
    std::unique_lock<std::mutex> lock(m_Mutex);
    const int32_t character = m_Config.characterId;
    switch (request.subtype)
    {
    case 4:
    {
        const uint8_t page = body.size() >= 3 ? body[2] : 0;
        // The whole list is page 0, and any later page is empty. Page 1 therefore answers with
        // append 1 and a count of 0. The first two request bytes are only logged and do not filter
        // the listings.
        const std::vector<WorldListing> shown = page == 0 ? m_Listings : std::vector<WorldListing>{};
        line = "9/4 search " + std::to_string(body.size() >= 1 ? body[0] : 0) + "-" +
               std::to_string(body.size() >= 2 ? body[1] : 0) + " page " + std::to_string(page) + ": " +
               std::to_string(shown.size()) + " listings";
        frames.push_back(FrameWriter::Frame(9, 4, MarketSearchBody(page == 0 ? 0 : 1, shown)));
        break;
    }
    case 3:
    {
        const uint32_t id = MarketUInt32(body, 0);
        auto at = std::find_if(m_Listings.begin(), m_Listings.end(), [id](const WorldListing& l) { return l.id == id; });
        // Code 1 stands for a listing that is not there or a body that is not four bytes; 5 is the
        // character's own listing, and 0 is a purchase, which removes the listing.
        uint8_t code = 1;
        // The iterator may be dereferenced only after the end() test, and the size test stops the
        // 0 read from a short body from matching.
        if (body.size() == 4 && at != m_Listings.end())
        {
            code = at->sellerId == character ? 5 : 0;
            if (code == 0)
                m_Listings.erase(at);
        }
        line = "9/3 buy " + std::to_string(id) + ": result " + std::to_string(code);
        frames.push_back(result(3, code));
        break;
    }
    case 1:
    {
        // The 13 bytes are a leading byte that must be 1, then the instance, the amount and the
        // price at offsets 1, 5 and 9.
        const uint32_t instance = MarketUInt32(body, 1);
        const uint32_t amount = MarketUInt32(body, 5);
        const uint32_t price = MarketUInt32(body, 9);
        // The upper bound of 255 matters because the amount is stored as a single byte; 256 would
        // otherwise become 0.
        const bool valid = body.size() == 13 && body[0] == 1 && amount >= 1 && amount <= 255 &&
                           price >= kMinimumPrice && m_OwnListings.size() < kMaxOwnListings;
        line = "9/1 sell " + std::to_string(instance) + " x" + std::to_string(amount) + " at " +
               std::to_string(price) + ": result " + (valid ? "0" : "1");
        frames.push_back(result(1, valid ? 0 : 1));
        if (valid)
        {
            // The new listing joins m_OwnListings, not m_Listings, so a search does not show it.
            // It expires one day after kServerTime.
            m_OwnListings.push_back(WorldListing{m_NextListingId++, static_cast<uint16_t>(instance),
                                                 static_cast<uint8_t>(amount), price, character, kServerTime + 1.0});
            // Sent after the result and built after the insertion, so the client gets the full
            // list with the new listing in it.
            frames.push_back(FrameWriter::Frame(9, 9, OwnListingsBody(m_OwnListings)));
        }
        break;
    }
    // Rules are set only for subtypes 1 to 4, so this branch is the withdrawal, 9/2.
    default:
    {
        const uint32_t id = MarketUInt32(body, 0);
        auto at = std::find_if(m_OwnListings.begin(), m_OwnListings.end(),
                               [id](const WorldListing& l) { return l.id == id; });
        const bool found = body.size() == 4 && at != m_OwnListings.end();
        // Erasing comes before the list is built below, so the 9/9 frame no longer holds the
        // withdrawn listing. A failed withdrawal sends the result alone.
        if (found)
            m_OwnListings.erase(at);
        line = "9/2 withdraw " + std::to_string(id) + ": result " + (found ? "0" : "1");
        frames.push_back(result(2, found ? 0 : 1));
        if (found)
            frames.push_back(FrameWriter::Frame(9, 9, OwnListingsBody(m_OwnListings)));
        break;
    }
    }
    // The reply and the log text are complete here, so the lock is released before logging.
    lock.unlock();
    Log(line);
    return frames;
}

void LoopbackGameWorld::InstallMarketRules()
{
    // Installing the rules puts the default listings back, undoing earlier purchases; the own
    // listings are not touched.
    m_Listings = DefaultListings();
    for (uint8_t subtype : {uint8_t{1}, uint8_t{2}, uint8_t{3}, uint8_t{4}})
    {
        m_Server.SetReplyRule(9, subtype,
                              [this](const LoopbackGameServer::ReceivedFrame& request) { return MarketRequest(request); });
        m_Installed.emplace_back(9, subtype);
    }
}
