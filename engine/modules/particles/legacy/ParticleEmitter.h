// `ParticleEmitter` (class 88 "ParticleEmitter", base Component, abstract): owns the legacy
// particle array of its game object and its emission settings, and drives the frame of the
// animator, world collider and renderer of the same game object. The concrete emitters place the
// new particles: `EllipsoidParticleEmitter` (class 15) in an ellipsoid shell, `MeshParticleEmitter`
// (class 87) on a mesh.
//
// Every emitter whose game object is active stands in one list, the one enabled last at the
// front; `UpdateAllLegacyParticleSystems` walks it once a frame. Main thread only.
//
// Stored form (version 2): the Component fields, "m_Enabled", "m_Emit", align, "minSize",
// "maxSize", "minEnergy", "maxEnergy", "minEmission", "maxEmission", "worldVelocity",
// "localVelocity", "rndVelocity", "emitterVelocityScale", "tangentVelocity", "angularVelocity",
// "rndAngularVelocity", "rndRotation", "Simulate in Worldspace?", "m_OneShot". A version 1 record
// stores "emitterVelocityScale" 40 times larger.
#pragma once

#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/Component.h"
#include "engine/modules/particles/legacy/LegacyParticles.h"

class ParticleAnimator;
class ParticleEmitter;

struct ParticleEmitterLink
{
    ParticleEmitterLink* previous = nullptr;
    ParticleEmitterLink* next = nullptr;
    ParticleEmitter* emitter = nullptr;

    bool IsLinked() const { return next != nullptr; }
};

class ParticleEmitter : public Nuvra::Component
{
public:
    static constexpr int32_t kClassID = 88;
    // No emitter holds more particles than this.
    static constexpr uint32_t kMaxParticles = 16250;

    ParticleEmitter(MemLabel label, ObjectCreationMode mode);
    ~ParticleEmitter() override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;
    void OnAfterLoad(int mode) override;
    void Deactivate(int operation) override;

    // Places the particles from `firstIndex` to the end of the array (all zero-filled) and extends
    // the update data's bounds by their positions.
    virtual void SetupParticles(ParticleArray& particles, const Vector3f& baseVelocity, const Quaternionf& rotation,
                                size_t firstIndex) = 0;

    // One emitter's frame: emission, then the animator, collider and renderer of the game object.
    void UpdateParticleSystem(float dt);
    // The frame's emission.
    void TimedEmit(float dt);
    // Appends and places `count` particles.
    void EmitParticles(uint32_t count, float inverseDt);
    void ClearParticles();
    void ResetEmitterPosition();
    // Links (active) or unlinks the emitter in the frame list; a newly linked one goes to the front.
    void UpdateManagerState(bool active);
    bool IsInList() const { return m_Link.IsLinked(); }

    // Energy of one new particle: startEnergy between the energy settings, clamped to [0, 1e20];
    // energy = startEnergy + dt + 0.001 (the emitting frame's animator step spends the dt).
    void InitParticleEnergy(LegacyParticle& particle, ModuleRandom& random, float dt) const;

    ParticleArray& GetParticles() { return m_Particles; }
    const ParticleArray& GetParticles() const { return m_Particles; }
    ParticleUpdateData& GetUpdateData() { return m_UpdateData; }
    const Vector3f& GetPreviousEmitterPosition() const { return m_PreviousPosition; }
    const Vector3f& GetEmitterPosition() const { return m_Position; }
    // The frame time of the frame being updated (the time manager's delta time), which the
    // set-up of new particles uses.
    float GetFrameDeltaTime() const { return m_FrameDeltaTime; }

    static void RegisterClassRecord();

    bool m_Enabled = true;
    bool m_Emit = true;
    float minSize = 0.1f;
    float maxSize = 0.1f;
    float minEnergy = 3.0f;
    float maxEnergy = 3.0f;
    float minEmission = 50.0f;
    float maxEmission = 50.0f;
    Vector3f worldVelocity = Vector3f(0, 0, 0);
    Vector3f localVelocity = Vector3f(0, 0, 0);
    Vector3f rndVelocity = Vector3f(0, 0, 0);
    float emitterVelocityScale = 0.05f;
    Vector3f tangentVelocity = Vector3f(0, 0, 0);
    float angularVelocity = 0.0f;
    float rndAngularVelocity = 0.0f;
    bool rndRotation = false;
    bool worldSpace = true; // "Simulate in Worldspace?"
    bool m_OneShot = false;

protected:
    // The common steps of placing one particle around the subclass's shape: a point of the
    // emitter's path over the frame, already advanced by a random part of it, with the base
    // velocity (two draws); then the random velocity, rotation and angular velocity.
    void PlaceOnPath(LegacyParticle& particle, ModuleRandom& random, const Vector3f& baseVelocity, float dt) const;
    void FinishParticle(LegacyParticle& particle, ModuleRandom& random, const Quaternionf& rotation) const;

private:
    // The base velocity and rotation of this frame's new particles.
    void CalcOffsets(float inverseDt, Vector3f& baseVelocity, Quaternionf& rotation);

    Vector3f m_Position = Vector3f(0, 0, 0);
    Vector3f m_PreviousPosition = Vector3f(0, 0, 0);
    ParticleArray m_Particles;
    ParticleUpdateData m_UpdateData;
    float m_EmissionCarry = 0.0f;
    float m_FrameDeltaTime = 0.0f;
    bool m_FirstEmission = true;
    ParticleEmitterLink m_Link;

};

// `EllipsoidParticleEmitter` (class 15): new particles in a shell of the ellipsoid of half-extents
// "m_Ellipsoid" from "m_MinEmitterRange" (fraction of the radius, 0 solid) to the surface.
class EllipsoidParticleEmitter : public ParticleEmitter
{
public:
    static constexpr int32_t kClassID = 15;

    EllipsoidParticleEmitter(MemLabel label, ObjectCreationMode mode);
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;
    void SetupParticles(ParticleArray& particles, const Vector3f& baseVelocity, const Quaternionf& rotation,
                        size_t firstIndex) override;

    static void RegisterClassRecord();

    Vector3f m_Ellipsoid = Vector3f(1, 1, 1);
    float m_MinEmitterRange = 0.0f;

private:
    void SetupParticle(LegacyParticle& particle, const Vector3f& baseVelocity, const Quaternionf& rotation, float dt);
};

// `MeshParticleEmitter` (class 87): new particles at the vertices of "m_Mesh" (walked in order
// when "m_Systematic", else at random) or anywhere on its triangles ("m_InterpolateTriangles"),
// pushed out along the vertex normals at a speed between the two normal velocities. Without a
// usable mesh the particles start on the emitter's path.
class MeshParticleEmitter : public ParticleEmitter
{
public:
    static constexpr int32_t kClassID = 87;

    MeshParticleEmitter(MemLabel label, ObjectCreationMode mode);
    int32_t GetClassID() const override { return kClassID; }
    void Reset() override;
    void TransferFields(Transfer& transfer) override;
    void SetupParticles(ParticleArray& particles, const Vector3f& baseVelocity, const Quaternionf& rotation,
                        size_t firstIndex) override;

    static void RegisterClassRecord();

    bool m_InterpolateTriangles = false;
    bool m_Systematic = false;
    float m_MinNormalVelocity = 0.0f;
    float m_MaxNormalVelocity = 0.0f;
    int32_t m_Mesh = 0; // PPtr<Mesh>
    int GetSystematicIndex() const { return m_SystematicIndex; }

private:
    void SetupAt(LegacyParticle& particle, const Vector3f& baseVelocity, const Quaternionf& rotation, float dt,
                 const Vector3f& point, const Vector3f* normal, const Vector3f& scale) const;

    int m_SystematicIndex = 0;
};
