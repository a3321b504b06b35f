// Writes the seed corpus of the scene-units harness with the frame writer: unit lists (shown,
// dead and removed units, none, a position that is not finite, a count past the body), object
// lists and area updates (corners in either order, corners whose difference leaves 16 bits of
// whole units, count 0, a second waiting update of one id), each behind the selector byte of its
// message. Usage: make_scene_units_corpus <folder>.
#include "CorpusFile.h"

#include "tools/frames/FrameWriter.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
enum Selector : uint8_t
{
    kUnits = 0,
    kObjects = 1,
    kAreas = 2,
};

void Save(const std::string& folder, const std::string& name, Selector selector, const std::vector<uint8_t>& body)
{
    WriteSelectedCorpusFile(folder + "/" + name, selector, body);
}

FrameWriter& Unit(FrameWriter& w, uint16_t id, uint16_t state, float x, float z)
{
    return w.PutUInt16(500).PutUInt16(0).PutUInt16(id).PutUInt16(state).PutSingle(x).PutSingle(z).PutInt32(9);
}

FrameWriter& Area(FrameWriter& w, uint16_t id, int32_t script, int32_t x1, int32_t z1, int32_t x2, int32_t z2,
                  uint32_t state)
{
    return w.PutUInt16(id).PutInt32(script).PutInt32(x1).PutInt32(z1).PutInt32(x2).PutInt32(z2).PutUInt32(state);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_scene_units_corpus <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    FrameWriter units;
    units.PutByte(3);
    Unit(units, 31, 0, 10.0f, 20.0f);
    Unit(units, 32, 2, 1.0f, 2.0f);
    Unit(units, 33, 4, 3.0f, 4.0f);
    Save(folder, "units", kUnits, units.Body());
    Save(folder, "units_none", kUnits, FrameWriter().PutByte(0).Body());
    FrameWriter odd;
    odd.PutByte(9);
    Unit(odd, 34, 0, NAN, 1.0f);
    Unit(odd, 35, 1, 5.0f, INFINITY);
    Save(folder, "units_not_finite_short", kUnits, odd.Body());

    FrameWriter objects;
    objects.PutByte(2).PutUInt16(60).PutByte(0).PutByte(1).PutInt32(1500).PutInt32(-2500);
    objects.PutUInt16(60).PutByte(2).PutByte(0).PutInt32(0).PutInt32(0);
    Save(folder, "objects", kObjects, objects.Body());
    Save(folder, "objects_none", kObjects, FrameWriter().PutByte(0).Body());

    FrameWriter areas;
    areas.PutByte(3);
    Area(areas, 1, 0, 1000, 2000, 3500, 4000, 0);
    Area(areas, 2, 7, 3500, 4000, 1000, 2000, 1);
    Area(areas, 3, 0, INT32_MIN, 0, INT32_MAX, 1000, 0);
    Save(folder, "areas", kAreas, areas.Body());
    FrameWriter wide;
    wide.PutByte(2);
    Area(wide, 4, 0, 0, 0, 65536000, 1999, 0);
    Area(wide, 4, 0, 0, 0, 999, 999, 1);
    Save(folder, "areas_wide_twice", kAreas, wide.Body());
    Save(folder, "areas_none", kAreas, FrameWriter().PutByte(0).Body());
    return 0;
}
