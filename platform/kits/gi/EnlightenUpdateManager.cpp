/*
 * Holds systems, probe sets, lights and environments and relights them on the CPU when something
 * has changed. Additions, removals, lights and committed environments are queued as commands,
 * which FlushCommands runs at the start of Update. Update then solves in two batches, first the
 * systems and then the probe sets, because SolveProbeSet reads the m_Exitant light that
 * SolveSystem leaves behind. The tasks of a batch are handed out through one shared counter to the
 * thread group and the calling thread. Systems and probe sets added to the manager belong to it
 * and are released on removal, as duplicates, or in Shutdown.
 */
#include "platform/kits/gi/EnlightenUpdateManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Enlighten
{
namespace
{
const char kManagerTag[] = "EnlightenUpdateManager";
constexpr float kRgbmRange = 5.0f;
const float kFaceAxes[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

float Dot(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
float Luminance(const float c[3]) { return 0.2126f * c[0] + 0.7152f * c[1] + 0.0722f * c[2]; }
uint8_t ToByte(float v) { return uint8_t(!(v > 0.0f) ? 0.0f : v >= 1.0f ? 255.0f : v * 255.0f + 0.5f); }

// The light reaching a point with normal `n` (none: every direction counts fully); `toLight`
// receives the unit direction towards the light. Inlined into the solves' per-texel and
// per-probe loops, where the light's fields stay in registers across the loop.
__attribute__((always_inline)) inline bool LightAt(const InputLight& light, const float p[3], const float* n, float out[3], float toLight[3])
{
    float att = 1.0f;
    if (light.m_Type == kInputLightDirectional)
    {
        for (int k = 0; k < 3; ++k)
            toLight[k] = -light.m_Direction[k];
    }
    else
    {
        float v[3] = {light.m_Position[0] - p[0], light.m_Position[1] - p[1], light.m_Position[2] - p[2]};
        const float dist = std::sqrt(Dot(v, v));
        // The negated comparisons also turn away NaN. A point on the light itself has no direction
        // and would divide by zero below.
        if (!(light.m_Range > 0.0f) || !(dist > 1e-6f))
            return false;
        const float d = dist / light.m_Range;
        // Without a table the light falls as 1 / (1 + 25 * d * d), for example 0.5 at a fifth of
        // the range, and is cut to 0 at the range.
        att = light.m_FalloffTable != nullptr ? light.m_FalloffTable->Evaluate(d) : (d < 1.0f ? 1.0f / (1.0f + 25.0f * d * d) : 0.0f);
        for (int k = 0; k < 3; ++k)
            toLight[k] = v[k] / dist;
        if (light.m_Type == kInputLightSpot)
        {
            const float cosAngle = -Dot(toLight, light.m_Direction);
            // The angles are full cone angles in radians, so half of each is used. With outer 0.5
            // and inner 1.0, a cosAngle of 0.75 gives t = 0.5; if the inner cone is not narrower
            // than the outer, the edge is hard.
            const float outer = std::cos(light.m_SpotAngle * 0.5f);
            const float inner = std::cos(light.m_SpotInnerAngle * 0.5f);
            const float t = inner > outer ? (cosAngle - outer) / (inner - outer) : (cosAngle >= outer ? 1.0f : 0.0f);
            att *= t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
        }
    }
    const float ndl = n != nullptr ? Dot(n, toLight) : 1.0f;
    if (!(ndl > 0.0f) || !(att > 0.0f))
        return false;
    for (int k = 0; k < 3; ++k)
        out[k] = light.m_Colour[k] * att * ndl;
    // A result that is not finite is refused here, so that one bad light cannot spread NaN through
    // the sums of a whole system.
    return std::isfinite(out[0]) && std::isfinite(out[1]) && std::isfinite(out[2]);
}
} // namespace

// Distances as fractions of the light's range, falling from 1 to 0: Word(i) is the strength at
// kSampleDistance[i], so word 15 belongs to the light's own position.
const float EnlightenLightFalloffTable::kSampleDistance[16] = {
    1.0f,       0.8f,      0.68138516f, 0.53452247f, 0.44320264f, 0.37796447f, 0.32732683f, 0.2857143f,
    0.25f,      0.21821789f, 0.18898223f, 0.1611646f, 0.13363062f, 0.10482848f, 0.07142857f, 0.0f};

EnlightenLightFalloffTable::EnlightenLightFalloffTable()
{
    for (int i = 0; i < 15; ++i)
        SetWord(i, 0.0f);
    SetWord(15, 1.0f);
}

float EnlightenLightFalloffTable::Word(int i) const
{
    float v;
    std::memcpy(&v, &words[i], 4);
    return v;
}

void EnlightenLightFalloffTable::SetWord(int i, float value) { std::memcpy(&words[i], &value, 4); }

float EnlightenLightFalloffTable::Evaluate(float d) const
{
    if (!(d < 1.0f))
        return 0.0f;
    if (d <= 0.0f)
        return Word(15);
    // The first i whose next sample is not above d brackets it. For d = 0.9 that is i = 0, with t
    // = (1 - 0.9) / (1 - 0.8) = 0.5, midway between words 0 and 1. A positive d below 1 always
    // finds a bracket, since the last sample is 0.
    for (int i = 0; i < 15; ++i)
        if (d >= kSampleDistance[i + 1])
        {
            const float a = kSampleDistance[i], b = kSampleDistance[i + 1];
            const float t = (a - d) / (a - b);
            return Word(i) + (Word(i + 1) - Word(i)) * t;
        }
    return Word(15);
}

void BaseSystem::SetEnvironmentGuid(Geo::GeoGuid guid)
{
    if (guid != m_EnvironmentGuid)
        m_EnvironmentChanged = true;
    m_EnvironmentGuid = guid;
}

// SolveSystem later reads through m_Albedo and m_Emission as width x height texels of 4 bytes, so
// those buffers must stay valid while solves can run. This does not mark the manager dirty;
// ScheduleFullUpdate does.
void BaseSystem::SetAlbedoData(SystemAlbedoData data) { m_AlbedoData = data; }

// The view is copied but its arrays are not: they stay in the core, workspace and visibility
// objects, which must outlive the system.
CpuSystem::CpuSystem(Geo::GeoGuid guid, const SystemView& view) : BaseSystem(guid), m_View(view)
{
    m_FirstOutput.assign(view.texelCount, -1);
    const int64_t outputs = int64_t(view.width) * view.height;
    // Walks backwards so that the lowest output index is written last and stays. With outputTexel
    // {2, 0, 2}, texel 2 first gets 2, then 0. Texels that no output shows keep -1. MakeSystemView
    // has already bounded the indices.
    for (int64_t t = outputs - 1; t >= 0; --t)
        if (view.outputTexel[t] >= 0)
            m_FirstOutput[size_t(view.outputTexel[t])] = t;
}

CpuSystem::~CpuSystem() = default;

void CpuSystem::Release()
{
    this->~CpuSystem();
    Geo::GeoFree(this);
}

void* CpuSystem::PrepareOutput(int index)
{
    if (index < 0 || index >= kSystemOutputCount)
        return nullptr;
    m_OwnOutput[index].assign(size_t(m_View.width) * size_t(m_View.height) * 4, 0);
    return m_OwnOutput[index].data();
}

void* CpuSystem::GetOutputPointer(int index) const
{
    if (index < 0 || index >= kSystemOutputCount || m_OwnOutput[index].empty())
        return nullptr;
    return const_cast<uint8_t*>(m_OwnOutput[index].data());
}

int32_t CpuSystem::GetOutputPitch(int index) const
{
    return index >= 0 && index < kSystemOutputCount && !m_OwnOutput[index].empty() ? m_View.width * 4 : 0;
}

void CpuSystem::SetOutputUpdated(int index, bool value)
{
    if (index >= 0 && index < kSystemOutputCount)
        m_OutputUpdated[index] = value;
}

void CpuSystem::CommitOutputs()
{
    for (bool& updated : m_OutputUpdated)
        updated = false;
}

BaseProbeSet::BaseProbeSet(Geo::GeoGuid guid, const ProbeSetView& view, float* output)
    : m_Guid(guid), m_View(view), m_Output(output)
{
}

void BaseProbeSet::Release()
{
    this->~BaseProbeSet();
    Geo::GeoFree(this);
}

// Reading clears the flag: after a solve the first call returns true and further calls return
// false until the next solve.
bool ProbeSet::HasNewOutput()
{
    const bool result = m_NewOutput;
    m_NewOutput = false;
    return result;
}

namespace
{
// A queued change of the manager's own content.
template <class F>
class Call : public Command
{
public:
    explicit Call(F f) : m_F(std::move(f)) {}
    void Execute(MultithreadCpuUpdateManager& manager) override { m_F(manager); }

private:
    F m_F;
};
} // namespace

class MultithreadCpuUpdateManager::Queued
{
public:
    template <class F>
    static void Push(MultithreadCpuUpdateManager& m, F f)
    {
        // The callable is moved to the heap and runs later, so the lambdas passed in capture by
        // value. FlushCommands deletes the command after running it.
        if (Command* c = Geo::GeoNew<Call<F>>(kManagerTag, std::move(f)))
            m.EnqueueCommand(c);
    }
};

MultithreadCpuUpdateManager::MultithreadCpuUpdateManager(const UpdateManagerProperties& properties)
    : m_Properties(properties)
{
    if (m_Properties.m_ThreadGroup != nullptr)
        m_Properties.m_ThreadGroup->Start();
}

MultithreadCpuUpdateManager::~MultithreadCpuUpdateManager()
{
    Shutdown();
}

CpuSystem* MultithreadCpuUpdateManager::CreateSystem(Geo::GeoGuid guid, const SystemView& view)
{
    return Geo::GeoNew<CpuSystem>(kManagerTag, guid, view);
}

void MultithreadCpuUpdateManager::SetWorkerProperties(const UpdateManagerWorkerProperties& properties)
{
    m_WorkerProperties = properties;
    m_Dirty = true;
}

void MultithreadCpuUpdateManager::ScheduleFullUpdate(int32_t) { m_Dirty = true; }

// Builds a system without registering it; AddSystem has to follow. Until then the caller owns the
// result and must Release it to drop it.
CpuSystem* MultithreadCpuUpdateManager::AllocateSystem(const RadSystemCore* core, const InputWorkspace* workspace,
                                                       const VisibilityData* visibility, int32_t)
{
    SystemView view;
    if (!MakeSystemView(core, workspace, visibility, view))
        return nullptr;
    return CreateSystem(core->Guid(), view);
}

bool MultithreadCpuUpdateManager::AddSystem(CpuSystem* system)
{
    if (system == nullptr)
        return false;
    // Ownership passes to the manager even when the GUID is already present: the older system
    // stays and the new one is released during the flush, so a duplicate's pointer must not be
    // used afterwards.
    Queued::Push(*this, [system](MultithreadCpuUpdateManager& m) {
        auto [it, inserted] = m.m_Systems.emplace(system->GetGuid(), system);
        if (!inserted)
        {
            system->Release();
            return;
        }
        system->m_Exitant.assign(size_t(system->m_View.texelCount) * 3, 0.0f);
        system->PrepareOutput(0);
        system->PrepareOutput(1);
    });
    return true;
}

void MultithreadCpuUpdateManager::RemoveSystem(Geo::GeoGuid guid, int32_t)
{
    // The system stays alive and can be found until the next flush; an unknown GUID is ignored.
    // Gather entries that name the removed system are then skipped by SolveProbeSet.
    Queued::Push(*this, [guid](MultithreadCpuUpdateManager& m) {
        auto it = m.m_Systems.find(guid);
        if (it == m.m_Systems.end())
            return;
        CpuSystem* system = it->second;
        m.m_Systems.erase(it);
        system->Release();
    });
}

// The size of output is not checked: SolveProbeSet writes 12 floats per probe into it, so 10
// probes need 480 bytes, valid for as long as the probe set is.
ProbeSet* MultithreadCpuUpdateManager::AllocateProbeSet(const RadProbeSetCore* core, int32_t, const void*, int32_t,
                                                        void* output)
{
    ProbeSetView view;
    if (output == nullptr || !MakeProbeSetView(core, view))
        return nullptr;
    return Geo::GeoNew<ProbeSet>(kManagerTag, core->Guid(), view, static_cast<float*>(output));
}

bool MultithreadCpuUpdateManager::AddProbeSet(ProbeSet* probeSet)
{
    if (probeSet == nullptr)
        return false;
    Queued::Push(*this, [probeSet](MultithreadCpuUpdateManager& m) {
        if (!m.m_ProbeSets.emplace(probeSet->GetGuid(), probeSet).second)
            probeSet->Release();
    });
    return true;
}

void MultithreadCpuUpdateManager::RemoveProbeSet(Geo::GeoGuid guid, int32_t)
{
    Queued::Push(*this, [guid](MultithreadCpuUpdateManager& m) {
        auto it = m.m_ProbeSets.find(guid);
        if (it == m.m_ProbeSets.end())
            return;
        BaseProbeSet* probeSet = it->second;
        m.m_ProbeSets.erase(it);
        probeSet->Release();
    });
}

void MultithreadCpuUpdateManager::SetLight(Geo::GeoGuid guid, const InputLight& light, int32_t, const void*, int32_t,
                                           int32_t enabled)
{
    InputLight copy = light;
    // The enabled argument overrides whatever the struct carries. A disabled light stays in
    // m_Lights and is left out when Update takes its snapshot.
    copy.m_Enabled = enabled;
    Queued::Push(*this, [guid, copy](MultithreadCpuUpdateManager& m) { m.m_Lights[guid] = copy; });
}

void MultithreadCpuUpdateManager::RemoveLight(Geo::GeoGuid guid)
{
    Queued::Push(*this, [guid](MultithreadCpuUpdateManager& m) { m.m_Lights.erase(guid); });
}

// Stages an environment; CommitEnvironment makes it a command. Staging twice before a commit keeps
// only the last one. Null data or a size outside 1 to 1024 stages an empty list, which the commit
// turns into a removal.
void MultithreadCpuUpdateManager::SetEnvironmentData(Geo::GeoGuid guid, int32_t res, const float* data)
{
    m_PendingEnvironmentSet = true;
    m_PendingEnvironmentGuid = guid;
    m_PendingEnvironment.clear();
    if (data == nullptr || res <= 0 || res > 1024)
        return;
    const size_t faceTexels = size_t(res) * size_t(res);
    m_PendingEnvironment.assign(18, 0.0f);
    for (int f = 0; f < 6; ++f)
        for (int k = 0; k < 3; ++k)
        {
            // Each face is reduced to its mean colour, 18 floats in all. Texels have 4 floats, the
            // fourth unused: at res 2, face 1 starts at float (1 * 4 + 0) * 4 = 16. The sum is a
            // double because a face can have 1,048,576 texels, where a float would lose precision.
            double sum = 0.0;
            for (size_t t = 0; t < faceTexels; ++t)
                sum += data[(f * faceTexels + t) * 4 + size_t(k)];
            const float mean = float(sum / double(faceTexels));
            m_PendingEnvironment[size_t(f * 3 + k)] = std::isfinite(mean) ? mean : 0.0f;
        }
}

void MultithreadCpuUpdateManager::SetEmptyEnvironment(Geo::GeoGuid guid)
{
    m_PendingEnvironmentSet = true;
    m_PendingEnvironmentGuid = guid;
    m_PendingEnvironment.clear();
}

void MultithreadCpuUpdateManager::CommitEnvironment()
{
    if (!m_PendingEnvironmentSet)
        return;
    m_PendingEnvironmentSet = false;
    Queued::Push(*this, [guid = m_PendingEnvironmentGuid, faces = m_PendingEnvironment](MultithreadCpuUpdateManager& m) {
        if (faces.empty())
            m.m_Environments.erase(guid);
        else
            m.m_Environments[guid] = faces;
    });
}

void MultithreadCpuUpdateManager::EnqueueCommand(Command* command)
{
    if (command == nullptr)
        return;
    std::lock_guard<std::mutex> lock(m_QueueMutex);
    m_Queue.push_back(command);
}

void MultithreadCpuUpdateManager::FlushCommands()
{
    for (;;)
    {
        std::vector<Command*> batch;
        {
            // The lock covers only the swap, so a running command may enqueue more without a
            // deadlock; the loop repeats until the queue is empty, so those run in the same flush.
            std::lock_guard<std::mutex> lock(m_QueueMutex);
            batch.swap(m_Queue);
        }
        if (batch.empty())
            return;
        for (Command* c : batch)
        {
            c->Execute(*this);
            Geo::GeoDelete(c);
        }
        m_Dirty = true;
    }
}

BaseSystem* MultithreadCpuUpdateManager::FindSystem(Geo::GeoGuid guid)
{
    auto it = m_Systems.find(guid);
    return it != m_Systems.end() ? it->second : nullptr;
}

BaseProbeSet* MultithreadCpuUpdateManager::FindProbeSet(Geo::GeoGuid guid)
{
    auto it = m_ProbeSets.find(guid);
    return it != m_ProbeSets.end() ? it->second : nullptr;
}

void MultithreadCpuUpdateManager::Update()
{
    FlushCommands();
    if (!m_Dirty)
        return;
    m_Dirty = false;
    m_LightSnapshot.clear();
    for (const auto& [guid, light] : m_Lights)
        if (light.m_Enabled != 0 && light.m_Type >= kInputLightSpot && light.m_Type <= kInputLightDirectional)
            m_LightSnapshot.push_back(light);
    m_SystemTasks.clear();
    for (const auto& [guid, system] : m_Systems)
        m_SystemTasks.push_back(system);
    RunBatch(1, m_SystemTasks.size());
    m_ProbeTasks.clear();
    for (const auto& [guid, probeSet] : m_ProbeSets)
        m_ProbeTasks.push_back(probeSet);
    RunBatch(2, m_ProbeTasks.size());
    for (CpuSystem* system : m_SystemTasks)
        system->CommitOutputs();
    m_Phase = 0;
    ++m_SolveCount;
}

void MultithreadCpuUpdateManager::RunBatch(int phase, size_t taskCount)
{
    if (taskCount == 0)
        return;
    m_Phase = phase;
    m_TaskCount = taskCount;
    m_NextTask.store(0);
    IThreadGroup* group = m_Properties.m_ThreadGroup;
    const int32_t n = group != nullptr ? group->GetThreadCount() : 0;
    if (n > 0)
    {
        std::vector<WorkRecord> records(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i)
            records[size_t(i)] = WorkRecord{this, nullptr, i};
        // The records die with this block, and the next batch overwrites the shared phase and
        // count, so Execute must not return before the workers are finished with both.
        group->Execute(records.data());
    }
    // Whatever the workers left (none, or no workers at all) runs here.
    while (RunWorkerStep(0))
    {
    }
}

bool MultithreadCpuUpdateManager::RunWorkerStep(int32_t)
{
    // fetch_add gives each index to one caller. With 3 tasks, the callers that get 0 and 1 return
    // true, the one that gets 2 solves it and returns false, and a later one gets 3 and does no
    // work.
    const size_t task = m_NextTask.fetch_add(1);
    if (task >= m_TaskCount)
        return false;
    if (m_Phase == 1)
        SolveSystem(*m_SystemTasks[task]);
    else if (m_Phase == 2)
        SolveProbeSet(*m_ProbeTasks[task]);
    return task + 1 < m_TaskCount;
}

void MultithreadCpuUpdateManager::EnvironmentAt(const Geo::GeoGuid& guid, const float n[3], float out[3]) const
{
    out[0] = out[1] = out[2] = 0.0f;
    auto it = m_Environments.find(guid);
    if (it == m_Environments.end())
        return;
    float total = 0.0f;
    for (int f = 0; f < 6; ++f)
    {
        const float w = Dot(n, kFaceAxes[f]);
        if (w <= 0.0f)
            continue;
        total += w;
        for (int k = 0; k < 3; ++k)
            out[k] += w * it->second[size_t(f * 3 + k)];
    }
    if (total > 0.0f)
        for (int k = 0; k < 3; ++k)
            out[k] /= total;
}

// Lights one system: direct light and sky, then one gather of the light leaving the other texels,
// then the two outputs. The result does not build on the previous solve. It writes to s alone and
// only reads the manager's state, which must not change during a batch; this lets systems be
// solved in parallel.
void MultithreadCpuUpdateManager::SolveSystem(CpuSystem& s)
{
    const SystemView& v = s.m_View;
    const size_t n = v.texelCount;
    // Per input texel: albedo and emission (those of the first output texel showing it), direct
    // light, and the luminance-weighted direction towards the lights.
    // Every entry is written below before it is read: only the sums start at zero.
    std::vector<float>& work = s.m_Work;
    // Sixteen floats per texel, stored array after array: reflect, emit, direct and dirAcc take 3
    // each, lumAcc 1 and leaving 3. With n = 10, leaving starts at float 130. A further array
    // means raising the 16.
    work.resize(n * 16);
    float* reflect = work.data();
    float* emit = reflect + n * 3;
    float* direct = emit + n * 3;
    float* dirAcc = direct + n * 3;
    float* lumAcc = dirAcc + n * 3;
    std::fill(direct, lumAcc + n, 0.0f);
    const uint8_t* albedo = static_cast<const uint8_t*>(s.m_AlbedoData.m_Albedo);
    const uint8_t* emission = static_cast<const uint8_t*>(s.m_AlbedoData.m_Emission);
    for (size_t i = 0; i < n; ++i)
    {
        const int64_t t = s.m_FirstOutput[i];
        if (t < 0)
        {
            std::fill_n(reflect + i * 3, 3, 0.0f);
            std::fill_n(emit + i * 3, 3, 0.0f);
            continue;
        }
        for (int k = 0; k < 3; ++k)
        {
            reflect[i * 3 + size_t(k)] = albedo != nullptr ? albedo[size_t(t) * 4 + size_t(k)] * (1.0f / 255.0f) : 0.0f;
            emit[i * 3 + size_t(k)] = emission != nullptr ? emission[size_t(t) * 4 + size_t(k)] * (1.0f / 255.0f) : 0.0f;
        }
    }
    auto environment = m_Environments.find(s.m_EnvironmentGuid);
    const float* faces = environment != m_Environments.end() ? environment->second.data() : nullptr;
    for (size_t i = 0; i < n; ++i)
    {
        const SystemTexel& texel = v.texels[i];
        float* d = &direct[i * 3];
        for (const InputLight& light : m_LightSnapshot)
        {
            float c[3], toLight[3];
            if (!LightAt(light, texel.position, texel.normal, c, toLight))
                continue;
            const float lum = Luminance(c);
            for (int k = 0; k < 3; ++k)
            {
                d[k] += c[k];
                dirAcc[i * 3 + size_t(k)] += lum * toLight[k];
            }
            lumAcc[i] += lum;
        }
        if (faces != nullptr)
        {
            float env[3] = {0, 0, 0}, total = 0.0f;
            for (int f = 0; f < 6; ++f)
            {
                const float w = Dot(texel.normal, kFaceAxes[f]);
                if (w <= 0.0f)
                    continue;
                total += w;
                for (int k = 0; k < 3; ++k)
                    env[k] += w * faces[f * 3 + k];
            }
            // Divides by the total weight, then scales by visibility: a byte of 51 lets through
            // 0.2. The sky stays out of dirAcc and lumAcc, so a texel lit by sky alone, with no
            // bounce, gets its own normal as direction and 0 in dir[3].
            const float sky = (v.skyVisibility != nullptr ? v.skyVisibility[i] * (1.0f / 255.0f) : 1.0f) / (total > 0.0f ? total : 1.0f);
            for (int k = 0; k < 3; ++k)
                d[k] += env[k] * sky;
        }
    }
    const float bounceScale = m_WorkerProperties.m_BounceScale;
    const float outputScale = m_WorkerProperties.m_IndirectOutputScale;
    s.m_Irradiance.resize(n * 3);
    s.m_Direction.resize(n * 4);
    // The light leaving each texel after the direct light, gathered once per form factor below.
    float* leaving = lumAcc + n;
    for (size_t j = 0; j < n * 3; ++j)
        leaving[j] = reflect[j] * direct[j] + emit[j];
    for (size_t i = 0; i < n; ++i)
    {
        float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f;
        // Entries offsets[i] up to offsets[i + 1] - 1 belong to texel i. With offsets {0, 2, 2,
        // 5}, texel 1 gathers nothing and texel 2 sums entries 2 to 4.
        const FormFactor* ff = v.formFactors + v.formFactorOffsets[i];
        const FormFactor* end = v.formFactors + v.formFactorOffsets[i + 1];
        for (; ff != end; ++ff)
        {
            const float* l = leaving + size_t(ff->source) * 3;
            b0 += ff->weight * l[0];
            b1 += ff->weight * l[1];
            b2 += ff->weight * l[2];
        }
        const float bounce[3] = {b0, b1, b2};
        float total[3];
        for (int k = 0; k < 3; ++k)
            total[k] = (direct[i * 3 + size_t(k)] + bounceScale * bounce[k]) * outputScale;
        std::memcpy(&s.m_Irradiance[i * 3], total, sizeof total);
        // Taking the direct part off the total leaves the bounce, which is treated as coming along
        // the normal. fmax keeps rounding from making it negative.
        const float indirect = std::fmax(Luminance(total) - Luminance(&direct[i * 3]) * outputScale, 0.0f);
        float acc[3];
        for (int k = 0; k < 3; ++k)
            acc[k] = dirAcc[i * 3 + size_t(k)] + indirect * v.texels[i].normal[k];
        const float sum = lumAcc[i] + indirect;
        const float len = std::sqrt(Dot(acc, acc));
        float* dir = &s.m_Direction[i * 4];
        for (int k = 0; k < 3; ++k)
            dir[k] = len > 0.0f ? acc[k] / len : v.texels[i].normal[k];
        // This is 1 when all counted light comes from one direction and less the more it spreads:
        // two lights of luminance 1 along x and y give a length of 1.414 over a sum of 2, so
        // 0.707.
        dir[3] = sum > 0.0f ? len / sum : 0.0f;
        // m_IndirectOutputScale is left out here, so it changes the output textures but not the
        // light the probes pick up.
        for (int k = 0; k < 3; ++k)
            s.m_Exitant[i * 3 + size_t(k)] =
                reflect[i * 3 + size_t(k)] * (direct[i * 3 + size_t(k)] + bounceScale * bounce[k]) + emit[i * 3 + size_t(k)];
    }
    uint8_t* out0 = static_cast<uint8_t*>(s.GetOutputPointer(0));
    uint8_t* out1 = static_cast<uint8_t*>(s.GetOutputPointer(1));
    const int32_t pitch0 = s.GetOutputPitch(0), pitch1 = s.GetOutputPitch(1);
    if (pitch0 < v.width * 4)
        out0 = nullptr;
    if (pitch1 < v.width * 4)
        out1 = nullptr;
    for (int32_t y = 0; y < v.height; ++y)
    {
        uint8_t* row0 = out0 != nullptr ? out0 + size_t(y) * size_t(pitch0) : nullptr;
        uint8_t* row1 = out1 != nullptr ? out1 + size_t(y) * size_t(pitch1) : nullptr;
        const int32_t* shown = v.outputTexel + size_t(y) * size_t(v.width);
        for (int32_t x = 0; x < v.width; ++x)
        {
            const int32_t i = shown[x];
            if (i < 0)
                continue;
            if (row0 != nullptr)
            {
                const float* c = &s.m_Irradiance[size_t(i) * 3];
                uint8_t* p = row0 + size_t(x) * 4;
                float m = std::fmax(std::fmax(c[0], c[1]), c[2]) * (1.0f / kRgbmRange);
                // m is rounded up to a whole byte so that dividing by it cannot push a channel
                // above 1. For (1.5, 0.75, 0) it goes from 0.3 to 77/255, and the texel is stored
                // as 253, 127, 0, 77. Values above kRgbmRange are clipped.
                m = !(m > 0.0f) ? 0.0f : m > 1.0f ? 1.0f : std::ceil(m * 255.0f) * (1.0f / 255.0f);
                const float scale = m > 0.0f ? 1.0f / (m * kRgbmRange) : 0.0f;
                for (int k = 0; k < 3; ++k)
                    p[k] = ToByte(c[k] * scale);
                p[3] = ToByte(m);
            }
            if (row1 != nullptr)
            {
                const float* d = &s.m_Direction[size_t(i) * 4];
                uint8_t* p = row1 + size_t(x) * 4;
                for (int k = 0; k < 3; ++k)
                    p[k] = ToByte(d[k] * 0.5f + 0.5f);
                p[3] = ToByte(d[3]);
            }
        }
    }
    if (out0 != nullptr)
        s.SetOutputUpdated(0, true);
    if (out1 != nullptr)
        s.SetOutputUpdated(1, true);
}

void MultithreadCpuUpdateManager::SolveProbeSet(BaseProbeSet& ps)
{
    // kY0 and kY1 are the constant and linear spherical harmonic factors; kFaceSolidAngle is a
    // sixth of the full sphere, about 2.094, the share given to each environment face.
    constexpr float kY0 = 0.282095f, kY1 = 0.488603f, kFaceSolidAngle = 4.0f * 3.14159265f / 6.0f;
    const ProbeSetView& v = ps.m_View;
    auto add = [](float* sh, const float c[3], const float d[3], float w) {
        // Each colour channel has four values: constant, x, y, z. Red light of 1 from +y with w =
        // 1 adds 0.282 to sh[0] and 0.489 to sh[2].
        for (int k = 0; k < 3; ++k)
        {
            sh[k * 4 + 0] += c[k] * w * kY0;
            sh[k * 4 + 1] += c[k] * w * kY1 * d[0];
            sh[k * 4 + 2] += c[k] * w * kY1 * d[1];
            sh[k * 4 + 3] += c[k] * w * kY1 * d[2];
        }
    };
    auto env = m_Environments.find(ps.m_EnvironmentGuid);
    for (uint32_t p = 0; p < v.probeCount; ++p)
    {
        float sh[12] = {};
        const float* pos = v.positions + size_t(p) * 3;
        for (const InputLight& light : m_LightSnapshot)
        {
            float c[3], toLight[3];
            if (LightAt(light, pos, nullptr, c, toLight))
                add(sh, c, toLight, 1.0f);
        }
        if (env != m_Environments.end())
            for (int f = 0; f < 6; ++f)
                add(sh, &env->second[size_t(f * 3)], kFaceAxes[f], kFaceSolidAngle);
        // Overwrites the old values and must come before the gather below, which adds to them;
        // otherwise bounce light would pile up from solve to solve.
        std::memcpy(ps.m_Output + size_t(p) * 12, sh, sizeof sh);
    }
    for (uint32_t g = 0; g < v.gatherCount; ++g)
    {
        const ProbeGather& entry = v.gather[g];
        auto it = m_Systems.find(Geo::GuidFromBytes(entry.system));
        // The texel limit is known only once the system is found. A missing system adds nothing,
        // so after its removal the probes lose its bounce but keep the rest of their light.
        if (it == m_Systems.end() || entry.texel >= it->second->m_View.texelCount)
            continue;
        add(ps.m_Output + size_t(entry.probe) * 12, &it->second->m_Exitant[size_t(entry.texel) * 3], entry.direction,
            entry.weight);
    }
    ps.m_NewOutput = true;
}

void MultithreadCpuUpdateManager::Shutdown()
{
    // Queued additions have to reach the maps first, or the systems and probe sets they carry
    // would never be released.
    FlushCommands();
    for (auto& [guid, system] : m_Systems)
        system->Release();
    m_Systems.clear();
    for (auto& [guid, probeSet] : m_ProbeSets)
        probeSet->Release();
    m_ProbeSets.clear();
    m_Lights.clear();
    m_Environments.clear();
    if (m_Properties.m_ThreadGroup != nullptr)
    {
        m_Properties.m_ThreadGroup->Stop();
        m_Properties.m_ThreadGroup->Release();
        // With the pointer cleared, a second call skips the group, as happens when Shutdown is
        // called before the destructor runs.
        m_Properties.m_ThreadGroup = nullptr;
    }
}

void MultithreadCpuUpdateManager::Release()
{
    Geo::GeoDelete(this);
}

bool RunWorkerStep(MultithreadCpuUpdateManager* manager, int32_t workerIndex)
{
    return manager != nullptr && manager->RunWorkerStep(workerIndex);
}
} // namespace Enlighten
