// Writes the seed corpus of the slot item replies harness with the frame writer, each body
// behind the selector byte of its message (the body's first byte is also the harness's byte that
// asks window 31's material query again): an item attached (4/8, result 1) and refused (0), an
// item slot of the slot windows (4/52 of mode 1) naming an item row, one naming none (255) and
// one past the player's items, a slot of the manager's own cycle (mode 2), a short one, the
// timers (4/130) of keys 5 and 6 an hour ahead and one at a date outside the calendar, and the
// talent points (4/60) with a total above 65535.
// Usage: make_slot_item_replies_corpus <folder>.
#include "CorpusFile.h"

#include "tools/frames/FrameWriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
void SaveSlotItemSeed(const std::string& folder, const char* name, uint8_t selector, const std::vector<uint8_t>& body)
{
    WriteSelectedCorpusFile(folder + "/" + name, selector, body);
}

std::vector<uint8_t> SlotStatus(uint8_t mode, uint8_t owner, uint16_t row)
{
    return FrameWriter().PutByte(mode).PutByte(owner).PutUInt16(row).PutByte(3).PutUInt32(40).PutByte(2).Body();
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_slot_item_replies_corpus <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    SaveSlotItemSeed(folder, "attached", 0, FrameWriter().PutByte(1).Body());
    SaveSlotItemSeed(folder, "attach_refused", 0, FrameWriter().PutByte(0).Body());
    SaveSlotItemSeed(folder, "slot_row", 1, SlotStatus(1, 2, 3));
    SaveSlotItemSeed(folder, "slot_none", 1, SlotStatus(1, 255, 255));
    SaveSlotItemSeed(folder, "slot_past_rows", 1, SlotStatus(1, 1, 60000));
    SaveSlotItemSeed(folder, "slot_cycle", 1, SlotStatus(2, 4, 1));
    SaveSlotItemSeed(folder, "slot_short", 1, FrameWriter().PutByte(1).PutByte(3).Body());
    SaveSlotItemSeed(folder, "timers", 2, FrameWriter().PutByte(2).PutByte(5).PutDouble(46000.54).PutByte(6).PutDouble(46000.6).Body());
    SaveSlotItemSeed(folder, "timer_outside", 2, FrameWriter().PutByte(1).PutByte(5).PutDouble(9.0e12).Body());
    SaveSlotItemSeed(folder, "talent_points", 3, FrameWriter().PutByte(1).PutUInt32(70000).Body());
    return 0;
}
