// `ParticleBuffer`: the live particles of one particle system as a structure of arrays (one flat
// array per attribute, all of one length), with the optional arrays (rotation axes, angular
// velocities, birth sub-emitter accumulators) created only once something needs them, and the
// collision events of the current and the previous update (`CollisionEventBuffer`).
//
// Removal moves the last particle into the gap, so the order is not the order of birth. A buffer
// belongs to its system: during the update jobs only that system's job writes it.
#pragma once

#include "engine/core/Math/Vector3f.h"

#include <cstdint>
#include <vector>

struct ParticleCollisionEvent
{
    Vector3f intersection;
    Vector3f normal;
    Vector3f velocity;
    int32_t colliderInstanceID;
    // The hit component's instance ID: events are sorted and grouped by it.
    int32_t otherInstanceID;
};

class ParticleSystem;

class CollisionEventBuffer
{
public:
    void Add(const ParticleCollisionEvent& event) { m_Lists[m_Current].push_back(event); }
    // The other list becomes current and is emptied (its memory released).
    void Swap();
    // Sorts the current list by the second identifier, ascending.
    void Sort();
    // Sends "OnParticleCollision" both ways for each run of events of one resolvable identifier
    // in the list that is not current.
    void Dispatch(ParticleSystem& system);
    void Free();
    const std::vector<ParticleCollisionEvent>& GetCurrent() const { return m_Lists[m_Current]; }
    const std::vector<ParticleCollisionEvent>& GetPrevious() const { return m_Lists[m_Current ^ 1]; }

private:
    std::vector<ParticleCollisionEvent> m_Lists[2];
    int m_Current = 0;
};

class ParticleBuffer
{
public:
    enum
    {
        kMaxEmitAccumulators = 2,
        // The most bytes one particle takes with every optional array.
        kMaxBytesPerParticle = 84,
    };

    size_t GetCount() const { return position.size(); }
    // Every present array to n particles (new elements zero).
    void SetCount(size_t n);
    void Reserve(size_t n);
    void Swap(size_t a, size_t b);
    // Particle `from` over particle `to`.
    void Move(size_t to, size_t from);
    // The last particle over particle i, one fewer.
    void Kill(size_t i);
    // Copies all of `other`'s particles to [at, at + other's count) (the caller set the count).
    void Append(const ParticleBuffer& other, size_t at, bool withAxis, bool withAccumulators);

    void AddAxisOfRotation();
    void AddAngularVelocity();
    bool HasAxisOfRotation() const { return m_HasAxisOfRotation; }
    bool HasAngularVelocity() const { return m_HasAngularVelocity; }
    void SetUsesCollisionEvents(bool on);
    bool UsesCollisionEvents() const { return m_UsesCollisionEvents; }
    // Creates the missing accumulator arrays (zero-filled); never removes any.
    void SetEmitAccumulatorCount(int n);
    int GetEmitAccumulatorCount() const { return m_EmitAccumulatorCount; }
    CollisionEventBuffer& GetCollisionEvents() { return m_CollisionEvents; }
    // Frees every array.
    void Clear();

    std::vector<Vector3f> position;
    std::vector<Vector3f> velocity;
    std::vector<Vector3f> animatedVelocity;
    std::vector<Vector3f> axisOfRotation;
    std::vector<float> rotation;
    std::vector<float> angularVelocity;
    std::vector<float> size;
    std::vector<uint32_t> color;
    std::vector<uint32_t> randomSeed;
    // Percent of the start lifetime: 0 at birth, dead above 100.
    std::vector<float> age;
    std::vector<float> invStartLifetime;
    std::vector<float> emitAccumulator[kMaxEmitAccumulators];

private:
    CollisionEventBuffer m_CollisionEvents;
    bool m_HasAxisOfRotation = false;
    bool m_HasAngularVelocity = false;
    bool m_UsesCollisionEvents = false;
    int m_EmitAccumulatorCount = 0;
};
