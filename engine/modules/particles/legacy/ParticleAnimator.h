// `ParticleAnimator` (class 12 "ParticleAnimator", base Component): ages, colours, forces, moves,
// grows and turns the legacy particles of its game object's emitter, which calls it once a frame
// after emission, and destroys the game object when the effect is over ("autodestruct").
//
// Stored form: the Component fields, "Does Animate Color?", align, "colorAnimation[0]" ..
// "colorAnimation[4]" ("ColorRGBA" with one "rgba" "unsigned int"), "worldRotationAxis",
// "localRotationAxis", "sizeGrow", "rndForce", "force", "damping" (clamped to [0, 1] by every
// transfer), "stopSimulation", "autodestruct". Main thread only.
#pragma once

#include "engine/core/Math/Vector3f.h"
#include "engine/core/Objects/Component.h"
#include "engine/modules/particles/legacy/LegacyParticles.h"

class ParticleAnimator : public Nuvra::Component
{
public:
    static constexpr int32_t kClassID = 12;

    ParticleAnimator(MemLabel label, ObjectCreationMode mode);
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;

    // The animator step of the emitter's frame.
    void UpdateAnimator(ParticleArray& particles, ParticleUpdateData& data, float dt);
    // Autodestruct is armed, the world plays, and particles were seen or an emitter that emitted
    // has stopped.
    bool IsAutoDestructDue(const ParticleUpdateData& data) const;
    void UpdateParticles(ParticleArray& particles, ParticleUpdateData& data, float dt);

    // 0 off, 1 armed (no particle seen yet), 2 particles seen.
    int GetAutoDestructState() const { return m_AutoDestructState; }
    void SetAutoDestruct(bool on) { m_AutoDestructState = on ? (m_AutoDestructState != 0 ? m_AutoDestructState : 1) : 0; }

    static void RegisterClassRecord();

    bool m_DoesAnimateColor = true;
    uint32_t colorAnimation[5];
    Vector3f worldRotationAxis = Vector3f(0, 0, 0);
    Vector3f localRotationAxis = Vector3f(0, 0, 0);
    float sizeGrow = 0.0f;
    Vector3f rndForce = Vector3f(0, 0, 0);
    Vector3f force = Vector3f(0, 0, 0);
    float damping = 1.0f;
    bool stopSimulation = false;

private:
    int m_AutoDestructState = 0;
};

// Blends two packed colours by a weight of 0 .. 255, two channels at a time.
uint32_t BlendLegacyColor(uint32_t c0, uint32_t c1, uint32_t weight);
// A packed colour from bytes r, g, b, a in memory order.
uint32_t PackLegacyColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
