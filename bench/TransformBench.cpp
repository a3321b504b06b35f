// World matrices of 10,000 transforms (the leaves of a tree of branching 10 and depth 4 under one
// root) after their root moved: the engine's cached local-to-world matrices (each level reuses
// its parent's cached matrix) against recomputing every leaf's matrix as the uncached product of
// the locals up its chain. Both runs move the root first (which invalidates the whole tree).
// Prints, after the table, the cached time relative to the uncached one (below 1 is faster), and
// checks that both give the same matrices.
#include "BenchmarkSupport.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/Transform.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace
{
// Both timed loops and the equality check share one tree, which GetTree builds on its first call
// and keeps in a static. main makes that first call for SameMatrices, after the class registry is
// set up, so building the tree is never part of a timing. Each timed pass then moves the root and
// reads one matrix from each leaf. The tree holds bare pointers, so main destroys the transforms
// itself at the end.
constexpr int kBranching = 10;
// Each level multiplies the count by kBranching: 10, 100, 1,000, then 10,000 leaves. With the root
// and the inner levels that makes 11,111 transforms.
constexpr int kDepth = 4;

struct Tree
{
    Nuvra::Transform* root = nullptr;
    std::vector<Nuvra::Transform*> all;
    std::vector<Nuvra::Transform*> leaves;
};

// The index varies the local values from node to node. Index 100 gives f = 3, so a position of
// about (0.3, 1, -0.6), and as a multiple of 5 it gets the scale 1.1.
Nuvra::Transform* NewTransform(Tree& tree, int index)
{
    auto* t = static_cast<Nuvra::Transform*>(
        Nuvra::Object::Produce(Nuvra::Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    t->Reset();
    t->OnAfterLoad(kLoadModeCreatedAtRunTime);
    const float f = float(index % 97);
    t->SetLocalTRS(Vector3f(0.1f * f, 1.0f, -0.2f * f), EulerToQuaternion(Vector3f(0.01f * f, 0.02f, 0.003f * f)),
                   index % 5 == 0 ? Vector3f(1.1f, 1.1f, 1.1f) : Vector3f(1, 1, 1));
    tree.all.push_back(t);
    return t;
}

Tree& GetTree()
{
    static Tree tree = [] {
        Tree t;
        t.root = NewTransform(t, 0);
        std::vector<Nuvra::Transform*> level{t.root};
        for (int depth = 0; depth < kDepth; ++depth)
        {
            std::vector<Nuvra::Transform*> next;
            for (Nuvra::Transform* parent : level)
            {
                for (int i = 0; i < kBranching; ++i)
                {
                    // The size is read before NewTransform appends, so indices run 0, 1, 2 and on
                    // without gaps. A parent therefore stands before its children in all, which
                    // the clean-up in main relies on.
                    Nuvra::Transform* child = NewTransform(t, int(t.all.size()));
                    child->SetParent(parent, kLocalPositionStays | kDisableTransformMessage);
                    next.push_back(child);
                }
            }
            level.swap(next);
        }
        // After the last swap, level holds the deepest generation.
        t.leaves = level;
        return t;
    }();
    return tree;
}

// The x position alternates between 1 and 0, so each pass of a loop puts the root somewhere other
// than the pass before did.
void MoveRoot(Tree& tree, int64_t iteration)
{
    tree.root->SetLocalPosition(Vector3f(float(iteration & 1), 0.0f, 0.0f));
}

void BM_CachedWorldMatrices(benchmark::State& state)
{
    Tree& tree = GetTree();
    int64_t iteration = 0;
    for (auto _ : state)
    {
        MoveRoot(tree, ++iteration);
        float sum = 0.0f;
        for (Nuvra::Transform* leaf : tree.leaves)
        {
            Matrix4x4f m;
            leaf->GetLocalToWorldMatrixCached(m);
            // One element of each matrix goes into the sum, and DoNotOptimize keeps the sum alive,
            // so the compiler can't drop the reads as unused.
            sum += m[12];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(tree.leaves.size()));
}

void BM_UncachedWorldMatrices(benchmark::State& state)
{
    Tree& tree = GetTree();
    int64_t iteration = 0;
    for (auto _ : state)
    {
        MoveRoot(tree, ++iteration);
        float sum = 0.0f;
        for (Nuvra::Transform* leaf : tree.leaves)
            sum += leaf->ComputeLocalToWorldMatrixNoCache()[12];
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(tree.leaves.size()));
}

BENCHMARK(BM_CachedWorldMatrices);
BENCHMARK(BM_UncachedWorldMatrices);

bool SameMatrices(Tree& tree)
{
    MoveRoot(tree, 1);
    for (Nuvra::Transform* leaf : tree.leaves)
    {
        const Matrix4x4f cached = leaf->GetLocalToWorldMatrixCached();
        const Matrix4x4f uncached = leaf->ComputeLocalToWorldMatrixNoCache();
        for (int i = 0; i < 16; ++i)
        {
            // The tolerance is absolute and applies to each element, since the two ways of
            // multiplying may round differently.
            if (std::fabs(cached[i] - uncached[i]) > 1e-3f)
                return false;
        }
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    RegisterCoreClassCallbacks();
    InitializeClassRegistry();
    if (!SameMatrices(GetTree()))
    {
        fprintf(stderr, "cached and uncached world matrices differ\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const std::optional<double> ratio = reporter.Ratio("BM_CachedWorldMatrices", "BM_UncachedWorldMatrices"))
        printf("ratio cached / uncached world matrices of %zu transforms after moving their root: %.2f\n",
               GetTree().leaves.size(), *ratio);
    // Going backwards destroys children before their parents. The parent pointer is cleared first,
    // so no transform still names a parent when it is destroyed.
    for (size_t i = GetTree().all.size(); i-- > 0;)
    {
        GetTree().all[i]->SetParentPointerInternal(nullptr);
        DestroySingleObject(GetTree().all[i]);
    }
    benchmark::Shutdown();
    GetMemoryManager().ThreadCleanup();
    return 0;
}
