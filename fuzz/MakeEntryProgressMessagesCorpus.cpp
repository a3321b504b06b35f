// Writes the seed corpus of the entry progress harness with the frame writer: boards (3/21) with
// entries of the harness's pool rows, one with an index past the twenty, a date the clock cannot
// hold and a count beyond its entries; feed results (3/22); a new board (3/23); notices (3/24);
// progress counts (4/113, one naming an entry past the twenty); character slots (3/50, one with a
// slot index past the ten and a count beyond its infos); upgrade quotes (4/68, one short). Each is
// behind the selector byte
// of its message; the body's first three bytes are also the harness's entry, slot and frames.
// Usage: make_entry_progress_messages_corpus <folder>.
#include "CorpusFile.h"

#include "tools/frames/FrameWriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
void Save(const std::string& folder, const char* name, uint8_t selector, const std::vector<uint8_t>& body)
{
    WriteSelectedCorpusFile(folder + "/" + name, selector, body);
}

// A board reply: result 1, then (index, kind, pool row, expiry) per entry.
struct Entry
{
    uint8_t index, kind;
    uint16_t row;
    double expiry;
};
std::vector<uint8_t> Board(const std::vector<Entry>& entries, int32_t count = -1)
{
    FrameWriter w;
    w.PutByte(1).PutByte(static_cast<uint8_t>(count < 0 ? entries.size() : count));
    for (const Entry& e : entries)
        w.PutByte(e.index).PutByte(e.kind).PutUInt16(e.row).PutDouble(e.expiry);
    return w.Body();
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_entry_progress_messages_corpus <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    Save(folder, "board", 0, Board({{0, 101, 1, 46001.0}, {1, 101, 2, 46002.0}, {2, 101, 3, 46003.0}}));
    Save(folder, "board_odd_entries", 0, Board({{25, 101, 1, 46001.0}, {3, 101, 2, 1e12}, {4, 102, 9, 46001.0}}, 9));
    Save(folder, "board_nothing", 0, FrameWriter().PutByte(2).Body());
    Save(folder, "feed_ok", 1, FrameWriter().PutByte(1).Body());
    Save(folder, "feed_refused", 1, FrameWriter().PutByte(5).Body());
    Save(folder, "new_board", 2, {});
    Save(folder, "notice", 3, FrameWriter().PutByte(0).Body());
    Save(folder, "counts", 4, FrameWriter().PutByte(2).PutByte(0).PutUInt16(40).PutByte(1).PutUInt16(5).Body());
    Save(folder, "counts_past_board", 4, FrameWriter().PutByte(3).PutByte(30).PutUInt16(1).PutByte(2).PutUInt16(0).Body());
    Save(folder, "slots", 5,
         FrameWriter().PutByte(3).PutByte(2).PutByte(1).PutUInt16(501).PutByte(1).PutByte(0).PutByte(2).PutUInt16(502).PutByte(0).PutByte(0).PutByte(0).Body());
    Save(folder, "slots_odd", 5, FrameWriter().PutByte(12).PutByte(9).PutByte(14).PutUInt16(7).PutByte(0).PutByte(0).PutByte(1).Body());
    Save(folder, "quote", 6, FrameWriter().PutUInt32(50).Body());
    Save(folder, "quote_short", 6, FrameWriter().PutByte(7).Body());
    return 0;
}
