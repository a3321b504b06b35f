// Writes the seed corpus of fuzz_navmesh_tile into the folder given as the only argument, with the
// project's tile writer: the corridor, the room with its pillar (also byte-swapped), a tile beside
// the room (its shared border links), a tile with detail vertices and one with a tree.
#include "tools/navigation/NavTileWriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* file = fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool ok = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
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
    NavGridTileSpec beside;
    beside.cellX = 1;
    beside.cellsPerSide = 10;
    NavTileWriter tent(0, 1, 10.0f);
    tent.AddVertex(0, 0, 10);
    tent.AddVertex(0, 0, 20);
    tent.AddVertex(10, 0, 20);
    tent.AddVertex(10, 0, 10);
    tent.AddPolygon({0, 1, 2, 3});
    tent.SetDetail(0, {5, 1, 15}, {{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 0, 4}});
    NavGridTileSpec tree;
    tree.cellX = -1;
    tree.cellsPerSide = 8;
    tree.buildTree = true;
    const bool ok = WriteFile(folder + "/corridor", WriteCorridorTile()) &&
                    WriteFile(folder + "/room", WriteRoomWithPillarTile()) &&
                    WriteFile(folder + "/room-swapped", WriteRoomWithPillarTile(true)) &&
                    WriteFile(folder + "/beside", MakeGridTile(beside).Write()) &&
                    WriteFile(folder + "/tent", tent.Write()) && WriteFile(folder + "/tree", MakeGridTile(tree).Write(true));
    return ok ? 0 : 1;
}
