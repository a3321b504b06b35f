// A skeleton's global pose of 64 nodes evaluated from value arrays, 1,000 poses per run: the
// runtime's `SetSkeletonPoseFromValues` then `PoseLocalToGlobal` (quaternion products with
// normalisation), against a plain std:: loop that multiplies the same local transforms as 3x4
// affine matrices down the same parent chain. Prints, after the table, the runtime's time
// relative to the plain loop's (target at most 1.5), and checks that both give the same
// positions.
#include "BenchmarkSupport.h"

#include "engine/modules/animation/runtime/SkeletonPoseOperations.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

using namespace quorvin;

namespace
{
// With each parent at (i − 1) / 2, 64 nodes make a tree six links deep: 63 → 31 → 15 → 7 → 3 → 1 →
// 0.
constexpr uint32_t kNodes = 64;
constexpr uint32_t kPoses = 1000;

using Affine = std::array<float, 12>; // row-major 3x4

// Rotation times scale fills the left 3x3, each scale factor multiplying a whole column, and the
// translation takes the last column. The formula has no division by the quaternion's length, so
// `x.q` must be of unit length. The identity (0, 0, 0, 1) makes all the products zero and leaves
// just the scale on the diagonal.
Affine ToAffine(const xform& x)
{
    const float4& q = x.q;
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    return {(1 - 2 * (yy + zz)) * x.s.x, 2 * (xy - wz) * x.s.y,       2 * (xz + wy) * x.s.z,       x.t.x,
            2 * (xy + wz) * x.s.x,       (1 - 2 * (xx + zz)) * x.s.y, 2 * (yz - wx) * x.s.z,       x.t.y,
            2 * (xz - wy) * x.s.x,       2 * (yz + wx) * x.s.y,       (1 - 2 * (xx + yy)) * x.s.z, x.t.z};
}

// Gives a × b, so b is applied first: a is the parent's global transform and b the child's local
// one. The fourth row of both is taken as 0 0 0 1 and never stored.
Affine Multiply(const Affine& a, const Affine& b)
{
    Affine r;
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            // That implied row adds a's own translation to the last column only: r[7] is a[7] +
            // a[4]·b[3] + a[5]·b[7] + a[6]·b[11].
            float sum = column == 3 ? a[size_t(row * 4 + 3)] : 0.0f;
            for (int k = 0; k < 3; ++k)
                sum += a[size_t(row * 4 + k)] * b[size_t(k * 4 + column)];
            r[size_t(row * 4 + column)] = sum;
        }
    }
    return r;
}

// Holds the same local transforms twice, as value arrays for the runtime and as matrices for the
// plain loop. `local`, `global` and `affineGlobal` are scratch that each evaluation overwrites, so
// a result must be read before the next pose is evaluated.
struct Scene
{
    memory::ChainedAllocator allocator{1 << 20};
    Skeleton* skeleton = nullptr;
    SkeletonPose* defaults = nullptr;
    std::vector<ValueArray*> values;
    std::vector<SkeletonBinding> bindings;
    SkeletonPose* local = nullptr;
    SkeletonPose* global = nullptr;

    std::vector<int32_t> parents;
    std::vector<Affine> affineLocals; // kPoses × kNodes
    std::vector<Affine> affineGlobal;

    Scene()
    {
        // A branching hierarchy: node i hangs under (i − 1) / 2.
        skeleton = CreateSkeleton(kNodes, 0, allocator);
        // Node 0 is the root and is skipped. Each other node's parent has a lower index than its
        // own, which the single forward pass in `EvaluatePlain` depends on.
        for (uint32_t i = 1; i < kNodes; ++i)
            skeleton->m_Node[i].m_ParentId = int32_t((i - 1) / 2);
        defaults = CreateSkeletonPose(skeleton, allocator);
        local = CreateSkeletonPose(skeleton, allocator);
        global = CreateSkeletonPose(skeleton, allocator);
        bindings.resize(kNodes);
        // Node i takes its position, rotation and scale from entry i of the three value arrays.
        for (uint32_t i = 0; i < kNodes; ++i)
            bindings[i] = SkeletonBinding{int32_t(i), int32_t(i), int32_t(i)};
        parents.resize(kNodes);
        for (uint32_t i = 0; i < kNodes; ++i)
            parents[i] = skeleton->m_Node[i].m_ParentId;
        affineLocals.resize(size_t(kPoses) * kNodes);
        affineGlobal.resize(kNodes);
        for (uint32_t p = 0; p < kPoses; ++p)
        {
            ValueArray* v = memory::New<ValueArray>(allocator);
            float4* t = memory::NewArray<float4>(allocator, kNodes);
            float4* q = memory::NewArray<float4>(allocator, kNodes);
            float4* s = memory::NewArray<float4>(allocator, kNodes);
            for (uint32_t i = 0; i < kNodes; ++i)
            {
                // The angle differs by pose and node, from 0 up to 0.30 + 1.26 = 1.56. Together
                // with the p % 7 in the translation, the poses repeat after 31 × 7 = 217.
                const float angle = 0.01f * float(p % 31) + 0.02f * float(i);
                t[i] = float4(0.1f * float(i % 3), 0.5f, 0.01f * float(p % 7), 0.0f);
                q[i] = Normalize(float4(std::sin(angle), 0.3f * std::sin(angle * 2.0f), 0.0f, std::cos(angle)));
                // With unit scales the matrix products bring in no shear, which separate
                // translation, rotation and scale could not represent.
                s[i] = float4(1.0f, 1.0f, 1.0f, 1.0f);
                xform x;
                x.t = t[i];
                x.q = q[i];
                x.s = s[i];
                // Poses lie one after another: node 5 of pose 2 is at 2 × 64 + 5 = 133.
                affineLocals[size_t(p) * kNodes + i] = ToAffine(x);
            }
            v->m_PositionValues.Set(t, kNodes);
            v->m_QuaternionValues.Set(q, kNodes);
            v->m_ScaleValues.Set(s, kNodes);
            values.push_back(v);
        }
    }

    // The order matters: the first call fills `local`, which the second turns into `global`.
    void EvaluateRuntime(uint32_t p)
    {
        SetSkeletonPoseFromValues(*skeleton, *defaults, *values[p], bindings.data(), *local, nullptr, 0);
        PoseLocalToGlobal(*skeleton, *local, *global);
    }

    void EvaluatePlain(uint32_t p)
    {
        const Affine* locals = affineLocals.data() + size_t(p) * kNodes;
        affineGlobal[0] = locals[0];
        // The parent is already global here: node 5 reads entry 2, written three steps earlier.
        for (uint32_t i = 1; i < kNodes; ++i)
            affineGlobal[i] = Multiply(affineGlobal[size_t(parents[i])], locals[i]);
    }
};

// The scene is built on the first call, which `main` makes through `SamePositions`, so building it
// stays out of the timings.
Scene& GetScene()
{
    static Scene scene;
    return scene;
}

void BM_SkeletonPoseFromValues(benchmark::State& state)
{
    Scene& scene = GetScene();
    for (auto _ : state)
    {
        for (uint32_t p = 0; p < kPoses; ++p)
        {
            scene.EvaluateRuntime(p);
            benchmark::DoNotOptimize(scene.global->m_X[kNodes - 1]);
        }
        benchmark::ClobberMemory();
    }
    // An item is one node, 64,000 per iteration.
    state.SetItemsProcessed(state.iterations() * int64_t(kPoses) * kNodes);
}

void BM_PlainAffineLoop(benchmark::State& state)
{
    Scene& scene = GetScene();
    for (auto _ : state)
    {
        for (uint32_t p = 0; p < kPoses; ++p)
        {
            scene.EvaluatePlain(p);
            benchmark::DoNotOptimize(scene.affineGlobal[kNodes - 1]);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kPoses) * kNodes);
}

BENCHMARK(BM_SkeletonPoseFromValues);
BENCHMARK(BM_PlainAffineLoop);

// Samples poses 0, 97, … 970, eleven in all. Only positions are compared; a node's rotation counts
// through the positions of its descendants.
bool SamePositions()
{
    Scene& scene = GetScene();
    for (uint32_t p = 0; p < kPoses; p += 97)
    {
        scene.EvaluateRuntime(p);
        scene.EvaluatePlain(p);
        for (uint32_t i = 0; i < kNodes; ++i)
        {
            const float4& t = scene.global->m_X[i].t;
            const Affine& m = scene.affineGlobal[i];
            // Entries 3, 7 and 11 are the translation column of the row-major matrix.
            if (std::fabs(t.x - m[3]) > 1e-3f || std::fabs(t.y - m[7]) > 1e-3f || std::fabs(t.z - m[11]) > 1e-3f)
                return false;
        }
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    if (!SamePositions())
    {
        fprintf(stderr, "the runtime's and the plain loop's global positions differ\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const std::optional<double> ratio = reporter.Ratio("BM_SkeletonPoseFromValues", "BM_PlainAffineLoop"))
        printf("ratio skeleton_pose_vs_plain_loop: %.2f (target 1.5)\n", *ratio);
    benchmark::Shutdown();
    return 0;
}
