// The skinned mesh combiner against a named peer in the same run: four avatar parts of 5,000
// vertices each (positions, normals, UVs, bone weights over eight shared bones, 9,996 triangle
// indices) merged by SkinnedMeshCombiner::Combine from their engine meshes into a new engine mesh
// (channels read, weights renumbered, UVs mapped into atlas rectangles, triangles shifted, the
// result assigned and its bounds computed), against the same combine written directly with the
// engine's objects (each part's channels read from its mesh, the bones merged by transform, new
// arrays filled, a new mesh given them in the same order; checked equal before timing). Prints
// "ratio mesh_combine: <ours / peer> (target 2)" after the table, and beside it the ratio against
// a plain loop that copies and remaps the same arrays from memory into preallocated arrays. A
// further row, outside the ratios, times only the engine mesh reads and assignments.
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
#include <cstring>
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

// The peer: the same combine written directly with the engine's objects: each part's channels
// read from its engine mesh, its bones merged by transform (the first part naming a bone gives
// its bind pose), the new zeroed arrays filled (positions and normals copied, the UVs mapped
// into the part's rectangle, the weights' bone indices renumbered, the triangles shifted), and
// a new mesh given them in the combiner's order.
NuvraEngine::Mesh* CombineDirectly()
{
    using System::ArrayOf;
    ArrayOf<Vector3>* positions[kParts];
    ArrayOf<Vector3>* normals[kParts];
    ArrayOf<Vector2>* uvs[kParts];
    ArrayOf<BoneWeight>* weights[kParts];
    ArrayOf<NuvraEngine::Matrix4x4>* poses[kParts];
    ArrayOf<int32_t>* triangles[kParts];
    int32_t total = 0, indexTotal = 0;
    for (int p = 0; p < kParts; ++p)
    {
        NuvraEngine::Mesh* part = g_Instances->At(p).mesh;
        weights[p] = part->get_boneWeights();
        poses[p] = part->get_bindposes();
        positions[p] = part->get_vertices();
        normals[p] = part->get_normals();
        uvs[p] = part->get_uv();
        triangles[p] = part->GetIndices(0);
        total += positions[p]->GetLength();
        indexTotal += triangles[p]->GetLength();
    }
    auto* allPositions = ArrayOf<Vector3>::New(total);
    auto* allNormals = ArrayOf<Vector3>::New(total);
    auto* allUv = ArrayOf<Vector2>::New(total);
    auto* allWeights = ArrayOf<BoneWeight>::New(total);
    auto* allTriangles = ArrayOf<int32_t>::New(indexTotal);
    std::vector<NuvraEngine::Transform*> bones;
    std::vector<NuvraEngine::Matrix4x4> bonePoses;
    int32_t base = 0, index = 0;
    for (int p = 0; p < kParts; ++p)
    {
        const MeshCombineInstance& instance = g_Instances->At(p);
        std::vector<int32_t> local(size_t(instance.bones->GetLength()));
        for (int32_t j = 0; j < instance.bones->GetLength(); ++j)
        {
            NuvraEngine::Transform* bone = instance.bones->At(j);
            size_t slot = 0;
            while (slot < bones.size() && bones[slot] != bone)
                ++slot;
            if (slot == bones.size())
            {
                bones.push_back(bone);
                bonePoses.push_back(poses[p]->At(j));
            }
            local[size_t(j)] = int32_t(slot);
        }
        const int32_t count = positions[p]->GetLength();
        std::memcpy(allPositions->Data() + base, positions[p]->Data(), sizeof(Vector3) * size_t(count));
        std::memcpy(allNormals->Data() + base, normals[p]->Data(), sizeof(Vector3) * size_t(count));
        const Vector2* uv = uvs[p]->Data();
        Vector2* uvOut = allUv->Data() + base;
        const BoneWeight* weight = weights[p]->Data();
        BoneWeight* weightOut = allWeights->Data() + base;
        for (int32_t v = 0; v < count; ++v)
        {
            uvOut[v] = UVTransform::Apply(instance.uvTransform, uv[v]);
            BoneWeight w = weight[v];
            w.boneIndex0 = local[size_t(w.boneIndex0)];
            w.boneIndex1 = local[size_t(w.boneIndex1)];
            w.boneIndex2 = local[size_t(w.boneIndex2)];
            w.boneIndex3 = local[size_t(w.boneIndex3)];
            weightOut[v] = w;
        }
        const int32_t* triangle = triangles[p]->Data();
        int32_t* triangleOut = allTriangles->Data() + index;
        const int32_t indexCount = triangles[p]->GetLength();
        for (int32_t i = 0; i < indexCount; ++i)
            triangleOut[i] = triangle[i] + base;
        index += indexCount;
        base += count;
    }
    auto* allPoses = ArrayOf<NuvraEngine::Matrix4x4>::New(int32_t(bonePoses.size()));
    for (size_t b = 0; b < bonePoses.size(); ++b)
        allPoses->At(int32_t(b)) = bonePoses[b];
    NuvraEngine::Mesh* result = NuvraEngine::Mesh::New();
    result->set_subMeshCount(1);
    result->SetTriangles(ArrayOf<int32_t>::New(0), 0);
    result->set_vertices(allPositions);
    result->set_boneWeights(allWeights);
    result->set_bindposes(allPoses);
    result->set_normals(allNormals);
    result->set_uv(allUv);
    result->SetTriangles(allTriangles, 0);
    return result;
}

void BM_CombineDirectly(benchmark::State& state)
{
    int vertices = 0;
    for (auto _ : state)
    {
        NuvraEngine::Mesh* mesh = CombineDirectly();
        vertices = mesh->get_vertexCount();
        NuvraEngine::Object::DestroyImmediate(mesh);
    }
    state.counters["vertices"] = vertices;
}
BENCHMARK(BM_CombineDirectly);

// The direct combine gives the combiner's mesh: the same positions, UVs, weights and triangles.
bool CombinesAgree()
{
    const CombinedSkinnedMesh ours = SkinnedMeshCombiner::Combine(g_Instances, nullptr);
    NuvraEngine::Mesh* direct = CombineDirectly();
    auto* a = ours.mesh->get_vertices();
    auto* b = direct->get_vertices();
    auto* ua = ours.mesh->get_uv();
    auto* ub = direct->get_uv();
    auto* wa = ours.mesh->get_boneWeights();
    auto* wb = direct->get_boneWeights();
    auto* ta = ours.mesh->GetIndices(0);
    auto* tb = direct->GetIndices(0);
    bool same = a->GetLength() == b->GetLength() && wa->GetLength() == wb->GetLength() &&
                ta->GetLength() == tb->GetLength() && ua->GetLength() == ub->GetLength();
    for (int32_t v = 0; same && v < a->GetLength(); ++v)
        same = a->At(v).x == b->At(v).x && a->At(v).y == b->At(v).y && ua->At(v).x == ub->At(v).x &&
               ua->At(v).y == ub->At(v).y && wa->At(v).boneIndex0 == wb->At(v).boneIndex0 &&
               wa->At(v).boneIndex1 == wb->At(v).boneIndex1 && wa->At(v).weight0 == wb->At(v).weight0;
    for (int32_t i = 0; same && i < ta->GetLength(); ++i)
        same = ta->At(i) == tb->At(i);
    NuvraEngine::Object::DestroyImmediate(ours.mesh);
    NuvraEngine::Object::DestroyImmediate(direct);
    return same;
}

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
    if (!CombinesAgree())
    {
        std::fprintf(stderr, "the direct combine differs from the combiner's\n");
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("mesh_combine", "BM_SkinnedMeshCombine", "BM_CombineDirectly", "2");
    reporter.PrintRatio("mesh_combine / plain copy and remap", "BM_SkinnedMeshCombine", "BM_PlainCopyAndRemap", "none");
    benchmark::Shutdown();
    // The engine objects live until the process ends.
    std::fflush(stdout);
    return 0;
}
