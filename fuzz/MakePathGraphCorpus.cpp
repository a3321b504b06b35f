// Writes the seed corpus of fuzz_path_graph into the folder given as the only argument: mazes
// drawn with the maze writer (a wall to walk round, a closed room, two graphs, a large open
// field), each behind its start and end points.
#include "tools/pathfinding/MazeGraph.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
bool WriteSeed(const std::string& path, const float (&points)[4], const std::vector<uint8_t>& graph)
{
    FILE* file = fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    bool ok = fwrite(points, sizeof(points), 1, file) == 1;
    ok = ok && fwrite(graph.data(), 1, graph.size(), file) == graph.size();
    return fclose(file) == 0 && ok;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    std::string wall;
    for (int z = 0; z < 20; ++z)
        wall += std::string(10, '.') + (z <= 15 ? "#" : ".") + std::string(9, '.') + "\n";
    const std::vector<uint8_t> wallBytes = MazeGraph::BytesFromText(wall);
    const std::vector<uint8_t> room = MazeGraph::BytesFromText(".....\n.###.\n.#.#.\n.###.\n.....\n", 2.0f, {-5, 1, -5});
    std::vector<uint8_t> two = Pathfinding::SerializeGraphs(
        {MazeGraph::FromText("..\n..\n"), MazeGraph::FromText("#.\n.#\n", 0.5f)});
    const std::vector<uint8_t> field = Pathfinding::SerializeGraphs({MazeGraph::Random(64, 64, 30, 7)});
    bool ok = WriteSeed(folder + "/wall", {9.5f, 14.5f, 11.5f, 14.5f}, wallBytes);
    ok = WriteSeed(folder + "/room", {-4, -4, 0, 0}, room) && ok;
    ok = WriteSeed(folder + "/two_graphs", {0.5f, 0.5f, 1.5f, 1.5f}, two) && ok;
    ok = WriteSeed(folder + "/field", {0.5f, 0.5f, 63.5f, 63.5f}, field) && ok;
    ok = WriteSeed(folder + "/outside", {-1, 0, 100, 0}, wallBytes) && ok;
    return ok ? 0 : 1;
}
