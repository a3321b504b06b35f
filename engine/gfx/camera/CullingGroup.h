// `CullingGroup`: a set of bounding spheres whose visibility and distance band scripts track for
// one target camera. Every camera cull recomputes the states of all listed groups for that
// camera in jobs (at least 256 spheres a job); the groups targeting the culling camera then send
// their changes as two event batches: first the spheres that are visible and changed, then the
// other changed ones (each batch sent even when empty).
//
// A state byte holds bit 7 visible and bits 0-6 the distance band: the number of band thresholds
// that the sphere's squared distance to the reference minus its squared radius exceeds. A group
// culled by another camera keeps its bands up to date and loses its visibility bits; the changes
// are reported at its own camera's next cull. With keepBeyondLastBand 0, a group with bands
// hides the spheres beyond its last threshold.
//
// Groups live in one global list while they exist (construction lists them, destruction removes
// them, the last entry taking the freed slot). Groups are created and configured in code on the
// main thread and must not change while a camera culls. A group that reaches the script
// finaliser undisposed is reported there and only marked; the main thread destroys marked groups
// before the next cull (`DestroyFinalizedCullingGroups`), so no cull reads a group a finaliser
// thread is tearing down.
//
// The script side installs `CullingGroupScriptHooks` (the event dispatch to the group's managed
// object and the release of its two managed handles); without hooks events go nowhere.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Math/Vector3f.h"

#include <atomic>
#include <cstdint>

struct JobFence;
struct OcclusionResult;
struct SceneCullingParameters;
struct Sphere;

// 8 bytes: sphere index, previous state, current state, padding.
struct CullingGroupEvent
{
    int32_t index;
    uint8_t previousState;
    uint8_t currentState;
    uint8_t padding[2];
};
static_assert(sizeof(CullingGroupEvent) == 8, "a culling group event is 8 bytes");

class CullingGroup;
class CullingGroupList;

struct CullingGroupScriptHooks
{
    // The managed event dispatch of the group's script object with (events, count).
    void (*sendEvents)(CullingGroup& group, const CullingGroupEvent* events, int count) = nullptr;
    // Releases one managed handle (the script object or the callback reference).
    void (*releaseHandle)(uint32_t handle) = nullptr;
};

class CullingGroup
{
public:
    static constexpr uint8_t kVisibleBit = 0x80;
    static constexpr uint8_t kBandMask = 0x7F;
    enum QueryKind : int
    {
        kQueryNone = 0,
        kQueryVisibility = 1,
        kQueryDistance = 2,
        kQueryVisibilityAndDistance = 3,
    };

    // Listed at once.
    CullingGroup(uint32_t scriptObject, uint32_t callbackHandle);
    // Leaves the list, releases both handles, frees the state and band arrays.
    ~CullingGroup();
    CullingGroup(const CullingGroup&) = delete;
    CullingGroup& operator=(const CullingGroup&) = delete;

    // The spheres stay the caller's; both state arrays are sized to the count and zeroed.
    void SetSpheres(const Sphere* spheres, int count);
    // Copied; thresholds ascending, compared with squared distance minus squared radius.
    void SetBandDistances(const float* distances, int count);
    void SetTargetCamera(int32_t cameraInstanceID) { m_TargetCamera = cameraInstanceID; }
    void SetReferencePoint(const Vector3f& point) { m_ReferencePoint = point; }
    // A transform (instance ID) whose world position is the reference when it resolves; 0 none.
    void SetReferenceTransform(int32_t transformID) { m_ReferenceTransform = transformID; }
    void SetKeepBeyondLastBand(bool keep) { m_KeepBeyondLastBand = keep ? 1 : 0; }

    int32_t GetTargetCamera() const { return m_TargetCamera; }
    int GetListIndex() const { return m_ListIndex; }
    int GetSphereCount() const { return m_SphereCount; }
    const Sphere* GetSpheres() const { return m_Spheres; }
    uint8_t GetState(int index) const { return m_States[size_t(index)]; }
    uint8_t GetPreviousState(int index) const { return m_PreviousStates[size_t(index)]; }
    uint32_t GetScriptObject() const { return m_ScriptObject; }
    Vector3f GetReferencePoint() const;
    QueryKind GetQueryKind() const { return m_BandCount != 0 ? kQueryVisibilityAndDistance : kQueryVisibility; }

    // From the script finaliser (any thread): reports the undisposed group and marks it.
    void FinalizeUndisposed();
    bool IsFinalizePending() const { return m_FinalizePending.load(std::memory_order_acquire); }

    // The recomputation of states [first, end) for a camera (a job's share).
    void ComputeStates(int first, int end, QueryKind kind, const SceneCullingParameters& parameters,
                       const OcclusionResult* occlusion);
    // The two event batches of the changes since the last report.
    void SendChangedStates();

    static void SetScriptHooks(const CullingGroupScriptHooks& hooks);

private:
    friend class CullingGroupList;
    friend void ProcessCullingGroups(CullingGroupList*, const SceneCullingParameters&, int32_t,
                                     const OcclusionResult*, JobFence&);

    uint32_t m_ScriptObject;
    int32_t m_ListIndex;
    int32_t m_TargetCamera;
    const Sphere* m_Spheres;
    int32_t m_SphereCount;
    DynamicArray<uint8_t> m_States;
    DynamicArray<uint8_t> m_PreviousStates;
    Vector3f m_ReferencePoint;
    int32_t m_ReferenceTransform;
    // The reference of the cull in progress, resolved before the jobs start.
    Vector3f m_CullReference;
    DynamicArray<float> m_BandDistances;
    int32_t m_BandCount;
    uint8_t m_KeepBeyondLastBand;
    uint32_t m_CallbackHandle;
    std::atomic<bool> m_FinalizePending;
};

// The global list of groups (label 61); null outside the runtime statics' lifetime.
class CullingGroupList
{
public:
    CullingGroupList();
    int GetCount() const { return int(m_Groups.size()); }
    CullingGroup* Get(int index) const { return m_Groups[size_t(index)]; }
    void Add(CullingGroup& group);
    void Remove(CullingGroup& group);

private:
    DynamicArray<CullingGroup*> m_Groups;
};
CullingGroupList* GetCullingGroups();

// Destroys the groups a finaliser marked. Main thread.
void DestroyFinalizedCullingGroups();

// The per-camera step: destroys finalised groups, computes every listed group's states for the
// camera in jobs (into `fence`, synced here), then sends the events of the groups targeting it.
// `occlusion` may be null; its buffer is used while it says occlusion is on.
void ProcessCullingGroups(CullingGroupList* groups, const SceneCullingParameters& parameters,
                          int32_t cameraInstanceID, const OcclusionResult* occlusion, JobFence& fence);
