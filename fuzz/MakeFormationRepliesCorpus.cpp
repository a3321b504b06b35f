// Writes the seed corpus of the formation window's reply harness with the frame writer: an assist
// list (4/66), team members (4/152) of three members, one of them with a position past the six,
// team positions (4/153) with 255 and a byte past the six, a second unit (4/154), and a refused
// reply of each team message, each behind the selector byte of its message (the body's first
// bytes are the harness's page mode and member list bytes too).
// Usage: make_formation_replies_corpus <folder>.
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

void PutUnit(FrameWriter& w, uint16_t type, uint8_t position)
{
    w.PutUInt16(20).PutUInt16(2).PutUInt32(900).PutUInt16(type).PutByte(position);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_formation_replies_corpus <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    FrameWriter assist;
    for (uint8_t i = 0; i < 6; ++i)
        assist.PutByte(static_cast<uint8_t>(i + 1)).PutByte(i).PutByte(i % 2 ? 255 : i);
    Save(folder, "assist", 0, assist.Body());
    FrameWriter members;
    members.PutByte(1);
    const char16_t* names[3] = {u"Ayla", u"Brin", u"Cato"};
    for (uint8_t m = 0; m < 3; ++m)
    {
        members.PutUInt32(100u + m).PutFixedText(names[m], 16);
        PutUnit(members, static_cast<uint16_t>(700 + m), static_cast<uint8_t>(2 * m + 1));
        PutUnit(members, static_cast<uint16_t>(710 + m), m == 2 ? 40 : static_cast<uint8_t>(2 * m + 2));
    }
    Save(folder, "members", 1, members.Body());
    Save(folder, "members_refused", 1, FrameWriter().PutByte(2).Body());
    Save(folder, "positions", 2, FrameWriter().PutByte(1).PutByte(3).PutByte(255).PutByte(1).PutByte(9).PutByte(6).PutByte(2).Body());
    Save(folder, "positions_refused", 2, FrameWriter().PutByte(0).Body());
    FrameWriter second;
    second.PutByte(1).PutUInt32(101);
    PutUnit(second, 720, 4);
    Save(folder, "second_unit", 3, second.Body());
    Save(folder, "second_refused", 3, FrameWriter().PutByte(3).Body());
    return 0;
}
