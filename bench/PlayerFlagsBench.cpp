// 100,000 reads of the player's data: a flag of the flag table, a nibble of the nibble table and
// the slot of a counter id (a search of the hundred counter slots), against the same reads over
// plain std::vector<uint8_t> bytes (a bit loop) and a std::vector of (id, value) pairs. Prints
// the ratio of the medians (target: 1.5).
#include "BenchmarkSupport.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/world/startup/GameDataAndSceneClasses.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace
{
constexpr int32_t kReads = 100000;

// A linear congruential step that wraps modulo 2^32. The low eight bits, which repeat with short
// periods, are dropped, so results are 24 bits wide, 0 to 16777215.
uint32_t Next(uint32_t& seed)
{
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
}

struct PlainPlayer
{
    std::vector<uint8_t> flags = std::vector<uint8_t>(PlayerDataMgr::kFlagTableSize);
    std::vector<uint8_t> nibbles = std::vector<uint8_t>(PlayerDataMgr::kNibbleTableSize);
    std::vector<std::pair<uint16_t, uint16_t>> counters = std::vector<std::pair<uint16_t, uint16_t>>(PlayerDataMgr::kCounterSlotCount);

    // Flag numbers start at 1: n = 1 is bit 0 of byte 0 and n = 9 is bit 0 of byte 1. The n >= 1
    // test has to come first, as it keeps n - 1 from becoming a negative index.
    bool Flag(int32_t n) const { return n >= 1 && (n - 1) / 8 < int32_t(flags.size()) && (flags[(n - 1) / 8] >> ((n - 1) % 8) & 1) != 0; }
    uint8_t Nibble(int32_t id, int32_t part) const
    {
        // Ids 0 and 1 both read byte 0. With 0xA7 there, part 1 gives 7 and part 2 gives 10;
        // another part, or an id outside the table, gives 255.
        const int32_t index = id == 0 ? 0 : id - 1;
        if (index < 0 || index >= int32_t(nibbles.size()))
            return 255;
        return part == 1 ? nibbles[index] & 0x0F : part == 2 ? nibbles[index] >> 4 : 255;
    }
    // Returns the slot's index, not the value stored in it, or -1 after a full scan. Unfilled
    // slots hold id 0, so a search for 0 would stop at the first of them.
    int32_t Counter(uint16_t id) const
    {
        for (size_t i = 0; i < counters.size(); ++i)
            if (counters[i].first == id)
                return int32_t(i);
        return -1;
    }
};

PlainPlayer s_Plain;

// Writes each generated byte to both sides, so the two benchmarks read equal data.
void Fill(PlayerDataMgr* player)
{
    uint32_t seed = 7;
    for (int32_t i = 0; i < PlayerDataMgr::kFlagTableSize; ++i)
    {
        const uint8_t byte = static_cast<uint8_t>(Next(seed));
        player->SetFlagByte(static_cast<uint16_t>(i), byte);
        s_Plain.flags[i] = byte;
    }
    for (int32_t i = 0; i < PlayerDataMgr::kNibbleTableSize; ++i)
    {
        const uint8_t byte = static_cast<uint8_t>(Next(seed));
        player->SetNibbleByte(i, byte);
        s_Plain.nibbles[i] = byte;
    }
    for (int32_t i = 0; i < 80; ++i)
    {
        const uint16_t id = static_cast<uint16_t>(1000 + i * 7);
        // The id goes in the low 16 bits and the value in the high 16: i = 2 packs id 1014 and
        // value 2 as 0x000203F6.
        player->SetCounterSlot(i, id | (uint32_t(i) << 16));
        s_Plain.counters[i] = {id, static_cast<uint16_t>(i)};
    }
}

void BM_PlayerDataReads(benchmark::State& state)
{
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (auto _ : state)
    {
        // Restarting from the same seed gives every iteration, and the plain benchmark, the same
        // sequence of reads.
        uint32_t seed = 11;
        int64_t sum = 0;
        for (int32_t i = 0; i < kReads; ++i)
        {
            const uint32_t r = Next(seed);
            sum += player->IsFlagSet(static_cast<int32_t>(r % 8200)) ? 1 : 0;
            // Bit 20 of r picks part 1 or 2.
            sum += player->GetNibble(static_cast<int32_t>(r % 520), 1 + static_cast<int32_t>(r >> 20 & 1));
            // One round in eight searches, 12,500 in all. Ids run from 1000 to 1599 but only 80 of
            // them, 1000 to 1553 in steps of 7, were filled, so most searches miss.
            if ((i & 7) == 0)
                sum += player->FindCounter(static_cast<uint16_t>(1000 + r % 600));
        }
        benchmark::DoNotOptimize(sum);
    }
    // Counts rounds of the loop, not the single lookups inside them.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kReads);
}

void BM_PlainVectorReads(benchmark::State& state)
{
    for (auto _ : state)
    {
        uint32_t seed = 11;
        int64_t sum = 0;
        for (int32_t i = 0; i < kReads; ++i)
        {
            const uint32_t r = Next(seed);
            sum += s_Plain.Flag(static_cast<int32_t>(r % 8200)) ? 1 : 0;
            sum += s_Plain.Nibble(static_cast<int32_t>(r % 520), 1 + static_cast<int32_t>(r >> 20 & 1));
            if ((i & 7) == 0)
                sum += s_Plain.Counter(static_cast<uint16_t>(1000 + r % 600));
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kReads);
}

BENCHMARK(BM_PlayerDataReads)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_PlainVectorReads)->Unit(benchmark::kMicrosecond)->Repetitions(5);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Bench Domain"))
        return 1;
    System::RegisterClassLibrary();
    RegisterGameDataAndSceneClasses();
    // Must run before the benchmarks, which only read the tables.
    Fill(PlayerDataMgr::get_Instance());
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("player_flags", "BM_PlayerDataReads", "BM_PlainVectorReads", "1.5");
    return 0;
}
