// The simulation step of one particle system: preparation, sub-steps, module passes,
// integration, emission, sub-emission, completion; bounds, the analytic (procedural) mode and
// fast-forward.
#include "engine/core/Geometry/MinMaxAABB.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Objects/Transform.h"
#include "engine/modules/particles/ParticleRenderArrays.h"
#include "engine/modules/particles/ParticleSystem.h"
#include "engine/modules/particles/ParticleSystemRenderer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
// Falls back to 0.02 s when there is no time manager. The value serves as the step of fixed-step
// updates, as the catch-up step of queued sub-emissions and as the step of fast-forward.
float FixedTimeStep()
{
    Nuvra::TimeManager* time = Nuvra::GetTimeManagerPtr();
    return time != nullptr ? time->GetFixedDeltaTime() : 0.02f;
}

double CurrentTime()
{
    Nuvra::TimeManager* time = Nuvra::GetTimeManagerPtr();
    return time != nullptr ? time->GetCurTime() : 0.0;
}

// A time within one loop of length D (looping) or clamped to it.
float WrapSystemTime(float t, float D, bool looping)
{
    if (!looping)
        return std::min(t, D);
    // The comparison is strict, so a time exactly at the loop end stays there instead of becoming
    // 0: with D = 5, t = 5 gives 5 and t = 12 gives 2. AdvanceTime wraps by the same test.
    if (t > D)
        t = std::fmod(t, D);
    return t;
}
} // namespace

// In variable mode the result divides T evenly, so the steps use up the frame apart from rounding:
// T = 0.1 needs ceil(3.33) = 4 steps of 0.025. A T of 0 gives a step of 0, which Update rejects.
// In fixed mode T is ignored and the unused rest stays in pendingTime.
float ParticleSystem::GetStepSize(bool fixedStep, float T) const
{
    if (fixedStep)
        return FixedTimeStep();
    if (T <= 0.03f)
        return T;
    return T / std::ceil(T / 0.03f);
}

// Has to run before Update: it refreshes the transform and the emitter velocity and collects the
// sub-emitter records, planes and wind zones that the steps read from the state. FinishUpdate
// releases what is collected here.
void ParticleSystem::PreUpdate(bool fixedStep, float frameTime)
{
    ParticleSystemState& state = *m_State;
    // Read before ApplyTransform, because the emitter velocity is the difference between the
    // positions before and after that call.
    Vector3f previous = state.localToWorld.GetPosition();
    ApplyTransform();
    const Vector3f position = state.localToWorld.GetPosition();
    // Without this the first velocity would be measured from the initial identity matrix, so a
    // system placed far from the origin would seem to have jumped there within one frame.
    if (state.firstUpdate)
    {
        previous = position;
        state.remainingDelay = m_Settings->startDelay;
        state.firstUpdate = false;
    }
    // Frames of 0.0001 s or less keep the previous velocity rather than divide by almost nothing.
    // A system moving with its transform simulates in local space and so has no emitter velocity;
    // otherwise 0.5 units in 0.02 s give 25 units per second.
    if (frameTime > 1e-4f && state.playing)
        state.emitterVelocity =
            m_Settings->moveWithTransform ? Vector3f(0, 0, 0) : (position - previous) / frameTime;
    MergePendingParticles();
    if (ParticleSystemRenderer* renderer = GetRenderer())
        if (renderer->m_RenderMode == ParticleSystemRenderer::kRenderMesh)
            renderer->EnsureRotationAxes();
    // The pending buffer gets the same optional arrays as the main one, because sub-emission can
    // start and update particles there before they are merged.
    if (rotation->enabled || rotationBySpeed->enabled)
    {
        m_Buffer.AddAngularVelocity();
        m_Pending.AddAngularVelocity();
    }
    if (sub->enabled)
    {
        const int births = sub->GetSubEmitterCount(SubModule::kBirth);
        if (births > 0)
        {
            m_Buffer.SetEmitAccumulatorCount(births);
            m_Pending.SetEmitAccumulatorCount(births);
        }
        PrepareSubEmitters();
    }
    if (state.deferSubEmission)
    {
        const size_t n = state.birthSubEmitters.size() + state.collisionSubEmitters.size() +
                         state.deathSubEmitters.size();
        const size_t E = n > 0 ? EstimateSubEmissionCount(fixedStep, frameTime) : 0;
        // Each sub-emitter record counts for at most 1024 estimated requests, and the whole queue
        // is limited to 1024 as well: E = 300 with two records gives 600, E = 700 gives 1024
        // instead of 1400. TriggerSubEmitter stops adding at this capacity, so the reserved
        // storage doesn't have to grow during the steps.
        state.subEmissionCapacity = std::min<size_t>(1024, E > 0 && n > 0 ? std::min<size_t>(E, 1024) * n : 0);
        state.subEmissionQueue.clear();
        state.subEmissionQueue.reserve(state.subEmissionCapacity);
    }
    if (collision->enabled)
        collision->PreparePlanes(*m_Settings, state);
    if (externalForces->enabled)
        externalForces->PrepareWindZones(state);
}

// A dry run of the coming steps that adds up the live particles of each one, with deaths ignored.
// It uses its own accumulator and time, so the real emission state is untouched. Ten particles,
// two steps and no emission give 10 + 10, plus 5 and the final 10, so 35.
size_t ParticleSystem::EstimateSubEmissionCount(bool fixedStep, float frameTime) const
{
    const float T = std::max(m_Settings->speed, 0.0f) * frameTime;
    const float step = GetStepSize(fixedStep, T);
    size_t c = m_Buffer.GetCount();
    // Written as a negated comparison so that a NaN step also ends here. A step longer than T
    // means that this frame's time alone doesn't fill one step.
    if (!(step > 1e-5f) || step > T)
        return 5 + c;
    EmissionAccumulator accumulator;
    const float D = m_Settings->lengthInSec;
    float h = m_State->time;
    size_t E = 0;
    // The small subtraction keeps rounding from adding a step: a quotient of 3.0004 counts as 3
    // steps, not 4.
    const int steps = std::min(int(std::ceil(T / step - 1e-3f)), 1024);
    const size_t limit = size_t(std::max(initial.maxNumParticles, 0));
    for (int s = 0; s < steps; ++s)
    {
        const float next = WrapSystemTime(h + step, D, m_Settings->looping);
        if (emission.enabled)
            c = std::min(limit, c + emission.Update(accumulator, m_State->emitterVelocity, h, next, step, D,
                                                    float(limit)).total);
        E += c;
        h = next;
    }
    return E + 5 + c;
}

// Copies the settings of each target, so that TriggerSubEmitter can count emissions without going
// through the target's modules. A record's position in its list is the index stored in a request,
// and FlushSubEmissionQueue uses that index on a fresh GetEmitters result, so the order here must
// stay the order of GetEmitters.
void ParticleSystem::PrepareSubEmitters()
{
    ParticleSystemState& state = *m_State;
    std::vector<SubEmitterRecord>* lists[3] = {&state.birthSubEmitters, &state.collisionSubEmitters,
                                               &state.deathSubEmitters};
    for (int kind = 0; kind < 3; ++kind)
    {
        lists[kind]->clear();
        ParticleSystem* systems[2];
        const int n = sub->GetEmitters(kind, systems);
        for (int k = 0; k < n; ++k)
        {
            ParticleSystem& target = *systems[k];
            SubEmitterRecord record;
            target.emission.CopyTo(record);
            record.startLifetime = target.initial.startLifetime.GetScalar();
            record.startDelay = target.m_Settings->startDelay;
            record.duration = target.m_Settings->looping ? FLT_MAX : target.m_Settings->lengthInSec;
            record.system = &target;
            // These flags turn the target into a passive system: it no longer emits by itself, and
            // IsProcedural answers false for it, since its particles come from another system's
            // events and not from recorded batches.
            target.m_State->stopEmitting = true;
            target.m_State->proceduralBlocked = true;
            target.m_State->isSubEmitter = true;
            lists[kind]->push_back(record);
        }
    }
}

// Adds the scaled frame time to the pending time and lets UpdateSteps consume it. With a fixed
// step of 0.02 and T = 0.05, two steps run and 0.01 waits for the next call. A system that isn't
// playing still gets its bounds refreshed.
void ParticleSystem::Update(ParticleBuffer& buffer, bool fixedStep, bool procedural, uint64_t budget,
                            float frameTime)
{
    ParticleSystemState& state = *m_State;
    state.collisionBudget = budget;
    const float T = std::max(m_Settings->speed, 0.0f) * frameTime;
    const float step = GetStepSize(fixedStep, T);
    // Also catches NaN. With a variable step, a playback speed of 0 gives step 0 and returns here,
    // leaving the particles and the bounds as they were.
    if (!(step >= 1e-5f))
        return;
    if (state.playing)
    {
        state.pendingTime += T;
        // Emission type 1 is counted once for the whole frame here, and UpdateSteps leaves that
        // type out, so it isn't counted a second time per step.
        if (emission.m_Type == 1 && !state.stopEmitting && emission.enabled && shape.CanEmit())
        {
            const float D = m_Settings->lengthInSec;
            const float t1 = WrapSystemTime(state.time + state.pendingTime, D, m_Settings->looping);
            const EmissionCounts counts = emission.Update(state.accumulator, state.emitterVelocity, state.time, t1, T,
                                                          D, float(std::max(initial.maxNumParticles, 0)));
            Emit(buffer, counts.continuous, counts.total, state.time, T, 0.0f);
        }
        UpdateSteps(buffer, step, procedural);
        // In procedural mode the steps only record and age batches; the particles themselves are
        // built from those batches once, after the last step.
        if (procedural)
            MaterializeProcedural(buffer);
    }
    UpdateBounds();
}

// Moves the system time and ages the queued sub-emissions by the same dt. UpdateSteps calls this
// before it updates particles, so a request made during a step is aged by the later steps only,
// and EmitSubEmission can later catch up by exactly that age.
void ParticleSystem::AdvanceTime(float dt)
{
    ParticleSystemState& state = *m_State;
    state.time += dt;
    for (SubEmissionRequest& request : state.subEmissionQueue)
        request.age += dt;
    const float D = m_Settings->lengthInSec;
    if (m_Settings->looping)
    {
        if (state.time > D)
        {
            // A single subtraction is enough as long as dt doesn't exceed D; the long steps chosen
            // in UpdateSteps are limited to D. The remainder is kept, so time 5.01 with D = 5
            // becomes 0.01, and the loop count lets RendererBecameVisible recover the total time.
            state.time -= D;
            ++state.loopCount;
        }
    }
    else
        state.time = std::min(state.time, D);
}

void ParticleSystem::UpdateSteps(ParticleBuffer& buffer, float s, bool procedural)
{
    ParticleSystemState& state = *m_State;
    // The start delay uses up pending time before any step runs. With 0.03 left and 0.05 pending,
    // the difference of -0.02 becomes 0.02 of pending time, so the overshoot is simulated and not
    // lost.
    if (state.remainingDelay > 0.0f)
    {
        state.remainingDelay -= state.pendingTime;
        if (state.remainingDelay < 0.0f)
        {
            state.pendingTime = -state.remainingDelay;
            state.remainingDelay = 0.0f;
        }
        else
            state.pendingTime = 0.0f;
    }
    const float D = m_Settings->lengthInSec;
    float last = s;
    // A pending time no step can shorten (too large for float precision, or not finite, from an
    // unbounded playback speed) is dropped instead of walked forever; so is what is left after
    // kMaxStepsPerUpdate steps.
    if (!std::isfinite(state.pendingTime))
        state.pendingTime = 0.0f;
    int steps = 0;
    while (state.pendingTime >= last)
    {
        if (++steps > kMaxStepsPerUpdate)
        {
            state.pendingTime = 0.0f;
            break;
        }
        // A large backlog is walked in coarse steps to limit their number: up to 10 s while more
        // than 1000 s are pending, up to 1 s above 100 s, then the normal step. With D = 5 and
        // 1200 s pending, the steps are 5 s long until 1000 s remain.
        float dt = s;
        if (state.pendingTime > 1000.0f)
            dt = std::min(D, 10.0f);
        else if (state.pendingTime > 100.0f)
            dt = std::min(D, 1.0f);
        // Taken before the time moves, because the emission window runs from t0 to the new time.
        // When the loop wraps in this step, the window's end is smaller than its start.
        const float t0 = state.time;
        ++state.stepCount;
        state.lastStep = dt;
        AdvanceTime(dt);
        // Set before the emission below, so the step that reaches the end of a non-looping system
        // emits nothing more. The loop itself goes on, and particles already alive keep ageing.
        if (!m_Settings->looping && state.time >= D)
        {
            state.needRestart = true;
            state.stopEmitting = true;
        }
        // Existing particles and batches are advanced before new ones are emitted. New ones get
        // their own partial step in StartParticles or begin at age 0 as a batch, so this step's dt
        // isn't applied to them twice.
        if (procedural)
            for (ProceduralEmission& batch : state.proceduralEmissions)
                batch.age += dt;
        else
            UpdateParticles(buffer, 0, dt);
        if (emission.m_Type != 1 && !state.stopEmitting && emission.enabled && shape.CanEmit())
        {
            const EmissionCounts counts = emission.Update(state.accumulator, state.emitterVelocity, t0, state.time, dt,
                                                          D, float(std::max(initial.maxNumParticles, 0)));
            // The last argument of Emit is the number of steps still to come after this one: 0.08
            // pending with dt = 0.02 gives 3. The matrix already holds the emitter's place at the
            // end of the frame, so StartParticles moves the start position back by that many steps
            // of emitter motion.
            if (procedural)
                AddProceduralEmission(counts, state.time, dt);
            else
                Emit(buffer, counts.continuous, counts.total, state.time, dt,
                     std::max(state.pendingTime / dt - 1.0f, 0.0f));
        }
        const float before = state.pendingTime;
        state.pendingTime -= dt;
        if (!(state.pendingTime < before))
            state.pendingTime = 0.0f;
        MergePendingParticles();
        // Between steps the bounds are refreshed for external forces only, and only if another
        // step follows; Update computes them again at its end.
        if (!procedural && state.pendingTime >= dt && externalForces->enabled)
            UpdateBounds();
        last = dt;
    }
}

// Works on particles [from, to), which lets StartParticles run it for a single new particle with a
// partial step. The order matters: clampVelocity follows the velocity and force modules so that it
// sees their result, and rotationBySpeed comes last so that it sees the clamped one.
void ParticleSystem::UpdateModules(ParticleBuffer& buffer, size_t from, size_t to, float dt)
{
    const ParticleSystemSettings& settings = *m_Settings;
    ParticleSystemState& state = *m_State;
    initial.Update(settings, state, buffer, from, to, dt);
    if (rotation->enabled)
        rotation->Update(buffer, from, to);
    if (velocity->enabled)
        velocity->Update(settings, state, buffer, from, to);
    if (force->enabled)
        force->Update(settings, state, buffer, from, to, dt);
    if (externalForces->enabled)
        externalForces->Update(settings, state, buffer, from, to, dt);
    if (clampVelocity->enabled)
        clampVelocity->Update(settings, state, buffer, from, to, dt);
    if (rotationBySpeed->enabled)
        rotationBySpeed->Update(buffer, from, to);
}

// Age is a percentage of the lifetime: with a lifetime of 2 s, a dt of 0.02 adds 1. Ageing and
// killing come first, so expired particles aren't moved and their death sub-emitters fire at the
// last position they had.
void ParticleSystem::Integrate(ParticleBuffer& buffer, size_t first, float dt)
{
    size_t i = first;
    while (i < buffer.GetCount())
    {
        buffer.age[i] += dt * 100.0f * buffer.invStartLifetime[i];
        // The index stays where it is after a kill, because the slot may now hold another particle
        // that hasn't been aged yet. The loop reads the count again each time for the same reason.
        if (buffer.age[i] > 100.0f)
            KillParticle(buffer, i);
        else
            ++i;
    }
    // The count may only be taken here, after the kills.
    const size_t count = buffer.GetCount();
    Vector3f* position = buffer.position.data();
    const Vector3f* velocity = buffer.velocity.data();
    const Vector3f* animated = buffer.animatedVelocity.data();
    for (size_t p = first; p < count; ++p)
        position[p] += (velocity[p] + animated[p]) * dt;
    if (buffer.HasAngularVelocity())
        for (size_t p = first; p < count; ++p)
            buffer.rotation[p] += buffer.angularVelocity[p] * dt;
}

// Advances particles from `first` to the end by dt. Velocities are settled by the modules before
// Integrate moves the particles, and birth sub-emitters and collision then work with the moved
// positions. The count is read again after Integrate, which may have killed some.
void ParticleSystem::UpdateParticles(ParticleBuffer& buffer, size_t first, float dt)
{
    UpdateModules(buffer, first, buffer.GetCount(), dt);
    Integrate(buffer, first, dt);
    if (sub->enabled)
        sub->UpdateBirth(*this, buffer, first, buffer.GetCount(), dt);
    if (collision->enabled)
        collision->Update(*this, buffer, first, dt);
}

void ParticleSystem::KillParticle(ParticleBuffer& buffer, size_t i)
{
    // The triggers run before Kill because they read the particle's position and velocity. The
    // window from 0 to 0.0001 includes the start of the sub system's emission, and without a carry
    // pointer no fraction of a particle is kept.
    for (size_t k = 0; k < m_State->deathSubEmitters.size(); ++k)
        TriggerSubEmitter(SubModule::kDeath, int(k), buffer, i, 1e-4f, 1e-4f, 1.0f, nullptr);
    buffer.Kill(i);
}

// AddNewParticles may add fewer particles than asked for, or none, so the work below covers the
// range from `first` to the real count and not `total`. Local simulation uses the identity matrix,
// because positions are then already relative to the emitter.
void ParticleSystem::Emit(ParticleBuffer& buffer, uint32_t continuous, uint32_t total, float time, float dt,
                          float preAge)
{
    if (total == 0)
        return;
    const size_t first = AddNewParticles(buffer, total);
    if (first >= buffer.GetCount())
        return;
    const Matrix4x4f matrix =
        m_Settings->moveWithTransform ? ParticleSystemState::IdentityMatrix() : m_State->localToWorld;
    StartParticles(m_State->accumulator, m_State->emitterVelocity, matrix, buffer, first, dt, time, preAge,
                   continuous);
}

// Starts the particles from `first` on and gives each one the part of the step that it has already
// lived, so that continuous emission is spread over the step instead of appearing in clumps at its
// end.
void ParticleSystem::StartParticles(const EmissionAccumulator& accumulator, const Vector3f& v,
                                    const Matrix4x4f& matrix, ParticleBuffer& buffer, size_t first, float dt,
                                    float time, float preAge, uint32_t continuous)
{
    initial.Start(*m_Settings, buffer, matrix, first, time);
    if (shape.enabled)
        shape.Start(*m_State, buffer, matrix, first);
    const float t = time / m_Settings->lengthInSec;
    for (size_t j = first; j < buffer.GetCount(); ++j)
    {
        // The start speed scales whatever velocity the start calls above left, so it must come
        // after them. The share of the emitter velocity is added afterwards and isn't multiplied
        // by the speed.
        buffer.velocity[j] *= initial.startSpeed.Evaluate(t, ParticleRandom(buffer.randomSeed[j], ParticleSalt::kStartSpeed));
        buffer.velocity[j] += v * initial.inheritVelocity;
    }
    size_t j = first;
    while (j < buffer.GetCount())
    {
        const size_t k = j - first;
        // u is the fraction of the step since the particle's emission. With spacing 0.25 and carry
        // 0.5, the first four get 0.125, 0.375, 0.625 and 0.875. Particles past the continuous
        // count get 0 and so start at the end of the step.
        const float u = k < continuous ? std::clamp((float(k) + accumulator.carry) * accumulator.spacing, 0.0f, 1.0f)
                                       : 0.0f;
        const float p = u * dt;
        UpdateModules(buffer, j, j + 1, p);
        // Puts the particle where the emitter was at its moment of emission. With v = 10, u = 0.5,
        // preAge = 3 and dt = 0.02, it goes back 0.7 units.
        buffer.position[j] -= v * ((u + preAge) * dt);
        buffer.age[j] += p * 100.0f * buffer.invStartLifetime[j];
        // A lifetime shorter than the partial step ends here. The kill still triggers the death
        // sub-emitters, and j isn't advanced because the slot may hold another particle.
        if (buffer.age[j] > 100.0f)
        {
            KillParticle(buffer, j);
            continue;
        }
        buffer.position[j] += (buffer.velocity[j] + buffer.animatedVelocity[j]) * p;
        if (buffer.HasAngularVelocity())
            buffer.rotation[j] += buffer.angularVelocity[j] * p;
        if (sub->enabled)
            sub->UpdateBirth(*this, buffer, j, j + 1, p);
        ++j;
    }
}

// Counts what the sub-emitter `index` of `kind` emits for particle i in the window of length d
// that ends at t, then passes the result on as a request. Requests carry world-space positions and
// velocities, since the target may simulate in another space.
void ParticleSystem::TriggerSubEmitter(int kind, int index, ParticleBuffer& buffer, size_t i, float t, float d,
                                       float D, float* carry)
{
    ParticleSystemState& state = *m_State;
    const std::vector<SubEmitterRecord>& records =
        kind == SubModule::kBirth ? state.birthSubEmitters
                                  : (kind == SubModule::kCollision ? state.collisionSubEmitters : state.deathSubEmitters);
    // The lists are filled by PrepareSubEmitters and emptied by FinishUpdate, so an index without
    // a record does nothing.
    if (index < 0 || size_t(index) >= records.size())
        return;
    const SubEmitterRecord& record = records[size_t(index)];
    if (!record.emissionEnabled || record.system == nullptr)
        return;
    Vector3f position = buffer.position[i];
    Vector3f velocity = buffer.velocity[i] + buffer.animatedVelocity[i];
    if (m_Settings->moveWithTransform)
    {
        position = state.localToWorld.MultiplyPoint3(position);
        velocity = state.localToWorld.MultiplyVector3(velocity);
    }
    EmissionAccumulator accumulator;
    accumulator.carry = carry != nullptr ? *carry : 0.0f;
    const float limit = float(std::max(record.system->initial.maxNumParticles, 0));
    const EmissionCounts counts = CountEmission(accumulator, record.type, record.rate, record.burstTimes,
                                                record.burstCounts, record.burstCount, velocity, std::max(t - d, 0.0f),
                                                t, d, D, limit);
    // Written back before the test for an empty result, so that the fractions of several small
    // windows add up until they make a whole particle.
    if (carry != nullptr)
        *carry = accumulator.carry;
    if (counts.total == 0)
        return;
    SubEmissionRequest request{accumulator.spacing, accumulator.carry, position, velocity, uint32_t(kind), index,
                               int32_t(counts.total), int32_t(counts.continuous), d, t, 0.0f};
    // Without deferral the request goes into the target's pending buffer, so no main buffer that a
    // step may be walking through changes size. With deferral it waits for FlushSubEmissionQueue;
    // when the queue is full, the request is dropped.
    if (!state.deferSubEmission)
        record.system->EmitSubEmission(request, true);
    else if (state.subEmissionQueue.size() < state.subEmissionCapacity)
        state.subEmissionQueue.push_back(request);
}

// Starts the requested particles in this system, the target, with the shape turned along the
// velocity of the particle that caused them, then simulates the time that the request spent in the
// queue.
void ParticleSystem::EmitSubEmission(const SubEmissionRequest& request, bool intoPending)
{
    if (request.total <= 0)
        return;
    Vector3f n = request.velocity;
    const float length = Magnitude(n);
    n = length > 1e-5f ? n / length : Vector3f(0, 0, 0);
    // Chooses an up vector that isn't parallel to the direction: n = (0, 0, 1) gives (0, 1, 0),
    // while n = (1, 0, 0) or (0, 1, 0) gives (0, 0, 1). If no rotation can be built from the two,
    // the identity is used.
    const Vector3f up(0, std::fabs(n.z), 1.0f - std::fabs(n.z));
    Quaternionf rotation(0, 0, 0, 1);
    if (!LookRotationToQuaternion(n, up, rotation))
        rotation = Quaternionf(0, 0, 0, 1);
    Matrix4x4f matrix;
    matrix.SetTR(request.position, rotation);
    Vector3f velocity = request.velocity;
    // The request is in world space, so a target that simulates in local space needs both the
    // matrix and the velocity converted.
    if (m_Settings->moveWithTransform)
    {
        Matrix4x4f local;
        MultiplyMatrices4x4(m_State->worldToLocal, matrix, local);
        matrix = local;
        velocity = m_State->worldToLocal.MultiplyVector3(velocity);
    }
    float time = request.time;
    if (m_Settings->looping)
        time = std::fmod(time, m_Settings->lengthInSec);
    ParticleBuffer& buffer = intoPending ? m_Pending : m_Buffer;
    const size_t first = AddNewParticles(buffer, size_t(request.total));
    if (first < buffer.GetCount())
    {
        EmissionAccumulator accumulator{request.spacing, request.carry};
        StartParticles(accumulator, velocity, matrix, buffer, first, request.step, time, 0.0f,
                       uint32_t(request.continuous));
    }
    // An index of 0 means that the buffer held no particles before, so the system may not be
    // running yet.
    if (first == 0)
        StartAsSubEmitter();
    const float fixedStep = FixedTimeStep();
    float age = request.age;
    // Catches up in fixed steps and drops the rest: an age of 0.05 at 0.02 per step runs two steps
    // and leaves out 0.01. The limit of 1024 bounds the work for very old requests, and a tiny
    // fixed step skips the catch-up.
    for (int guard = 0; fixedStep > 1e-4f && age >= fixedStep && guard < 1024; ++guard)
    {
        UpdateParticles(buffer, std::min(first, buffer.GetCount()), fixedStep);
        age -= fixedStep;
    }
}

// Playing keeps the system updated, while stopEmitting keeps it from emitting on its own. On an
// inactive game object nothing is started.
void ParticleSystem::StartAsSubEmitter()
{
    Nuvra::GameObject* go = GetGameObjectPtr();
    if (go == nullptr || !go->IsActiveInHierarchy())
        return;
    m_State->playing = true;
    m_State->stopEmitting = true;
    AddToManager();
}

void ParticleSystem::FlushSubEmissionQueue()
{
    ParticleSystemState& state = *m_State;
    if (state.subEmissionQueue.empty())
        return;
    // The requests are moved into a local vector, so the loop doesn't walk the member that
    // TriggerSubEmitter can add to.
    const std::vector<SubEmissionRequest> queue = std::move(state.subEmissionQueue);
    state.subEmissionQueue.clear();
    for (const SubEmissionRequest& request : queue)
    {
        ParticleSystem* systems[2];
        const int n = sub->GetEmitters(int(request.kind), systems);
        // The targets are looked up again here instead of being taken from the records, so an
        // index that no longer has an emitter is skipped.
        if (request.index < 0 || request.index >= n)
            continue;
        systems[request.index]->EmitSubEmission(request, false);
    }
}

// Closes what PreUpdate opened. The queue must be flushed before it is freed, and the records are
// emptied because they hold plain pointers to other systems that shouldn't outlive the update.
void ParticleSystem::FinishUpdate()
{
    ParticleSystemState& state = *m_State;
    FlushSubEmissionQueue();
    state.birthSubEmitters.clear();
    state.collisionSubEmitters.clear();
    state.deathSubEmitters.clear();
    // Swapping with an empty vector gives the memory back, which clear() alone wouldn't do.
    std::vector<SubEmissionRequest>().swap(state.subEmissionQueue);
    state.subEmissionCapacity = 0;
    collision->ReleasePlanes(state);
    externalForces->ReleaseWindZones(state);
    MergePendingParticles();
    if (ParticleSystemRenderer* renderer = GetRenderer())
    {
        MinMaxAABB box;
        renderer->ComputeRenderedBounds(*this, box, true);
        renderer->SetLocalAABB(box.GetCenter(), box.GetExtent());
    }
}

// Fills `count` entries of the render arrays starting at `first`, so several systems can share one
// set: with first = 100 and count = 20, buffer entries 0 to 19 go to array entries 100 to 119. The
// by-speed modules change the values in place and so have to run after the base color and size.
void ParticleSystem::UpdateRenderData(const ParticleBuffer& buffer, ParticleRenderArrays& arrays, size_t first,
                                      size_t count) const
{
    const size_t end = first + count;
    // The modules index the buffer from 0 and the arrays from `first`. The first module of each
    // array reads the buffer's values itself, so the copy and that module are one pass.
    uint32_t* colors = arrays.colors.data() + first;
    float* sizes = arrays.sizes.data() + first;
    if (color->enabled)
        color->Apply(buffer, buffer.color.data(), colors, 0, count);
    else
        std::copy(buffer.color.begin(), buffer.color.begin() + ptrdiff_t(count), colors);
    if (colorBySpeed->enabled)
        colorBySpeed->Apply(buffer, colors, 0, count);
    if (size->enabled)
        size->Update(buffer, buffer.size.data(), sizes, 0, count);
    else
        std::copy(buffer.size.begin(), buffer.size.begin() + ptrdiff_t(count), sizes);
    if (sizeBySpeed->enabled)
        sizeBySpeed->Update(buffer, sizes, 0, count);
    if (uv->enabled)
    {
        // The sheet array is created for all particles at the first system that needs it, with
        // zeros for those written earlier. Systems without the module that come later must clear
        // their own range below.
        if (!arrays.hasSheet)
        {
            arrays.hasSheet = true;
            arrays.sheet.assign(arrays.colors.size(), 0.0f);
        }
        uv->Update(buffer, arrays.sheet.data() + first, 0, count);
    }
    else if (arrays.hasSheet)
        std::fill(arrays.sheet.begin() + ptrdiff_t(first), arrays.sheet.begin() + ptrdiff_t(end), 0.0f);
}

// Procedural mode rebuilds particles from their age alone, so anything that depends on the path of
// earlier steps rules it out. Emission type 1 is excluded too, as UpdateSteps records no batches
// for it.
bool ParticleSystem::CanBeProcedural() const
{
    if (!m_Settings->moveWithTransform)
        return false;
    if (initial.startLifetime.GetMode() != MinMaxCurve::kConstant && initial.startLifetime.GetMode() != MinMaxCurve::kCurve)
        return false;
    if (emission.m_Type == 1)
        return false;
    if (externalForces->enabled || clampVelocity->enabled || rotationBySpeed->enabled || collision->enabled ||
        sub->enabled)
        return false;
    if (rotation->enabled && !rotation->curve.CanIntegrate())
        return false;
    if (velocity->enabled && !velocity->CanIntegrate())
        return false;
    if (force->enabled && (!force->CanIntegrate() || force->randomizePerFrame))
        return false;
    return true;
}

bool ParticleSystem::IsProcedural() const
{
    if (GetRendererRenderMode() == ParticleSystemRenderer::kRenderStretched)
        return false;
    // The settings are checked again: modules switched on since the last read (by scripts or the
    // engine) must not leave a system on the analytic paths.
    return m_State->supportsProcedural && !m_State->proceduralBlocked && CanBeProcedural();
}

// For procedural systems the box covers everything a particle can reach within its longest
// lifetime; otherwise it encloses the current particles. The difference matters for culling, where
// procedural particles are discarded and rebuilt later.
void ParticleSystem::UpdateBounds()
{
    ParticleSystemState& state = *m_State;
    const ParticleBuffer& buffer = m_Buffer;
    const size_t count = buffer.GetCount();
    if (count == 0)
    {
        state.boundsMin = state.boundsMax = Vector3f(0, 0, 0);
        return;
    }
    MinMaxAABB box;
    if (IsProcedural())
    {
        box = MinMaxAABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
        const float L = initial.startLifetime.GetRange().second;
        const std::pair<float, float> speed = initial.startSpeed.GetRange();
        box.Encapsulate(Vector3f(0, 0, L * speed.first));
        box.Encapsulate(Vector3f(0, 0, L * speed.second));
        if (shape.enabled)
            shape.CalculateBounds(box, state.emitterScale, L * speed.first, L * speed.second);
        const Vector3f g = initial.GetGravity(*m_Settings, state);
        // The drop over a whole lifetime extends only the side it points to: gravity -10 along y
        // with L = 2 gives -20, which lowers the minimum and leaves the maximum alone.
        const Vector3f u = g * (0.5f * L * L);
        box.m_Max += Vector3f(std::max(u.x, 0.0f), std::max(u.y, 0.0f), std::max(u.z, 0.0f));
        box.m_Min += Vector3f(std::min(u.x, 0.0f), std::min(u.y, 0.0f), std::min(u.z, 0.0f));
        if (velocity->enabled)
            velocity->CalculateProceduralBounds(box, state, L);
        if (force->enabled)
            force->CalculateProceduralBounds(box, state, L);
    }
    else
    {
        const bool stretched = GetRendererRenderMode() == ParticleSystemRenderer::kRenderStretched;
        const ParticleSystemRenderer* renderer = stretched ? GetRenderer() : nullptr;
        for (size_t i = 0; i < count; ++i)
        {
            box.Encapsulate(buffer.position[i]);
            if (renderer != nullptr)
            {
                const Vector3f v = buffer.velocity[i] + buffer.animatedVelocity[i];
                const float speed2 = SqrMagnitude(v);
                // Includes the far end of a stretched particle, which trails behind it. With speed
                // 4, velocity scale 0.1, length scale 2 and size 0.5, the end lies 4 x (0.1 + 1 /
                // 4) = 1.4 units back. Particles that hardly move are left out to avoid dividing
                // by a speed near 0.
                if (speed2 > 1e-5f)
                    box.Encapsulate(buffer.position[i] -
                                    v * (renderer->m_VelocityScale + renderer->m_LengthScale * buffer.size[i] /
                                                                         std::sqrt(speed2)));
            }
        }
    }
    // Allows for the particle size around each position: a largest start size of 2 with a size
    // curve up to 1.5 gives 2 x 0.71 x 1.5 = 2.13. A negative product is raised to 0 so that it
    // can't shrink the box.
    float margin = initial.startSize.GetRange().second * 0.71f;
    if (size->enabled)
        margin *= size->curve.GetRange().second;
    if (sizeBySpeed->enabled)
        margin *= sizeBySpeed->curve.GetRange().second;
    margin = std::max(margin, 0.0f);
    state.boundsMin = box.m_Min - Vector3f(margin, margin, margin);
    state.boundsMax = box.m_Max + Vector3f(margin, margin, margin);
}

// Drops the particles and stops the updates. cullTime, together with the system time and the loop
// count, is what RendererBecameVisible needs to rebuild the effect.
void ParticleSystem::Cull()
{
    if (!IsWorldPlaying())
        return;
    m_State->culled = true;
    Clear(false);
    m_State->cullTime = CurrentTime();
    RemoveFromManager();
}

void ParticleSystem::RendererBecameInvisible()
{
    const ParticleSystemRenderer* renderer = GetRenderer();
    // Only procedural systems are culled here; the others depend on each step and keep simulating
    // out of view.
    if (renderer == nullptr || renderer->GetSceneHandle() < 0 || m_State->culled || !IsProcedural())
        return;
    Cull();
}

void ParticleSystem::RendererBecameVisible()
{
    ParticleSystemState& state = *m_State;
    if (!state.culled)
        return;
    state.culled = false;
    if (state.stopEmitting || !state.playing || !IsWorldPlaying())
        return;
    const float elapsed = float(CurrentTime() - state.cullTime);
    // A non-looping system whose last particles would have died meanwhile is stopped instead of
    // simulated: with D = 5, lifetime 2, time 4 and 4 s out of view, 8 exceeds 7.
    if (!m_Settings->looping &&
        elapsed + state.time > m_Settings->lengthInSec + initial.startLifetime.GetScalar())
    {
        state.needRestart = true;
        state.stopEmitting = true;
        Clear(true);
        return;
    }
    // The argument is the total time since the start: D = 5, two finished loops, time 3 and 4 s
    // out of view give 17. Simulate ends paused and out of the manager, so Play has to follow.
    Simulate(true, elapsed + float(state.loopCount) * m_Settings->lengthInSec + state.time);
    Play(true);
}

// Adds lifetimes along the chain of sub-emitters and returns the longest: a parent of 2 s, a
// sub-emitter of 3 s and its own of 1 s give 6. The depth limit ends the recursion when systems
// refer to each other in a circle.
float ParticleSystem::GetSubEmitterLifetime(float passed, int depth) const
{
    if (!sub->enabled || depth > 8)
        return 0.0f;
    ParticleSystem* systems[6];
    const int n = sub->GetSubEmitters(systems);
    float result = 0.0f;
    for (int i = 0; i < n; ++i)
    {
        if (systems[i] == this)
            continue;
        const float own = systems[i]->initial.startLifetime.GetRange().second + passed;
        result = std::max(result, std::max(own, systems[i]->GetSubEmitterLifetime(own, depth + 1)));
    }
    return result;
}

// Particles older than the longest lifetime are gone, so only the last stretch of t is simulated.
// On success t becomes that length and state.time its start. With s = 0.25, t = 10.1, L = 2 and D
// = 5, r is 0.1, the start is 8, state.time is 3 and t becomes 2.1.
bool ParticleSystem::ComputeFastForward(float& t)
{
    ParticleSystemState& state = *m_State;
    const float s = FixedTimeStep();
    const float D = m_Settings->lengthInSec;
    float L = initial.startLifetime.GetRange().second;
    if (!m_Settings->looping && L + D < t)
        return false;
    const float C = GetSubEmitterLifetime(L, 0);
    L = std::max(L, C);
    const float r = std::fmod(t, s);
    float start = t - L - r;
    float length = r + L;
    if (!m_Settings->prewarm)
    {
        start = std::max(start, 0.0f);
        if (!(r + L < t))
            length = t;
    }
    float g = start;
    // With prewarm the stretch may begin before time 0 and is shifted into an earlier loop: start
    // = -1 with D = 5 gives g = 4. The loop below corrects a result left negative by rounding.
    if (start < 0.0f)
    {
        const float loops = std::ceil(-start / D);
        g = start + loops * D;
        while (g < 0.0f)
            g += D;
    }
    state.time = std::fmod(g, D);
    const float l = std::fabs(start) + g;
    // Checks that adding one step still changes the float values, since the replay below couldn't
    // advance otherwise. At 1048576 neighbouring floats are 0.125 apart, so adding 0.02 has no
    // effect. A NaN fails the test as well.
    if (!(l + s > l) || g + s == g || !(g + s >= g))
    {
        ReportEngineMessage("Precision issue while prewarming particle system - 'Duration' or 'Start Lifetime' is "
                            "likely a too large value.",
                            0, "", 0, 1, GetInstanceID());
        return false;
    }
    EmissionAccumulator accumulator;
    float m = 0.0f;
    if (emission.enabled && l > g + 1e-4f)
    {
        const float limit = float(std::max(initial.maxNumParticles, 0));
        float h = g;
        // Replays the emission over the skipped time without creating particles; only the fraction
        // left in the accumulator is used.
        for (int guard = 0; h + s < l - 1e-4f && guard < 1000000; ++guard)
        {
            emission.Update(accumulator, Vector3f(0, 0, 0), std::fmod(h, D), std::fmod(h + s, D), s, D, limit);
            h += s;
        }
        m = accumulator.carry;
    }
    state.accumulator.carry = start >= 0.0f ? m + 1e-4f : 1.0f - m + 1e-4f;
    t = length;
    return true;
}

// Runs a whole update at once in the order the three parts need. With deferral off, sub-emissions
// go straight to their targets' pending buffers.
void ParticleSystem::UpdateImmediate(bool procedural, float t)
{
    m_State->deferSubEmission = false;
    PreUpdate(true, t);
    Update(m_Buffer, true, procedural, 0, t);
    FinishUpdate();
}

void ParticleSystem::Simulate(bool restart, float t)
{
    ParticleSystemState& state = *m_State;
    bool procedural = false;
    if (restart)
    {
        initial.ResetSeed(*m_Settings);
        shape.ResetSeed(*m_Settings);
        state.needRestart = true;
        state.stopEmitting = true;
        Clear(true);
        Play(false);
        const float delay = state.remainingDelay;
        // The start delay is paid out of the requested time: delay 1 and t = 3 leave 2 s to
        // simulate, while t = 0.5 leaves 0 s and a delay of 0.5.
        const float consumed = std::min(delay, std::max(t, 0.0f));
        t -= consumed;
        state.remainingDelay = delay - consumed;
        if (!ComputeFastForward(t))
        {
            state.needRestart = true;
            state.stopEmitting = true;
            Clear(true);
            return;
        }
        procedural = IsProcedural();
    }
    else
        state.playing = true;
    // Without a restart, `procedural` is still false, so existing particles continue step by step.
    // In both cases the system ends paused and outside the manager.
    UpdateImmediate(procedural, t);
    state.playing = false;
    state.needRestart = false;
    RemoveFromManager();
}

void ParticleSystem::AddProceduralEmission(const EmissionCounts& counts, float time, float dt)
{
    ParticleSystemState& state = *m_State;
    int64_t recorded = 0;
    for (const ProceduralEmission& batch : state.proceduralEmissions)
        recorded += batch.count;
    const int64_t limit = std::max(initial.maxNumParticles, 0);
    // Limits the sum over all recorded batches: with a maximum of 100 and 95 recorded, a count of
    // 10 is cut to 5. Batches stop counting once MaterializeProcedural removes them.
    const int64_t n = std::min<int64_t>(limit, recorded + counts.total) - recorded;
    if (n <= 0)
        return;
    // The spacing is stored in seconds here, while the accumulator holds it as a fraction of the
    // step.
    ProceduralEmission batch{time, 0.0f, state.accumulator.carry, state.accumulator.spacing * dt, int32_t(n),
                             int64_t(counts.continuous), 0};
    state.proceduralEmissions.push_back(batch);
}

// Rebuilds the whole buffer from the batches, so earlier contents don't matter and the cost
// doesn't depend on how much time was skipped within a batch.
void ParticleSystem::MaterializeProcedural(ParticleBuffer& buffer)
{
    ParticleSystemState& state = *m_State;
    buffer.SetCount(0);
    const Vector3f g = initial.GetGravity(*m_Settings, state);
    size_t b = 0;
    while (b < state.proceduralEmissions.size())
    {
        const ProceduralEmission batch = state.proceduralEmissions[b];
        const size_t first = buffer.GetCount();
        if (!shape.CanEmit())
        {
            ++b;
            continue;
        }
        initial.StartProcedural(*m_Settings, state, buffer, batch);
        const size_t created = buffer.GetCount() - first;
        if (created == 0)
        {
            // A batch that yields no particles is replaced by the last one. b stays, because the
            // batch moved here hasn't been handled yet.
            state.proceduralEmissions[b] = state.proceduralEmissions.back();
            state.proceduralEmissions.pop_back();
            continue;
        }
        const Matrix4x4f matrix =
            m_Settings->moveWithTransform ? ParticleSystemState::IdentityMatrix() : state.localToWorld;
        if (shape.enabled)
            shape.Start(state, buffer, matrix, first);
        const float t = batch.emissionTime / m_Settings->lengthInSec;
        for (size_t i = first; i < buffer.GetCount(); ++i)
        {
            buffer.velocity[i] *=
                initial.startSpeed.Evaluate(t, ParticleRandom(buffer.randomSeed[i], ParticleSalt::kStartSpeed));
            // The particle's time since emission, recovered from its age.
            const float a = (buffer.age[i] / 100.0f) / buffer.invStartLifetime[i];
            // Closed form of motion under constant gravity. The position must be computed before
            // the velocity changes, since it needs the start velocity: a = 2, speed 5 upward and
            // gravity -10 give 10 - 20 = -10.
            buffer.position[i] += buffer.velocity[i] * a + g * (0.5f * a * a);
            buffer.velocity[i] += g * a;
        }
        ++b;
    }
    // These run once over the complete buffer, after each batch has its start values.
    if (rotation->enabled)
        rotation->UpdateProcedural(buffer);
    if (velocity->enabled)
        velocity->UpdateProcedural(*m_Settings, state, buffer);
    if (force->enabled)
        force->IntegrateProcedural(*m_Settings, state, buffer);
}
