// The picture cache's lookups and drops by name (PictureCache::Retain then Release over managed
// names: the resource cache's dictionary of boxed keys, the reference counts and the eviction
// lists) against std::unordered_map from UTF-16 names to entries with the same accounting
// (references, last use, weight, an eviction list whose node a use moves last and a drop to no
// holders moves first). 10,000 operations a run: 5,000 names, every other one cached. Prints the
// ratio of medians (target: at most 1.5).
#include "bench/BenchmarkSupport.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/DelayedCallManager.h"
#include "engine/core/Objects/TagManager.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/ScriptComponentRules.h"
#include "engine/scripting/ScriptingBridge.h"
#include "engine/scripting/ScriptingClassRegistration.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/core/ScriptableObject.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/scripting/bindings/CoreBindings.h"
#include "game/framework/GameFrameworkClasses.h"
#include "game/framework/cache/CacheHolder.h"
#include "game/framework/cache/CacheLoadRoutine.h"
#include "game/framework/cache/PictureCache.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/String.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
constexpr int32_t kNames = 5000;
constexpr int32_t kPictureSize = 32;
PictureCache* s_Cache = nullptr;
// Plain pointers to managed strings; main makes a GC handle for each of them, which keeps them
// alive for the whole run.
std::vector<System::String*> s_Names;
// The pairs that ServedPair hands out, by asset path with its folder, such as
// "pictures/portrait_0".
std::map<std::string, TexturePair*> s_Pairs;

// The peer: the same accounting over std::unordered_map and std::list.
struct PeerEntry
{
    int32_t refs = 0;
    int32_t lastTick = 0;
    int32_t weight = 0;
    // The entry's place in s_PeerList. List iterators survive splices and a rehash of the map, so
    // it stays good for as long as the node exists.
    std::list<std::u16string>::iterator node;
};
std::unordered_map<std::u16string, PeerEntry> s_Peer;
// Names in eviction order: a retained name goes to the back, one without holders to the front.
std::list<std::u16string> s_PeerList;
std::vector<std::u16string> s_PeerNames;
int32_t s_PeerTick = 0;

bool PeerRetain(const std::u16string& name)
{
    const auto at = s_Peer.find(name);
    if (at == s_Peer.end())
        return false;
    ++at->second.refs;
    at->second.lastTick = s_PeerTick;
    // Relinks the node within the same list: nothing is allocated or copied, and the stored
    // iterator still points to it.
    s_PeerList.splice(s_PeerList.end(), s_PeerList, at->second.node);
    return true;
}

bool PeerRelease(const std::u16string& name)
{
    const auto at = s_Peer.find(name);
    if (at == s_Peer.end())
        return false;
    at->second.lastTick = s_PeerTick;
    // Only the drop of the last holder moves the name to the front; with others left it keeps its
    // place. In the benchmark each hit goes from 0 to 1 and back to 0, so a pass over names 0, 2,
    // 4 leaves them as 4, 2, 0, the order main builds, and each pass starts from the same list.
    if (--at->second.refs <= 0)
        s_PeerList.splice(s_PeerList.begin(), s_PeerList, at->second.node);
    return true;
}

void BM_PictureCacheLookupDrop(benchmark::State& state)
{
    for (auto _ : state)
    {
        int32_t hits = 0;
        for (System::String* name : s_Names)
        {
            CacheEntry* entry = nullptr;
            // Both arms call Release, so a name that is not cached also costs a second lookup.
            // That makes two operations for each name, 10,000 a pass, as counted below.
            if (s_Cache->Retain(name, PictureCache::kShowMode, entry, nullptr))
                hits += s_Cache->Release(name, nullptr);
            else
                hits += s_Cache->Release(name, nullptr);
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 2 * kNames);
}

void BM_UnorderedMapLookupDrop(benchmark::State& state)
{
    for (auto _ : state)
    {
        int32_t hits = 0;
        for (const std::u16string& name : s_PeerNames)
        {
            // Takes the same two steps as the cache's loop, for hits and misses alike, so that the
            // work is equal.
            if (PeerRetain(name))
                hits += PeerRelease(name);
            else
                hits += PeerRelease(name);
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 2 * kNames);
}

BENCHMARK(BM_PictureCacheLookupDrop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnorderedMapLookupDrop)->Unit(benchmark::kMicrosecond);

// The bundle loads of the pairs: the served pair at the first step.
class ServedPair final : public System::Object, public System::Collections::IEnumerator
{
public:
    ServedPair() {}
    ServedPair(System::String* assetName, ObjectHolder* result) : name(assetName), holder(result) {}
    // Does all its work in the first step and returns false at once, so RunToEnd takes it off the
    // stack after a single call. The result travels through the holder, and a name without a pair
    // leaves null there.
    bool MoveNext() override
    {
        const auto at = s_Pairs.find(System::String::ToUtf8(name));
        holder->set_Value(at != s_Pairs.end() ? at->second : nullptr);
        return false;
    }
    System::Object* get_Current() override { return nullptr; }
    static void RegisterClass(Runtime::ClassBuilder<ServedPair>& builder)
    {
        builder.Field("name", &ServedPair::name);
        builder.Field("holder", &ServedPair::holder);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&ServedPair::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&ServedPair::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    System::String* name = nullptr;
    ObjectHolder* holder = nullptr;
};

// Has the form SetAssetRoutineSource takes. The class argument is ignored, because pairs are the
// one kind of asset served here.
System::Collections::IEnumerator* ServePair(System::String* name, Runtime::Class*, ObjectHolder* holder)
{
    return Runtime::New<ServedPair>(name, holder);
}

// Steps a routine and every enumerator it yields to the end, as the routine manager would.
void RunToEnd(System::Collections::IEnumerator* routine)
{
    // The top of the stack is the routine being stepped. When Load yields a ServedPair, that is
    // pushed and run to its end first; Load then goes on with the holder already filled.
    std::vector<System::Collections::IEnumerator*> stack{routine};
    while (!stack.empty())
    {
        System::Collections::IEnumerator* top = stack.back();
        if (!top->MoveNext())
        {
            stack.pop_back();
            continue;
        }
        // Anything yielded that is not an enumerator, null included, is passed over and the same
        // routine is stepped again at once, with no waiting.
        if (auto* nested = dynamic_cast<System::Collections::IEnumerator*>(top->get_Current()))
            stack.push_back(nested);
    }
}

std::u16string Units(System::String* name)
{
    // Copies by length, so the text need not end in a zero.
    return std::u16string(name->GetChars(), size_t(name->GetLength()));
}
} // namespace

int main(int argc, char** argv)
{
    // The managed runtime comes first, since the class registrations and managed objects below
    // depend on it.
    if (!Runtime::ManagedRuntime::Initialize("Bench Domain"))
        return 1;
    RegisterCoreClassCallbacks();
    RegisterScriptingClassCallbacks();
    RegisterGfxClassCallbacks();
    InitializeClassRegistry();
    CallClassInitializationHooks();
    RegisterScriptingBridgeClasses();
    RegisterNuvraEngineCoreClasses();
    RegisterCoreInternalCalls();
    InstallScriptBehaviourHooks();
    InstallScriptComponentRules();
    RegisterGameFrameworkClasses();
    RegisterPictureCacheClasses();
    Runtime::Image* bench = Runtime::MetadataRegistry::CreateImage("PictureCacheBench.dll");
    // ServedPair must be known to the runtime before the first load creates one.
    Runtime::RegisterClass<ServedPair, System::Object>(bench, "Bench", "ServedPair");
    // This manager and those below live on main's stack while the engine keeps their addresses.
    // They stay valid because main leaves through _Exit and never unwinds.
    ScriptingManager manager;
    SetScriptingManager(&manager);
    manager.FillCommonTable();
    manager.RebuildClassTables();
    Nuvra::TagManager tags(kMemBaseObject, kCreateObjectDefault);
    tags.Reset();
    SetManagerInContext(ManagerContext::kTagManager, &tags);
    Nuvra::TimeManager time(kMemBaseObject, kCreateObjectDefault);
    time.Reset();
    time.ResetTime(true);
    SetManagerInContext(ManagerContext::kTimeManager, &time);
    Nuvra::DelayedCallManager calls(kMemBaseObject, kCreateObjectDefault);
    SetManagerInContext(ManagerContext::kDelayedCallManager, &calls);
    // Must be set before the first Load below, which gets its pictures through this function and
    // not from bundles on disk.
    ResUpdateMgr::SetAssetRoutineSource(&ServePair);

    s_Cache = PictureCache::GetCache();
    // The largest int32 value, so that no picture is evicted for its weight and the hits stay at
    // one name in two.
    s_Cache->set_Limit(0x7fffffff);
    for (int32_t i = 0; i < kNames; ++i)
    {
        const std::string text = "portrait_" + std::to_string(i);
        System::String* name = System::String::NewUtf8(text.c_str());
        // The native vector alone does not keep the string alive, so a handle is made and held
        // until the process ends.
        Runtime::GCHandle::New(name);
        s_Names.push_back(name);
        s_PeerNames.push_back(Units(name));
        // Odd names stay in both name lists but get no picture, which makes them the misses: 2,500
        // of 5,000.
        if (i % 2 != 0)
            continue;
        auto* pair = NuvraEngine::ScriptableObject::CreateInstance<TexturePair>();
        pair->mainTexture = Runtime::New<NuvraEngine::Texture2D>(kPictureSize, kPictureSize);
        Runtime::GCHandle::New(pair);
        s_Pairs["pictures/" + text] = pair;
        CacheHolder* holder = Runtime::New<CacheHolder>();
        RunToEnd(s_Cache->Load(name, PictureCache::kShowMode, holder, nullptr, Runtime::Box<int32_t>(PictureCache::kLoadFromBundle)));
        // Gives back the hold taken by the load, so the entry starts the runs without holders, as
        // the peer's entry does with refs at 0.
        s_Cache->Release(name, nullptr);
        PeerEntry& entry = s_Peer[Units(name)];
        entry.weight = PictureCache::GetCost(pair);
        // Inserts at the front, where a name without holders belongs.
        entry.node = s_PeerList.insert(s_PeerList.begin(), Units(name));
    }
    std::printf("pictures: %d cached of %d names (weight %d), %d operations a run\n", s_Cache->GetEntryCount(), kNames,
                s_Cache->GetTotal(), 2 * kNames);
    // Stops unless exactly 2,500 pictures were cached; otherwise the two sides would not have the
    // same hits and misses.
    if (s_Cache->GetEntryCount() != kNames / 2)
        return 1;
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("picture_cache", "BM_PictureCacheLookupDrop", "BM_UnorderedMapLookupDrop", "1.5");
    std::fflush(stdout);
    // Ends the process without running destructors, neither for the managers on the stack nor for
    // the static containers. _Exit need not write out buffered output, hence the flush before it.
    std::_Exit(0);
}
