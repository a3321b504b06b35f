// The main settings of a particle system (`ParticleSystemSettings`, stored first in its record)
// and its runtime playback state (`ParticleSystemState`, never stored), with the per-frame
// records the update keeps in the state: emission accumulators, analytic emission batches,
// sub-emitter records and queued sub-emissions, wind-zone snapshots and collision planes.
// Owned by one `ParticleSystem`; written by its update job or on the main thread, never both.
#pragma once

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/modules/particles/MinMaxCurve.h"

#include <cstdint>
#include <vector>

class ParticleSystem;
class Transfer;

struct ParticleSystemSettings
{
    float lengthInSec = 5.0f;
    float startDelay = 0.0f;
    float speed = 1.0f;
    uint32_t randomSeed = 0;
    bool looping = true;
    bool prewarm = false;
    bool playOnAwake = true;
    bool moveWithTransform = true;

    void TransferFields(Transfer& transfer);
    // lengthInSec to [0.1, 100000]; startDelay and speed at least 0.
    void Validate();
};

// Continuous emission carried between windows: 1 / particles of the last window (1 below 1e-4)
// and the fractional particle left over.
struct EmissionAccumulator
{
    float spacing = 0.0f;
    float carry = 0.0f;
};

// A batch of the analytic fast-forward: emitted at `emissionTime`, aged since.
struct ProceduralEmission
{
    float emissionTime;
    float age;
    float carry;
    float spacing;
    int32_t count;
    int64_t continuousCount;
    int32_t reserved;
};

// A copy of a sub system's emission settings, made each frame by the parent.
struct SubEmitterRecord
{
    int32_t type = 0;
    MinMaxCurve rate;
    float burstTimes[4] = {};
    uint16_t burstCounts[4] = {};
    uint8_t burstCount = 0;
    bool emissionEnabled = true;
    float startLifetime = 0;
    float startDelay = 0;
    float duration = 0;
    ParticleSystem* system = nullptr;
};

struct SubEmissionRequest
{
    float spacing;
    float carry;
    Vector3f position;
    Vector3f velocity;
    uint32_t kind;
    int32_t index;
    int32_t total;
    int32_t continuous;
    float step;
    float time;
    float age;
};

struct WindZoneRecord
{
    Vector3f position;
    Vector3f direction;
    int32_t mode;
    float radius;
    float strength;
};

struct CollisionPlane
{
    Vector3f normal;
    float distance;
};

struct ParticleSystemState
{
    float pendingTime = 0;
    float remainingDelay = 0;
    bool playing = false;
    bool needRestart = true;
    bool stopEmitting = false;
    uint64_t collisionBudget = 0;
    uint64_t collisionStart = 0;
    bool isSubEmitter = false;
    bool deferSubEmission = false;
    bool supportsProcedural = true;
    bool proceduralBlocked = false;
    bool culled = false;
    bool firstUpdate = true;
    double cullTime = 0;
    int32_t loopCount = 0;
    Matrix4x4f localToWorld = IdentityMatrix();
    Matrix4x4f worldToLocal = IdentityMatrix();
    Vector3f emitterVelocity = Vector3f(0, 0, 0);
    Vector3f emitterScale = Vector3f(1, 1, 1);
    Vector3f boundsMin = Vector3f(0, 0, 0);
    Vector3f boundsMax = Vector3f(0, 0, 0);
    float time = 0;
    std::vector<SubEmitterRecord> birthSubEmitters;
    std::vector<SubEmitterRecord> collisionSubEmitters;
    std::vector<SubEmitterRecord> deathSubEmitters;
    std::vector<WindZoneRecord> windZones;
    std::vector<CollisionPlane> collisionPlanes;
    std::vector<SubEmissionRequest> subEmissionQueue;
    size_t subEmissionCapacity = 0;
    std::vector<ProceduralEmission> proceduralEmissions;
    EmissionAccumulator accumulator;
    // Sub-steps taken since construction and the length of the last one (diagnostics).
    uint64_t stepCount = 0;
    float lastStep = 0;

    static Matrix4x4f IdentityMatrix()
    {
        Matrix4x4f m;
        m.SetIdentity();
        return m;
    }
};
