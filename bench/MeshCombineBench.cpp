// The skinned mesh combiner against a named peer in the same run: four avatar parts of 5,000
// vertices each (positions, normals, UVs, bone weights over eight shared bones, 9,996 triangle
// indices) merged by SkinnedMeshCombiner::Combine from their engine meshes into a new engine mesh
// (channels read, weights renumbered, UVs mapped into atlas rectangles, triangles shifted, the
// result assigned and its bounds computed), against a plain loop that copies and remaps the same
// arrays from memory into preallocated arrays (a fixed bone table, the same UV maps, the same
// shifts). Prints "ratio mesh_combine: <ours / peer> (target 2)" after the table. A third row,
// outside the ratio, times only the engine mesh reads and assignments a combine must make.
#include "UIBenchSetup.h"

#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "game/lib/misc/avatar/MaxRectsPacker.h"
#include "game/lib/misc/avatar/SkinnedMeshCombiner.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tools/avatar/AvatarPartMeshes.h"

#include <cstdio>
#include <vector>

namespace
{
using NuvraEngine::BoneWeight;
using NuvraEngine::Vector2;
using NuvraEngine::Vector3;

constexpr int kParts = 4;
constexpr int kVertices = 5000;
constexpr int kBones = 8;

struct PartArrays
{
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uv;
    std::vector<BoneWeight> weights;
    std::vector<int32_t> triangles;
    int boneTable[4];
};

std::vector<PartArrays> g_Arrays;
System::ArrayOf<MeshCombineInstance>* g_Instances = nullptr;
std::vector<NuvraEngine::Mesh*> g_Results;

UVTransform RectOf(int part)
{
    return UVTransform{0.5f, 0.5f * float(part % 2), 0.5f, 0.5f * float(part / 2)};
}

void MakeParts()
{
    auto* root = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Avatar"));
    std::vector<NuvraEngine::Transform*> bones;
    NuvraEngine::Transform* parent = root->get_transform();
    for (int b = 0; b < kBones; ++b)
    {
        auto* bone = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(("B" + std::to_string(b)).c_str()));
        bone->get_transform()->SetParent(parent, false);
        bone->get_transform()->set_localPosition(Vector3{0, 1, 0});
        parent = bone->get_transform();
        bones.push_back(parent);
    }
    g_Instances = System::ArrayOf<MeshCombineInstance>::New(kParts);
    Runtime::GCHandle::New(g_Instances);
    for (int p = 0; p < kParts; ++p)
    {
        PartArrays a;
        std::vector<NuvraEngine::Transform*> partBones;
        std::vector<NuvraEngine::Matrix4x4> poses;
        for (int j = 0; j < 4; ++j)
        {
            a.boneTable[j] = (2 * p + j) % kBones;
            partBones.push_back(bones[a.boneTable[j]]);
            poses.push_back(bones[a.boneTable[j]]->get_worldToLocalMatrix());
        }
        for (int v = 0; v < kVertices; ++v)
        {
            a.positions.push_back(Vector3{float(p) + float(v % 71) * 0.01f, float(v / 71) * 0.01f, 0});
            a.normals.push_back(Vector3{0, 0, 1});
            a.uv.push_back(Vector2{float(v % 71) / 70.0f, float(v / 71) / 70.0f});
            a.weights.push_back(BoneWeight{0.7f, 0.3f, 0, 0, v % 4, (v + 1) % 4, 0, 0});
        }
        for (int t = 0; t + 2 < kVertices; t += 3)
            for (int k = 0; k < 6; ++k)
                if (a.triangles.size() < 9996)
                    a.triangles.push_back((t + k) % kVertices);
        AvatarPartMeshSpec spec;
        spec.positions = a.positions;
        spec.normals = a.normals;
        spec.uv = a.uv;
        spec.weights = a.weights;
        spec.bindPoses = poses;
        spec.triangles = a.triangles;
        MeshCombineInstance instance;
        instance.mesh = WriteAvatarPartMesh(spec);
        instance.bones = ManagedArrayFrom(partBones);
        instance.uvTransform = RectOf(p);
        g_Instances->At(p) = instance;
        g_Arrays.push_back(std::move(a));
    }
}

void BM_SkinnedMeshCombine(benchmark::State& state)
{
    int vertices = 0;
    for (auto _ : state)
    {
        const CombinedSkinnedMesh combined = SkinnedMeshCombiner::Combine(g_Instances, nullptr);
        vertices = combined.mesh->get_vertexCount();
        NuvraEngine::Object::DestroyImmediate(combined.mesh);
    }
    state.counters["vertices"] = vertices;
}
BENCHMARK(BM_SkinnedMeshCombine);

void BM_PlainCopyAndRemap(benchmark::State& state)
{
    const size_t total = size_t(kParts) * kVertices;
    std::vector<Vector3> positions(total), normals(total);
    std::vector<Vector2> uv(total);
    std::vector<BoneWeight> weights(total);
    std::vector<int32_t> triangles(size_t(kParts) * 9996);
    for (auto _ : state)
    {
        int merged[kBones];
        for (int& m : merged)
            m = -1;
        int next = 0;
        size_t base = 0, index = 0;
        for (int p = 0; p < kParts; ++p)
        {
            const PartArrays& a = g_Arrays[size_t(p)];
            const UVTransform rect = RectOf(p);
            int local[4];
            for (int j = 0; j < 4; ++j)
            {
                int& slot = merged[a.boneTable[j]];
                if (slot < 0)
                    slot = next++;
                local[j] = slot;
            }
            for (size_t v = 0; v < a.positions.size(); ++v)
            {
                positions[base + v] = a.positions[v];
                normals[base + v] = a.normals[v];
                uv[base + v] = UVTransform::Apply(rect, a.uv[v]);
                BoneWeight w = a.weights[v];
                w.boneIndex0 = local[w.boneIndex0];
                w.boneIndex1 = local[w.boneIndex1];
                w.boneIndex2 = local[w.boneIndex2];
                w.boneIndex3 = local[w.boneIndex3];
                weights[base + v] = w;
            }
            for (int32_t i : a.triangles)
                triangles[index++] = i + int32_t(base);
            base += a.positions.size();
        }
        benchmark::DoNotOptimize(positions.data());
        benchmark::DoNotOptimize(weights.data());
        benchmark::DoNotOptimize(triangles.data());
    }
}
BENCHMARK(BM_PlainCopyAndRemap);

// Outside the ratio: only the engine mesh traffic a combine cannot skip (each part's channels read
// as managed copies, the zeroed combined arrays, the result's channels and triangles assigned in
// the combiner's order), with the combined arrays taken from one earlier combine.
void BM_MeshReadsAndAssignsOnly(benchmark::State& state)
{
    const CombinedSkinnedMesh reference = SkinnedMeshCombiner::Combine(g_Instances, nullptr);
    NuvraEngine::Mesh* source = reference.mesh;
    auto* positions = source->get_vertices();
    auto* normals = source->get_normals();
    auto* uv = source->get_uv();
    auto* weights = source->get_boneWeights();
    auto* poses = source->get_bindposes();
    auto* triangles = source->GetIndices(0);
    Runtime::GCHandle::New(positions);
    Runtime::GCHandle::New(normals);
    Runtime::GCHandle::New(uv);
    Runtime::GCHandle::New(weights);
    Runtime::GCHandle::New(poses);
    Runtime::GCHandle::New(triangles);
    const int32_t total = positions->GetLength();
    for (auto _ : state)
    {
        for (int p = 0; p < kParts; ++p)
        {
            NuvraEngine::Mesh* part = g_Instances->At(p).mesh;
            benchmark::DoNotOptimize(part->get_boneWeights());
            benchmark::DoNotOptimize(part->get_bindposes());
            benchmark::DoNotOptimize(part->get_vertices());
            benchmark::DoNotOptimize(part->get_normals());
            benchmark::DoNotOptimize(part->get_uv());
            benchmark::DoNotOptimize(part->GetIndices(0));
        }
        benchmark::DoNotOptimize(System::ArrayOf<Vector3>::New(total));
        benchmark::DoNotOptimize(System::ArrayOf<Vector3>::New(total));
        benchmark::DoNotOptimize(System::ArrayOf<Vector2>::New(total));
        benchmark::DoNotOptimize(System::ArrayOf<BoneWeight>::New(total));
        benchmark::DoNotOptimize(System::ArrayOf<int32_t>::New(triangles->GetLength()));
        NuvraEngine::Mesh* result = NuvraEngine::Mesh::New();
        result->set_subMeshCount(1);
        result->SetTriangles(System::ArrayOf<int32_t>::New(0), 0);
        result->set_vertices(positions);
        result->set_boneWeights(weights);
        result->set_bindposes(poses);
        result->set_normals(normals);
        result->set_uv(uv);
        result->SetTriangles(triangles, 0);
        NuvraEngine::Object::DestroyImmediate(result);
    }
}
BENCHMARK(BM_MeshReadsAndAssignsOnly);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Mesh Combine Bench Domain"))
        return 1;
    InitializeUIBenchEngine();
    ScriptingManager manager;
    SetScriptingManager(&manager);
    manager.FillCommonTable();
    manager.RebuildClassTables();
    RegisterNuvraEngineCanvasClasses();
    RegisterAvatarMiscClasses();
    MakeParts();

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const std::optional<double> ratio = reporter.Ratio("BM_SkinnedMeshCombine", "BM_PlainCopyAndRemap"))
        std::printf("ratio mesh_combine: %.2f (target 2)\n", *ratio);
    benchmark::Shutdown();
    // The engine objects live until the process ends.
    std::fflush(stdout);
    return 0;
}
