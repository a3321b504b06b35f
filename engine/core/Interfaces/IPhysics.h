// `IPhysics`: the interface through which modules that do not depend on 3D physics reach it when
// it is present: meshes have their collision meshes cooked, created from baked bytes and
// released; terrain has height fields made; networking reads and writes a body's state; scripting
// has collision records turned into the scripts' Collision object. The module installs its one
// implementation at start-up (`SetIPhysics`) and clears it at shutdown; null means no physics
// module, and then nothing is cooked or created. Handles are the module's. Main thread (and the
// loading thread for `CreateMeshFromCookedData` and `CookMesh` of a loading mesh).
#pragma once

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Math/Vector3f.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Nuvra
{
class Component;
}
class Mesh;
class Rigidbody;
class Collider;
class CapsuleCollider;
class MeshCollider;

// A body's state as networking sends it.
struct RigidbodyState
{
    Vector3f position = Vector3f(0, 0, 0);
    Quaternionf rotation = Quaternionf(0, 0, 0, 1);
    Vector3f velocity = Vector3f(0, 0, 0);
    Vector3f angularVelocity = Vector3f(0, 0, 0);
};

// A height field to create: `rows` x `columns` samples of the given format (0: 16-bit height and
// 16 bits of material and flags per sample), `stride` bytes apart, scaled by the caller's shape.
struct HeightFieldDescription
{
    uint32_t rows = 0;
    uint32_t columns = 0;
    int format = 0;
    const void* samples = nullptr;
    uint32_t stride = 4;
    float thickness = -1;
    float convexEdgeThreshold = 4;
    uint32_t flags = 0;
};

class IPhysics
{
public:
    virtual ~IPhysics() = default;
    // Position, rotation, velocity and angular velocity, in that order (velocities respect the
    // body's freeze constraints).
    virtual void SetRigidbodyState(Rigidbody& body, const RigidbodyState& state) = 0;
    virtual void GetRigidbodyState(const Rigidbody& body, RigidbodyState& state) = 0;
    // The body's linear velocity; the world position does not enter it.
    virtual Vector3f GetRigidbodyVelocity(const Rigidbody& body, const Vector3f& worldPosition) = 0;
    // The physics settings' gravity.
    virtual Vector3f GetGravity() = 0;
    virtual void SetCapsuleColliderHeight(CapsuleCollider& collider, float height) = 0;
    // The scripts' Collision object made from a collision message's record; null without one.
    virtual void* ConvertCollisionForScripts(const void* record) = 0;
    virtual int32_t GetColliderMaterialID(const Collider& collider) = 0;
    virtual int32_t GetMeshColliderMeshID(const MeshCollider& collider) = 0;
    // Cooks the mesh's geometry: `convex` 1 a convex mesh, 0 a triangle mesh. Null on failure.
    virtual void* CookMesh(Mesh& mesh, int convex) = 0;
    // The same, with the positions transformed by `matrix` when `transformFlags` is not 0 (bit 4:
    // the transform mirrors, so the triangles are flipped).
    virtual void* CreateKitMeshFromMesh(Mesh& mesh, bool convex, const Matrix4x4f& matrix, int transformFlags) = 0;
    // The cooked bytes for a target platform (the cooking parameters are restored afterwards);
    // empty when cooking fails.
    virtual void CookMeshForPlatform(Mesh& mesh, bool convex, int platform, std::vector<uint8_t>& bytes) = 0;
    // A collision mesh from cooked bytes (the caller keeps them). Null when refused.
    virtual void* CreateMeshFromCookedData(bool convex, const uint8_t* bytes, size_t length) = 0;
    virtual void ReleaseTriangleMesh(void* handle) = 0;
    virtual void ReleaseConvexMesh(void* handle) = 0;
    // A height field that has copied the samples; null when refused. Released by the caller.
    virtual void* CreateHeightField(const HeightFieldDescription& description) = 0;
    virtual void ReleaseHeightField(void* handle) = 0;
    // The vertices a skinned renderer skinned for its cloth (`stride` bytes apart, normals and
    // tangents null when the vertices have none) to the cloth's feed; the cloth writes its
    // particles back into them at once when `writeBackNow`, else after the cloth step.
    virtual void FeedClothSkinning(Nuvra::Component& cloth, const uint8_t* positions, const uint8_t* normals,
                                   const uint8_t* tangents, size_t stride, bool writeBackNow) = 0;
};

IPhysics* GetIPhysics();
void SetIPhysics(IPhysics* physics);
