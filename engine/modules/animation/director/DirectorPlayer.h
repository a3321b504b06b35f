// `DirectorPlayer` (class 320 "DirectorPlayer", base Behaviour, abstract): a behaviour that plays
// one playable graph. Play binds a root playable into a new `DirectorGraph` (its clock and
// bindings) that the process-wide `DirectorManager` advances and processes at one of seven
// stages of the player loop; Play on a playing player replaces its graph (the old one is removed
// and deleted at the next stage run). The manager advances the clocks (scaled or unscaled frame
// delta by the graph's time update mode 0-2, the fixed delta for stage-0 graphs; mode 3 is never
// registered and moves only by its owner's `Advance`), runs the PrepareFrame pass of every graph,
// tells a player when its graph's topology changed, and calls the stage callbacks players ask for.
//
// Bind reports "The playable you are trying to bind is null." and "The player you are trying to
// bind is null." as errors. Graph passes of graphs without script nodes run in the same order on
// the main thread (their results do not depend on the thread). Script playables (nodes with a
// script class) are pinned and listed here; the manager keeps one table of script callbacks per
// script playable class.
// Main thread.
#pragma once

#include "engine/core/Objects/Behaviour.h"
#include "engine/modules/animation/director/Playable.h"

#include <cstdint>
#include <map>
#include <vector>

class DirectorGraph;
class DirectorPlayer;

struct DirectorJobEntry
{
    DirectorGraph* graph = nullptr;
    DirectorPlayer* player = nullptr;
    int32_t outputPort = 0;
    Playable* root = nullptr;
    uint64_t topologyHash = 0;
};

using DirectorStageFunction = void (*)(std::vector<DirectorJobEntry>& entries);

struct DirectorStageCallbackRequest
{
    DirectorStageFunction function;
    int32_t stage;
};

enum DirectorStage : int32_t
{
    kDirectorStageFixedUpdate = 0,
    kDirectorStageAfterPhysics = 1,
    kDirectorStageUpdate = 2,
    kDirectorStageBeforeAnimation = 3,
    kDirectorStageAfterAnimation = 4,
    kDirectorStageLateUpdate = 5,
    kDirectorStageAfterRender = 6,
    kDirectorStageCount = 7,
};

enum TimeUpdateMode : int32_t
{
    kTimeUpdateScaled = 1,
    kTimeUpdateUnscaled = 2,
    kTimeUpdateManual = 3,
};

class DirectorGraph
{
public:
    void Bind(Playable* root, DirectorPlayer* player, int32_t outputPort, ScriptingObjectPtr playerData);
    void Start();
    void Stop();
    // Requests deletion (done when the removal is processed) and stops.
    void Destroy();
    void Advance(float delta);
    void SetTime(double time);
    double GetTime() const { return frameData.time; }
    void SetTimeUpdateMode(int32_t mode);
    // Only before the graph is started.
    void SetStage(int32_t stage);
    uint64_t ComputeTopology(Playable* root);

    int32_t timeUpdateMode = 0;
    std::vector<DirectorPlayer*> players;
    std::vector<Playable*> roots;
    std::vector<uint64_t> topologyHashes;
    std::vector<int32_t> outputPorts;
    FrameData frameData;
    int32_t stage = kDirectorStageUpdate;
    bool started = false;
    bool deletionRequested = false;
    uint32_t playerDataPin = 0;
};

class DirectorPlayer : public Nuvra::Behaviour
{
public:
    static constexpr int32_t kClassID = 320;

    DirectorPlayer(MemLabel label, ObjectCreationMode mode);
    ~DirectorPlayer() override;

    int32_t GetClassID() const override { return kClassID; }
    void CleanupBeforeDestroy() override;
    void AddToManager() override {}
    void RemoveFromManager() override {}

    // ---- Virtual operations, in this order ----
    virtual void GetStageCallbacks(std::vector<DirectorStageCallbackRequest>& out);
    virtual void OnGraphTopologyChanged(FrameData& frame, Playable* root, int32_t outputPort);
    virtual void OnFurtherHook() {}
    virtual int32_t GetTimeUpdateMode() const { return kTimeUpdateScaled; }
    virtual void SetTime(double time);
    virtual double GetTime() const;
    virtual void Play(Playable* root, ScriptingObjectPtr playerData);
    virtual void Stop();
    virtual void UpdateStage();
    // Whether the PrepareFrame pass of this player's graph may run on a job worker (its nodes
    // already allow it): false where the pass may call scripts or rebuild shared data.
    virtual bool PreparesInJob() const { return true; }

    DirectorGraph* GetGraph() const { return m_Graph; }

    static void RegisterClassRecord();

private:
    DirectorGraph* m_Graph = nullptr;
};

// The base player's stage-2 callback: the ProcessFrame pass of every entry.
void ProcessFramePass(std::vector<DirectorJobEntry>& entries);

// The script methods of one script playable class: "PrepareFrame", "ProcessFrame", "OnSetTime",
// "OnSetPlayState" (null where the class and its bases below the script base "Playable" define
// none).
struct ScriptPlayableCallbacks
{
    ScriptingMethodPtr prepareFrame = nullptr;
    ScriptingMethodPtr processFrame = nullptr;
    ScriptingMethodPtr setTime = nullptr;
    ScriptingMethodPtr setPlayState = nullptr;
};

class DirectorManager
{
public:
    // Installs the nine player-loop hooks.
    DirectorManager();
    ~DirectorManager();

    void RegisterGraph(DirectorGraph& graph);
    void UnregisterGraph(DirectorGraph& graph);
    void RemovePlayer(DirectorPlayer& player);
    void RunStage(int32_t stage);
    void AdvanceFrameClockGraphs();
    void AdvanceFixedClockGraphs();
    void QueueGraphRemoval(DirectorGraph& graph);
    void QueuePlayableAdd(Playable& playable);
    void QueuePlayableDestroy(Playable& playable);
    // Clears the class table, then queues every script playable for destruction and runs the queue.
    void CleanupScriptPlayables();
    // The 1-based callback entry of a script playable class, found once per class; -1 for a class
    // with none of the four methods.
    int16_t GetScriptCallbackIndex(ScriptingClassPtr klass);
    // Null outside [1, entry count].
    const ScriptPlayableCallbacks* GetScriptCallbacks(int16_t index) const;

    const std::vector<DirectorJobEntry>& GetStageList(int32_t stage, bool parallel) const
    {
        return parallel ? m_Parallel[stage] : m_Serial[stage];
    }
    size_t GetStageCallbackCount(int32_t stage) const { return m_Callbacks[stage].size(); }
    const std::vector<DirectorJobEntry>& GetStageCallbackEntries(int32_t stage, size_t index) const
    {
        return m_Callbacks[stage][index].entries;
    }
    bool IsFrameClockGraph(const DirectorGraph& graph) const;
    bool IsFixedClockGraph(const DirectorGraph& graph) const;
    size_t GetScriptPlayableCount() const { return m_ScriptPlayables.size(); }

private:
    struct StageCallback
    {
        DirectorStageFunction function;
        std::vector<DirectorJobEntry> entries;
    };
    void ProcessDeferred();
    static void ProcessGraphEntry(DirectorJobEntry& entry);
    // What follows the PrepareFrame pass of an entry, given the pass's hash.
    static void FinishGraphEntry(DirectorJobEntry& entry, uint64_t hash);
    // The PrepareFrame pass of parallel entry `index` of a stage, as one iteration of a job.
    static void PrepareEntryJob(void* stage, unsigned index);

    std::vector<DirectorJobEntry> m_Parallel[kDirectorStageCount];
    std::vector<DirectorJobEntry> m_Serial[kDirectorStageCount];
    std::vector<StageCallback> m_Callbacks[kDirectorStageCount];
    std::vector<DirectorGraph*> m_FrameClockGraphs;
    std::vector<DirectorGraph*> m_FixedClockGraphs;
    std::vector<Playable*> m_ScriptPlayables;
    std::map<ScriptingClassPtr, int16_t> m_ScriptClassMap;
    std::vector<ScriptPlayableCallbacks> m_ScriptCallbacks;
    std::vector<DirectorGraph*> m_PendingRemovals;
    std::vector<Playable*> m_PendingAdds;
    std::vector<Playable*> m_PendingDestroys;
};

// The manager; created with the runtime statics (null outside their lifetime).
DirectorManager* GetDirectorManager();
void CreateDirectorManager();
void DestroyDirectorManager();
