// Writes the seed corpus of the group-3 priced-action harness with the frame writer and the
// loopback world's bodies: entry lists (full, empty, short), perform results of every kind of
// code, a price push, the mystery goods and refresh results, purchase and sale replies, each
// behind the selector byte of its message. Usage: make_group3_priced_corpus <folder>.
#include "CorpusFile.h"

#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
void Save(const std::string& folder, const char* name, uint8_t selector, const std::vector<uint8_t>& body)
{
    std::vector<uint8_t> file{selector};
    file.insert(file.end(), body.begin(), body.end());
    WriteCorpusFile(folder + "/" + name, file);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_group3_priced_corpus <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::vector<std::pair<uint8_t, LoopbackGameWorld::PaidActionFixture>> listed;
    for (const auto& [id, action] : LoopbackGameWorld::DefaultPaidActions())
        listed.emplace_back(id, action);
    Save(folder, "entries", 0, LoopbackGameWorld::PaidEntriesBody(listed));
    Save(folder, "entries_none", 0, {0});
    Save(folder, "entries_short", 0, {3, 84, 1, 0, 49});
    Save(folder, "perform_ok", 1, FrameWriter().PutByte(1).PutByte(84).PutUInt16(0).PutByte(49).PutUInt32(30).Body());
    Save(folder, "perform_window87", 1, FrameWriter().PutByte(1).PutByte(9).PutUInt16(0).PutByte(1).PutUInt32(5).Body());
    Save(folder, "perform_reason", 1, {7, 2});
    Save(folder, "perform_other", 1, {30});
    Save(folder, "price_push", 2, FrameWriter().PutByte(9).PutUInt16(4).PutByte(3).PutUInt32(70).Body());
    Save(folder, "mystery_goods", 3, LoopbackGameWorld::MysteryGoodsBody(2));
    Save(folder, "mystery_counts", 3, FrameWriter().PutByte(1).PutByte(3).PutDouble(46000.5).Body());
    Save(folder, "mystery_refused", 3, {2});
    Save(folder, "buy_ok", 4, {1});
    Save(folder, "buy_refused", 4, {18});
    Save(folder, "sell_ok", 5, {1});
    return 0;
}
