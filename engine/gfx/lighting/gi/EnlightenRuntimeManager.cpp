/*
 * Keeps the GI kit's solver in step with the loaded scene and feeds it lights, environment and
 * surface colours. Loading a scene reads its precomputed data into the data store, then compares
 * the committed sets with the active ones and adds or removes systems and probe sets in the kit.
 * `Update` gathers changed inputs, runs the solver and uploads the atlas textures that the systems
 * wrote. Commands to the kit are queued, so the code flushes them before it releases data or moves
 * memory that the kit may still refer to.
 */
#include "engine/gfx/lighting/gi/EnlightenRuntimeManager.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Objects/CallbackArray.h"
#include "engine/core/Objects/EngineCallbacks.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/PlayerLoopHooks.h"
#include "engine/core/Objects/SceneManager.h"
#include "engine/core/Objects/SceneRecord.h"
#include "engine/core/Utilities/PathUtilities.h"
#include "engine/core/Utilities/PlatformInfo.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/lighting/LightProbes.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/lighting/LightmapSettings.h"
#include "engine/gfx/lighting/RenderSettings.h"
#include "engine/gfx/lighting/gi/AtlasedSystem.h"
#include "engine/gfx/lighting/gi/GIAlbedoRendering.h"
#include "engine/gfx/lighting/gi/GIInputHashes.h"
#include "engine/gfx/lighting/gi/HLRTManager.h"
#include "engine/gfx/lighting/gi/HLRTThreadGroup.h"
#include "engine/gfx/renderers/Renderer.h"
#include "engine/gfx/renderloops/SceneShaderWarmUp.h"
#include "engine/gfx/textures/BuiltinTextures.h"
#include "engine/gfx/textures/SharedTextureData.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/serialize/DataFileFailures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// The module owns the manager and the kit's allocator; `g_IEnlighten` is a plain pointer to the
// same manager through its interface, and is not deleted through.
EnlightenRuntimeManager* g_RuntimeManager = nullptr;
Geo::AnsiAllocator* g_KitAllocator = nullptr;
IEnlighten* g_IEnlighten = nullptr;

void* KitAllocate(size_t size, size_t alignment, void*)
{
    // The alignment is raised to at least 16: a request for 8 gets 16, a request for 64 keeps 64.
    return AllocateMemory(size, int(std::max<size_t>(alignment, 16)), kMemGI);
}

void KitFree(void* memory, void*)
{
    FreeMemory(memory, kMemGI);
}

// Null while no scene brought lightmap settings. Callers choose their own fallback: `Update` does
// nothing, `GetGILightMask` returns the full mask, and `UpdateWorkerProperties` uses 1.0 for its
// scales.
const GISettings* CurrentGISettings()
{
    const LightmapSettings* ls = GetLightmapSettingsPtr();
    return ls != nullptr ? &ls->m_GISettings : nullptr;
}

// A static, because callers keep a reference to the result and a local object would be gone by
// then.
const GIProbeSetIndex& EmptyProbeSetIndex()
{
    static const GIProbeSetIndex empty;
    return empty;
}

const GIProbeSetIndex& CurrentProbeSetIndex()
{
    const LightProbes* probes = GetLightProbes();
    return probes != nullptr ? probes->GetProbeSetIndex() : EmptyProbeSetIndex();
}

float LineariseChannel(float c) { return GammaToLinearSpace(c); }

// A marker for "environment must be sent again". `UpdateSceneGI` stores it as the last sent hash;
// zero would not do, since a zero hash already means that no environment is wanted and would
// compare equal in that case.
Hash128 AllOnes()
{
    Hash128 h;
    std::memset(h.bytes, 0xFF, 16);
    return h;
}

// Atlas records hold instance IDs instead of pointers, so a texture whose ID no longer resolves
// comes back as null and `GetSystemOutputPointer` can make a new one.
Nuvra::Texture2D* ResolveTexture(int32_t id)
{
    return id != 0 ? PPtr<Nuvra::Texture2D>(id).Get() : nullptr;
}

void GIUpdateHook()
{
    if (g_RuntimeManager != nullptr)
        g_RuntimeManager->Update();
}

// The scene warm-up's part: the albedo re-renders the first update will make.
int WarmUpGIAlbedo() { return g_RuntimeManager != nullptr ? g_RuntimeManager->WarmUpAlbedoRerenders() : 0; }
} // namespace

// ---- Module ----

IEnlighten* GetIEnlighten() { return g_IEnlighten; }
void SetIEnlighten(IEnlighten* gi) { g_IEnlighten = gi; }

// The kit names things by GUID, the scene mapping by hash, and both are the same 16 bytes. A
// system's GUID equals its `inputSystemHash`, while the data store is keyed by
// `radiositySystemHash`; `m_GuidToKey` leads from the first to the second.
Hash128 GuidToHash128(const Geo::GeoGuid& guid)
{
    Hash128 h;
    Geo::GuidToBytes(guid, h.bytes);
    return h;
}

Geo::GeoGuid Hash128ToGuid(const Hash128& hash) { return Geo::GuidFromBytes(hash.bytes); }

// A second call does nothing. The allocator is installed before the manager is made, so that kit
// allocations go through it from the start, and clean-up registers itself for the start of engine
// shutdown.
void InitializeEnlightenModule()
{
    if (g_RuntimeManager != nullptr)
        return;
    g_KitAllocator = new Geo::AnsiAllocator(&KitAllocate, &KitFree, nullptr);
    Geo::SetMemoryAllocator(g_KitAllocator);
    g_RuntimeManager = new EnlightenRuntimeManager(GetProcessorCount());
    SetIEnlighten(g_RuntimeManager);
    CallbackArray::RegisterOnce(GetEngineCallbacks().engineCleanupStart(), &CleanupEnlightenModule);
    GetPlayerLoopHooks().giUpdate = &GIUpdateHook;
    AddSceneShaderWarmUp(&WarmUpGIAlbedo, SceneShaderWarmUpOrder::kBeforeCameras);
}

// The callbacks and the interface pointer go first, so that nothing reaches the manager while it
// is being destroyed. The allocator goes last, because the manager's destructor still frees kit
// memory through it.
void CleanupEnlightenModule()
{
    if (g_RuntimeManager == nullptr)
        return;
    CallbackArray::Unregister(GetEngineCallbacks().engineCleanupStart(), &CleanupEnlightenModule);
    // The comparison leaves alone a hook that somebody else has installed in the meantime.
    if (GetPlayerLoopHooks().giUpdate == &GIUpdateHook)
        GetPlayerLoopHooks().giUpdate = nullptr;
    RemoveSceneShaderWarmUp(&WarmUpGIAlbedo);
    SetIEnlighten(nullptr);
    delete g_RuntimeManager;
    g_RuntimeManager = nullptr;
    Geo::SetMemoryAllocator(nullptr);
    delete g_KitAllocator;
    g_KitAllocator = nullptr;
}

EnlightenRuntimeManager* GetEnlightenRuntimeManager() { return g_RuntimeManager; }
bool HasEnlightenRuntimeManager() { return g_RuntimeManager != nullptr; }

// ---- Manager ----

EnlightenRuntimeManager::EnlightenRuntimeManager(int32_t processorCount) : m_ProcessorCount(processorCount) {}

EnlightenRuntimeManager::~EnlightenRuntimeManager()
{
    // The light probes were given a pointer into `m_ProbeOutput`, which dies with this object, so
    // it is withdrawn before anything is torn down.
    if (LightProbes* probes = GetLightProbes())
        probes->SetRealtimeProbeData(nullptr);
    Shutdown();
    if (m_UpdateManager != nullptr)
    {
        m_UpdateManager->Release();
        m_UpdateManager = nullptr;
    }
    Geo::GeoFree(m_EnvironmentBuffer);
    m_EnvironmentBuffer = nullptr;
}

// Takes the content out of the kit, drops the loaded data with it, and gives the kit one more
// update to act on the removals. Atlases follow after that, because their use counts fall in the
// destructors of the systems that write into them.
void EnlightenRuntimeManager::Shutdown()
{
    RemoveAllContent(true);
    if (m_UpdateManager != nullptr)
        m_UpdateManager->Update();
    m_RerenderList.Clear();
    m_AlbedoUploadList.Clear();
    ReleaseAllAtlases();
    m_Lights.Clear();
    m_EnvironmentHash = Hash128();
}

int32_t EnlightenRuntimeManager::ComputeWorkerThreadCount() const
{
    const LightmapSettings* ls = GetLightmapSettingsPtr();
    // The `::` picks the free function; without it the name would find this method, which takes no
    // arguments. The CPU usage setting falls back to 25 when there are no lightmap settings.
    return ::ComputeWorkerThreadCount(m_ProcessorCount, ls != nullptr ? ls->m_RuntimeCPUUsage : 25);
}

// Replaces the solver, either because none exists yet or because the worker count changed. The
// loaded data stays in the store (`false`), so the `SyncContent` at the end can add the same
// systems and probe sets to the new solver without reading files again.
void EnlightenRuntimeManager::RecreateUpdateManager()
{
    RemoveAllContent(false);
    if (m_UpdateManager != nullptr)
    {
        m_UpdateManager->FlushCommands();
        m_UpdateManager->Shutdown();
        m_UpdateManager->Release();
        m_UpdateManager = nullptr;
    }
    // The new solver knows no lights and no environment. Forgetting what was sent to the old one
    // makes the next `UpdateLights` and `UpdateEnvironment` send them again.
    m_Lights.Clear();
    m_EnvironmentHash = Hash128();
    m_WorkerThreadCount = ComputeWorkerThreadCount();
    Enlighten::UpdateManagerProperties properties;
    properties.m_TextureAllocator = &m_TextureAllocator;
    properties.m_ThreadGroup = HLRTThreadGroup::Create(m_WorkerThreadCount);
    m_UpdateManager = HLRTManager::Create(properties);
    // Forced, because `m_WorkerProperties` still holds the values sent to the old solver and a
    // comparison would find nothing to do.
    UpdateWorkerProperties(true);
    SyncContent(CurrentProbeSetIndex());
}

// Sends the solver its scales when they differ from the last ones sent. A change affects results
// that are already computed, so a full update is scheduled with it. The remaining properties are
// constants, which is why the comparison leaves them out.
void EnlightenRuntimeManager::UpdateWorkerProperties(bool force)
{
    const GISettings* gi = CurrentGISettings();
    const float bounce = gi != nullptr ? gi->m_BounceScale : 1.0f;
    const float output = gi != nullptr ? gi->m_IndirectOutputScale : 1.0f;
    const float coherence = gi != nullptr ? gi->m_TemporalCoherenceThreshold : 1.0f;
    Enlighten::UpdateManagerWorkerProperties& p = m_WorkerProperties;
    if (!force && p.m_BounceScale == bounce && p.m_IndirectOutputScale == output &&
        p.m_TemporalCoherenceThreshold == coherence && p.m_UpdateMode == 2)
        return;
    p.m_UpdateMode = 2;
    p.m_IndirectOutputScale = output;
    p.m_BounceScale = bounce;
    p.m_TemporalCoherenceThreshold = coherence;
    p.m_ProbeThreshold = 0.2f;
    p.m_Flag8 = false;
    p.m_Flag13 = false;
    if (m_UpdateManager != nullptr)
    {
        m_UpdateManager->SetWorkerProperties(p);
        m_UpdateManager->ScheduleFullUpdate(-1);
    }
}

// One step of realtime GI. It does nothing while realtime lightmaps are off or no solver exists;
// the solver is made by scene loading, not here. Inputs are gathered first, then the solver runs,
// then its output is uploaded, so a change made before this call can reach the solver in the same
// step.
void EnlightenRuntimeManager::Update()
{
    const GISettings* gi = CurrentGISettings();
    if (gi == nullptr || !gi->m_EnableRealtimeLightmaps || m_UpdateManager == nullptr)
        return;
    if (ComputeWorkerThreadCount() != m_WorkerThreadCount)
        RecreateUpdateManager();
    // Nothing is lost by leaving early: the re-render and upload lists keep their entries, and
    // changed lights or settings are still found by comparison at a later update.
    if (m_UpdateManager->IsBusy())
        return;
    // Must run before the upload list is handled below, because each system rendered here is added
    // to that list.
    ProcessAlbedoRerenders();
    UpdateEnvironment();
    UpdateLights();
    UpdateWorkerProperties(false);
    if (!m_AlbedoUploadList.Empty())
    {
        for (const Hash128& guid : m_AlbedoUploadList.Keys())
            if (!IssueAlbedoUpdate(Hash128ToGuid(guid)))
                NUVRA_ERROR_MSG("Failed to issue albedo update.");
        // Entries that failed are dropped too; a system comes back when it is marked dirty again.
        m_AlbedoUploadList.Clear();
    }
    m_UpdateManager->Update();
    ++m_UpdateCount;
    // Comes after the solver's update, since committing outputs is what marks atlases dirty.
    UploadAtlases();
    for (auto& [guid, probeSet] : m_ProbeSets)
        probeSet->HasNewOutput();
    ReleaseUnusedAtlases();
}

// Adds up the probes of every active probe set, whether or not the last update changed them. The
// sum is made in 64 bits and clamped, so it cannot wrap to a negative count.
int32_t EnlightenRuntimeManager::GetUpdatedProbeCount() const
{
    int64_t n = 0;
    for (const auto& [guid, probeSet] : m_ProbeSets)
        n += probeSet->GetView().probeCount;
    return int32_t(std::min<int64_t>(n, INT32_MAX));
}

// ---- IEnlighten ----

bool EnlightenRuntimeManager::MarkRendererAlbedoDirty(int32_t rendererInstanceID)
{
    const LightmapSettings* ls = GetLightmapSettingsPtr();
    if (ls == nullptr)
        return false;
    const EnlightenSceneMapping& mapping = ls->m_EnlightenSceneMapping;
    const EnlightenRendererInformation* r = mapping.GetRendererInformation(rendererInstanceID);
    // `systemId` is an index into `m_Systems`; a renderer that belongs to no system has a negative
    // one, and an index past the end is refused as well.
    if (r == nullptr || r->systemId < 0 || size_t(r->systemId) >= mapping.m_Systems.size())
        return false;
    // The re-render list holds GUID bytes, hence the input hash here and not the radiosity hash
    // that keys the data store.
    m_RerenderList.Add(mapping.m_Systems[size_t(r->systemId)].inputSystemHash);
    return true;
}

// Covers the systems now in the solver. Systems added later put themselves on the list in
// `ApplySystemChanges`.
void EnlightenRuntimeManager::MarkAllAlbedoDirty()
{
    for (const auto& [guid, system] : m_Systems)
        m_RerenderList.Add(GuidToHash128(guid));
}

void EnlightenRuntimeManager::LoadSceneGI(int32_t sceneHandle)
{
    const SceneRecord* scene = GetSceneManager().FindScene(sceneHandle);
    if (scene == nullptr)
        return;
    // Builds the data folder beside the scene file: "Levels/Cave.scene" gives the name "Cave" and
    // the folder "Levels/GI/Cave".
    const std::string path(scene->path.c_str(), scene->path.size());
    const std::string name = DeletePathNameExtension(GetLastPathNameComponent(path));
    const std::string folder = AppendPathName(AppendPathName(DeleteLastPathNameComponent(path), "GI"), name);
    UpdateSceneGI(folder);
}

// Moves the solver from the old scene's data to the new one's. The order matters: load what is
// missing, size the probe output, commit, unload what is no longer wanted, synchronise the kit,
// and release the old data last. Without lightmap settings or light probes the wanted set is
// empty, so the matching content is removed.
void EnlightenRuntimeManager::UpdateSceneGI(const std::string& folder)
{
    LightProbes* probes = GetLightProbes();
    const LightmapSettings* ls = GetLightmapSettingsPtr();
    SortedHashSet wantedSystems, wantedProbeSets;
    if (ls != nullptr)
        for (const EnlightenSystemInformation& s : ls->m_EnlightenSceneMapping.m_Systems)
            wantedSystems.Add(s.radiositySystemHash);
    if (probes != nullptr)
    {
        for (const ProbeSetIndex& set : probes->m_Data.m_ProbeSets)
            wantedProbeSets.Add(set.m_Hash);
        probes->RebuildProbeSetIndex();
    }
    LoadMissingSystemData(folder, wantedSystems);
    LoadMissingProbeSetData(folder, wantedProbeSets);
    const int32_t n = probes != nullptr ? probes->GetProbeCount() : 0;
    // The output holds 12 floats per probe, so 10 probes need 120. The sets are compared as well
    // as the count, because other sets with the same total can sit at other offsets. This has to
    // precede `CommitLoaded`, as it compares with the sets committed before this load.
    if (size_t(n) * 12 != m_ProbeOutput.size() || wantedProbeSets.GetHash() != m_DataStore.GetCommittedProbeSets().GetHash())
        ResizeProbeOutput(n);
    m_DataStore.CommitLoaded();
    if (m_UpdateManager != nullptr)
        m_UpdateManager->FlushCommands();
    m_DataStore.UnloadUnusedSystems(wantedSystems);
    m_DataStore.UnloadUnusedProbeSets(wantedProbeSets);
    SyncContent(probes != nullptr ? probes->GetProbeSetIndex() : EmptyProbeSetIndex());
    // `SyncContent` has just taken unwanted systems and probe sets out of the kit; the flush
    // carries that through before `ReleasePending` lets go of their data.
    if (m_UpdateManager != nullptr)
        m_UpdateManager->FlushCommands();
    m_DataStore.ReleasePending();
    if (probes != nullptr)
    {
        // Handed over again after each load, because a resize may have moved the array and left
        // the earlier pointer dangling.
        LightProbeRealtimeData data;
        data.records = m_ProbeOutput.data();
        data.probeCount = int32_t(m_ProbeOutput.size() / 12);
        probes->SetRealtimeProbeData(&data);
    }
    // Makes the next `UpdateEnvironment` see a change even if the new scene has the same
    // environment or none.
    m_EnvironmentHash = AllOnes();
    // Runs after the synchronisation, since the textures it lists are found through the active
    // systems.
    UpdateLightmapOutputList();
}

// ---- Systems and probe sets ----

void EnlightenRuntimeManager::SyncContent(const GIProbeSetIndex& index)
{
    // No solver before the first scene that brings GI data.
    if (m_UpdateManager == nullptr && m_DataStore.GetCommittedSystems().Empty() &&
        m_DataStore.GetCommittedProbeSets().Empty())
        return;
    // `RecreateUpdateManager` synchronises the content itself, using the current probe set index.
    // The two calls below then find just those entries that could not be added.
    if (m_UpdateManager == nullptr)
        RecreateUpdateManager();
    SyncSystems(m_DataStore.GetCommittedSystems(), true);
    SyncProbeSets(m_DataStore.GetCommittedProbeSets(), true, index);
}

// Brings the kit's systems to the wanted set. With `release` the data of removed systems leaves
// the store too; without it the data stays, so the systems can be added again later.
void EnlightenRuntimeManager::SyncSystems(const SortedHashSet& wanted, bool release)
{
    GISetDifference difference;
    if (ComputeSetDifference(m_ActiveSystems, wanted, difference) == 0)
        return;
    ApplySystemChanges(difference);
    if (!release)
        return;
    for (const GIActiveSet::Entry& removed : difference.removed)
    {
        // The kit's systems refer to the store's data, so queued commands are finished before that
        // data is removed.
        if (m_UpdateManager != nullptr)
            m_UpdateManager->FlushCommands();
        m_DataStore.RemoveSystem(removed.key);
    }
}

void EnlightenRuntimeManager::SyncProbeSets(const SortedHashSet& wanted, bool release, const GIProbeSetIndex& index)
{
    GISetDifference difference;
    if (ComputeSetDifference(m_ActiveProbeSets, wanted, difference) == 0)
        return;
    ApplyProbeSetChanges(difference, index);
    if (!release)
        return;
    for (const GIActiveSet::Entry& removed : difference.removed)
    {
        if (m_UpdateManager != nullptr)
            m_UpdateManager->FlushCommands();
        m_DataStore.RemoveProbeSet(removed.key);
    }
}

// An empty wanted set turns everything active into a removal, so the normal synchronisation path
// does the work.
void EnlightenRuntimeManager::RemoveAllContent(bool release)
{
    const SortedHashSet none;
    SyncSystems(none, release);
    SyncProbeSets(none, release, EmptyProbeSetIndex());
}

// Removals come first and clear the books even when there is no solver. Additions need one. An
// entry enters `m_ActiveSystems` after the kit has accepted it, so a system that was skipped or
// refused counts as missing and is tried again at the next synchronisation.
void EnlightenRuntimeManager::ApplySystemChanges(const GISetDifference& difference)
{
    for (const GIActiveSet::Entry& removed : difference.removed)
    {
        if (m_UpdateManager != nullptr)
            m_UpdateManager->RemoveSystem(removed.value, 0);
        m_GuidToKey.erase(removed.value);
        m_Systems.erase(removed.value);
        m_ActiveSystems.Remove(removed.key);
    }
    if (m_UpdateManager == nullptr)
        return;
    for (const Hash128& key : difference.added)
    {
        // Data that failed to load ends here: the system is left out and the others go on.
        RadiositySystemData* record = m_DataStore.FindSystemData(key);
        if (record == nullptr || record->systemCore == nullptr)
            continue;
        const Geo::GeoGuid guid = record->systemCore->Guid();
        Enlighten::CpuSystem* system =
            m_UpdateManager->AllocateSystem(record->systemCore, record->inputWorkspace, record->visibility, 1);
        if (system == nullptr)
        {
            NUVRA_ERROR_MSG("Error adding system: Failed to allocate system.");
            // The files read whole but do not fit together: the run's data files are damaged.
            if (!record->folder.empty())
                for (const char* tag : {"rsc", "iws"})
                    ReportDataFileFailure(
                        ResolveGIDataPath(record->folder,
                                          GetGIDataFileName(key, std::string(tag) + "." + GetEnlightenPlatformName(-1))),
                        "the GI kit refused the system its core and input workspace files hold together");
            continue;
        }
        if (!m_UpdateManager->AddSystem(system))
        {
            m_UpdateManager->RemoveSystem(guid, 0);
            NUVRA_ERROR_MSG("Error adding system: Failed to add system to manager.");
            continue;
        }
        // Ties the system to the environment that `UpdateEnvironment` fills under the same GUID.
        // It is queued as a command because the system now belongs to the solver.
        m_UpdateManager->EnqueueCommand(Geo::GeoNew<Enlighten::SetParameterCommand<Enlighten::BaseSystem, Geo::GeoGuid>>(
            "SetParameterCommand", guid, &Enlighten::BaseSystem::SetEnvironmentGuid, kEnvironmentGuid));
        m_ActiveSystems.Add(key, guid);
        m_Systems.emplace(guid, system);
        m_GuidToKey[guid] = key;
        // The new system has had no albedo or emission sent yet; the next `Update` renders and
        // issues them.
        m_RerenderList.Add(GuidToHash128(guid));
    }
    if (difference.Count() > 0)
        m_UpdateManager->ScheduleFullUpdate(-1);
}

// Works as for systems, except that `AddProbeSet` records the GUID and the probe set itself, and
// this method marks the set active when that succeeds.
void EnlightenRuntimeManager::ApplyProbeSetChanges(const GISetDifference& difference, const GIProbeSetIndex& index)
{
    for (const GIActiveSet::Entry& removed : difference.removed)
    {
        if (m_UpdateManager != nullptr)
            m_UpdateManager->RemoveProbeSet(removed.value, 0);
        m_GuidToKey.erase(removed.value);
        m_ProbeSets.erase(removed.value);
        m_ActiveProbeSets.Remove(removed.key);
    }
    if (m_UpdateManager == nullptr)
        return;
    for (const Hash128& key : difference.added)
    {
        RadiosityProbeSetData* record = m_DataStore.FindProbeSetData(key);
        if (record != nullptr && record->probeSetCore != nullptr && AddProbeSet(key, *record, index))
            m_ActiveProbeSets.Add(key, record->probeSetCore->Guid());
    }
    if (difference.Count() > 0)
        m_UpdateManager->ScheduleFullUpdate(-1);
}

bool EnlightenRuntimeManager::AddProbeSet(const Hash128& key, RadiosityProbeSetData& record, const GIProbeSetIndex& index)
{
    // The index gives the set's first probe within the scene's probes; it is negative when the
    // scene does not list this set.
    const int32_t offset = LightProbes::FindProbeSetOffset(index, key);
    if (offset < 0 || m_UpdateManager == nullptr)
        return false;
    // The kit writes one record per probe of the core from the offset: it must fit the output.
    Enlighten::ProbeSetView view;
    // With room for 100 probes, a set of 30 at offset 80 would end at 110 and is refused; a set of
    // 20 ends at 100 and fits. The sum is made in 64 bits so that it cannot wrap.
    if (!Enlighten::MakeProbeSetView(record.probeSetCore, view) ||
        uint64_t(offset) + view.probeCount > uint64_t(m_ProbeOutput.size() / 12))
        return false;
    // Twelve floats per probe: offset 80 starts at float 960. The kit keeps this pointer, which is
    // why `ResizeProbeOutput` removes the sets before the array changes.
    float* output = m_ProbeOutput.data() + size_t(offset) * 12;
    Enlighten::ProbeSet* probeSet = m_UpdateManager->AllocateProbeSet(record.probeSetCore, 0, nullptr, 4, output);
    if (probeSet == nullptr)
    {
        NUVRA_ERROR_MSG("Error adding probe set: Failed to allocate probe set.");
        return false;
    }
    if (!m_UpdateManager->AddProbeSet(probeSet))
    {
        // The solver did not take the probe set, so it is still this method's to release.
        probeSet->Release();
        NUVRA_ERROR_MSG("Error adding probe set: Failed to add probe set to manager.");
        return false;
    }
    const Geo::GeoGuid guid = probeSet->GetGuid();
    m_UpdateManager->EnqueueCommand(Geo::GeoNew<Enlighten::SetParameterCommand<Enlighten::BaseProbeSet, Geo::GeoGuid>>(
        "SetParameterCommand", guid, &Enlighten::BaseProbeSet::SetEnvironmentGuid, kEnvironmentGuid));
    m_ProbeSets[guid] = probeSet;
    m_GuidToKey[guid] = key;
    return true;
}

void EnlightenRuntimeManager::LoadMissingSystemData(const std::string& folder, const SortedHashSet& wanted)
{
    for (const Hash128& key : wanted.Keys())
    {
        if (m_DataStore.FindSystemData(key) != nullptr)
            continue;
        // The load call stands before `&& ok` in the lines below, so all four files are attempted
        // even after one fails. A failure is logged and loading goes on with the next system.
        bool ok = m_DataStore.LoadInputWorkspace(folder, key);
        ok = m_DataStore.LoadVisibilityData(folder, key) && ok;
        ok = m_DataStore.LoadSystemCore(folder, key) && ok;
        ok = m_DataStore.LoadAlbedoWorkspace(folder, key) && ok;
        if (!ok)
            NUVRA_ERROR_MSG(Format("Failed loading system data for hash: 0x%s", Hash128ToString(key).c_str()).c_str());
    }
}

void EnlightenRuntimeManager::LoadMissingProbeSetData(const std::string& folder, const SortedHashSet& wanted)
{
    for (const Hash128& key : wanted.Keys())
        if (m_DataStore.FindProbeSetData(key) == nullptr)
            m_DataStore.LoadProbeSetCore(folder, key);
}

// Empties the kit of probe sets and sizes the array anew. The caller must synchronise afterwards,
// or no probe set remains in the solver.
void EnlightenRuntimeManager::ResizeProbeOutput(int32_t count)
{
    if (m_UpdateManager != nullptr)
        m_UpdateManager->FlushCommands();
    // The kit's probe sets point into the array at offsets of the old probes: take them out of
    // the kit (the data stays) so that the next synchronisation adds them at the new places.
    SyncProbeSets(SortedHashSet(), false, EmptyProbeSetIndex());
    if (m_UpdateManager != nullptr)
        m_UpdateManager->FlushCommands();
    // Earlier results are discarded: all probes read zero until the solver writes them. A negative
    // count is treated as zero.
    m_ProbeOutput.assign(size_t(std::max(count, 0)) * 12, 0.0f);
}

// ---- Output atlases ----

void* EnlightenRuntimeManager::GetSystemOutputPointer(const Geo::GeoGuid& guid, GIAtlasTextures*& atlas, int output)
{
    // Finds or creates the atlas that holds the system and returns the address of the system's
    // first texel in it. From the moment the use is counted, `atlas` is set even on a path that
    // returns null; the caller must then give that use back, as `AtlasedSystem::PrepareOutput`
    // does.
    atlas = nullptr;
    const LightmapSettings* ls = GetLightmapSettingsPtr();
    if (ls == nullptr)
        return nullptr;
    const EnlightenSceneMapping& mapping = ls->m_EnlightenSceneMapping;
    const EnlightenSystemInformation* system = mapping.GetSystemInformation(GuidToHash128(guid));
    const EnlightenSystemAtlasInformation* info = mapping.GetSystemAtlas(system);
    if (system == nullptr || info == nullptr)
        return nullptr;
    // A reference into the map: looking up an unknown atlas inserts a null entry, which the code
    // below fills in place.
    GIAtlasTextures*& record = m_Atlases[info->atlasHash];
    if (record == nullptr)
    {
        record = new GIAtlasTextures();
        record->useCount.store(1);
    }
    else
        record->useCount.fetch_add(1);
    atlas = record;
    // An atlas has three textures. Output 1 writes to slot 1 and the other outputs to slot 0; slot
    // 2 receives the directionality copied below.
    const int slot = output == 1 ? 1 : 0;
    if (ResolveTexture(record->textures[slot]) == nullptr)
    {
        Nuvra::Texture2D* t = CreateGITexture2D(info->atlasSize, info->atlasSize, 3, "Nuvra GI SystemTex RGBM");
        record->textures[slot] = t != nullptr ? t->GetInstanceID() : 0;
        record->dirty[slot] = true;
    }
    // The system's rectangle must lie inside the atlas: the kit writes all of it.
    auto key = m_GuidToKey.find(guid);
    RadiositySystemData* data = key != m_GuidToKey.end() ? m_DataStore.FindSystemData(key->second) : nullptr;
    int32_t w = 0, h = 0;
    // In an atlas of 512, a system 64 wide at offset 448 ends exactly at 512 and fits, while 65
    // would not. The sums are made in 64 bits so that a large offset cannot overflow.
    if (data == nullptr || !data->GetOutputSize(w, h) || system->atlasOffsetX < 0 || system->atlasOffsetY < 0 ||
        int64_t(system->atlasOffsetX) + w > info->atlasSize || int64_t(system->atlasOffsetY) + h > info->atlasSize)
        return nullptr;
    // Directionality comes from precomputed data, not from the solver, so it is copied once when
    // output 1 is prepared.
    if (output == 1)
    {
        if (ResolveTexture(record->textures[2]) == nullptr)
        {
            Nuvra::Texture2D* t = CreateGITexture2D(info->atlasSize, info->atlasSize, 4, "Nuvra GI SystemTex Directionality");
            record->textures[2] = t != nullptr ? t->GetInstanceID() : 0;
        }
        Nuvra::Texture2D* directionality = ResolveTexture(record->textures[2]);
        const RadiosityNormalTexture* normals = data->normalTexture;
        if (directionality != nullptr && normals != nullptr)
        {
            directionality->UnshareTextureData();
            Nuvra::SharedTextureData* pixels = directionality->GetPixelData();
            if (pixels != nullptr && pixels->GetBuffer() != nullptr)
            {
                const size_t pitch = size_t(info->atlasSize) * 4;
                // The normal texture has a size of its own, so the copy is cut at the atlas edge:
                // 80 columns at offset 448 in an atlas of 512 copy 64. The check above has ensured
                // that the offset is not past the edge.
                const int64_t cols = std::min<int64_t>(normals->width, info->atlasSize - system->atlasOffsetX);
                const int64_t rows = std::min<int64_t>(normals->height, info->atlasSize - system->atlasOffsetY);
                // Source rows are packed at the normal texture's width, while destination rows are
                // a whole atlas row apart, so the copy goes row by row.
                for (int64_t y = 0; y < rows; ++y)
                    std::memcpy(pixels->GetBuffer() + size_t(system->atlasOffsetY + y) * pitch + size_t(system->atlasOffsetX) * 4,
                                normals->texels + size_t(y) * normals->width * 4, size_t(cols) * 4);
            }
        }
        record->dirty[2] = true;
    }
    Nuvra::Texture2D* texture = ResolveTexture(record->textures[slot]);
    if (texture == nullptr)
        return nullptr;
    // Unsharing comes before the buffer is read, because the returned pointer must lead to this
    // texture's own pixels.
    texture->UnshareTextureData();
    Nuvra::SharedTextureData* pixels = texture->GetPixelData();
    if (pixels == nullptr || pixels->GetBuffer() == nullptr)
        return nullptr;
    const size_t pitch = size_t(info->atlasSize) * 4;
    // Four bytes per texel: in an atlas of 512 a row is 2048 bytes, so offset (64, 32) lies at 32
    // * 2048 + 64 * 4 = 65792.
    return pixels->GetBuffer() + size_t(system->atlasOffsetY) * pitch + size_t(system->atlasOffsetX) * 4;
}

int32_t EnlightenRuntimeManager::GetSystemOutputPitch(const Geo::GeoGuid& guid) const
{
    const LightmapSettings* ls = GetLightmapSettingsPtr();
    if (ls == nullptr)
        return 0;
    const EnlightenSystemAtlasInformation* info = ls->m_EnlightenSceneMapping.GetSystemAtlasByHash(GuidToHash128(guid));
    // Bytes from one atlas row to the next, at four bytes per texel; this must agree with the
    // pitch used in `GetSystemOutputPointer`.
    return info != nullptr && info->atlasSize > 0 ? info->atlasSize * 4 : 0;
}

// `index` is a texture slot of the atlas (0 to 2), not an output number, and `key` is the data
// store's key. The result is null until the system has prepared an output, because it has no atlas
// before that.
Nuvra::Texture2D* EnlightenRuntimeManager::GetSystemOutputTexture(const Hash128& key, int index)
{
    if (index < 0 || index > 2)
        return nullptr;
    const GIActiveSet::Entry* entry = m_ActiveSystems.Find(key);
    if (entry == nullptr)
        return nullptr;
    auto it = m_Systems.find(entry->value);
    if (it == m_Systems.end())
        return nullptr;
    // The cast relies on `HLRTManager`'s factory making `AtlasedSystem` objects; another system
    // type in `m_Systems` would break it.
    const GIAtlasTextures* atlas = static_cast<const AtlasedSystem*>(it->second)->GetAtlas();
    return atlas != nullptr ? ResolveTexture(atlas->textures[index]) : nullptr;
}

// Publishes three texture IDs per atlas, in the order of the mapping's atlases. The atlas's first
// system stands for the whole, since systems in one atlas share its textures.
void EnlightenRuntimeManager::UpdateLightmapOutputList()
{
    LightmapSettings* ls = GetLightmapSettingsPtr();
    if (ls == nullptr)
        return;
    const EnlightenSceneMapping& mapping = ls->m_EnlightenSceneMapping;
    std::vector<uint32_t> ids;
    for (const EnlightenSystemAtlasInformation& a : mapping.m_SystemAtlases)
    {
        Nuvra::Texture2D* textures[3] = {nullptr, nullptr, nullptr};
        if (a.firstSystemId >= 0 && size_t(a.firstSystemId) < mapping.m_Systems.size())
        {
            const EnlightenSystemInformation& s = mapping.m_Systems[size_t(a.firstSystemId)];
            for (int i = 0; i < 3; ++i)
                textures[i] = GetSystemOutputTexture(s.radiositySystemHash, i);
            if (textures[0] == nullptr)
                ReportEngineMessage(Format("GI output for inputsystem: %s (%s) is missing.",
                                           Hash128ToString(s.inputSystemHash).c_str(),
                                           Hash128ToString(s.radiositySystemHash).c_str())
                                        .c_str(),
                                    0, "", __LINE__, kLogWarningWithFileLine);
        }
        // A missing texture becomes the black one instead of being left out, so that every atlas
        // keeps its three places and later atlases do not shift.
        for (Nuvra::Texture2D* t : textures)
            ids.push_back(t != nullptr ? t->GetTextureID() : Nuvra::GetBlackTextureID());
    }
    ls->SetDynamicLightmapTextureIDs(reinterpret_cast<const uint32_t(*)[3]>(ids.data()), int(ids.size() / 3));
}

// Sends changed texels of each atlas texture to the device. Flags are set when outputs are
// committed, when a slot 0 or 1 texture is created, and when directionality is copied.
void EnlightenRuntimeManager::UploadAtlases()
{
    for (auto& [hash, record] : m_Atlases)
        for (int s = 0; s < 3; ++s)
        {
            if (!record->dirty[s])
                continue;
            record->dirty[s] = false;
            if (Nuvra::Texture2D* t = ResolveTexture(record->textures[s]))
                t->Apply(false, false);
        }
}

namespace
{
// False (and the error) while systems still point into the atlas.
bool ReleaseAtlasTextures(GIAtlasTextures& record)
{
    if (record.useCount.load() > 0)
    {
        NUVRA_ERROR_MSG("Attempting to release atlas texture that is in use. Cannot release texture.");
        return false;
    }
    for (int32_t id : record.textures)
        if (Nuvra::Texture2D* t = ResolveTexture(id))
            DestroySingleObject(t);
    return true;
}
} // namespace

// An atlas goes when no prepared output uses it any longer. It runs at the end of `Update`, after
// the solver had its chance to drop removed systems.
void EnlightenRuntimeManager::ReleaseUnusedAtlases()
{
    for (auto it = m_Atlases.begin(); it != m_Atlases.end();)
    {
        if (it->second->useCount.load() != 0)
        {
            ++it;
            continue;
        }
        ReleaseAtlasTextures(*it->second);
        delete it->second;
        // `erase` returns the next entry; advancing the erased iterator would be invalid.
        it = m_Atlases.erase(it);
    }
}

void EnlightenRuntimeManager::ReleaseAllAtlases()
{
    for (auto& [hash, record] : m_Atlases)
    {
        ReleaseAtlasTextures(*record);
        delete record;
    }
    m_Atlases.clear();
}

// ---- Inputs ----

int32_t GetGILightMask()
{
    // Without settings or with baked lightmaps off, the three low bits are set (7). With baked
    // lightmaps on, the mask narrows to 4 when realtime lightmaps are on, and to 0 when they are
    // off.
    const GISettings* gi = CurrentGISettings();
    if (gi == nullptr || !gi->m_EnableBakedLightmaps)
        return 7;
    return gi->m_EnableRealtimeLightmaps ? 4 : 0;
}

// Sends the solver the lights that changed. The key is a hash of the light, and it doubles as the
// light's GUID in the kit. A light whose hash changes therefore appears as a removal under the old
// key and an addition under the new one, with no separate case for edits.
void EnlightenRuntimeManager::UpdateLights()
{
    if (m_UpdateManager == nullptr)
        return;
    std::vector<Light*> lights;
    CollectGILights(lights, GetGILightMask(), false);
    GILightSet next;
    for (Light* light : lights)
        next.Add(HashGILight(*light), light->GetInstanceID());
    std::vector<GILightSet::Entry> added, removed;
    if (ComputeSetDifference(m_Lights, next, added, removed) == 0)
        return;
    for (const GILightSet::Entry& e : removed)
    {
        m_UpdateManager->RemoveLight(Hash128ToGuid(e.key));
        m_Lights.Remove(e.key);
    }
    for (const GILightSet::Entry& e : added)
    {
        // Recorded before the conversion, so a light that cannot be converted is not tried again
        // until its hash changes.
        m_Lights.Add(e.key, e.value);
        const Light* light = FindGILight(e.value);
        Enlighten::InputLight record;
        record.m_Type = -1;
        record.m_Enabled = 1;
        if (light != nullptr && ConvertLightForGI(*light, record))
            m_UpdateManager->SetLight(Hash128ToGuid(e.key), record, 1, nullptr, 0, 1);
    }
}

Hash128 ComputeEnvironmentHash()
{
    const GISettings* gi = CurrentGISettings();
    // A zero hash means that the solver gets an empty environment. With baked lightmaps on, an
    // environment is wanted when the lighting mode is 0 and realtime lightmaps are on; with baked
    // lightmaps off, or without settings, it is wanted regardless.
    const bool wanted = gi == nullptr || !gi->m_EnableBakedLightmaps ||
                        (gi->m_EnvironmentLightingMode == 0 && gi->m_EnableRealtimeLightmaps);
    return wanted ? HashGIEnvironment() : Hash128();
}

// Renders and sends the environment when its hash differs from the last one handled, so an
// unchanged scene costs a hash and no rendering.
void EnlightenRuntimeManager::UpdateEnvironment()
{
    if (m_UpdateManager == nullptr)
        return;
    const Hash128 h = ComputeEnvironmentHash();
    if (h == m_EnvironmentHash)
        return;
    bool sent = false;
    if (!h.IsZero())
    {
        // Six faces of four floats make 96 bytes per texel position: a resolution of 64 needs 64 *
        // 64 * 96 = 393216 bytes. The buffer is kept while this size stays the same.
        const size_t bytes = size_t(m_EnvironmentResolution) * size_t(m_EnvironmentResolution) * 96;
        if (bytes != m_EnvironmentBufferSize)
        {
            Geo::GeoFree(m_EnvironmentBuffer);
            m_EnvironmentBuffer = static_cast<float*>(Geo::GeoAlloc(bytes, 16, "GIEnvironment"));
            m_EnvironmentBufferSize = m_EnvironmentBuffer != nullptr ? bytes : 0;
        }
        if (m_EnvironmentBuffer != nullptr && RenderGIEnvironment(m_EnvironmentResolution, m_EnvironmentBuffer))
        {
            m_UpdateManager->SetEnvironmentData(kEnvironmentGuid, m_EnvironmentResolution, m_EnvironmentBuffer);
            sent = true;
        }
    }
    // Covers both an unwanted environment and a failed rendering, so the solver does not go on
    // using the previous one.
    if (!sent)
        m_UpdateManager->SetEmptyEnvironment(kEnvironmentGuid);
    m_UpdateManager->CommitEnvironment();
    // Stored after a failure as well, so rendering is not repeated at each update while the inputs
    // stay the same.
    m_EnvironmentHash = h;
}

// Converts one face into linear float texels. Format 5 has four bytes per texel in the order
// alpha, red, green, blue; format 6 has four floats with the colour after the first. Any other
// format leaves the buffer untouched.
void CopyEnvironmentFace(float* buffer, float intensity, const GIEnvironmentImage& image, int face)
{
    if (image.format != 5 && image.format != 6)
        return;
    // The intensity goes through the same gamma curve as the colours, so an intensity of 1 leaves
    // them unchanged.
    const float k = LineariseChannel(intensity);
    const bool linear = GetActiveColorSpace() == kLinearColorSpace;
    // Faces follow one another at four floats per texel: with a resolution of 4, face 2 starts at
    // float 2 * 4 * 4 * 4 = 128.
    float* out = buffer + size_t(face) * size_t(image.res) * size_t(image.res) * 4;
    for (int y = 0; y < image.res; ++y)
    {
        const uint8_t* row = image.pixels + size_t(y) * size_t(image.rowBytes);
        for (int x = 0; x < image.res; ++x)
        {
            float c[3];
            if (image.format == 6)
            {
                // Sixteen bytes per texel, and the offset of 4 skips the first float. These values
                // are already linear in linear colour space, so they are converted in gamma space
                // alone, unlike the byte format.
                std::memcpy(c, row + size_t(x) * 16 + 4, 12);
                if (!linear)
                    for (float& v : c)
                        v = LineariseChannel(v);
            }
            else
                for (int k3 = 0; k3 < 3; ++k3)
                    c[k3] = LineariseChannel(row[size_t(x) * 4 + 1 + size_t(k3)] * 0.003921569f);
            float* t = out + (size_t(y) * size_t(image.res) + size_t(x)) * 4;
            t[0] = k * c[0];
            t[1] = k * c[1];
            t[2] = k * c[2];
            t[3] = 1.0f;
        }
    }
}

bool RenderGIEnvironment(int32_t res, float* buffer)
{
    if (buffer == nullptr || res <= 0)
        return false;
    const Nuvra::RenderSettings* rs = Nuvra::GetRenderSettingsPtr();
    if (rs == nullptr)
        return false;
    const size_t faceTexels = size_t(res) * size_t(res);
    // When the skybox material does not resolve, control falls through to the flat colour at the
    // end.
    if (rs->m_AmbientMode == 0)
        if (Nuvra::Material* sky = PPtr<Nuvra::Material>(rs->m_SkyboxMaterial).Get())
            return RenderGIEnvironmentSkybox(res, buffer, *sky, rs->m_AmbientIntensity);
    if (rs->m_AmbientMode == 1)
    {
        const ColorRGBAf& e = rs->m_AmbientEquatorColor;
        // In cube face order, the sky colour goes to +Y, the ground colour to -Y, and the equator
        // colour to the four sides.
        const ColorRGBAf faces[6] = {e, e, rs->m_AmbientSkyColor, rs->m_AmbientGroundColor, e, e};
        std::vector<uint8_t> pixels(faceTexels * 4);
        GIEnvironmentImage image{pixels.data(), res, res * 4, 5};
        for (int f = 0; f < 6; ++f)
        {
            // The intensity is applied here, before the colour becomes bytes, which is why
            // `CopyEnvironmentFace` is called with 1.
            const float k = rs->m_AmbientIntensity;
            const ColorRGBA32 c(ColorRGBAf(faces[f].r * k, faces[f].g * k, faces[f].b * k, faces[f].a * k));
            for (size_t t = 0; t < faceTexels; ++t)
            {
                pixels[t * 4 + 0] = c.a;
                pixels[t * 4 + 1] = c.r;
                pixels[t * 4 + 2] = c.g;
                pixels[t * 4 + 3] = c.b;
            }
            CopyEnvironmentFace(buffer, 1.0f, image, f);
        }
        return true;
    }
    const float k = rs->m_AmbientIntensity;
    const ColorRGBAf& s = rs->m_AmbientSkyColor;
    // The intensity is multiplied in before the gamma conversion, not after it; alpha is scaled
    // but stays unconverted.
    const float c[4] = {LineariseChannel(s.r * k), LineariseChannel(s.g * k), LineariseChannel(s.b * k), s.a * k};
    for (size_t t = 0; t < faceTexels * 6; ++t)
        std::memcpy(buffer + t * 4, c, sizeof c);
    return true;
}

// Uses the same conditions as `Update`, so it prepares the work that `Update` will do and returns
// the number of draws. The list is read but not cleared, because the actual rendering is still to
// come.
int EnlightenRuntimeManager::WarmUpAlbedoRerenders()
{
    const GISettings* gi = CurrentGISettings();
    if (gi == nullptr || !gi->m_EnableRealtimeLightmaps || m_UpdateManager == nullptr)
        return 0;
    const bool includesBaked = !gi->m_EnableBakedLightmaps;
    int draws = 0;
    for (const Hash128& guid : m_RerenderList.Keys())
    {
        auto key = m_GuidToKey.find(Hash128ToGuid(guid));
        RadiositySystemData* record = key != m_GuidToKey.end() ? m_DataStore.FindSystemData(key->second) : nullptr;
        draws += WarmUpSystemAlbedoAndEmission(Hash128ToGuid(guid), record, true, includesBaked);
    }
    return draws;
}

// The list is cleared whatever the outcome, so a system that failed to render is not retried until
// something marks it again.
void EnlightenRuntimeManager::ProcessAlbedoRerenders()
{
    if (m_RerenderList.Empty())
        return;
    for (const Hash128& guid : m_RerenderList.Keys())
        RerenderSystemAlbedo(Hash128ToGuid(guid));
    m_RerenderList.Clear();
}

bool EnlightenRuntimeManager::RerenderSystemAlbedo(const Geo::GeoGuid& guid)
{
    const GISettings* gi = CurrentGISettings();
    const bool emission = gi != nullptr && gi->m_EnableRealtimeLightmaps;
    const bool includesBaked = gi == nullptr || !gi->m_EnableBakedLightmaps;
    auto key = m_GuidToKey.find(guid);
    RadiositySystemData* record = key != m_GuidToKey.end() ? m_DataStore.FindSystemData(key->second) : nullptr;
    if (!RenderSystemAlbedoAndEmission(guid, record, emission, includesBaked))
        return false;
    // Rendering fills the record's buffers; the upload list makes `Update` pass them to the solver
    // in the same step.
    m_AlbedoUploadList.Add(GuidToHash128(guid));
    return true;
}

// Hands the system's albedo and emission to the solver as a queued command. The command carries
// pointers into the store's record, so the record has to outlive it; this is one reason for the
// flushes before data is removed.
bool EnlightenRuntimeManager::IssueAlbedoUpdate(const Geo::GeoGuid& guid)
{
    auto key = m_GuidToKey.find(guid);
    RadiositySystemData* record = key != m_GuidToKey.end() ? m_DataStore.FindSystemData(key->second) : nullptr;
    if (record == nullptr || m_UpdateManager == nullptr)
        return false;
    Enlighten::SystemAlbedoData data;
    data.m_Albedo = record->GetAlbedoBuffer();
    data.m_Emission = record->GetEmissionBuffer();
    // These are the bits of 97.0f, the same value that `WriteInstanceEmission` passes to the kit.
    data.m_EmissionRange = 0x42C20000u;
    m_UpdateManager->EnqueueCommand(Geo::GeoNew<Enlighten::SetParameterCommand<Enlighten::BaseSystem, Enlighten::SystemAlbedoData>>(
        "SetParameterCommand", guid, &Enlighten::BaseSystem::SetAlbedoData, data));
    return true;
}

// A short cut for a uniform emission change: it writes the renderer's texels straight into the
// system's emission buffer and queues the upload, without drawing the system's albedo again.
bool EnlightenRuntimeManager::UpdateRendererEmission(Renderer& renderer, const ColorRGBAf& colour)
{
    const LightmapSettings* ls = GetLightmapSettingsPtr();
    if (ls == nullptr)
        return false;
    const EnlightenSceneMapping& mapping = ls->m_EnlightenSceneMapping;
    const EnlightenRendererInformation* r = mapping.GetRendererInformation(renderer.GetInstanceID());
    if (r == nullptr || r->systemId < 0 || size_t(r->systemId) >= mapping.m_Systems.size())
        return false;
    const EnlightenSystemInformation& system = mapping.m_Systems[size_t(r->systemId)];
    if (!WriteInstanceEmission(r->instanceHash, m_DataStore.FindSystemData(system.radiositySystemHash), colour))
        return false;
    m_AlbedoUploadList.Add(system.inputSystemHash);
    return true;
}

bool WriteInstanceEmission(const Hash128& instanceHash, RadiositySystemData* record, const ColorRGBAf& colour)
{
    int32_t w = 0, h = 0;
    if (record == nullptr || !record->GetOutputSize(w, h) || record->GetEmissionBuffer() == nullptr ||
        record->albedoWorkspace == nullptr)
        return false;
    // Colours are converted to linear; alpha passes through unchanged.
    const float linear[4] = {LineariseChannel(colour.r), LineariseChannel(colour.g), LineariseChannel(colour.b), colour.a};
    const uint32_t scratchSize = Enlighten::GetGIMaterialScratchSize(record->albedoWorkspace);
    void* scratch = Geo::GeoAlloc(scratchSize, 8, "GIMaterialScratch");
    const uint64_t mask[2] = {~uint64_t(0), ~uint64_t(0)};
    const float boost[4] = {97.0f, 97.0f, 97.0f, 97.0f}, zero[4] = {0, 0, 0, 0};
    const bool ok = Enlighten::WriteEmissiveTexels(record->albedoWorkspace, nullptr, record->GetEmissionBuffer(), w, h,
                                                   instanceHash.bytes, mask, boost, zero, linear, zero, boost, scratch);
    Geo::GeoFree(scratch);
    return ok;
}

// Built at the first call and kept. Words 0 and 1 are zero, and words 2 to 14 sample the falloff
// curve, which takes a squared distance: a sample at 0.5 asks for the curve at 0.25.
const Enlighten::EnlightenLightFalloffTable& EnlightenRuntimeManager::GetLightFalloffTable()
{
    if (m_FalloffTable == nullptr)
    {
        m_FalloffTable = std::make_unique<Enlighten::EnlightenLightFalloffTable>();
        m_FalloffTable->SetWord(0, 0.0f);
        m_FalloffTable->SetWord(1, 0.0f);
        for (int i = 2; i <= 14; ++i)
        {
            const float d = Enlighten::EnlightenLightFalloffTable::kSampleDistance[i];
            m_FalloffTable->SetWord(i, LightFalloffCurve(d * d));
        }
    }
    return *m_FalloffTable;
}
