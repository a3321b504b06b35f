/*
 * Keeps the list of systems to simulate and drives their frame update. BeginUpdateAll prepares the
 * listed systems, shares out the collision budget and starts one job per system; SyncJobs waits
 * and finishes them on the calling thread; EndUpdateAll delivers collision messages and drops
 * drained systems. Each system stores its own position in the list, so adding and removing need no
 * search. The updating flag records that a frame has been started and still has to be finished.
 */
#include "engine/modules/particles/ParticleSystemManager.h"

#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/QualitySettings.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/modules/particles/ParticleSystem.h"

#include <algorithm>

namespace
{
ParticleSystemManager* gManager = nullptr;


bool IsActiveSystem(const ParticleSystem& system)
{
    const Nuvra::GameObject* go = system.GetGameObjectPtr();
    return go != nullptr && go->IsActiveInHierarchy();
}

// Budget and delta time are read from the system itself, so BeginUpdateAll must store both before
// the job is scheduled.
void UpdateJob(void* data)
{
    auto* system = static_cast<ParticleSystem*>(data);
    system->Update(system->GetBuffer(), false, false, system->collisionBudget, system->frameDeltaTime);
}

int32_t RaycastBudget()
{
    if (Nuvra::QualitySettings* quality = Nuvra::GetQualitySettingsIfLoaded())
        if (quality->GetLevelCount() > 0 && quality->GetCurrentIndex() >= 0 &&
            quality->GetCurrentIndex() < quality->GetLevelCount())
            return quality->GetCurrentLevel().particleRaycastBudget;
    return 4;
}
} // namespace

ParticleSystemManager& GetParticleSystemManager()
{
    if (gManager == nullptr)
    {
        gManager = new ParticleSystemManager;
        gManager->systems.reserve(32);
    }
    return *gManager;
}

void ParticleSystem::CleanupClass()
{
    if (gManager == nullptr)
        return;
    // Jobs hold pointers to listed systems, so both groups must end before the list goes away.
    SyncFence(gManager->collisionFence);
    SyncFence(gManager->otherFence);
    // A system that outlives the manager must look unlisted, or a later AddToManager would return
    // early and never list it.
    for (ParticleSystem* system : gManager->systems)
        system->m_ManagerIndex = -1;
    delete gManager;
    gManager = nullptr;
}

void ParticleSystem::AddToManager()
{
    if (m_ManagerIndex >= 0)
        return;
    ParticleSystemManager& manager = GetParticleSystemManager();
    m_ManagerIndex = int32_t(manager.systems.size());
    manager.systems.push_back(this);
    // Reserves only the expected population: with a limit of 1000 and an estimate of 70, room for
    // 70. AddNewParticles grows it if more are needed.
    m_Buffer.Reserve(std::min<size_t>(size_t(std::max(initial.maxNumParticles, 0)), EstimateMaxParticles()));
}

void ParticleSystem::RemoveFromManager()
{
    if (m_ManagerIndex < 0 || gManager == nullptr)
    {
        m_ManagerIndex = -1;
        return;
    }
    std::vector<ParticleSystem*>& systems = gManager->systems;
    const size_t index = size_t(m_ManagerIndex);
    if (index < systems.size() && systems[index] == this)
    {
        // The last system fills the gap. Removing B from A, B, C, D gives A, D, C, with D now at
        // index 1. Order is not kept, and a loop that removes entries must look at the same index
        // again.
        systems[index] = systems.back();
        systems[index]->m_ManagerIndex = int32_t(index);
        systems.pop_back();
    }
    // Must follow the swap: when this system was itself the last entry, the swap has just written
    // its old index back.
    m_ManagerIndex = -1;
}

int ParticleSystem::GetListedCount()
{
    return gManager != nullptr ? int(gManager->systems.size()) : 0;
}

// With a manager present the index is not checked; it must be at least 0 and below
// GetListedCount().
ParticleSystem* ParticleSystem::GetListed(int index)
{
    return gManager != nullptr ? gManager->systems[size_t(index)] : nullptr;
}

void ParticleSystem::DistributeCollisionBudget()
{
    ParticleSystemManager& manager = GetParticleSystemManager();
    std::vector<ParticleSystem*> sharing;
    for (ParticleSystem* system : manager.systems)
    {
        const CollisionModule& module = *system->collision;
        if (module.quality != system->lastCollisionQuality)
        {
            // At quality 2 the countdown runs 4, 3, 2, 1, 0 and only the frame at 0 receives a
            // budget, which is one frame in five. Other qualities stay at 0 and are eligible every
            // frame.
            system->collisionInterval = system->collisionCountdown = module.quality == 2 ? 4 : 0;
            system->lastCollisionQuality = module.quality;
        }
        system->collisionBudget = 0;
        if (!IsActiveSystem(*system) || !module.enabled || module.type != 1 || system->collisionCountdown != 0)
            continue;
        // Quality 0 or below gets one unit per particle and does not draw on the shared budget.
        if (module.quality <= 0)
            system->collisionBudget = uint32_t(system->GetParticleCount());
        else
            sharing.push_back(system);
    }
    if (!sharing.empty())
    {
        // Two passes: an equal share capped at the particle count, then the remainder in list
        // order. With a budget of 100 and systems of 10, 50 and 80 particles, the share is 33 and
        // the first pass gives 10, 33 and 33. The remaining 24 then raise the second to 50 and the
        // third to 40.
        const int64_t B = std::max<int32_t>(RaycastBudget(), 0);
        const int64_t share = B / int64_t(sharing.size());
        int64_t handed = 0;
        for (ParticleSystem* system : sharing)
        {
            system->collisionBudget = uint32_t(std::clamp<int64_t>(share, 0, int64_t(system->GetParticleCount())));
            handed += system->collisionBudget;
        }
        int64_t R = std::max<int64_t>(B - handed, 0);
        for (ParticleSystem* system : sharing)
        {
            const int64_t more = std::min<int64_t>(int64_t(system->GetParticleCount()) - system->collisionBudget, R);
            if (more > 0)
            {
                system->collisionBudget += uint32_t(more);
                R -= more;
            }
        }
    }
    for (ParticleSystem* system : manager.systems)
    {
        if (system->collisionCountdown != 0)
            --system->collisionCountdown;
        else
            system->collisionCountdown = system->collisionInterval;
    }
}

void ParticleSystem::BeginUpdateAll()
{
    const float dt = ParticleFrameDeltaTime();
    if (dt < 1e-4f)
        return;
    ParticleSystemManager& manager = GetParticleSystemManager();
    size_t i = 0;
    while (i < manager.systems.size())
    {
        ParticleSystem* system = manager.systems[i];
        if (!IsActiveSystem(*system))
        {
            // Removal moves the last system into slot i, so i is not advanced.
            system->RemoveFromManager();
            continue;
        }
        system->m_State->deferSubEmission = true;
        system->PreUpdate(false, dt);
        ++i;
    }
    // Set on the path without a scheduler too, since those systems still need their FinishUpdate
    // from SyncJobs.
    manager.updating = true;
    DistributeCollisionBudget();
    std::vector<JobArrayEntry> first, second;
    std::vector<ParticleSystem*> withCollision, others;
    for (ParticleSystem* system : manager.systems)
    {
        system->frameDeltaTime = dt;
        (system->collision->enabled ? withCollision : others).push_back(system);
    }
    auto byCount = [](const ParticleSystem* a, const ParticleSystem* b) {
        return a->GetParticleCount() > b->GetParticleCount();
    };
    // Puts the systems with the most particles at the front of their group; equal counts keep
    // their list order.
    std::stable_sort(withCollision.begin(), withCollision.end(), byCount);
    std::stable_sort(others.begin(), others.end(), byCount);
    for (ParticleSystem* system : withCollision)
        first.push_back(JobArrayEntry{&UpdateJob, system});
    for (ParticleSystem* system : others)
        second.push_back(JobArrayEntry{&UpdateJob, system});
    if (GetJobScheduler() == nullptr)
    {
        for (const JobArrayEntry& entry : first)
            entry.function(entry.userData);
        for (const JobArrayEntry& entry : second)
            entry.function(entry.userData);
        return;
    }
    ScheduleJobArray(manager.collisionFence, first.data(), int(first.size()),
                     kJobFlagDispatchImmediately | kJobFlagNoDefaultDependency);
    ScheduleJobArray(manager.otherFence, second.data(), int(second.size()), kJobFlagNoDefaultDependency);
    // No collision job is left running on return, which is why SyncJobs waits only for the other
    // group.
    SyncFence(manager.collisionFence);
}

void ParticleSystem::SyncJobs()
{
    if (gManager == nullptr || !gManager->updating)
        return;
    SyncFence(gManager->otherFence);
    if (ParticleFrameDeltaTime() < 1e-4f)
        return;
    // Finishing may list sub-emitter systems; those were not stepped this frame.
    const size_t count = gManager->systems.size();
    // The count is fixed beforehand to leave out systems added while finishing, and the second
    // test guards against the list becoming shorter.
    for (size_t i = 0; i < count && i < gManager->systems.size(); ++i)
        gManager->systems[i]->FinishUpdate();
    gManager->updating = false;
}

void ParticleSystem::EndUpdateAll()
{
    SyncJobs();
    if (gManager == nullptr)
        return;
    // Message handlers may destroy systems: walk instance IDs.
    std::vector<int32_t> ids;
    for (ParticleSystem* system : gManager->systems)
        ids.push_back(system->GetInstanceID());
    for (int32_t id : ids)
    {
        // Looked up again for each ID, because an earlier handler may have destroyed, unlisted or
        // deactivated this system.
        auto* system = dynamic_cast<ParticleSystem*>(Nuvra::Object::IDToPointer(id));
        if (system == nullptr || system->m_ManagerIndex < 0 || !IsActiveSystem(*system))
            continue;
        if (system->collision->enabled && system->collision->collisionMessages)
        {
            CollisionEventBuffer& events = system->m_Buffer.GetCollisionEvents();
            events.Swap();
            events.Dispatch(*system);
        }
    }
    size_t i = 0;
    while (gManager != nullptr && i < gManager->systems.size())
    {
        ParticleSystem* system = gManager->systems[i];
        // A system that is still allowed to emit stays listed even with no particles, for example
        // between two bursts.
        if (system->GetParticleCount() == 0 && system->m_State->playing && system->m_State->stopEmitting)
        {
            system->m_State->playing = false;
            system->RemoveFromManager();
            continue;
        }
        ++i;
    }
}

// Without a time manager the result is 0, which is below the threshold in BeginUpdateAll, so no
// update starts.
float ParticleFrameDeltaTime()
{
    Nuvra::TimeManager* time = Nuvra::GetTimeManagerPtr();
    return time != nullptr ? time->GetDeltaTime() : 0.0f;
}
