// Writes the seed corpus of the recycling list harness: the list's record (the UI writer's) with
// a few prefab settings, the axis and cell size, and steps that count, scroll, drag, insert and
// remove; one seed with a pool size far outside the allowed range and a template without size.
#include "LoopScrollListFuzzSetup.h"

#include "tools/ui/UIComponentRecord.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace
{
struct Step
{
    uint8_t kind;
    int16_t argument;
};

void Save(const std::string& folder, const char* name, const std::vector<uint8_t>& record, uint8_t flags, uint8_t cell,
          const std::vector<Step>& steps)
{
    std::vector<uint8_t> bytes = {uint8_t(record.size() & 0xFF), uint8_t(record.size() >> 8)};
    bytes.insert(bytes.end(), record.begin(), record.end());
    bytes.push_back(flags);
    bytes.push_back(cell);
    for (const Step& step : steps)
    {
        bytes.push_back(step.kind);
        bytes.push_back(uint8_t(uint16_t(step.argument) & 0xFF));
        bytes.push_back(uint8_t(uint16_t(step.argument) >> 8));
    }
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<uint8_t> Record(NuvraEngine::GameObject* canvas, int32_t pool, bool offset, bool snap, bool curve)
{
    FuzzScrollView made = MakeFuzzScrollView(canvas, false, 100.0f);
    made.list->Configure(nullptr, pool);
    made.list->ConfigureScrolling(offset, snap, 0.02f);
    made.list->ConfigureCurve(curve, 2, 0.5f);
    return WriteUIComponentRecord(made.list, Runtime::ClassOf<LoopScrollList>());
}

// Insert and remove steps: the argument's low byte picks the pooled line, bits 8-11 the count + 2.
constexpr int16_t Lines(int32_t row, int32_t count)
{
    return int16_t(row | (count + 2) << 8);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_loop_scroll_list_corpus <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    NuvraEngine::GameObject* canvas = InitializeLoopScrollListFuzz();
    // A long vertical list scrolled down and back, with a jump and a pull past the start.
    Save(folder, "scroll", Record(canvas, 8, false, false, false), 0, 100,
         {{0, 1000}, {4, -350}, {4, -2345}, {4, 120}, {12, 20}, {2, 500}, {3, Lines(4, 4)}, {4, 400}, {4, 30000}, {9, 0}});
    // Drags that snap, a tweened scroll and a hidden view whose calls are dropped.
    Save(folder, "snap", Record(canvas, 6, true, true, false), 0, 80,
         {{0, 40}, {5, -130}, {12, 40}, {5, 60}, {12, 63}, {8, 12}, {12, 63}, {10, 0}, {0, 3}, {2, 9}, {10, 0}, {11, 0}});
    // Insert and remove after a pooled line, a refused second animation and one without a line.
    Save(folder, "insert-remove", Record(canvas, 8, false, false, true), 1, 60,
         {{0, 20}, {6, Lines(2, 3)}, {7, Lines(2, 1)}, {12, 40}, {7, Lines(2, 3)}, {12, 40}, {6, Lines(8, 2)}, {6, Lines(7, 5)},
          {12, 40}, {1, Lines(0, 3)}, {4, -250}});
    // A pool size far outside 1..64 and a template without size along the axis.
    Save(folder, "bad-settings", Record(canvas, 1000000, false, false, false), 0, 0,
         {{0, 50}, {4, -500}, {12, 5}, {0, -3}, {1, Lines(0, -1)}, {3, Lines(0, 0)}});
    return 0;
}
