// Writes the seed corpus of the group-3 priced-action harness with the frame writer and the
// loopback world's bodies: entry lists (full, empty, short), perform results of every kind of
// code, a price push, the mystery goods and refresh results, purchase and sale replies, window
// 18's submit results, each behind the selector byte of its message, and draw-pool table files
// from the table writer (selector 7), the plain draw's answers (8), the pool selection (9) and
// grant lists (10, a heads-up notice among them), the entry upgrade's replies (11) and the
// counter notices (12).
// Usage: make_group3_priced_corpus <folder>.
#include "CorpusFile.h"

#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"
#include "tools/tables/TableFileWriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
void Save(const std::string& folder, const char* name, uint8_t selector, const std::vector<uint8_t>& body)
{
    WriteSelectedCorpusFile(folder + "/" + name, selector, body);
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
    Save(folder, "submit_taken", 6, {1});
    Save(folder, "submit_refused", 6, {0});
    // Pool rows (25 bytes): id, pool, character id, a byte, value, zeros, flag bits last.
    const uint16_t rows[3][5] = {{1, 2, 0, 81, 1}, {2, 3, 0, 82, 0}, {3, 3, 501, 0, 0}};
    TableFileWriter pools(3);
    for (const auto& row : rows)
    {
        pools.WriteUInt16(row[0]);
        pools.WriteUInt8(static_cast<uint8_t>(row[1]));
        pools.WriteUInt16(row[2]);
        pools.WriteUInt8(0);
        pools.WriteUInt16(row[3]);
        pools.WriteRaw(std::vector<uint8_t>(15, 0));
        pools.WriteUInt16(row[4]);
    }
    Save(folder, "pool_table", 7, pools.GetBytes());
    Save(folder, "pool_table_empty", 7, TableFileWriter(0).GetBytes());
    for (uint8_t result : {1, 3, 6, 9})
        Save(folder, ("draw_result_" + std::to_string(result)).c_str(), 8, {result});
    Save(folder, "select_taken", 9, {1});
    Save(folder, "select_refused", 9, {0});
    Save(folder, "grants_draw", 10, FrameWriter().PutByte(11).PutByte(2).PutUInt16(15).PutUInt32(1).PutUInt16(7).PutUInt32(3).Body());
    Save(folder, "grants_draw_short", 10, {11, 5, 15, 0});
    Save(folder, "grants_other", 10, FrameWriter().PutByte(3).PutByte(1).PutUInt16(7).PutUInt32(2).Body());
    Save(folder, "grants_notice", 10, FrameWriter().PutByte(24).PutByte(1).PutUInt16(7).PutUInt32(2).Body());
    Save(folder, "upgrade_codes", 11, {1, 2, 1, 2});
    Save(folder, "upgrade_codes_short", 11, {1, 9, 1});
    Save(folder, "upgrade_shortage", 11, {6});
    Save(folder, "upgrade_refused", 11, {4});
    Save(folder, "counter_notice", 12, FrameWriter().PutByte(1).PutByte(1).PutUInt32(500).Body());
    Save(folder, "counter_notice_subkind", 12, FrameWriter().PutByte(1).PutByte(4).PutUInt32(7).Body());
    Save(folder, "counter_notice_short", 12, {2});
    return 0;
}
