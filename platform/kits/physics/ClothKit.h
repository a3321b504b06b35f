// The kit's cloth: a position-based cloth of our own (no Bullet soft bodies: their contract has
// no motion or separation constraints per particle and no fixed-particle weights as the engine
// needs them). A fabric holds the rest shape of a triangle mesh over particles: one stretch
// constraint per mesh edge, one bend constraint across each pair of triangles sharing an edge,
// and tethers from each free particle to its nearest fixed one. A cloth holds its particles
// (position and inverse weight, 0 for a particle fixed to its target), in the frame of its
// global pose; each step integrates gravity and the external acceleration, then projects the
// constraints `solverFrequency` times a second: stretch, bend, tethers, the motion constraints
// (a sphere per particle it may not leave), the separation constraints (a sphere per particle
// it may not enter) and the collision spheres and capsules (pushed out of).
//
// The particles live in the frame of the global pose. A target pose moves that frame at the next
// step; the inertia scale says how much of that motion the free particles resist (1: they keep
// their world positions and velocities, 0: they move with the frame). Swept contacts test each
// particle's path in an iteration against the collision shapes, so a fast particle stops on the
// near side instead of passing through or being pushed out of the far side. Virtual particles are
// weighted points on triangles that collide too, their push shared by the three particles, so a
// shape smaller than the triangles cannot slip between the particles. The collision mass scale
// makes a particle that touched a shape heavier in the next iteration's constraints, by 1 + scale.
// Friction shortens a pushed-out particle's slide along the shape by friction times the depth.
//
// A cloth scene and its cloths change on one thread, never during `Simulate`.
#pragma once

#include "platform/kits/physics/PhysicsKit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace physkit
{
struct ClothParticle
{
    Vec3 position;
    float inverseWeight = 1;
};

struct ClothMeshDesc
{
    const ClothParticle* particles = nullptr;
    uint32_t particleCount = 0;
    // Three 16-bit particle indices per triangle.
    const uint16_t* triangles = nullptr;
    uint32_t triangleCount = 0;
};

struct ClothDistanceConstraint
{
    uint16_t a = 0, b = 0;
    float restLength = 0;
};

class ClothFabric
{
public:
    uint32_t GetParticleCount() const { return m_ParticleCount; }
    const std::vector<ClothDistanceConstraint>& GetStretchConstraints() const { return m_Stretch; }
    const std::vector<ClothDistanceConstraint>& GetBendConstraints() const { return m_Bend; }
    const std::vector<ClothDistanceConstraint>& GetTethers() const { return m_Tethers; }

    // Internal.
    uint32_t m_ParticleCount = 0;
    std::vector<ClothDistanceConstraint> m_Stretch, m_Bend, m_Tethers;
};

// Null (with an invalid-parameter report) without particles or triangles, for an index beyond
// the particles or for a position that is not finite. Tethers only when asked and some particle
// is fixed.
ClothFabric* CreateClothFabric(const ClothMeshDesc& desc, bool tethers);
void ReleaseClothFabric(ClothFabric* fabric);

struct ClothSphere
{
    Vec3 centre;
    float radius = 0;
};

enum ClothPhase : int
{
    kClothPhaseVertical = 1,
    kClothPhaseHorizontal = 2,
    kClothPhaseBending = 3,
};

class ClothScene;

constexpr uint32_t kClothQuietSteps = 5;

class Cloth
{
public:
    ClothScene* GetScene() const { return m_Scene; }
    const ClothFabric& GetFabric() const { return *m_Fabric; }
    uint32_t GetParticleCount() const { return uint32_t(m_Particles.size()); }
    const std::vector<ClothParticle>& GetParticles() const { return m_Particles; }
    // Current and previous particles (the previous ones give the velocity); sizes must match.
    bool SetParticles(const ClothParticle* current, const ClothParticle* previous, uint32_t count);
    void ClearInterpolation() { m_Previous = m_Particles; }

    // Stiffness in [0, 1] of a phase; stretch phases 1 and 2 act on the stretch constraints.
    void SetStretchStiffness(ClothPhase phase, float stiffness);
    float GetStretchStiffness(ClothPhase phase) const;
    void SetTetherStiffness(float stiffness) { m_TetherStiffness = stiffness; }
    float GetTetherStiffness() const { return m_TetherStiffness; }
    void SetGravityEnabled(bool enabled) { m_Gravity = enabled; }
    bool IsGravityEnabled() const { return m_Gravity; }
    void SetDamping(float damping) { m_Damping = damping; }
    void SetFriction(float friction)
    {
        if (std::isfinite(friction))
            m_Friction = std::clamp(friction, 0.0f, 1.0f);
    }
    float GetFriction() const { return m_Friction; }
    void SetSolverFrequency(float frequency) { m_SolverFrequency = frequency > 1 ? frequency : 1; }
    float GetSolverFrequency() const { return m_SolverFrequency; }
    // Below this speed for kClothQuietSteps steps in a row, every free particle, the cloth falls
    // asleep (0: never); new particles, a moved pose, other constraints, spheres or acceleration
    // wake it.
    void SetSleepLinearVelocity(float velocity) { m_SleepVelocity = velocity; }
    // World-space acceleration for the next steps.
    void SetExternalAcceleration(const Vec3& acceleration);

    Pose GetGlobalPose() const { return m_Pose; }
    // Teleports the frame: the particles move with it, whatever the inertia scale.
    void SetGlobalPose(const Pose& pose);
    // The frame's pose at the end of the next step; its motion there is felt by the inertia scale.
    void SetTargetPose(const Pose& pose);
    // Shares in [0, 1] of the frame's linear and angular motion the free particles resist.
    void SetInertiaScale(float linear, float angular);
    float GetLinearInertiaScale() const { return m_LinearInertia; }
    float GetAngularInertiaScale() const { return m_AngularInertia; }
    void SetCollisionMassScale(float scale);
    float GetCollisionMassScale() const { return m_CollisionMassScale; }
    void SetSweptContacts(bool swept) { m_Swept = swept; }
    bool GetSweptContacts() const { return m_Swept; }
    // Four indices per virtual particle: three particles and a weight set; three weights per set.
    // Refused (false, the old ones kept) for an index beyond the particles or the sets, or a
    // weight that is not finite.
    bool SetVirtualParticles(const uint32_t* indices, uint32_t count, const Vec3* weights, uint32_t weightCount);
    uint32_t GetVirtualParticleCount() const { return uint32_t(m_Virtual.size() / 4); }
    uint32_t GetVirtualParticleWeightCount() const { return uint32_t(m_VirtualWeights.size()); }

    // One per particle, or none (count 0). Centres in the cloth's frame.
    bool SetMotionConstraints(const ClothSphere* constraints, uint32_t count);
    const std::vector<ClothSphere>& GetMotionConstraints() const { return m_Motion; }
    uint32_t GetMotionConstraintCount() const { return uint32_t(m_Motion.size()); }
    bool SetSeparationConstraints(const ClothSphere* constraints, uint32_t count);
    uint32_t GetSeparationConstraintCount() const { return uint32_t(m_Separation.size()); }
    // Collision spheres (cloth frame) and capsules between two of them.
    void SetCollisionSpheres(const ClothSphere* spheres, uint32_t count);
    void AddCollisionCapsule(uint32_t first, uint32_t second);
    void ClearCollisionCapsules() { m_Capsules.clear(); }
    uint32_t GetCollisionSphereCount() const { return uint32_t(m_Spheres.size()); }
    const std::vector<ClothSphere>& GetCollisionSpheres() const { return m_Spheres; }
    const std::vector<std::pair<uint32_t, uint32_t>>& GetCollisionCapsules() const { return m_Capsules; }
    const Vec3& GetExternalAcceleration() const { return m_Acceleration; }

    // The particles' world bounds.
    void GetWorldBounds(Vec3& min, Vec3& max) const;
    bool IsSleeping() const { return m_Sleeping; }
    void PutToSleep() { m_Sleeping = true; }
    void WakeUp()
    {
        m_Sleeping = false;
        m_QuietSteps = 0;
    }

    void* userData = nullptr;

    // Internal.
    void Step(float dt, const Vec3& gravity);
    void MoveFrame();
    void Collide(std::vector<float>& weights);
    ClothScene* m_Scene = nullptr;
    ClothFabric* m_Fabric = nullptr;
    std::vector<ClothParticle> m_Particles, m_Previous;
    std::vector<ClothSphere> m_Motion, m_Separation, m_Spheres;
    std::vector<std::pair<uint32_t, uint32_t>> m_Capsules;
    Pose m_Pose, m_Target;
    bool m_HasTarget = false;
    float m_LinearInertia = 1, m_AngularInertia = 1;
    float m_CollisionMassScale = 0;
    bool m_Swept = false;
    std::vector<uint32_t> m_Virtual;
    std::vector<Vec3> m_VirtualWeights;
    std::vector<uint8_t> m_Touched;
    Vec3 m_Acceleration;
    float m_Stiffness[4] = {1, 1, 1, 0};
    float m_TetherStiffness = 0;
    bool m_Gravity = true;
    float m_Damping = 0;
    float m_Friction = 0.5f;
    float m_SolverFrequency = 120;
    float m_SleepVelocity = 0;
    bool m_Sleeping = false;
    uint32_t m_QuietSteps = 0;
};

class ClothScene
{
public:
    explicit ClothScene(const Vec3& gravity) : m_Gravity(gravity) {}
    ~ClothScene();
    // A cloth over the fabric (which must outlive it) with one particle per fabric particle; null
    // when the counts differ.
    Cloth* CreateCloth(const Pose& pose, ClothFabric& fabric, const ClothParticle* particles, uint32_t count);
    void ReleaseCloth(Cloth* cloth);
    const std::vector<Cloth*>& GetCloths() const { return m_Cloths; }
    Vec3 GetGravity() const { return m_Gravity; }
    void SetGravity(const Vec3& gravity) { m_Gravity = gravity; }
    // Steps every awake cloth by `dt` (nothing for dt <= 0).
    void Simulate(float dt);

private:
    std::vector<Cloth*> m_Cloths;
    Vec3 m_Gravity;
};
} // namespace physkit
