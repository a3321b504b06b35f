// `CompressedMesh::Decode` of a 65,000-vertex mesh (positions, normals, one texture coordinate
// set, 64,998 triangle indices; compression level 2) against the streamed read of the same mesh
// stored plain (`Mesh::TransferFields` over its written record). One run; prints, after the
// table, the decode's time relative to the plain read (target: at most 3).
#include "BenchmarkSupport.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Math/Vector2f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/mesh/CompressedMesh.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/serialize/ConversionTable.h"
#include "engine/serialize/CopySerializedData.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/StreamReadTransfer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
constexpr uint32_t kVertices = 65000;

struct MeshBench
{
    std::unique_ptr<Mesh> source;
    CompressedMesh packed;
    DynamicArray<uint8_t> plainRecord;
};

MeshBench& Bench()
{
    static MeshBench s_Bench;
    return s_Bench;
}

// A wavy sheet of 250 x 260 vertices.
void BuildSource(Mesh& mesh)
{
    const uint32_t columns = 250;
    std::vector<Vector3f> positions(kVertices);
    std::vector<Vector3f> normals(kVertices);
    std::vector<Vector2f> uvs(kVertices);
    for (uint32_t v = 0; v < kVertices; ++v)
    {
        const float x = static_cast<float>(v % columns) * 0.1f;
        const float z = static_cast<float>(v / columns) * 0.1f;
        positions[v] = Vector3f(x, std::sin(x) * std::cos(z), z);
        const Vector3f n(-std::cos(x) * std::cos(z), 1.0f, std::sin(x) * std::sin(z));
        const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        normals[v] = Vector3f(n.x / length, n.y / length, n.z / length);
        uvs[v] = Vector2f(x / 25.0f, z / 26.0f);
    }
    std::vector<uint16_t> indices;
    for (uint32_t v = 0; v + columns + 1 < kVertices && indices.size() + 6 <= 64998; ++v)
    {
        if (v % columns == columns - 1)
            continue;
        const auto a = static_cast<uint16_t>(v);
        const auto b = static_cast<uint16_t>(v + 1);
        const auto c = static_cast<uint16_t>(v + columns);
        const auto d = static_cast<uint16_t>(v + columns + 1);
        indices.insert(indices.end(), {a, c, b, b, c, d});
    }
    mesh.SetVertices(positions.data(), kVertices);
    mesh.SetNormals(normals.data(), kVertices);
    mesh.SetUv(0, uvs.data(), kVertices);
    if (!mesh.SetSubMeshIndices16(indices.data(), static_cast<uint32_t>(indices.size()), 0, kPrimitiveTriangles))
    {
        std::fprintf(stderr, "the bench mesh was refused\n");
        std::exit(1);
    }
}

void SetupBench()
{
    RegisterCoreClassCallbacks();
    RegisterGfxClassCallbacks();
    InitializeClassRegistry();
    RegisterDefaultConversions();
    MeshBench& bench = Bench();
    bench.source = std::make_unique<Mesh>();
    BuildSource(*bench.source);
    bench.packed.Encode(*bench.source, GetMeshCompressionSettings(2));
    if (!WriteObjectToBuffer(*bench.source, bench.plainRecord, 0))
    {
        std::fprintf(stderr, "the plain record was not written\n");
        std::exit(1);
    }
}

void BM_PlainRecordStreamedRead(benchmark::State& state)
{
    MeshBench& bench = Bench();
    for (auto _ : state)
    {
        Mesh mesh;
        MemoryCacheReader reader(bench.plainRecord.data(), bench.plainRecord.size());
        StreamReadTransfer transfer(0, kMemDefault);
        transfer.GetCursor().Begin(reader, 0, bench.plainRecord.size());
        mesh.TransferFields(transfer);
        transfer.GetCursor().End();
        if (mesh.GetVertexCount() != kVertices)
        {
            state.SkipWithError("the plain read lost vertices");
            break;
        }
        benchmark::DoNotOptimize(mesh.GetIndices());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kVertices);
}

void BM_CompressedMeshDecode(benchmark::State& state)
{
    MeshBench& bench = Bench();
    for (auto _ : state)
    {
        Mesh mesh;
        if (!bench.packed.Decode(mesh) || mesh.GetVertexCount() != kVertices)
        {
            state.SkipWithError("the decode failed");
            break;
        }
        benchmark::DoNotOptimize(mesh.GetIndices());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kVertices);
}

BENCHMARK(BM_PlainRecordStreamedRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompressedMeshDecode)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    SetupBench();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("CompressedMesh::Decode / streamed plain read", "BM_CompressedMeshDecode",
                        "BM_PlainRecordStreamedRead", "at most 3");
    benchmark::Shutdown();
    Bench().source.reset();
    GetMemoryManager().ThreadCleanup();
    return 0;
}
