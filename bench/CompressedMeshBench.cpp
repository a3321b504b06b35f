// `CompressedMesh::Decode` of a 65,000-vertex mesh (positions, normals, one texture coordinate
// set, 64,998 triangle indices; compression level 2) against the same decode done plainly into
// arrays of its own with the packed vectors' dequantization (checked equal to the mesh's before
// timing). One run; prints, after the table, the decode's time relative to the plain decode
// (target: at most 3), and beside it relative to the streamed read of the same mesh stored plain
// (`Mesh::TransferFields` over its written record), which has none of the decode's steps.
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

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// The peer: the decode's steps done plainly into an interleaved vertex array of its own (position,
// normal, texture coordinates; zeroed as it is made) and an index array, with the packed vectors'
// own dequantization: the 16-bit indices loaded and checked against the vertex count, the
// positions, the texture coordinates and the normals' x and y dequantized into their places, and
// each normal's z made from x and y with its sign bit.
struct PlainMesh
{
    std::vector<float> vertices;
    std::vector<uint16_t> indices;
};

bool DecodePlainly(const CompressedMesh& packed, PlainMesh& out)
{
    constexpr int kFloats = 8;
    const uint32_t v = packed.vertices.numItems / 3;
    out.indices.assign(packed.triangles.numItems, 0);
    packed.triangles.LoadIntegers(out.indices.data());
    uint16_t largest = 0;
    for (uint16_t index : out.indices)
        largest = std::max(largest, index);
    if (!out.indices.empty() && largest >= v)
        return false;
    out.vertices.assign(static_cast<size_t>(v) * kFloats, 0.0f);
    float* data = out.vertices.data();
    const int stride = kFloats * sizeof(float);
    packed.vertices.DequantizeFloats(data, 3, stride, 0, static_cast<int>(v));
    packed.uv.DequantizeFloats(data + 6, 2, stride, 0, static_cast<int>(v));
    packed.normals.DequantizeFloats(data + 3, 2, stride, 0, static_cast<int>(v));
    const uint8_t* signs = packed.normalSigns.data.data();
    for (uint32_t i = 0; i < v; ++i)
    {
        float* n = data + static_cast<size_t>(i) * kFloats + 3;
        const bool positive = (signs[i / 8] >> (i % 8)) & 1u;
        const float zz = 1.0f - n[0] * n[0] - n[1] * n[1];
        if (zz >= 0.0f)
            n[2] = positive ? std::sqrt(zz) : -std::sqrt(zz);
        else
        {
            const float length = std::sqrt(n[0] * n[0] + n[1] * n[1]);
            n[0] = length > 0.0f ? n[0] / length : 0.0f;
            n[1] = length > 0.0f ? n[1] / length : 0.0f;
            n[2] = 0.0f;
        }
    }
    return true;
}

// The plain decode gives every vertex the position, normal and texture coordinates the mesh's
// decode gives it, and the same indices.
bool PlainDecodeAgrees()
{
    Mesh mesh;
    PlainMesh plain;
    if (!Bench().packed.Decode(mesh) || !DecodePlainly(Bench().packed, plain))
        return false;
    const VertexData& data = mesh.GetVertexData();
    const int channels[3] = {kShaderChannelVertex, kShaderChannelNormal, kShaderChannelTexCoord0};
    const int offsets[3] = {0, 3, 6}, dimensions[3] = {3, 3, 2};
    for (int c = 0; c < 3; ++c)
    {
        StrideIterator it = data.GetChannelIterator(channels[c], 0);
        for (uint32_t i = 0; i < kVertices; ++i)
        {
            float values[3];
            std::memcpy(values, it.data + static_cast<size_t>(i) * it.stride, sizeof(float) * size_t(dimensions[c]));
            for (int d = 0; d < dimensions[c]; ++d)
                if (values[d] != plain.vertices[size_t(i) * 8 + size_t(offsets[c] + d)])
                    return false;
        }
    }
    return mesh.GetIndexCount() == plain.indices.size() &&
           std::memcmp(mesh.GetIndices(), plain.indices.data(), plain.indices.size() * 2) == 0;
}

void BM_PlainDecode(benchmark::State& state)
{
    MeshBench& bench = Bench();
    for (auto _ : state)
    {
        PlainMesh mesh;
        if (!DecodePlainly(bench.packed, mesh) || mesh.vertices.size() != size_t(kVertices) * 8)
        {
            state.SkipWithError("the plain decode failed");
            break;
        }
        benchmark::DoNotOptimize(mesh.vertices.data());
        benchmark::DoNotOptimize(mesh.indices.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kVertices);
}

BENCHMARK(BM_PlainRecordStreamedRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompressedMeshDecode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainDecode)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    SetupBench();
    if (!PlainDecodeAgrees())
    {
        std::fprintf(stderr, "the plain decode differs from the mesh's\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("CompressedMesh::Decode / plain decode", "BM_CompressedMeshDecode", "BM_PlainDecode",
                        "at most 3");
    reporter.PrintRatio("CompressedMesh::Decode / streamed plain read", "BM_CompressedMeshDecode",
                        "BM_PlainRecordStreamedRead", "none");
    benchmark::Shutdown();
    Bench().source.reset();
    GetMemoryManager().ThreadCleanup();
    return 0;
}
