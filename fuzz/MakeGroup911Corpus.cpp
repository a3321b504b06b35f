// Writes the seed corpus of the group-9 harness with the frame writer: search results (new,
// appended, over-counted, cleared), own listings (slots inside and outside 1-5), sale and
// purchase results, the short bytes, the notices of groups 99 and 254, a won battle's rewards,
// the timed rewards' gains and switch, the collection's replies, the territories' messages, a
// group-19 battle's rewards, the activity page's tier grants and its tier states, each behind the
// selector byte of its message in the harness's list.
// Usage: make_group911_corpus <folder>.
#include "CorpusFile.h"

#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
void Save(const std::string& folder, const char* name, uint8_t selector, const std::vector<uint8_t>& bytes)
{
    WriteSelectedCorpusFile(folder + "/" + name, selector, bytes);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_group911_corpus <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    const auto listings = LoopbackGameWorld::DefaultListings();
    Save(folder, "sell_locked", 0, {6});
    Save(folder, "withdraw_ok", 1, {0});
    Save(folder, "buy_ok", 2, {0});
    Save(folder, "buy_own", 2, {5});
    Save(folder, "search_new", 3, LoopbackGameWorld::MarketSearchBody(0, listings));
    Save(folder, "search_appended", 3, LoopbackGameWorld::MarketSearchBody(1, {listings[0]}));
    std::vector<uint8_t> overcounted = LoopbackGameWorld::MarketSearchBody(0, {listings[1]});
    overcounted[2] = 40;
    Save(folder, "search_overcounted", 3, overcounted);
    Save(folder, "search_cleared", 3, {1});
    std::vector<uint8_t> own = LoopbackGameWorld::OwnListingsBody(listings);
    own[1] = 6;
    Save(folder, "own_listings", 4, own);
    Save(folder, "own_none", 4, {0});
    Save(folder, "view_mode", 5, {0, 1});
    Save(folder, "short_bytes", 6, {1, 2, 3, 4, 5, 6, 7, 8});
    Save(folder, "notice_99", 7, FrameWriter().PutByte(1).PutUInt32(3).PutUInt32(4).PutText(u"Ayla").PutUInt32(5).PutUInt32(6).Body());
    Save(folder, "notice_99_byte", 8, {2});
    Save(folder, "notice_254", 9, {1});
    Save(folder, "detail", 10, {1, 0, 0});
    FrameWriter rewards;
    const auto granted = LoopbackGameWorld::BattleRewards();
    rewards.PutByte(1).PutByte(static_cast<uint8_t>(granted.size()));
    for (const auto& [kind, amount] : granted)
        rewards.PutUInt16(kind).PutUInt32(amount);
    Save(folder, "battle_rewards", 11, rewards.Body());
    Save(folder, "battle_rewards_huge", 11,
         FrameWriter().PutByte(1).PutByte(2).PutUInt16(6).PutUInt32(0xFFFFFFFFu).PutUInt16(12).PutUInt32(9).Body());
    Save(folder, "timed_gains", 12,
         FrameWriter().PutByte(2).PutUInt16(3).PutUInt16(3).PutUInt32(5).PutUInt16(0).PutUInt16(120).PutUInt32(2)
             .PutUInt16(41).PutUInt16(120).PutUInt32(1).PutUInt16(41).Body());
    Save(folder, "timed_switch", 12, {1, 1});
    Save(folder, "timed_refused", 12, {4});
    Save(folder, "collection_obtained", 13, {1, 3});
    Save(folder, "collection_fed", 13, FrameWriter().PutByte(2).PutByte(2).PutByte(3).PutUInt16(25).PutByte(4).PutUInt16(9).Body());
    Save(folder, "collection_slots", 13, {3, 2, 0, 1, 0});
    Save(folder, "claim_result", 14, {1});
    Save(folder, "claim_query", 15, {1, 0xF5, 0x01});
    Save(folder, "claimants", 16, FrameWriter().PutByte(1).PutByte(2).PutUInt16(4).PutText(u"Ayla").PutByte(1).PutByte(2).PutByte(3).Body());
    Save(folder, "holders", 17, FrameWriter().PutByte(1).PutUInt16(300).PutUInt16(12).PutText(u"Wardens").PutByte(2).Body());
    Save(folder, "featured_roles", 18, FrameWriter().PutUInt16(7).PutUInt16(0).PutUInt16(9).PutUInt16(1).PutUInt16(2).PutUInt16(3).Body());
    Save(folder, "progress", 19, FrameWriter().PutUInt16(1).PutUInt32(1).PutUInt32(8).PutText(u"Rook").Body());
    Save(folder, "claim_dialog", 20, FrameWriter().PutUInt16(1).PutInt32(-4).PutByte(2).Body());
    Save(folder, "group19_rewards", 11, FrameWriter().PutByte(2).PutByte(1).PutUInt16(6).PutUInt32(40).Body());
    Save(folder, "activity_tiers", 11, {28, 0});
    Save(folder, "tier_states", 21,
         FrameWriter().PutByte(2).PutByte(0).PutUInt16(5).PutUInt32(77).PutByte(1).PutUInt16(6).PutUInt32(1).Body());
    return 0;
}
