/*
 * Drives the legacy particle family: active emitters sit in an intrusive list, and the frame pass
 * updates each in turn. An update emits first, then lets the animator, the collider and the
 * renderer of the same game object work on the particle array. TimedEmit decides how many
 * particles to add, EmitParticles appends them zero-filled, and the virtual SetupParticles fills
 * them in through the shared helpers. The current and previous emitter positions describe the path
 * of the frame, along which new particles are spread. The ellipsoid emitter at the end places them
 * in a hollow or solid ellipsoid.
 */
#include "engine/modules/particles/legacy/ParticleEmitter.h"

#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/modules/particles/ParticleSystemManager.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/modules/particles/legacy/ParticleAnimator.h"
#include "engine/modules/particles/legacy/ParticleRenderer.h"
#include "engine/modules/particles/legacy/WorldParticleCollider.h"

#include <algorithm>
#include <cmath>

namespace
{
ParticleEmitterLink& Head()
{
    static ParticleEmitterLink head;
    // The sentinel links to itself on first use, so an empty list needs no special case in the
    // functions below.
    if (head.next == nullptr)
        head.next = head.previous = &head;
    return head;
}

void Unlink(ParticleEmitterLink& link)
{
    // Clearing both pointers on removal makes a second call a no-op.
    if (!link.IsLinked())
        return;
    link.previous->next = link.next;
    link.next->previous = link.previous;
    link.previous = link.next = nullptr;
}

// The link must not be in a list already. A new link goes behind the head, where a running pass
// has already been, so an emitter added during a pass is first updated in the next one.
void PushFront(ParticleEmitterLink& link)
{
    ParticleEmitterLink& head = Head();
    link.previous = &head;
    link.next = head.next;
    head.next->previous = &link;
    head.next = &link;
}

float ClampEnergy(float energy)
{
    // Negative and NaN energies become 0, and infinity becomes a finite value that the animator
    // can divide and raise to powers.
    return energy > 0.0f ? std::min(energy, 1e20f) : 0.0f;
}

// Truncation to an unsigned count; negative and NaN give 0.
uint32_t ToCount(float value)
{
    return value > 0.0f ? uint32_t(value) : 0u;
}
} // namespace

ParticleEmitter::ParticleEmitter(MemLabel label, ObjectCreationMode mode) : Component(label, mode)
{
    m_Link.emitter = this;
}

ParticleEmitter::~ParticleEmitter()
{
    // The list holds plain pointers, so a destroyed emitter must leave it before its memory goes.
    Unlink(m_Link);
}

void ParticleEmitter::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Nuvra::Component::kClassID, &Nuvra::Component::RegisterClassRecord,
                          "ParticleEmitter", int32_t(sizeof(ParticleEmitter)), nullptr, true);
}

void ParticleEmitter::TransferFields(Transfer& transfer)
{
    Component::TransferFields(transfer);
    transfer.SetVersion(2);
    TransferField(transfer, "m_Enabled", m_Enabled, 1);
    TransferField(transfer, "m_Emit", m_Emit, 2048);
    transfer.Align();
    TransferField(transfer, "minSize", minSize, 2048);
    TransferField(transfer, "maxSize", maxSize, 2048);
    TransferField(transfer, "minEnergy", minEnergy, 2048);
    TransferField(transfer, "maxEnergy", maxEnergy, 2048);
    TransferField(transfer, "minEmission", minEmission, 2048);
    TransferField(transfer, "maxEmission", maxEmission, 2048);
    TransferVector3f(transfer, "worldVelocity", worldVelocity, 2048);
    TransferVector3f(transfer, "localVelocity", localVelocity, 2048);
    TransferVector3f(transfer, "rndVelocity", rndVelocity, 2048);
    TransferField(transfer, "emitterVelocityScale", emitterVelocityScale);
    // Values stored by version 1 or older use another scale: 2 becomes 0.05. Writing never
    // converts.
    if (transfer.IsReading() && transfer.IsStoredVersionAtMost(1))
        emitterVelocityScale /= 40.0f;
    TransferVector3f(transfer, "tangentVelocity", tangentVelocity);
    TransferField(transfer, "angularVelocity", angularVelocity, 2048);
    TransferField(transfer, "rndAngularVelocity", rndAngularVelocity, 2048);
    TransferField(transfer, "rndRotation", rndRotation, 2048);
    TransferField(transfer, "Simulate in Worldspace?", worldSpace);
    TransferField(transfer, "m_OneShot", m_OneShot);
}

void ParticleEmitter::OnAfterLoad(int mode)
{
    Component::OnAfterLoad(mode);
    const bool active = IsActive();
    // Without this the first frame would see a jump from the old position and give it to the
    // particles as velocity.
    if (active)
        ResetEmitterPosition();
    // A one-shot emitter fires only while it has no particles, so clearing them lets it fire
    // again.
    if (m_OneShot)
        ClearParticles();
    UpdateManagerState(active);
}

void ParticleEmitter::Deactivate(int operation)
{
    // Forgetting past emission keeps autodestruct from firing on reactivation before anything new
    // is emitted.
    m_UpdateData.emittedOnce = false;
    Unlink(m_Link);
    Component::Deactivate(operation);
}

void ParticleEmitter::UpdateManagerState(bool active)
{
    // Leaves the link alone when it already matches, which also keeps the emitter's place in the
    // update order.
    if (m_Link.IsLinked() == active)
        return;
    Unlink(m_Link);
    if (active)
        PushFront(m_Link);
}

void ParticleEmitter::ClearParticles()
{
    // Clearing a vector keeps its capacity, which TimedEmit uses as the room for new particles.
    m_Particles.clear();
    UpdateManagerState(IsActive());
}

void ParticleEmitter::ResetEmitterPosition()
{
    const Nuvra::Transform* transform = GetTransformPtr();
    m_Position = worldSpace && transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
    // Equal positions mean zero emitter movement. In local space both are the origin.
    m_PreviousPosition = m_Position;
}

void ParticleEmitter::UpdateParticleSystem(float dt)
{
    Nuvra::GameObject* go = GetGameObjectPtr();
    if (go == nullptr || !go->IsActiveInHierarchy() || !m_Enabled)
        return;
    // Kept in a member because SetupParticles has no time parameter and reads it back through
    // GetFrameDeltaTime.
    m_FrameDeltaTime = dt;
    m_UpdateData.maxParticleSize = maxSize;
    m_UpdateData.maxGrownSize = maxSize;
    m_UpdateData.maxEnergy = ClampEnergy(maxEnergy);
    m_UpdateData.worldSpace = worldSpace;
    // Set before the autodestruct test below, which reads this record.
    if (m_Emit)
        m_UpdateData.emittedOnce = true;
    m_UpdateData.emitting = m_Emit;

    ParticleAnimator* animator = go->QueryComponent<ParticleAnimator>();
    // A one-shot effect whose particles are all gone and whose autodestruct is due must not burst
    // again; the array stays empty, so the animator can end it.
    if (m_Emit && !(animator != nullptr && m_OneShot && m_Particles.empty() && animator->IsAutoDestructDue(m_UpdateData)))
        TimedEmit(dt);
    // Runs after emission, so new particles are aged and moved in the same frame; collisions then
    // see the final positions, and the renderer is marked last.
    if (animator != nullptr)
        animator->UpdateAnimator(m_Particles, m_UpdateData, dt);
    if (WorldParticleCollider* collider = go->QueryComponent<WorldParticleCollider>())
        collider->UpdateParticleCollisions(m_Particles, m_UpdateData, dt);
    if (ParticleRenderer* renderer = go->QueryComponent<ParticleRenderer>())
        renderer->SetPendingUpdate(true);
}

void ParticleEmitter::TimedEmit(float dt)
{
    uint32_t target;
    if (m_OneShot)
        target = maxEmission > float(kMaxParticles) ? kMaxParticles : ToCount(maxEmission + 0.5f);
    else
    {
        // Emission rate times the longest life estimates how many particles live at once. Adding
        // almost one before truncation rounds up: 4 per second for 0.6 s is 2.4 and reserves 3.
        const float e = maxEmission * maxEnergy;
        target = e > float(kMaxParticles) ? kMaxParticles + 1 : ToCount(e + 0.99999994f);
    }
    // Capacity only grows, and as the measure of room below it is the ceiling on live particles.
    if (m_Particles.capacity() < target)
        m_Particles.reserve(target);

    float rate = LegacyRandomBetween(GetLegacyRandom(kLegacyRandomEmitter), minEmission, maxEmission);
    rate = std::min(float(target), rate);

    uint32_t count;
    // The whole burst comes at once, and only when no particle is left.
    if (m_OneShot)
        count = m_Particles.empty() ? ToCount(rate + 0.5f) : 0u;
    else
    {
        // The fraction is carried over so that low rates still emit. Rate 10 with dt 0.25 gives
        // 2.5: 2 now and 0.5 kept, then 3.0 in the next frame.
        const float x = rate * dt + m_EmissionCarry;
        count = ToCount(x);
        m_EmissionCarry = x - float(count);
    }
    // The carry is settled before this limit, so particles refused for lack of room are dropped
    // rather than saved up.
    const size_t room = m_Particles.capacity() - m_Particles.size();
    count = uint32_t(std::min<size_t>(count, room));

    const Nuvra::Transform* transform = GetTransformPtr();
    if (worldSpace && transform != nullptr)
    {
        // Moves on even when nothing is emitted, so the path never spans more than the last frame.
        m_PreviousPosition = m_Position;
        m_Position = transform->GetPosition();
    }
    else
        m_Position = m_PreviousPosition = Vector3f(0, 0, 0);

    // A vanishing dt would make the inverse explode, and with it the velocity inherited from the
    // emitter; 1 is used instead.
    if (count >= 1)
        EmitParticles(count, dt > 0.00001f ? 1.0f / dt : 1.0f);
}

void ParticleEmitter::EmitParticles(uint32_t count, float inverseDt)
{
    if (count == 0)
        return;
    // Must precede CalcOffsets, which would otherwise measure movement from a position recorded
    // before the emitter was placed.
    if (m_FirstEmission)
    {
        ResetEmitterPosition();
        m_FirstEmission = false;
    }
    const size_t first = m_Particles.size();
    const size_t newCount = std::min<size_t>(first + count, kMaxParticles);
    if (newCount == first)
        return;
    // New entries start zeroed because a SetupParticles may leave some unfilled, and zero energy
    // marks them as dead.
    m_Particles.resize(newCount, LegacyParticle{});
    Vector3f baseVelocity;
    Quaternionf rotation;
    CalcOffsets(inverseDt, baseVelocity, rotation);
    SetupParticles(m_Particles, baseVelocity, rotation, first);
}

void ParticleEmitter::CalcOffsets(float inverseDt, Vector3f& baseVelocity, Quaternionf& rotation)
{
    const Nuvra::Transform* transform = GetTransformPtr();
    const Quaternionf world = transform != nullptr ? transform->GetRotation() : Quaternionf(0, 0, 0, 1);
    if (worldSpace)
    {
        if (transform != nullptr)
            m_Position = transform->GetPosition();
        rotation = world;
        // Local velocity is turned to world and the emitter's own movement is added: 0.5 units in
        // 0.25 s at scale 0.1 adds a speed of 0.2.
        baseVelocity = RotateVectorByQuat(world, localVelocity) + worldVelocity +
                       (m_Position - m_PreviousPosition) * inverseDt * emitterVelocityScale;
    }
    else
    {
        rotation = Quaternionf(0, 0, 0, 1);
        // Particles already live in the emitter's axes, so only the world velocity is rotated, by
        // the inverse, and no emitter movement is added.
        baseVelocity = localVelocity + RotateVectorByQuat(Conjugate(world), worldVelocity);
    }
}

void ParticleEmitter::InitParticleEnergy(LegacyParticle& particle, ModuleRandom& random, float dt) const
{
    particle.startEnergy = ClampEnergy(LegacyRandomBetween(random, minEnergy, maxEnergy));
    // The animator takes dt off in this same frame; the extra dt and the small margin leave even a
    // zero lifetime alive through that first pass.
    particle.energy = particle.startEnergy + dt + 0.001f;
}

void ParticleEmitter::PlaceOnPath(LegacyParticle& particle, ModuleRandom& random, const Vector3f& baseVelocity,
                                  float dt) const
{
    // Two independent draws, one for time already flown and one for the place on the emitter's
    // path, keep a fast emitter from leaving clumps once per frame.
    const float advance = LegacyRandomBetween(random, 0.0f, dt);
    const float along = random.GetFloat();
    particle.position = m_PreviousPosition + baseVelocity * advance + (m_Position - m_PreviousPosition) * along;
    particle.velocity = baseVelocity;
}

void ParticleEmitter::FinishParticle(LegacyParticle& particle, ModuleRandom& random, const Quaternionf& rotation) const
{
    // A point of the unit ball.
    const float z = 1.0f - 2.0f * random.GetFloat();
    const float a = LegacyRandomBetween(random, 0.0f, kLegacyTwoPi);
    // The cube root spreads points evenly by volume: a draw of 0.125 gives radius 0.5, and half
    // the radius does hold an eighth of the ball.
    const float radius = std::cbrt(random.GetFloat());
    // The maximum guards the root against a tiny negative value from rounding.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const Vector3f q(r * std::cos(a) * radius, r * std::sin(a) * radius, z * radius);
    particle.velocity += RotateVectorByQuat(rotation, Vector3f(q.x * rndVelocity.x, q.y * rndVelocity.y, q.z * rndVelocity.z));
    // Takes no draw when the option is off, so switching it changes the random values that follow.
    particle.rotation = rndRotation ? LegacyRandomBetween(random, 0.0f, kLegacyTwoPi) : 0.0f;
    const float degrees = angularVelocity + LegacyRandomBetween(random, -rndAngularVelocity, rndAngularVelocity);
    // From degrees to radians per second: 90 becomes about 1.57.
    particle.angularVelocity = degrees / 360.0f * 2.0f * 3.1415927f;
}

void UpdateAllLegacyParticleSystems()
{
    UpdateLegacyParticleSystems(ParticleFrameDeltaTime());
}

void UpdateLegacyParticleSystems(float dt)
{
    if (dt < 0.0001f)
        return;
    ParticleEmitterLink& head = Head();
    for (ParticleEmitterLink* link = head.next; link != &head;)
    {
        // Read before the update, because an emitter that leaves the list during its own update
        // has its next pointer cleared.
        ParticleEmitterLink* next = link->next;
        link->emitter->UpdateParticleSystem(dt);
        link = next;
    }
}

// ---- EllipsoidParticleEmitter ----

EllipsoidParticleEmitter::EllipsoidParticleEmitter(MemLabel label, ObjectCreationMode mode)
    : ParticleEmitter(label, mode)
{
}

void EllipsoidParticleEmitter::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, ParticleEmitter::kClassID, &ParticleEmitter::RegisterClassRecord,
                          "EllipsoidParticleEmitter", int32_t(sizeof(EllipsoidParticleEmitter)),
                          &ProduceObjectOfClass<EllipsoidParticleEmitter>, false);
}

void EllipsoidParticleEmitter::TransferFields(Transfer& transfer)
{
    ParticleEmitter::TransferFields(transfer);
    transfer.Align();
    TransferVector3f(transfer, "m_Ellipsoid", m_Ellipsoid, 2048);
    TransferField(transfer, "m_MinEmitterRange", m_MinEmitterRange);
}

void EllipsoidParticleEmitter::SetupParticles(ParticleArray& particles, const Vector3f& baseVelocity,
                                              const Quaternionf& rotation, size_t firstIndex)
{
    const float dt = GetFrameDeltaTime();
    for (size_t i = firstIndex; i < particles.size(); ++i)
    {
        // The particle must be placed before its position can extend the bounds.
        SetupParticle(particles[i], baseVelocity, rotation, dt);
        GetUpdateData().Encapsulate(particles[i].position);
    }
}

void EllipsoidParticleEmitter::SetupParticle(LegacyParticle& particle, const Vector3f& baseVelocity,
                                             const Quaternionf& rotation, float dt)
{
    ModuleRandom& random = GetLegacyRandom(kLegacyRandomEllipsoid);
    InitParticleEnergy(particle, random, dt);
    PlaceOnPath(particle, random, baseVelocity, dt);
    const float z = 1.0f - 2.0f * random.GetFloat();
    const float a = LegacyRandomBetween(random, 0.0f, kLegacyTwoPi);
    // The range is a share of volume, not of radius: 0.125 gives a shell from half the radius
    // outwards, 0 fills the ellipsoid and 1 leaves only the surface.
    const float b = std::cbrt(LegacyRandomBetween(random, m_MinEmitterRange, 1.0f));
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    // Kept unrotated, since the tangent directions below are worked out in the emitter's axes.
    const Vector3f o(r * std::cos(a) * m_Ellipsoid.x * b, r * std::sin(a) * m_Ellipsoid.y * b, z * m_Ellipsoid.z * b);
    particle.position += RotateVectorByQuat(rotation, o);
    FinishParticle(particle, random, rotation);
    // Tangent velocity from the offset in the emitter's axes.
    Vector3f tangent(0, 0, 0);
    // A unit direction around the emitter's y axis: offset (3, 1, 4) has distance 5 and gives
    // (0.8, 0, -0.6). Offsets almost on the axis have no such direction and add nothing.
    const float around = std::sqrt(o.x * o.x + o.z * o.z);
    if (around > 0.00001f)
        tangent += Vector3f(o.z, 0, -o.x) / around * tangentVelocity.x;
    const float second = std::sqrt(o.x * o.x + o.y * o.y);
    if (second > 0.00001f)
        tangent += Vector3f(o.x, 0, -o.y) / second * tangentVelocity.y;
    // The z component of the tangent velocity pushes straight outwards from the centre.
    const float out = std::sqrt(o.x * o.x + o.y * o.y + o.z * o.z);
    if (out > 0.00001f)
        tangent += o / out * tangentVelocity.z;
    // Added to the velocity set by PlaceOnPath and FinishParticle, after turning it into
    // simulation space.
    particle.velocity += RotateVectorByQuat(rotation, tangent);
    particle.color = 0xFFFFFFFFu;
    particle.size = LegacyRandomBetween(random, minSize, maxSize);
}
