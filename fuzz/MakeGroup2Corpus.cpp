// Writes the seed corpus of the group-2 harness with the frame writer: scene entries (the fixture
// map, a map without a row, the scene the world stands in), the arrival, actor lists and moves,
// counters, line results and line lists, map objects, each behind a selector byte that picks its message in
// the harness's list, in a scene and out of one. Usage: make_group2_corpus <folder>.
#include "CorpusFile.h"

#include "tools/frames/FrameWriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// The harness's subtypes, in its order.
constexpr uint8_t kSubtypes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 16, 17, 18, 19, 20, 21, 22, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34};

void Save(const std::string& folder, const std::string& name, uint8_t subtype, bool inScene,
          const std::vector<uint8_t>& body)
{
    uint8_t index = 0;
    while (kSubtypes[index] != subtype)
        ++index;
    std::vector<uint8_t> file{static_cast<uint8_t>(index * 2 + (inScene ? 1 : 0))};
    file.insert(file.end(), body.begin(), body.end());
    WriteCorpusFile(folder + "/" + name + (inScene ? "_in" : "_out"), file);
}

std::vector<uint8_t> Enter(uint16_t map, uint8_t line, bool reload)
{
    FrameWriter body;
    body.PutUInt16(map).PutSingle(67.5f).PutSingle(67.5f).PutByte(line).PutUInt32(2500).PutByte(1);
    body.PutUInt16(7).PutBool(reload).PutText(u"Harbour");
    return body.Body();
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_group2_corpus <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (bool inScene : {false, true})
    {
        Save(folder, "enter_map", 1, inScene, Enter(20, 1, false));
        Save(folder, "enter_reload", 1, inScene, Enter(20, 2, true));
        Save(folder, "enter_no_row", 1, inScene, Enter(77, 1, false));
        Save(folder, "enter_leave", 1, inScene, Enter(0, 1, false));
        Save(folder, "arrived", 2, inScene, {});
        Save(folder, "actors_none", 3, inScene, FrameWriter().PutUInt16(0).Body());
        Save(folder, "move", 6, inScene,
             FrameWriter().PutUInt32(5).PutSingle(10.0f).PutSingle(12.0f).PutByte(0).PutInt32(20).Body());
        Save(folder, "counters", 10, inScene,
             FrameWriter().PutByte(3).PutByte(1).PutUInt16(5).PutByte(11).PutUInt16(9).PutByte(10).PutUInt16(2).Body());
        Save(folder, "counter", 12, inScene, FrameWriter().PutByte(4).PutUInt16(7).Body());
        Save(folder, "line_result", 17, inScene, FrameWriter().PutByte(2).Body());
        Save(folder, "lines", 18, inScene, FrameWriter().PutByte(3).PutBool(true).PutBool(false).PutBool(true).Body());
        Save(folder, "one_line", 18, inScene, FrameWriter().PutByte(1).Body());
        Save(folder, "map_objects", 31, inScene,
             FrameWriter().PutByte(2).PutUInt16(7).PutUInt16(1).PutSingle(60.0f).PutSingle(70.0f).PutUInt16(8)
                 .PutUInt16(1).PutSingle(80.0f).PutSingle(70.0f).Body());
        Save(folder, "map_object_add", 32, inScene,
             FrameWriter().PutUInt16(0).PutByte(0).PutUInt16(9).PutUInt16(1).PutSingle(50.0f).PutSingle(50.0f).Body());
        Save(folder, "map_object_remove", 32, inScene, FrameWriter().PutUInt16(7).PutByte(1).Body());
    }
    return 0;
}
