// `ShapeModule`: where a new particle starts and in which direction it moves: spheres,
// hemispheres, cones, a box, a mesh's vertices, edges or triangles, circles and an edge (types 0
// to 12). Enabled by default with a cone of radius 1 and angle 25. It owns a generator of its own
// and a cache of the emission mesh (vertices and triangles by area), and gives the emission
// volume's extent to the analytic bounds. `Start` runs in its system's update job and only
// reads the cache; the mesh link and the cache change on the main thread.
#pragma once

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/modules/particles/ParticleRandom.h"
#include "engine/modules/particles/ParticleSystemModule.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class Mesh;
class ParticleBuffer;
struct MeshUserNode;
struct MessageIdentifier;
namespace Nuvra
{
class Component;
}
struct MinMaxAABB;
struct ParticleSystemSettings;
struct ParticleSystemState;

class ShapeModule : public ParticleSystemModule
{
public:
    enum Type
    {
        kSphere = 0,
        kSphereShell,
        kHemisphere,
        kHemisphereShell,
        kCone,
        kBox,
        kMesh,
        kConeShell,
        kConeVolume,
        kConeVolumeShell,
        kCircle,
        kCircleEdge,
        kSingleSidedEdge,
    };
    struct MeshVertex
    {
        Vector3f position;
        Vector3f normal;
        uint32_t color;
    };
    struct MeshTriangle
    {
        float area;
        uint16_t index[3];
    };

    ShapeModule();
    ~ShapeModule() override;
    ShapeModule(const ShapeModule&) = delete;
    ShapeModule& operator=(const ShapeModule&) = delete;

    void ResetSeed(const ParticleSystemSettings& settings);
    // Leaves the previous mesh's users, remembers the owning system, resolves "m_Mesh", joins
    // its users, builds the cache and reseeds. The mesh's change and delete notices reach the
    // system's "OnDidModifyMesh" and "OnDidModifyMeshDelete" handlers, which call
    // `BuildMeshCache` and `DidDeleteMesh`.
    void Awake(Nuvra::Component* system, const ParticleSystemSettings& settings);
    // The cache from the mesh the module is linked to (none: empty).
    void BuildMeshCache();
    // Forgets the mesh: mesh emission does nothing until the next awake.
    void DidDeleteMesh();
    // Leaves the mesh's list of users.
    void Cleanup();
    Mesh* GetCachedMesh() const { return m_MeshPtr; }
    // type to [0, 12], placementMode to [0, 2], angle to [0, 90], arc to [0, 360], radius at
    // least 0.01, length and box sizes at least 0.
    void Validate();
    // Whether a particle can be placed: a mesh shape needs a cached mesh with vertices and
    // triangles.
    bool CanEmit() const;
    void Start(const ParticleSystemState& state, ParticleBuffer& buffer, const Matrix4x4f& emitterMatrix,
               size_t first);
    void CalculateBounds(MinMaxAABB& box, const Vector3f& scale, float nearTravel, float farTravel) const;
    void TransferFields(Transfer& transfer);
    const std::vector<MeshVertex>& GetMeshVertices() const { return m_Vertices; }
    const std::vector<MeshTriangle>& GetMeshTriangles() const { return m_Triangles; }

    int32_t type;
    float radius;
    float angle;
    float length;
    float boxX, boxY, boxZ;
    float arc;
    int32_t placementMode;
    int32_t m_Mesh;
    bool randomDirection;

private:
    void PlaceParticle(const ParticleSystemState& state, ParticleBuffer& buffer, size_t i, Vector3f p, Vector3f d,
                       bool useRandomDirection, const Matrix4x4f& emitterMatrix);
    Vector3f RandomUnitVector();
    void RandomDisc(float& x, float& y);
    void PointOnMesh(Vector3f& p, Vector3f& d, uint32_t& color, bool edge);
    void ClearMeshCache();
    static void NotifyFromMesh(void* owner, const MessageIdentifier& message, Mesh& mesh);

    ModuleRandom m_Random;
    std::vector<MeshVertex> m_Vertices;
    std::vector<MeshTriangle> m_Triangles;
    float m_TotalArea = 0.0f;
    Mesh* m_MeshPtr = nullptr;
    Nuvra::Component* m_System = nullptr;
    std::unique_ptr<MeshUserNode> m_MeshUser;
    Vector3f m_MeshBoundsMin = Vector3f(0, 0, 0);
    Vector3f m_MeshBoundsMax = Vector3f(0, 0, 0);
};
