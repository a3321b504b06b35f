// Writes the seed corpus of the bag-and-market harness with the frame writer: a full row list
// past a small capacity (3/1), search results (9/4), own listings (9/9) and price texts, each
// behind the selector byte of its input. Usage: make_bag_and_market_corpus <folder>.
#include "CorpusFile.h"

#include "game/data/player/PlayerRowRecord.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
void Save(const std::string& folder, const char* name, uint8_t selector, const std::vector<uint8_t>& body)
{
    WriteSelectedCorpusFile(folder + "/" + name, selector, body);
}

std::vector<uint8_t> Text(const char* text)
{
    return std::vector<uint8_t>(text, text + std::char_traits<char>::length(text));
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    // 3/1: the capacity (4), the row count (6), then each row behind its key.
    FrameWriter rows;
    rows.PutUInt16(4).PutUInt16(6);
    for (uint16_t i = 0; i < 6; ++i)
    {
        rows.PutUInt16(i);
        PlayerRowRecord row = PlayerRowRecord::NewRow();
        row.id = static_cast<uint16_t>(1 + i % 11);
        row.byteA = static_cast<uint8_t>(1 + i);
        row.byteC = 255;
        uint8_t bytes[PlayerRowRecord::kWireSize];
        row.Write(bytes);
        rows.PutBytes(std::vector<uint8_t>(bytes, bytes + PlayerRowRecord::kWireSize));
    }
    Save(folder, "rows", 0, rows.Body());
    using Listing = LoopbackGameWorld::WorldListing;
    const std::vector<Listing> listings{{1, 2, 1, 50, 9000, 46000.5}, {2, 8, 20, 4294967295u, 9001, 46001.0}};
    Save(folder, "search", 1, LoopbackGameWorld::MarketSearchBody(0, listings));
    Save(folder, "search_append", 1, LoopbackGameWorld::MarketSearchBody(1, listings));
    Save(folder, "own_listings", 2, LoopbackGameWorld::OwnListingsBody(listings));
    Save(folder, "price_low", 3, Text("5"));
    Save(folder, "price_large", 3, Text("4294967295"));
    Save(folder, "price_past", 3, Text("4294967296"));
    Save(folder, "price_letters", 3, Text("12ab"));
    return 0;
}
