// Four-bone skinning of 100,000 vertices with normals and tangents: the engine's SSE2 kernel
// against a plain scalar loop doing the same arithmetic (blend the four weighted bone matrices,
// transform the position as a point, the normal and the tangent as directions, copy the
// tangent's w). Prints the scalar loop's time relative to the kernel's after the table (target:
// at least 1.5), after checking that both give the same vertices within 1e-5 relative. Then the
// scaling rows: the kernel over 10,000 and 100,000 vertices in blocks of 512 (the renderers skin
// a mesh in one job each; the rows split one mesh's vertices so that they count items as the
// other parallel paths' rows do), one for-each over the blocks with 1, 2, 4 and 8 workers (the
// loop's range runners share the blocks out), and the same blocks on a helping four-thread pool
// (workers spin, then sleep; the waiting thread takes blocks too); prints the table, its "4
// workers ÷ 1 worker" rows (target at most 0.6 at 100,000 vertices, on four free processors) and
// the scheduler against the pool at four workers. Each scaling run's "processors" column says how
// many processors it kept busy. Before any timing it checks that the blocks, skinned by the
// workers, give the bytes of one kernel call over the whole mesh.
#include "BenchmarkSupport.h"
#include "PlainThreadPool.h"

#include "engine/core/Jobs/JobScheduler.h"

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/VertexKernels.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int kVertexCount = 100000;
constexpr int kBoneCount = 64;

struct SkinnedVertex
{
    float position[3];
    float normal[3];
    float tangent[4];
};

struct SkinData
{
    std::vector<Matrix4x4f> bones;
    std::vector<SkinnedVertex> source;
    std::vector<BoneInfluence4> influences;
};

const SkinData& Data()
{
    static SkinData* data = [] {
        SkinData* d = new SkinData();
        std::mt19937 random(1);
        std::uniform_real_distribution<float> value(-1.0f, 1.0f);
        std::uniform_int_distribution<int32_t> bone(0, kBoneCount - 1);
        for (int i = 0; i < kBoneCount; ++i)
        {
            Matrix4x4f m;
            for (int k = 0; k < 16; ++k)
                m[k] = value(random);
            d->bones.push_back(m);
        }
        d->source.resize(kVertexCount);
        d->influences.resize(kVertexCount);
        for (int i = 0; i < kVertexCount; ++i)
        {
            SkinnedVertex& v = d->source[size_t(i)];
            for (int k = 0; k < 3; ++k)
            {
                v.position[k] = value(random) * 10.0f;
                v.normal[k] = value(random);
                v.tangent[k] = value(random);
            }
            v.tangent[3] = i % 2 ? 1.0f : -1.0f;
            BoneInfluence4& w = d->influences[size_t(i)];
            w = {{0.4f, 0.3f, 0.2f, 0.1f}, {bone(random), bone(random), bone(random), bone(random)}};
        }
        return d;
    }();
    return *data;
}

void ScalarSkin(const SkinData& d, SkinnedVertex* out)
{
    for (size_t i = 0; i < d.source.size(); ++i)
    {
        const BoneInfluence4& w = d.influences[i];
        float m[16];
        const float* b0 = d.bones[size_t(w.boneIndex[0])].GetPtr();
        for (int k = 0; k < 16; ++k)
            m[k] = w.weight[0] * b0[k];
        for (int j = 1; j < 4; ++j)
        {
            const float* b = d.bones[size_t(w.boneIndex[j])].GetPtr();
            for (int k = 0; k < 16; ++k)
                m[k] += w.weight[j] * b[k];
        }
        const SkinnedVertex& v = d.source[i];
        SkinnedVertex& o = out[i];
        for (int r = 0; r < 3; ++r)
        {
            o.position[r] = m[r] * v.position[0] + m[4 + r] * v.position[1] + m[8 + r] * v.position[2] + m[12 + r];
            o.normal[r] = m[r] * v.normal[0] + m[4 + r] * v.normal[1] + m[8 + r] * v.normal[2];
            o.tangent[r] = m[r] * v.tangent[0] + m[4 + r] * v.tangent[1] + m[8 + r] * v.tangent[2];
        }
        o.tangent[3] = v.tangent[3];
    }
}

void KernelSkin(const SkinData& d, SkinnedVertex* out)
{
    static const SkinVerticesFunction skin = GetSkinVerticesFunction(4, kVertexChannelsPositionNormalTangent);
    skin(d.bones.data(), d.source.data(), d.source.data() + d.source.size(), d.influences.data(), out);
}

void BM_ScalarSkinning(benchmark::State& state)
{
    const SkinData& d = Data();
    std::vector<SkinnedVertex> out(d.source.size());
    for (auto _ : state)
    {
        ScalarSkin(d, out.data());
        benchmark::ClobberMemory();
    }
}

void BM_KernelSkinning(benchmark::State& state)
{
    const SkinData& d = Data();
    std::vector<SkinnedVertex> out(d.source.size());
    for (auto _ : state)
    {
        KernelSkin(d, out.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_ScalarSkinning)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KernelSkinning)->Unit(benchmark::kMillisecond);

// Vertices a block of the scaling rows: some 4 microseconds of the kernel. Ten ranges (the job-count
// rule's at four workers) left four processors three rounds of a tenth of the mesh each; blocks
// this size let the loop's runners finish within a block of each other.
constexpr int kVerticesPerBlock = 512;

struct BlockSkinning
{
    const SkinData* data;
    SkinnedVertex* out;
    int vertexCount;
};

int BlockCount(int vertices)
{
    return (vertices + kVerticesPerBlock - 1) / kVerticesPerBlock;
}

void SkinBlock(void* userData, unsigned index)
{
    static const SkinVerticesFunction skin = GetSkinVerticesFunction(4, kVertexChannelsPositionNormalTangent);
    const BlockSkinning& work = *static_cast<const BlockSkinning*>(userData);
    const int start = int(index) * kVerticesPerBlock;
    const int count = std::min(kVerticesPerBlock, work.vertexCount - start);
    const SkinnedVertex* source = work.data->source.data() + start;
    skin(work.data->bones.data(), source, source + count, work.data->influences.data() + start, work.out + start);
}

// The mesh's first `vertices` vertices skinned in blocks on the current scheduler's workers.
void SkinBlocksOnWorkers(int vertices, SkinnedVertex* out)
{
    BlockSkinning work{&Data(), out, vertices};
    JobFence fence;
    ScheduleJobForEach(fence, SkinBlock, &work, BlockCount(vertices));
    SyncFence(fence);
}

// Vertices, workers.
void BM_SkinScaling(benchmark::State& state)
{
    const ScalingLoad load;
    const int vertices = int(state.range(0));
    std::vector<SkinnedVertex> out(static_cast<size_t>(vertices));
    CreateJobScheduler(int(state.range(1)));
    const BusyClock busy;
    for (auto _ : state)
    {
        SkinBlocksOnWorkers(vertices, out.data());
        benchmark::ClobberMemory();
    }
    state.counters["processors"] = busy.Processors();
    DestroyJobScheduler();
}
BENCHMARK(BM_SkinScaling)
    ->ArgsProduct({kScalingItems, kScalingWorkers})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(3);

// Vertices, on the helping pool with four workers, in the same blocks.
void BM_SkinScalingHelpingPool(benchmark::State& state)
{
    const int vertices = int(state.range(0));
    std::vector<SkinnedVertex> out(static_cast<size_t>(vertices));
    BlockSkinning work{&Data(), out.data(), vertices};
    HelpingThreadPool pool(4);
    const BusyClock busy;
    for (auto _ : state)
    {
        pool.RunAndWait(SkinBlock, &work, unsigned(BlockCount(vertices)));
        benchmark::ClobberMemory();
    }
    state.counters["processors"] = busy.Processors();
}
BENCHMARK(BM_SkinScalingHelpingPool)
    ->ArgsProduct({kScalingItems})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(3);

// Whether the blocks, skinned by `workers` workers, give exactly the bytes of one kernel call over
// the first `vertices` vertices (a block count that leaves a short last block included).
bool BlocksMatchOneCall(int vertices, int workers)
{
    const SkinData& d = Data();
    static const SkinVerticesFunction skin = GetSkinVerticesFunction(4, kVertexChannelsPositionNormalTangent);
    std::vector<SkinnedVertex> whole(static_cast<size_t>(vertices)), blocks(static_cast<size_t>(vertices));
    skin(d.bones.data(), d.source.data(), d.source.data() + vertices, d.influences.data(), whole.data());
    std::memset(blocks.data(), 0xCD, sizeof(SkinnedVertex) * blocks.size());
    CreateJobScheduler(workers);
    SkinBlocksOnWorkers(vertices, blocks.data());
    DestroyJobScheduler();
    return std::memcmp(whole.data(), blocks.data(), sizeof(SkinnedVertex) * whole.size()) == 0;
}
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    {
        const SkinData& d = Data();
        std::vector<SkinnedVertex> scalar(d.source.size()), kernel(d.source.size());
        ScalarSkin(d, scalar.data());
        KernelSkin(d, kernel.data());
        const float* a = &scalar[0].position[0];
        const float* b = &kernel[0].position[0];
        for (size_t i = 0; i < scalar.size() * 10; ++i)
        {
            if (std::fabs(a[i] - b[i]) > 1e-5f * std::max(1.0f, std::fabs(a[i])))
            {
                std::fprintf(stderr, "kernel and scalar loop differ at float %zu\n", i);
                return 1;
            }
        }
        static_assert(kVertexCount % kVerticesPerBlock != 0, "the check wants a short last block");
        for (const int workers : {1, 4})
        {
            if (!BlocksMatchOneCall(kVertexCount, workers) || !BlocksMatchOneCall(kVerticesPerBlock + 1, workers))
            {
                std::fprintf(stderr, "skinning in blocks on %d worker(s) differs from one kernel call\n", workers);
                return 1;
            }
        }
    }
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The plain loop's time over the kernel's: the kernel's speed-up.
    reporter.PrintRatio("skinning kernel speed-up over the plain loop, " + std::to_string(kVertexCount) +
                            " vertices, four bones",
                        "BM_ScalarSkinning", "BM_KernelSkinning", "at least 1.5");
    PrintScalingTable(reporter, "skinning", "BM_SkinScaling", "vertices");
    reporter.PrintRatio("skinning 100000 vertices, job scheduler / helping pool (spin, then sleep; the caller takes "
                        "ranges), 4 workers",
                        "BM_SkinScaling/100000/4", "BM_SkinScalingHelpingPool/100000", "at most 1.2");
    benchmark::Shutdown();
    return 0;
}
