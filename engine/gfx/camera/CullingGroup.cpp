/*
 * Classifies script-owned spheres by visibility and distance band, then reports what changed. A
 * cull lays the spheres of the listed groups end to end, splits that sequence into job ranges, and
 * waits for the jobs before sending events. The jobs write only current states; the previous
 * states are the last reported ones and move forward only when a change is collected for sending.
 * Reference points are resolved before scheduling, so the jobs read plain values.
 */
#include "engine/gfx/camera/CullingGroup.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Geometry/Sphere.h"
#include "engine/core/Jobs/JobFence.h"
#include "engine/core/Jobs/JobRanges.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/camera/SceneCulling.h"
#include "engine/gfx/camera/UmbraModule.h"

#include <new>
#include <vector>

namespace
{
constexpr int kMinimumSpheresPerJob = 256;

CullingGroupScriptHooks gHooks;

struct CullingGroupListHolder
{
    CullingGroupList* list = nullptr;
};
CullingGroupListHolder gCullingGroups;

void CreateCullingGroupList(void*)
{
    gCullingGroups.list = new CullingGroupList();
}

void DestroyCullingGroupList(void*)
{
    delete gCullingGroups.list;
    gCullingGroups.list = nullptr;
}

// The comma expression makes the registration a side effect of initialising this constant; the
// list itself is created later, by the registered function.
[[maybe_unused]] const bool gCullingGroupListRegistered =
    (RegisterRuntimeStatic(&CreateCullingGroupList, &DestroyCullingGroupList, 0, &gCullingGroups), true);

// One state job: the groups' spheres as one sequence, split into ranges.
struct CullingGroupJobData
{
    const SceneCullingParameters* parameters;
    const OcclusionResult* occlusion;
    std::vector<CullingGroup*> groups;
    std::vector<CullingGroup::QueryKind> kinds;
    // The index of each group's first sphere in the sequence (and the total at the end).
    std::vector<int> firstSphere;
    JobRange ranges[kMaxJobsForRange];
};

void CullingGroupStateJob(void* userData, unsigned index)
{
    CullingGroupJobData& data = *static_cast<CullingGroupJobData*>(userData);
    const int begin = data.ranges[index].startIndex;
    const int end = begin + data.ranges[index].rangeSize;
    for (size_t g = 0; g < data.groups.size(); ++g)
    {
        // Clips the job's range to this group. With groups of 300 and 400 spheres the starts are
        // 0, 300 and 700; a job covering 256 to 512 computes spheres 256 to 300 of the first group
        // and 0 to 212 of the second, ends excluded.
        const int groupFirst = data.firstSphere[g];
        const int groupEnd = data.firstSphere[g + 1];
        const int first = begin > groupFirst ? begin : groupFirst;
        const int last = end < groupEnd ? end : groupEnd;
        if (first < last)
            data.groups[g]->ComputeStates(first - groupFirst, last - groupFirst, data.kinds[g], *data.parameters,
                                          data.occlusion);
    }
}
} // namespace

CullingGroup::CullingGroup(uint32_t scriptObject, uint32_t callbackHandle)
    : m_ScriptObject(scriptObject),
      m_ListIndex(-1),
      m_TargetCamera(0),
      m_Spheres(nullptr),
      m_SphereCount(0),
      m_States(kMemDynamicArray),
      m_PreviousStates(kMemDynamicArray),
      m_ReferencePoint(0.0f, 0.0f, 0.0f),
      m_ReferenceTransform(0),
      m_CullReference(0.0f, 0.0f, 0.0f),
      m_BandDistances(kMemDynamicArray),
      m_BandCount(0),
      m_KeepBeyondLastBand(1),
      m_CallbackHandle(callbackHandle),
      m_FinalizePending(false)
{
    if (CullingGroupList* list = GetCullingGroups())
        list->Add(*this);
}

CullingGroup::~CullingGroup()
{
    // The list may already be gone when a group dies late, in which case there is nothing to
    // leave.
    if (m_ListIndex != -1)
        if (CullingGroupList* list = GetCullingGroups())
            list->Remove(*this);
    if (gHooks.releaseHandle != nullptr)
    {
        gHooks.releaseHandle(m_ScriptObject);
        gHooks.releaseHandle(m_CallbackHandle);
    }
    m_States.ClearDealloc();
    m_PreviousStates.ClearDealloc();
    m_BandDistances.ClearDealloc();
}

void CullingGroup::SetSpheres(const Sphere* spheres, int count)
{
    // A null pointer or a count of zero or less leaves the group with no spheres, so pointer and
    // count always agree. Zeroed previous states mean that a sphere first found hidden in band 0
    // raises no event.
    m_Spheres = count > 0 ? spheres : nullptr;
    m_SphereCount = m_Spheres != nullptr ? count : 0;
    m_States.Resize(size_t(m_SphereCount));
    m_PreviousStates.Resize(size_t(m_SphereCount));
    for (int i = 0; i < m_SphereCount; ++i)
    {
        m_States[size_t(i)] = 0;
        m_PreviousStates[size_t(i)] = 0;
    }
}

void CullingGroup::SetBandDistances(const float* distances, int count)
{
    if (distances == nullptr || count < 0)
        count = 0;
    // A sphere beyond the last threshold gets a band equal to the count, so 127 thresholds are the
    // most that seven bits can hold.
    if (count > int(kBandMask))
        count = int(kBandMask);
    m_BandDistances.Assign(distances, distances + count);
    m_BandCount = count;
}

Vector3f CullingGroup::GetReferencePoint() const
{
    // An ID that no longer resolves to a transform falls back to the fixed point.
    if (m_ReferenceTransform != 0)
        if (const auto* transform = dynamic_cast<const Nuvra::Transform*>(PPtrBase::Dereference(m_ReferenceTransform)))
            return transform->GetPosition();
    return m_ReferencePoint;
}

void CullingGroup::FinalizeUndisposed()
{
    NUVRA_ERROR_MSG("Culling group was not disposed. You have to call Dispose explicitly from the main thread. "
                    "This will likely result in a crash.");
    // Pairs with the acquire load in `IsFinalizePending`. The group stays listed and intact until
    // the main thread deletes it.
    m_FinalizePending.store(true, std::memory_order_release);
}

void CullingGroup::ComputeStates(int first, int end, QueryKind kind, const SceneCullingParameters& parameters,
                                 const OcclusionResult* occlusion)
{
    if (first < 0)
        first = 0;
    if (end > m_SphereCount)
        end = m_SphereCount;
    uint8_t* states = m_States.data();
    if (kind == kQueryDistance || kind == kQueryVisibilityAndDistance)
    {
        const Vector3f reference = m_CullReference;
        for (int i = first; i < end; ++i)
        {
            const Sphere& sphere = m_Spheres[i];
            const Vector3f offset = sphere.m_Center - reference;
            // No square root is needed. A sphere 10 away with radius 2 measures 100 - 4 = 96; with
            // thresholds 25 and 100 it passes only the first and lands in band 1. A measure equal
            // to a threshold stays in the nearer band, and a reference inside the sphere gives a
            // negative measure.
            const float measure = Dot(offset, offset) - sphere.m_Radius * sphere.m_Radius;
            int band = 0;
            while (band < m_BandCount && measure > m_BandDistances[size_t(band)])
                ++band;
            // Writing the whole byte also drops the visible bit of the previous cull.
            states[i] = uint8_t(band);
        }
    }
    if (kind == kQueryNone)
    {
        // Only the visible bit goes: 0x82 becomes 0x02, so the band survives a cull by another
        // camera.
        for (int i = first; i < end; ++i)
            states[i] = uint8_t(states[i] & kBandMask);
        return;
    }
    if (kind == kQueryVisibility || kind == kQueryVisibilityAndDistance)
    {
        const UmbraModule* module = GetUmbraModule();
        // The occlusion buffer is used only when the cull has one and the module is present;
        // otherwise visibility comes from the frustum alone.
        if (occlusion != nullptr && occlusion->useOcclusion && module != nullptr && occlusion->visibility != nullptr)
            module->CullSpheresByOcclusion(m_Spheres, module->GetOcclusionBuffer(occlusion->visibility), first, end,
                                           states, kVisibleBit, true);
        else
            CullSpheresByFrustum(parameters, m_Spheres, first, end, states, kVisibleBit, true);
    }
    // Two thresholds give bands 0, 1 and 2, and band 2 is the one hidden. This must follow the
    // visibility test, which would otherwise set the bit again. The band itself is kept, so band
    // changes out there are still reported.
    if (m_KeepBeyondLastBand == 0 && m_BandCount > 0)
        for (int i = first; i < end; ++i)
            if ((states[i] & kBandMask) >= m_BandCount)
                states[i] = uint8_t(states[i] & kBandMask);
}

// Storing the current state as it is collected keeps the second pass from repeating the first. A
// change from 0x00 to 0x81 goes in the first batch, one from 0x81 to 0x01 in the second. The
// states are stored even when no hook is installed, so those changes are not reported later. The
// event array is local and reused, so its pointer is good only during the hook call.
void CullingGroup::SendChangedStates()
{
    std::vector<CullingGroupEvent> events;
    for (int pass = 0; pass < 2; ++pass)
    {
        events.clear();
        for (int i = 0; i < m_SphereCount; ++i)
        {
            const uint8_t current = m_States[size_t(i)];
            const uint8_t previous = m_PreviousStates[size_t(i)];
            if (current == previous || (pass == 0 && (current & kVisibleBit) == 0))
                continue;
            events.push_back(CullingGroupEvent{i, previous, current, {0, 0}});
            m_PreviousStates[size_t(i)] = current;
        }
        if (gHooks.sendEvents != nullptr)
            gHooks.sendEvents(*this, events.data(), int(events.size()));
    }
}

void CullingGroup::SetScriptHooks(const CullingGroupScriptHooks& hooks)
{
    gHooks = hooks;
}

CullingGroupList::CullingGroupList() : m_Groups(kMemDynamicArray) {}

void CullingGroupList::Add(CullingGroup& group)
{
    if (group.m_ListIndex != -1)
        return;
    group.m_ListIndex = int32_t(m_Groups.size());
    m_Groups.PushBack(&group);
}

void CullingGroupList::Remove(CullingGroup& group)
{
    const int index = group.m_ListIndex;
    // The slot must really hold this group, or another group's entry would be overwritten.
    if (index < 0 || index >= GetCount() || m_Groups[size_t(index)] != &group)
        return;
    CullingGroup* last = m_Groups[m_Groups.size() - 1];
    m_Groups[size_t(index)] = last;
    last->m_ListIndex = index;
    m_Groups.PopBack();
    // Comes after the move because the group may itself be the last entry, whose index was just
    // written again.
    group.m_ListIndex = -1;
}

CullingGroupList* GetCullingGroups()
{
    return gCullingGroups.list;
}

void DestroyFinalizedCullingGroups()
{
    CullingGroupList* list = GetCullingGroups();
    if (list == nullptr)
        return;
    // Going backwards suits the removal: the entry moved into the freed slot comes from the end
    // and has already been looked at. The bound is checked again in case a deletion shortened the
    // list by more than one.
    for (int i = list->GetCount(); i-- > 0;)
    {
        if (i >= list->GetCount())
            continue;
        CullingGroup* group = list->Get(i);
        if (group->IsFinalizePending())
            delete group;
    }
}

void ProcessCullingGroups(CullingGroupList* groups, const SceneCullingParameters& parameters,
                          int32_t cameraInstanceID, const OcclusionResult* occlusion, JobFence& fence)
{
    // Runs before the groups are gathered, since it deletes some of them and changes the count.
    DestroyFinalizedCullingGroups();
    if (groups == nullptr || groups->GetCount() == 0)
        return;
    void* memory = AllocateMemory(sizeof(CullingGroupJobData), alignof(CullingGroupJobData), kMemTempJobAlloc);
    CullingGroupJobData* data = new (memory) CullingGroupJobData();
    data->parameters = &parameters;
    data->occlusion = occlusion;
    int total = 0;
    for (int g = 0; g < groups->GetCount(); ++g)
    {
        CullingGroup* group = groups->Get(g);
        CullingGroup::QueryKind kind = group->GetQueryKind();
        // Another camera may refresh the bands but not the visibility: a group with bands is
        // reduced to distance, one without to no query.
        if (group->GetTargetCamera() != cameraInstanceID)
            kind = kind == CullingGroup::kQueryVisibilityAndDistance ? CullingGroup::kQueryDistance
                                                                     : CullingGroup::kQueryNone;
        // The reference transform is resolved here, on the main thread.
        group->m_CullReference = group->GetReferencePoint();
        data->groups.push_back(group);
        data->kinds.push_back(kind);
        data->firstSphere.push_back(total);
        total += group->GetSphereCount();
    }
    // The closing total gives the last group an end, as the job reads the start of group g + 1.
    data->firstSphere.push_back(total);
    const int jobCount = total > 0 ? CalculateJobCountAndSplitRange(data->ranges, total, kMinimumSpheresPerJob) : 0;
    if (jobCount > 0)
    {
        ScheduleJobForEach(fence, &CullingGroupStateJob, data, jobCount);
        // The jobs read `data` and the caller's parameters, and the events below need finished
        // states, so the wait cannot move later.
        SyncFence(fence);
    }
    // The block came from placement new, so its vectors are released by an explicit destructor
    // call before the memory is returned.
    data->~CullingGroupJobData();
    FreeMemory(data, kMemTempJobAlloc);

    for (int g = 0; g < groups->GetCount(); ++g)
    {
        CullingGroup* group = groups->Get(g);
        if (group->GetTargetCamera() == cameraInstanceID)
            group->SendChangedStates();
    }
}
