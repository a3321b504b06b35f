// Writes the seed corpus of the bag's message harness with the frame writer: a full row list of
// the harness's item ids (3/1), a row stored and a row emptied (3/2), two rows exchanged (3/8),
// fields of each kind (3/9), both 3/5 replies, an effect list (4/116), removal replies (4/117)
// and a feature message (3/36), each behind the selector byte of its message and an equip's three
// bytes. Usage: make_bag_messages_corpus <folder>.
#include "CorpusFile.h"

#include "game/data/player/PlayerRowRecord.h"
#include "tools/frames/FrameWriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// The seed: the selector byte, then the body (the harness reads bytes 1 to 3 for its equip).
void Save(const std::string& folder, const char* name, uint8_t selector, const std::vector<uint8_t>& body)
{
    WriteSelectedCorpusFile(folder + "/" + name, selector, body);
}

std::vector<uint8_t> Row(uint16_t id, uint8_t count, uint8_t holder)
{
    PlayerRowRecord row = PlayerRowRecord::NewRow();
    row.id = id;
    row.byteA = count;
    row.byteC = holder;
    row.pair[0] = 120;
    row.slots[0] = PlayerRowSlot{30, 45};
    row.byteD = 2;
    uint8_t bytes[PlayerRowRecord::kWireSize];
    row.Write(bytes);
    return std::vector<uint8_t>(bytes, bytes + PlayerRowRecord::kWireSize);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_bag_messages_corpus <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    FrameWriter all;
    all.PutUInt16(8).PutUInt16(12);
    for (uint16_t i = 0; i < 12; ++i)
        all.PutUInt16(i).PutBytes(Row(static_cast<uint16_t>(i + 1), static_cast<uint8_t>(i * 30), i % 3 ? 255 : 1));
    Save(folder, "all_rows", 0, all.Body());
    FrameWriter put;
    put.PutByte(1).PutUInt16(3).PutByte(1).PutBytes(Row(9, 200, 255));
    Save(folder, "row_put", 1, put.Body());
    FrameWriter removed;
    removed.PutByte(2).PutUInt16(4).PutByte(1);
    Save(folder, "row_removed", 1, removed.Body());
    FrameWriter exchanged;
    exchanged.PutUInt16(5).PutUInt16(6);
    Save(folder, "rows_exchanged", 2, exchanged.Body());
    for (uint8_t kind = 1; kind <= 5; ++kind)
    {
        FrameWriter field;
        field.PutUInt16(kind).PutByte(1).PutByte(kind).PutUInt16(300).PutByte(7);
        Save(folder, ("row_field_" + std::to_string(kind)).c_str(), 3, field.Body());
    }
    Save(folder, "layout_saved", 4, FrameWriter().PutByte(1).PutByte(1).PutByte(2).Body());
    Save(folder, "layout_refused", 4, FrameWriter().PutByte(0).PutByte(0).PutByte(6).Body());
    FrameWriter effects;
    effects.PutByte(3).PutByte(0).PutUInt16(31).PutDouble(46000.5).PutByte(19).PutUInt16(32).PutDouble(0).PutByte(7).PutUInt16(31).PutDouble(45999.0);
    Save(folder, "effects", 5, effects.Body());
    Save(folder, "effect_removed", 6, FrameWriter().PutByte(1).Body());
    Save(folder, "effect_refused", 6, FrameWriter().PutByte(2).Body());
    Save(folder, "feature_open", 7, FrameWriter().PutByte(2).PutByte(1).PutByte(6).Body());
    return 0;
}
