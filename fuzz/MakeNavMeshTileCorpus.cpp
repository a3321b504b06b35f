// Writes the seed corpus of fuzz_navmesh_tile into the folder given as the only argument, with the
// project's tile writer: the corridor, the room with its pillar (also byte-swapped), a tile beside
// the room (its shared border links), a tile with detail vertices and one with a tree.
#include "fuzz/CorpusFile.h"
#include "tools/navigation/NavTileWriter.h"

#include <cstdio>
#include <string>
#include <vector>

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
    const bool ok = WriteCorpusFile(folder + "/corridor", WriteCorridorTile()) &&
                    WriteCorpusFile(folder + "/room", WriteRoomWithPillarTile()) &&
                    WriteCorpusFile(folder + "/room-swapped", WriteRoomWithPillarTile(true)) &&
                    WriteCorpusFile(folder + "/beside", MakeGridTile(beside).Write()) &&
                    WriteCorpusFile(folder + "/tent", tent.Write()) && WriteCorpusFile(folder + "/tree", MakeGridTile(tree).Write(true));
    return ok ? 0 : 1;
}
