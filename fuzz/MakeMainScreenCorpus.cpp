// Writes the seed corpus of the main-screen harness with the frame writer: counters of assigned
// and unassigned kinds (13, 27, 101, 1), a name, a main level block (whole and cut short), and
// grants of a shown kind and of an unbuilt one (with a count past the items), the timed event's
// objective state and score (whole, with position 0, and cut short), each behind the selector
// byte of its message in the harness's list. Usage: make_main_screen_corpus <folder>.
#include "CorpusFile.h"

#include "tools/frames/FrameWriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
void Save(const std::string& folder, const char* name, uint8_t selector, const std::vector<uint8_t>& bytes)
{
    WriteSelectedCorpusFile(folder + "/" + name, selector, bytes);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_main_screen_corpus <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (uint8_t kind : {13, 27, 101, 1})
    {
        FrameWriter w;
        w.PutByte(kind).PutUInt32(kind == 101 ? 0x1FFu : 5000u);
        Save(folder, ("counter_" + std::to_string(kind)).c_str(), 0, w.Body());
    }
    FrameWriter name;
    name.PutText(u"Ari");
    Save(folder, "name", 1, name.Body());
    FrameWriter level;
    level.PutInt32(12).PutInt32(3400);
    Save(folder, "main_level", 2, level.Body());
    std::vector<uint8_t> cut = level.Body();
    cut.resize(5);
    Save(folder, "main_level_short", 2 | 0x10, cut);
    FrameWriter grants;
    grants.PutByte(3).PutByte(2).PutUInt16(101).PutUInt32(5).PutUInt16(102).PutUInt32(1);
    Save(folder, "grants_shown", 3 | 0x30, grants.Body());
    FrameWriter unbuilt;
    unbuilt.PutByte(40).PutByte(9).PutUInt16(7).PutUInt32(1);
    Save(folder, "grants_unbuilt", 3 | 0x10, unbuilt.Body());
    FrameWriter objective;
    objective.PutByte(2).PutByte(1);
    Save(folder, "event_objective", 4, objective.Body());
    FrameWriter score;
    score.PutByte(0).PutByte(200);
    Save(folder, "event_score_first", 5, score.Body());
    std::vector<uint8_t> scoreCut = score.Body();
    scoreCut.resize(1);
    Save(folder, "event_score_short", 5, scoreCut);
    return 0;
}
