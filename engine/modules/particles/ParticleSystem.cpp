/*
 * Carries a particle system through loading, playback and teardown, and controls how far its
 * particle buffers grow. Play, Stop and Clear mostly set flags in the shared playback state; the
 * stepping that acts on those flags happens in the frame update, which reaches a system only while
 * it is in the manager's list. Loading into an active game object refreshes the matrices and may
 * start playback, while deactivation empties the system and marks it for a restart. Code that
 * empties buffers or tears the system down has to wait for the jobs first, since a job may be
 * working on the same object.
 */
#include "engine/modules/particles/ParticleSystem.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/modules/particles/ParticleSystemRenderer.h"

#include <algorithm>
#include <string>

namespace
{
uint32_t gRandomSeedCounter = 4919;
} // namespace

uint32_t GetNextRandomSeed()
{
    return ++gRandomSeedCounter;
}

void ParticleSystemSettings::TransferFields(Transfer& transfer)
{
    TransferField(transfer, "lengthInSec", lengthInSec);
    TransferField(transfer, "startDelay", startDelay);
    TransferField(transfer, "speed", speed);
    TransferField(transfer, "randomSeed", randomSeed);
    TransferField(transfer, "looping", looping);
    TransferField(transfer, "prewarm", prewarm);
    TransferField(transfer, "playOnAwake", playOnAwake);
    TransferField(transfer, "moveWithTransform", moveWithTransform);
}

// Each test is false for NaN, so the constant is chosen; std::max(speed, 0.0f) would hand the NaN
// back. A length of 0.05 becomes 0.1 and 200000 becomes 100000, while delay and speed have no
// upper limit.
void ParticleSystemSettings::Validate()
{
    // NaN reads as the lower end.
    lengthInSec = lengthInSec >= 0.1f ? std::min(lengthInSec, 100000.0f) : 0.1f;
    startDelay = startDelay > 0.0f ? startDelay : 0.0f;
    speed = speed > 0.0f ? speed : 0.0f;
}

ParticleSystem::ParticleSystem(MemLabel label, ObjectCreationMode mode)
    : Component(label, mode), size(new SizeModule), rotation(new RotationModule), color(new ColorModule),
      uv(new UVModule), velocity(new VelocityModule), force(new ForceModule),
      externalForces(new ExternalForcesModule), clampVelocity(new ClampVelocityModule),
      sizeBySpeed(new SizeBySpeedModule), rotationBySpeed(new RotationBySpeedModule),
      colorBySpeed(new ColorBySpeedModule), collision(new CollisionModule), sub(new SubModule),
      m_Settings(new ParticleSystemSettings), m_State(new ParticleSystemState)
{
}

ParticleSystem::~ParticleSystem()
{
    // The manager holds raw pointers, so none may outlive the object. After CleanupBeforeDestroy
    // the index is already -1 and this call does nothing.
    RemoveFromManager();
}

void ParticleSystem::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Nuvra::Component::kClassID, &Nuvra::Component::RegisterClassRecord,
                          "ParticleSystem", int32_t(sizeof(ParticleSystem)), &ProduceObjectOfClass<ParticleSystem>,
                          false);
}

void ParticleSystem::InitializeClass()
{
    // The emission mesh changed or went away: the update jobs that read the shape's cache finish
    // first.
    RegisterMessage(
        kClassID, kOnDidModifyMeshDelete,
        [](Nuvra::Object* receiver, int32_t, MessageData&) {
            SyncJobs();
            static_cast<ParticleSystem*>(receiver)->shape.DidDeleteMesh();
        },
        kMessageArgumentNone);
    RegisterMessage(
        kClassID, kOnDidModifyMesh,
        [](Nuvra::Object* receiver, int32_t, MessageData&) {
            SyncJobs();
            static_cast<ParticleSystem*>(receiver)->shape.BuildMeshCache();
        },
        kMessageArgumentNone);
}

// Each group is validated straight after its own transfer, when writing as well as when reading,
// so out-of-range stored values are corrected before other code uses them.
void ParticleSystem::TransferFields(Transfer& transfer)
{
    Component::TransferFields(transfer);
    m_Settings->TransferFields(transfer);
    m_Settings->Validate();
    initial.TransferFields(transfer);
    initial.Validate();
    shape.TransferFields(transfer);
    shape.Validate();
    emission.TransferFields(transfer);
    emission.Validate();
    size->TransferFields(transfer);
    rotation->TransferFields(transfer);
    color->TransferFields(transfer);
    uv->TransferFields(transfer);
    uv->Validate();
    velocity->TransferFields(transfer);
    force->TransferFields(transfer);
    externalForces->TransferFields(transfer);
    clampVelocity->TransferFields(transfer);
    clampVelocity->Validate();
    sizeBySpeed->TransferFields(transfer);
    sizeBySpeed->Validate();
    rotationBySpeed->TransferFields(transfer);
    rotationBySpeed->Validate();
    colorBySpeed->TransferFields(transfer);
    colorBySpeed->Validate();
    collision->TransferFields(transfer);
    collision->Validate();
    sub->TransferFields(transfer);
    // Only reading can change the modules, so only then is the procedural capability worked out
    // again, after the last module has been transferred. The block stays until OnAfterLoad on an
    // active object or a restart in Play lifts it.
    if (transfer.IsReading())
    {
        m_State->supportsProcedural = CanBeProcedural();
        m_State->proceduralBlocked = true;
    }
}

// The matrices leave out scale, which is kept apart in emitterScale. The inverse is taken from the
// matrix just stored, so the two directions always match; GetModuleSpaceTransform picks one or the
// other. Without a transform the previous values stay.
void ParticleSystem::ApplyTransform()
{
    ParticleSystemState& state = *m_State;
    if (const Nuvra::Transform* transform = GetTransformPtr())
    {
        state.localToWorld = transform->GetLocalToWorldMatrixNoScale();
        Matrix4x4f::InvertAffine(state.localToWorld, state.worldToLocal);
        state.emitterScale = transform->GetWorldScaleLossy();
    }
}

void ParticleSystem::OnAfterLoad(int mode)
{
    Component::OnAfterLoad(mode);
    initial.ResetSeed(*m_Settings);
    shape.Awake(this, *m_Settings);
    Nuvra::GameObject* go = GetGameObjectPtr();
    // Seeds and the shape are set up in every case, but matrices, playback and listing wait until
    // the object is active and the load mode is not the default one.
    if (go == nullptr || mode == kLoadModeDefault || !go->IsActiveInHierarchy())
        return;
    ApplyTransform();
    m_State->proceduralBlocked = false;
    if (IsWorldPlaying() && mode != 16 && m_Settings->playOnAwake)
        Play(true);
    // Also lists a system that is not playing but still holds particles, so that they go on being
    // updated. If Play has already listed it, AddToManager returns at once.
    if (m_Buffer.GetCount() > 0 || m_State->playing)
        AddToManager();
}

void ParticleSystem::Reset()
{
    Component::Reset();
    Nuvra::GameObject* go = GetGameObjectPtr();
    if (go == nullptr || go->QueryComponentByClassID(ParticleSystemRenderer::kClassID) != nullptr)
        return;
    EngineString error;
    Nuvra::Component* added = AddComponentWithClassID(*go, ParticleSystemRenderer::kClassID, nullptr, nullptr, &error);
    // The error text goes through "%s" so that a percent sign inside it is not read as a format
    // specifier.
    if (!error.empty())
        ReportEngineMessage(Format("%s", error.c_str()).c_str(), 0, "", 0, 512, GetInstanceID());
    else if (auto* renderer = dynamic_cast<ParticleSystemRenderer*>(added))
        renderer->SetMaterial(0, 0);
}

void ParticleSystem::CleanupBeforeDestroy()
{
    // Must come first: a running job holds a pointer to this system and may read the shape's
    // cache, which is released below.
    SyncJobs();
    RemoveFromManager();
    shape.Cleanup();
    Component::CleanupBeforeDestroy();
}

void ParticleSystem::Deactivate(int operation)
{
    SyncJobs();
    // Both flags are set before Clear, because Clear ends playback and unlists the system only
    // when stopEmitting is true. needRestart makes the next Play begin from time zero.
    m_State->needRestart = true;
    m_State->stopEmitting = true;
    Clear(false);
    RemoveFromManager();
    Component::Deactivate(operation);
}

void ParticleSystem::Play(bool allowPrewarm)
{
    Nuvra::GameObject* go = GetGameObjectPtr();
    if (go == nullptr || !go->IsActiveInHierarchy())
        return;
    ParticleSystemState& state = *m_State;
    // A sub-emitter that is already playing is left alone, so repeated triggers do not restart it.
    // This path skips the delay, prewarm and clock reset below.
    if (state.isSubEmitter)
    {
        if (state.playing)
            return;
        state.playing = true;
        state.needRestart = true;
    }
    else
    {
        state.stopEmitting = false;
        state.playing = true;
        state.firstUpdate = true;
        // Only a stopped or deactivated system is rewound; calling Play on one that is running
        // keeps its clock, loop count and fractional emission.
        if (state.needRestart)
        {
            if (!m_Settings->prewarm)
                state.remainingDelay = m_Settings->startDelay;
            else if (allowPrewarm && m_Settings->looping)
                Simulate(true, 0.0f);
            // Comes after Simulate, which leaves the system paused and has moved its clock:
            // playing has to be set again and the time set back to zero, while the prewarmed
            // particles stay.
            state.time = 0;
            state.playing = true;
            state.needRestart = false;
            state.loopCount = 0;
            state.proceduralBlocked = false;
            state.pendingTime = 0;
            state.accumulator = EmissionAccumulator();
        }
        // A culled procedural system is handed to Cull instead of being listed, so no frame update
        // steps it.
        if (state.culled && IsProcedural())
        {
            Cull();
            return;
        }
    }
    AddToManager();
}

// Only stops emission. The particles live on, and EndUpdateAll clears playing and unlists the
// system once the last one is gone.
void ParticleSystem::Stop()
{
    m_State->needRestart = true;
    m_State->stopEmitting = true;
}

void ParticleSystem::Clear(bool finish)
{
    m_Buffer.SetCount(0);
    m_Pending.SetCount(0);
    m_State->proceduralEmissions.clear();
    // After Stop, clearing leaves nothing to simulate, so the system retires here. Without a Stop
    // it stays listed and goes on emitting from its current time.
    if (m_State->stopEmitting)
    {
        m_State->playing = false;
        RemoveFromManager();
    }
    if (finish)
    {
        UpdateBounds();
        FinishUpdate();
    }
}

ParticleSystemRenderer* ParticleSystem::GetRenderer() const
{
    Nuvra::GameObject* go = GetGameObjectPtr();
    if (go == nullptr)
        return nullptr;
    return static_cast<ParticleSystemRenderer*>(go->QueryComponentByClassID(ParticleSystemRenderer::kClassID));
}

int ParticleSystem::GetRendererRenderMode() const
{
    const ParticleSystemRenderer* renderer = GetRenderer();
    return renderer != nullptr ? renderer->m_RenderMode : 0;
}

size_t ParticleSystem::AddNewParticles(ParticleBuffer& buffer, size_t n)
{
    const size_t old = buffer.GetCount();
    const size_t limit = size_t(std::max(initial.maxNumParticles, 0));
    // Clamping n to the limit first keeps the sum from overflowing for a huge n. With a limit of
    // 1000, 990 live particles and n = 50, wanted is 1000 and the result is 990, so ten particles
    // are new.
    const size_t wanted = std::min(limit, old + std::min(n, limit));
    if (wanted > kMaxParticleBytes / ParticleBuffer::kMaxBytesPerParticle)
    {
        if (!m_ReportedAllocationFailure)
        {
            m_ReportedAllocationFailure = true;
            ReportEngineMessage(Format("Particle system '%s' cannot allocate %zu particles; nothing is emitted.",
                                       GetName(), wanted)
                                    .c_str(),
                                0, "", 0, 1, GetInstanceID());
        }
        // The count is unchanged, so the range from the returned index to the count is empty and
        // the caller has nothing to start. The error is reported once per system.
        return old;
    }
    // Capacity is rounded up to a multiple of 64, for example 1000 to 1024, so small emissions do
    // not reallocate each time.
    buffer.Reserve((wanted + 63) / 64 * 64);
    buffer.SetCount(wanted);
    // If the limit was lowered below the live count, the buffer has just shrunk; returning the
    // smaller value keeps the index within it.
    return std::min(wanted, old);
}

void ParticleSystem::MergePendingParticles()
{
    const size_t n = m_Pending.GetCount();
    if (n == 0)
        return;
    // Read before the count grows, because it is the index where the pending particles are
    // written.
    const size_t old = m_Buffer.GetCount();
    m_Buffer.SetCount(old + n);
    m_Buffer.Append(m_Pending, old, m_Buffer.HasAxisOfRotation(), m_Buffer.GetEmitAccumulatorCount() > 0);
    m_Pending.SetCount(0);
}

// Adds the steady population, lifetime times rate, to the largest group of bursts that can be
// alive together. With lifetime 2, rate 10 and bursts of 30 at 0 s, 20 at 1 s and 40 at 5 s, the
// groups are 50, 20 and 40, so the estimate is 20 + 50 = 70. The result is capped at 50000.
size_t ParticleSystem::EstimateMaxParticles() const
{
    const float L = initial.startLifetime.GetRange().second;
    const float R = emission.rate.GetRange().second;
    uint64_t peak = 0;
    const int bursts = std::min<int>(emission.m_BurstCount, 4);
    for (int i = 0; i < bursts; ++i)
    {
        uint64_t sum = emission.burstCounts[i];
        // Stops at the first burst outside the window, so burst times are expected in ascending
        // order.
        for (int j = i + 1; j < bursts && emission.burstTimes[j] <= emission.burstTimes[i] + L; ++j)
            sum += emission.burstCounts[j];
        peak = std::max(peak, sum);
    }
    const float product = L * R;
    // A NaN or negative product counts as 0 and a huge one as 1e9, which keeps the later
    // conversion to an integer in range.
    const double continuous = product > 0.0f && product < 1e9f ? double(product) : (product >= 1e9f ? 1e9 : 0.0);
    const double estimate = std::floor(continuous) + double(peak);
    return size_t(std::min(estimate, 50000.0));
}
