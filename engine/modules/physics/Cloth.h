// `Cloth` (class 183 "Cloth", base Behaviour, in the late-update pass): turns the mesh of the
// skinned mesh renderer on its game object into a kit cloth in the physics manager's cloth scene.
// The mesh's vertices are welded into particles (one per distinct position, so seams share a
// particle), degenerate triangles are dropped, and each particle has a coefficient pair: how far
// it may leave its skinned position (0 or less: fixed to it) and how far it may sink behind its
// skinned surface. Each frame the skinned positions are fed in (`Feed`: target pose, motion and
// separation constraints, collision spheres); after the cloth scene stepped, `WriteBack` writes
// the simulated positions and normals recomputed from them into the renderer's vertex data.
//
// Main thread only.
#pragma once

#include "engine/core/Geometry/AABB.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Objects/Behaviour.h"
#include "engine/core/Objects/BehaviourListNode.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace physkit
{
class Cloth;
class ClothFabric;
class ClothScene;
}

class SkinnedMeshRenderer;

struct ClothConstrainCoefficients
{
    // The largest float: no limit.
    float maxDistance = 3.4028235e38f;
    float collisionSphereDistance = 3.4028235e38f;
};

class Cloth : public Nuvra::Behaviour
{
public:
    static constexpr int32_t kClassID = 183;

    Cloth(MemLabel label, ObjectCreationMode mode);
    ~Cloth() override;

    int32_t GetClassID() const override { return kClassID; }
    void Reset() override;
    void OnAfterLoad(int mode) override;
    void CleanupBeforeDestroy() override;
    void Deactivate(int operation) override;
    void SetEnabled(bool enabled) override;
    // No version: the behaviour's fields, the settings, the coefficients, the collider lists.
    void TransferFields(Transfer& transfer) override;
    void LateUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Skinned positions (and normals, or null) in the cloth's frame, `stride` bytes apart, one per
    // render vertex; writes back at once when `writeBackNow`. The buffers are written back into
    // until the next feed; a feed without positions forgets them.
    void Feed(const uint8_t* positions, const uint8_t* normals, size_t stride, bool writeBackNow);
    // The simulated positions (and normals) into the fed buffers.
    void WriteBack();

    physkit::Cloth* GetKitCloth() const { return m_KitCloth; }
    uint32_t GetParticleCount() const { return m_ParticleCount; }
    uint32_t GetVertexCount() const { return m_VertexCount; }
    const std::vector<uint16_t>& GetTriangles() const { return m_Triangles; }
    const std::vector<uint16_t>& GetVertexToParticle() const { return m_VertexToParticle; }
    // In the transform's frame, scaled.
    const std::vector<Vector3f>& GetParticlePositions() const { return m_ParticlePositions; }
    const std::vector<Vector3f>& GetParticleNormals() const { return m_ParticleNormals; }
    bool HasFixedParticles() const { return m_HasFixedParticles; }
    // The kit cloth's box in world space, as of the last write-back; the renderer's bounds.
    const AABB& GetBounds() const { return m_Bounds; }

    // Validated setters: out-of-range values are reported and corrected.
    void SetBendingStiffness(float value);
    void SetStretchingStiffness(float value);
    void SetDamping(float value);
    void SetFriction(float value);
    void SetCollisionMassScale(float value);
    // The kit's inertia scale, linear and angular.
    void SetWorldAccelerationScale(float value);
    // Swept contacts with the collision shapes.
    void SetUseContinuousCollision(bool use);
    // One virtual particle at the centre of each triangle, colliding like a particle.
    void SetUseVirtualParticles(bool use);
    void SetSolverFrequency(uint32_t value);
    void SetSleepThreshold(float value);
    void SetUseGravity(bool use);
    void SetUseTethers(bool use);

    float m_StretchingStiffness;
    float m_BendingStiffness;
    bool m_UseTethers;
    bool m_UseGravity;
    float m_Damping;
    Vector3f m_ExternalAcceleration;
    Vector3f m_RandomAcceleration;
    float m_WorldVelocityScale;
    float m_WorldAccelerationScale;
    float m_Friction;
    float m_CollisionMassScale;
    bool m_UseContinuousCollision;
    bool m_UseVirtualParticles;
    uint32_t m_SolverFrequency;
    float m_SleepThreshold;
    std::vector<ClothConstrainCoefficients> m_Coefficients;
    std::vector<int32_t> m_CapsuleColliders;
    std::vector<std::pair<int32_t, int32_t>> m_SphereColliders;

    // Builds the kit cloth from the renderer's mesh (again); the refusals are reported.
    void Initialize();

    static void RegisterClassRecord();

private:
    // The reset values of the serialized settings.
    void SetDefaults();
    void Cleanup();
    void ApplySettings();
    SkinnedMeshRenderer* FindRenderer() const;
    Nuvra::Transform* ClothTransform() const;
    void ComputeNormals();
    void BuildCollisionSpheres();
    void RefreshBounds();

    physkit::Cloth* m_KitCloth = nullptr;
    physkit::ClothFabric* m_Fabric = nullptr;
    int32_t m_MeshReference = 0;
    uint32_t m_ParticleCount = 0;
    uint32_t m_VertexCount = 0;
    std::vector<Vector3f> m_ParticlePositions;
    std::vector<uint16_t> m_Triangles;
    std::vector<uint16_t> m_VertexToParticle;
    std::vector<Vector3f> m_ParticleNormals;
    std::vector<int32_t> m_UniqueSpheres;
    std::vector<std::pair<uint32_t, uint32_t>> m_Capsules;
    uint8_t* m_OutPositions = nullptr;
    uint8_t* m_OutNormals = nullptr;
    size_t m_OutStride = 0;
    float m_BlendWeight = 0, m_BlendTarget = 1, m_BlendTime = 0.1f;
    bool m_HasFixedParticles = false;
    bool m_ResetRequest = true;
    bool m_WakeRequest = false;
    Vector3f m_LastPosition = Vector3f(0, 0, 0);
    AABB m_Bounds = AABB::zero;
    Nuvra::BehaviourListNode m_LateUpdateNode;
};

// The physics manager's cloth scene, made on first use; null before the physics scene exists.
physkit::ClothScene* GetOrCreateClothScene();
// Steps the cloth scene by the frame's `dt` (when the world plays) and writes every cloth back;
// a scene without cloths goes.
void StepClothScene(float dt);
// The frame's cloth step: the visible skinned renderers linked to a cloth are skinned and fed to
// their cloths, the cloth scene steps and writes back, and the renderers upload the cloths'
// vertices and take their bounds.
void RunClothStep(float dt);
// The frame time the cloth step keeps: the first frame's delta, then 0.99 of itself and 0.01 of
// each further frame's delta.
float GetClothSmoothedFrameTime();
void DestroyClothScene();
