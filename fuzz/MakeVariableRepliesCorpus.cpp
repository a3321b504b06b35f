// Writes the seed corpus of the variable-replies harness with the frame writer: update replies of
// the four tables answering the ids requested before them, the three full tables, a reply with a
// repeated id and one for ids nobody asked for, each behind the harness's selector and request
// bytes. Usage: make_variable_replies_corpus <folder>.
#include "CorpusFile.h"

#include "tools/frames/FrameWriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// The seed: the selector byte, the request ids (count byte, ids), then the body.
void Save(const std::string& folder, const char* name, uint8_t selector, const std::vector<uint8_t>& ids,
          const std::vector<uint8_t>& body)
{
    std::vector<uint8_t> file{selector, static_cast<uint8_t>(ids.size())};
    file.insert(file.end(), ids.begin(), ids.end());
    file.insert(file.end(), body.begin(), body.end());
    WriteCorpusFile(folder + "/" + name, file);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_variable_replies_corpus <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    FrameWriter pairs;
    pairs.PutByte(2).PutByte(5).PutByte(1).PutByte(3).PutByte(7).PutByte(2).PutByte(2);
    Save(folder, "pair_update", 0, {5, 7}, pairs.Body());
    FrameWriter pairTable;
    pairTable.PutByte(0);
    for (int id = 1; id <= 200; ++id)
        pairTable.PutByte(static_cast<uint8_t>(id)).PutByte(static_cast<uint8_t>(id / 2));
    Save(folder, "pair_table", 1, {}, pairTable.Body());
    FrameWriter shorts;
    shorts.PutByte(2).PutByte(73).PutUInt16(5).PutByte(73).PutUInt16(9);
    Save(folder, "short_update_repeated", 2, {73}, shorts.Body());
    FrameWriter shortTable;
    for (int id = 1; id <= 100; ++id)
        shortTable.PutUInt16(static_cast<uint16_t>(id * 7));
    Save(folder, "short_table", 3, {}, shortTable.Body());
    FrameWriter ints;
    ints.PutByte(1).PutByte(50).PutUInt32(123456);
    Save(folder, "int_update", 4, {50}, ints.Body());
    FrameWriter intTable;
    for (int id = 1; id <= 50; ++id)
        intTable.PutUInt32(static_cast<uint32_t>(id) << 12);
    Save(folder, "int_table", 5, {}, intTable.Body());
    FrameWriter doubles;
    doubles.PutByte(1).PutByte(24).PutDouble(0.75);
    Save(folder, "double_update", 6, {24, 3}, doubles.Body());
    FrameWriter stray;
    stray.PutByte(1).PutByte(99).PutUInt16(1);
    Save(folder, "short_update_unasked", 2, {}, stray.Body());
    return 0;
}
