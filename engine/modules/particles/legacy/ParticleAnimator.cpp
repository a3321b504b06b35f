/*
 * Advances the live particles of one emitter by one frame and decides when the effect is over.
 * UpdateAnimator is the entry: with no particles left it may request destruction of the game
 * object, otherwise it records that particles were seen, resets the bounds and runs
 * UpdateParticles. That pass ages, recolours, accelerates, moves and grows each particle and
 * rebuilds the bounds from the new positions. Colours are packed in memory order and blended two
 * channels at a time.
 */
#include "engine/modules/particles/legacy/ParticleAnimator.h"

#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DelayedCallManager.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
float ClampDamping(float damping)
{
    // The comparison is false for NaN as well as for negatives, so both end as 0.
    return damping > 0.0f ? std::min(damping, 1.0f) : 0.0f;
}

void TransferColor(Transfer& transfer, const char* name, uint32_t& rgba)
{
    if (!transfer.BeginField(name, "ColorRGBA", 2048))
        return;
    transfer.SetVersion(2);
    TransferField(transfer, "rgba", rgba, 1);
    transfer.EndField();
}
} // namespace

uint32_t PackLegacyColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    const uint8_t bytes[4] = {r, g, b, a};
    uint32_t packed;
    // Copying bytes keeps r first in memory whatever the byte order of the machine.
    std::memcpy(&packed, bytes, 4);
    return packed;
}

uint32_t BlendLegacyColor(uint32_t c0, uint32_t c1, uint32_t weight)
{
    // Each masked half leaves eight spare bits above a channel for the product. From 10 to 180 at
    // weight 128: 10 + (128 × 170 >> 8) = 95. A falling channel borrows from its neighbour, and
    // adding c0 pays the borrow back.
    const uint32_t low =
        ((c0 & 0x00FF00FFu) + ((weight * ((c1 & 0x00FF00FFu) - (c0 & 0x00FF00FFu))) >> 8)) & 0x00FF00FFu;
    // The channels are moved down for the subtraction; the product then sits eight bits higher, in
    // their own place, so no shift follows.
    const uint32_t high =
        ((c0 & 0xFF00FF00u) + weight * (((c1 >> 8) & 0x00FF00FFu) - ((c0 & 0xFF00FF00u) >> 8))) & 0xFF00FF00u;
    return low | high;
}

ParticleAnimator::ParticleAnimator(MemLabel label, ObjectCreationMode mode) : Component(label, mode)
{
    const uint8_t alphas[5] = {10, 180, 255, 180, 10};
    for (int i = 0; i < 5; ++i)
        colorAnimation[i] = PackLegacyColor(255, 255, 255, alphas[i]);
}

void ParticleAnimator::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Nuvra::Component::kClassID, &Nuvra::Component::RegisterClassRecord,
                          "ParticleAnimator", int32_t(sizeof(ParticleAnimator)), &ProduceObjectOfClass<ParticleAnimator>,
                          false);
}

void ParticleAnimator::TransferFields(Transfer& transfer)
{
    Component::TransferFields(transfer);
    TransferField(transfer, "Does Animate Color?", m_DoesAnimateColor);
    transfer.Align();
    static const char* const kNames[5] = {"colorAnimation[0]", "colorAnimation[1]", "colorAnimation[2]",
                                          "colorAnimation[3]", "colorAnimation[4]"};
    for (int i = 0; i < 5; ++i)
        TransferColor(transfer, kNames[i], colorAnimation[i]);
    TransferVector3f(transfer, "worldRotationAxis", worldRotationAxis);
    TransferVector3f(transfer, "localRotationAxis", localRotationAxis);
    TransferField(transfer, "sizeGrow", sizeGrow, 2048);
    TransferVector3f(transfer, "rndForce", rndForce, 2048);
    TransferVector3f(transfer, "force", force, 2048);
    // Clamped before the transfer for the value written, and again afterwards for the value read.
    damping = ClampDamping(damping);
    TransferField(transfer, "damping", damping, 2048);
    damping = ClampDamping(damping);
    TransferField(transfer, "stopSimulation", stopSimulation, 1);
    // Only on or off is stored. Reading "on" keeps a state of 2, so an effect that has already
    // shown particles does not start over.
    bool autodestruct = m_AutoDestructState != 0;
    TransferField(transfer, "autodestruct", autodestruct);
    if (transfer.IsReading())
        SetAutoDestruct(autodestruct);
}

bool ParticleAnimator::IsAutoDestructDue(const ParticleUpdateData& data) const
{
    return m_AutoDestructState != 0 && IsWorldPlaying() &&
           (m_AutoDestructState == 2 || (data.emittedOnce && !data.emitting));
}

void ParticleAnimator::UpdateAnimator(ParticleArray& particles, ParticleUpdateData& data, float dt)
{
    if (particles.empty())
    {
        // Destruction goes through the delayed calls because the emitter still queries this game
        // object after the call returns.
        if (IsAutoDestructDue(data))
            if (Nuvra::DelayedCallManager* calls = Nuvra::GetDelayedCallManagerPtr())
                if (Nuvra::GameObject* go = GetGameObjectPtr())
                    calls->DestroyObjectDelayed(go, -100.0f);
        return;
    }
    // Comes before the stopSimulation exit, so a frozen effect also counts as having shown
    // particles.
    if (m_AutoDestructState == 1)
        m_AutoDestructState = 2;
    if (stopSimulation)
        return;
    data.ResetBounds();
    UpdateParticles(particles, data, dt);
    data.maxGrownSize = data.maxParticleSize;
    // Bounds the size at the end of the longest life: size 2, growth 0.5 and energy 2 give 2 ×
    // 1.5² = 4.5. A shrinking particle never exceeds its first size.
    if (sizeGrow >= 0.0f)
        data.maxGrownSize *= std::pow(1.0f + sizeGrow, data.maxEnergy);
}

void ParticleAnimator::UpdateParticles(ParticleArray& particles, ParticleUpdateData& data, float dt)
{
    const Nuvra::Transform* transform = GetTransformPtr();
    const Quaternionf rotation = transform != nullptr ? transform->GetRotation() : Quaternionf(0, 0, 0, 1);
    // Both axes are brought into simulation space: the local one is rotated out to world, or the
    // world one back into the emitter's space.
    const Vector3f axis = data.worldSpace ? worldRotationAxis + RotateVectorByQuat(rotation, localRotationAxis)
                                          : RotateVectorByQuat(Conjugate(rotation), worldRotationAxis) + localRotationAxis;
    const Vector3f w = axis * dt;
    // Damping is the share of speed kept per second, so the result does not depend on the frame
    // rate: 0.25 over 0.5 s keeps 0.5, and two such steps keep 0.25.
    const float damp = std::pow(damping, dt);
    const float grow = std::pow(1.0f + sizeGrow, dt);
    ModuleRandom& random = GetLegacyRandom(kLegacyRandomAnimator);
    // Keys from the end of life to its start.
    const uint32_t keys[5] = {colorAnimation[4], colorAnimation[3], colorAnimation[2], colorAnimation[1],
                              colorAnimation[0]};

    // No increment here: a removal puts the last particle at i, and it must be processed too.
    for (size_t i = 0; i < particles.size();)
    {
        LegacyParticle& p = particles[i];
        p.energy -= dt;
        // Written as a negation so that a NaN energy also removes the particle.
        if (!(p.energy > 0.0f))
        {
            KillLegacyParticle(particles, i);
            continue;
        }
        if (m_DoesAnimateColor)
        {
            float f = p.energy * 4.0f / p.startEnergy;
            f = f < 3.99999f ? f : 3.99999f; // also a zero start energy (infinity)
            if (!(f >= 0.0f))
                f = 0.0f;
            // f runs from 4 at birth to 0 at death and stays below 4, so k + 1 never passes the
            // last key. Energy 2.5 of 4 gives f = 2.5: k = 2 and weight 128.
            const int k = int(f);
            const uint32_t a = uint32_t((f - float(k)) * 255.0f + 0.5f);
            p.color = BlendLegacyColor(keys[k], keys[k + 1], a);
        }
        const float tx = random.GetFloat(), ty = random.GetFloat(), tz = random.GetFloat();
        // Damping acts on the old velocity only; this frame's force is added in full. Each random
        // component lies between plus and minus rndForce × dt.
        Vector3f v = force * dt + p.velocity * damp +
                     Vector3f(rndForce.x * dt * (1.0f - 2.0f * tx), rndForce.y * dt * (1.0f - 2.0f * ty),
                              rndForce.z * dt * (1.0f - 2.0f * tz));
        v = v + Cross(w, v);
        p.velocity = v;
        // Moves with the velocity just computed, so this frame's forces already show in the
        // position.
        p.position += v * dt;
        p.size *= grow;
        data.Encapsulate(p.position);
        p.rotation += p.angularVelocity * dt;
        ++i;
    }
}
