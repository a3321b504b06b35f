// Writes the seed corpus of fuzz_command_buffer_replay into the folder given as the only argument,
// with the command-stream writer: one stream of every command kind over the harness's objects,
// a stream of temporaries and targets, draws with property data, and the malformed streams of
// the tests (an unknown first kind, property counts past the end).
#include "fuzz/CommandBufferFuzzSetup.h"
#include "fuzz/CorpusFile.h"

#include "tools/commandbuffers/CommandStreamWriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const ReplayFuzzObjects& o = InitializeReplayFuzz();
    using W = CommandStreamWriter;
    const int32_t tmp = 3;

    W every;
    every.DrawRenderer(0, o.material, 0, -1);
    every.DrawMesh(kIdentity, o.mesh, o.material, 0, -1, {{7, 1, 4, 0, 1, 0}}, {1, 0.5f, 0.25f, 1});
    every.DrawProcedural(kIdentity, o.material, 1, 0, 3, 1);
    every.SetRenderTarget(W::Texture(o.texture));
    every.SetRenderTargets(2, {W::Texture(o.texture), W::Builtin(1)}, W::Texture(o.texture));
    every.Blit(W::Texture(o.texture), W::Builtin(1), o.material, -1);
    const float color[4] = {0, 0, 0, 1};
    every.ClearRenderTarget(color, 7, 1.0f, 0);
    every.GetTemporaryRT(tmp, 8, 8);
    every.SetGlobalFloat(5, 1.0f);
    every.SetGlobalVector(6, color);
    every.SetGlobalMatrix(8, kIdentity);
    every.SetGlobalTexture(9, W::Temporary(tmp));
    every.ReleaseTemporaryRT(tmp);
    every.IssuePluginEvent(nullptr, 1);

    W targets;
    targets.GetTemporaryRT(tmp, 16, 16, 0, 2);
    targets.SetRenderTarget(W::Temporary(tmp), 0, -1);
    targets.SetRenderTarget(W::Texture(o.cube), 0, 3);
    targets.Blit(W::Temporary(tmp), W::Texture(o.texture));
    targets.ReleaseTemporaryRT(tmp);
    targets.SetRenderTarget(W::Temporary(tmp));
    targets.SetRenderTarget(W::Builtin(7));

    W unknown;
    unknown.Raw(99);
    W pastTheEnd;
    pastTheEnd.DrawMeshCounts(kIdentity, o.mesh, o.material, 0, 0, 2, 1000);

    const struct
    {
        const char* name;
        const W* writer;
    } seeds[] = {{"every_kind", &every}, {"targets", &targets}, {"unknown_kind", &unknown}, {"past_the_end", &pastTheEnd}};
    for (const auto& seed : seeds)
        if (!WriteCorpusFile(folder + "/" + seed.name, seed.writer->Bytes()))
        {
            fprintf(stderr, "cannot write %s/%s\n", folder.c_str(), seed.name);
            return 1;
        }
    return 0;
}
