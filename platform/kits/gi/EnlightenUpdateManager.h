// The kit's runtime: input lights and their falloff table, systems and probe sets built from the
// precomputed data, the command queue, the GPU-texture interfaces the host implements, and the
// update manager that solves everything on the host's thread group.
//
// The solve (one `Update`): every system's input texels are lit by the lights (spot, point,
// directional; no shadowing) and by the environment (the six faces' mean colours, weighted by
// the texel's normal and its sky visibility); each texel then gathers one bounce, the form-factor
// weighted light leaving the other texels (their albedo times their direct light, plus their
// emission). Output 0 receives direct plus bounce as RGBM with a range of 5 (the texel's alpha
// holding the multiplier), output 1 the dominant incoming direction (RGB = direction x 0.5 + 0.5,
// alpha the directionality), both scaled by the indirect output scale. Probe sets then gather the
// lights, the environment and their listed system texels into first-order spherical harmonics:
// per probe 12 floats, red, green and blue in turn, each constant, x, y, z (48 bytes).
//
// Work is split into one task per system, then one per probe set, handed to the thread group's
// workers (`RunWorkerStep`); tasks write disjoint memory, so results do not depend on the number
// of workers. An update solves only after something changed (a command ran, or a full update was
// scheduled). Threads: every call except `RunWorkerStep` belongs to one host thread; the workers
// run only inside `Update`, which waits for them; commands run in queue order on that thread at
// the start of `Update` and in `FlushCommands`.
#pragma once

#include "platform/kits/gi/EnlightenData.h"
#include "platform/kits/gi/GeoBase.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <type_traits>
#include <vector>

namespace Enlighten
{
class MultithreadCpuUpdateManager;

// 16 words: word i holds, as a float, the falloff at the normalised distance kSampleDistance[i]
// (falling from 1 at word 0 to 0 at word 15). The constructor sets word 15 to 1 and the rest to
// 0; the host fills words 0 to 14 from its light falloff curve.
struct EnlightenLightFalloffTable
{
    static const float kSampleDistance[16];
    uint32_t words[16];

    EnlightenLightFalloffTable();
    float Word(int i) const;
    void SetWord(int i, float value);
    // Linear between the samples; 0 at and beyond distance 1.
    float Evaluate(float normalisedDistance) const;
};

enum InputLightType : int32_t
{
    kInputLightNone = -1,
    kInputLightSpot = 0,
    kInputLightPoint = 1,
    kInputLightDirectional = 2,
};

struct InputLight
{
    int32_t m_Type = kInputLightNone;
    int32_t m_Enabled = 1;
    float m_Position[4] = {};
    float m_Direction[4] = {}; // the way the light shines
    float m_Colour[4] = {};    // linear
    int32_t m_Reserved = 0;
    float m_Range = 0;
    float m_SpotAngle = 0;      // full cone, radians
    float m_SpotInnerAngle = 0; // full inner cone, radians
    const EnlightenLightFalloffTable* m_FalloffTable = nullptr;
};

struct SystemAlbedoData
{
    const void* m_Reserved = nullptr;
    const void* m_Albedo = nullptr;   // output size, RGBA8
    const void* m_Emission = nullptr; // output size, RGBA8 linear colour
    uint32_t m_EmissionRange = 0;     // float bits; taken for the interface
};

// A system or probe set, with the environment it sees.
class BaseSystem : public Geo::IGeoReleasable
{
public:
    const Geo::GeoGuid& GetGuid() const { return m_Guid; }
    void SetEnvironmentGuid(Geo::GeoGuid guid);
    const Geo::GeoGuid& GetEnvironmentGuid() const { return m_EnvironmentGuid; }
    bool EnvironmentChanged() const { return m_EnvironmentChanged; }
    // Buffers stay the host's; the kit reads them in later updates.
    void SetAlbedoData(SystemAlbedoData data);

protected:
    explicit BaseSystem(Geo::GeoGuid guid) : m_Guid(guid) {}
    ~BaseSystem() override = default;

    Geo::GeoGuid m_Guid;
    Geo::GeoGuid m_EnvironmentGuid;
    bool m_EnvironmentChanged = false;
    SystemAlbedoData m_AlbedoData;
    friend class MultithreadCpuUpdateManager;
};

constexpr int kSystemOutputCount = 5;

class CpuSystem : public BaseSystem
{
public:
    CpuSystem(Geo::GeoGuid guid, const SystemView& view);
    ~CpuSystem() override;
    void Release() override;

    // The output's first texel and row pitch. The stand-in's own storage (W x H x 4 bytes) unless
    // a subclass places it elsewhere; outputs 0 and 1 are prepared when the system is added.
    virtual void* PrepareOutput(int index);
    virtual void* GetOutputPointer(int index) const;
    virtual int32_t GetOutputPitch(int index) const;
    virtual void SetOutputUpdated(int index, bool value);
    // Called on the host thread after each solve that wrote outputs.
    virtual void CommitOutputs();

    const SystemView& GetView() const { return m_View; }
    // Exitant light per input texel (RGB) of the last solve, for probes.
    const float* GetExitant() const { return m_Exitant.data(); }

protected:
    bool m_OutputUpdated[kSystemOutputCount] = {};

private:
    friend class MultithreadCpuUpdateManager;
    SystemView m_View;
    std::vector<uint8_t> m_OwnOutput[kSystemOutputCount];
    std::vector<int64_t> m_FirstOutput; // per input texel, -1 none
    std::vector<float> m_Work;
    std::vector<float> m_Exitant;
    std::vector<float> m_Irradiance;
    std::vector<float> m_Direction;
};

class BaseProbeSet : public Geo::IGeoReleasable
{
public:
    BaseProbeSet(Geo::GeoGuid guid, const ProbeSetView& view, float* output);
    void Release() override;
    const Geo::GeoGuid& GetGuid() const { return m_Guid; }
    void SetEnvironmentGuid(Geo::GeoGuid guid) { m_EnvironmentGuid = guid; }
    const ProbeSetView& GetView() const { return m_View; }

protected:
    ~BaseProbeSet() override = default;
    friend class MultithreadCpuUpdateManager;
    Geo::GeoGuid m_Guid;
    Geo::GeoGuid m_EnvironmentGuid;
    ProbeSetView m_View;
    float* m_Output; // 12 floats per probe
    bool m_NewOutput = false;
};

class ProbeSet : public BaseProbeSet
{
public:
    using BaseProbeSet::BaseProbeSet;
    // True once after each solve that wrote the output.
    bool HasNewOutput();
};

// Commands run in queue order; one naming a GUID that is not there does nothing.
class Command
{
public:
    virtual ~Command() = default;
    virtual void Execute(MultithreadCpuUpdateManager& manager) = 0;
};

template <class Target, class Value>
class SetParameterCommand : public Command
{
public:
    using Setter = void (Target::*)(Value);
    SetParameterCommand(Geo::GeoGuid target, Setter setter, Value value) : m_Target(target), m_Setter(setter), m_Value(value) {}
    void Execute(MultithreadCpuUpdateManager& manager) override;

private:
    Geo::GeoGuid m_Target;
    Setter m_Setter;
    Value m_Value;
};

// GPU textures the host makes for the kit (dynamic cubemaps).
class IGpuTextureUpdater
{
public:
    virtual void Release() = 0;
    virtual ~IGpuTextureUpdater() = default;
    virtual void* GetFaceTexels(int face) = 0;
    virtual uint32_t GetRowPitch() const = 0;
    virtual uint32_t GetMaxUpdateSize() const = 0;
    virtual uint32_t GetMipCount() const = 0;
    virtual void Upload() = 0;
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual void Invalidate() = 0;
    virtual bool IsCreatedWith(uint32_t value) const = 0;
};
class IGpuTexture
{
public:
    virtual void Release() = 0;
    virtual ~IGpuTexture() = default;
    virtual IGpuTextureUpdater* GetUpdater() = 0;
};
class IGpuTextureAllocator
{
public:
    virtual ~IGpuTextureAllocator() = default;
    virtual IGpuTexture* CreateSystemTexture(int32_t width, int32_t height, uint32_t value) = 0;
    virtual IGpuTexture* CreateProbeTexture(int32_t width, int32_t height, uint32_t value) = 0;
    virtual IGpuTexture* CreateCubeMap(int32_t faceSize, uint32_t value) = 0;
    virtual IGpuTexture* CreateVolumeTexture(int32_t size, uint32_t value) = 0;
};

// One batch for one worker.
class IWorkerInterrupt
{
public:
    virtual ~IWorkerInterrupt() = default;
    virtual bool ShouldStop() const = 0;
};
struct WorkRecord
{
    MultithreadCpuUpdateManager* manager = nullptr;
    const IWorkerInterrupt* interrupt = nullptr;
    int32_t workerIndex = 0;
};

// The host's worker threads.
class IThreadGroup
{
public:
    virtual void Release() = 0;
    virtual ~IThreadGroup() = default;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual int32_t GetThreadCount() const = 0;
    // Runs record i on worker i for every worker; returns when all are done.
    virtual void Execute(const WorkRecord* records) = 0;
};

struct UpdateManagerProperties
{
    IGpuTextureAllocator* m_TextureAllocator = nullptr;
    void* m_Profiler = nullptr;
    int32_t m_IrradianceFormat = 6;
    int32_t m_DirectionalFormat = 6;
    int32_t m_OutputBands = 1;
    int32_t m_ProbeBands = 1;
    int32_t m_ProbeOutputFloats = 4;
    int32_t m_Reserved0 = 0;
    int32_t m_Reserved1 = 0;
    void* m_Reserved2 = nullptr;
    IThreadGroup* m_ThreadGroup = nullptr; // owned by the update manager from now on
    void* m_Reserved3 = nullptr;
    void* m_Reserved4 = nullptr;
    int64_t m_MaxCommandBytes = -1;
    int32_t m_Reserved5 = 0;
    bool m_Reserved6 = false;
};

struct UpdateManagerWorkerProperties
{
    int32_t m_UpdateMode = 1;
    float m_IndirectOutputScale = 1.0f;
    float m_BounceScale = 0.9f;
    float m_EnvironmentScale = 0.75f;
    float m_TemporalCoherenceThreshold = 1.0f;
    float m_ProbeThreshold = 0.0625f;
    float m_Reserved = 1.0f;
    bool m_Flag8 = false;
    bool m_Flag9 = false;
    bool m_Flag10 = true;
    bool m_Flag11 = true;
    bool m_Flag12 = true;
    bool m_Flag13 = false;
};

class MultithreadCpuUpdateManager
{
public:
    explicit MultithreadCpuUpdateManager(const UpdateManagerProperties& properties);
    virtual ~MultithreadCpuUpdateManager();

    // The factory of systems; the default makes plain `CpuSystem`s.
    virtual CpuSystem* CreateSystem(Geo::GeoGuid guid, const SystemView& view);

    bool IsBusy() const { return false; }
    void SetWorkerProperties(const UpdateManagerWorkerProperties& properties);
    const UpdateManagerWorkerProperties& GetWorkerProperties() const { return m_WorkerProperties; }
    void ScheduleFullUpdate(int32_t count);

    // None when the data is missing or breaks its layout. Not yet in the manager.
    CpuSystem* AllocateSystem(const RadSystemCore* core, const InputWorkspace* workspace,
                              const VisibilityData* visibility, int32_t flags);
    // False for null or a GUID already added; else the addition is queued.
    bool AddSystem(CpuSystem* system);
    void RemoveSystem(Geo::GeoGuid guid, int32_t flags);
    ProbeSet* AllocateProbeSet(const RadProbeSetCore* core, int32_t flags, const void* reserved, int32_t bands,
                               void* output);
    bool AddProbeSet(ProbeSet* probeSet);
    void RemoveProbeSet(Geo::GeoGuid guid, int32_t flags);
    void SetLight(Geo::GeoGuid guid, const InputLight& light, int32_t count, const void* visibility, int32_t flags,
                  int32_t enabled);
    void RemoveLight(Geo::GeoGuid guid);
    // `data`: 6 x res x res linear RGBA floats, faces +X, -X, +Y, -Y, +Z, -Z. Takes effect with the
    // next `CommitEnvironment`.
    void SetEnvironmentData(Geo::GeoGuid guid, int32_t res, const float* data);
    void SetEmptyEnvironment(Geo::GeoGuid guid);
    void CommitEnvironment();

    // Takes ownership of a command made with `Geo::GeoNew`.
    void EnqueueCommand(Command* command);
    void FlushCommands();
    void Update();
    // Removes all content, stops and releases the thread group.
    void Shutdown();
    // Destroys the manager (made with `Geo::GeoNew`).
    void Release();

    // Runs one task of the current batch on a worker; true while the batch may have more.
    bool RunWorkerStep(int32_t workerIndex);

    BaseSystem* FindSystem(Geo::GeoGuid guid);
    BaseProbeSet* FindProbeSet(Geo::GeoGuid guid);
    int32_t GetSystemCount() const { return int32_t(m_Systems.size()); }
    int32_t GetProbeSetCount() const { return int32_t(m_ProbeSets.size()); }
    int32_t GetLightCount() const { return int32_t(m_Lights.size()); }
    uint64_t GetSolveCount() const { return m_SolveCount; }

private:
    class Queued;
    void RunBatch(int phase, size_t taskCount);
    void SolveSystem(CpuSystem& system);
    void SolveProbeSet(BaseProbeSet& probeSet);
    void EnvironmentAt(const Geo::GeoGuid& guid, const float n[3], float out[3]) const;

    UpdateManagerProperties m_Properties;
    UpdateManagerWorkerProperties m_WorkerProperties;
    std::mutex m_QueueMutex;
    std::vector<Command*> m_Queue;
    std::map<Geo::GeoGuid, CpuSystem*> m_Systems;
    std::map<Geo::GeoGuid, BaseProbeSet*> m_ProbeSets;
    std::map<Geo::GeoGuid, InputLight> m_Lights;
    // Environments by GUID: six face means (RGB) each.
    std::map<Geo::GeoGuid, std::vector<float>> m_Environments;
    bool m_PendingEnvironmentSet = false;
    Geo::GeoGuid m_PendingEnvironmentGuid;
    std::vector<float> m_PendingEnvironment;
    bool m_Dirty = true;
    uint64_t m_SolveCount = 0;

    // The batch the workers run.
    int m_Phase = 0;
    std::vector<CpuSystem*> m_SystemTasks;
    std::vector<BaseProbeSet*> m_ProbeTasks;
    std::vector<InputLight> m_LightSnapshot;
    std::atomic<size_t> m_NextTask{0};
    size_t m_TaskCount = 0;
};

bool RunWorkerStep(MultithreadCpuUpdateManager* manager, int32_t workerIndex);

template <class Target, class Value>
void SetParameterCommand<Target, Value>::Execute(MultithreadCpuUpdateManager& manager)
{
    Target* target = nullptr;
    if constexpr (std::is_base_of_v<BaseSystem, Target>)
        target = static_cast<Target*>(manager.FindSystem(m_Target));
    else
        target = static_cast<Target*>(manager.FindProbeSet(m_Target));
    if (target != nullptr)
        (target->*m_Setter)(m_Value);
}
} // namespace Enlighten
