// Sorting the guild's 1,000 members by their sort keys (rank ascending, level descending, id
// ascending) with the sort-key comparer, against std::sort on a plain struct with the same three
// keys and a hand-written comparison. Both sort the same shuffled input, copied fresh each
// iteration. Prints "ratio legion_sort: <x> (target 2)".
#include "BenchmarkSupport.h"

#include "game/lib/generic/SortKeyComparer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace
{
// Times std::sort over the same members in two forms, one comparing arrays of three sort keys
// through SortKeyComparer and one comparing plain fields directly. The keyed input is built from
// the plain one, so both start in the same order and must end in the same order.
constexpr int kMembers = 1000;

struct KeyedMember
{
    uint32_t id;
    std::array<SortKey, 3> keys;
};

struct PlainMember
{
    uint32_t id;
    int32_t rank;
    int32_t level;
};

std::vector<PlainMember> MakePlain()
{
    // The fixed seed makes each call return the same members in the same shuffled order. Ranks run
    // from 0 to 3 and levels from 0 to 59, so ties are common; the unique ids from 7000 to 7999
    // settle them.
    std::mt19937 random(107);
    std::vector<PlainMember> members;
    for (int i = 0; i < kMembers; ++i)
        members.push_back({static_cast<uint32_t>(7000 + i), static_cast<int32_t>(random() % 4), static_cast<int32_t>(random() % 60)});
    std::shuffle(members.begin(), members.end(), random);
    return members;
}

std::vector<KeyedMember> MakeKeyed()
{
    std::vector<KeyedMember> members;
    // The flag is true for an ascending key and false for a descending one, so only the level is
    // reversed.
    for (const PlainMember& m : MakePlain())
        members.push_back({m.id, {SortKey{m.rank, true}, SortKey{m.level, false}, SortKey{static_cast<int32_t>(m.id), true}}});
    return members;
}

void BM_SortKeyComparerSort(benchmark::State& state)
{
    const std::vector<KeyedMember> input = MakeKeyed();
    std::vector<KeyedMember> members;
    for (auto _ : state)
    {
        // Restores the unsorted order, since sorting a sorted array would measure something else.
        // The copy is timed on both sides.
        members = input;
        std::sort(members.begin(), members.end(), [](const KeyedMember& a, const KeyedMember& b) {
            // The test has to be strictly below 0: std::sort requires that an element never orders
            // before itself.
            return SortKeyComparer::Compare(a.keys.data(), 3, b.keys.data(), 3) < 0;
        });
        benchmark::DoNotOptimize(members.data());
    }
    state.SetItemsProcessed(state.iterations() * kMembers);
}
BENCHMARK(BM_SortKeyComparerSort);

void BM_PlainStructSort(benchmark::State& state)
{
    const std::vector<PlainMember> input = MakePlain();
    std::vector<PlainMember> members;
    for (auto _ : state)
    {
        members = input;
        std::sort(members.begin(), members.end(), [](const PlainMember& a, const PlainMember& b) {
            if (a.rank != b.rank)
                return a.rank < b.rank;
            // Reversed for descending order: within one rank, level 50 comes before level 20.
            if (a.level != b.level)
                return a.level > b.level;
            return a.id < b.id;
        });
        benchmark::DoNotOptimize(members.data());
    }
    state.SetItemsProcessed(state.iterations() * kMembers);
}
BENCHMARK(BM_PlainStructSort);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("legion_sort", "BM_SortKeyComparerSort", "BM_PlainStructSort", "2");
    benchmark::Shutdown();
    return 0;
}
