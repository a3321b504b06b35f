// Writes the seed corpus of the lineup message harness with the frame writer: three formations
// (4/12, one with cells past the grid and one naming a cell twice), save replies of both results
// (4/9), an activation reply (4/13), an assist list (4/66), a secondary lineup (4/150), an item
// attach reply (4/8) and item slot replies (4/52), each
// behind the selector byte of its message (the body's first bytes are the harness's edit bytes
// too).
// Usage: make_lineup_messages_corpus <folder>.
#include "CorpusFile.h"

#include "game/data/player/PlayerRowRecord.h"
#include "tools/frames/FrameWriter.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace
{
void Save(const std::string& folder, const char* name, uint8_t selector, const std::vector<uint8_t>& body)
{
    WriteSelectedCorpusFile(folder + "/" + name, selector, body);
}

std::vector<uint8_t> Formations(uint8_t active, const std::vector<std::vector<std::pair<uint8_t, uint8_t>>>& lineups)
{
    FrameWriter w;
    w.PutByte(active);
    for (const auto& members : lineups)
    {
        w.PutInt32(-1);
        for (size_t e = 0; e < 6; ++e)
            w.PutByte(e < members.size() ? members[e].first : 255).PutByte(e < members.size() ? members[e].second : 255);
    }
    return w.Body();
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_lineup_messages_corpus <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    Save(folder, "formations", 0, Formations(1, {{{0, 4}, {1, 1}}, {{2, 7}}, {}}));
    Save(folder, "formations_bad", 0, Formations(0, {{{0, 9}}, {{1, 3}, {2, 3}}, {{3, 8}}}));
    Save(folder, "save_ok", 1, FrameWriter().PutByte(1).PutByte(2).Body());
    Save(folder, "save_refused", 1, FrameWriter().PutByte(0).Body());
    Save(folder, "activated", 2, FrameWriter().PutByte(1).Body());
    FrameWriter assist;
    for (uint8_t i = 0; i < 6; ++i)
        assist.PutByte(static_cast<uint8_t>(i + 1)).PutByte(i).PutByte(i % 2 ? 255 : i);
    Save(folder, "assist", 3, assist.Body());
    FrameWriter secondary;
    for (uint8_t i = 0; i < 6; ++i)
        secondary.PutUInt16(i < 3 ? static_cast<uint16_t>(30 + i) : 0).PutByte(i).PutByte(i < 3 ? static_cast<uint8_t>(i * 3) : 255);
    PlayerRowRecord item = PlayerRowRecord::NewRow();
    item.id = 5;
    uint8_t bytes[PlayerRowRecord::kWireSize];
    item.Write(bytes);
    secondary.PutBytes(std::vector<uint8_t>(bytes, bytes + PlayerRowRecord::kWireSize)).PutUInt16(77);
    Save(folder, "secondary", 4, secondary.Body());
    Save(folder, "item_attached", 5, FrameWriter().PutByte(1).Body());
    // An item slot reply whose later bytes are a server date two days ahead of the epoch.
    Save(folder, "item_slot", 6, FrameWriter().PutByte(0).PutByte(7).PutUInt16(3).PutByte(5).PutDouble(2.0).Body());
    Save(folder, "item_slot_windows", 6, FrameWriter().PutByte(1).PutByte(7).PutUInt16(3).PutByte(1).PutInt32(9).PutByte(0).Body());
    return 0;
}
