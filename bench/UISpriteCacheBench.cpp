// The UI sprite cache's lookups by name (UIAssetCache::GetAsset over managed names) against
// std::unordered_map from UTF-16 names to the same sprites, over the same names, cached and not
// (every cached name and as many unknown ones, interleaved). Prints the ratio of medians
// (target: at most 1.5).
#include "bench/BenchmarkSupport.h"
#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "game/ui/UIAssetCache.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/InternalCallTable.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/String.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
// main builds the cache and the map from the same sprites, then lists the names to look up twice,
// as managed strings and as UTF-16 copies in the same order. The timed loops only walk these lists
// and count the hits, so making and converting strings stays outside the timing. The name lookup
// for sprites is replaced by a table, which must be filled before the sprites are cached.
constexpr int32_t kSprites = 2000;
std::unordered_map<NuvraEngine::Object*, System::String*> s_SpriteNames;
std::unordered_map<std::u16string, NuvraEngine::Sprite*> s_Peer;
std::vector<System::String*> s_Names;
std::vector<std::u16string> s_PeerNames;

// The sprites' names without engine objects behind them.
System::String* BenchSpriteName(NuvraEngine::Object* sprite)
{
    // The at call throws for a sprite that is not in the table, so each sprite is entered there
    // before CacheSprites runs.
    return s_SpriteNames.at(sprite);
}

void BM_UIAssetCacheGetAsset(benchmark::State& state)
{
    for (auto _ : state)
    {
        size_t found = 0;
        for (System::String* name : s_Names)
            found += UIAssetCache::GetAsset(name) != nullptr;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(s_Names.size()));
}

void BM_UnorderedMapFind(benchmark::State& state)
{
    for (auto _ : state)
    {
        size_t found = 0;
        for (const std::u16string& name : s_PeerNames)
        {
            const auto at = s_Peer.find(name);
            // The null test mirrors the one on GetAsset's result, so both loops count a hit in the
            // same way.
            found += at != s_Peer.end() && at->second != nullptr;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(s_PeerNames.size()));
}

BENCHMARK(BM_UIAssetCacheGetAsset)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnorderedMapFind)->Unit(benchmark::kMicrosecond);

// Each call makes a new string with a handle of its own, which keeps it alive while only native
// containers such as s_Names refer to it.
System::String* NameOf(const std::string& text)
{
    System::String* name = System::String::NewUtf8(text.c_str());
    Runtime::GCHandle::New(name);
    return name;
}

std::u16string Units(System::String* name)
{
    // The length is passed explicitly, so the copy doesn't depend on a terminator.
    return std::u16string(name->GetChars(), size_t(name->GetLength()));
}
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Bench Domain"))
        return 1;
    System::RegisterClassLibrary();
    RegisterNuvraEngineCoreClasses();
    // Routes the engine's name getter to BenchSpriteName, since these sprites have no engine
    // object to ask.
    Runtime::InternalCallTable::Add("NuvraEngine.Object::get_name()", reinterpret_cast<const void*>(&BenchSpriteName));
    auto* sprites = System::ArrayOf<NuvraEngine::Sprite*>::New(kSprites);
    Runtime::GCHandle::New(sprites);
    for (int32_t i = 0; i < kSprites; ++i)
    {
        auto* sprite = Runtime::New<NuvraEngine::Sprite>();
        System::String* name = NameOf("icon_item_" + std::to_string(i * 7));
        s_SpriteNames[sprite] = name;
        sprites->At(i) = sprite;
        s_Peer.emplace(Units(name), sprite);
        // The cached name is made afresh rather than reusing the sprite's own string, so a lookup
        // can't succeed merely because the pointers are equal.
        s_Names.push_back(NameOf("icon_item_" + std::to_string(i * 7)));
        // Cached numbers are multiples of 7, so one more is never cached: sprite 3 gives
        // icon_item_21 as a hit and icon_item_22 as a miss. The two names differ at most in their
        // last digits, so a miss shares a long prefix with cached names.
        s_Names.push_back(NameOf("icon_item_" + std::to_string(i * 7 + 1)));
    }
    UIAssetCache::CacheSprites(sprites);
    // Copying in the order of s_Names gives both loops the same 4,000 lookups, hits and misses
    // alternating.
    for (System::String* name : s_Names)
        s_PeerNames.push_back(Units(name));
    std::printf("sprites: %d cached, %zu lookups a run\n", kSprites, s_Names.size());
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("UIAssetCache::GetAsset / std::unordered_map find", "BM_UIAssetCacheGetAsset",
                        "BM_UnorderedMapFind", "at most 1.5");
    return 0;
}
