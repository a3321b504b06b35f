// Writes the seed corpus of the group-15 harness with the frame writer: activity records (the
// loopback world's, one with times outside the server's years, a count beyond its records),
// unavailable and other 15/2 results, use and claim results (with the extra bytes of values 19
// and 20), 15/10 values, rankings and progress values, the challenge's result, the trio pick's
// result and candidates (the second a record of zeros), request codes, the timed gifts' state
// (one cut short), window 138's switch, the guild's option and the leaderboard's entries, each
// behind the selector byte of its message in the
// harness's list. Usage: make_group15_corpus <folder>.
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
        std::fprintf(stderr, "usage: make_group15_corpus <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    Save(folder, "records", 0, LoopbackGameWorld::ActivityListBody(LoopbackGameWorld::DefaultActivities()));
    Save(folder, "records_outside_years", 0, LoopbackGameWorld::ActivityListBody({{15, 1, 0, 20000.0, 80000.0}}));
    std::vector<uint8_t> overcounted = LoopbackGameWorld::ActivityListBody({{10, 3, 0, 45999.0, 46001.0}});
    overcounted[0] = 9;
    Save(folder, "records_overcounted", 0, overcounted);
    Save(folder, "unavailable", 1, FrameWriter().PutByte(2).PutUInt16(15).Body());
    Save(folder, "entry_other_result", 1, FrameWriter().PutByte(1).PutUInt16(10).Body());
    Save(folder, "use_ok", 2, FrameWriter().PutByte(1).PutUInt16(10).Body());
    Save(folder, "use_refused", 2, FrameWriter().PutByte(5).PutUInt16(10).Body());
    Save(folder, "claim_19", 3, FrameWriter().PutByte(1).PutUInt16(19).PutByte(4).Body());
    Save(folder, "claim_20", 3, FrameWriter().PutByte(1).PutUInt16(20).PutByte(2).PutBool(true).Body());
    Save(folder, "claim_unknown_code", 3, FrameWriter().PutByte(40).PutUInt16(15).Body());
    Save(folder, "hud_entry", 4, FrameWriter().PutUInt16(48).Body());
    FrameWriter ranks;
    ranks.PutByte(3).PutUInt16(3).PutUInt32(7).PutText(u"Cato").PutUInt16(1).PutUInt32(7).PutText(u"Ayla");
    ranks.PutUInt16(2).PutUInt32(9).PutText(u"Brin");
    Save(folder, "ranks", 5, ranks.Body());
    Save(folder, "rank_value", 6, FrameWriter().PutUInt16(1).PutUInt32(12).Body());
    Save(folder, "progress_report", 7, FrameWriter().PutByte(2).PutUInt16(18).PutUInt16(4).PutUInt32(9).Body());
    Save(folder, "progress_ack", 8, FrameWriter().PutByte(1).Body());
    Save(folder, "challenge_result", 9, FrameWriter().PutByte(1).PutByte(3).PutUInt16(500).PutUInt32(70000).Body());
    Save(folder, "board_code", 10, FrameWriter().PutByte(2).Body());
    Save(folder, "trio_pick_result", 11,
         FrameWriter().PutByte(2).PutByte(1).PutUInt16(600).PutUInt32(80000).PutUInt32(9).Body());
    Save(folder, "request_code", 12, FrameWriter().PutByte(3).Body());
    Save(folder, "gift_state", 13, FrameWriter().PutByte(1).PutUInt32(0x10002).PutByte(7).Body());
    Save(folder, "gift_state_cut", 13, FrameWriter().PutByte(2).PutUInt32(5).PutByte(1).Body());
    Save(folder, "window138_switch", 14, FrameWriter().PutByte(1).Body());
    Save(folder, "guild_option", 15, FrameWriter().PutByte(1).Body());
    FrameWriter candidates;
    candidates.PutByte(2).PutByte(0).PutUInt16(20).PutUInt16(1001).PutByte(4).PutUInt32(5000).PutUInt32(99);
    candidates.PutFixedText(u"Ana", 16).PutByte(1).PutUInt16(0).PutUInt16(0).PutByte(0).PutUInt32(0).PutUInt32(300);
    candidates.PutFixedText(u"", 16);
    Save(folder, "trio_candidates", 16, candidates.Body());
    FrameWriter entries;
    entries.PutByte(4).PutUInt16(11).PutByte(1).PutUInt32(501).PutInt16(1).PutInt16(30).PutInt16(5).PutByte(1);
    entries.PutUInt32(9000).PutUInt32(800).PutUInt64(9).PutText(u"Ayla").PutByte(0).PutUInt32(504).PutInt16(40);
    entries.PutInt16(30).PutInt16(5).PutByte(1).PutUInt32(100).PutUInt32(800).PutUInt64(9).PutText(u"Brin");
    Save(folder, "leaderboard_entries", 17, entries.Body());
    return 0;
}
