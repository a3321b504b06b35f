/*
 * Keeps one badge check per pair of feature type and sub id, and re-runs the periodic ones on the
 * server's clock. The functions share one RegistryState: its map serves lookups, while its
 * snapshot fixes which checks a tick visits and in what order. Get and Register fill the table on
 * first use, so their callers need not run Init; Tick does not fill it, and runs no checks until
 * that has happened. The class registration at the end describes the check types to the runtime.
 */
#include "game/features/badges/BadgeCheckRegistry.h"

#include "game/data/DataMgr.h"
#include "game/features/badges/BadgeCheck.h"
#include "game/features/badges/BadgeChecks.h"
#include "game/features/badges/Window113Mgr.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/gifts/TimedGiftMgr.h"
#include "game/features/refill/RefillCounterMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/TimeSpan.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace
{
using Key = std::pair<int32_t, int32_t>;

// The checks are held by strong handles: the registry is static, outside the collector's view.
struct Entry
{
    // The plain pointer serves calls; the handle is what keeps the object alive. Handle 0 means
    // that nothing is held.
    BadgeCheck* check = nullptr;
    uint32_t handle = 0;
};

struct RegistryState
{
    bool initialized = false;
    Entry defaultCheck;
    std::map<Key, Entry> checks;
    // The checks in the order they were added at Init (the keys' order of the table below).
    std::vector<BadgeCheck*> snapshot;
    bool hasSnapshot = false;
    System::DateTime nextTick{};
};

// Built on the first call, so the registry works no matter how early another static object asks
// for it.
RegistryState& State()
{
    static RegistryState state;
    return state;
}

Entry Hold(BadgeCheck* check)
{
    return Entry{check, Runtime::GCHandle::New(check)};
}

void Release(Entry& entry)
{
    if (entry.handle != 0)
        Runtime::GCHandle::Free(entry.handle);
    entry = Entry{};
}

System::DateTime ServerNow()
{
    return DataMgr::get_Instance()->GetServerNow();
}

System::DateTime AddInterval(System::DateTime time)
{
    return time.AddSeconds(BadgeCheckRegistry::kInterval);
}

// On a taken key the old handle is freed before its entry is overwritten; otherwise the old check
// would stay alive for good.
void Put(RegistryState& state, int32_t type, int32_t sub, BadgeCheck* check)
{
    auto found = state.checks.find(Key{type, sub});
    if (found != state.checks.end())
    {
        Release(found->second);
        found->second = Hold(check);
        return;
    }
    state.checks.emplace(Key{type, sub}, Hold(check));
}
} // namespace

void BadgeCheckRegistry::Init()
{
    RegistryState& state = State();
    // Set before any check is made, so a Get or Register reached from here does not start Init
    // again.
    state.initialized = true;
    Release(state.defaultCheck);
    state.defaultCheck = Hold(Runtime::New<DefaultBadgeCheck>());
    // The keys in the registry's order.
    auto* pick = Runtime::New<BadgeCheck3000>();
    pick->SetValue(BadgeCheck3000::kNone);
    // The order matters: Tick visits the checks as listed, with 13000/73 ahead of 12000/16, which
    // the sorted map would turn round. Init fills only these pairs, so 12000 with sub id 0 gets no
    // check of its own here and Get answers the default for it.
    const std::pair<Key, BadgeCheck*> made[] = {
        {{1000, 0}, Runtime::New<BadgeCheck1000>()},   {{2000, 0}, Runtime::New<BadgeCheck2000>()},
        {{3000, 0}, pick},                             {{4000, 0}, Runtime::New<BadgeCheck4000>()},
        {{5000, 0}, Runtime::New<BadgeCheck5000>()},   {{6000, 0}, Runtime::New<BadgeCheck6000>()},
        {{7000, 0}, Runtime::New<BadgeCheck7000>()},   {{8000, 0}, Runtime::New<BadgeCheck8000>()},
        {{9000, 0}, Runtime::New<BadgeCheck9000>()},   {{10000, 0}, Runtime::New<BadgeCheck10000>()},
        {{11000, 0}, Runtime::New<BadgeCheck11000>()}, {{13000, 73}, Runtime::New<BadgeCheck13000_73>()},
        {{12000, 16}, Runtime::New<BadgeCheck12000_16>()}, {{12000, 32}, Runtime::New<BadgeCheck12000_32>()},
        {{16000, 0}, Runtime::New<BadgeCheck16000>()}, {{17000, 0}, Runtime::New<BadgeCheck17000>()},
        {{18000, 0}, Runtime::New<BadgeCheck18000>()},
        {{19000, 0}, Runtime::New<BadgeCheck19000>()}, {{20000, 0}, Runtime::New<BadgeCheck20000>()},
        {{21000, 0}, Runtime::New<BadgeCheck21000>()}, {{22000, 0}, Runtime::New<BadgeCheck22000>()},
    };
    state.snapshot.clear();
    for (const auto& [key, check] : made)
    {
        Put(state, key.first, key.second, check);
        state.snapshot.push_back(check);
    }
    state.hasSnapshot = true;
    state.nextTick = AddInterval(ServerNow());
}

// After Init an unknown key gives the shared default check, not null, so callers can use the
// answer directly.
BadgeCheck* BadgeCheckRegistry::Get(int32_t featureType, int32_t subId)
{
    RegistryState& state = State();
    if (!state.initialized)
        Init();
    const auto found = state.checks.find(Key{featureType, subId});
    return found != state.checks.end() ? found->second.check->Self() : state.defaultCheck.check;
}

// A check on a new key is found by Get but is not in the snapshot, so Tick does not re-run it,
// Periodic or not.
void BadgeCheckRegistry::Register(int32_t featureType, int32_t subId, BadgeCheck* check)
{
    RegistryState& state = State();
    // The table is filled first, because Init puts its own check on each of its keys and would
    // replace one registered earlier.
    if (!state.initialized)
        Init();
    if (check == nullptr)
        return;
    Put(state, featureType, subId, check);
}

// Runs at most one round per call, and none before the planned time. A plan is made at most one
// interval past the current time, so one lying further ahead shows that the clock went back.
void BadgeCheckRegistry::Tick()
{
    RegistryState& state = State();
    const System::DateTime now = ServerNow();
    // The clock set back since the next tick was planned (the server's clock taking over from the
    // device's at login, when the menu's checks were made at start-up): the next tick is planned
    // again from the new now; else the ticks would wait until the clock reached the old time.
    if (state.hasSnapshot && AddInterval(now) < state.nextTick)
        state.nextTick = AddInterval(now);
    if (now < state.nextTick)
        return;
    // Counted from the planned time, not from now, so late calls do not shift the rhythm. If a
    // call comes three intervals late, it and the next three each run a round, until the plan has
    // passed the clock.
    state.nextTick = AddInterval(state.nextTick);
    if (!state.hasSnapshot)
        return;
    // Walks the live vector, so a check run here must not lead to Init or ResetForTests, which
    // empty it. Calls to Get leave it as it is.
    for (BadgeCheck* check : state.snapshot)
    {
        if (check->IsPeriodic())
            check->Refresh();
    }
    if (s_TickListener != nullptr)
        s_TickListener();
}

bool BadgeCheckRegistry::IsInitialized()
{
    return State().initialized;
}

System::DateTime BadgeCheckRegistry::GetNextTickTime()
{
    return State().nextTick;
}

int32_t BadgeCheckRegistry::GetSnapshotCount()
{
    return static_cast<int32_t>(State().snapshot.size());
}

// An Entry does not free its handle by itself, so each one is released before the state is
// replaced. The blank state makes the next Get run Init again. The tick listener stays set.
void BadgeCheckRegistry::ResetForTests()
{
    RegistryState& state = State();
    for (auto& [key, entry] : state.checks)
        Release(entry);
    Release(state.defaultCheck);
    state = RegistryState{};
}

// Later calls return at once. Base classes are registered ahead of those derived from them, as
// with Group19BadgeCheck before BadgeCheck6000, so a new check class belongs below its base.
void RegisterBadgeClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterPlayerVarClasses();
    RegisterRefillCounterClasses();
    RegisterActivityMgrClasses();
    RegisterTimedGiftClasses();
    RegisterHudBadgeClasses();
    BadgeSources::InstallOwnSources();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // The names and values repeat the enum in BadgeCheck.h, as kFeatureTypes does there; a new
    // feature type has to be added in all three places.
    Runtime::RegisterEnum<FeatureType>(
        game, "", "FeatureType",
        {{"Type1000", FeatureType::Type1000},   {"Type2000", FeatureType::Type2000},   {"Type3000", FeatureType::Type3000},
         {"Type4000", FeatureType::Type4000},   {"Type5000", FeatureType::Type5000},   {"Type6000", FeatureType::Type6000},
         {"Type7000", FeatureType::Type7000},   {"Type8000", FeatureType::Type8000},   {"Type9000", FeatureType::Type9000},
         {"Type10000", FeatureType::Type10000}, {"Type11000", FeatureType::Type11000}, {"Type12000", FeatureType::Type12000},
         {"Type13000", FeatureType::Type13000}, {"Type16000", FeatureType::Type16000}, {"Type17000", FeatureType::Type17000},
         {"Type18000", FeatureType::Type18000}, {"Type19000", FeatureType::Type19000}, {"Type20000", FeatureType::Type20000},
         {"Type21000", FeatureType::Type21000}, {"Type22000", FeatureType::Type22000}});
    Runtime::RegisterClass<BadgeCheckCallback, System::MulticastDelegate>(game, "", "BadgeCheckCallback");
    Runtime::RegisterClass<BadgeCheck, System::Object>(game, "", "BadgeCheck");
    Runtime::RegisterClass<DefaultBadgeCheck, BadgeCheck>(game, "", "DefaultBadgeCheck");
    Runtime::RegisterClass<BadgeCheck1000, BadgeCheck>(game, "", "BadgeCheck1000");
    Runtime::RegisterClass<FeatureNoticeBadgeCheck, BadgeCheck>(game, "", "FeatureNoticeBadgeCheck");
    Runtime::RegisterClass<BadgeCheck2000, FeatureNoticeBadgeCheck>(game, "", "BadgeCheck2000");
    Runtime::RegisterClass<BadgeCheck3000, BadgeCheck>(game, "", "BadgeCheck3000");
    Runtime::RegisterClass<BadgeCheck4000, FeatureNoticeBadgeCheck>(game, "", "BadgeCheck4000");
    Runtime::RegisterClass<BadgeCheck5000, BadgeCheck>(game, "", "BadgeCheck5000");
    Runtime::RegisterClass<Group19BadgeCheck, BadgeCheck>(game, "", "Group19BadgeCheck");
    Runtime::RegisterClass<BadgeCheck6000, Group19BadgeCheck>(game, "", "BadgeCheck6000");
    Runtime::RegisterClass<BadgeCheck7000, FeatureNoticeBadgeCheck>(game, "", "BadgeCheck7000");
    Runtime::RegisterClass<BadgeCheck8000, Group19BadgeCheck>(game, "", "BadgeCheck8000");
    Runtime::RegisterClass<BadgeCheck9000, Group19BadgeCheck>(game, "", "BadgeCheck9000");
    Runtime::RegisterClass<BadgeCheck10000, BadgeCheck>(game, "", "BadgeCheck10000");
    Runtime::RegisterClass<BadgeCheck11000, FeatureNoticeBadgeCheck>(game, "", "BadgeCheck11000");
    Runtime::RegisterClass<BadgeCheck18000, BadgeCheck>(game, "", "BadgeCheck18000");
    Runtime::RegisterClass<BadgeCheck20000, BadgeCheck>(game, "", "BadgeCheck20000");
    Runtime::RegisterClass<BadgeCheck22000, BadgeCheck>(game, "", "BadgeCheck22000");
    Runtime::RegisterClass<BadgeCheck13000_73, BadgeCheck>(game, "", "BadgeCheck13000_73");
    Runtime::RegisterClass<PairGoalBadgeCheck, BadgeCheck>(game, "", "PairGoalBadgeCheck");
    Runtime::RegisterClass<BadgeCheck12000_32, PairGoalBadgeCheck>(game, "", "BadgeCheck12000_32");
    Runtime::RegisterClass<BadgeCheck12000_16, PairGoalBadgeCheck>(game, "", "BadgeCheck12000_16");
    Runtime::RegisterClass<BadgeCheck16000, BadgeCheck>(game, "", "BadgeCheck16000");
    Runtime::RegisterClass<BadgeCheck19000, BadgeCheck>(game, "", "BadgeCheck19000");
    Runtime::RegisterClass<BadgeCheck21000, BadgeCheck>(game, "", "BadgeCheck21000");
    Runtime::RegisterClass<BadgeCheck17000, BadgeCheck>(game, "", "BadgeCheck17000");
}
