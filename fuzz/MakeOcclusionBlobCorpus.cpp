// Writes the seed corpus of fuzz_occlusion_blob into the folder given as the only argument,
// with the project's blob writer: a wall scene (objects before, behind and beside an occluder),
// a scene with a portal and regions, and the retired version of the wall scene.
#include "fuzz/CorpusFile.h"
#include "tools/occlusion/OcclusionBlobWriter.h"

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
    OcclusionBlobWriter wall;
    wall.AddObject(0, OcclusionBlobWriter::CenteredBox(0, 0, -10, 1, 1, 1));
    wall.AddObject(1, OcclusionBlobWriter::CenteredBox(0, 0, -3, 0.5f, 0.5f, 0.5f));
    wall.AddObject(2, OcclusionBlobWriter::CenteredBox(3.5f, 0, -10, 1, 1, 1));
    wall.AddOccluder(OcclusionBlobWriter::CenteredBox(0, 0, -5, 2, 2, 0.1f));

    OcclusionBlobWriter rooms;
    const int first = rooms.AddRegion(OcclusionBlobWriter::CenteredBox(0, 0, -3, 5, 5, 3));
    const int second = rooms.AddRegion(OcclusionBlobWriter::CenteredBox(0, 0, -12, 5, 5, 6));
    rooms.AddObject(4, OcclusionBlobWriter::CenteredBox(0, 0, -2, 1, 1, 1), first);
    rooms.AddObject(5, OcclusionBlobWriter::CenteredBox(0, 0, -12, 1, 1, 1), second);
    rooms.AddOccluder(OcclusionBlobWriter::CenteredBox(-3, 0, -6, 2, 5, 0.2f));
    rooms.AddOccluder(OcclusionBlobWriter::CenteredBox(3, 0, -6, 2, 5, 0.2f));
    rooms.AddPortal(6, OcclusionBlobWriter::CenteredBox(0, 0, -6, 1, 5, 0.2f));

    const bool ok = WriteCorpusFile(folder + "/wall", wall.Write()) && WriteCorpusFile(folder + "/rooms", rooms.Write()) &&
                    WriteCorpusFile(folder + "/retired", wall.Write(Occlusion::kRetiredBlobVersion));
    return ok ? 0 : 1;
}
