// Writes the seed corpus of the group-3/4/6 harness with the frame writer: the login's full row
// lists (3/1 item rows, 4/1 unit rows), single row changes, formations, counters and flags, the
// flag blocks and a board list, each behind the selector byte of its message in the harness's
// list, and the two row records. Usage: make_group346_corpus <folder>.
#include "CorpusFile.h"

#include "game/data/player/PlayerRow.h"
#include "game/data/player/PlayerRowRecord.h"
#include "tools/frames/FrameWriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// The seed: the harness's selector byte, then the body.
void Save(const std::string& folder, const char* name, uint8_t selector, const std::vector<uint8_t>& bytes)
{
    WriteSelectedCorpusFile(folder + "/" + name, selector, bytes);
}

std::vector<uint8_t> ItemRow(uint16_t id)
{
    PlayerRowRecord row = PlayerRowRecord::NewRow();
    row.id = id;
    row.byteA = 3;
    row.byteC = 0;
    uint8_t bytes[PlayerRowRecord::kWireSize];
    row.Write(bytes);
    return std::vector<uint8_t>(bytes, bytes + PlayerRowRecord::kWireSize);
}

std::vector<uint8_t> UnitRow(uint16_t id, uint16_t level)
{
    PlayerRow row{};
    row.dataId = id;
    row.valueA = level;
    row.status = 3;
    row.pairs[0] = PlayerRowPair{11, 2};
    uint8_t bytes[PlayerRow::kWireSize];
    row.Write(bytes);
    return std::vector<uint8_t>(bytes, bytes + PlayerRow::kWireSize);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_group346_corpus <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    FrameWriter items;
    items.PutUInt16(20).PutUInt16(2).PutUInt16(0).PutBytes(ItemRow(301)).PutUInt16(31).PutBytes(ItemRow(302));
    Save(folder, "item_rows", 0, items.Body());
    FrameWriter one;
    one.PutByte(1).PutUInt16(4).PutByte(1).PutBytes(ItemRow(303));
    Save(folder, "item_row", 1, one.Body());
    Save(folder, "item_field", 3, {1, 0, 1, 5, 9, 9});
    Save(folder, "byte_block", 4, std::vector<uint8_t>(50, 0x21));
    FrameWriter units;
    units.PutUInt16(2).PutUInt16(2).PutUInt16(0).PutBytes(UnitRow(1, 30)).PutUInt16(1).PutBytes(UnitRow(12, 8));
    Save(folder, "unit_rows", 6, units.Body());
    Save(folder, "unit_change", 8, {7, 1, 12, 0, 9, 0, 0, 0, 0, 0, 0, 0});
    FrameWriter formations;
    formations.PutByte(0);
    for (int f = 0; f < 3; ++f)
    {
        formations.PutInt32(-1);
        for (int e = 0; e < 6; ++e)
            formations.PutByte(e == 0 ? 1 : 255).PutByte(e == 0 ? 4 : 255);
    }
    Save(folder, "formations", 9, formations.Body());
    Save(folder, "counter", 11, {101, 7, 0, 0, 0});
    Save(folder, "flag", 13, {1, 0x20, 0});
    Save(folder, "name", 18, {4, 0, 'A', 0, 'y', 0, 'l', 0, 'a', 0});
    Save(folder, "flag_bit", 19, {0, 0, 0, 0, 1, 12, 0});
    FrameWriter blocks;
    blocks.PutByte(1).PutCompressed(std::vector<uint8_t>(1024, 0x11));
    Save(folder, "flag_blocks", 20, blocks.Body());
    FrameWriter boards;
    boards.PutByte(1).PutByte(1).PutFixedText(u"Ryn", 16).PutByte(1).PutUInt32(5).PutUInt16(2).PutUInt32(90);
    Save(folder, "boards", 24, boards.Body());
    Save(folder, "offer", 25, {2, 10, 0, 0, 0, 1, 3});
    Save(folder, "main_level", 28, {12, 0, 0, 0, 0x10, 0x27, 0, 0});
    FrameWriter levels;
    levels.PutUInt16(2).PutUInt16(1).PutInt32(9).PutInt32(90).PutUInt16(0).PutInt32(13).PutInt32(130);
    Save(folder, "level_blocks", 29, levels.Body());
    FrameWriter talents;
    talents.PutByte(1).PutByte(2).PutBytes(std::vector<uint8_t>(96, 2));
    Save(folder, "talent_tables", 32, talents.Body());
    Save(folder, "talent_byte", 32, {2, 1, 47, 5});
    Save(folder, "counter35", 34, {0x34, 0x12});
    Save(folder, "formation_reply", 35, {1});
    Save(folder, "state_code", 38, {4});
    FrameWriter put;
    put.PutByte(1).PutUInt16(5).PutBytes(UnitRow(14, 2));
    Save(folder, "unit_put", 7, put.Body());
    Save(folder, "node_upgrade", 39, {14});
    Save(folder, "node_switch", 40, {4});
    Save(folder, "title_raised", 41, {1});
    Save(folder, "slot_upgraded", 42, {1});
    Save(folder, "slot_transfer", 43, {3});
    Save(folder, "draw_ack", 44, {0});
    Save(folder, "draw_options", 45, {0xF5, 1, 0, 0, 7, 0});
    FrameWriter team;
    team.PutByte(1);
    for (uint32_t member = 0; member < 3; ++member)
    {
        team.PutUInt32(7101 + member).PutFixedText(u"Brin", 16);
        for (uint8_t unit = 0; unit < 2; ++unit)
            team.PutUInt16(20).PutUInt16(3).PutUInt32(900).PutUInt16(static_cast<uint16_t>(10 + unit)).PutByte(
                static_cast<uint8_t>(member * 2 + unit + 1));
    }
    Save(folder, "team_members", 46, team.Body());
    Save(folder, "team_positions", 47, {1, 6, 5, 4, 3, 2, 0});
    Save(folder, "team_unit", 48, {1, 0xBD, 0x1B, 0, 0, 20, 0, 3, 0, 0x84, 3, 0, 0, 12, 0, 255});
    Save(folder, "tier_claim", 49, {1});
    Save(folder, "stage_up", 50, {2});
    Save(folder, "training_collect", 51, {1, 2});
    Save(folder, "slot_status", 52, {1, 3, 1, 0, 0, 0x40, 0x9C, 0, 0, 2});
    Save(folder, "item_record", 0xF0, ItemRow(400));
    Save(folder, "unit_record", 0xF1, UnitRow(5, 5));
    return 0;
}
