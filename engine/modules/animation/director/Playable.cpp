/*
 * Implements the nodes of a playable graph: their pooled connection records, their calls into
 * script methods, their linking, and the recursive walk behind the frame passes. A node takes a
 * record from the pool when constructed, may swap it for a larger one as inputs are added, and
 * gives it back when destroyed. Time and play state pass from a node to its inputs by direct
 * recursion, while the two frame passes share one visitor that multiplies weights on the way down.
 * Script methods are found through a callback index, where 0 means not resolved yet and -1 means
 * none.
 */
#include "engine/modules/animation/director/Playable.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/modules/animation/director/DirectorPlayer.h"
#include "engine/scripting/ManagedHandle.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/api/animation/Playable.h"

#include <cstdio>

PlayableConnectionsPool& GetPlayableConnectionsPool()
{
    static PlayableConnectionsPool pool;
    return pool;
}

// Size class c reserves 4 << c ports in each direction, so class 0 holds 4 and class 2 holds 16.
// m_Created counts the records made per class and is the base that Refill grows from.
PlayableConnections* PlayableConnectionsPool::Create(uint32_t sizeClass)
{
    auto* record = new PlayableConnections();
    record->sizeClass = sizeClass;
    record->capacity = size_t(4) << sizeClass;
    record->inputs.reserve(size_t(4) << sizeClass);
    record->outputs.reserve(size_t(4) << sizeClass);
    m_Created[sizeClass].fetch_add(1);
    return record;
}

PlayableConnections* PlayableConnectionsPool::Take(uint32_t sizeClass)
{
    PlayableConnections* record = nullptr;
    {
        // The lock covers only the stack access; on a miss the new record is allocated after the
        // lock is released.
        Mutex::AutoLock lock(m_FreeLock);
        if (!m_Free[sizeClass].empty())
        {
            record = m_Free[sizeClass].back();
            m_Free[sizeClass].pop_back();
        }
    }
    if (record == nullptr)
    {
        record = Create(sizeClass);
        // An empty stack arms Refill, which otherwise returns at once.
        m_RefillNeeded.store(1);
    }
    m_InUse[sizeClass].fetch_add(1);
    // Return leaves the old links in the record, so they are wiped here; clear keeps the reserved
    // storage.
    record->inputs.clear();
    record->outputs.clear();
    return record;
}

void PlayableConnectionsPool::Return(PlayableConnections* record)
{
    if (record == nullptr)
        return;
    m_InUse[record->sizeClass].fetch_sub(1);
    Mutex::AutoLock lock(m_FreeLock);
    m_Free[record->sizeClass].push_back(record);
}

// Returns the record to use from now on. The caller must store it, because the old one may already
// be back on a free stack. The last size class has no larger one, so its record doubles its
// capacity in place.
PlayableConnections* PlayableConnectionsPool::Grow(PlayableConnections* record)
{
    if (record->sizeClass + 1 >= kClassCount)
    {
        record->capacity *= 2;
        record->inputs.reserve(record->capacity);
        record->outputs.reserve(record->capacity);
        return record;
    }
    PlayableConnections* larger = Take(record->sizeClass + 1);
    // The links are copied before Return, since a later Take may hand out the old record and clear
    // it.
    larger->inputs = record->inputs;
    larger->outputs = record->outputs;
    Return(record);
    return larger;
}

void PlayableConnectionsPool::Refill()
{
    if (m_RefillNeeded.load() == 0)
        return;
    for (uint32_t c = 0; c < kClassCount; ++c)
    {
        const uint32_t created = m_Created[c].load();
        // Only classes that have been used and have run dry are topped up.
        if (created == 0 || !m_Free[c].empty())
            continue;
        // The count is fixed before the loop because Create raises m_Created. The fraction is
        // dropped: with a factor of 0.5, 3 created records would add 1.
        const uint32_t count = uint32_t(float(created) * m_GrowthFactor);
        for (uint32_t i = 0; i < count; ++i)
            m_Free[c].push_back(Create(c));
    }
    m_RefillNeeded.store(0);
}

// Deletes what lies on the free stacks; a record still held by a playable is not reached.
void PlayableConnectionsPool::DestroyAll()
{
    for (auto& stack : m_Free)
    {
        for (PlayableConnections* record : stack)
            delete record;
        stack.clear();
    }
}

namespace
{
// The base class itself counts as a script playable class. If the base class is not found, the
// answer is false for every class.
bool IsScriptPlayableClass(ScriptingClassPtr klass)
{
    const ScriptingClassPtr base = GetScriptPlayableBaseClass();
    return base != nullptr && (klass == base || IsScriptingSubclassOf(klass, base));
}

// The player data is not part of this struct; ProcessFrame passes it as a separate argument.
NuvraEngine::Experimental::Director::FrameData ScriptFrameData(const FrameData& frame)
{
    NuvraEngine::Experimental::Director::FrameData data;
    data.m_UpdateId = frame.updateId;
    data.m_Time = frame.time;
    data.m_LastTime = frame.previousTime;
    data.m_TimeScale = frame.timeScale;
    return data;
}
} // namespace

ScriptingClassPtr GetScriptPlayableBaseClass()
{
    return GetScriptingClass(OpenScriptingImage("NuvraEngine"), "NuvraEngine.Experimental.Director", "Playable");
}

Playable::Playable(ScriptingClassPtr scriptClass)
{
    m_Connections = GetPlayableConnectionsPool().Take(0);
    // Output port 0 must be made here, because SetOutput fills existing ports and never adds one.
    m_Connections->outputs.push_back(PlayableConnection{0.0f, nullptr});
    if (scriptClass == nullptr)
        return;
    m_ScriptObject = CreateScriptingObject(scriptClass);
    CallDefaultConstructor(m_ScriptObject);
    if (m_ScriptObject == nullptr)
        return;
    // The cast is valid only for classes built on the script base, hence the check. The script
    // constructor has already run, so it cannot rely on the native pointer.
    if (IsScriptPlayableClass(scriptClass))
        reinterpret_cast<NuvraEngine::Experimental::Director::Playable*>(m_ScriptObject)->SetNativePtr(this);
    // The pin keeps the script object in place for m_ScriptObject. ReleaseResources gives it up;
    // the destructor does not.
    m_ScriptPin = ManagedHandle::Acquire(m_ScriptObject);
    DirectorManager* manager = GetDirectorManager();
    if (manager != nullptr)
        manager->QueuePlayableAdd(*this);
    // Without a manager the entry is resolved from the object's class at the first ProcessFrame.
    m_CallbackIndex = manager != nullptr ? manager->GetScriptCallbackIndex(scriptClass) : 0;
}

// Gives null for an unresolved index (0), for a class without callbacks (-1) and when there is no
// manager, so callers need one null test.
const ScriptPlayableCallbacks* Playable::ScriptCallbacks() const
{
    if (m_CallbackIndex < 1 || m_ScriptObject == nullptr)
        return nullptr;
    const DirectorManager* manager = GetDirectorManager();
    return manager != nullptr ? manager->GetScriptCallbacks(m_CallbackIndex) : nullptr;
}

Playable::~Playable()
{
    GetPlayableConnectionsPool().Return(m_Connections);
}

void Playable::ReleaseResources()
{
    if (m_ScriptPin != 0)
        ManagedHandle::Release(m_ScriptPin);
    // Zeroing the pin keeps a second call from releasing it twice.
    m_ScriptPin = 0;
}

void Playable::PrepareFrame(const FrameData& frame)
{
    // Index 0 is not resolved here, so such a node gets no script PrepareFrame until ProcessFrame
    // has looked it up.
    const ScriptPlayableCallbacks* callbacks = ScriptCallbacks();
    if (callbacks == nullptr || callbacks->prepareFrame == nullptr)
        return;
    NuvraEngine::Experimental::Director::FrameData data = ScriptFrameData(frame);
    ScriptingInvocation call(callbacks->prepareFrame);
    call.object = m_ScriptObject;
    call.AddStruct(&data);
    ScriptingExceptionPtr exception = nullptr;
    call.Invoke(&exception);
}

void Playable::ProcessFrame(int32_t, const FrameData& frame, DirectorPlayer*, uintptr_t)
{
    // The lookup gives a positive index or -1, never 0, so it is not repeated once a manager has
    // answered.
    if (m_CallbackIndex == 0 && m_ScriptObject != nullptr)
        if (DirectorManager* manager = GetDirectorManager())
            m_CallbackIndex = manager->GetScriptCallbackIndex(GetScriptingObjectClass(m_ScriptObject));
    const ScriptPlayableCallbacks* callbacks = ScriptCallbacks();
    if (callbacks == nullptr || callbacks->processFrame == nullptr)
        return;
    NuvraEngine::Experimental::Director::FrameData data = ScriptFrameData(frame);
    ScriptingInvocation call(callbacks->processFrame);
    call.object = m_ScriptObject;
    call.AddStruct(&data);
    call.AddObject(frame.playerData);
    ScriptingExceptionPtr exception = nullptr;
    call.Invoke(&exception);
}

void Playable::SetTime(double time)
{
    // A node with a callback entry but no time method returns here, and its inputs are not told.
    // With the method, the script is called first and the inputs follow; without an entry, the
    // time goes straight to the inputs.
    if (m_CallbackIndex >= 1)
    {
        const ScriptPlayableCallbacks* callbacks = ScriptCallbacks();
        if (callbacks == nullptr || callbacks->setTime == nullptr)
            return;
        ScriptingInvocation call(callbacks->setTime);
        call.object = m_ScriptObject;
        call.AddFloat(float(time));
        ScriptingExceptionPtr exception = nullptr;
        call.Invoke(&exception);
    }
    for (const PlayableConnection& input : m_Connections->inputs)
        if (input.playable != nullptr)
            input.playable->SetTime(time);
}

void Playable::SetPlayState(int32_t state)
{
    // Stored first, so the node's own state changes even when the missing script method below ends
    // the call early. The walk reads this state to choose inputs.
    m_PlayState = state;
    if (m_CallbackIndex >= 1)
    {
        const ScriptPlayableCallbacks* callbacks = ScriptCallbacks();
        if (callbacks == nullptr || callbacks->setPlayState == nullptr)
            return;
        ScriptingInvocation call(callbacks->setPlayState);
        call.object = m_ScriptObject;
        call.AddInt(state);
        ScriptingExceptionPtr exception = nullptr;
        call.Invoke(&exception);
    }
    for (const PlayableConnection& input : m_Connections->inputs)
        if (input.playable != nullptr)
            input.playable->SetPlayState(state);
}

void Playable::ForwardToInputs(uintptr_t a, uintptr_t b)
{
    for (const PlayableConnection& input : m_Connections->inputs)
        if (input.playable != nullptr)
            input.playable->ForwardToInputs(a, b);
}

// Index -1 appends a port with weight 1; a valid index replaces the playable and keeps the port's
// weight. Other indexes return false without a message.
bool Playable::SetInput(Playable* input, int32_t index)
{
    std::vector<PlayableConnection>& inputs = m_Connections->inputs;
    if (index == -1)
    {
        // Grows one port early: with capacity 4, adding the fourth input (3 + 1 >= 4) already
        // moves to the next class.
        if (inputs.size() + 1 >= m_Connections->capacity)
            m_Connections = GetPlayableConnectionsPool().Grow(m_Connections);
        // Goes through m_Connections again because Grow may have replaced the record that `inputs`
        // refers to.
        m_Connections->inputs.push_back(PlayableConnection{1.0f, input});
        return true;
    }
    if (index >= 0 && size_t(index) < inputs.size())
    {
        if (inputs[size_t(index)].playable == kPlayerOutputMarker)
            return false;
        inputs[size_t(index)].playable = input;
        return true;
    }
    return false;
}

bool Playable::SetOutput(Playable* output, int32_t index)
{
    if (index == -1)
        index = 0;
    std::vector<PlayableConnection>& outputs = m_Connections->outputs;
    // Must come before the cast to size_t, which would turn a negative index into a huge one and
    // report a missing port.
    if (index < -1)
        return false;
    if (size_t(index) >= outputs.size())
    {
        ReportEngineMessage("attempting to explicitely set an output connection to a non-existing port", 0, "", 0,
                            kLogError);
        return false;
    }
    PlayableConnection& port = outputs[size_t(index)];
    // A port holding a real playable is never overwritten, not even with null; it must be
    // disconnected first.
    if (port.playable == nullptr || port.playable == kPlayerOutputMarker)
    {
        port.playable = output;
        return true;
    }
    char message[256];
    snprintf(message, sizeof(message),
             "Cannot connect output %d, it is already connected, the tree topology will be invalid. Disconnect it "
             "first",
             index);
    ReportEngineMessage(message, 0, "", 0, kLogError);
    return false;
}

// The destination is linked first, so if it refuses, the source is left untouched. With a null or
// marker destination only the source's output is written, and with a null source only the
// destination's input.
bool Playable::Connect(Playable* source, Playable* destination, int32_t sourceOutputIndex,
                       int32_t destinationInputIndex)
{
    if (destination != nullptr && destination != kPlayerOutputMarker &&
        !destination->SetInput(source, destinationInputIndex))
        return false;
    if (source != nullptr && !source->SetOutput(destination, sourceOutputIndex))
        return false;
    return true;
}

void Playable::DisconnectInput(int32_t index)
{
    std::vector<PlayableConnection>& inputs = m_Connections->inputs;
    if (index < 0 || size_t(index) >= inputs.size())
    {
        char message[128];
        snprintf(message, sizeof(message), "Attempt to disconnect invalid input (%d)", index);
        ReportEngineMessage(message, 0, "", 0, kLogError);
        return;
    }
    Playable* input = inputs[size_t(index)].playable;
    if (input != nullptr && input != kPlayerOutputMarker && !input->m_Connections->outputs.empty())
        input->m_Connections->outputs[0].playable = nullptr;
    // The port is emptied but not erased, so the inputs after it keep their indexes and its weight
    // stays.
    inputs[size_t(index)].playable = nullptr;
}

void Playable::SetInputWeight(int32_t index, float weight)
{
    if (weight < 0.0f || index < 0 || size_t(index) >= m_Connections->inputs.size())
        return;
    m_Connections->inputs[size_t(index)].weight = weight;
}

// -1 marks an invalid index; SetInputWeight refuses negative weights, so it cannot store that
// value.
float Playable::GetInputWeight(int32_t index) const
{
    if (index < 0 || size_t(index) >= m_Connections->inputs.size())
        return -1.0f;
    return m_Connections->inputs[size_t(index)].weight;
}

ScriptingObjectPtr Playable::GetScriptObject(const Playable* playable)
{
    // The marker is a sentinel, not a real playable, and must not be dereferenced.
    return playable != nullptr && playable != kPlayerOutputMarker ? playable->m_ScriptObject : nullptr;
}

namespace
{
uint64_t RotateLeft(uint64_t value, uint32_t count)
{
    // A count of 64 becomes 0, which is returned unshifted because shifting a 64-bit value by 64
    // is undefined.
    count &= 63;
    return count == 0 ? value : (value << count) | (value >> (64 - count));
}
} // namespace

// Visits a node before its inputs. `weight` is the product of the port weights from the root:
// ports of 0.5 and 0.5 give 0.25. A null parent marks the root and resets the hash and the job
// flag, so nested calls must pass their parent.
void VisitPlayableGraph(PlayableVisitor& visitor, void* context, Playable* node, Playable* parent, uintptr_t e1,
                        uintptr_t e2, uintptr_t e3, float weight)
{
    if (node == nullptr || node == kPlayerOutputMarker)
        return;
    if (parent == nullptr)
    {
        visitor.topologyHash = 0;
        visitor.canProcessInJob = true;
    }
    // Once one node refuses, the flag stays false. It is tested before the weight, so a node of
    // weight 0 can also refuse.
    if (visitor.canProcessInJob)
        visitor.canProcessInJob = node->CanProcessInJob();
    if (weight > 0.0f)
        visitor.callback(context, node, parent, e1, e2, e3);
    for (size_t k = 0; k < node->GetInputs().size(); ++k)
    {
        // The port is copied and the input list fetched anew each time, because a callback further
        // down may change the connections and replace the record.
        const PlayableConnection port = node->GetInputs()[k];
        const uint64_t address = uint64_t(reinterpret_cast<uintptr_t>(port.playable));
        // The rotation by port position makes swapping two different inputs change the hash. Ports
        // that are not followed are hashed too, but weights are not, so a weight change alters the
        // hash only through which nodes are visited.
        visitor.topologyHash ^= RotateLeft(address * Playable::kTopologyHashMultiplier, uint32_t(k + 1));
        // With visitPlayingInputs, a playing input is walked even at weight 0: its callback is
        // skipped, but its subtree still counts in the hash and the job flag. Otherwise the port
        // weight must be above 0.
        if (port.playable != nullptr && port.playable != kPlayerOutputMarker &&
            port.playable->GetPlayState() == kPlayStatePlaying && visitor.visitPlayingInputs)
            VisitPlayableGraph(visitor, context, port.playable, node, e1, e2, e3, weight * port.weight);
        else if (port.weight > 0.0f)
            VisitPlayableGraph(visitor, context, port.playable, node, e1, e2, e3, weight * port.weight);
    }
}

// The returned hash lets the caller detect a changed topology; canProcessInJob is true only if
// every visited node allows it.
uint64_t RunPrepareFramePass(Playable* root, FrameData& frame, bool& canProcessInJob)
{
    PlayableVisitor visitor;
    visitor.visitPlayingInputs = true;
    visitor.callback = [](void* context, Playable* node, Playable*, uintptr_t, uintptr_t, uintptr_t)
    { node->PrepareFrame(*static_cast<const FrameData*>(context)); };
    VisitPlayableGraph(visitor, &frame, root, nullptr, 0, 0, 0, 1.0f);
    canProcessInJob = visitor.canProcessInJob;
    return visitor.topologyHash;
}

void RunProcessFramePass(Playable* root, FrameData& frame, DirectorPlayer* player, int32_t outputPort)
{
    PlayableVisitor visitor;
    // Inputs at weight 0 are skipped with their whole subtree, playing or not. The hash and job
    // flag of this walk are not used.
    visitor.visitPlayingInputs = false;
    visitor.callback = [](void* context, Playable* node, Playable*, uintptr_t e1, uintptr_t e2, uintptr_t e3)
    {
        node->ProcessFrame(int32_t(e2), *static_cast<const FrameData*>(context), reinterpret_cast<DirectorPlayer*>(e1),
                           e3);
    };
    VisitPlayableGraph(visitor, &frame, root, nullptr, reinterpret_cast<uintptr_t>(player), uintptr_t(outputPort), 0,
                       1.0f);
}
