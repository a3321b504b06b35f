// `ParticleSystem` (class 198 "ParticleSystem", base Component): the component that emits,
// simulates and keeps the particles of one effect. It owns its main settings, its playback state,
// sixteen modules and two particle buffers (the live particles and those a sub-emission added
// while it was being stepped on the main thread). While it plays or holds particles it is listed
// in the particle system manager, and the frame update simulates every listed system in a job
// (`BeginUpdateAll`, `SyncJobs`, `EndUpdateAll`).
//
// Lifecycle and script operations run on the main thread after `SyncJobs`; `Update` runs in the
// system's job (or on the main thread for fast-forward) and touches only this system; output for
// other systems (sub-emission) is queued during jobs and delivered by `FinishUpdate`.
#pragma once

#include "engine/core/Objects/Component.h"
#include "engine/modules/particles/ClampVelocityModule.h"
#include "engine/modules/particles/CollisionModule.h"
#include "engine/modules/particles/ColorBySpeedModule.h"
#include "engine/modules/particles/ColorModule.h"
#include "engine/modules/particles/EmissionModule.h"
#include "engine/modules/particles/ExternalForcesModule.h"
#include "engine/modules/particles/ForceModule.h"
#include "engine/modules/particles/InitialModule.h"
#include "engine/modules/particles/ParticleBuffer.h"
#include "engine/modules/particles/ParticleSystemState.h"
#include "engine/modules/particles/RotationBySpeedModule.h"
#include "engine/modules/particles/RotationModule.h"
#include "engine/modules/particles/ShapeModule.h"
#include "engine/modules/particles/SizeBySpeedModule.h"
#include "engine/modules/particles/SizeModule.h"
#include "engine/modules/particles/SubModule.h"
#include "engine/modules/particles/UVModule.h"
#include "engine/modules/particles/VelocityModule.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class ParticleSystemRenderer;
struct ParticleRenderArrays;

class ParticleSystem : public Nuvra::Component
{
public:
    static constexpr int32_t kClassID = 198;
    // The most bytes a system's particle arrays may take; a count that would need more fails
    // cleanly (one error, nothing emitted).
    static constexpr size_t kMaxParticleBytes = size_t(256) << 20;
    // The most sub-steps one update walks (a pending time of 100,000 s takes about 14,000).
    static constexpr int kMaxStepsPerUpdate = 20000;

    ParticleSystem(MemLabel label, ObjectCreationMode mode);
    ~ParticleSystem() override;

    // ---- Object and component operations ----
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;
    void OnAfterLoad(int mode) override;
    // Adds a renderer when the game object has none.
    void Reset() override;
    void CleanupBeforeDestroy() override;
    void Deactivate(int operation) override;

    // ---- Playback ----
    void Play(bool allowPrewarm = true);
    void Stop();
    void Clear(bool finish = true);
    // Fast-forward by t seconds (from the start with `restart`); leaves the system paused.
    void Simulate(bool restart, float t);
    bool IsPlaying() const { return m_State->playing; }
    size_t GetParticleCount() const { return m_Buffer.GetCount(); }

    // ---- Frame update ----
    void PreUpdate(bool fixedStep, float frameTime);
    void Update(ParticleBuffer& buffer, bool fixedStep, bool procedural, uint64_t collisionBudget, float frameTime);
    void FinishUpdate();
    // Render colours, sizes and sheet positions of particles [first, first + count).
    void UpdateRenderData(const ParticleBuffer& buffer, ParticleRenderArrays& arrays, size_t first,
                          size_t count) const;
    void UpdateBounds();
    bool CanBeProcedural() const;
    bool IsProcedural() const;
    void Cull();
    void RendererBecameVisible();
    void RendererBecameInvisible();

    // ---- Used by the modules ----
    void KillParticle(ParticleBuffer& buffer, size_t i);
    // Emission into sub-emitter `index` of `kind` from particle i over [max(t - d, 0), t] of a
    // duration D; `carry` (or a fresh accumulator) keeps the fractional particle.
    void TriggerSubEmitter(int kind, int index, ParticleBuffer& buffer, size_t i, float t, float d, float D,
                           float* carry);
    // Grows the buffer by up to n within the limit; the index of the first new particle.
    size_t AddNewParticles(ParticleBuffer& buffer, size_t n);
    void MergePendingParticles();
    size_t EstimateMaxParticles() const;
    void UpdateParticles(ParticleBuffer& buffer, size_t first, float dt);
    // The sub-step of a frame of (speed-scaled) length T: the fixed step, or T split into equal
    // steps of at most 0.03 s.
    float GetStepSize(bool fixedStep, float T) const;

    // ---- The manager's list ----
    void AddToManager();
    void RemoveFromManager();
    int32_t GetManagerIndex() const { return m_ManagerIndex; }
    // The particle start hook: prepares every listed system and starts the two job groups.
    static void BeginUpdateAll();
    // Waits for the frame's jobs and finishes every listed system, once per frame.
    static void SyncJobs();
    // The particle finish hook: synchronises, delivers collision messages, retires drained
    // systems.
    static void EndUpdateAll();
    static void DistributeCollisionBudget();
    static int GetListedCount();
    static ParticleSystem* GetListed(int index);
    // Class hooks: the manager and the mesh messages.
    static void RegisterClassRecord();
    static void InitializeClass();
    static void CleanupClass();

    // ---- Access ----
    ParticleSystemSettings& GetSettings() { return *m_Settings; }
    const ParticleSystemSettings& GetSettings() const { return *m_Settings; }
    ParticleSystemState& GetState() { return *m_State; }
    const ParticleSystemState& GetState() const { return *m_State; }
    ParticleBuffer& GetBuffer() { return m_Buffer; }
    const ParticleBuffer& GetBuffer() const { return m_Buffer; }
    ParticleBuffer& GetPendingBuffer() { return m_Pending; }
    // The game object's renderer, or null.
    ParticleSystemRenderer* GetRenderer() const;

    InitialModule initial;
    ShapeModule shape;
    EmissionModule emission;
    std::unique_ptr<SizeModule> size;
    std::unique_ptr<RotationModule> rotation;
    std::unique_ptr<ColorModule> color;
    std::unique_ptr<UVModule> uv;
    std::unique_ptr<VelocityModule> velocity;
    std::unique_ptr<ForceModule> force;
    std::unique_ptr<ExternalForcesModule> externalForces;
    std::unique_ptr<ClampVelocityModule> clampVelocity;
    std::unique_ptr<SizeBySpeedModule> sizeBySpeed;
    std::unique_ptr<RotationBySpeedModule> rotationBySpeed;
    std::unique_ptr<ColorBySpeedModule> colorBySpeed;
    std::unique_ptr<CollisionModule> collision;
    std::unique_ptr<SubModule> sub;

    float frameDeltaTime = 1.0f;
    int32_t lastCollisionQuality = 0;
    int32_t collisionInterval = 0;
    int32_t collisionCountdown = 0;
    uint32_t collisionBudget = 0;

private:
    struct StepInput;
    void UpdateSteps(ParticleBuffer& buffer, float step, bool procedural);
    void AdvanceTime(float dt);
    void UpdateModules(ParticleBuffer& buffer, size_t from, size_t to, float dt);
    void Integrate(ParticleBuffer& buffer, size_t first, float dt);
    void Emit(ParticleBuffer& buffer, uint32_t continuous, uint32_t total, float time, float dt, float preAge);
    void StartParticles(const EmissionAccumulator& accumulator, const Vector3f& emitterVelocity,
                        const Matrix4x4f& matrix, ParticleBuffer& buffer, size_t first, float dt, float time,
                        float preAge, uint32_t continuous);
    void EmitSubEmission(const SubEmissionRequest& request, bool intoPending);
    void StartAsSubEmitter();
    void PrepareSubEmitters();
    void FlushSubEmissionQueue();
    size_t EstimateSubEmissionCount(bool fixedStep, float frameTime) const;
    void AddProceduralEmission(const EmissionCounts& counts, float time, float dt);
    void MaterializeProcedural(ParticleBuffer& buffer);
    bool ComputeFastForward(float& t);
    void UpdateImmediate(bool procedural, float t);
    float GetSubEmitterLifetime(float passed, int depth) const;
    int GetRendererRenderMode() const;
    void ApplyTransform();

    ParticleBuffer m_Buffer;
    ParticleBuffer m_Pending;
    std::unique_ptr<ParticleSystemSettings> m_Settings;
    std::unique_ptr<ParticleSystemState> m_State;
    int32_t m_ManagerIndex = -1;
    bool m_ReportedAllocationFailure = false;
};
