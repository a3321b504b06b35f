// `MeshCollider` (class 64 "MeshCollider", base Collider): a collision shape from a `Mesh`, its
// convex hull (`m_Convex`) or its triangle surface. Plain positive per-axis scale uses the mesh's
// own cached kit mesh with a mesh scale; mirroring or skewing scale cooks a private kit mesh with
// the scale baked in (released with the shape). A concave collider can be neither a trigger nor
// on a non-kinematic body: it then gets no shape, and the physics manager reports why at its next
// step.
//
// Main thread only.
#pragma once

#include "engine/gfx/mesh/Mesh.h"
#include "engine/modules/physics/Collider.h"

class MeshCollider : public Collider
{
public:
    static constexpr int32_t kClassID = 64;

    MeshCollider(MemLabel label, ObjectCreationMode mode);
    ~MeshCollider() override;

    int32_t GetClassID() const override { return kClassID; }
    void CleanupBeforeDestroy() override;
    void OnAfterLoad(int mode) override;
    void Reset() override;
    // Version 2: base fields, "m_Convex", aligned, "m_Mesh".
    void TransferFields(Transfer& transfer) override;
    // A concave collider refuses to become a trigger.
    void SetIsTrigger(bool trigger) override;
    void CreateShape(Rigidbody* ignore) override;
    void RefreshSize() override;
    void RemoveShape() override;
    void TransformChanged(int32_t mask) override;
    std::string GetContextText() const override;

    int32_t GetSharedMeshID() const { return m_Mesh; }
    void SetSharedMesh(int32_t meshID);
    bool GetConvex() const { return m_Convex; }
    void SetConvex(bool convex);
    // True while the shape uses the mesh's cached kit mesh.
    bool UsesSharedKitMesh() const { return m_SharedKitMesh; }
    // The kit mesh for the current scale (cooked privately when the scale must be baked in).
    void* GetKitMesh(Vector3f& scale);
    bool NeedsBakedScale() const;

    static void RegisterClassRecord();

private:
    void CreateWithKitMesh(void* kitMesh, Rigidbody* ignore, const Vector3f& scale);
    void ReleasePrivateMesh(void* kitMesh, physkit::GeometryType type);

    bool m_Convex;
    bool m_SharedKitMesh;
    int32_t m_Mesh;
    int32_t m_MeshInUse;
    MeshUserNode m_MeshUser;
};
