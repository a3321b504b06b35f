// `Playable`: a node of a playable graph, connected output to input with a weight on every input
// connection. A director player binds a root node and walks the graph from it (the PrepareFrame
// pass over playing inputs, the ProcessFrame pass over weighted ones). Nodes are no engine
// objects: whoever creates one deletes it. Native nodes (the animator's) carry no script object
// and run no script callbacks; a node built with a script class calls that class's
// "PrepareFrame", "ProcessFrame", "OnSetTime" and "OnSetPlayState" where it defines them.
//
// Ports live in `PlayableConnections` records taken from the process's pool in five size classes
// (room for 4, 8, 16, 32, 64 ports); a node that outgrows its record moves into one of the next
// class. An output port holds the node it feeds, null when free, or `kPlayerOutputMarker` when
// bound to a director player.
//
// Port operations report misuse ("attempting to explicitely set an output connection to a
// non-existing port", "Cannot connect output %d, it is already connected, the tree topology will
// be invalid. Disconnect it first", "Attempt to disconnect invalid input (%d)") as errors and
// change nothing. Main thread, except the PrepareFrame pass of graphs without script nodes, which
// may run on a job worker.
#pragma once

#include "engine/core/Threads/Mutex.h"
#include "engine/scripting/ScriptingTypes.h"

#include <atomic>
#include <cstdint>
#include <vector>

class DirectorPlayer;
class Playable;
struct ScriptPlayableCallbacks;

// Reserved output-port value of a root bound to a player (never an address).
Playable* const kPlayerOutputMarker = reinterpret_cast<Playable*>(uintptr_t(2));

enum PlayState : int32_t
{
    kPlayStatePaused = 0,
    kPlayStatePlaying = 1,
};

struct PlayableConnection
{
    float weight = 0.0f;
    Playable* playable = nullptr;
};

struct PlayableConnections
{
    std::vector<PlayableConnection> inputs;
    std::vector<PlayableConnection> outputs;
    uint32_t sizeClass = 0;
    // Room for ports in each array: 4 << size class, doubled in place in the top class.
    size_t capacity = 4;
};

// The clock record of one director graph.
struct FrameData
{
    uint32_t updateId = 0;
    double time = 0.0;
    uint64_t frame = 0;
    uint32_t frameRate = 0;
    double previousTime = 0.0;
    uint64_t previousFrame = 0;
    uint32_t previousFrameRate = 0;
    float timeScale = 0.0f;
    uint8_t canProcessInJob = 1;
    uint32_t flags = 0;
    ScriptingObjectPtr playerData = nullptr;
};

class PlayableConnectionsPool
{
public:
    static constexpr uint32_t kClassCount = 5;

    PlayableConnections* Take(uint32_t sizeClass);
    void Return(PlayableConnections* record);
    // A record with twice the room: in the top class the same record grown in place, else the
    // ports copied into a record of the next class (the old one returned).
    PlayableConnections* Grow(PlayableConnections* record);
    // When a record had to be made on demand: every class that ran out gets as many new records as
    // it has ever created.
    void Refill();
    void DestroyAll();

    uint32_t GetCreated(uint32_t sizeClass) const { return m_Created[sizeClass]; }
    uint32_t GetInUse(uint32_t sizeClass) const { return m_InUse[sizeClass]; }
    size_t GetFree(uint32_t sizeClass) const { return m_Free[sizeClass].size(); }

private:
    PlayableConnections* Create(uint32_t sizeClass);

    float m_GrowthFactor = 1.0f;
    std::atomic<uint32_t> m_RefillNeeded{0};
    std::atomic<uint32_t> m_Created[kClassCount] = {};
    std::atomic<uint32_t> m_InUse[kClassCount] = {};
    std::vector<PlayableConnections*> m_Free[kClassCount];
    // Graphs change on job workers too (a PrepareFrame pass that builds state playables).
    Mutex m_FreeLock;
};

PlayableConnectionsPool& GetPlayableConnectionsPool();

// The script base class of script playables ("NuvraEngine.Experimental.Director.Playable"), or null
// when the scripting API does not define it.
ScriptingClassPtr GetScriptPlayableBaseClass();

class Playable
{
public:
    static constexpr uint64_t kTopologyHashMultiplier = 0x106689d45497fdb5ull;

    // Playing, one free output port, no inputs; with a script class, a pinned script object.
    explicit Playable(ScriptingClassPtr scriptClass = nullptr);
    virtual ~Playable();
    Playable(const Playable&) = delete;
    Playable& operator=(const Playable&) = delete;

    // ---- Virtual operations, in this order ----
    virtual bool CanProcessInJob() const { return m_CallbackIndex == -1; }
    virtual void PrepareFrame(const FrameData& frame);
    virtual void SetTime(double time);
    virtual double GetTime() const { return 0.0; }
    virtual void SetPlayState(int32_t state);
    virtual int32_t GetPlayState() const { return m_PlayState; }
    virtual void ForwardToInputs(uintptr_t a, uintptr_t b);
    virtual void ProcessFrame(int32_t outputPort, const FrameData& frame, DirectorPlayer* player, uintptr_t extra);
    virtual void ReleaseResources();
    virtual bool SetInput(Playable* input, int32_t index);
    virtual bool SetOutput(Playable* output, int32_t index);

    static bool Connect(Playable* source, Playable* destination, int32_t sourceOutputIndex,
                        int32_t destinationInputIndex);
    void DisconnectInput(int32_t index);
    void SetInputWeight(int32_t index, float weight);
    float GetInputWeight(int32_t index) const;
    static ScriptingObjectPtr GetScriptObject(const Playable* playable);

    const std::vector<PlayableConnection>& GetInputs() const { return m_Connections->inputs; }
    const std::vector<PlayableConnection>& GetOutputs() const { return m_Connections->outputs; }
    uint32_t GetSizeClass() const { return m_Connections->sizeClass; }
    int16_t GetCallbackIndex() const { return m_CallbackIndex; }
    // What kind of native node this is, set once by the node's constructor (0: none in particular;
    // the animation playables number their kinds from 1).
    uint8_t GetNodeKind() const { return m_NodeKind; }

protected:
    void SetNodeKind(uint8_t kind) { m_NodeKind = kind; }

private:
    // The callback entry of a script node (null for native nodes and unresolved ones).
    const ScriptPlayableCallbacks* ScriptCallbacks() const;

    ScriptingObjectPtr m_ScriptObject = nullptr;
    PlayableConnections* m_Connections = nullptr;
    int32_t m_PlayState = kPlayStatePlaying;
    int16_t m_CallbackIndex = -1;
    uint8_t m_NodeKind = 0;
    uint32_t m_ScriptPin = 0;
};

// The state of one graph walk.
struct PlayableVisitor
{
    using Callback = void (*)(void* context, Playable* node, Playable* parent, uintptr_t e1, uintptr_t e2,
                              uintptr_t e3);
    Callback callback = nullptr;
    bool canProcessInJob = true;
    uint64_t topologyHash = 0;
    bool visitPlayingInputs = false;
};

void VisitPlayableGraph(PlayableVisitor& visitor, void* context, Playable* node, Playable* parent, uintptr_t e1,
                        uintptr_t e2, uintptr_t e3, float weight);
// The PrepareFrame pass from `root` (playing inputs visited); answers the topology hash and sets
// `canProcessInJob`.
uint64_t RunPrepareFramePass(Playable* root, FrameData& frame, bool& canProcessInJob);
// The ProcessFrame pass from `root` (weighted inputs only).
void RunProcessFramePass(Playable* root, FrameData& frame, DirectorPlayer* player, int32_t outputPort);
