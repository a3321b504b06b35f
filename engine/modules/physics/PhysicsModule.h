// `PhysicsModule`: the physics module's implementation of `IPhysics`, through which modules that
// do not depend on physics use it: meshes cook and release their collision meshes, terrain makes
// height fields, networking reads and writes body state, scripting converts collision records.
// Installed at kit start-up, cleared at shut-down. Main thread (and loading threads for cooking).
#pragma once

#include "engine/core/Interfaces/IPhysics.h"

class PhysicsModule : public IPhysics
{
public:
    void SetRigidbodyState(Rigidbody& body, const RigidbodyState& state) override;
    void GetRigidbodyState(const Rigidbody& body, RigidbodyState& state) override;
    Vector3f GetRigidbodyVelocity(const Rigidbody& body, const Vector3f& worldPosition) override;
    // The physics manager's gravity; (0, -9.81, 0) while no manager is installed.
    Vector3f GetGravity() override;
    void SetCapsuleColliderHeight(CapsuleCollider& collider, float height) override;
    void* ConvertCollisionForScripts(const void* record) override;
    int32_t GetColliderMaterialID(const Collider& collider) override;
    int32_t GetMeshColliderMeshID(const MeshCollider& collider) override;
    void* CookMesh(Mesh& mesh, int convex) override;
    void* CreateKitMeshFromMesh(Mesh& mesh, bool convex, const Matrix4x4f& matrix, int transformFlags) override;
    void CookMeshForPlatform(Mesh& mesh, bool convex, int platform, std::vector<uint8_t>& bytes) override;
    void* CreateMeshFromCookedData(bool convex, const uint8_t* bytes, size_t length) override;
    void ReleaseTriangleMesh(void* handle) override;
    void ReleaseConvexMesh(void* handle) override;
    // Format 0 only (16-bit signed heights in the first two bytes of each sample); rows and
    // columns of 2 to 4097, the samples within `rows * columns * stride` bytes. The tessellation
    // bit (0x80 of the third byte) of the first sample chooses the diagonal of every cell.
    void* CreateHeightField(const HeightFieldDescription& description) override;
    void ReleaseHeightField(void* handle) override;
    void FeedClothSkinning(Nuvra::Component& cloth, const uint8_t* positions, const uint8_t* normals,
                           const uint8_t* tangents, size_t stride, bool writeBackNow) override;
};

// The one instance, installed with `SetIPhysics` by kit start-up.
PhysicsModule& GetPhysicsModule();
