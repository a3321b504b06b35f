/*
 * Runs playable graphs from the player loop. A DirectorPlayer builds a DirectorGraph, binds a root
 * playable and starts it; starting files it with the one DirectorManager, in a clock list and in
 * per-stage entry lists. Hooks then drive each frame: the clock hooks advance graph time, and each
 * stage hook applies queued work, runs the prepare pass over its entries, reports changed
 * topologies and last calls the stage callbacks, which include the process pass. Bind must come
 * before Start, because registration copies what Bind recorded. Stopped graphs are queued and
 * leave the lists at the next stage.
 */
#include "engine/modules/animation/director/DirectorPlayer.h"

#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/PlayerLoopHooks.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Strings/EngineString.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/core/Objects/EngineCallbacks.h"
#include "engine/scripting/ManagedHandle.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/api/animation/Playable.h"

#include <algorithm>
#include <cstdint>

namespace
{
DirectorManager* gDirectorManager = nullptr;

void CreateManagerStatic(void*)
{
    CreateDirectorManager();
}
void DestroyManagerStatic(void*)
{
    DestroyDirectorManager();
}
[[maybe_unused]] const int s_ManagerRegistration =
    RegisterRuntimeStaticChained(0, &CreateManagerStatic, &DestroyManagerStatic, 0, nullptr);

template <class T>
void SwapRemove(std::vector<T>& list, size_t index)
{
    list[index] = list.back();
    list.pop_back();
}

template <class Predicate>
void RemoveEntries(std::vector<DirectorJobEntry>& list, Predicate matches)
{
    // The index stays put after a removal, since the former last entry now sits there unchecked:
    // removing A from A, B, C leaves C, B and tests C next.
    for (size_t i = 0; i < list.size();)
        if (matches(list[i]))
            SwapRemove(list, i);
        else
            ++i;
}

void RunStage0() { GetDirectorManager()->RunStage(0); }
void RunStage1() { GetDirectorManager()->RunStage(1); }
void RunStage2() { GetDirectorManager()->RunStage(2); }
void RunStage3() { GetDirectorManager()->RunStage(3); }
void RunStage4() { GetDirectorManager()->RunStage(4); }
void RunStage5() { GetDirectorManager()->RunStage(5); }
void RunStage6() { GetDirectorManager()->RunStage(6); }
void AdvanceFrameClocks() { GetDirectorManager()->AdvanceFrameClockGraphs(); }
void AdvanceFixedClocks() { GetDirectorManager()->AdvanceFixedClockGraphs(); }
} // namespace

// ---- DirectorGraph ----

void DirectorGraph::Bind(Playable* root, DirectorPlayer* player, int32_t outputPort, ScriptingObjectPtr playerData)
{
    if (root == nullptr)
    {
        ReportEngineMessage("The playable you are trying to bind is null.", 0, "", 0, kLogError);
        return;
    }
    if (player == nullptr)
    {
        ReportEngineMessage("The player you are trying to bind is null.", 0, "", 0, kLogError);
        return;
    }
    Playable::Connect(root, kPlayerOutputMarker, -1, -1);
    // players, outputPorts, roots and topologyHashes are read by one shared index in
    // RegisterGraph, so each successful bind adds one element to all four; both refusals return
    // before the first push.
    players.push_back(player);
    // Counted after Connect, so a negative port picks the last output the root then has: with
    // three outputs it becomes 2.
    if (outputPort < 0)
        outputPort = int32_t(root->GetOutputs().size()) - 1;
    outputPorts.push_back(outputPort);
    roots.push_back(root);
    frameData.updateId = 0;
    if (playerData != nullptr)
        playerDataPin = ManagedHandle::Acquire(playerData);
    bool canProcessInJob = true;
    // The first prepare pass runs here. Its hash is the baseline later passes are compared with,
    // and the flag it gives back decides between the parallel and the serial list when the graph
    // is registered.
    topologyHashes.push_back(RunPrepareFramePass(root, frameData, canProcessInJob));
    frameData.canProcessInJob = canProcessInJob ? 1 : 0;
}

void DirectorGraph::Start()
{
    if (started)
        return;
    frameData.playerData = playerDataPin != 0 ? ManagedHandle::GetTarget(playerDataPin) : nullptr;
    // A manual graph is marked started but gets no manager entries, so no clock or stage drives
    // it.
    if (timeUpdateMode != kTimeUpdateManual && GetDirectorManager() != nullptr)
        GetDirectorManager()->RegisterGraph(*this);
    started = true;
}

void DirectorGraph::Stop()
{
    if (!started)
        return;
    // Only queued: the manager may be walking its lists when a graph is stopped, and taking
    // entries out under it would upset the walk.
    if (GetDirectorManager() != nullptr)
        GetDirectorManager()->QueueGraphRemoval(*this);
    started = false;
}

void DirectorGraph::Destroy()
{
    // Set before the removal is queued, because ProcessDeferred reads it to choose between merely
    // unregistering the graph and also deleting it. A graph that was not started is queued as
    // well, since that is how it gets deleted. Callers must let go of their pointer afterwards.
    deletionRequested = true;
    if (playerDataPin != 0)
        ManagedHandle::Release(playerDataPin);
    playerDataPin = 0;
    if (started)
        Stop();
    else if (GetDirectorManager() != nullptr)
        GetDirectorManager()->QueueGraphRemoval(*this);
}

void DirectorGraph::Advance(float delta)
{
    // Clears the topology-changed bit that FinishGraphEntry sets, so the bit lasts until the
    // graph's next advance.
    frameData.flags = 0;
    Nuvra::TimeManager* time = Nuvra::GetTimeManagerPtr();
    frameData.timeScale = time != nullptr ? time->GetTimeScale() : 1.0f;
    ++frameData.updateId;
    frameData.previousTime = frameData.time;
    frameData.previousFrame = frameData.frame;
    frameData.previousFrameRate = frameData.frameRate;
    frameData.time = frameData.time + double(delta);
    frameData.frame = 0;
}

void DirectorGraph::SetTime(double time)
{
    frameData.time = time;
    // The fraction is cut off: with a frameRate of 30, time 1.25 gives 37.5 and so frame 37.
    frameData.frame = uint64_t(double(frameData.frameRate) * time);
}

void DirectorGraph::SetTimeUpdateMode(int32_t mode)
{
    if (mode == kTimeUpdateManual && GetDirectorManager() != nullptr)
        GetDirectorManager()->UnregisterGraph(*this);
    timeUpdateMode = mode;
}

void DirectorGraph::SetStage(int32_t value)
{
    // The stage picks the lists RegisterGraph fills and UnregisterGraph searches, so a started
    // graph keeps the one it was registered under.
    if (!started)
        stage = value;
}

uint64_t DirectorGraph::ComputeTopology(Playable* root)
{
    // More than a query: this runs the whole prepare pass on the graph's frame data and returns
    // the hash it yields. The job flag is dropped, so the choice made in Bind stands.
    bool canProcessInJob = true;
    return RunPrepareFramePass(root, frameData, canProcessInJob);
}

// ---- DirectorPlayer ----

DirectorPlayer::DirectorPlayer(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

DirectorPlayer::~DirectorPlayer() = default;

void DirectorPlayer::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Nuvra::Behaviour::kClassID, &Nuvra::Behaviour::RegisterClassRecord,
                          "DirectorPlayer", int32_t(sizeof(DirectorPlayer)), nullptr, true);
}

void DirectorPlayer::CleanupBeforeDestroy()
{
    // Entries hold a bare pointer to the player and Destroy only queues, so the player's
    // frame-clock graphs are taken off the lists immediately, while the player is still alive.
    if (GetDirectorManager() != nullptr)
        GetDirectorManager()->RemovePlayer(*this);
    if (m_Graph != nullptr)
        m_Graph->Destroy();
    m_Graph = nullptr;
    Behaviour::CleanupBeforeDestroy();
}

void DirectorPlayer::GetStageCallbacks(std::vector<DirectorStageCallbackRequest>& out)
{
    out.push_back({&ProcessFramePass, kDirectorStageUpdate});
}

void DirectorPlayer::OnGraphTopologyChanged(FrameData&, Playable*, int32_t) {}

void DirectorPlayer::SetTime(double time)
{
    if (m_Graph != nullptr)
        m_Graph->SetTime(time);
}

double DirectorPlayer::GetTime() const
{
    return m_Graph != nullptr ? m_Graph->GetTime() : 0.0;
}

void DirectorPlayer::Play(Playable* root, ScriptingObjectPtr playerData)
{
    // A running graph is retired first. The update mode and stage must be set before Start, which
    // reads the mode to decide on registration and then files the graph by its stage; Bind sits
    // between because it supplies the entries.
    Stop();
    m_Graph = new DirectorGraph();
    m_Graph->SetTimeUpdateMode(GetTimeUpdateMode());
    UpdateStage();
    m_Graph->Bind(root, this, -1, playerData);
    m_Graph->Start();
}

void DirectorPlayer::Stop()
{
    if (m_Graph == nullptr)
        return;
    m_Graph->Destroy();
    m_Graph = nullptr;
}

void DirectorPlayer::UpdateStage()
{
    if (m_Graph != nullptr)
        m_Graph->SetStage(kDirectorStageUpdate);
}

void ProcessFramePass(std::vector<DirectorJobEntry>& entries)
{
    for (DirectorJobEntry& entry : entries)
        RunProcessFramePass(entry.root, entry.graph->frameData, entry.player, entry.outputPort);
}

// ---- DirectorManager ----

DirectorManager* GetDirectorManager()
{
    return gDirectorManager;
}

namespace
{
// After a scene's objects are unloaded (its handle is not needed) and on exit.
void CleanupScriptPlayablesOfManager()
{
    if (gDirectorManager != nullptr)
        gDirectorManager->CleanupScriptPlayables();
}
} // namespace

void CreateDirectorManager()
{
    if (gDirectorManager != nullptr)
        return;
    gDirectorManager = new DirectorManager();
    EngineCallbacks& callbacks = GetEngineCallbacks();
    CallbackArray::RegisterOnce(callbacks.sceneUnloaded(), &CleanupScriptPlayablesOfManager);
    CallbackArray::RegisterOnce(callbacks.beforeShutdown(), &CleanupScriptPlayablesOfManager);
}

void DestroyDirectorManager()
{
    delete gDirectorManager;
    gDirectorManager = nullptr;
}

DirectorManager::DirectorManager()
{
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.directorBeforeFixedSteps = &AdvanceFrameClocks;
    hooks.directorFixedStepBegin = &AdvanceFixedClocks;
    hooks.directorFixedUpdate = &RunStage0;
    hooks.directorAfterFixedStep = &RunStage1;
    hooks.directorAfterUpdate = &RunStage2;
    hooks.directorBeforeAnimation = &RunStage3;
    hooks.directorAfterAnimation = &RunStage4;
    hooks.directorAfterLateUpdate = &RunStage5;
    hooks.directorAfterRender = &RunStage6;
}

DirectorManager::~DirectorManager()
{
    // Pending adds must reach m_ScriptPlayables first, or the clean-up would miss them. The
    // connections pool goes after the playables have been released, and the hooks are cleared
    // because they would call into a deleted manager.
    ProcessDeferred();
    CleanupScriptPlayables();
    GetPlayableConnectionsPool().DestroyAll();
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.directorBeforeFixedSteps = nullptr;
    hooks.directorFixedStepBegin = nullptr;
    hooks.directorFixedUpdate = nullptr;
    hooks.directorAfterFixedStep = nullptr;
    hooks.directorAfterUpdate = nullptr;
    hooks.directorBeforeAnimation = nullptr;
    hooks.directorAfterAnimation = nullptr;
    hooks.directorAfterLateUpdate = nullptr;
    hooks.directorAfterRender = nullptr;
}

bool DirectorManager::IsFrameClockGraph(const DirectorGraph& graph) const
{
    return std::find(m_FrameClockGraphs.begin(), m_FrameClockGraphs.end(), &graph) != m_FrameClockGraphs.end();
}

bool DirectorManager::IsFixedClockGraph(const DirectorGraph& graph) const
{
    return std::find(m_FixedClockGraphs.begin(), m_FixedClockGraphs.end(), &graph) != m_FixedClockGraphs.end();
}

void DirectorManager::RegisterGraph(DirectorGraph& graph)
{
    (graph.stage == kDirectorStageFixedUpdate ? m_FixedClockGraphs : m_FrameClockGraphs).push_back(&graph);
    // Out-of-range stages are pulled to the nearest valid one: -3 becomes 0. UnregisterGraph
    // clamps the same way, so it looks in the same lists.
    const int32_t stage = std::clamp(graph.stage, 0, kDirectorStageCount - 1);
    for (size_t j = 0; j < graph.players.size(); ++j)
    {
        // The entry starts with the hash from Bind, so its first stage run reports a change only
        // if the topology differs from the one bound.
        const DirectorJobEntry entry{&graph, graph.players[j], graph.outputPorts[j], graph.roots[j],
                                     graph.topologyHashes[j]};
        (graph.frameData.canProcessInJob ? m_Parallel[stage] : m_Serial[stage]).push_back(entry);
        std::vector<DirectorStageCallbackRequest> requests;
        graph.players[j]->GetStageCallbacks(requests);
        for (const DirectorStageCallbackRequest& request : requests)
        {
            const int32_t s = std::clamp(request.stage, 0, kDirectorStageCount - 1);
            // Players asking for the same function in a stage share one record, so the function is
            // called once with all their entries.
            auto it = std::find_if(m_Callbacks[s].begin(), m_Callbacks[s].end(),
                                   [&](const StageCallback& c) { return c.function == request.function; });
            if (it == m_Callbacks[s].end())
            {
                m_Callbacks[s].push_back({request.function, {}});
                it = m_Callbacks[s].end() - 1;
            }
            it->entries.push_back({&graph, graph.players[j], graph.outputPorts[j], graph.roots[j], 0});
        }
    }
}

void DirectorManager::UnregisterGraph(DirectorGraph& graph)
{
    bool found = false;
    for (std::vector<DirectorGraph*>* list : {&m_FrameClockGraphs, &m_FixedClockGraphs})
        for (size_t i = 0; i < list->size(); ++i)
            if ((*list)[i] == &graph)
            {
                SwapRemove(*list, i);
                found = true;
                break;
            }
    if (!found)
        return;
    auto ofGraph = [&](const DirectorJobEntry& e) { return e.graph == &graph; };
    const int32_t stage = std::clamp(graph.stage, 0, kDirectorStageCount - 1);
    RemoveEntries(m_Parallel[stage], ofGraph);
    RemoveEntries(m_Serial[stage], ofGraph);
    // All stages are searched, since a callback request names its own stage, which need not be the
    // graph's. Records whose last entry goes stay in place.
    for (auto& callbacks : m_Callbacks)
        for (StageCallback& callback : callbacks)
            RemoveEntries(callback.entries, ofGraph);
}

void DirectorManager::RemovePlayer(DirectorPlayer& player)
{
    // Collected first because UnregisterGraph edits the list being walked. Graphs with several
    // players are left alone.
    std::vector<DirectorGraph*> owned;
    for (DirectorGraph* graph : m_FrameClockGraphs)
        if (graph->players.size() == 1 && graph->players[0] == &player)
            owned.push_back(graph);
    for (DirectorGraph* graph : owned)
        UnregisterGraph(*graph);
}

void DirectorManager::QueueGraphRemoval(DirectorGraph& graph)
{
    // Stop followed by Destroy queues the same graph twice; a duplicate would be deleted twice.
    if (std::find(m_PendingRemovals.begin(), m_PendingRemovals.end(), &graph) == m_PendingRemovals.end())
        m_PendingRemovals.push_back(&graph);
}

void DirectorManager::QueuePlayableAdd(Playable& playable)
{
    m_PendingAdds.push_back(&playable);
}

void DirectorManager::QueuePlayableDestroy(Playable& playable)
{
    // The script object no longer reaches its node.
    if (auto* script = reinterpret_cast<NuvraEngine::Experimental::Director::Playable*>(
            Playable::GetScriptObject(&playable)))
        script->SetNativePtr(nullptr);
    m_PendingDestroys.push_back(&playable);
}

void DirectorManager::ProcessDeferred()
{
    // Swapped out so that anything queued for removal while this runs lands in a fresh list for
    // the next round.
    std::vector<DirectorGraph*> removals;
    removals.swap(m_PendingRemovals);
    for (DirectorGraph* graph : removals)
    {
        UnregisterGraph(*graph);
        if (graph->deletionRequested)
            delete graph;
    }
    // Adds go before destroys: a playable queued for both in one round is then found in
    // m_ScriptPlayables and taken out. The other way round, its deleted pointer would be entered
    // there.
    for (Playable* playable : m_PendingAdds)
        m_ScriptPlayables.push_back(playable);
    m_PendingAdds.clear();
    std::vector<Playable*> destroys;
    destroys.swap(m_PendingDestroys);
    for (Playable* playable : destroys)
    {
        auto it = std::find(m_ScriptPlayables.begin(), m_ScriptPlayables.end(), playable);
        if (it != m_ScriptPlayables.end())
            SwapRemove(m_ScriptPlayables, size_t(it - m_ScriptPlayables.begin()));
        playable->ReleaseResources();
        delete playable;
    }
}

void DirectorManager::CleanupScriptPlayables()
{
    m_ScriptClassMap.clear();
    m_ScriptCallbacks.clear();
    std::vector<Playable*> playables;
    playables.swap(m_ScriptPlayables);
    for (Playable* playable : playables)
        QueuePlayableDestroy(*playable);
    ProcessDeferred();
}

int16_t DirectorManager::GetScriptCallbackIndex(ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return -1;
    auto found = m_ScriptClassMap.find(klass);
    if (found != m_ScriptClassMap.end())
        return found->second;
    // Methods of the class and its bases count; the script base class's own do not.
    const ScriptingClassPtr base = GetScriptPlayableBaseClass();
    // Climbs from the class towards its bases, so the most derived override wins, and searches one
    // class at a time so that it can stop before the script base class.
    auto find = [&](const char* name) -> ScriptingMethodPtr
    {
        for (ScriptingClassPtr c = klass; c != nullptr && c != base; c = GetScriptingClassParent(c))
            if (ScriptingMethodPtr method = FindScriptingMethod(c, name, -1, kScriptingMethodOwnClassOnly))
                return method;
        return nullptr;
    };
    ScriptPlayableCallbacks entry;
    entry.prepareFrame = find("PrepareFrame");
    entry.processFrame = find("ProcessFrame");
    entry.setTime = find("OnSetTime");
    entry.setPlayState = find("OnSetPlayState");
    int16_t index = -1;
    if ((entry.prepareFrame != nullptr || entry.processFrame != nullptr || entry.setTime != nullptr ||
         entry.setPlayState != nullptr) &&
        m_ScriptCallbacks.size() < size_t(INT16_MAX))
    {
        m_ScriptCallbacks.push_back(entry);
        // Taken after the push, so indices start at 1: the first class gets 1 and is stored at
        // position 0. GetScriptCallbacks undoes the shift.
        index = int16_t(m_ScriptCallbacks.size());
    }
    m_ScriptClassMap.emplace(klass, index);
    return index;
}

const ScriptPlayableCallbacks* DirectorManager::GetScriptCallbacks(int16_t index) const
{
    if (index < 1 || size_t(index) > m_ScriptCallbacks.size())
        return nullptr;
    return &m_ScriptCallbacks[size_t(index) - 1];
}

void DirectorManager::ProcessGraphEntry(DirectorJobEntry& entry)
{
    FinishGraphEntry(entry, entry.graph->ComputeTopology(entry.root));
}

void DirectorManager::FinishGraphEntry(DirectorJobEntry& entry, uint64_t hash)
{
    // An unchanged hash ends the work here. Otherwise the graph is flagged, its player told, and
    // the new hash becomes the baseline, so one change is reported once.
    if (hash == entry.topologyHash)
        return;
    entry.graph->frameData.flags |= 1u;
    entry.player->OnGraphTopologyChanged(entry.graph->frameData, entry.root, entry.outputPort);
    entry.topologyHash = hash;
}

namespace
{
// A stage's parallel entries, the hash of each entry's pass and whether a job ran it (1) or left
// it to the main thread (0); the two lists live for the stage's call, under the temporary label.
struct PreparedEntries
{
    std::vector<DirectorJobEntry>* entries;
    std::vector<uint64_t, EngineStlAllocator<uint64_t, kMemTempAlloc>> hashes;
    // One byte per entry rather than a packed bool, so jobs that finish side by side write to
    // separate memory.
    std::vector<uint8_t, EngineStlAllocator<uint8_t, kMemTempAlloc>> inJob;
};
} // namespace

void DirectorManager::PrepareEntryJob(void* stage, unsigned index)
{
    auto& prepared = *static_cast<PreparedEntries*>(stage);
    DirectorJobEntry& entry = (*prepared.entries)[index];
    // A graph of several players is prepared from each of their entries: those stay in order on
    // the main thread, as does every player that asks for it.
    const bool inJob = entry.graph->players.size() == 1 && entry.player->PreparesInJob();
    prepared.inJob[index] = inJob ? 1 : 0;
    if (inJob)
        prepared.hashes[index] = entry.graph->ComputeTopology(entry.root);
}

void DirectorManager::RunStage(int32_t stage)
{
    if (stage < 0 || stage >= kDirectorStageCount)
        return;
    ProcessDeferred();
    // The parallel list's passes run as jobs while the serial list's run here; what a changed
    // topology calls follows on this thread, in list order.
    std::vector<DirectorJobEntry>& parallel = m_Parallel[stage];
    JobFence fence;
    // A single entry runs directly, as there is nothing to spread. The order differs between the
    // two ways: without jobs the whole parallel list goes before the serial one, while with jobs
    // the parallel entries left to this thread come after it.
    const bool jobs = GetJobScheduler() != nullptr && parallel.size() > 1;
    PreparedEntries prepared{&parallel, {}, {}};
    if (jobs)
    {
        prepared.hashes.assign(parallel.size(), 0);
        prepared.inJob.assign(parallel.size(), 0);
        ScheduleJobForEach(fence, &DirectorManager::PrepareEntryJob, &prepared, int(parallel.size()));
    }
    else
        for (DirectorJobEntry& entry : parallel)
            ProcessGraphEntry(entry);
    for (DirectorJobEntry& entry : m_Serial[stage])
        ProcessGraphEntry(entry);
    if (jobs)
    {
        // The jobs read and write the local prepared, so they must be done before its results are
        // used or it goes out of scope.
        SyncFence(fence);
        for (size_t i = 0; i < parallel.size(); ++i)
        {
            if (prepared.inJob[i] != 0)
                FinishGraphEntry(parallel[i], prepared.hashes[i]);
            else
                ProcessGraphEntry(parallel[i]);
        }
    }
    // Runs after the stage's prepare passes. A record whose entries have all been removed is still
    // called, with an empty list.
    for (size_t i = 0; i < m_Callbacks[stage].size(); ++i)
        m_Callbacks[stage][i].function(m_Callbacks[stage][i].entries);
}

void DirectorManager::AdvanceFrameClockGraphs()
{
    GetPlayableConnectionsPool().Refill();
    if (m_FrameClockGraphs.empty())
        return;
    Nuvra::TimeManager* time = Nuvra::GetTimeManagerPtr();
    const float scaled = time != nullptr ? time->GetDeltaTime() : 0.0f;
    const float unscaled = time != nullptr ? float(time->GetUnscaledDeltaTime()) : 0.0f;
    // Mode 0 counts as scaled. A mode that is neither scaled nor unscaled advances by 0, which
    // leaves the time alone but still raises the update ID.
    for (DirectorGraph* graph : m_FrameClockGraphs)
        graph->Advance(graph->timeUpdateMode == 0 || graph->timeUpdateMode == kTimeUpdateScaled ? scaled
                       : graph->timeUpdateMode == kTimeUpdateUnscaled                         ? unscaled
                                                                                               : 0.0f);
}

void DirectorManager::AdvanceFixedClockGraphs()
{
    if (m_FixedClockGraphs.empty())
        return;
    Nuvra::TimeManager* time = Nuvra::GetTimeManagerPtr();
    const float delta = time != nullptr ? time->GetFixedDeltaTime() : 0.0f;
    // The fixed delta applies whatever the graph's timeUpdateMode is.
    for (DirectorGraph* graph : m_FixedClockGraphs)
        graph->Advance(delta);
}
